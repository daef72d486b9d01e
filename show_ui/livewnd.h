#pragma once

#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QRect>

#include "widgets/panes/ilivewnd.h"

class CColorWnd;
class CDimmerWnd;
class CLiveButtonsWnd;
class CLiveToolBarWnd;
class CScene;
class CSPServer;
class CSpeedWnd;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QSplitter;

// The live board: the window a show is played from in front of an audience.
// The scene and program button boards sit in a vertical splitter, beside
// them the optional colour override, tool bar and the two masters, below
// them the window buttons. Keys, MIDI, remote-control messages and the
// interfaces' inputs trigger the live playable scenes and programs, and
// every live change is reported to the remote-control clients.
//
// The main window makes one board on the first entry into Live mode and
// keeps it hidden between uses, so everything that depends on the show or
// the settings is read again at each opening.
class CLiveWnd : public QDialog, public ILiveWnd
{
    Q_OBJECT

public:
    explicit CLiveWnd(QWidget *pParent = nullptr);
    ~CLiveWnd() override;

    // The restored window's place for an available desktop of that size:
    // half its width and height, a quarter in from the left and a sixth
    // down from the top, in whole pixels from the desktop's origin.
    static QRect HalfDesktopRect(const QRect &area);

    // ILiveWnd
    QWidget *Widget() override { return this; }
    void SetServer(CSPServer *pServer) override { m_pServer = pServer; }
    void UpdateLayout(bool bFull) override;
    void ApplyStartOptions() override;
    void CloseBoard(bool bAsk) override;
    void Retranslate() override;
    void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) override;
    void OnRemoteMessage(int nType) override;
    void OnDeviceTrigger(uchar ucButton, uchar ucRemote, uchar ucContact) override;
    ILiveButtonsWnd *ScenesBoard() override;
    ILiveButtonsWnd *ProgramsBoard() override;

    // Moves an open DMX levels window onto the board.
    void ReparentDmxLevels();
    // One MIDI match: pItem is the record at nIndex of its list.
    void MidiTrigger(CScene *pItem, int nIndex, int nKind, int nValue);

    CSPServer *Server() const { return m_pServer; }
    bool IsMaximised() const { return m_bMaximised; }
    bool ScenesShown() const { return m_bScenesShown; }
    bool ProgramsShown() const { return m_bProgramsShown; }
    QScrollArea *ScenesArea() const { return m_pScenesArea; }
    QScrollArea *ProgramsArea() const { return m_pProgramsArea; }
    QSplitter *Splitter() const { return m_pSplitter; }
    CLiveButtonsWnd *SceneButtons() const { return m_pScenesBoard; }
    CLiveButtonsWnd *ProgramButtons() const { return m_pProgramsBoard; }
    CColorWnd *ColorPart() const { return m_pColor; }
    CLiveToolBarWnd *ToolBar() const { return m_pToolBar; }
    CDimmerWnd *DimmerPart() const { return m_pDimmer; }
    CSpeedWnd *SpeedPart() const { return m_pSpeed; }
    QPushButton *MinimizeButton() const { return m_pMinimize; }
    QPushButton *MaximizeButton() const { return m_pMaximize; }
    QPushButton *ExitButton() const { return m_pExit; }
    QPushButton *CloseButton() const { return m_pClose; }

protected:
    void keyPressEvent(QKeyEvent *pEvent) override;
    // A close from the window manager (Alt+F4) leaves Live mode the way the
    // Exit button does; letting the dialog just hide would leave the main
    // window hidden with no way back.
    void closeEvent(QCloseEvent *pEvent) override;

private slots:
    void OnMinimize();
    void OnMaximize();
    void OnQuit();
    void OnClose();
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bWChan,
                        bool bState);
    void OnBoChanged(bool bBo);
    void OnWhiteChanged(bool bWhite);
    void OnNextChanged(bool bNext);
    void OnPauseChanged(bool bPause);
    void OnDimmerChanged(int nDimmer);
    void OnSpeedChanged(int nSpeed);
    void OnSceneChanged(int nId, bool bState);
    void OnProgramChanged(int nId, bool bState);
    void OnScreenChanged(QScreen *pScreen);
    void OnScreenAreaChanged(const QRect &area);

private:
    void BuildLayout();
    // The masters below the colour part (screen) or beside it (window).
    void ArrangeMasters();
    void ApplyWindowFlags();
    void PlaceWindow();
    // The available area of the main window's screen.
    QRect MainScreenArea() const;
    void FillArea(const QRect &area);
    // Follows the board's screen, so a maximised board fills the screen it
    // moves to and a change of that screen's panels.
    void WatchScreen();
    void WatchScreenArea(QScreen *pScreen);
    void UpdateWindowButtonTips();
    // The show's current commands and masters to the clients.
    void SendCommands();
    // Switches the live colour override off; the colour part reports its
    // "off" colour once.
    void SwitchOverrideOff();
    // A live key (0 black-out ... 5 focus speed) whose code was pressed.
    void RunLiveKey(int nLiveKey);
    // Interface inputs, one code each.
    void OnButtonCode(uchar ucCode);
    void OnRemoteCode(uchar ucCode);
    void OnContactCode(uchar ucCode);
    // The scene of the main playback is queued to stop / the one before it
    // plays; nothing when no scene plays.
    void StopMainScene();
    void PlayPreviousScene();
    // Switches on every live playable scene that match picks.
    template <class Match> void SwitchOnScenes(Match match);

    QScrollArea *m_pScenesArea = nullptr;
    QScrollArea *m_pProgramsArea = nullptr;
    CLiveButtonsWnd *m_pScenesBoard = nullptr;
    CLiveButtonsWnd *m_pProgramsBoard = nullptr;
    CColorWnd *m_pColor = nullptr;
    CLiveToolBarWnd *m_pToolBar = nullptr;
    CDimmerWnd *m_pDimmer = nullptr;
    CSpeedWnd *m_pSpeed = nullptr;
    QPushButton *m_pMinimize = nullptr;
    QPushButton *m_pMaximize = nullptr;
    QPushButton *m_pExit = nullptr;
    QPushButton *m_pClose = nullptr;
    CSPServer *m_pServer = nullptr;
    bool m_bScenesShown = false;
    bool m_bProgramsShown = false;
    bool m_bMaximised = true;
    QPointer<QWindow> m_pWatchedWindow;
    QPointer<QScreen> m_pWatchedScreen;

    QSplitter *m_pSplitter = nullptr;
    QGridLayout *m_pSide = nullptr;
    QHBoxLayout *m_pMasters = nullptr;
    // The last code of each interface input; a code acts again only after
    // it changed or after a poll with all three at 0.
    uchar m_ucLastButton = 0;
    uchar m_ucLastRemote = 0;
    uchar m_ucLastContact = 0;
};
