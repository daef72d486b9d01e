/*
 * Builds simulated USB, network and Art-Net interfaces on loopback and hands a main window the
 * configuration text that names them. The Add methods run before Start, because Start turns the
 * ports and addresses they leave behind into that text. Afterwards Tick drives the window on the
 * fake clock, while Pump lets real socket events come in on wall time. The splash watch samples
 * the splash text between events and stamps each change with the clock it was given.
 */
#include "interfacerig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimerEvent>

#include "widgets/gdsplashscreen.h"
#include "io/net/iowritedatagram.h"
#include "simusbbus.h"

namespace {

QString HexKey()
{
    return QString::fromLatin1(CSimUsbBus::TestKey().toHex());
}

} // namespace

CInterfaceRig::CInterfaceRig()
    : env(rig.env)
    , prompts(rig.prompts)
{
    // Set before any window exists, so the limit already holds for the first datagram a window
    // sends, and the refused count starts at zero for each rig.
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
}

// Members are destroyed in reverse order of declaration, so nets and nodes would go before rig if
// the window were not closed explicitly here.
CInterfaceRig::~CInterfaceRig()
{
    // The window closes its interfaces while they still answer.
    rig.Close();
    nets.clear();
    nodes.clear();
}

// A negative nMode leaves the engine's own identity as it is, and bPort2 then has no effect.
CSimUsbDevice &CInterfaceRig::AddUsb(int nProductId, const QByteArray &baSerial, int nMode, bool bPort2)
{
    CSimUsbDevice &device = env.bus.AddDevice(nProductId, baSerial, QByteArray("GD USB ") + baSerial);
    if (nMode >= 0) {
        // Mode, flags (port 2, stand-alone for the 0x9321 units), serial.
        QByteArray baIdentity(6, '\0');
        baIdentity[0] = char(nMode);
        // For product 0x9321 with nMode 2 and bPort2 set, the flags are 0x01 | 0x02 = 0x03, so the
        // identity reads 02 03 00 00 00 followed by the device count.
        baIdentity[1] = char((bPort2 ? 0x01 : 0) | (nProductId == 0x9321 ? 0x02 : 0));
        baIdentity[5] = char(env.bus.DeviceCount());
        device.Engine().SetIdentity(baIdentity);
    }
    return device;
}

// nets owns the simulators; sims only lends their pointers to BindAll, which gives back the one
// port they share, or 0. That port becomes DevicePort in the configuration text.
bool CInterfaceRig::AddNetworkInterfaces(int nCount)
{
    QList<CSimNetInterface *> sims;
    for (int i = 0; i < nCount; ++i) {
        nets.push_back(std::make_unique<CSimNetInterface>(QStringLiteral("127.0.0.%1").arg(i + 2),
                                                          CSimUsbBus::TestKey(), &env.clock));
        sims.append(nets.back().get());
    }
    nNetPort = CSimNetInterface::BindAll(sims);
    return nNetPort != 0;
}

bool CInterfaceRig::AddArtNetNodes(const QList<QByteArray> &outputs)
{
    // The first node picks a free port; the others take the same one on
    // their own address. A clash with another test starts over.
    for (int nTry = 0; nTry < 20; ++nTry) {
        // Dropping the nodes of a failed try frees the port they held before the next try asks for
        // a new one.
        nodes.clear();
        quint16 nPort = 0;
        for (int i = 0; i < outputs.size(); ++i) {
            auto pNode = std::make_unique<CArtNetNodeSim>();
            pNode->m_ucNumPorts = quint8(outputs.at(i).size());
            // Padded to four bytes while m_ucNumPorts keeps the real count: outputs 01 02 give two
            // ports and the bytes 01 02 00 00.
            pNode->m_swOut = outputs.at(i).leftJustified(4, '\0');
            pNode->m_strLongName = QStringLiteral("Node %1").arg(i + 1);
            if (!pNode->Bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(i + 12)), nPort))
                break;
            nPort = pNode->GetPort();
            nodes.push_back(std::move(pNode));
        }
        // The sizes differ only when a Bind failed and broke the loop. If the first node got port
        // 50000 and the second could not take it, one node is left of two and the next try starts
        // from port 0 again.
        if (nodes.size() == size_t(outputs.size())) {
            nNodePort = nPort;
            return true;
        }
    }
    nodes.clear();
    return false;
}

