// The stand-alone window's scene editing: the memory tool actions, moving
// scenes in and out of memory, numbering, and the Triggers group with the
// rule that a button, a remote button, a contact and a DMX-in channel and
// level each start one scene at most.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolBar>
#include <algorithm>

#include "widgets/gdhouredit.h"
#include "widgets/iprompts.h"
#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "io/ioclock.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "standalone/sabuttons.h"
#include "standalone/satablewnd.h"
#include "standalone/satimeline.h"
#include "standalone/standalonewnd.h"
#include "standalone/summerdatesdlg.h"
#include "standalone/timelinectrl.h"

namespace {

// Scenes without steps are left out of the row count, the patch pass and the start time check;
// null counts as one of them.
bool HasSteps(const CScene *pScene)
{
    return pScene && !pScene->Steps().isEmpty();
}

} // namespace

// ---------------------------------------------------------------- actions

void CStandAloneWnd::CreateActions()
{
    struct CActionDef
    {
        const char *pPicture;
        void (CStandAloneWnd::*slot)();
    };
    // The order must follow the Act... constants, because UpdateActions() reaches the actions by
    // them; a row out of place would enable the wrong button.
    static const CActionDef defs[ActCount] = {
        {"Icons/AllUp.png", &CStandAloneWnd::OnClearMemory},
        {"Icons/Up.png", &CStandAloneWnd::OnSceneUp},
        {"Icons/Down.png", &CStandAloneWnd::OnSceneDown},
        {"Icons/AllDown.png", &CStandAloneWnd::OnAllScenesDown},
        {"StandAlone/SmallButton.png", &CStandAloneWnd::OnPatchAllButtons},
        {"StandAlone/Remote.png", &CStandAloneWnd::OnPatchAllRemotes},
        {"StandAlone/Contact.png", &CStandAloneWnd::OnPatchAllContacts},
    };
    for (int i = 0; i < ActCount; ++i) {
        const QString strPath = QStringLiteral(":/GDProject/Images/") + QLatin1String(defs[i].pPicture);
        m_actions[i] = new QAction(QIcon(strPath), QString(), this);
        connect(m_actions[i], &QAction::triggered, this, defs[i].slot);
    }
}

void CStandAloneWnd::CreateToolBar()
{
    for (QAction *pAction : m_actions)
        m_pToolBar->addAction(pAction);
}

void CStandAloneWnd::UpdateActions()
{
    if (!m_actions[0])
        return;
    const bool bCurrent = m_pCurrentScene != nullptr;
    const bool bInMemory = bCurrent && m_pCurrentScene->InMemory();
    // Up takes a scene out of memory and Down puts one in, so at most one of the two is enabled.
    m_actions[ActClearMemory]->setEnabled(m_pMemoryTable->rowCount() > 0);
    m_actions[ActSceneUp]->setEnabled(bInMemory);
    m_actions[ActSceneDown]->setEnabled(bCurrent && !bInMemory);
}

// ---------------------------------------------------------------- selection

void CStandAloneWnd::SelectSceneRow(QTableWidget *pFrom, QTableWidget *pOther, CScene *(CShow::*get)(int) const)
{
    // Only one of the two tables keeps a selection. The caller passes the getter that belongs to
    // its table, so the row of pFrom finds the right scene.
    if (m_bBusy || m_bWriting)
        return;
    m_bBusy = true;
    {
        // Clearing must not run the other table's selection slot, which would look up the current
        // scene from that table.
        const QSignalBlocker blocker(pOther);
        pOther->clearSelection();
    }
    if (CShow *pShow = GetShow())
        SetCurrentScene((pShow->*get)(pFrom->currentRow()));
    UpdateTriggerControls();
    m_bBusy = false;
}

void CStandAloneWnd::OnSelSceneChanged()
{
    SelectSceneRow(m_pSceneTable, m_pMemoryTable, &CShow::GetNoMemoryScene);
}

void CStandAloneWnd::OnSelMemoryChanged()
{
    SelectSceneRow(m_pMemoryTable, m_pSceneTable, &CShow::GetMemoryScene);
}

// ---------------------------------------------------------------- repaint

void CStandAloneWnd::RepaintTimeLine()
{
    if (!m_bClass1Listed && m_pTimeLine)
        m_pTimeLine->Bars()->update();
}

void CStandAloneWnd::NotifyTimeLine()
{
    RepaintTimeLine();
    SetModified();
}

