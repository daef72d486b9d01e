// Play, Live and stand-alone modes of the main window, the tab and panel
// updates, MIDI routing and the keys pressed in the main window.

#include <QAction>
#include <QKeyEvent>
#include <QTabWidget>
#include <algorithm>

#include "app/gdproject.h"
#include "app/appenvironment.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/idmxpresetswnd.h"
#include "widgets/panes/ilivebuttonswnd.h"
#include "widgets/panes/panefactory.h"
#include "widgets/panes/istandalonewnd.h"
#include "widgets/iprompts.h"
#include "io/device/device.h"

namespace {

// Switches the main window between editing, playback, Live and stand-alone modes, and passes tab
// changes, MIDI input and key presses to the panel they concern. The mode flags and the two tab
// flags, m_bProgramsTab and m_bPresetsTab, are the shared state: the handlers read them to choose
// a panel or to return early. Panes are fetched again at each use and tested for null, because
// stand-alone mode takes them away and LeaveStandAlone builds new ones. EnterPlayMode is undone by
// LeavePlayMode, while Live() only asks the board to close and EndLive does the rest.
IDmxPresetsWnd *PresetsBody(IPresetsWnd *pPresets)
{
    return pPresets ? pPresets->DmxPresets() : nullptr;
}

IDmxChannelsWnd *ChannelsBody(IChannelsWnd *pChannels)
{
    return pChannels ? pChannels->DmxChannels() : nullptr;
}

void SetWidgetEnabled(QWidget *pWidget, bool bEnabled)
{
    if (pWidget)
        pWidget->setEnabled(bEnabled);
}

// A template, so one helper serves the different pane interfaces. A missing pane gives null, which
// SetWidgetEnabled then ignores.
template <class T> QWidget *WidgetOfPane(T *pPane)
{
    return pPane ? pPane->Widget() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- actions

void GDProject::EnableFileAndModeActions(bool bEnable)
{
    for (QAction *pAction : {m_pNewAct, m_pOpenAct, m_pSaveAct, m_pSaveAsAct, m_pPrintAct, m_pPrintPreviewAct,
                             m_pSavePatchAct, m_pLiveAct, m_pStandAloneAct}) {
        if (pAction)
            pAction->setEnabled(bEnable);
    }
    // Stand-alone mode keeps its own three off.
    if (m_bStandAloneMode) {
        // Runs after the loop above and overrides it: with bEnable true in stand-alone mode, Save
        // comes on but New, Open and Live end up off.
        for (QAction *pAction : {m_pNewAct, m_pOpenAct, m_pLiveAct}) {
            if (pAction)
                pAction->setEnabled(false);
        }
    }
}

void GDProject::EnableEditActions(bool bEnable)
{
    // Goes through the shared helper, so enabling editing in stand-alone mode still leaves New,
    // Open and Live off. The panes below are then simply absent.
    EnableFileAndModeActions(bEnable);
    if (IFixturesWnd *p = FixturesWnd())
        p->SetEditingEnabled(bEnable);
    if (IScenesWnd *p = ScenesWnd())
        p->SetTableEnabled(bEnable);
    if (IProgramsWnd *p = ProgramsWnd())
        p->SetTableEnabled(bEnable);
}

// ---------------------------------------------------------------- play mode

void GDProject::LockPlayedLists(int nKind, bool bLock)
{
    // The played kind keeps its play action; the other kind is locked whole.
    if (nKind == 1) {
        if (IProgramsWnd *p = ProgramsWnd())
            bLock ? p->DisableEditing() : p->EnableEditing();
        // The whole widget is disabled here, not just its editing, so nothing in the list that is
        // not played reacts to the user.
        SetWidgetEnabled(WidgetOfPane(ScenesWnd()), !bLock);
    } else {
        if (IScenesWnd *p = ScenesWnd())
            bLock ? p->DisableEditing() : p->EnableEditing();
        SetWidgetEnabled(WidgetOfPane(ProgramsWnd()), !bLock);
    }
    if (IStepsWnd *p = StepsWnd(nKind))
        bLock ? p->DisableEditing() : p->EnableEditing();
    // 1 - nKind names the other kind, 1 for 0 and 0 for 1. This holds only while nKind is 0 or 1,
    // which both callers ensure.
    SetWidgetEnabled(WidgetOfPane(StepsWnd(1 - nKind)), !bLock);
}

void GDProject::EnterPlayMode(int nKind, int nStartMs)
{
    // Anything but 1 becomes 0, so a value such as 7 counts as scenes. LockPlayedLists depends on
    // this, and -1 stays free to mean that nothing is played.
    m_nPlayKind = nKind == 1 ? 1 : 0;
    // The flag follows the played kind, whichever tab is in front, so SelectPlayingStep and
    // SelectCurrentInList act on the list that runs.
    m_bProgramsTab = m_nPlayKind == 1;
    EnableFileAndModeActions(false);
    LockPlayedLists(m_nPlayKind, true);
    if (IEffectsWnd *p = EffectsWnd())
        p->DisableEditing();
    if (IFixturesWnd *p = FixturesWnd())
        p->DisableEditing();
    SetToolbarClock(nStartMs);
}

// Undoes EnterPlayMode. The kind is read into nKind before the member goes back to -1, because the
// unlocking further down must address the same lists that were locked.
void GDProject::LeavePlayMode()
{
    // A stop may come without a start (a show stopped before any run).
    const int nKind = m_nPlayKind >= 0 ? m_nPlayKind : (m_bProgramsTab ? 1 : 0);
    m_nPlayKind = -1;
    EnableFileAndModeActions(true);
    if (IFixturesWnd *p = FixturesWnd())
        p->EnableEditing();
    if (IEffectsWnd *p = EffectsWnd())
        p->EnableEditing();
    LockPlayedLists(nKind, false);
    SetToolbarClock(0);
    // Tab changes during playback are ignored by OnTabSceneChanged, so the flag is read again from
    // the tab itself. If a program ran while tab 0 was in front, the flag goes from true back to
    // false. In stand-alone mode the tab pointer is null and the flag stays.
    if (m_pScenesTab)
        m_bProgramsTab = m_pScenesTab->currentIndex() != 0;
}

void GDProject::SelectPlayingStep()
{
    if (!m_settings.bPlaySteps)
        return;
    if (IStepsWnd *p = StepsWnd(m_bProgramsTab ? 1 : 0))
        p->SelectCurrentStep();
}

void GDProject::SelectCurrentInList()
{
    if (m_bProgramsTab) {
        if (IProgramsWnd *p = ProgramsWnd())
            p->SelectCurrentProgram();
    } else if (IScenesWnd *p = ScenesWnd()) {
        p->SelectCurrentScene();
    }
}

void GDProject::OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo)
{
    ILiveWnd *pLive = LiveWnd();
    // The test is on the window, not on m_bLiveMode. Without a live window the board is null and
    // the jump is dropped here.
    if (ILiveButtonsWnd *pBoard = pLive ? (bProgramsPanel ? pLive->ProgramsBoard() : pLive->ScenesBoard()) : nullptr)
        pBoard->OnPlaybackJump(pFrom, pTo);
}

void GDProject::OnPlaybackStop(bool bProgramsPanel, CScene *pRecord)
{
    ILiveWnd *pLive = LiveWnd();
    if (ILiveButtonsWnd *pBoard = pLive ? (bProgramsPanel ? pLive->ProgramsBoard() : pLive->ScenesBoard()) : nullptr)
        pBoard->OnPlaybackStop(pRecord);
}

// ---------------------------------------------------------------- Live mode

void GDProject::Live()
{
    if (m_bStandAloneMode)
        return;
    if (m_bLiveMode) {
        // The board calls EndLive when it has closed.
        if (ILiveWnd *pLive = LiveWnd())
            pLive->CloseBoard(false);
        return;
    }
    // Must come before SetServer below: RemoteServer() gives null until the server runs, and the
    // board keeps the pointer it is handed. A server already running is left as it is.
    if (m_settings.nSPSStart == 2)
        StartSmartPhoneServer();
    hide();
    m_show.ClearWorkBuffers();
    // One board for the whole run, a window of its own.
    if (!LiveWnd())
        m_liveWnd.Set(PaneFactory().CreateLiveWnd(nullptr));
    ILiveWnd *pLive = LiveWnd();
    if (pLive) {
        pLive->SetServer(RemoteServer());
        pLive->UpdateLayout(true);
    }
    // Both the window and the show are in Live mode before the start options are applied, so
    // whatever these start is started under Live rules.
    m_bLiveMode = true;
    m_show.SetLiveMode(true);
    if (pLive)
        pLive->ApplyStartOptions();
    // Comes last, so the state copied to the server already reflects the start options. Without a
    // server the call returns at once.
    OnSmartPhoneMessageInit(QString());
}

void GDProject::EndLive()
{
    // Must run first: it looks up which records are playing to send their stops, and would find
    // none once playback has ended.
    TellClientsLiveEnds();
    // A program started in Live mode shows its main window for the first
    // time here: maximised, as a normal start shows it.
    if (m_bShownOnce)
        show();
    else
        showMaximized();
    ReselectCurrentRecord();
    m_bLiveMode = false;
    m_show.SetLiveMode(false);
    if (m_bDmxLevelsOpen && m_pDmxLevelsAct)
        m_pDmxLevelsAct->setChecked(true);
}

// ---------------------------------------------------------------- stand-alone mode

void GDProject::StandAlone()
{
    // In Live mode the click changes nothing but the tick, which is put back below. The same
    // happens when CanLeaveStandAlone refuses: the mode stays on and so does the tick.
    if (!m_bLiveMode) {
        if (!m_bStandAloneMode)
            EnterStandAlone();
        else if (CanLeaveStandAlone())
            LeaveStandAlone();
    }
    // The checkable action toggled itself on the click; it shows the mode.
    if (m_pStandAloneAct)
        m_pStandAloneAct->setChecked(m_bStandAloneMode);
}

void GDProject::EnterStandAlone()
{
    // Set before the wait and before the panes go: the key and tab handlers test this flag and
    // already keep away from the panes.
    m_bStandAloneMode = true;
    // Lets a network interface finish the output it was sent; nothing
    // else starts in that wait.
    if (IsNetworkDeviceOpen()) {
        // The scope lasts to the end of this block, so commands that test m_commands, such as
        // OnOptions, refuse to start during the pause.
        const CCommandState::CScope settle(m_commands, CCommandState::EKind::Interfaces);
        Pause(kNetworkSettleMs);
    }
    m_pNewAct->setEnabled(false);
    m_pOpenAct->setEnabled(false);
    m_pLiveAct->setEnabled(false);
    m_pStandAloneAct->setChecked(true);

    // The view goes with the working area: its settings stay in the show.
    m_show.GetViewSettings();
    // The scroll positions have to be read before the pane holders are emptied below.
    // LeaveStandAlone gives them to the new panes.
    if (IPresetsWnd *p = PresetsWnd())
        m_nSavedPresetsScroll = p->ScrollPos();
    if (IChannelsWnd *p = ChannelsWnd())
        m_nSavedChannelsScroll = p->GetScrollPos();

    m_standAloneWnd.Set(PaneFactory().CreateScrollSaWnd(m_deviceManager, this));
    // The old area is only hidden until it is deleted: nothing may reach its
    // panes meanwhile.
    m_fixturesWnd.Set(nullptr);
    m_scenesWnd.Set(nullptr);
    m_sceneStepsWnd.Set(nullptr);
    m_programsWnd.Set(nullptr);
    m_programStepsWnd.Set(nullptr);
    m_effectsWnd.Set(nullptr);
    m_presetsWnd.Set(nullptr);
    m_channelsWnd.Set(nullptr);
    // These pointers lead into the old area too. Once null, they make tests such as the one in
    // LeavePlayMode skip it.
    m_pScenesTab = nullptr;
    m_pRightTab = nullptr;
    m_pSplitBar = nullptr;
    QWidget *pStandAlone = WidgetOfPane(m_standAloneWnd.Get());
    if (pStandAlone)
        pStandAlone->setPalette(m_palette);
    // An empty widget stands in when no stand-alone window was made, so the old working area is
    // replaced in either case.
    ReplaceCentralWidget(pStandAlone ? pStandAlone : new QWidget(this));
}

void GDProject::LeaveStandAlone()
{
    // Cleared before the panes are rebuilt, because the panel updates in this class return at once
    // while it is set.
    m_bStandAloneMode = false;
    CreateCentralWidget();
    // The stand-alone window is now a retired area, deleted later.
    m_standAloneWnd.Set(nullptr);
    RefreshAllViews();
    // Restored after the refresh, so that filling the panels cannot undo the positions.
    if (IPresetsWnd *p = PresetsWnd())
        p->SetScrollPos(m_nSavedPresetsScroll);
    if (IChannelsWnd *p = ChannelsWnd())
        p->SetScrollPos(m_nSavedChannelsScroll);
    if (IFixturesWnd *p = FixturesWnd())
        p->UpdateSelection();
    m_pNewAct->setEnabled(true);
    m_pOpenAct->setEnabled(true);
    m_pLiveAct->setEnabled(true);
    m_pStandAloneAct->setChecked(false);
}

// ---------------------------------------------------------------- tabs and panels

void GDProject::OnTabSceneChanged(int nIndex)
{
    // During playback m_bProgramsTab must keep naming the played kind; LeavePlayMode catches up
    // with the tab afterwards.
    if (m_bStandAloneMode || m_show.IsPlaying())
        return;
    m_bProgramsTab = nIndex != 0;
    IDmxPresetsWnd *pPresetsBody = PresetsBody(PresetsWnd());
    IDmxChannelsWnd *pChannelsBody = ChannelsBody(ChannelsWnd());
    if (m_bProgramsTab) {
        if (pPresetsBody)
            pPresetsBody->ShowModeControls();
        if (pChannelsBody)
            pChannelsBody->ShowActivModes();
    } else {
        if (pPresetsBody)
            pPresetsBody->HideModeControls();
        if (pChannelsBody)
            pChannelsBody->HideActivModes();
    }
    // The record is reselected before the panels are updated, since they show what is selected.
    ReselectCurrentRecord();
    UpdateEffectAndPresetPanels();
}

void GDProject::OnTabPresetChanged(int nIndex)
{
    if (m_bStandAloneMode)
        return;
    m_bPresetsTab = nIndex == 0;
    if (!m_bPresetsTab) {
        // UpdateSelectionPanels and UpdateProgramPanels refresh only the tab in front, so the
        // channels panel may be out of date when it appears and catches up here. Modes are shown
        // for programs only.
        if (IDmxChannelsWnd *p = ChannelsBody(ChannelsWnd())) {
            p->UpdateLevels();
            if (m_bProgramsTab)
                p->UpdateActivModes();
        }
        return;
    }
    IDmxPresetsWnd *pBody = PresetsBody(PresetsWnd());
    if (pBody)
        pBody->ShowFixtureLevels();
    m_show.AnalyseSelection();
    // The analysis may have rebuilt the panel.
    pBody = PresetsBody(PresetsWnd());
    if (m_bProgramsTab && pBody)
        pBody->ShowChannelModes();
}

void GDProject::UpdateEffectAndPresetPanels()
{
    if (m_bStandAloneMode)
        return;
    if (IEffectsWnd *p = EffectsWnd())
        p->UpdateEffectsList();
    if (IPresetsWnd *p = PresetsWnd())
        p->UpdateFromSelection();
}

void GDProject::UpdateSelectionPanels()
{
    if (m_bStandAloneMode)
        return;
    if (IFixturesWnd *p = FixturesWnd())
        p->RefreshLevels();
    if (m_bPresetsTab) {
        if (IDmxPresetsWnd *p = PresetsBody(PresetsWnd()))
            p->ShowFixtureLevels();
    } else if (IDmxChannelsWnd *p = ChannelsBody(ChannelsWnd())) {
        p->UpdateLevels();
    }
}

void GDProject::UpdateProgramPanels()
{
    if (m_bStandAloneMode || !m_bProgramsTab)
        return;
    if (m_bPresetsTab) {
        // The kinds are worked out before ShowChannelModes draws the modes, so the panel does not
        // show those of an earlier selection.
        m_show.UpdateSelectionKinds();
        if (IDmxPresetsWnd *p = PresetsBody(PresetsWnd()))
            p->ShowChannelModes();
    } else if (IDmxChannelsWnd *p = ChannelsBody(ChannelsWnd())) {
        p->UpdateActivModes();
    }
}

// ---------------------------------------------------------------- MIDI

void GDProject::ConnectMidi()
{
    // The signals are connected before the port is opened at the end, so an error raised while
    // opening already reaches the message box.
    connect(&m_midiManager, &CMidiManager::noteOn, this, &GDProject::OnNoteOn);
    connect(&m_midiManager, &CMidiManager::noteOff, this, &GDProject::OnNoteOff);
    connect(&m_midiManager, &CMidiManager::polyKeyPress, this, &GDProject::OnPolyKeyPress);
    connect(&m_midiManager, &CMidiManager::controlChange, this, &GDProject::OnControlChange);
    connect(&m_midiManager, &CMidiManager::programChange, this, &GDProject::OnProgramChange);
    connect(&m_midiManager, &CMidiManager::channelKeyPress, this, &GDProject::OnChannelKeyPress);
    connect(&m_midiManager, &CMidiManager::pitchWheel, this, &GDProject::OnPitchWheel);
    connect(&m_midiManager, &CMidiManager::midiError, this,
            [this](const QString &strTitle, const QString &strText, bool bCritical) {
                Prompts()->Message(this, bCritical ? QMessageBox::Critical : QMessageBox::Warning, strTitle, strText,
                                   QMessageBox::Ok, QMessageBox::NoButton);
            });
    // Init is not even tried when the environment turns MIDI input off, and port 0 is opened only
    // if Init succeeds.
    if (m_environment.bOpenMidiInput && m_midiManager.Init())
        m_midiManager.OpenPort(0);
}

void GDProject::RouteMidi(int nKind, int nChannel, int nNumber, int nValue)
{
    // In Live mode input goes to the board alone, even if a key dialog exists. Otherwise it goes
    // to that dialog, and without one it is dropped. nKind is 1 for notes, 2 for controllers and 3
    // for program changes.
    if (m_bLiveMode) {
        if (ILiveWnd *p = LiveWnd())
            p->OnMidiInput(nKind, nChannel, nNumber, nValue);
    } else if (ISceneKeyDlg *p = SceneKeyDialog()) {
        p->OnMidiInput(nKind, nChannel, nNumber, nValue);
    }
}

void GDProject::OnNoteOn(uchar channel, uchar note, uchar vel)
{
    // Any velocity is an "on": the boards toggle, they do not dim.
    (void)vel;
    // Note 60 arrives at the receiver as kind 1, number 60, value 1, and its release as the same
    // with value 0.
    RouteMidi(1, channel, note, 1);
}

void GDProject::OnNoteOff(uchar channel, uchar note, uchar vel)
{
    (void)vel;
    RouteMidi(1, channel, note, 0);
}

void GDProject::OnControlChange(uchar channel, uchar ctl, uchar val)
{
    RouteMidi(2, channel, ctl, val);
}

void GDProject::OnProgramChange(uchar channel, uchar val)
{
    // A program change carries a single number, sent as nNumber. The -1 marks the absent value and
    // cannot be confused with a real one, which comes from an unsigned byte.
    RouteMidi(3, channel, val, -1);
}

// Nothing in the program reacts to these three.
void GDProject::OnPolyKeyPress(uchar channel, uchar note, uchar val)
{
    (void)channel;
    (void)note;
    (void)val;
}
void GDProject::OnChannelKeyPress(uchar channel, uchar val)
{
    (void)channel;
    (void)val;
}
void GDProject::OnPitchWheel(uchar channel, short val)
{
    (void)channel;
    (void)val;
}

// ---------------------------------------------------------------- keys

void GDProject::keyPressEvent(QKeyEvent *pEvent)
{
    // The key is ours either way: never handed to the base class.
    pEvent->accept();
    // The panes are gone in stand-alone mode.
    if (m_bStandAloneMode || pEvent->isAutoRepeat())
        return;
    const int nKey = pEvent->key();
    const bool bCtrl = pEvent->modifiers().testFlag(Qt::ControlModifier);
    // The panels are asked in a fixed order: fixture groups, then the steps of the current list,
    // then the presets. The first to return true keeps the key, so a key that selects a group
    // never reaches the steps.
    if (IFixturesWnd *p = FixturesWnd()) {
        if (p->SelectGroupByKey(nKey, bCtrl))
            return;
    }
    if (IStepsWnd *p = StepsWnd(m_bProgramsTab ? 1 : 0)) {
        if (p->HandleKey(nKey, bCtrl))
            return;
    }
    // Presets get the key only while their tab is in front. They are last in line, so their answer
    // is not needed.
    if (m_bPresetsTab) {
        if (IDmxPresetsWnd *p = PresetsBody(PresetsWnd()))
            p->HandleKey(nKey, bCtrl);
    }
}
