#pragma once

class QWidget;

// The effects window below the lists.
class IEffectsWnd
{
public:
    virtual ~IEffectsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    virtual void Refresh() = 0;
    virtual void UpdateEffectsList() = 0;
    virtual void DisableEditing() = 0;
    virtual void EnableEditing() = 0;
    // The intensity percentage of the edited effect when it is a colour
    // effect, else -1.
    virtual int ColorEffectIntensity() = 0;
};