// Puts a fresh, empty item in column 2 so the cell is drawn again; only the old item's flags are
// carried over. Scenes without steps have no row and are passed over.
void CStandAloneWnd::RefreshPropertiesCell(CScene *pScene)
{
    CShow *pShow = GetShow();
    if (!pShow || !HasSteps(pScene))
        return;
    CSaTableWnd *pTable = pScene->InMemory() ? m_pMemoryTable : m_pSceneTable;
    int nRow = -1;
    if (pScene == m_pCurrentScene)
        nRow = pTable->currentRow();
    // Row by counting: the scenes with steps before this one that share its memory state. With A,
    // C and D in memory and B outside, D is row 2.
    if (nRow < 0) {
        nRow = 0;
        for (const CScene *pOther : pShow->scenes) {
            if (pOther == pScene)
                break;
            if (HasSteps(pOther) && pOther->InMemory() == pScene->InMemory())
                ++nRow;
        }
    }
    if (nRow < 0 || nRow >= pTable->rowCount())
        return;
    const QTableWidgetItem *pOld = pTable->item(nRow, 2);
    auto *pItem = new QTableWidgetItem;
    if (pOld)
        pItem->setFlags(pOld->flags());
    const QSignalBlocker blocker(pTable);
    pTable->setItem(nRow, 2, pItem);
}

// ---------------------------------------------------------------- memory set

bool CStandAloneWnd::CheckStepLimit(const CScene *pScene)
{
    // Warns but never refuses: callers have already put the scene in memory. The first device that
    // is too small ends the search, so at most one message appears per call, and true means a
    // limit was passed even if no prompt could be shown.
    if (!pScene)
        return false;
    for (CDevice *pDevice : m_manager.Devices()) {
        if (!IsSaDevice(pDevice))
            continue;
        const int nCapacity = IsClass2SaDevice(pDevice) ? kClass2MaxSteps : kClass1MaxSteps;
        // A scene with exactly nCapacity steps still fits.
        if (nCapacity < pScene->Steps().size()) {
            if (IPrompts *pPrompts = Prompts()) {
                pPrompts->Message(this, QMessageBox::Warning, GetTradString(kTextWarning),
                                  GetTradString(330).replace(QStringLiteral("XXX"), QString::number(nCapacity)),
                                  QMessageBox::Ok, QMessageBox::Ok);
            }
            return true;
        }
    }
    return false;
}

// Button and contact count from 0, so -1 means none; remote and DMX-in channel count from 1, so 0
// does. Times, dates and the DMX-in level stay as they were.
void CStandAloneWnd::ClearSceneTriggers(CScene *pScene)
{
    if (!pScene)
        return;
    CSceneTrigger &trigger = pScene->trigger;
    trigger.nButton = -1;
    trigger.ucRemote = 0;
    trigger.nContact = -1;
    trigger.ucDmxInChannel = 0;
    trigger.bRepeat = false;
    trigger.bStartEnabled = false;
}

// Leaving memory costs the scene its triggers; entering it keeps them. The triggers are cleared
// before the controls and tables are refreshed, so those show the final state.
void CStandAloneWnd::MoveCurrentScene(bool bIntoMemory)
{
    if (m_bWriting || !m_pCurrentScene)
        return;
    m_pCurrentScene->SetInMemory(bIntoMemory);
    if (bIntoMemory) {
        CheckStepLimit(m_pCurrentScene);
    } else {
        m_pButtons->RemoveScene(m_pCurrentScene, true);
        ClearSceneTriggers(m_pCurrentScene);
        UpdateTriggerControls();
    }
    FillMemoryTables(bIntoMemory, bIntoMemory, false);
    FillStartSceneCombo();
    UpdateMemoryGauge(m_pSelectedDevice);
    NotifyTimeLine();
}

void CStandAloneWnd::OnSceneUp()
{
    MoveCurrentScene(false);
}

void CStandAloneWnd::OnSceneDown()
{
    MoveCurrentScene(true);
}

void CStandAloneWnd::OnClearMemory()
{
    CShow *pShow = GetShow();
    if (m_bWriting || m_bBusy || !pShow)
        return;
    for (CScene *pScene : pShow->scenes) {
        if (!pScene || !pScene->InMemory())
            continue;
        pScene->SetInMemory(false);
        ClearSceneTriggers(pScene);
    }
    m_pButtons->ClearButtons();
    UpdateTriggerControls();
    FillMemoryTables(false, false, false);
    FillStartSceneCombo();
    UpdateMemoryGauge(m_pSelectedDevice);
    NotifyTimeLine();
}

