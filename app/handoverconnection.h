#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

// One connection of a later start to the running instance, served from the
// GUI thread's event loop without ever waiting there: greets with the id at
// once, gathers the bytes that arrive, and for each whole block
// acknowledges with the id and emits the message. A block that stops
// arriving half-way is dropped after the drop delay, unanswered; bytes after
// that start a new block. A peer that is not one of ours is disconnected.
// Deletes itself when the connection ends.
class CHandOverConnection : public QObject
{
    Q_OBJECT
public:
    CHandOverConnection(QLocalSocket *pSocket, const QString &strId, int nDropMs, QObject *pParent = nullptr);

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
