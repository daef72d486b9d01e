#pragma once

#include <QObject>
#include <QString>

#include <memory>

struct SingleApplicationPrivate;

// Keeps the program to one instance per user. The first start claims the
// key's name in the user's private instance folder (CSingleInstance) and
// listens there; a later start finds a running instance answering, hands
// its project path over and ends. Two guards of one key inside one process
// share the first one's server, and both report each message.
class SingleApplication : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultSendTimeoutMs = 500;
    static constexpr int kConnectWaitMs = 200;
    // The first instance answers from its event loop, which a project load
    // may hold up for a while.
    static constexpr int kDefaultReplyWaitMs = 3000;

    // pParent (the application object in the program) also owns the name
    // and its server, which live as long as it does.
    explicit SingleApplication(const QString &strAppKey, QObject *pParent = nullptr);
    ~SingleApplication() override;

    // "_sa_" + the application key without anything outside A-Z, a-z and
    // 0-9 ("SADEFAULTKEY" when nothing is left) + "_" + a fixed hex word.
    // *pId receives the middle part.
    static QString BuildKey(const QString &strAppKey, QString *pId = nullptr);

    // The local socket of a key in the user's instance folder.
    static QString SocketPath(const QString &strKey);

    // Another process holds the key and answered.
    bool isRunning() const;
    // False when no private folder could be had or the name could not be
    // taken: the program then runs without the check, and says so.
    bool IsGuarded() const;
    QString Key() const;
    QString Id() const;
    // How long a later start waits for the greeting and for the
    // acknowledgement, each.
    void SetReplyWaitMs(int nMs);

public slots:
    // True only when another instance runs, greeted with its id, took the
    // message within nTimeoutMs and acknowledged it.
    bool sendMessage(const QString &message, int timeout);
    bool sendMessage(const QString &message);

signals:
    void messageReceived(const QString &message);

private:
    void Attach(QObject *pOwner);
    bool ConnectToPrimary();

    std::unique_ptr<SingleApplicationPrivate> d;
};
