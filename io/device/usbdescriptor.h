#pragma once

#include <QString>

// What the USB driver tells of a device before it has answered anything: the
// serial number text and the description text. Input of the identification
// step (CDeviceManager::IdentifyDevice).
struct CUsbDescriptor
{
    QString strSerial;
    QString strDescription;
};
