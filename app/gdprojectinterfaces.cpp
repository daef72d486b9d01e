// The main window's side of the DMX interfaces and Art-Net: opening and
// configuring the interfaces, the window's part of the tick's output (the
// output driver sends), the network-interface choice and the WiFi commands.
#include "app/gdproject.h"

#include <QAction>
#include <QHostAddress>
#include <QMessageBox>

#include "app/appenvironment.h"
#include "app/getnidlg.h"
#include "widgets/devicetext.h"
#include "widgets/editionname.h"
#include "widgets/gdsplashscreen.h"
#include "widgets/panes/panefactory.h"
#include "widgets/iprompts.h"
#include "io/artnet/artnetaddresses.h"
#include "io/artnet/artnetmanager.h"
#include "io/device/device.h"
#include "io/device/saconfig.h"
#include "io/ioclock.h"
#include "io/net/networklink.h"
#include "io/net/udpportprobe.h"
#include "model/tradtable.h"

namespace {

constexpr int kOpenedWaitMs = 4000;
constexpr int kNothingOpenedWaitMs = 2000;
constexpr int kDiscoveryRounds = 20;
constexpr int kDiscoveryStepMs = 100;
constexpr int kWifiWaitMs = 500;

} // namespace

// ---------------------------------------------------------------- opening

void GDProject::OpenInterfaces(int nKind)
{
    if (nKind != 0 && nKind != 1)
        return;
    const CCommandState::CScope work(m_commands, CCommandState::EKind::Interfaces);
    const bool bHadSplash = m_pSplash != nullptr;
    auto finish = [this, bHadSplash](const QString &strText, int nWaitMs) {
        ShowSplashMessage(strText);
        Pause(nWaitMs);
        if (!bHadSplash)
            CloseSplash();
    };

    // Without the key no packet may leave and nothing is opened. Saying why
    // only matters to someone with a unit plugged in: a user of Art-Net alone
    // sees the same start as anyone without interfaces. A network search
    // needs the key itself, so asking for one explains the missing key.
    if (!m_deviceManager.HasDeviceKey()) {
        bool bUnitFound = nKind == 1;
        for (int nProductId : {CDeviceManager::kUsbProductDmx, CDeviceManager::kUsbProductStandAlone}) {
            if (bUnitFound)
                break;
            m_deviceManager.SetUsbPid(nProductId);
            bUnitFound = m_deviceManager.CountUsbDevices() > 0;
        }
        finish(bUnitFound ? m_deviceManager.ConfigError() : tr("No connected Device."), kNothingOpenedWaitMs);
        return;
    }

    QString strText = tr("Device(s) open :");
    bool bOpened = false;
    if (nKind == 0) {
        ShowSplashMessage(tr("Opening Device(s)..."));
        const bool bDmx = OpenUsbDevices(CDeviceManager::kUsbProductDmx, strText);
        const bool bStandAlone = OpenUsbDevices(CDeviceManager::kUsbProductStandAlone, strText);
        bOpened = bDmx || bStandAlone;
    } else {
        const CNetworkLink *pLink = CNetworkLink::Of(m_deviceManager);
        if (!pLink || !pLink->IsSocketOpen()) {
            QString strAddress;
            const bool bChosen = m_settings.bSelectNIDevices;
            if (bChosen) {
                strAddress = NetworkInterfaceChoice(false);
                if (strAddress.isEmpty())
                    return;
            } else {
                strAddress = m_deviceManager.GetLocalIp(false);
            }
            if (!m_deviceManager.OpenNetworkSocket(strAddress, bChosen)) {
                CloseSplash();
                Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                                   GetTradString(kTextCannotConnectInterface), QMessageBox::Ok, QMessageBox::NoButton);
                return;
            }
        }
        ShowSplashMessage(tr("Opening Device(s)..."));
        m_deviceManager.SearchNetworkDevices();
        IIoClock &clock = m_environment.clock;
        for (int i = 0; i < kDiscoveryRounds; ++i) {
            clock.SleepMs(kDiscoveryStepMs);
            clock.ProcessEvents();
        }
        const int nFound = m_deviceManager.StopNetworkSearch();
        for (int i = nFound - 1; i >= 0; --i) {
            CDevice *pDevice = m_deviceManager.OpenNetworkDevice(i);
            if (!pDevice)
                continue;
            ApplyDeviceConfig(pDevice);
            AddOpenedDevice(strText, pDevice);
            ShowSplashMessage(strText);
            bOpened = true;
        }
    }

    if (!bOpened) {
        finish(tr("No connected Device."), kNothingOpenedWaitMs);
        return;
    }
    m_deviceManager.AssignDefaultUniverses(m_show.nUniverses);
    m_outputDriver.SetOutputEnabled(true);
    finish(strText, kOpenedWaitMs);
}

