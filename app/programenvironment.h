#pragma once

#include "app/appenvironment.h"
#include "app/desktopservices.h"
#include "widgets/panes/panefactory.h"
#include "io/systemioclock.h"
#include "io/usb/ftdilibbackend.h"

// The environment of the real program: the system clock, libftdi, the
// host's own addresses, the default private-address pattern, MIDI input and
// the running show timer, the program folder's DeviceIo.ini, and a pane
// factory on which main registers the editor windows.
class CProgramEnvironment
{
public:
    CProgramEnvironment();
    CProgramEnvironment(const CProgramEnvironment &) = delete;
    CProgramEnvironment &operator=(const CProgramEnvironment &) = delete;

    CAppEnvironment &Environment() { return m_environment; }
    CPaneFactory &PaneFactory() { return m_paneFactory; }

private:
    CSystemIoClock m_clock;
    CFtdiLibBackend m_ftdi;
    CDesktopServices m_desktop;
    CPaneFactory m_paneFactory;
    CAppEnvironment m_environment;
};
