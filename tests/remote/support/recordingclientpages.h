#pragma once

#include "remote/clientpages.h"

class CClientCallLog;

// Pages that write every call into the log:
//   items scenes|programs id/name/loops/on|off ...
//   item scenes|programs id/name/loops/on|off
//   show rgbw=0 s=1 c=r,g,b,w bo=0 next=0 prev=0 white=0 hold=0 dim=50 speed=50
//   channel chan=.. univ=.. level=.. s=..
//   ip <text>, repaint, firstpage
// The address field and the channel pop-up are plain fields a test sets.
class CRecordingClientPages : public IClientPages
{
public:
    explicit CRecordingClientPages(CClientCallLog &log)
        : m_log(log)
    {}

    void SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings) override;
    void SetItemState(EList eList, const CRemoteItem &item) override;
    void SetState(const CRemoteColor &color, const CRemoteCommands &commands) override;
    void SetChannel(const CRemoteChannel &channel) override;
    void SetIp(const QString &strIp) override;
    QString GetIp() const override { return m_strIp; }
    void RepaintConnection() override;
    void ShowFirstPage() override;
    int PopupChannel() const override { return m_nPopupChannel; }
    int GridUniverse() const override { return m_nGridUniverse; }

    static QString Describe(const CRemoteItem &item);

    QString m_strIp = QStringLiteral("127.0.0.1");
    int m_nPopupChannel = 1;
    int m_nGridUniverse = 0;

private:
    CClientCallLog &m_log;
};