bool GDProject::OpenUsbDevices(int nProductId, QString &strText)
{
    m_deviceManager.SetUsbPid(nProductId);
    const int nCount = m_deviceManager.CountUsbDevices();
    if (nCount <= 0)
        return false;
    // The driver numbers the devices of one product id from 0; the ones of
    // this id we already list are the first of them, whatever other ids the
    // list holds before them.
    int nListed = 0;
    for (const CDevice *pDevice : m_deviceManager.UsbDevices()) {
        if (pDevice->nProductId == nProductId)
            ++nListed;
    }
    bool bAny = false;
    for (int nFtdi = nListed; nFtdi < nCount; ++nFtdi) {
        const bool bOk = OpenUsbDeviceAt(int(m_deviceManager.UsbDevices().size()), nFtdi, nProductId, strText);
        ShowSplashMessage(strText);
        if (!bOk)
            return bAny;
        bAny = true;
    }
    return bAny;
}

bool GDProject::OpenUsbDeviceAt(int nListIndex, int nFtdiIndex, int nProductId, QString &strText)
{
    if (CDevice *pDevice = m_deviceManager.OpenUsbDevice(nListIndex, nFtdiIndex, nProductId)) {
        ApplyDeviceConfig(pDevice);
        AddOpenedDevice(strText, pDevice);
        return true;
    }
    const QList<CDevice *> &usb = m_deviceManager.UsbDevices();
    if (nListIndex < 0 || nListIndex >= usb.size())
        return false;
    if (!usb.at(nListIndex)->bNotResponding)
        return false;
    strText = DeviceLineText(nListIndex + 1, GetTradString(kTextNotResponding)) + QLatin1Char('.');
    return true;
}

void GDProject::AddOpenedDevice(QString &strText, CDevice *pDevice) const
{
    QString strName = pDevice->strName;
    ApplyEditionName(strName);
    strText += QLatin1Char('\n') + DeviceLineText(m_deviceManager.Devices().indexOf(pDevice) + 1, strName);
}

void GDProject::OnOpenInterfaces()
{
    if (!m_commands.IsRunning())
        OpenInterfaces(0);
}

void GDProject::OnOpenWifiDevices()
{
    if (!m_commands.IsRunning())
        OpenInterfaces(1);
}

void GDProject::OnCloseInterfaces()
{
    if (m_commands.IsRunning() || m_deviceManager.Devices().isEmpty())
        return;
    const CCommandState::CScope work(m_commands, CCommandState::EKind::Interfaces);
    m_outputDriver.SetOutputEnabled(false);
    m_deviceManager.CloseAllDevices();
}

// ---------------------------------------------------------------- port configuration

void GDProject::ApplyDeviceConfig(CDevice *pDevice)
{
    if (!pDevice)
        return;
    RestoreDeviceConfig(pDevice);
    m_deviceManager.ApplyPortMode(pDevice);
    m_deviceManager.SetPortConfig(CDeviceManager::DmxConfigByte(pDevice->nDirection1, pDevice->nDirection2));
    m_deviceManager.WriteDmxConfig(pDevice);
}

void GDProject::RestoreDeviceConfig(CDevice *pDevice)
{
    const int nPosition = int(m_deviceManager.Devices().indexOf(pDevice));
    if (!pDevice || nPosition < 0 || nPosition >= m_show.deviceConfigRows.size())
        return;
    const CDeviceConfigRow &row = m_show.deviceConfigRows.at(nPosition);
    // A 0 direction or a negative universe is "not stored": the device keeps
    // what it has; a single-port device takes nothing for port 2.
    if (row.nPort1Direction != 0)
        pDevice->nDirection1 = row.nPort1Direction;
    if (row.nPort2Direction != 0 && pDevice->bPort2)
        pDevice->nDirection2 = row.nPort2Direction;
    if (row.nPort1Universe >= 0)
        pDevice->nUniverse1 = row.nPort1Universe;
    if (row.nPort2Universe >= 0 && pDevice->bPort2)
        pDevice->nUniverse2 = row.nPort2Universe;
    if (pDevice->bStandAlone && pDevice->pSaConfig) {
        if (row.nStandAloneA >= 0)
            pDevice->pSaConfig->nUniverse1 = row.nStandAloneA;
        if (pDevice->bPort2 && row.nStandAloneB >= 0)
            pDevice->pSaConfig->nUniverse2 = row.nStandAloneB;
    }
}