// Puts each scene that has steps in memory and hands out the requested trigger numbers in show
// order. With three false flags it only moves the scenes, which is what OnAllScenesDown() needs.
void CStandAloneWnd::PatchAll(bool bButtons, bool bRemotes, bool bContacts)
{
    CShow *pShow = GetShow();
    if (m_bWriting || m_bBusy || !pShow)
        return;
    const bool bTrigger =
        m_pSelectedDevice && m_pSelectedDevice->strModel == QLatin1String(CDeviceManager::kTriggerModel);
    // For the trigger model the pass hands out contacts 0 to 30, otherwise 0 to 14.
    const int nContactLimit = bTrigger ? 31 : 15;
    // Each counter is the next free number: buttons run 0 to 9, remote buttons 1 to 10.
    int nButton = 0;
    int nRemote = 1;
    int nContact = 0;
    bool bWarned = false;
    // Scenes past the counters keep their own values unless the pass gave
    // that value to another scene: one trigger never starts two scenes.
    QList<CScene *> late;
    for (CScene *pScene : pShow->scenes) {
        if (!HasSteps(pScene))
            continue;
        if (!pScene->InMemory()) {
            pScene->SetInMemory(true);
            // Once a warning has been shown the rest of the pass stays quiet.
            if (!bWarned)
                bWarned = CheckStepLimit(pScene);
        }
        CSceneTrigger &trigger = pScene->trigger;
        bool bLate = false;
        if (bButtons) {
            if (nButton < 10)
                trigger.nButton = nButton++;
            else
                bLate = true;
        }
        if (bRemotes) {
            if (nRemote <= 10)
                trigger.ucRemote = static_cast<unsigned char>(nRemote++);
            else
                bLate = true;
        }
        if (bContacts) {
            if (nContact < nContactLimit)
                trigger.nContact = nContact++;
            else
                bLate = true;
        }
        if (bLate)
            late.append(pScene);
    }
    // This must wait until the counters are final. With 12 scenes and bButtons, the first ten get
    // 0 to 9; if the eleventh held button 3 it loses it to the fourth scene. With 15 contacts
    // handed out, a late scene's contact 20 is kept.
    for (CScene *pScene : late) {
        CSceneTrigger &trigger = pScene->trigger;
        if (bButtons && trigger.nButton >= 0 && trigger.nButton < nButton)
            trigger.nButton = -1;
        if (bRemotes && trigger.ucRemote > 0 && trigger.ucRemote < nRemote)
            trigger.ucRemote = 0;
        if (bContacts && trigger.nContact >= 0 && trigger.nContact < nContact)
            trigger.nContact = -1;
    }
    if (bButtons)
        m_pButtons->LoadButtons(true);
    FillMemoryTables(true, true, false);
    FillStartSceneCombo();
    UpdateMemoryGauge(m_pSelectedDevice);
    UpdateTriggerControls();
    SetModified();
}

void CStandAloneWnd::OnAllScenesDown()
{
    PatchAll(false, false, false);
}

void CStandAloneWnd::OnPatchAllButtons()
{
    PatchAll(true, false, false);
}

void CStandAloneWnd::OnPatchAllRemotes()
{
    PatchAll(false, true, false);
}

void CStandAloneWnd::OnPatchAllContacts()
{
    PatchAll(false, false, true);
}

// Setting a trigger on a scene outside memory ends here. The stored start number counts from 1 and
// GetMemoryScene() from 0, so number 3 asks for index 2; a scene added in front would otherwise
// shift it.
void CStandAloneWnd::PutCurrentSceneInMemory()
{
    CShow *pShow = GetShow();
    if (!pShow || !m_pCurrentScene)
        return;
    // The start scene is kept by its number before the numbering changes.
    pShow->pDefaultStartScene = pShow->GetMemoryScene(m_manager.SaScratch().header.nStartScene - 1);
    m_pCurrentScene->SetInMemory(true);
    CheckStepLimit(m_pCurrentScene);
    FillMemoryTables(true, true, false);
    FillStartSceneCombo();
    UpdateMemoryGauge(m_pSelectedDevice);
    NotifyTimeLine();
}

// A scene already in memory is redrawn only if the trigger is new to it; going from one number to
// another leaves the cell alone.
void CStandAloneWnd::IntoMemoryStep(bool bWasNone)
{
    if (!m_pCurrentScene)
        return;
    if (!m_pCurrentScene->InMemory())
        PutCurrentSceneInMemory();
    else if (bWasNone)
        RefreshPropertiesCell(m_pCurrentScene);
}

// ---------------------------------------------------------------- controls

