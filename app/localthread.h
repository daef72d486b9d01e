#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

// One connection of a later start to the running instance. It lives on the
// GUI thread beside its socket (no thread of its own, so socket and slots
// never sit on different threads): greets with the id at once, gathers the
// bytes that arrive, and for each whole block acknowledges with the id and
// emits the message. A block that stops arriving half-way is dropped after
// the drop delay, unanswered; bytes after that start a new block. A peer
// that is not one of ours is disconnected. Deletes itself when the
// connection ends.
class LocalThread : public QObject
{
    Q_OBJECT
public:
    LocalThread(QLocalSocket *pSocket, const QString &strId, int nDropMs, QObject *pParent = nullptr);

signals:
    void messageReceived(const QString &message);

private slots:
    void readyRead();
    void OnDisconnected();
    void OnDropTimer();

private:
    QLocalSocket *m_pSocket;
    QString m_strId;
    QByteArray m_baBuffer;
    QTimer m_dropTimer;
};
