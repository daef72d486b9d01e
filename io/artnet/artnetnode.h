#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

class CArtNetPort;

// An Art-Net node found by ArtPoll: who answered, its sub-net, its long name
// and its output ports (at most 4). Owns its ports.
class CArtNetNode
{
public:
    CArtNetNode(const QString &strIp, int nBindIndex);
    ~CArtNetNode();
    CArtNetNode(const CArtNetNode &) = delete;
    CArtNetNode &operator=(const CArtNetNode &) = delete;

    // Sender of the ArtPollReply, as plain IPv4 text.
    QString GetIp() const { return m_strIp; }
    // Parsed once here so that sending every tick does not parse text.
    const QHostAddress &GetAddress() const { return m_address; }
    // BindIndex of the reply (0 when the reply is too short to carry it):
    // tells apart the several port groups a single device may announce.
    int GetBindIndex() const { return m_nBindIndex; }
    // "0x0" followed by the sub-net as one upper-case hex digit.
    QString GetSubNet() const { return m_strSubNet; }
    QString GetLongName() const { return m_strLongName; }

    int GetPortCount() const { return m_ports.size(); }
    // nullptr when nIndex is outside the port list.
    CArtNetPort *GetPort(int nIndex) const;

    void SetSubNet(const QString &strSubNet) { m_strSubNet = strSubNet; }
    void SetLongName(const QString &strLongName) { m_strLongName = strLongName; }
    // Makes the port list hold exactly these universes and texts, reusing the
    // port objects that are already there.
    void SetPorts(const QList<int> &universes, const QStringList &texts);

private:
    QString m_strIp;
    QHostAddress m_address;
    int m_nBindIndex;
    QString m_strSubNet;
    QString m_strLongName;
    QList<CArtNetPort *> m_ports;
};
