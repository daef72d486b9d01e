#pragma once

class QWidget;
class IDmxChannelsWnd;

// The channel sliders, tab 1 of the right-hand tabs.
class IChannelsWnd
{
public:
    virtual ~IChannelsWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    virtual int GetScrollPos() = 0;
    virtual void SetScrollPos(int nPos) = 0;
    virtual IDmxChannelsWnd *DmxChannels() = 0;
};
