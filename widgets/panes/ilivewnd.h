#pragma once

#include <QtGlobal>

class QWidget;
class CSPServer;
class ILiveButtonsWnd;

// The live board, a window of its own made on first use.
class ILiveWnd
{
public:
    virtual ~ILiveWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    // May be null (no server running).
    virtual void SetServer(CSPServer *pServer) = 0;
    virtual void UpdateLayout(bool bEntering) = 0;
    virtual void ApplyStartOptions() = 0;
    virtual void CloseBoard(bool bAskPassword) = 0;
    virtual void Retranslate() = 0;
    // nKind 1 note, 2 control change, 3 program change.
    virtual void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) = 0;
    virtual void OnRemoteMessage(int nType) = 0;
    virtual void OnDeviceTrigger(uchar ucButton, uchar ucRemote, uchar ucContact) = 0;
    virtual ILiveButtonsWnd *ScenesBoard() = 0;
    virtual ILiveButtonsWnd *ProgramsBoard() = 0;
};