void GDProject::StoreDeviceConfigs()
{
    const QList<CDevice *> &devices = m_deviceManager.Devices();
    QList<CDeviceConfigRow> &rows = m_show.deviceConfigRows;
    for (int i = 0; i < devices.size(); ++i) {
        const CDevice *pDevice = devices.at(i);
        CDeviceConfigRow row;
        row.nPort1Direction = pDevice->nDirection1;
        row.nPort2Direction = pDevice->nDirection2;
        row.nPort1Universe = pDevice->nUniverse1;
        row.nPort2Universe = pDevice->nUniverse2;
        const CSaConfig *pSa = pDevice->bStandAlone ? pDevice->pSaConfig : nullptr;
        row.nStandAloneA = pSa ? pSa->nUniverse1 : -1;
        row.nStandAloneB = pSa ? pSa->nUniverse2 : -1;
        if (i < rows.size())
            rows[i] = row;
        else
            rows.append(row);
    }
}

// ---------------------------------------------------------------- the tick's output

void GDProject::SendDeviceOutputs()
{
    m_outputDriver.SendDeviceOutputs();
}

void GDProject::SendArtNetOutputs()
{
    m_outputDriver.SendArtNetOutputs();
}

void GDProject::ReopenUsbDevice(CDevice &device)
{
    m_deviceManager.SetUsbPid(device.nProductId);
    QString strScratch;
    OpenUsbDeviceAt(int(m_deviceManager.UsbDevices().indexOf(&device)), device.nFtdiIndex, device.nProductId,
                    strScratch);
}

// ---------------------------------------------------------------- DMX levels window

void GDProject::DmxLevels()
{
    if (m_bDmxLevelsOpen) {
        // The window's own close handler reports back; a window that does
        // not is treated as closed all the same.
        if (QWidget *pLevels = DmxLevelsDlg() ? DmxLevelsDlg()->Widget() : nullptr)
            pLevels->close();
        if (m_bDmxLevelsOpen)
            OnDmxLevelsClosed();
        return;
    }
    if (!DmxLevelsDlg()) {
        m_dmxLevelsDlg.Set(PaneFactory().CreateDmxLevelsDlg(this));
        if (QWidget *pLevels = DmxLevelsDlg() ? DmxLevelsDlg()->Widget() : nullptr)
            pLevels->setPalette(m_palette);
    }
    if (IDMXLevelsDlg *pLevels = DmxLevelsDlg())
        pLevels->Widget()->show();
    if (m_pDmxLevelsAct)
        m_pDmxLevelsAct->setChecked(true);
    m_bDmxLevelsOpen = true;
}

void GDProject::OnDmxLevelsClosed()
{
    m_bDmxLevelsOpen = false;
    if (m_bLiveMode) {
        // Made under the live board: the next DmxLevels makes a new one.
        if (IDMXLevelsDlg *pLevels = DmxLevelsDlg())
            pLevels->Widget()->deleteLater();
        m_dmxLevelsDlg.Set(nullptr);
    }
    if (m_pDmxLevelsAct)
        m_pDmxLevelsAct->setChecked(false);
}

void GDProject::ReopenDmxLevels(QWidget *pParent)
{
    if (!m_bDmxLevelsOpen)
        return;
    QRect geometry;
    if (IDMXLevelsDlg *pOld = DmxLevelsDlg()) {
        QWidget *pWidget = pOld->Widget();
        geometry = pWidget->geometry();
        m_dmxLevelsDlg.Set(nullptr);
        delete pWidget;
    }
    m_dmxLevelsDlg.Set(PaneFactory().CreateDmxLevelsDlg(pParent));
    if (IDMXLevelsDlg *pLevels = DmxLevelsDlg()) {
        QWidget *pWidget = pLevels->Widget();
        pWidget->setPalette(m_palette);
        if (geometry.isValid())
            pWidget->setGeometry(geometry);
        pWidget->show();
    }
    m_bDmxLevelsOpen = true;
}

// ---------------------------------------------------------------- Art-Net

void GDProject::CreateArtNetManager()
{
    if (m_pArtNet)
        return;
    QList<QHostAddress> targets;
    for (const QString &strTarget : m_environment.deviceIoConfig.ArtNetPollTargets())
        targets.append(QHostAddress(strTarget));
    m_pArtNet =
        new CArtNetManager(this, m_environment.deviceIoConfig.ArtNetPort(), m_environment.nArtNetNodePort, targets);
    m_pArtNet->SetHostAddressSource(m_environment.hostAddresses);
    m_pArtNet->SetClock(&m_environment.clock);
    connect(m_pArtNet, &CArtNetManager::nodeDetected, this, &GDProject::OnArtNodeDetected);
    m_outputDriver.SetArtNetManager(m_pArtNet);
}

