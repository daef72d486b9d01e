/*
 * Works out from a device record's plain fields whether its link is open and how many scenes it
 * can hold.
 */
#include "io/device/device.h"

#include "io/device/saconfig.h"

CDevice::CDevice(int nKind)
    : nLinkKind(nKind)
{}

CDevice::~CDevice()
{
    delete pSaConfig;
}

bool CDevice::IsOpen() const
{
    switch (nLinkKind) {
    case LinkUsb:
        return nState >= 0;
    case LinkNetwork:
        return bConnected;
    default:
        return false;
    }
}

int CDevice::GetSaMaxScenes() const
{
    // Class 2 gets 255 whatever bStandAlone says; the flag matters for class 1 alone.
    if (nClass == 2)
        return 255;
    if (nClass == 1 && bStandAlone)
        return 64;
    return 0;
}
