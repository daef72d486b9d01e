// CShow: the scenes and programs lists, their clipboards and triggers.

#include "model/show/show.h"

#include <algorithm>

#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/step.h"

namespace {

// Keeps the show's scenes and programs, two lists that own their CScene records, along with the
// current record, the clipboards and the shortcut and MIDI triggers. A record becomes current when
// it is created or inserted, and it cannot be removed while a player holds it. Before a removed
// record is deleted, ForgetRecord clears the show's pointers to it. Both lists share one
// pCurrentScene, so choosing a program replaces the chosen scene, and they share the naming,
// position and counting helpers.
qsizetype ClampIndex(int nIndex, const QList<CScene *> &list)
{
    // The list size itself is allowed, as it inserts at the end: with 3 entries, -1 becomes 0 and
    // 9 becomes 3.
    return std::clamp<qsizetype>(nIndex, 0, list.size());
}

bool HasName(const QList<CScene *> &list, const QString &strName)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const CScene *pScene) { return pScene->strName == strName; });
}

QString MakeCopyName(const QList<CScene *> &list, const QString &strName)
{
    if (!HasName(list, strName))
        return strName;
    // The suffix always goes on the given name: "A_copy_1" copied is
    // "A_copy_1_copy_1", not "A_copy_2".
    for (int n = 1;; ++n) {
        const QString strCandidate = strName + QStringLiteral("_copy_%1").arg(n);
        if (!HasName(list, strCandidate))
            return strCandidate;
    }
}

// Gives the record the lowest position no other record holds: others at 0, 1 and 3 give 2. Its own
// old position is not counted as taken, and a negative one means unassigned.
void AssignPosition(QList<CScene *> &list, int nIndex)
{
    if (nIndex < 0 || nIndex >= list.size())
        return;
    CScene *pScene = list.at(nIndex);
    QList<int> taken;
    for (const CScene *pOther : list) {
        if (pOther != pScene && pOther->nPosition >= 0)
            taken.append(pOther->nPosition);
    }
    int nPosition = 0;
    while (taken.contains(nPosition))
        ++nPosition;
    pScene->nPosition = nPosition;
}

int CountLive(const QList<CScene *> &list)
{
    return int(
        std::count_if(list.cbegin(), list.cend(), [](const CScene *p) { return p->LiveEnabled() && p->CanPlay(); }));
}

// A scene without steps does not count. The count, the lookup and the index of memory scenes share
// this test, so their numbering agrees.
bool IsMemoryScene(const CScene *pScene)
{
    return pScene->InMemory() && !pScene->Steps().isEmpty();
}

} // namespace

bool CShow::IsRecordPlaying(const CScene *pScene) const
{
    if (!pScene)
        return false;
    if (m_pPlayer && m_pPlayer->pScene == pScene)
        return true;
    return std::any_of(m_programPlayers.cbegin(), m_programPlayers.cend(),
                       [&](const CScenePlayer *p) { return p && p->pScene == pScene; });
}

// An index outside the list clears the current record, because value() then returns null.
void CShow::SetCurrentScene(int nIndex)
{
    pCurrentScene = scenes.value(nIndex, nullptr);
}

// Also -1 when the current record is a program, since it is not found in scenes.
int CShow::GetCurrentSceneIndex() const
{
    return pCurrentScene ? int(scenes.indexOf(pCurrentScene)) : -1;
}

void CShow::SetCurrentProgram(int nIndex)
{
    pCurrentScene = programs.value(nIndex, nullptr);
}

int CShow::GetCurrentProgramIndex() const
{
    return pCurrentScene ? int(programs.indexOf(pCurrentScene)) : -1;
}

void CShow::SetSceneClipboard(CScene *pScene)
{
    // The clipboard owns its scene. The new pointer is stored before ForgetRecord runs, so a jump
    // from the new clipboard scene to the old one is cleared before the old one is freed.
    CScene *pOld = pSceneClipboard;
    pSceneClipboard = pScene;
    if (pOld && pOld != pScene) {
        // A cut record may still be the start or stand-alone scene.
        ForgetRecord(pOld);
        delete pOld;
    }
}

