#pragma once

class QWidget;
class IStandAloneWnd;

// The scroll container of the stand-alone window, the main window's central
// widget during stand-alone mode.
class IScrollSaWnd
{
public:
    virtual ~IScrollSaWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual IStandAloneWnd *StandAloneWnd() = 0;
};
