#pragma once

#include "remote/clientpages.h"

#include <QString>
#include <QWidget>

class CClientCore;
namespace tabrino {
class CColorPicker;
}
class CSceneListWnd;
class IClientPrompt;

// A stand-in for Tabrino's window: the scenes, programs and colour pages
// side by side, told by the core what arrived and wired to the core's
// sending slots as the window will be. The address field and the channel
// pop-up are plain fields.
class CClientTestWindow : public QWidget, public IClientPages
{
public:
    explicit CClientTestWindow(IClientPrompt &prompt);

    // Connects every user signal of the pages to the core.
    void Connect(CClientCore &core);

    CSceneListWnd *ScenesPage() const { return m_pScenes; }
    CSceneListWnd *ProgramsPage() const { return m_pPrograms; }
    tabrino::CColorPicker *ColorPage() const { return m_pColor; }

    void SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings) override;
    void SetItemState(EList eList, const CRemoteItem &item) override;
    void SetState(const CRemoteColor &color, const CRemoteCommands &commands) override;
    void SetChannel(const CRemoteChannel &channel) override { m_channel = channel; }
    void SetIp(const QString &strIp) override { m_strIp = strIp; }
    QString GetIp() const override { return m_strIp; }
    void RepaintConnection() override { update(); }
    void ShowFirstPage() override { ++m_nFirstPages; }
    int PopupChannel() const override { return 1; }
    int GridUniverse() const override { return 0; }

    QString m_strIp = QStringLiteral("127.0.0.1");
    CRemoteChannel m_channel;
    int m_nFirstPages = 0;

private:
    CSceneListWnd *m_pScenes;
    CSceneListWnd *m_pPrograms;
    tabrino::CColorPicker *m_pColor;
};
