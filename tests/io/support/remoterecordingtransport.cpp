#include "remoterecordingtransport.h"

bool CRemoteRecordingTransport::SendDatagram(const QByteArray &baData, const QString &strIp, quint16 nPort)
{
    // Latin-1 keeps every byte visible one to one, also invalid UTF-8.
    m_lstSent.append(QStringLiteral("%1:%2 %3").arg(strIp).arg(nPort).arg(QString::fromLatin1(baData)));
    return true;
}

QStringList CRemoteRecordingTransport::TakeSent()
{
    QStringList lstSent;
    lstSent.swap(m_lstSent);
    return lstSent;
}
