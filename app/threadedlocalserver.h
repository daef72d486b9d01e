#pragma once

#include <QLocalServer>
#include <QString>

// The running instance's end of the hand-over: accepts later starts on the
// GUI thread and gives each connection to a LocalThread. Listens for the
// user's own processes only.
class ThreadedLocalServer : public QLocalServer
{
    Q_OBJECT
public:
    static constexpr int kDefaultDropMs = 250;

    ThreadedLocalServer(const QString &strId, QObject *pParent = nullptr, int nDropMs = kDefaultDropMs);

signals:
    void messageReceived(const QString &message);

private slots:
    void OnNewConnection();

private:
    QString m_strId;
    int m_nDropMs;
};