void CStandAloneWnd::UpdateTriggerControls()
{
    // Callers may already hold the flag, as SelectSceneRow() does, so the earlier value is
    // restored at the end.
    const bool bWasBusy = m_bBusy;
    m_bBusy = true;
    CScene *pScene = m_pCurrentScene;
    const QList<QWidget *> scheduleControls = {m_pCheckStart, m_pStartTime, m_pStartDate,
                                               m_pCheckEnd,   m_pEndTime,   m_pEndDate};
    // With a class-1 device listed, the remote box is the one trigger control that stays usable;
    // without a scene it is locked too.
    if (m_bClass1Listed || !pScene) {
        for (QComboBox *pCombo : {m_pRemote, m_pContacts, m_pDmxInChannel, m_pDmxInLevel})
            pCombo->setCurrentIndex(-1);
        for (CGDHourEdit *pEdit : {m_pRepeatTime, m_pStartTime, m_pEndTime})
            pEdit->SetTime(QTime(0, 0));
        m_pButtons->SetButtonsEnabled(false);
        for (QWidget *pControl : std::initializer_list<QWidget *>{m_pContacts, m_pDmxInChannel, m_pDmxInLevel,
                                                                  m_pCheckRepeat, m_pRepeatTime})
            pControl->setEnabled(false);
        m_pRemote->setEnabled(pScene != nullptr);
        // Row 0 is no button, so ucRemote is the row itself.
        if (pScene)
            m_pRemote->setCurrentIndex(pScene->trigger.ucRemote);
        for (QWidget *pControl : scheduleControls)
            pControl->setEnabled(false);
        for (QCheckBox *pDay : m_pWeekdays)
            pDay->setEnabled(false);
    } else {
        const CSceneTrigger &trigger = pScene->trigger;
        if (m_bDmxInputAvailable) {
            m_pDmxInChannel->setEnabled(true);
            m_pDmxInChannel->setCurrentIndex(trigger.ucDmxInChannel);
            m_pDmxInLevel->setEnabled(trigger.ucDmxInChannel != 0);
            // Level 0 means none was chosen; any other level is found by its text.
            m_pDmxInLevel->setCurrentIndex(
                trigger.ucDmxInLevel == 0 ? -1 : m_pDmxInLevel->findText(QString::number(trigger.ucDmxInLevel)));
        } else {
            m_pDmxInChannel->setCurrentIndex(-1);
            m_pDmxInLevel->setCurrentIndex(-1);
            m_pDmxInChannel->setEnabled(false);
            m_pDmxInLevel->setEnabled(false);
        }
        m_pButtons->SetButtonsEnabled(true);
        for (QWidget *pControl :
             std::initializer_list<QWidget *>{m_pRemote, m_pContacts, m_pCheckRepeat, m_pCheckStart})
            pControl->setEnabled(true);
        m_pRemote->setCurrentIndex(trigger.ucRemote);
        // Row 0 is none, so contact 4 is row 5. A contact beyond the rows of the box shows nothing
        // but stays in the scene.
        m_pContacts->setCurrentIndex(trigger.nContact + 1 < m_pContacts->count() ? trigger.nContact + 1 : -1);
        m_pCheckRepeat->setChecked(trigger.bRepeat);
        m_pRepeatTime->setEnabled(trigger.bRepeat);
        // Off shows 0:00 while the scene keeps its stored period.
        m_pRepeatTime->SetTime(trigger.bRepeat ? trigger.repeatTime : QTime(0, 0));
        // The end controls depend on both switches: the end box opens with the start, its time and
        // date only with the end box ticked.
        if (trigger.bStartEnabled) {
            for (QWidget *pControl : std::initializer_list<QWidget *>{m_pStartTime, m_pStartDate, m_pCheckEnd})
                pControl->setEnabled(true);
            m_pCheckStart->setChecked(true);
            m_pCheckEnd->setChecked(trigger.bEndEnabled);
            for (int i = 0; i < 7; ++i) {
                m_pWeekdays[i]->setEnabled(true);
                m_pWeekdays[i]->setChecked(WeekdayFlag(pScene, i));
            }
            m_pStartTime->SetTime(trigger.startTime);
            m_pStartDate->setSelectedDate(trigger.startDate);
            m_pEndTime->setEnabled(trigger.bEndEnabled);
            m_pEndDate->setEnabled(trigger.bEndEnabled);
            if (trigger.bEndEnabled) {
                m_pEndTime->SetTime(trigger.endTime);
                m_pEndDate->setSelectedDate(trigger.endDate);
            } else {
                m_pEndTime->SetTime(QTime(0, 0));
            }
        } else {
            m_pStartTime->SetTime(QTime(0, 0));
            m_pEndTime->SetTime(QTime(0, 0));
            for (QWidget *pControl :
                 std::initializer_list<QWidget *>{m_pStartTime, m_pStartDate, m_pCheckEnd, m_pEndTime, m_pEndDate})
                pControl->setEnabled(false);
            m_pCheckStart->setChecked(false);
            m_pCheckEnd->setChecked(false);
            for (QCheckBox *pDay : m_pWeekdays) {
                pDay->setEnabled(false);
                pDay->setChecked(false);
            }
        }
    }
    UpdateActions();
    m_bBusy = bWasBusy;
}

