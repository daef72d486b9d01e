#pragma once

class QWidget;

// The scene key dialog, registered with the main window while open, so
// that MIDI input reaches its learn mode.
class ISceneKeyDlg
{
public:
    virtual ~ISceneKeyDlg() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) = 0;
};
