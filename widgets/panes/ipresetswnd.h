#pragma once

class QWidget;
class IDmxPresetsWnd;

// The presets panel, tab 0 of the right-hand tabs.
class IPresetsWnd
{
public:
    virtual ~IPresetsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    virtual void ClearPanel() = 0;
    virtual void UpdateFromSelection() = 0;
    virtual int ScrollPos() = 0;
    virtual void SetScrollPos(int nPos) = 0;
    virtual IDmxPresetsWnd *DmxPresets() = 0;
};