// Days count from Sunday as 0, unlike QDate::dayOfWeek(), where Monday is 1. An index outside 0 to
// 6 is clamped, so 9 gives Saturday. The result is a reference, and OnCheckWeekday() writes
// through it.
bool &CStandAloneWnd::WeekdayFlag(CScene *pScene, int nDay)
{
    CSceneTrigger &t = pScene->trigger;
    bool *flags[7] = {&t.bSunday, &t.bMonday, &t.bTuesday, &t.bWednesday, &t.bThursday, &t.bFriday, &t.bSaturday};
    return *flags[qBound(0, nDay, 6)];
}

// ---------------------------------------------------------------- exclusive triggers

void CStandAloneWnd::ReleaseButton(int nButton)
{
    // Clears the button from whichever scene holds it, the edited scene included, so callers store
    // the new number afterwards.
    if (CShow *pShow = GetShow()) {
        for (CScene *pScene : pShow->scenes) {
            if (pScene && pScene->trigger.nButton == nButton) {
                pScene->trigger.nButton = -1;
                RefreshPropertiesCell(pScene);
            }
        }
    }
}

// Expects a number from 1 up; 0 would match the scenes that have no remote button.
void CStandAloneWnd::ReleaseRemote(int nRemote)
{
    if (CShow *pShow = GetShow()) {
        for (CScene *pScene : pShow->scenes) {
            if (pScene && pScene->trigger.ucRemote == nRemote) {
                pScene->trigger.ucRemote = 0;
                RefreshPropertiesCell(pScene);
            }
        }
    }
}

void CStandAloneWnd::ReleaseContact(int nContact)
{
    if (CShow *pShow = GetShow()) {
        for (CScene *pScene : pShow->scenes) {
            if (pScene && pScene->trigger.nContact == nContact) {
                pScene->trigger.nContact = -1;
                RefreshPropertiesCell(pScene);
            }
        }
    }
}

// Channel and level are exclusive as a pair: channel 5 at level 1 and channel 5 at level 2 may
// start different scenes. Freeing the channel alone ends the pair, and the level stays stored.
void CStandAloneWnd::ReleaseDmxIn(int nChannel, int nLevel)
{
    if (CShow *pShow = GetShow()) {
        for (CScene *pScene : pShow->scenes) {
            if (pScene && pScene->trigger.ucDmxInChannel == nChannel && pScene->trigger.ucDmxInLevel == nLevel) {
                pScene->trigger.ucDmxInChannel = 0;
                RefreshPropertiesCell(pScene);
            }
        }
    }
}

void CStandAloneWnd::AssignButton(int nButton)
{
    CScene *pScene = EditedScene();
    if (!pScene || nButton < 0 || nButton > 9)
        return;
    // Read before the release, which also clears this scene if it already holds nButton.
    const bool bWasNone = pScene->trigger.nButton < 0;
    ReleaseButton(nButton);
    pScene->trigger.nButton = nButton;
    IntoMemoryStep(bWasNone);
    SetModified();
}

// Unlike the trigger slots this works on the given scene and also while m_bBusy is set; only a
// write to a device blocks it.
void CStandAloneWnd::ClearSceneButton(CScene *pScene)
{
    if (m_bWriting || !pScene)
        return;
    pScene->trigger.nButton = -1;
    RefreshPropertiesCell(pScene);
}

// ---------------------------------------------------------------- trigger slots

CScene *CStandAloneWnd::EditedScene() const
{
    // The gate for the trigger slots: null while code sets the controls or a device is being
    // written, so programmed changes do not count as edits.
    if (m_bBusy || m_bWriting)
        return nullptr;
    return m_pCurrentScene;
}

// Shared by the remote, contact and DMX-in channel slots. had tells whether the scene had such a
// source, apply frees the number elsewhere and stores it. Choosing a source brings the scene into
// memory; choosing none never takes it out.
void CStandAloneWnd::SetTriggerSource(bool bNone, bool (*had)(const CSceneTrigger &),
                                      const std::function<void(CSceneTrigger &)> &apply)
{
    CScene *pScene = EditedScene();
    if (!pScene)
        return;
    const bool bHad = had(pScene->trigger);
    apply(pScene->trigger);
    if (!bNone)
        IntoMemoryStep(!bHad);
    else if (bHad)
        RefreshPropertiesCell(pScene);
    SetModified();
}

