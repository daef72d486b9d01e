#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "io/device/devicemanager.h"
#include "io/net/networklink.h"
#include "simnetinterface.h"
#include "testclock.h"

class CDevice;

// A program and its network interfaces, all on loopback: a device manager
// with the test key and the test clock, its network link bound to 127.0.0.1
// on a free port, and simulated interfaces at 127.0.0.2, 127.0.0.3, ... on a
// common free port, which are also the discovery targets. The private-address
// pattern is widened to 127.x.x.x.
class CNetRig
{
public:
    static const QByteArray kKey;         // 00 01 02 ... 0f
    static const QString kProgramAddress; // 127.0.0.1
    static QString PatternWithLoopback();

    explicit CNetRig(int nInterfaces = 2);
    ~CNetRig();

    CNetRig(const CNetRig &) = delete;
    CNetRig &operator=(const CNetRig &) = delete;

    bool IsReady() const { return m_bReady; }
    CSimNetInterface &Sim(int i) { return *m_sims.at(i); }
    CDeviceManager &Manager() { return *m_pManager; }
    CNetworkLink &Link() { return *m_pLink; }
    CTestClock &Clock() { return m_clock; }
    quint16 DevicePort() const { return m_nDevicePort; }

    // Destroys the manager (and its link) now.
    void DestroyManager();
    // Opens the link's socket on the program address.
    bool OpenSocket();
    // Runs discovery: sends it, lets every interface see it and its answers
    // come back, and stops the search. Gives the number found.
    int Discover();
    // Discovery and then every found address opened, last to first.
    QList<CDevice *> DiscoverAndOpen();

    // Real event rounds for about nMs (answers on loopback are there at once;
    // this lets them be read).
    static void Pump(int nMs = 30);

private:
    CTestClock m_clock;
    QList<CSimNetInterface *> m_sims;
    std::unique_ptr<CDeviceManager> m_pManager;
    CNetworkLink *m_pLink = nullptr;
    quint16 m_nDevicePort = 0;
    bool m_bReady = false;
};
