#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "app/appenvironment.h"
#include "widgets/panes/panefactory.h"
#include "io/net/hostaddress.h"
#include "recordingdesktopservices.h"
#include "simusbbus.h"
#include "testclock.h"

// The environment a main-window test hands the window: a temporary program
// folder (CProgramFolder points at it while this lives), a fake clock, a
// simulated USB bus without devices, loopback host addresses (written as
// plain interface entries, so the Art-Net choice offers them too) judged by
// the private-address pattern widened to 127.x.x.x, no MIDI and no running timer, a recording
// desktop and a pane factory of stand-ins writing into its call log.
class CTestAppEnvironment
{
public:
    // The loopback address list the network link sees.
    static QList<CHostAddress> LoopbackAddresses();
    // The default private-address pattern plus 127.x.x.x.
    static QString LoopbackPattern();

    // baDeviceIo: the DeviceIo.ini text (none by default, so no interface
    // has a key).
    explicit CTestAppEnvironment(const QByteArray &baDeviceIo = QByteArray());
    ~CTestAppEnvironment();
    CTestAppEnvironment(const CTestAppEnvironment &) = delete;
    CTestAppEnvironment &operator=(const CTestAppEnvironment &) = delete;

    // A path inside the temporary program folder.
    QString FilePath(const QString &strName) const;

    QTemporaryDir folder;
    CTestClock clock;
    CSimUsbBus bus;
    CRecordingDesktopServices desktop;
    CPaneFactory paneFactory;
    // The host addresses the network link sees; tests may replace them.
    QList<CHostAddress> hostAddresses;
    CAppEnvironment environment;
};
