#include "app/handoverconnection.h"

#include <QLocalSocket>

#include "app/localmessage.h"

CHandOverConnection::CHandOverConnection(QLocalSocket *pSocket, const QString &strId, int nDropMs, QObject *pParent)
    : QObject(pParent)
    , m_pSocket(pSocket)
    , m_strId(strId)
{
    m_pSocket->setParent(this);
    m_dropTimer.setSingleShot(true);
    m_dropTimer.setInterval(nDropMs);
    connect(&m_dropTimer, &QTimer::timeout, this, &CHandOverConnection::OnDropTimer);
    connect(m_pSocket, &QLocalSocket::readyRead, this, &CHandOverConnection::readyRead);
    connect(m_pSocket, &QLocalSocket::disconnected, this, &CHandOverConnection::OnDisconnected);
    // The greeting goes into the socket's buffer and out with the next round
    // of events; the GUI thread never waits for a peer here.
    m_pSocket->write(MakeLocalBlock(m_strId));
    m_pSocket->flush();
    if (m_pSocket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &CHandOverConnection::readyRead, Qt::QueuedConnection);
}

void CHandOverConnection::readyRead()
{
    if (!m_pSocket)
        return;
    m_baBuffer += m_pSocket->readAll();
    for (;;) {
        qsizetype nConsumed = 0;
        QString strMessage;
        const LocalBlock result = ParseLocalBlock(m_baBuffer, &nConsumed, &strMessage);
        if (result == LocalBlock::Invalid) {
            // Nothing of ours sends this; do not keep reading what it says.
            m_dropTimer.stop();
            m_baBuffer.clear();
            QLocalSocket *pSocket = m_pSocket;
            m_pSocket = nullptr;
            pSocket->abort();
            deleteLater();
            return;
        }
        if (result == LocalBlock::Incomplete)
            break;
        m_baBuffer.remove(0, nConsumed);
        m_pSocket->write(MakeLocalBlock(m_strId));
        m_pSocket->flush();
        emit messageReceived(strMessage);
        if (!m_pSocket)
            return;
    }
    if (m_baBuffer.isEmpty())
        m_dropTimer.stop();
    else
        m_dropTimer.start();
}

void CHandOverConnection::OnDropTimer()
{
    m_baBuffer.clear();
}

void CHandOverConnection::OnDisconnected()
{
    // A peer may write its block and leave at once: what it sent still counts.
    if (m_pSocket && m_pSocket->bytesAvailable() > 0)
        readyRead();
    m_dropTimer.stop();
    deleteLater();
}
