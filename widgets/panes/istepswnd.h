#pragma once

class QWidget;

// A steps list: kind 0 serves the current scene, kind 1 the current program.
class IStepsWnd
{
public:
    virtual ~IStepsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    virtual void Refresh() = 0;
    virtual void FillTable(int nRow) = 0;
    virtual void SelectCurrentStep() = 0;
    virtual void OnSelChanged() = 0;
    virtual void DisableEditing() = 0;
    virtual void EnableEditing() = 0;
    // True when the pane took the key.
    virtual bool HandleKey(int nKey, bool bCtrl) = 0;
};