QByteArray CInterfaceRig::DeviceIoText(bool bKey, const QString &strExtra) const
{
    QStringList discovery;
    for (const auto &pNet : nets)
        discovery.append(pNet->Address());
    QStringList polls;
    for (const auto &pNode : nodes)
        polls.append(pNode->GetAddress().toString());
    // Nothing named: targets on loopback all the same, never the defaults.
    if (discovery.isEmpty())
        discovery.append(QStringLiteral("127.0.0.254"));
    if (polls.isEmpty())
        polls.append(QStringLiteral("127.0.0.253"));
    QString strText;
    if (bKey)
        strText += QStringLiteral("DeviceKey=%1\n").arg(HexKey());
    strText += QStringLiteral("DeviceLocalPort=0\nDevicePort=%1\nDiscoveryTargets=%2\n")
                   .arg(nNetPort ? nNetPort : 9)
                   .arg(discovery.join(QLatin1Char(',')));
    strText += QStringLiteral("ArtNetPort=0\nArtNetPollTargets=%1\n").arg(polls.join(QLatin1Char(',')));
    strText += strExtra;
    return strText.toUtf8();
}

GDProject &CInterfaceRig::Start(bool bKey, const QString &strProject, const QString &strExtra)
{
    // Both settings go in before rig.Start, since the window is constructed with this environment.
    env.environment.deviceIoConfig.Parse(DeviceIoText(bKey, strExtra));
    env.environment.nArtNetNodePort = nNodePort ? nNodePort : 9;
    return rig.Start(strProject);
}

// Needs a show, so call it after Start. Levels wrap at 256: with seed 0, universe 1 starts at 37
// and its channel 255 holds 292 - 256 = 36.
void CInterfaceRig::FillOutputs(int nSeed)
{
    CShow &show = *GetShow();
    for (int u = 0; u < show.nUniverses; ++u) {
        unsigned char *pOut = show.OutputBuffer(u);
        for (int c = 0; c < CShow::kUniverseSize; ++c)
            pOut[c] = static_cast<unsigned char>(nSeed + u * 37 + c);
    }
}

QByteArray CInterfaceRig::OutputLevels(int nUniverse)
{
    return QByteArray(reinterpret_cast<const char *>(GetShow()->OutputBuffer(nUniverse)), CShow::kUniverseSize);
}

// The clock moves before OnTimer, so the window already sees the new time in that tick. The
// environment leaves the window's own timer off, which makes the number of ticks the test's
// choice.
void CInterfaceRig::Tick(int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        env.clock.Advance(GDProject::kTickMs);
        rig.pWindow->OnTimer();
    }
}

// Measured in wall time; env.clock stands still meanwhile. The 1 ms sleep keeps the loop from
// spinning while it waits for the sockets.
void CInterfaceRig::Pump(int nMs)
{
    const QDeadlineTimer deadline(nMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
}

// ---------------------------------------------------------------- splash watch

CSplashWatch::CSplashWatch(const IIoClock &clock)
    : m_clock(clock)
{
    // Every round of events the window runs while it waits.
    m_nTimer = startTimer(0);
}

CSplashWatch::~CSplashWatch()
{
    killTimer(m_nTimer);
}

void CSplashWatch::timerEvent(QTimerEvent *pEvent)
{
    if (pEvent->timerId() == m_nTimer)
        Look();
}

// Adds an entry only when the text changes, so an entry lasts until the time of the next one. No
// main window and no splash both count as the empty text.
void CSplashWatch::Look()
{
    auto *pMain = dynamic_cast<GDProject *>(GetMainWindow());
    const CGDSplashScreen *pSplash = pMain ? pMain->Splash() : nullptr;
    const QString strText = pSplash ? pSplash->Message() : QString();
    if (m_entries.isEmpty() || m_entries.last().strText != strText)
        m_entries.append({strText, m_clock.ElapsedMs()});
}

QStringList CSplashWatch::Texts() const
{
    QStringList texts;
    for (const SEntry &entry : m_entries)
        texts.append(entry.strText);
    return texts;
}

// Only the first appearance counts: with "A" noted at 100 and the next text at 400, "A" gives 300.
// A text that is still the last entry is measured up to now, and one never seen gives -1.
qint64 CSplashWatch::ShownFor(const QString &strText) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).strText != strText)
            continue;
        const qint64 nEnd = i + 1 < m_entries.size() ? m_entries.at(i + 1).nAtMs : m_clock.ElapsedMs();
        return nEnd - m_entries.at(i).nAtMs;
    }
    return -1;
}
