/*
 * A show host for tests that does no real work: its overrides append their name and arguments to
 * one shared list, and the queries then answer from public members the test sets beforehand.
 * Names, Count and Last read that list. It keeps growing until Reset clears it, so a test that
 * looks at one action alone resets first.
 */
#include "recordinghost.h"

QStringList CRecordingHost::Names() const
{
    QStringList names;
    for (const Call &call : calls)
        names.append(call.strName);
    return names;
}

// The match is exact and case-sensitive; a name that was not recorded gives 0.
int CRecordingHost::Count(const QString &strName) const
{
    int n = 0;
    for (const Call &call : calls)
        n += call.strName == strName ? 1 : 0;
    return n;
}

// Searches from the newest call backwards and returns a copy, which stays valid after Reset.
// Without a match the args are empty, so check them before taking an element.
CRecordingHost::Call CRecordingHost::Last(const QString &strName) const
{
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        if (it->strName == strName)
            return *it;
    }
    return Call();
}

// The name is a literal written out in each override and must equal the method's name, since tests
// look calls up by that text.
void CRecordingHost::Record(const char *pszName, QVariantList args)
{
    calls.append(Call{QString::fromLatin1(pszName), std::move(args)});
}

void CRecordingHost::EnterPlayMode(int nKind, int nStartMs)
{
    Record("EnterPlayMode", {nKind, nStartMs});
}
void CRecordingHost::LeavePlayMode()
{
    Record("LeavePlayMode");
}
void CRecordingHost::SelectPlayingStep()
{
    Record("SelectPlayingStep");
}
void CRecordingHost::SetToolbarClock(int nMs)
{
    Record("SetToolbarClock", {nMs});
}
void CRecordingHost::SelectCurrentInList()
{
    Record("SelectCurrentInList");
}

// The scenes are stored as addresses and not dereferenced, so null is recorded as 0.
void CRecordingHost::OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo)
{
    Record("OnPlaybackJump", {bProgramsPanel, Ptr(pFrom), Ptr(pTo)});
}

void CRecordingHost::OnPlaybackStop(bool bProgramsPanel, CScene *pRecord)
{
    Record("OnPlaybackStop", {bProgramsPanel, Ptr(pRecord)});
}

void CRecordingHost::UpdateSelectionPanels()
{
    Record("UpdateSelectionPanels");
}
void CRecordingHost::UpdateProgramPanels()
{
    Record("UpdateProgramPanels");
}
void CRecordingHost::UpdateEffectAndPresetPanels()
{
    Record("UpdateEffectAndPresetPanels");
}

bool CRecordingHost::IsProgramsTabCurrent()
{
    Record("IsProgramsTabCurrent");
    return bProgramsTabCurrent;
}

void CRecordingHost::SetModified()
{
    Record("SetModified");
}
void CRecordingHost::RefreshFixtureLevels()
{
    Record("RefreshFixtureLevels");
}
void CRecordingHost::DisableFixturesEditing()
{
    Record("DisableFixturesEditing");
}
void CRecordingHost::EnableFixturesEditing()
{
    Record("EnableFixturesEditing");
}
void CRecordingHost::RefreshAllViews()
{
    Record("RefreshAllViews");
}
void CRecordingHost::ShowSplashMessage(const QString &strText)
{
    Record("ShowSplashMessage", {strText});
}
// Returns at once, so tests do not spend the time asked for.
void CRecordingHost::Pause(int nMs)
{
    Record("Pause", {nMs});
}

// The question is recorded whichever answer the test has set.
bool CRecordingHost::AskAdjustUniverseCount(int nNeeded)
{
    Record("AskAdjustUniverseCount", {nNeeded});
    return bAdjustUniverseAnswer;
}

void CRecordingHost::StoreDeviceConfigs()
{
    Record("StoreDeviceConfigs");
}

bool CRecordingHost::IsStandAloneMode()
{
    Record("IsStandAloneMode");
    return bStandAloneMode;
}

// Without a view the caller's settings stay untouched, so the return value decides whether they
// were filled.
bool CRecordingHost::GetViewSettings(CViewSettings &settings)
{
    Record("GetViewSettings");
    if (bHasView)
        settings = viewSettings;
    return bHasView;
}
