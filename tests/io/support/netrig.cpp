/*
 * Builds a whole loopback network for a test: simulated interfaces first, then a device manager
 * configured through ini text to reach them. Discover sends a search and pumps real events until
 * the simulators have logged it, and DiscoverAndOpen opens what was found. Everything runs on the
 * calling thread, so answers are read only while Pump runs the event loop.
 */
#include "netrig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "io/device/device.h"
#include "io/deviceioconfig.h"

const QByteArray CNetRig::kKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QString CNetRig::kProgramAddress = QStringLiteral("127.0.0.1");

QString CNetRig::PatternWithLoopback()
{
    // The default pattern stays in force and 127.x.x.x is added as one more alternative.
    return CPrivateAddressFilter::kDefaultPattern + QStringLiteral("|127\\.[0-9]+\\.[0-9]+\\.[0-9]+");
}

CNetRig::CNetRig(int nInterfaces)
{
    QStringList targets;
    for (int i = 0; i < nInterfaces; ++i) {
        const QString strAddress = QStringLiteral("127.0.0.%1").arg(i + 2);
        m_sims.append(new CSimNetInterface(strAddress, kKey, &m_clock));
        targets.append(strAddress);
    }
    // The simulators must be bound before the configuration is written, since it names the port
    // they got.
    m_nDevicePort = CSimNetInterface::BindAll(m_sims);

    CDeviceIoConfig config;
    QString strIni = QStringLiteral("DeviceKey=%1\nDeviceLocalPort=0\nDevicePort=%2\n")
                         .arg(QString::fromLatin1(kKey.toHex()))
                         .arg(m_nDevicePort);
    if (!targets.isEmpty())
        strIni += QStringLiteral("DiscoveryTargets=%1\n").arg(targets.join(QLatin1Char(',')));
    config.Parse(strIni.toUtf8());
    m_pManager = std::make_unique<CDeviceManager>(config, m_clock);
    m_pLink = CNetworkLink::Install(*m_pManager);
    m_pLink->SetPrivateAddressPattern(PatternWithLoopback());
    m_pLink->SetHostAddressSource([] { return QList<CHostAddress>{{"lo", "127.0.0.1"}}; });
    if (nInterfaces == 0) {
        // No interface, no target: nothing may go to the default broadcast.
        m_pLink->SetDiscoveryTargets({});
        m_bReady = m_pManager->HasDeviceKey();
        return;
    }
    // Port and targets are read back from the link, so settings that did not arrive as written
    // leave the rig not ready.
    m_bReady = m_nDevicePort != 0 && m_pManager->HasDeviceKey() && m_pLink->DevicePort() == m_nDevicePort &&
               m_pLink->DiscoveryTargets() == targets;
}

CNetRig::~CNetRig()
{
    // The manager closes its interfaces while they still answer.
    m_pManager.reset();
    qDeleteAll(m_sims);
}

void CNetRig::DestroyManager()
{
    // The link goes with the manager, so neither Link() nor Manager() may be used after this.
    m_pLink = nullptr;
    m_pManager.reset();
}

bool CNetRig::OpenSocket()
{
    return m_pLink->OpenNetworkSocket(kProgramAddress, true);
}

void CNetRig::Pump(int nMs)
{
    const QDeadlineTimer deadline(nMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
}

int CNetRig::Discover()
{
    QList<int> seen;
    // The logs may hold earlier searches, so only a count above this starting value shows that the
    // new one arrived.
    for (CSimNetInterface *pSim : std::as_const(m_sims))
        seen.append(pSim->CountCommands(0x30, 0x91));
    m_pLink->SearchNetworkDevices();
    // Wait (at most 2 s) until every interface has seen the discovery, then
    // a little more for the answers.
    const QDeadlineTimer deadline(2000);
    for (;;) {
        bool bAll = true;
        for (int i = 0; i < m_sims.size(); ++i)
            bAll = bAll && m_sims.at(i)->CountCommands(0x30, 0x91) > seen.at(i);
        if (bAll || deadline.hasExpired())
            break;
        Pump(1);
    }
    Pump();
    return m_pLink->StopNetworkSearch();
}

QList<CDevice *> CNetRig::DiscoverAndOpen()
{
    QList<CDevice *> devices;
    // With two found the indexes run 1, 0, so the list starts with the last one found. An address
    // that fails to open is left out.
    for (int i = Discover() - 1; i >= 0; --i) {
        if (CDevice *pDevice = m_pLink->OpenNetworkDevice(i))
            devices.append(pDevice);
    }
    return devices;
}
