// The stand-alone window's device list, the read-back of each device's
// stored configuration and the Device group's controls.
#include "standalone/standalonewnd.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidgetItem>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "widgets/devicetext.h"
#include "widgets/editionname.h"
#include "widgets/gdhouredit.h"
#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "io/device/saconfig.h"
#include "io/ioclock.h"
#include "model/show/show.h"
#include "standalone/sadevicelist.h"

namespace {

// Row 0 serves class 1 and row 1 class 2. The column is also the row in the channel count boxes,
// so both rows need 16 ascending entries; DefaultChannelCount() takes the first one that is large
// enough.
constexpr int kCountTables[2][16] = {
    {0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 124, 132},
    {0, 16, 32, 64, 96, 128, 150, 192, 224, 256, 320, 384, 448, 512, 512, 512},
};

const QColor kNoStandAloneColor(220, 220, 220);

} // namespace

// An index outside 0 to 15, such as the -1 of an empty combo box, gives 0 channels.
int CStandAloneWnd::ChannelCountEntry(bool bClass2, int nIndex)
{
    if (nIndex < 0 || nIndex > 15)
        return 0;
    return kCountTables[bClass2 ? 1 : 0][nIndex];
}

// Null is accepted and gives false. True guarantees pSaConfig, so callers may use it without
// another check.
bool CStandAloneWnd::IsSaDevice(const CDevice *pDevice)
{
    return pDevice && pDevice->IsOpen() && pDevice->bStandAlone && pDevice->pSaConfig;
}

bool CStandAloneWnd::IsClass2SaDevice(const CDevice *pDevice)
{
    return IsSaDevice(pDevice) && pDevice->nClass == 2;
}

// Rounds the channels in use up to the next table entry: with 100 used, class 2 gets 128 and class
// 1 gets 112. Beyond the table the last entry is taken, so 200 on class 1 gives 132.
int CStandAloneWnd::DefaultChannelCount(int nUniverse, bool bClass2) const
{
    const CShow *pShow = GetShow();
    if (nUniverse < 0 || !pShow)
        return 0;
    const int nUsed = pShow->GetFirstFreeAddress(nUniverse);
    for (int i = 0; i < 16; ++i) {
        if (ChannelCountEntry(bClass2, i) >= nUsed)
            return ChannelCountEntry(bClass2, i);
    }
    return ChannelCountEntry(bClass2, 15);
}

CDevice *CStandAloneWnd::DeviceOfItem(const QListWidgetItem *pItem) const
{
    if (!pItem)
        return nullptr;
    // The stored pointer may be stale: it is compared with the manager's list before anything
    // reads through it.
    auto *pDevice = static_cast<CDevice *>(pItem->data(Qt::UserRole).value<void *>());
    // A device the manager dropped meanwhile is gone: only listed ones count.
    return m_manager.Devices().contains(pDevice) ? pDevice : nullptr;
}

// The gate for the Device and Clock slots: null while the window fills its controls or writes to a
// device, so programmed changes are not taken for edits. With bClass2 the selected device must
// also be class 2.
CDevice *CStandAloneWnd::EditableDevice(bool bClass2) const
{
    if (m_bBusy || m_bWriting || !m_manager.Devices().contains(m_pSelectedDevice))
        return nullptr;
    const bool bOk = bClass2 ? IsClass2SaDevice(m_pSelectedDevice) : IsSaDevice(m_pSelectedDevice);
    return bOk ? m_pSelectedDevice : nullptr;
}

// ---------------------------------------------------------------- device list

