// The live board's inputs besides the mouse: keys, MIDI, remote-control
// messages and the interfaces' buttons, infrared remote and contacts. Each
// acts on live playable records only, through the boards' TriggerItem, or on
// the tool bar and the masters.

#include <QCheckBox>
#include <QKeyEvent>
#include <QSlider>

#include <algorithm>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdslider.h"
#include "widgets/sliderctrl.h"
#include "io/remote/spserver.h"
#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "settings/settings.h"
#include "show_ui/livebuttonswnd.h"
#include "show_ui/livecontrols.h"
#include "show_ui/livewnd.h"

namespace {

enum ELiveKey
{
    KeyBlackOut,
    KeyBeamOn,
    KeyNext,
    KeyPause,
    KeyFocusDimmer,
    KeyFocusSpeed
};

// Interface codes with a meaning of their own.
enum EButtonCode : uchar
{
    ButtonStop = 16,
    ButtonPrevious = 17,
    ButtonNext = 18
};
enum ERemoteCode : uchar
{
    RemotePause = 16,
    RemoteStop = 17,
    RemoteNext = 18,
    RemotePrevious = 19,
    RemoteSpeedUp = 20,
    RemoteSpeedDown = 21,
    RemoteDimmerUp = 22,
    RemoteDimmerDown = 23
};

// A client's colour value as a byte: the server keeps what the client sent.
unsigned char ColourByte(int nValue)
{
    return static_cast<unsigned char>(std::clamp(nValue, 0, 255));
}

// A client's "id" (counted from 1) as a list index; -1 names nothing.
int IndexOfId(int nId)
{
    return nId > 0 ? nId - 1 : -1;
}

// The scene of the main playback, null when no scene plays.
CScene *MainScene()
{
    const CShow *pShow = GetShow();
    return pShow->Player() ? pShow->Player()->pScene : nullptr;
}

} // namespace

// ---------------------------------------------------------------- keys

void CLiveWnd::keyPressEvent(QKeyEvent *pEvent)
{
    // Every key is the board's: the dialog's own Enter and Escape never run.
    pEvent->accept();
    if (pEvent->isAutoRepeat())
        return;
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Escape) {
        CloseBoard(true);
        return;
    }

    CShow *pShow = GetShow();
    bool bUsed = false;
    for (qsizetype i = 0; i < pShow->scenes.size(); ++i) {
        const CScene *pScene = pShow->scenes.at(i);
        if (CLiveButtonsWnd::IsLivePlayable(pScene) && pScene->nShortcutKey == nKey) {
            m_pScenesBoard->TriggerItem(int(i), true, true);
            bUsed = true;
        }
    }
    for (qsizetype i = 0; i < pShow->programs.size(); ++i) {
        const CScene *pProgram = pShow->programs.at(i);
        if (CLiveButtonsWnd::IsLivePlayable(pProgram) && pProgram->nShortcutKey == nKey) {
            m_pProgramsBoard->TriggerItem(int(i), true, true);
            bUsed = true;
        }
    }
    if (bUsed)
        return;

    // The first live key with this code decides, even when its part is off.
    const CSettings *pSettings = GetSettings();
    for (int n = 0; n < CSettings::kLiveShortCuts; ++n) {
        if (pSettings->nLiveKey[n] == nKey) {
            RunLiveKey(n);
            return;
        }
    }
}

