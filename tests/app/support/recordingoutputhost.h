#pragma once

#include <QStringList>
#include <functional>

#include "app/output/ioutputhost.h"

// An output host for the driver's tests: answers the state the test sets,
// records every call the driver makes (with its arguments) and runs the
// hooks a test gives it. Recording can be switched off for the tests that
// count allocations.
class CRecordingOutputHost : public IOutputHost
{
public:
    SState state;
    // An effect editor is open: its preview takes the tick.
    bool bEffectEditor = false;
    bool bRecord = true;
    QStringList calls;
    // What a window would do on these calls, beyond the record.
    std::function<void(CDevice &)> reopen;
    std::function<void()> onTrigger;

    SState OutputState() override { return state; }
    void OnOutputTickStart() override;
    bool TickEffectPreview(int nElapsedMs) override;
    void TickFixturesWindow(int nElapsedMs) override;
    void UpdateLevelsWindow() override;
    void OnDeviceTrigger(unsigned char ucButton, unsigned char ucRemote, unsigned char ucContact) override;
    void ReopenUsbDevice(CDevice &device) override;
};
