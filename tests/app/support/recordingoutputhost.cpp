/*
 * Turns the driver's calls into text lines in one list, so a test can compare both their order and
 * their arguments. The hooks run after the record and do not depend on bRecord.
 */
#include "recordingoutputhost.h"

#include "io/device/device.h"

void CRecordingOutputHost::OnOutputTickStart()
{
    if (bRecord)
        calls.append(QStringLiteral("OnOutputTickStart()"));
}

// Without an effect editor the call answers false and leaves no line in the record.
bool CRecordingOutputHost::TickEffectPreview(int nElapsedMs)
{
    if (!bEffectEditor)
        return false;
    if (bRecord)
        calls.append(QStringLiteral("TickEffectPreview(%1)").arg(nElapsedMs));
    return true;
}

void CRecordingOutputHost::TickFixturesWindow(int nElapsedMs)
{
    if (bRecord)
        calls.append(QStringLiteral("TickFixturesWindow(%1)").arg(nElapsedMs));
}

void CRecordingOutputHost::UpdateLevelsWindow()
{
    if (bRecord)
        calls.append(QStringLiteral("UpdateLevelsWindow()"));
}

void CRecordingOutputHost::OnDeviceTrigger(unsigned char ucButton, unsigned char ucRemote, unsigned char ucContact)
{
    if (bRecord)
        calls.append(QStringLiteral("OnDeviceTrigger(%1, %2, %3)").arg(ucButton).arg(ucRemote).arg(ucContact));
    if (onTrigger)
        onTrigger();
}

void CRecordingOutputHost::ReopenUsbDevice(CDevice &device)
{
    if (bRecord)
        calls.append(QStringLiteral("ReopenUsbDevice(%1)").arg(QString::fromLatin1(device.baSerialText)));
    // Called after the line is written, so the record holds the serial as it was before the hook
    // could change the device.
    if (reopen)
        reopen(device);
}