// Call it before deleting a record. It neither frees the record nor takes it out of the lists, and
// jumps from listed scenes are cleared in RemoveScene instead.
void CShow::ForgetRecord(const CScene *pScene)
{
    if (pCurrentScene == pScene)
        pCurrentScene = nullptr;
    if (pStandAloneScene == pScene)
        pStandAloneScene = nullptr;
    if (pDefaultStartScene == pScene)
        pDefaultStartScene = nullptr;
    m_stopQueue.removeAll(const_cast<CScene *>(pScene));
    // A copied scene keeps its jump; pasted later it would jump into freed
    // memory.
    if (pSceneClipboard && pSceneClipboard->JumpTarget() == pScene) {
        pSceneClipboard->SetJump(false, nullptr, -1);
    }
}

// Players hold plain pointers to these records, so none may still be playing one when this runs.
void CShow::DeleteSceneRecords()
{
    delete pSceneClipboard;
    pSceneClipboard = nullptr;
    ClearStepClipboard();
    qDeleteAll(scenes);
    scenes.clear();
    qDeleteAll(programs);
    programs.clear();
}

CScene *CShow::NewScene(int nIndex, const QString &strName)
{
    CScene *pScene = new CScene(strName, false);
    pCurrentScene = pScene;
    scenes.insert(ClampIndex(nIndex, scenes), pScene);
    return pScene;
}

CScene *CShow::NewProgram(int nIndex, const QString &strName)
{
    CScene *pProgram = new CScene(strName, true);
    pCurrentScene = pProgram;
    programs.insert(ClampIndex(nIndex, programs), pProgram);
    return pProgram;
}

// The list takes ownership, so the record must not stay in another list or the clipboard, which
// would delete it a second time. A program is turned into a scene first.
void CShow::InsertScene(int nIndex, CScene *pScene)
{
    if (!pScene)
        return;
    if (pScene->IsProgram())
        pScene->MakeScene();
    pCurrentScene = pScene;
    scenes.insert(ClampIndex(nIndex, scenes), pScene);
}

void CShow::InsertProgram(int nIndex, CScene *pScene)
{
    if (!pScene)
        return;
    if (!pScene->IsProgram())
        pScene->MakeProgram();
    pCurrentScene = pScene;
    programs.insert(ClampIndex(nIndex, programs), pScene);
}

// Without bDelete the caller takes over the record, and pointers such as pCurrentScene may still
// name it. bChanged is only ever set to true, when another scene loses its jump, so the caller
// must initialise it.
bool CShow::RemoveScene(int nIndex, bool &bChanged, bool bDelete)
{
    if (nIndex < 0 || nIndex >= scenes.size())
        return false;
    CScene *pScene = scenes.at(nIndex);
    // A player would go on reading the record.
    if (IsRecordPlaying(pScene))
        return false;
    for (CScene *pOther : std::as_const(scenes)) {
        if (pOther != pScene && pOther->JumpTarget() == pScene) {
            pOther->SetJump(false, nullptr, -1);
            bChanged = true;
        }
    }
    scenes.removeAt(nIndex);
    if (bDelete) {
        ForgetRecord(pScene);
        delete pScene;
    }
    return true;
}

bool CShow::RemoveProgram(int nIndex, bool bDelete)
{
    if (nIndex < 0 || nIndex >= programs.size())
        return false;
    CScene *pProgram = programs.at(nIndex);
    if (IsRecordPlaying(pProgram))
        return false;
    programs.removeAt(nIndex);
    if (bDelete) {
        ForgetRecord(pProgram);
        delete pProgram;
    }
    return true;
}

void CShow::AssignScenePosition(int nIndex)
{
    AssignPosition(scenes, nIndex);
}

void CShow::AssignProgramPosition(int nIndex)
{
    AssignPosition(programs, nIndex);
}

void CShow::ResetScenePositions()
{
    for (CScene *pScene : std::as_const(scenes))
        pScene->nPosition = -1;
}

void CShow::ResetProgramPositions()
{
    for (CScene *pProgram : std::as_const(programs))
        pProgram->nPosition = -1;
}