// Row 0 is none and other rows are the button number; -1, from a cleared box, counts as none.
void CStandAloneWnd::OnRemoteChanged(int nIndex)
{
    const bool bNone = nIndex <= 0;
    SetTriggerSource(
        bNone, [](const CSceneTrigger &trigger) { return trigger.ucRemote != 0; },
        [&](CSceneTrigger &trigger) {
            // Release first: done after the store, it would wipe the number just given to this
            // scene.
            if (!bNone)
                ReleaseRemote(nIndex);
            trigger.ucRemote = bNone ? 0 : static_cast<unsigned char>(nIndex);
        });
}

void CStandAloneWnd::OnContactsChanged(int nIndex)
{
    // Row 3 is contact 2. Row 0 gives -1 and a cleared box -2, which std::max brings back to -1.
    const int nContact = nIndex - 1;
    SetTriggerSource(
        nContact < 0, [](const CSceneTrigger &trigger) { return trigger.nContact >= 0; },
        [&](CSceneTrigger &trigger) {
            if (nContact >= 0)
                ReleaseContact(nContact);
            trigger.nContact = std::max(nContact, -1);
        });
}

void CStandAloneWnd::OnDmxInChanChanged(int nIndex)
{
    const bool bNone = nIndex <= 0;
    SetTriggerSource(
        bNone, [](const CSceneTrigger &trigger) { return trigger.ucDmxInChannel != 0; },
        [&](CSceneTrigger &trigger) {
            if (!bNone)
                ReleaseDmxIn(nIndex, trigger.ucDmxInLevel);
            trigger.ucDmxInChannel = bNone ? 0 : static_cast<unsigned char>(nIndex);
            m_pDmxInLevel->setEnabled(!bNone);
        });
}

// Row 4 is level 5, as levels count from 1; a cleared box stores 0, no level.
void CStandAloneWnd::OnDmxInLevelChanged(int nIndex)
{
    CScene *pScene = EditedScene();
    if (!pScene)
        return;
    CSceneTrigger &trigger = pScene->trigger;
    if (nIndex < 0) {
        trigger.ucDmxInLevel = 0;
    } else {
        // The release may take this scene's own pair: its channel stays.
        const unsigned char ucChannel = trigger.ucDmxInChannel;
        ReleaseDmxIn(ucChannel, nIndex + 1);
        trigger.ucDmxInChannel = ucChannel;
        trigger.ucDmxInLevel = static_cast<unsigned char>(nIndex + 1);
    }
    SetModified();
}

// Wraps the check box slots. While apply runs, m_bBusy keeps the controls it sets from counting as
// edits; the flag is back before the caller goes on with tables and time line. Null means the
// change was not taken.
CScene *CStandAloneWnd::EditChecked(int nState, const std::function<void(CSceneTrigger &, bool)> &apply)
{
    CScene *pScene = EditedScene();
    if (!pScene)
        return nullptr;
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    apply(pScene->trigger, nState == Qt::Checked);
    return pScene;
}

void CStandAloneWnd::OnCheckRepeat(int nState)
{
    CScene *pScene = EditChecked(nState, [this](CSceneTrigger &trigger, bool bChecked) {
        m_pRepeatTime->setEnabled(bChecked);
        trigger.bRepeat = bChecked;
        // A period of zero is not allowed: ticking starts with one hour, while a period set
        // earlier is used again.
        if (bChecked && (!trigger.repeatTime.isValid() || trigger.repeatTime == QTime(0, 0)))
            trigger.repeatTime = QTime(1, 0);
        if (bChecked)
            m_pRepeatTime->SetTime(trigger.repeatTime);
    });
    if (!pScene)
        return;
    if (pScene->InMemory()) {
        RefreshPropertiesCell(pScene);
        NotifyTimeLine();
    } else {
        PutCurrentSceneInMemory();
    }
}

void CStandAloneWnd::OnTimeRepeatChanged(QTime time)
{
    CScene *pScene = EditedScene();
    if (!pScene)
        return;
    QTime period(time.hour(), time.minute());
    // 0:00 typed in becomes 0:01, the shortest period. The flag keeps the corrected value from
    // being handled as a new edit.
    if (period == QTime(0, 0)) {
        period = QTime(0, 1);
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        m_pRepeatTime->SetTime(period);
    }
    pScene->trigger.repeatTime = period;
    NotifyTimeLine();
}