void CStandAloneWnd::FillDeviceList()
{
    // These flags are worked out afresh from the devices listed below; other code reads them, such
    // as UpdateTriggerControls() for the DMX-in boxes.
    m_bNoOpenDevice = true;
    m_bSaDeviceListed = false;
    m_bClass2Listed = false;
    m_bClass1Listed = false;
    m_bDmxInputAvailable = false;
    m_pDeviceList->clear();
    int k = 1;
    bool bMasterSeen = false;
    CSaScratch &scratch = m_manager.SaScratch();
    const QDate today = m_manager.Clock().CurrentDateTime().date();

    const QList<CDevice *> devices = m_manager.Devices();
    for (CDevice *pDevice : devices) {
        if (!pDevice || !pDevice->IsOpen() || !m_manager.Devices().contains(pDevice))
            continue;
        m_bNoOpenDevice = false;
        QString strName = pDevice->strName;
        ApplyEditionName(strName);
        auto *pItem = new QListWidgetItem(DeviceLineText(k, strName));
        pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Each row keeps its device: rows and the manager's list differ by
        // the closed devices the list leaves out.
        pItem->setData(Qt::UserRole, QVariant::fromValue<void *>(pDevice));
        m_pDeviceList->addItem(pItem);
        ++k;

        if (!pDevice->bStandAlone || !pDevice->pSaConfig) {
            pItem->setBackground(kNoStandAloneColor);
            continue;
        }
        const bool bClass2 = pDevice->nClass == 2;
        m_bSaDeviceListed = true;
        (bClass2 ? m_bClass2Listed : m_bClass1Listed) = true;
        if (bClass2 && pDevice->bPort2)
            m_bDmxInputAvailable = true;

        // The read leaves its result in the manager's shared scratch area, so the values are
        // copied to this device's configuration before the next read replaces them.
        if (m_manager.ReadSaHeader(pDevice) && m_manager.Devices().contains(pDevice) && pDevice->pSaConfig) {
            CSaConfig &config = *pDevice->pSaConfig;
            const CSaScratch::CHeader &header = scratch.header;
            config.nMode = bClass2 ? header.nMasterSlave : 0;
            config.nPort2Value = header.nPort2Value > 2 ? 0 : header.nPort2Value;
            config.bSummerTime = bClass2 && header.nSummer != 0;
        }
        // Reading can drop the device or its configuration, so both are looked up again before the
        // reference is taken.
        if (!m_manager.Devices().contains(pDevice) || !pDevice->pSaConfig)
            continue;
        CSaConfig &config = *pDevice->pSaConfig;
        if (bClass2 && m_manager.ReadSaClock(pDevice) && pDevice->pSaConfig) {
            QDate date;
            QTime time;
            // Date and time are stored together or not at all: if either fails to unpack, the
            // configuration keeps its earlier clock.
            if (UnpackDeviceDate(scratch.clock.nDate, date, today) && UnpackDeviceTime(scratch.clock.nTime, time)) {
                // The unit keeps standard time; the window shows local time.
                if (config.bSummerTime)
                    m_manager.ApplySummerTime(date, time, true);
                config.date = date;
                config.time = time;
            }
        }
        // Zero means no count has been set yet; the default comes from the channels used in the
        // port's universe.
        if (config.nChannels1 == 0)
            config.nChannels1 = DefaultChannelCount(config.nUniverse1, bClass2);
        if (config.nChannels2 == 0)
            config.nChannels2 = DefaultChannelCount(config.nUniverse2, bClass2);
        // Mode 0 is the master. The first class-2 device with it keeps it and later ones are
        // turned to 1: modes 0, 0, 1 become 0, 1, 1.
        if (bClass2 && config.nMode == 0) {
            if (bMasterSeen)
                config.nMode = 1;
            bMasterSeen = true;
        }
    }

    if (m_bSaDeviceListed) {
        // Class-2 devices that all report a mode other than 0 would leave no master, so the first
        // one is made master.
        if (!bMasterSeen && m_bClass2Listed)
            EnsureOneMaster();
        m_pDeviceList->setCurrentRow(0);
    }
    // With no open device the DMX-in boxes stay usable, so those triggers can be edited without
    // one.
    if (m_bNoOpenDevice)
        m_bDmxInputAvailable = true;
}

void CStandAloneWnd::EnsureOneMaster()
{
    for (CDevice *pDevice : m_manager.Devices()) {
        if (IsClass2SaDevice(pDevice)) {
            pDevice->pSaConfig->nMode = 0;
            return;
        }
    }
}

void CStandAloneWnd::OnDeviceChanged(QListWidgetItem *pItem)
{
    if (!pItem || m_bWriting || m_bBusy)
        return;
    m_nSelectedRow = m_pDeviceList->row(pItem);
    LoadDeviceConfig();
}

// ---------------------------------------------------------------- configuration

void CStandAloneWnd::FillChannelCounts(bool bClass2)
{
    // Row i must stay table index i, since SetPortCount() turns the row back into a count. Call
    // this with m_bBusy set: clearing and filling the boxes changes their index.
    for (QComboBox *pCombo : {m_pChannels1, m_pChannels2}) {
        pCombo->clear();
        for (int i = 0; i < 16; ++i)
            pCombo->addItem(QString::number(ChannelCountEntry(bClass2, i)));
    }
}

