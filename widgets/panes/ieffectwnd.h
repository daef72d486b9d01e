#pragma once

class QWidget;

// An open effect editor, registered with the main window while it previews.
class IEffectWnd
{
public:
    virtual ~IEffectWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    // Advances the preview instead of the show on each tick.
    virtual void PreviewTick(int nElapsedMs) = 0;
};
