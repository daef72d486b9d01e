#pragma once

class QWidget;

// The stand-alone window.
class IStandAloneWnd
{
public:
    virtual ~IStandAloneWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    virtual void SyncSaTriggersCheck() = 0;
    // True while a show is being written into a unit's memory; the show
    // must not be replaced meanwhile.
    virtual bool IsWriting() = 0;
    virtual void ReloadShow() = 0;
};
