#pragma once

#include <QObject>
#include <QString>

#include <memory>

struct SingleApplicationPrivate;

// Keeps the program to one instance per user. The first start holds a
// one-byte shared-memory segment and a local server, both named by the key;
// a later start finds the segment, hands its project path to the first one
// and ends. Two guards of one key inside one process share the first one's
// server, and both report each message.
class SingleApplication : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultSendTimeoutMs = 500;
    static constexpr int kConnectWaitMs = 200;
    // The first instance answers from its event loop, which a project load
    // may hold up for a while.
    static constexpr int kDefaultReplyWaitMs = 3000;

    // pParent (the application object in the program) also owns the segment
    // and the server, which live as long as it does.
    explicit SingleApplication(const QString &strAppKey, QObject *pParent = nullptr);
    ~SingleApplication() override;

    // "_sa_" + the application key without anything outside A-Z, a-z and
    // 0-9 ("SADEFAULTKEY" when nothing is left) + "_" + a fixed hex word.
    // *pId receives the middle part.
    static QString BuildKey(const QString &strAppKey, QString *pId = nullptr);

    // The folder of this user's instance keys: the runtime folder when it is
    // the user's own and closed to others, else a folder of the user's own
    // with mode 0700 below the temporary folder. Empty when neither exists
    // and none can be made: the program then runs unguarded. A shared folder
    // would let another local user take the key first.
    static QString Folder();
    // The local socket of a key, and the file the shared-memory key is
    // derived from, both in Folder().
    static QString SocketPath(const QString &strKey);
    static QString MemoryKeyPath(const QString &strKey);

    // Another process holds the key.
    bool isRunning() const;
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
