#pragma once

#include "io/remote/sptransport.h"

#include <QStringList>

// Records every datagram the remote-control server sends, as
// "address:port text", in sending order.
class CRemoteRecordingTransport : public CSpTransport
{
public:
    bool SendDatagram(const QByteArray &baData, const QString &strIp, quint16 nPort) override;

    QStringList TakeSent();
    const QStringList &Sent() const { return m_lstSent; }

private:
    QStringList m_lstSent;
};