// A count that is not in the table selects nothing (-1). 512 stands in rows 13 to 15 for class 2,
// and the first is chosen.
void CStandAloneWnd::SelectCount(QComboBox *pCombo, int nCount)
{
    pCombo->setCurrentIndex(pCombo->findText(QString::number(nCount), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Runs under the m_bBusy that LoadDeviceConfig() holds, so the emptied controls do not write to a
// device.
void CStandAloneWnd::ShowNoDevice()
{
    for (QComboBox *pCombo : {m_pMode, m_pIOConfig, m_pUniverse1, m_pUniverse2, m_pChannels1, m_pChannels2}) {
        pCombo->setCurrentIndex(-1);
        pCombo->setEnabled(false);
    }
    for (QCheckBox *pCheck : {m_pCheck16Bits, m_pCheckSummer}) {
        pCheck->setChecked(false);
        pCheck->setEnabled(false);
    }
    m_pClockTime->SetTime(QTime(0, 0));
    for (QWidget *pClock :
         std::initializer_list<QWidget *>{m_pClockTime, m_pClockDate, m_pUpdateClock, m_pCurrentClock})
        pClock->setEnabled(false);
    m_pGauge->setValue(0);
}

void CStandAloneWnd::LoadDeviceConfig()
{
    // The earlier value is put back on every exit, so a caller that was already busy stays so.
    const bool bWasBusy = m_bBusy;
    m_bBusy = true;
    CDevice *pDevice = DeviceOfItem(m_pDeviceList->item(m_nSelectedRow));
    m_pSelectedDevice = pDevice;
    if (!IsSaDevice(pDevice)) {
        ShowNoDevice();
        FillContactsCombo(pDevice);
        m_bBusy = bWasBusy;
        return;
    }

    if (m_manager.ReadSaMemorySize(pDevice) && IsSaDevice(pDevice))
        pDevice->pSaConfig->nMemorySize = m_manager.SaMemorySize();
    if (!m_manager.Devices().contains(pDevice) || !IsSaDevice(pDevice)) {
        // The read closed it.
        m_pSelectedDevice = m_manager.Devices().contains(pDevice) ? pDevice : nullptr;
        ShowNoDevice();
        m_bBusy = bWasBusy;
        return;
    }
    CSaConfig &config = *pDevice->pSaConfig;
    UpdateMemoryGauge(pDevice);
    m_pUniverse1->setCurrentIndex(config.nUniverse1 < m_pUniverse1->count() ? config.nUniverse1 : -1);
    int nStart = m_manager.SaScratch().header.nStartScene;
    // With a class-1 device listed the box row is one below the stored number: 3 selects row 2,
    // and 0 stays row 0.
    if (m_bClass1Listed && nStart > 0)
        --nStart;
    m_pStartScene->setCurrentIndex(nStart < m_pStartScene->count() ? nStart : -1);

    const bool bClass2 = pDevice->nClass == 2;
    FillChannelCounts(bClass2);
    SelectCount(m_pChannels1, config.nChannels1);
    m_pUniverse1->setEnabled(true);
    m_pChannels1->setEnabled(true);
    if (bClass2) {
        m_pMode->setCurrentIndex(config.nMode == 1 ? 1 : 0);
        m_pCheck16Bits->setChecked(config.b16BitPairs);
        m_pCheckSummer->setChecked(config.bSummerTime);
        m_pClockTime->SetTime(config.time);
        if (config.date.isValid())
            m_pClockDate->setSelectedDate(config.date);
    } else {
        m_pMode->setCurrentIndex(-1);
        m_pCheck16Bits->setChecked(false);
        m_pCheckSummer->setChecked(false);
    }
    for (QWidget *pControl : std::initializer_list<QWidget *>{m_pMode, m_pCheck16Bits, m_pCheckSummer, m_pClockTime,
                                                              m_pClockDate, m_pUpdateClock, m_pCurrentClock})
        pControl->setEnabled(bClass2);

    // Port 2 follows nPort2Value: 1 lets the user choose universe and channel count, 2 fixes the
    // count at 512 without a universe, 0 shows both but locks them.
    if (bClass2 && pDevice->bPort2) {
        m_pIOConfig->setCurrentIndex(config.nPort2Value);
        m_pIOConfig->setEnabled(true);
        if (config.nPort2Value == 2) {
            config.nChannels2 = 512;
            m_pUniverse2->setCurrentIndex(-1);
            SelectCount(m_pChannels2, 512);
        } else {
            m_pUniverse2->setCurrentIndex(config.nUniverse2 < m_pUniverse2->count() ? config.nUniverse2 : -1);
            SelectCount(m_pChannels2, config.nChannels2);
        }
        m_pUniverse2->setEnabled(config.nPort2Value == 1);
        m_pChannels2->setEnabled(config.nPort2Value == 1);
    } else {
        m_pIOConfig->setCurrentIndex(0);
        m_pIOConfig->setEnabled(false);
        m_pUniverse2->setCurrentIndex(-1);
        m_pChannels2->setCurrentIndex(-1);
        m_pUniverse2->setEnabled(false);
        m_pChannels2->setEnabled(false);
    }
    FillContactsCombo(pDevice);
    m_bBusy = bWasBusy;
}

// Taking the master role moves it here from the others; choosing row 1 leaves the other devices
// alone.
void CStandAloneWnd::OnModeChanged(int nIndex)
{
    CDevice *pDevice = EditableDevice(true);
    if (!pDevice || nIndex < 0)
        return;
    pDevice->pSaConfig->nMode = nIndex;
    if (nIndex == 0) {
        // One master at most.
        for (CDevice *pOther : m_manager.Devices()) {
            if (pOther != pDevice && IsClass2SaDevice(pOther))
                pOther->pSaConfig->nMode = 1;
        }
    }
    SetModified();
}

void CStandAloneWnd::OnIOConfigChanged(int nIndex)
{
    CDevice *pDevice = EditableDevice(false);
    if (!pDevice || nIndex < 0)
        return;
    // While set, SelectCount() does not come back through SetPortCount(). It can simply be cleared
    // afterwards, because EditableDevice() returns null when it was already set.
    m_bBusy = true;
    CSaConfig &config = *pDevice->pSaConfig;
    config.nPort2Value = nIndex;
    if (nIndex == 2) {
        config.nChannels2 = 512;
        SelectCount(m_pChannels2, 512);
    }
    m_pUniverse2->setEnabled(nIndex == 1);
    m_pChannels2->setEnabled(nIndex == 1);
    m_bBusy = false;
    UpdateMemoryGauge(pDevice);
    SetModified();
}

// A new universe discards the port's channel count for the default one: 40 channels used on class
// 2 gives 64.
void CStandAloneWnd::SetPortUniverse(int nPort, int nIndex)
{
    CDevice *pDevice = EditableDevice(false);
    if (!pDevice || nIndex < 0)
        return;
    m_bBusy = true;
    CSaConfig &config = *pDevice->pSaConfig;
    int &nUniverse = nPort == 1 ? config.nUniverse1 : config.nUniverse2;
    int &nChannels = nPort == 1 ? config.nChannels1 : config.nChannels2;
    nUniverse = nIndex;
    nChannels = DefaultChannelCount(nIndex, pDevice->nClass == 2);
    SelectCount(nPort == 1 ? m_pChannels1 : m_pChannels2, nChannels);
    m_bBusy = false;
    UpdateMemoryGauge(pDevice);
    SetModified();
}

// Turns the row into a count by the device's class: row 5 is 24 channels on class 1 and 128 on
// class 2. A cleared box sends -1, which is ignored.
void CStandAloneWnd::SetPortCount(int nPort, int nIndex)
{
    CDevice *pDevice = EditableDevice(false);
    if (!pDevice || nIndex < 0 || nIndex > 15)
        return;
    CSaConfig &config = *pDevice->pSaConfig;
    (nPort == 1 ? config.nChannels1 : config.nChannels2) = ChannelCountEntry(pDevice->nClass == 2, nIndex);
    UpdateMemoryGauge(pDevice);
    SetModified();
}

void CStandAloneWnd::OnUniverse1Changed(int nIndex)
{
    SetPortUniverse(1, nIndex);
}

void CStandAloneWnd::OnUniverse2Changed(int nIndex)
{
    SetPortUniverse(2, nIndex);
}

void CStandAloneWnd::OnNbChanU1Changed(int nIndex)
{
    SetPortCount(1, nIndex);
}

void CStandAloneWnd::OnNbChanU2Changed(int nIndex)
{
    SetPortCount(2, nIndex);
}

void CStandAloneWnd::OnCheck16Bits(int nState)
{
    CDevice *pDevice = EditableDevice(true);
    if (!pDevice)
        return;
    pDevice->pSaConfig->b16BitPairs = nState == Qt::Checked;
    SetModified();
}

void CStandAloneWnd::UpdateMemoryGauge(CDevice *pDevice)
{
    int nValue = 0;
    if (IsSaDevice(pDevice) && m_manager.Devices().contains(pDevice) && pDevice->pSaConfig->nMemorySize != 0) {
        // Must come first: it refreshes the nMemoryNeeded read on the next line.
        ComputeMemoryNeeded(pDevice);
        const quint64 nNeeded = pDevice->pSaConfig->nMemoryNeeded;
        const quint64 nSize = pDevice->pSaConfig->nMemorySize;
        // Full or over shows 100, and anything less shows at least 1: 300 of 32768 would be 0 in
        // whole numbers, while 24576 gives 75. The 64-bit product leaves ample room for the factor
        // 100.
        nValue = nNeeded >= nSize ? 100 : qMax(int(nNeeded * 100 / nSize), 1);
    }
    m_pGauge->setValue(nValue);
}
