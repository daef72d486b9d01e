#pragma once

class QWidget;

// The DMX levels window; it belongs to the main window, which remakes it
// under a new parent when the live board opens or closes.
class IDMXLevelsDlg
{
public:
    virtual ~IDMXLevelsDlg() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void UpdateLevels() = 0;
};
