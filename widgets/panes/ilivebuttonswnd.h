#pragma once

class QWidget;
class CScene;

// One button board of the live board (scenes or programs).
class ILiveButtonsWnd
{
public:
    virtual ~ILiveButtonsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void OnPlaybackJump(CScene *pFrom, CScene *pTo) = 0;
    virtual void OnPlaybackStop(CScene *pRecord) = 0;
};
