/*
 * Gathers the caller's services and the default network values in one object, then loads the
 * device settings file into it on request and logs the errors found.
 */
#include "app/appenvironment.h"

#include <QtDebug>

#include "io/artnet/artnetmanager.h"
#include "io/net/privateaddressfilter.h"
#include "model/profile/programfolder.h"

// The address source is stored as a function, so the host's addresses are looked up when it is
// called.
CAppEnvironment::CAppEnvironment(IIoClock &ioClock, IFtdiApi &ftdi, IDesktopServices &desktopServices,
                                 CPaneFactory &factory)
    : clock(ioClock)
    , ftdiApi(ftdi)
    , hostAddresses(&CHostAddress::SystemList)
    , strPrivateAddressPattern(CPrivateAddressFilter::kDefaultPattern)
    , nArtNetNodePort(CArtNetManager::kDefaultPort)
    , desktop(desktopServices)
    , paneFactory(factory)
{}

QString CAppEnvironment::DeviceIoConfigPath()
{
    return CProgramFolder::Path() + QLatin1Char('/') + QLatin1String(CDeviceIoConfig::kFileName);
}

void CAppEnvironment::LoadDeviceIoConfig(const QString &strPath)
{
    deviceIoConfig.Load(strPath);
    for (const QString &strError : deviceIoConfig.Errors())
        qWarning().noquote() << strError;
}
