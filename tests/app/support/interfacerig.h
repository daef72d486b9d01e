#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "artnetnodesim.h"
#include "mainwindowrig.h"
#include "simnetinterface.h"
#include "simusbdevice.h"

class CDevice;

// A main window with interfaces, everything on loopback: simulated USB
// interfaces on the environment's bus (added before Start), network
// interfaces at 127.0.0.2 and up and Art-Net nodes at 127.0.0.12 and up,
// each kind on one common port, and a DeviceIo.ini that names them (the
// program's own ports 0, the key the simulators know). Datagrams to anything
// outside 127.0.0.0/8 are refused and counted while it lives.
class CInterfaceRig
{
public:
    CInterfaceRig();
    ~CInterfaceRig();
    CInterfaceRig(const CInterfaceRig &) = delete;
    CInterfaceRig &operator=(const CInterfaceRig &) = delete;

    // A USB interface at the end of the bus; with ucMode >= 0 its hello
    // answer reports that port mode (and a second port when bPort2).
    CSimUsbDevice &AddUsb(int nProductId, const QByteArray &baSerial, int nMode = -1, bool bPort2 = false);
    // Network interfaces at 127.0.0.2, .3, ...; false when they could not
    // bind.
    bool AddNetworkInterfaces(int nCount);
    // Art-Net nodes at 127.0.0.12, .13, ..., each announcing the universes
    // (sub-net 0) of swOut's first nPorts bytes.
    bool AddArtNetNodes(const QList<QByteArray> &outputs);

    // The DeviceIo.ini text Start hands the window; bKey false leaves the
    // key out. strExtra is appended.
    QByteArray DeviceIoText(bool bKey = true, const QString &strExtra = QString()) const;
    GDProject &Start(bool bKey = true, const QString &strProject = QString(), const QString &strExtra = QString());
    GDProject &Window() { return *rig.pWindow; }

    // Every output universe of the show a pattern of its own (nSeed shifts
    // it), laid straight into the output buffers, which only universes with
    // fixtures overwrite.
    static void FillOutputs(int nSeed = 0);
    // The 512 levels of an output universe of the show.
    static QByteArray OutputLevels(int nUniverse);

    // One show tick after 25 ms of test time.
    void Tick(int nCount = 1);
    // Real event rounds for about nMs: loopback answers arrive at once, this
    // lets them be read.
    static void Pump(int nMs = 30);

    CMainWindowRig rig;
    CTestAppEnvironment &env;
    CScriptedPrompts &prompts;
    std::vector<std::unique_ptr<CSimNetInterface>> nets;
    std::vector<std::unique_ptr<CArtNetNodeSim>> nodes;
    quint16 nNetPort = 0;
    quint16 nNodePort = 0;
};

// Notes what the splash says, and when (in test time), while the window
// waits in the event loop.
class CSplashWatch : public QObject
{
    Q_OBJECT

public:
    struct SEntry
    {
        QString strText; // empty: the splash was gone
        qint64 nAtMs = 0;
    };

    explicit CSplashWatch(const IIoClock &clock);
    ~CSplashWatch() override;

    const QList<SEntry> &Entries() const { return m_entries; }
    // The texts in order, "" where the splash was gone.
    QStringList Texts() const;
    // The test time from the first sight of strText to the next change.
    qint64 ShownFor(const QString &strText) const;

private:
    void Look();

    const IIoClock &m_clock;
    QList<SEntry> m_entries;
    int m_nTimer = 0;

protected:
    void timerEvent(QTimerEvent *pEvent) override;
};
