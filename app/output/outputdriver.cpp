#include "app/output/outputdriver.h"

#include <QScopedValueRollback>
#include <utility>

#include "app/output/ioutputhost.h"
#include "app/outputtargets.h"
#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/dmxframeplan.h"
#include "io/ioclock.h"
#include "model/show/show.h"

namespace {

// The closed-counter value at which a lost USB interface is tried again:
// 199 ticks after it was closed at -1, about 5 s.
constexpr int kReopenState = -200;

bool IsShowUniverse(int nUniverse, int nCount)
{
    return nUniverse >= 0 && nUniverse < nCount;
}

} // namespace

COutputDriver::COutputDriver(CShow &show, CDeviceManager &deviceManager, IIoClock &clock, IOutputHost &host)
    : m_show(show)
    , m_deviceManager(deviceManager)
    , m_clock(clock)
    , m_host(host)
{}

COutputDriver::CSuspension::CSuspension(COutputDriver &driver)
    : m_pDriver(&driver)
{
    ++m_pDriver->m_nSuspensions;
}

COutputDriver::CSuspension::CSuspension(CSuspension &&other) noexcept
    : m_pDriver(std::exchange(other.m_pDriver, nullptr))
{}

COutputDriver::CSuspension::~CSuspension()
{
    if (m_pDriver)
        --m_pDriver->m_nSuspensions;
}

void COutputDriver::OnArtNetNodeFound()
{
    m_bArtNetActive = true;
    m_bOutputEnabled = true;
}

void COutputDriver::RestartClock()
{
    m_nLastTickMs = m_clock.ElapsedMs();
}

void COutputDriver::OnTimer()
{
    const qint64 nNow = m_clock.ElapsedMs();
    const int nMs = int(nNow - m_nLastTickMs);
    m_nLastTickMs = nNow;
    m_host.OnOutputTickStart();
    const IOutputHost::SState start = m_host.OutputState();
    if (start.bStandAlone || start.bBusy)
        return;

    if (!start.bShowHalted) {
        if (!m_host.TickEffectPreview(nMs))
            m_show.Tick(nMs);
        m_show.UpdateOutput();
        m_host.TickFixturesWindow(nMs);
    }
    // Read again: the windows ticked above may have changed it.
    if (m_host.OutputState().bDmxLevelsOpen)
        m_host.UpdateLevelsWindow();
    const COutputTargets targets = OutputTargets(IsOutputEnabled(), m_bArtNetActive, m_nOutputMode);
    if (targets.bDevices)
        SendDeviceOutputs();
    if (targets.bArtNet)
        SendArtNetOutputs();
    // Whatever the targets: an interface retired by a close or an unplug
    // is freed here, but never under the walk of a tick that waits for an
    // answer further up the stack.
    if (!m_bSendingDevices)
        m_deviceManager.PurgeRemovedDevices();
}

void COutputDriver::SendDeviceOutputs()
{
    // A frame that awaits its input bytes over the network runs the event
    // loop, and with it maybe the next tick: that one sends nothing.
    if (m_bSendingDevices)
        return;
    const QScopedValueRollback<bool> sending(m_bSendingDevices, true);
    const IOutputHost::SState state = m_host.OutputState();
    const bool bPoll = m_inputPoll.Step(state.bLiveMode, state.bSaTriggers);
    const QList<CDevice *> &devices = m_deviceManager.Devices();
    m_deviceWalk.assign(devices.cbegin(), devices.cend());
    const int nUniverses = m_show.nUniverses;

    CDevice *pReopen = nullptr;
    for (CDevice *pDevice : m_deviceWalk) {
        // Retired while an earlier device's answer was awaited.
        if (pDevice->bRemoved)
            continue;
        if (pDevice->IsOpen()) {
            const CDmxFramePlan plan = CDmxFramePlan::Plan(*pDevice, nUniverses, bPoll);
            for (int f = 0; f < plan.Count() && !pDevice->bRemoved; ++f) {
                const CDmxFramePlan::SFrame &frame = plan.Frame(f);
                const bool bSent = m_deviceManager.SendDmxUniverse(pDevice, frame.nPort, frame.bWantInput,
                                                                   m_show.OutputBuffer(frame.nUniverse));
                if (bSent && frame.bWantInput) {
                    const unsigned char *pInput = m_deviceManager.InputBytes();
                    m_host.OnDeviceTrigger(pInput[0], pInput[1], pInput[2]);
                }
            }
            continue;
        }
        if (pDevice->nLinkKind != CDevice::LinkUsb || pDevice->bNotResponding)
            continue;
        // A unit whose wait is over keeps its place while an earlier one
        // takes this tick's attempt.
        if (pDevice->nState > kReopenState)
            --pDevice->nState;
        if (pDevice->nState <= kReopenState && !pReopen)
            pReopen = pDevice;
    }
    m_deviceWalk.clear();

    // One blocking attempt per tick at most, once every open unit has its
    // frames. The countdown starts again here whatever the attempt did: an
    // attempt that gave up before trying would otherwise come back on every
    // tick.
    if (pReopen && !pReopen->bRemoved) {
        m_host.ReopenUsbDevice(*pReopen);
        if (!pReopen->IsOpen())
            pReopen->nState = -1;
    }
}

void COutputDriver::SendArtNetOutputs()
{
    if (!m_pArtNet)
        return;
    const int nUniverses = m_show.nUniverses;
    m_pArtNet->BeginArtDmxBatch();
    const int nNodes = m_pArtNet->GetNodeCount();
    for (int i = 0; i < nNodes; ++i) {
        const CArtNetNode *pNode = m_pArtNet->GetNode(i);
        const int nPorts = pNode->GetPortCount();
        for (int j = 0; j < nPorts; ++j) {
            const int nUniverse = pNode->GetPort(j)->GetUniverse();
            if (IsShowUniverse(nUniverse, nUniverses))
                m_pArtNet->SendArtDmx(i, j, m_show.OutputBuffer(nUniverse));
        }
    }
    m_pArtNet->FlushArtDmxBatch();
}