QString GDProject::ArtNetOpenFailureText() const
{
    if (!m_pArtNet)
        return GetTradString(kTextCannotConnectInterface);
    const CArtNetManager::SOpenFailure &failure = m_pArtNet->LastOpenFailure();
    QString strDetail;
    if (failure.bPortHeld && CUdpPortProbe::IsHeldOnEveryAddress(failure.nPort, failure.strAddress))
        strDetail = GetTradString(kTextArtNetPortExclusive).arg(failure.nPort);
    else
        strDetail = GetTradString(kTextArtNetOpenFailed).arg(failure.nPort).arg(failure.strAddress, failure.strReason);
    return GetTradString(kTextCannotConnectInterface) + QLatin1Char('\n') + strDetail;
}

void GDProject::ChooseOutputMode(int nMode)
{
    SetOutputMode(nMode);
    m_show.SetArtNetMode(nMode);
}

bool GDProject::ChooseArtNetAddress(const QString &strAddress)
{
    CreateArtNetManager();
    if (!m_pArtNet->Open(strAddress, true))
        return false;
    m_show.SetArtNetAddress(strAddress);
    return true;
}

void GDProject::StartArtNet(const QString &strAddress, bool bAsk)
{
    CreateArtNetManager();
    if (!m_pArtNet->IsOpen()) {
        QString strBind = strAddress;
        const bool bOnAddress = !strAddress.isEmpty();
        if (!bOnAddress) {
            strBind = m_deviceManager.GetLocalIp(false);
        } else if (bAsk) {
            CloseSplash();
            strBind = NetworkInterfaceChoice(true);
            if (strBind.isEmpty())
                return;
        }
        // Failures below are shown and change nothing the project keeps: the
        // address may well exist where the project is used next.
        bool bOpen = m_pArtNet->Open(strBind, bOnAddress);
        if (!bOpen && !bOnAddress && m_pArtNet->LastOpenFailure().bPortHeld) {
            // Another program listens on every address. Sharing the port
            // there would take its datagrams (or lose ours), so Art-Net runs
            // on its own address: the one chosen before, or none yet.
            if (m_show.ArtNetAddress().isEmpty()) {
                const quint16 nPort = m_pArtNet->LastOpenFailure().nPort;
                // Held without sharing, the port is closed to an address of
                // our own as well: choosing one would only fail again.
                // Without an address of our own to choose, pointing to the
                // choice would lead nowhere: the other program must give
                // way.
                QString strText;
                if (CUdpPortProbe::IsHeldOnEveryAddress(nPort))
                    strText = GetTradString(kTextArtNetPortExclusive).arg(nPort);
                else if (CArtNetAddresses::Choices(m_environment.hostAddresses()).isEmpty())
                    strText = GetTradString(kTextArtNetPortHeldNoAddress).arg(nPort);
                else
                    strText = GetTradString(kTextArtNetPortHeld).arg(nPort);
                CloseSplash();
                Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), strText, QMessageBox::Ok,
                                   QMessageBox::NoButton);
                m_bArtNetFailed = true;
                return;
            }
            bOpen = m_pArtNet->Open(m_show.ArtNetAddress(), true);
        }
        if (!bOpen) {
            CloseSplash();
            Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), ArtNetOpenFailureText(),
                               QMessageBox::Ok, QMessageBox::NoButton);
            m_bArtNetFailed = true;
            return;
        }
        if (bAsk && bOnAddress)
            m_show.SetArtNetAddress(strBind);
    }
    m_bFirstDetection = true;
    // The search starts a new node list; the nodes that answer it make the
    // project's mode take over as they come (OnArtNodeDetected).
    m_pArtNet->SendArtPoll();
}

void GDProject::OnArtNodeDetected()
{
    if (m_pArtNet && m_pArtNet->GetNodeCount() > 0) {
        if (m_bFirstDetection && m_outputDriver.OutputMode() == 0) {
            // The project's own choice stands; a project without one is
            // switched to Art-Net, and keeps that switch.
            if (m_show.ArtNetMode() == 0)
                m_show.SetArtNetMode(1);
            m_outputDriver.SetOutputMode(m_show.ArtNetMode());
        }
        m_outputDriver.OnArtNetNodeFound();
    }
    m_bFirstDetection = false;
    emit artNodeDetected();
}