void CLiveWnd::RunLiveKey(int nLiveKey)
{
    const CSettings *pSettings = GetSettings();
    switch (nLiveKey) {
    case KeyBlackOut:
        if (pSettings->bLiveBar)
            m_pToolBar->OnBlackOut();
        break;
    case KeyBeamOn:
        if (pSettings->bLiveBar)
            m_pToolBar->OnBeamOn();
        break;
    case KeyNext:
        if (pSettings->bLiveBar)
            m_pToolBar->OnNext();
        break;
    case KeyPause:
        if (pSettings->bLiveBar)
            m_pToolBar->OnPause();
        break;
    case KeyFocusDimmer:
        if (pSettings->bLiveDimmer)
            m_pDimmer->Slider()->GetSlider()->setFocus(Qt::OtherFocusReason);
        break;
    case KeyFocusSpeed:
        if (pSettings->bLiveSpeed)
            m_pSpeed->Slider()->GetSlider()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- MIDI

void CLiveWnd::OnMidiInput(int nKind, int nChannel, int nNumber, int nValue)
{
    if (nKind < CMidiTrigger::Note || nKind > CMidiTrigger::ProgramChange)
        return;
    const auto matches = [&](const CScene *pRecord) {
        const CMidiTrigger &trigger = pRecord->MidiTrigger();
        return CLiveButtonsWnd::IsLivePlayable(pRecord) && trigger.nType == nKind && trigger.ucChannel == nChannel &&
               trigger.ucNumber == nNumber;
    };
    CShow *pShow = GetShow();
    // Only the first scene: the scene board plays one at a time.
    for (qsizetype i = 0; i < pShow->scenes.size(); ++i) {
        if (matches(pShow->scenes.at(i))) {
            MidiTrigger(pShow->scenes.at(i), int(i), nKind, nValue);
            break;
        }
    }
    for (qsizetype i = 0; i < pShow->programs.size(); ++i) {
        if (matches(pShow->programs.at(i)))
            MidiTrigger(pShow->programs.at(i), int(i), nKind, nValue);
    }
}

void CLiveWnd::MidiTrigger(CScene *pItem, int nIndex, int nKind, int nValue)
{
    if (!pItem)
        return;
    CLiveButtonsWnd *pBoard = pItem->IsProgram() ? m_pProgramsBoard : m_pScenesBoard;
    const CMidiTrigger &trigger = pItem->MidiTrigger();
    switch (nKind) {
    case CMidiTrigger::Note: {
        // For a note the trigger's minimum is its auto-release flag.
        const bool bAutoRelease = trigger.ucMin == 1;
        if (nValue == 1)
            pBoard->TriggerItem(nIndex, true, !bAutoRelease);
        else if (nValue == 0 && bAutoRelease)
            pBoard->TriggerItem(nIndex, false, true);
        break;
    }
    case CMidiTrigger::Controller: {
        const bool bInside = nValue >= trigger.ucMin && nValue <= trigger.ucMax;
        pBoard->TriggerItem(nIndex, bInside, !bInside);
        break;
    }
    case CMidiTrigger::ProgramChange:
        pBoard->TriggerItem(nIndex, true, true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- remote control

void CLiveWnd::OnRemoteMessage(int nType)
{
    if (!m_pServer)
        return;
    const CSPServer &server = *m_pServer;
    CShow *pShow = GetShow();
    const CLiveControl &live = pShow->liveControl;
    switch (nType) {
    case 8:
        // "id" counts from 1; an id naming no button starts nothing.
        m_pScenesBoard->TriggerItem(IndexOfId(server.m_nSceneId), server.m_bSceneState, !server.m_bSceneState);
        break;
    case 9:
        m_pProgramsBoard->TriggerItem(IndexOfId(server.m_nProgramId), server.m_bProgramState, !server.m_bProgramState);
        break;
    case 10:
        if (server.m_bColorOverride) {
            // Through the wheel's own signal, so the colour part switches the
            // override on, checks its box and reports the colour.
            m_pColor->Picker()->GetCircle()->SetColor(ColourByte(server.m_nRed), ColourByte(server.m_nGreen),
                                                      ColourByte(server.m_nBlue), ColourByte(server.m_nWhite), false);
        } else {
            pShow->SetColorOverride(false);
            SwitchOverrideOff();
        }
        break;
    case 11:
        // The client's own state: switched without the tool bar's signals.
        if (server.m_bBlackout != live.bBlack)
            m_pToolBar->ToggleBlackOut();
        if (server.m_bWhite != live.bFull)
            m_pToolBar->ToggleBeamOn();
        if (server.m_bHold != pShow->IsPaused())
            m_pToolBar->TogglePause();
        if (server.m_bNext)
            m_pToolBar->NextSilently();
        m_pDimmer->SetLevel(server.m_nDim);
        m_pSpeed->SetLevel(server.m_nSpeed);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- interface inputs

void CLiveWnd::OnDeviceTrigger(uchar ucButton, uchar ucRemote, uchar ucContact)
{
    if (ucButton == 0 && ucRemote == 0 && ucContact == 0) {
        m_ucLastButton = 0;
        m_ucLastRemote = 0;
        m_ucLastContact = 0;
        return;
    }
    // One code per poll, the button first; a code held down acts once.
    if (ucButton > 0) {
        if (ucButton == m_ucLastButton)
            return;
        m_ucLastButton = ucButton;
        OnButtonCode(ucButton);
    } else if (ucRemote > 0) {
        if (ucRemote == m_ucLastRemote)
            return;
        m_ucLastRemote = ucRemote;
        OnRemoteCode(ucRemote);
    } else {
        if (ucContact == m_ucLastContact)
            return;
        m_ucLastContact = ucContact;
        OnContactCode(ucContact);
    }
}

template <class Match> void CLiveWnd::SwitchOnScenes(Match match)
{
    const QList<CScene *> &scenes = GetShow()->scenes;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        const CScene *pScene = scenes.at(i);
        if (CLiveButtonsWnd::IsLivePlayable(pScene) && match(pScene->trigger))
            m_pScenesBoard->TriggerItem(int(i), true, false);
    }
}

void CLiveWnd::StopMainScene()
{
    if (CScene *pScene = MainScene())
        GetShow()->QueueStop(pScene, true);
}

void CLiveWnd::PlayPreviousScene()
{
    if (CScene *pScene = MainScene())
        GetShow()->PlayPrevious(pScene, false, true);
}

void CLiveWnd::OnButtonCode(uchar ucCode)
{
    switch (ucCode) {
    case ButtonStop:
        StopMainScene();
        break;
    case ButtonPrevious:
        PlayPreviousScene();
        break;
    case ButtonNext:
        m_pToolBar->OnNext();
        break;
    default:
        // Buttons are numbered from 0 in the scenes, from 1 on the wire.
        SwitchOnScenes([ucCode](const CSceneTrigger &trigger) { return trigger.nButton + 1 == ucCode; });
        break;
    }
}

void CLiveWnd::OnRemoteCode(uchar ucCode)
{
    switch (ucCode) {
    case RemotePause:
        m_pToolBar->OnPause();
        break;
    case RemoteStop:
        StopMainScene();
        break;
    case RemoteNext:
        m_pToolBar->OnNext();
        break;
    case RemotePrevious:
        PlayPreviousScene();
        break;
    case RemoteSpeedUp:
        m_pSpeed->StepUp();
        break;
    case RemoteSpeedDown:
        m_pSpeed->StepDown();
        break;
    case RemoteDimmerUp:
        m_pDimmer->StepUp();
        break;
    case RemoteDimmerDown:
        m_pDimmer->StepDown();
        break;
    default:
        SwitchOnScenes([ucCode](const CSceneTrigger &trigger) { return trigger.ucRemote == ucCode; });
        break;
    }
}

void CLiveWnd::OnContactCode(uchar ucCode)
{
    SwitchOnScenes([ucCode](const CSceneTrigger &trigger) { return trigger.nContact + 1 == ucCode; });
}
