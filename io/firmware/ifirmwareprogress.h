#pragma once

#include <QString>

// What the firmware upload shows while it runs. io/ has no windows: the
// program's progress window implements this, the tests record the texts.
// The upload runs on the GUI thread and never returns to the event loop
// until it ends, so an implementation that wants each text seen processes
// pending events in SetText.
class IFirmwareProgress
{
public:
    virtual ~IFirmwareProgress() = default;

    // Before the first step; the window is made on first use.
    virtual void Show() = 0;
    virtual void SetText(const QString &strText) = 0;
    // After the last step.
    virtual void Close() = 0;
};
