#pragma once

#include "remote/clientnetconfig.h"
#include "remote/clientpages.h"
#include "remote/clientsettings.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class CClientCore;
class CClientUdpTransport;
namespace tabrino {
class CColorPicker;
}
class CParamsCtrl;
class CPopupMenu;
class CPopupTab;
class CSceneListWnd;
class ChannelsGrid;
class IClientClock;
class IClientPrompt;
class QHBoxLayout;

// Tabrino's one window, drawn as a tablet: one page at a time inside a
// 58-pixel frame that moves the window, a tab that opens the page menu, a
// close picture and, while the desktop does not answer, the connection-lost
// picture. It owns the network half and the settings, and shows what the
// network half reports.
class Tabrino : public QWidget, public IClientPages
{
    Q_OBJECT

public:
    static constexpr int kFrame = 58;

    // The prompt and the clock are the program's own when none is given;
    // given ones must outlive the window.
    Tabrino(const CClientNetConfig &config, const QString &strSettingsPath, IClientPrompt *pPrompt = nullptr,
            IClientClock *pClock = nullptr, QWidget *pParent = nullptr, Qt::WindowFlags flags = {});
    ~Tabrino() override;

    void ShowMenuTab();
    void Quit();

    // IClientPages
    void SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings) override;
    void SetItemState(EList eList, const CRemoteItem &item) override;
    void SetState(const CRemoteColor &color, const CRemoteCommands &commands) override;
    void SetChannel(const CRemoteChannel &channel) override;
    void SetIp(const QString &strIp) override;
    QString GetIp() const override;
    void RepaintConnection() override;
    void ShowFirstPage() override;
    int PopupChannel() const override;
    int GridUniverse() const override;

    CClientCore &Core() const { return *m_pCore; }
    const CClientSettings &Settings() const { return m_settings; }
    CPopupTab *Tab() const { return m_pTab; }
    CPopupMenu *Menu() const { return m_pMenu; }
    QWidget *CurrentPage() const { return m_pCurrentPage; }
    CSceneListWnd *ScenesPage() const { return m_pScenes; }
    CSceneListWnd *ProgramsPage() const { return m_pPrograms; }
    tabrino::CColorPicker *ColorPage() const { return m_pColor; }
    ChannelsGrid *ChannelsPage() const { return m_pChannels; }
    CParamsCtrl *SettingsPage() const { return m_pParams; }
    QRect CloseRect() const { return m_closeRect; }
    // The close picture is 32 pixels; a finger hits 6 more on every side.
    QRect CloseHitRect() const { return m_closeRect.adjusted(-6, -6, 6, 6); }
    QRect ConnectionLostRect() const { return m_connectionLostRect; }
    // Where the tablet picture sits: the whole window, or its middle when a
    // window manager made the window larger than the tablet.
    QRect TabletRect() const { return QRect(m_origin, m_tablet.size()); }
    bool IsDragging() const { return m_bDragging; }

public slots:
    void OnTimer();
    void ReadPacket();
    void OnTabPressed();
    void OnMenuChanged(int iMenu);
    void OnHideMenu();
    void OnRefresh();
    void OnPwdStateChanged(bool bState);
    void OnShowMenu(int iMenu, bool bShow);
    void OnEnableParam(int iParam, bool bEnable);
    void OnSceneStateChanged(int nId, bool bState);
    void OnSceneNameChanged(int nId, QString sName);
    void OnSceneIconChanged(int nId, QString sIcon);
    void OnSceneColorChanged(int nId, QColor color);
    void OnProgramStateChanged(int nId, bool bState);
    void OnProgramNameChanged(int nId, QString sName);
    void OnProgramIconChanged(int nId, QString sIcon);
    void OnProgramColorChanged(int nId, QColor color);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnColorStateChanged(bool bState);
    void OnDimmerValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnWhiteChanged(bool bWhite);
    void OnBlackChanged(bool bBlack);
    void OnNextChanged(bool bNext);
    void OnPauseChanged(bool bPause);
    void OnChannelOff();
    void OnChannelValueChanged(int value);

protected:
    // Writes Tabrino.ini while a window is left to say that it failed.
    void closeEvent(QCloseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *pEvent) override;

private:
    void CreatePages(const QString &strIp);
    void ConnectPages();
    QWidget *Page(int iMenu) const;
    // The first page the menu offers, settings when none of the four is.
    int FirstVisiblePage() const;
    void SwitchTo(int iMenu);
    // A lock text typed on the unlocked settings page becomes the lock text,
    // kept only as its digest; an empty field keeps the current one.
    void StoreTypedLockText();
    // The desktop connected to in this run becomes the stored address.
    void RememberDesktop();
    // Places the tablet and everything on it in the window's middle.
    void PlaceTablet();

    CClientSettings m_settings;
    std::unique_ptr<IClientPrompt> m_pOwnPrompt;
    std::unique_ptr<IClientClock> m_pOwnClock;
    IClientPrompt &m_prompt;
    IClientClock &m_clock;
    std::unique_ptr<CClientUdpTransport> m_pTransport;
    std::unique_ptr<CClientCore> m_pCore;

    QWidget *m_pPageArea = nullptr;
    QHBoxLayout *m_pLayout = nullptr;
    CPopupTab *m_pTab = nullptr;
    CPopupMenu *m_pMenu = nullptr;
    QWidget *m_pCurrentPage = nullptr;
    CSceneListWnd *m_pScenes = nullptr;
    CSceneListWnd *m_pPrograms = nullptr;
    tabrino::CColorPicker *m_pColor = nullptr;
    ChannelsGrid *m_pChannels = nullptr;
    CParamsCtrl *m_pParams = nullptr;
    QPixmap m_tablet;
    bool m_bDragging = false;
    QPoint m_windowAtPress;
    QPoint m_globalAtPress;
    QRect m_closeRect;
    QRect m_connectionLostRect;
    QPoint m_origin;
};
