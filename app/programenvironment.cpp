/*
 * Builds the environment last, from members declared before it, then loads its configuration.
 */
#include "app/programenvironment.h"

CProgramEnvironment::CProgramEnvironment()
    : m_ftdi(m_clock)
    , m_environment(m_clock, m_ftdi, m_desktop, m_paneFactory)
{
    m_environment.LoadDeviceIoConfig(CAppEnvironment::DeviceIoConfigPath());
}