QString CShow::MakeSceneCopyName(const QString &strName) const
{
    return MakeCopyName(scenes, strName);
}

QString CShow::MakeProgramCopyName(const QString &strName) const
{
    return MakeCopyName(programs, strName);
}

int CShow::CountLiveScenes() const
{
    return CountLive(scenes);
}

int CShow::CountLivePrograms() const
{
    return CountLive(programs);
}

int CShow::CountMemoryScenes() const
{
    return int(std::count_if(scenes.cbegin(), scenes.cend(), IsMemoryScene));
}

CScene *CShow::GetMemoryScene(int n) const
{
    if (n < 0)
        return nullptr;
    for (CScene *pScene : scenes) {
        // The count drops only on memory scenes, because && skips n-- for the others. So n starts
        // at 0, while GetMemorySceneIndex starts at 1 and keeps 0 for "not a memory scene".
        if (IsMemoryScene(pScene) && n-- == 0)
            return pScene;
    }
    return nullptr;
}

CScene *CShow::GetNoMemoryScene(int n) const
{
    if (n < 0)
        return nullptr;
    for (CScene *pScene : scenes) {
        // Not simply the opposite of IsMemoryScene: scenes without steps are left out here too.
        if (!pScene->InMemory() && !pScene->Steps().isEmpty() && n-- == 0)
            return pScene;
    }
    return nullptr;
}

int CShow::GetMemorySceneIndex(const CScene *pScene) const
{
    if (!pScene || !IsMemoryScene(pScene))
        return 0;
    int nIndex = 0;
    for (const CScene *pOther : scenes) {
        if (!IsMemoryScene(pOther))
            continue;
        ++nIndex;
        if (pOther == pScene)
            return nIndex;
    }
    return 0;
}

QColor CShow::GetSceneColor(const CScene *pScene) const
{
    const qsizetype nIndex = scenes.indexOf(const_cast<CScene *>(pScene));
    // A scene not in the list gets the colour of index 0.
    return GetPaletteColor(nIndex < 0 ? 0 : int(nIndex));
}

// The given scene keeps its triggers and the other scenes give way. A scene that loses both its
// shortcut and its MIDI trigger appears twice in changed.
void CShow::ReleaseTriggerConflicts(CScene *pScene, QList<int> &changed)
{
    if (!pScene)
        return;
    const CMidiTrigger &mine = pScene->MidiTrigger();
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        CScene *pOther = scenes.at(i);
        if (pOther == pScene)
            continue;
        if (pOther->nShortcutKey >= 0 && pOther->nShortcutKey == pScene->nShortcutKey) {
            pOther->nShortcutKey = -1;
            pOther->strShortcut.clear();
            changed.append(int(i));
        }
        // A local copy, so the edits below reach the scene only through SetMidiTrigger.
        CMidiTrigger other = pOther->MidiTrigger();
        if (other.nType <= CMidiTrigger::None || other.nType != mine.nType || other.ucChannel != mine.ucChannel ||
            other.ucNumber != mine.ucNumber)
            continue;
        if (other.nType == CMidiTrigger::Controller) {
            // Only ranges that share a value conflict; cutting a range that
            // does not overlap would make it overlap.
            const bool bOverlap = other.ucMin <= mine.ucMax && mine.ucMin <= other.ucMax;
            if (!bOverlap)
                continue;
            // With mine at 40 to 80, another at 20 to 60 becomes 20 to 40, one at 60 to 100
            // becomes 80 to 100, and one at 50 to 70 is reset. One at 20 to 100 keeps only its
            // lower part, 20 to 40.
            if (other.ucMin < mine.ucMin)
                other.ucMax = mine.ucMin;
            else if (mine.ucMax < other.ucMax)
                other.ucMin = mine.ucMax;
            else
                other.Reset();
        } else {
            other.Reset();
        }
        pOther->SetMidiTrigger(other);
        changed.append(int(i));
    }
}

void CShow::ClearStepClipboard()
{
    qDeleteAll(stepClipboard);
    stepClipboard.clear();
}
