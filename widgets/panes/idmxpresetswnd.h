#pragma once

class QWidget;
class CColorPicker;

// The body of the presets panel.
class IDmxPresetsWnd
{
public:
    virtual ~IDmxPresetsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void ShowFixtureLevels() = 0;
    virtual void ShowChannelModes() = 0;
    virtual void ShowModeControls() = 0;
    virtual void HideModeControls() = 0;
    // True when the pane took the key.
    virtual bool HandleKey(int nKey, bool bCtrl) = 0;
    virtual void AddColorPicker() = 0;
    virtual void RemoveColorPicker() = 0;
    virtual void HidePanTilt() = 0;
    virtual void ShowPanTilt() = 0;
    // Null when the panel shows no colour picker.
    virtual CColorPicker *ColorPicker() = 0;
};
