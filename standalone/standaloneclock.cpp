// The stand-alone window's Clock group: the clock of each class-2 unit,
// shown in local time (the unit itself keeps standard time), its summer
// time, and the summer dates dialog.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "widgets/gdhouredit.h"
#include "widgets/iprompts.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/device/saconfig.h"
#include "io/ioclock.h"
#include "standalone/sadevicelist.h"
#include "standalone/standalonewnd.h"
#include "standalone/summerdatesdlg.h"

// The edits also emit these signals when code sets them, so the slots rely on EditableDevice() or
// m_bWriting to tell a user's change from a programmed one.
void CStandAloneWnd::ConnectClockSignals()
{
    connect(m_pClockTime, &CGDHourEdit::timeChanged, this, &CStandAloneWnd::OnTimeDeviceChanged);
    connect(m_pClockDate, &QCalendarWidget::selectionChanged, this, &CStandAloneWnd::OnDateDeviceChanged);
    connect(m_pClockDate, &QCalendarWidget::currentPageChanged, this, &CStandAloneWnd::OnPageDeviceChanged);
    connect(m_pUpdateClock, &QPushButton::pressed, this, &CStandAloneWnd::ApplyDateTime);
    connect(m_pCurrentClock, &QPushButton::pressed, this, &CStandAloneWnd::ApplyCurrentDateTime);
}

// The edit's value goes into the selected class-2 device's configuration only, with seconds
// dropped; the unit gets it when ApplyDateTime() runs.
void CStandAloneWnd::OnTimeDeviceChanged(QTime time)
{
    if (CDevice *pDevice = EditableDevice(true); pDevice && pDevice->pSaConfig)
        pDevice->pSaConfig->time = QTime(time.hour(), time.minute());
}

void CStandAloneWnd::OnDateDeviceChanged()
{
    if (CDevice *pDevice = EditableDevice(true); pDevice && pDevice->pSaConfig)
        pDevice->pSaConfig->date = m_pClockDate->selectedDate();
}

void CStandAloneWnd::OnPageDeviceChanged(int nYear, int nMonth)
{
    if (!m_bWriting)
        KeepDayOnPage(m_pClockDate, nYear, nMonth);
}

// Sends the configured clock to the unit in two steps: SetSaClock() takes the values, then
// WriteSaClock() writes them. Returns false at the first step that fails.
bool CStandAloneWnd::WriteDeviceClock(CDevice *pDevice)
{
    if (!pDevice || !pDevice->pSaConfig)
        return false;
    const CSaConfig &config = *pDevice->pSaConfig;
    if (!config.date.isValid() || config.date.year() < CDeviceManager::kSaFirstSummerYear)
        return false;
    // Copies, because the shift to standard time below must not change the local time kept in the
    // configuration and shown in the window.
    QDate date = config.date;
    QTime time = config.time.isValid() ? config.time : QTime(0, 0);
    // The unit counts standard time.
    if (config.bSummerTime)
        m_manager.ApplySummerTime(date, time, false);
    if (!m_manager.SetSaClock(date, time))
        return false;
    return m_manager.WriteSaClock(pDevice);
}

// DeviceOfItem() gives null for a row whose device has left the manager, and IsClass2SaDevice()
// turns null away, so the result holds listed class-2 devices in row order.
QList<CDevice *> CStandAloneWnd::ListedClockDevices() const
{
    QList<CDevice *> devices;
    for (int i = 0; i < m_pDeviceList->count(); ++i) {
        CDevice *pDevice = DeviceOfItem(m_pDeviceList->item(i));
        if (IsClass2SaDevice(pDevice) && pDevice->pSaConfig)
            devices.append(pDevice);
    }
    return devices;
}

void CStandAloneWnd::ApplyDateTime()
{
    if (m_bBusy || m_bWriting)
        return;
    m_bBusy = true;
    // A unit that does not answer is skipped without a word; the others
    // are still set.
    for (CDevice *pDevice : ListedClockDevices()) {
        // The list was built before the loop, and a write may have dropped a device since.
        if (m_manager.Devices().contains(pDevice))
            WriteDeviceClock(pDevice);
    }
    m_bBusy = false;
}

void CStandAloneWnd::ApplyCurrentDateTime()
{
    if (m_bBusy || m_bWriting)
        return;
    m_bBusy = true;
    // Read once, so every unit gets the same minute however long the writes take.
    const QDateTime now = m_manager.Clock().CurrentDateTime();
    const QTime time(now.time().hour(), now.time().minute());
    for (CDevice *pDevice : ListedClockDevices()) {
        if (!m_manager.Devices().contains(pDevice) || !pDevice->pSaConfig)
            continue;
        pDevice->pSaConfig->time = time;
        pDevice->pSaConfig->date = now.date();
        WriteDeviceClock(pDevice);
    }
    // Still under m_bBusy, so the slots of these edits do not store the values again.
    m_pClockTime->SetTime(time);
    m_pClockDate->setSelectedDate(now.date());
    m_bBusy = false;
}

void CStandAloneWnd::OnCheckSummerTime(int nState)
{
    CDevice *pDevice = EditableDevice(true);
    if (!pDevice || !pDevice->pSaConfig)
        return;
    const bool bChecked = nState == Qt::Checked;
    if (bChecked) {
        CSummerDatesDlg dialog(m_manager, this);
        IPrompts *pPrompts = Prompts();
        const int nResult = pPrompts ? pPrompts->Exec(dialog) : QDialog::Rejected;
        // The device may have gone while the dialog was open.
        if (!m_manager.Devices().contains(pDevice) || !pDevice->pSaConfig)
            return;
        if (nResult != QDialog::Accepted) {
            // The clock was never moved forward: it stays as shown.
            pDevice->pSaConfig->bSummerTime = false;
            // Without the blocker, unticking would call this slot again and move back a clock that
            // was never moved forward.
            const QSignalBlocker blocker(m_pCheckSummer);
            m_pCheckSummer->setChecked(false);
            return;
        }
    }
    CSaConfig &config = *pDevice->pSaConfig;
    config.bSummerTime = bChecked;
    if (config.date.isValid() && config.time.isValid())
        m_manager.ApplySummerTime(config.date, config.time, bChecked);
    // config already holds the shifted values; the flag keeps the edits' signals from writing to
    // it.
    m_bBusy = true;
    m_pClockTime->SetTime(config.time);
    if (config.date.isValid())
        m_pClockDate->setSelectedDate(config.date);
    m_bBusy = false;
}
