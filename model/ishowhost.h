#pragma once

#include <QString>

class CScene;
struct CViewSettings;

// Everything the show model asks of the windows around it. The main window
// implements it; the model never includes a window header. Every call has a
// harmless default so a headless show (tests, tools) runs without windows.
class IShowHost
{
public:
    virtual ~IShowHost() = default;

    // Playback
    // The main window enters play mode for a record of that kind (0 scene,
    // 1 program), its toolbar clock starting at nStartMs.
    virtual void EnterPlayMode(int nKind, int nStartMs)
    {
        (void)nKind;
        (void)nStartMs;
    }
    virtual void LeavePlayMode() {}
    // The steps window follows the playing step (when the settings ask).
    virtual void SelectPlayingStep() {}
    // Sets and repaints the toolbar clock.
    virtual void SetToolbarClock(int nMs) { (void)nMs; }
    // The scenes or the programs list (by the Programs-tab flag) selects the
    // show's current record.
    virtual void SelectCurrentInList() {}
    // Live board: playback moved from one record to another, or stopped one.
    virtual void OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo)
    {
        (void)bProgramsPanel;
        (void)pFrom;
        (void)pTo;
    }
    virtual void OnPlaybackStop(bool bProgramsPanel, CScene *pRecord)
    {
        (void)bProgramsPanel;
        (void)pRecord;
    }

    // Panels
    virtual void UpdateSelectionPanels() {}
    virtual void UpdateProgramPanels() {}
    virtual void UpdateEffectAndPresetPanels() {}
    virtual bool IsProgramsTabCurrent() { return false; }
    // The project changed and needs saving.
    virtual void SetModified() {}

    // Fixtures window
    virtual void RefreshFixtureLevels() {}
    virtual void DisableFixturesEditing() {}
    virtual void EnableFixturesEditing() {}

    // Files
    virtual void RefreshAllViews() {}
    virtual void ShowSplashMessage(const QString &strText) { (void)strText; }
    // Lets the windows repaint while a long operation waits.
    virtual void Pause(int nMs) { (void)nMs; }
    // A project needs more universes than are allocated: closes the splash,
    // asks, and on Yes stores nNeeded for the next start. True on Yes.
    virtual bool AskAdjustUniverseCount(int nNeeded)
    {
        (void)nNeeded;
        return false;
    }
    // Copies the open interfaces' port configuration into the show.
    virtual void StoreDeviceConfigs() {}
    virtual bool IsStandAloneMode() { return false; }
    // The 2-D view's values; false when the view does not exist.
    virtual bool GetViewSettings(CViewSettings &settings)
    {
        (void)settings;
        return false;
    }
};
