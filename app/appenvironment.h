#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QString>

#include "io/deviceioconfig.h"
#include "io/midi/midimanager.h"
#include "io/net/hostaddress.h"

class CPaneFactory;
class IDesktopServices;
class IFtdiApi;
class IIoClock;

// Everything the main window takes from outside: the I/O settings file, the
// clock, the USB driver layer, where the host's addresses come from, MIDI,
// whether the show timer runs and the desktop. The program hands the real
// objects (CProgramEnvironment), a test hands a simulated bus, a fake clock
// and loopback addresses. The referenced objects belong to the caller and
// must outlive the window.
class CAppEnvironment
{
public:
    CAppEnvironment(IIoClock &ioClock, IFtdiApi &ftdi, IDesktopServices &desktopServices, CPaneFactory &factory);

    // Reads strPath into the I/O settings; each malformed line is written to
    // the warning output (the reports name keys, never values). A missing
    // file leaves the defaults, and without a device key no interface opens.
    void LoadDeviceIoConfig(const QString &strPath);
    // The program folder's DeviceIo.ini.
    static QString DeviceIoConfigPath();

    CDeviceIoConfig deviceIoConfig;
    // The tick's time and every wait; also the process clock while the
    // window lives.
    IIoClock &clock;
    IFtdiApi &ftdiApi;
    HostAddressSource hostAddresses;
    // Which host addresses count as the network interfaces' network.
    QString strPrivateAddressPattern;
    // The port the Art-Net nodes listen on (DeviceIo.ini names only our own).
    quint16 nArtNetNodePort;
    CMidiManager::EMidiApi eMidiApi = CMidiManager::MidiApiAuto;
    bool bOpenMidiInput = true;
    // Tests leave the 25 ms timer off and call OnTimer() themselves.
    bool bStartTimer = true;
    IDesktopServices &desktop;
    // The working area's panes: stand-ins until the editor libraries
    // register their windows on it.
    CPaneFactory &paneFactory;
    // The software update's certificate authorities beside the system's,
    // and its proxy (the application's by default).
    QList<QSslCertificate> updateCaCertificates;
    QNetworkProxy updateProxy{QNetworkProxy::DefaultProxy};
};