QString GDProject::ArtNetBoundAddress()
{
    if (m_pArtNet && m_pArtNet->IsOpen() && m_pArtNet->IsBoundOnAddress())
        return m_pArtNet->GetAddress();
    return QString();
}

// ---------------------------------------------------------------- network interface choice

QString GDProject::NetworkInterfaceChoice(bool bArtNet)
{
    CGetNiDlg dialog(bArtNet, nullptr);
    if (dialog.Addresses().isEmpty()) {
        // For Art-Net, say what would give a choice here: the loopback
        // reaches no node, an address on the nodes' network does.
        const QString strText = bArtNet ? GetTradString(kTextArtNetNoAddress) : tr("No Network Interface detected.\n");
        Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), strText, QMessageBox::Ok,
                           QMessageBox::NoButton);
        return QString();
    }
    if (Prompts()->Exec(dialog) != QDialog::Accepted)
        return QString();
    return dialog.SelectedAddress();
}

// ---------------------------------------------------------------- WiFi commands

CDevice *GDProject::OpenWifiDevice() const
{
    const QList<CDevice *> &network = m_deviceManager.NetworkDevices();
    if (network.isEmpty() || !network.first()->IsOpen())
        return nullptr;
    return network.first();
}

bool GDProject::IsNetworkDeviceOpen() const
{
    const QList<CDevice *> &network = m_deviceManager.NetworkDevices();
    return std::any_of(network.cbegin(), network.cend(), [](const CDevice *p) { return p && p->IsOpen(); });
}

std::optional<COutputDriver::CSuspension> GDProject::BeginWifiCommand()
{
    if (!OpenWifiDevice())
        return std::nullopt;
    std::optional<COutputDriver::CSuspension> suspension(std::in_place, m_outputDriver);
    Pause(kWifiWaitMs);
    // The wait ran the event loop: the interface may have gone meanwhile.
    if (!OpenWifiDevice())
        suspension.reset();
    return suspension;
}

void GDProject::GetWifiSAScenes()
{
    if (m_commands.IsRunning())
        return;
    const CCommandState::CScope work(m_commands, CCommandState::EKind::Interfaces);
    const std::optional<COutputDriver::CSuspension> suspension = BeginWifiCommand();
    if (!suspension)
        return;
    m_deviceManager.SaScratch().scene.nScene = 1;
    if (m_deviceManager.ReadSaScene(OpenWifiDevice()))
        Prompts()->Message(this, QMessageBox::Information, tr("SA Scene"), m_deviceManager.ResultText(),
                           QMessageBox::Ok, QMessageBox::NoButton);
}

void GDProject::SetWifiNetwork()
{
    if (m_commands.IsRunning())
        return;
    const CCommandState::CScope work(m_commands, CCommandState::EKind::Interfaces);
    const std::optional<COutputDriver::CSuspension> suspension = BeginWifiCommand();
    if (!suspension)
        return;
    CDevice *pDevice = OpenWifiDevice();
    const CDeviceIoConfig &config = m_environment.deviceIoConfig;
    if (!m_deviceManager.WriteNetworkConfig(pDevice, config.WifiName(), config.WifiKey())) {
        Prompts()->Message(this, QMessageBox::Information, tr("Network Config"), tr("Writting Network Config Failed"),
                           QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // The interface joins the new network: every network interface has to
    // be found and opened again, so nothing stays open or sending.
    m_deviceManager.WriteNetworkFlag(pDevice, false);
    m_deviceManager.CloseNetworkSocket();
    for (CDevice *pNetwork : m_deviceManager.NetworkDevices())
        pNetwork->bConnected = false;
    m_deviceManager.CloseAllDevices();
    m_outputDriver.SetOutputEnabled(false);
}

void GDProject::SetWifiDmxFreq()
{
    if (m_commands.IsRunning())
        return;
    const CCommandState::CScope work(m_commands, CCommandState::EKind::Interfaces);
    // The period is ours to keep whether or not an interface listens; only
    // an open one is quietened while the question is asked. The interface's
    // command set has no message that carries the period, so nothing more
    // goes out.
    const std::optional<COutputDriver::CSuspension> suspension = BeginWifiCommand();
    int nPeriod = m_nWifiDmxPeriod;
    if (Prompts()->Int(this, tr("DMX"), tr("Period :"), nPeriod, 25, 5000, 1))
        m_nWifiDmxPeriod = nPeriod;
}
