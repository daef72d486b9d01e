#pragma once

#include "app/appenvironment.h"
#include "app/desktopservices.h"
#include "io/systemioclock.h"
#include "io/usb/ftdilibbackend.h"

// The environment of the real program: the system clock, libftdi, the
// host's own addresses, the default private-address pattern, MIDI input and
// the running show timer, and the program folder's DeviceIo.ini.
class CProgramEnvironment
{
public:
    CProgramEnvironment();
    CProgramEnvironment(const CProgramEnvironment &) = delete;
    CProgramEnvironment &operator=(const CProgramEnvironment &) = delete;

    CAppEnvironment &Environment() { return m_environment; }

private:
    CSystemIoClock m_clock;
    CFtdiLibBackend m_ftdi;
    CDesktopServices m_desktop;
    CAppEnvironment m_environment;
};