// A clash needs the same date, hour and minute; seconds do not count. The other scenes compared
// are those with steps, in memory and with the start switched on. No current scene counts as
// unique.
bool CStandAloneWnd::IsStartTimeUnique() const
{
    CShow *pShow = GetShow();
    const CScene *pScene = m_pCurrentScene;
    if (!pShow || !pScene)
        return true;
    const CSceneTrigger &mine = pScene->trigger;
    for (const CScene *pOther : pShow->scenes) {
        if (pOther == pScene || !HasSteps(pOther) || !pOther->InMemory() || !pOther->trigger.bStartEnabled)
            continue;
        const CSceneTrigger &other = pOther->trigger;
        if (other.startDate == mine.startDate && other.startTime.hour() == mine.startTime.hour() &&
            other.startTime.minute() == mine.startTime.minute())
            return false;
    }
    return true;
}

// Keeps the end later than the start by moving the end, never the start. A clash with another
// scene's start only brings a warning; nothing is changed. Returns at once when the start is off,
// so set bStartEnabled before calling.
void CStandAloneWnd::CheckStartEnd(bool bCheckUnique)
{
    CScene *pScene = m_pCurrentScene;
    if (!pScene || !pScene->trigger.bStartEnabled)
        return;
    CSceneTrigger &trigger = pScene->trigger;
    if (trigger.bEndEnabled) {
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        // The date goes first, since lifting it to the start date can bring the time check below
        // into play.
        if (trigger.endDate < trigger.startDate) {
            trigger.endDate = trigger.startDate;
            m_pEndDate->setSelectedDate(trigger.endDate);
        }
        if (trigger.endDate == trigger.startDate && trigger.endTime <= trigger.startTime) {
            // QTime wraps at midnight: start 14:30 with end 14:10 gives 14:31, but start 23:59
            // gives 0:00, which is later only on the next day, so the date moves on by one.
            trigger.endTime = trigger.startTime.addSecs(60);
            m_pEndTime->SetTime(trigger.endTime);
            if (trigger.endTime == QTime(0, 0)) {
                trigger.endDate = trigger.endDate.addDays(1);
                m_pEndDate->setSelectedDate(trigger.endDate);
            }
        }
    }
    if (bCheckUnique && !IsStartTimeUnique()) {
        if (IPrompts *pPrompts = Prompts()) {
            pPrompts->Message(this, QMessageBox::Warning, GetTradString(kTextWarning), GetTradString(270),
                              QMessageBox::Ok, QMessageBox::Ok);
        }
    }
}

// Ticking the box starts from the present minute and looks for a free start; unticking also
// switches the end off.
void CStandAloneWnd::OnCheckStartTime(int nState)
{
    CScene *pScene = EditChecked(nState, [this](CSceneTrigger &trigger, bool bChecked) {
        for (QWidget *pControl : std::initializer_list<QWidget *>{m_pStartTime, m_pStartDate, m_pCheckEnd})
            pControl->setEnabled(bChecked);
        for (QCheckBox *pDay : m_pWeekdays)
            pDay->setEnabled(bChecked);
        trigger.bStartEnabled = bChecked;
        if (bChecked) {
            const QDateTime now = m_manager.Clock().CurrentDateTime();
            trigger.startTime = QTime(now.time().hour(), now.time().minute());
            trigger.startDate = now.date();
            // Needs the bStartEnabled set above. No warning here, since the loop below looks for a
            // free hour itself: with 14:30 and 15:30 taken it ends at 16:30. It gives up after
            // 8784 hours, a leap year.
            CheckStartEnd(false);
            // One start per minute of the calendar: a later free hour.
            for (int i = 0; i < 24 * 366 && !IsStartTimeUnique(); ++i)
                AddOneHour(trigger.startDate, trigger.startTime);
            m_pStartTime->SetTime(trigger.startTime);
            m_pStartDate->setSelectedDate(trigger.startDate);
        } else {
            trigger.bEndEnabled = false;
            m_pCheckEnd->setChecked(false);
            m_pEndTime->setEnabled(false);
            m_pEndDate->setEnabled(false);
        }
    });
    if (!pScene)
        return;
    const bool bChecked = nState == Qt::Checked;
    // Unticking never brings a scene into memory.
    if (pScene->InMemory() || !bChecked) {
        RefreshPropertiesCell(pScene);
        NotifyTimeLine();
    } else {
        PutCurrentSceneInMemory();
    }
}

