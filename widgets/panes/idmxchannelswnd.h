#pragma once

class QWidget;

// The slider area of the channels window.
class IDmxChannelsWnd
{
public:
    virtual ~IDmxChannelsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void UpdateLevels() = 0;
    virtual void UpdateActivModes() = 0;
    virtual void ShowActivModes() = 0;
    virtual void HideActivModes() = 0;
    virtual void UpdateFixtures() = 0;
};
