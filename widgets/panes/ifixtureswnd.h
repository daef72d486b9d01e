#pragma once

class QWidget;
struct CViewSettings;

// The fixtures window with the 2-D view, as the main window and the other
// panes see it.
class IFixturesWnd
{
public:
    virtual ~IFixturesWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void RetranslateUi() = 0;
    // Every running tick; repaints once the milliseconds reach the refresh
    // period.
    virtual void OnShowTick(int nElapsedMs) = 0;
    virtual void UpdateRefreshPeriod() = 0;
    virtual void RefreshLevels() = 0;
    virtual void LoadShow() = 0;
    virtual void UpdateSelection() = 0;
    virtual void DisableEditing() = 0;
    virtual void EnableEditing() = 0;
    virtual void SetEditingEnabled(bool bEnabled) = 0;
    // True when a group of that key was toggled.
    virtual bool SelectGroupByKey(int nKey, bool bCtrl) = 0;
    // False while the view does not exist.
    virtual bool GetViewSettings(CViewSettings &settings) = 0;
};