// Common path of the four schedule edits. time is used for the two time fields only; a date comes
// from its calendar.
void CStandAloneWnd::EditTriggerField(ETriggerField eField, QTime time)
{
    struct SField
    {
        QTime CSceneTrigger::*pTime; // a time field, set from the edit
        QDate CSceneTrigger::*pDate; // or a date field, read from its calendar
        QCalendarWidget *CStandAloneWnd::*pCalendar;
        bool bCheckUnique;
    };
    // Indexed by ETriggerField, so the rows must keep its order. Exactly one of pTime and pDate is
    // set in each row, and a date row also needs its calendar. Only the start fields check for a
    // clash.
    static const SField kFields[] = {
        {&CSceneTrigger::startTime, nullptr, nullptr, true},
        {nullptr, &CSceneTrigger::startDate, &CStandAloneWnd::m_pStartDate, true},
        {&CSceneTrigger::endTime, nullptr, nullptr, false},
        {nullptr, &CSceneTrigger::endDate, &CStandAloneWnd::m_pEndDate, false},
    };
    CScene *pScene = EditedScene();
    if (!pScene)
        return;
    const SField &field = kFields[static_cast<int>(eField)];
    {
        // CheckStartEnd() may correct the end controls, and their signals must not come back here.
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        if (field.pTime)
            pScene->trigger.*field.pTime = QTime(time.hour(), time.minute());
        else
            pScene->trigger.*field.pDate = (this->*field.pCalendar)->selectedDate();
        CheckStartEnd(field.bCheckUnique);
    }
    NotifyTimeLine();
}

void CStandAloneWnd::OnTimeStartChanged(QTime time)
{
    EditTriggerField(ETriggerField::kStartTime, time);
}

void CStandAloneWnd::OnDateStartChanged()
{
    EditTriggerField(ETriggerField::kStartDate, QTime());
}

// The end starts from what its controls show and is then corrected: 0:00 on the start date with a
// start at 10:00 becomes 10:01.
void CStandAloneWnd::OnCheckEndTime(int nState)
{
    CScene *pScene = EditChecked(nState, [this](CSceneTrigger &trigger, bool bChecked) {
        m_pEndTime->setEnabled(bChecked);
        m_pEndDate->setEnabled(bChecked);
        trigger.bEndEnabled = bChecked;
        if (bChecked) {
            trigger.endTime = m_pEndTime->GetTime();
            trigger.endDate = m_pEndDate->selectedDate();
            CheckStartEnd(false);
        }
    });
    if (!pScene)
        return;
    NotifyTimeLine();
}

void CStandAloneWnd::OnTimeEndChanged(QTime time)
{
    EditTriggerField(ETriggerField::kEndTime, time);
}

void CStandAloneWnd::OnDateEndChanged()
{
    EditTriggerField(ETriggerField::kEndDate, QTime());
}

void CStandAloneWnd::OnPageStartChanged(int nYear, int nMonth)
{
    if (!m_bWriting)
        KeepDayOnPage(m_pStartDate, nYear, nMonth);
}

void CStandAloneWnd::OnPageEndChanged(int nYear, int nMonth)
{
    if (!m_bWriting)
        KeepDayOnPage(m_pEndDate, nYear, nMonth);
}

// nDay is the index WeekdayFlag() takes, with 0 for Sunday.
void CStandAloneWnd::OnCheckWeekday(int nDay, int nState)
{
    CScene *pScene = EditedScene();
    if (!pScene)
        return;
    WeekdayFlag(pScene, nDay) = nState == Qt::Checked;
    NotifyTimeLine();
}

// ---------------------------------------------------------------- signals

void CStandAloneWnd::ConnectTriggerSignals()
{
    // These signals also fire when code sets the controls, so code that does so must hold m_bBusy.
    // The widgets must exist before this runs.
    connect(m_pSceneTable, &QTableWidget::itemSelectionChanged, this, &CStandAloneWnd::OnSelSceneChanged);
    connect(m_pMemoryTable, &QTableWidget::itemSelectionChanged, this, &CStandAloneWnd::OnSelMemoryChanged);
    connect(m_pRemote, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnRemoteChanged);
    connect(m_pContacts, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnContactsChanged);
    connect(m_pDmxInChannel, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnDmxInChanChanged);
    connect(m_pDmxInLevel, &QComboBox::currentIndexChanged, this, &CStandAloneWnd::OnDmxInLevelChanged);
    connect(m_pCheckRepeat, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckRepeat);
    connect(m_pRepeatTime, &CGDHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeRepeatChanged);
    connect(m_pCheckStart, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckStartTime);
    connect(m_pStartTime, &CGDHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeStartChanged);
    connect(m_pStartDate, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateStartChanged);
    connect(m_pStartDate, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageStartChanged);
    connect(m_pCheckEnd, &QCheckBox::stateChanged, this, &CStandAloneWnd::OnCheckEndTime);
    connect(m_pEndTime, &CGDHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeEndChanged);
    connect(m_pEndDate, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateEndChanged);
    connect(m_pEndDate, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageEndChanged);
    // One slot for the seven days: the box's place is the day.
    for (int i = 0; i < 7; ++i)
        connect(m_pWeekdays[i], &QCheckBox::stateChanged, this, [this, i](int nState) { OnCheckWeekday(i, nState); });
}
