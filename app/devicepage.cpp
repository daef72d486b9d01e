/*
 * Lets the user inspect and configure the interfaces the manager lists. The constructor builds one
 * of two forms, and m_bDevicesShown records which, because later methods may touch only the
 * controls that form has. Selecting a row runs SelectDevice, which reads the firmware version,
 * speed bytes and port mode into the controls. The Apply buttons write back through the manager at
 * once, after ListedCurrentDevice has confirmed that the device is still listed, while the two
 * check boxes wait for ApplyPage.
 */
#include "app/devicepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/firmwareversiondlg.h"
#include "app/firmwarewnd.h"
#include "widgets/devicetext.h"
#include "widgets/editionname.h"
#include "widgets/imainwindow.h"
#include "widgets/panes/iscrollsawnd.h"
#include "widgets/panes/istandalonewnd.h"
#include "widgets/iprompts.h"
#include "widgets/themepalette.h"
#include "widgets/versiontext.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

constexpr int kButtonWidth = 160;
constexpr int kApplyHeight = 50;

void SetGroupMargins(QLayout *pLayout)
{
    pLayout->setContentsMargins(6, 2, 6, 6);
}

// The combo entry of a device direction, -1 for anything but in or out.
int DirectionEntry(int nDirection)
{
    switch (nDirection) {
    case CDevice::DirectionInput:
        return CDevicePage::DirectionIn;
    case CDevice::DirectionOutput:
        return CDevicePage::DirectionOut;
    default:
        return -1;
    }
}

// What the port-mode byte offers on one port combo: fixed to an entry (or
// to none) and disabled, or the device's own value and enabled.
struct SPortRule
{
    int nFixed; // entry shown when not bOwn (-1 none)
    bool bOwn;  // the device's own direction or universe, enabled
};

// One mode byte and what it allows on ports A and B. The direction rules can fix an entry; the
// universe flags only choose between the device's own value and no selection.
struct SModeRow
{
    unsigned char ucMode;
    SPortRule directionA;
    SPortRule directionB;
    bool bUniverseA; // enabled with the device's universe, else none and disabled
    bool bUniverseB;
};

constexpr int kIn = CDevicePage::DirectionIn;
constexpr int kOut = CDevicePage::DirectionOut;

// Each row matches exactly one byte value. A fixed direction can still leave the universe open to
// the user: mode 16 pins port A to Out, enables its universe and turns off both combos of port B.
const SModeRow kModeRows[] = {
    {0, {-1, false}, {-1, false}, false, false},   {16, {kOut, false}, {-1, false}, true, false},
    {17, {-1, true}, {-1, false}, true, false},    {32, {kOut, false}, {kOut, false}, true, true},
    {33, {-1, true}, {-1, true}, true, true},      {34, {kIn, false}, {kOut, false}, true, true},
    {35, {kOut, false}, {kIn, false}, true, true}, {36, {kIn, false}, {kIn, false}, true, true},
};

// Null for a byte without a row; ShowPortModes then leaves the four port combos untouched.
const SModeRow *FindModeRow(unsigned char ucMode)
{
    for (const SModeRow &row : kModeRows) {
        if (row.ucMode == ucMode)
            return &row;
    }
    return nullptr;
}

// bOwn decides two things together: which entry is shown and whether the user may change it. An
// entry of -1 leaves the combo without a selection.
void ApplyRule(QComboBox *pCombo, bool bOwn, int nOwnEntry, int nFixedEntry)
{
    pCombo->setCurrentIndex(bOwn ? nOwnEntry : nFixedEntry);
    pCombo->setEnabled(bOwn);
}

// The entry whose kept byte is ucByte, -1 when none has it.
int EntryOfByte(const QList<unsigned char> &values, unsigned char ucByte)
{
    // A byte that was given no entry yields -1, and setCurrentIndex(-1) then shows no selection.
    // Period byte 8 is such a case: it stands for 41 ms, which the list leaves out.
    return int(values.indexOf(ucByte));
}

} // namespace

// The form is chosen once, from the devices listed at this moment; an interface that arrives later
// does not switch it. The check box is made first because both forms place it in their layout.
CDevicePage::CDevicePage(CDeviceManager *pManager, QWidget *pParent)
    : QWidget(pParent)
    , m_pManager(pManager)
{
    m_pSelectNi = new QCheckBox(GetTradString(kTextSelectInterfaceManually), this);
    const CSettings *pSettings = GetSettings();
    m_pSelectNi->setChecked(pSettings && pSettings->bSelectNIDevices);

    if (!m_pManager || m_pManager->Devices().isEmpty())
        BuildNoDeviceForm();
    else
        BuildDeviceForm();
}

void CDevicePage::BuildNoDeviceForm()
{
    m_bDevicesShown = false;
    m_pNoDevice = new QLabel(NoDeviceText(), this);
    m_pNoDevice->setAlignment(Qt::AlignCenter);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->addStretch();
    pLayout->addWidget(m_pNoDevice);
    // Without a key no interface can ever be listed: say why.
    const QString strError = m_pManager ? m_pManager->ConfigError() : QString();
    if (!strError.isEmpty()) {
        m_pConfigError = new QLabel(strError, this);
        m_pConfigError->setAlignment(Qt::AlignCenter);
        m_pConfigError->setWordWrap(true);
        pLayout->addWidget(m_pConfigError);
    }
    pLayout->addStretch();
    pLayout->addWidget(m_pSelectNi);
}

void CDevicePage::BuildDeviceForm()
{
    // Tells ApplyPage and RetranslateUi that the device controls exist.
    m_bDevicesShown = true;

    m_pDeviceList = new QListWidget(this);
    m_pDeviceList->setDropIndicatorShown(true);
    m_pDeviceList->setAlternatingRowColors(true);
    m_pDeviceList->setPalette(DialogThemePalette());
    connect(m_pDeviceList, &QListWidget::itemClicked, this, &CDevicePage::OnDeviceChanged);

    // Firmware: version and renewal.
    m_pFirmwareGroup = new QGroupBox(GetTradString(kTextFirmware), this);
    m_pVersionLabel = new QLabel(LabelText(242), m_pFirmwareGroup);
    m_pVersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pVersion = new QLineEdit(m_pFirmwareGroup);
    m_pVersion->setReadOnly(true);
    m_pVersion->setAlignment(Qt::AlignCenter);
    m_pVersion->setEnabled(false);
    m_pUpdateFirmware = new QPushButton(GetTradString(kTextUpdateFirmware), m_pFirmwareGroup);
    m_pUpdateFirmware->setFixedWidth(kButtonWidth);
    connect(m_pUpdateFirmware, &QPushButton::pressed, this, &CDevicePage::UpdateFirmware);
    auto *pFirmwareRow = new QHBoxLayout(m_pFirmwareGroup);
    SetGroupMargins(pFirmwareRow);
    pFirmwareRow->addWidget(m_pVersionLabel);
    pFirmwareRow->addWidget(m_pVersion);
    pFirmwareRow->addWidget(m_pUpdateFirmware);

    // Speed: the four bytes, applied at once.
    m_pSpeedGroup = new QGroupBox(GetTradString(kTextSpeed), this);
    auto makeLabel = [this](int nText) {
        auto *pLabel = new QLabel(LabelText(nText), m_pSpeedGroup);
        pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return pLabel;
    };
    m_pBreakLabel = makeLabel(249);
    m_pMabLabel = makeLabel(250);
    m_pPeriodLabel = makeLabel(251);
    m_pDelayLabel = makeLabel(252);
    m_pBreak = new QComboBox(m_pSpeedGroup);
    m_pMab = new QComboBox(m_pSpeedGroup);
    m_pPeriod = new QComboBox(m_pSpeedGroup);
    m_pDelay = new QComboBox(m_pSpeedGroup);
    m_pSpeedApply = new QPushButton(GetTradString(kTextApply), m_pSpeedGroup);
    m_pSpeedApply->setFixedSize(kButtonWidth, kApplyHeight);
    connect(m_pSpeedApply, &QPushButton::pressed, this, &CDevicePage::UpdateSpeedConfig);
    m_pDefault = new QPushButton(GetTradString(kTextDefault), m_pSpeedGroup);
    connect(m_pDefault, &QPushButton::pressed, this, &CDevicePage::DefaultSpeed);
    auto *pSpeedGrid = new QGridLayout(m_pSpeedGroup);
    SetGroupMargins(pSpeedGrid);
    pSpeedGrid->addWidget(m_pBreakLabel, 0, 0);
    pSpeedGrid->addWidget(m_pBreak, 0, 1);
    pSpeedGrid->addWidget(m_pMabLabel, 0, 2);
    pSpeedGrid->addWidget(m_pMab, 0, 3);
    pSpeedGrid->addWidget(m_pPeriodLabel, 1, 0);
    pSpeedGrid->addWidget(m_pPeriod, 1, 1);
    pSpeedGrid->addWidget(m_pDelayLabel, 1, 2);
    pSpeedGrid->addWidget(m_pDelay, 1, 3);
    pSpeedGrid->addWidget(m_pSpeedApply, 0, 4, 2, 1);
    pSpeedGrid->addWidget(m_pDefault, 2, 0, 1, 4);
    FillSpeedCombos();

    // DMX: directions and universes of the two ports, applied at once.
    auto *pDmxGroup = new QGroupBox(tr("DMX"), this);
    auto *pPortA = new QLabel(tr("DMX A :"), pDmxGroup);
    pPortA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *pPortB = new QLabel(tr("DMX B :"), pDmxGroup);
    pPortB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pDirectionA = new QComboBox(pDmxGroup);
    m_pDirectionB = new QComboBox(pDmxGroup);
    // The entry order must match DirectionIn and DirectionOut, which are used directly as combo
    // indexes.
    for (QComboBox *pCombo : {m_pDirectionA, m_pDirectionB})
        pCombo->addItems({tr("In"), tr("Out")});
    m_pUniverseA = new QComboBox(pDmxGroup);
    m_pUniverseB = new QComboBox(pDmxGroup);
    FillUniverseCombos();
    m_pDmxApply = new QPushButton(GetTradString(kTextApply), pDmxGroup);
    m_pDmxApply->setFixedSize(kButtonWidth, kApplyHeight);
    connect(m_pDmxApply, &QPushButton::pressed, this, &CDevicePage::UpdateDmxConfig);
    auto *pDmxGrid = new QGridLayout(pDmxGroup);
    SetGroupMargins(pDmxGrid);
    pDmxGrid->addWidget(pPortA, 0, 0);
    pDmxGrid->addWidget(m_pDirectionA, 0, 1);
    pDmxGrid->addWidget(m_pUniverseA, 0, 2);
    pDmxGrid->addWidget(pPortB, 1, 0);
    pDmxGrid->addWidget(m_pDirectionB, 1, 1);
    pDmxGrid->addWidget(m_pUniverseB, 1, 2);
    pDmxGrid->addWidget(m_pDmxApply, 0, 3, 2, 1);

    m_pTriggers = new QCheckBox(GetTradString(kTextApplySaTriggers), this);
    const CSettings *pSettings = GetSettings();
    m_pTriggers->setChecked(pSettings && pSettings->bSaTriggers);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pDeviceList);
    pLayout->addWidget(m_pFirmwareGroup);
    pLayout->addWidget(m_pSpeedGroup);
    pLayout->addWidget(pDmxGroup);
    pLayout->addWidget(m_pTriggers);
    pLayout->addStretch();
    pLayout->addWidget(m_pSelectNi);

    // Comes last, because it selects a device and so sets entries in the combos filled above.
    FillDeviceList();
}

// The order is that of the speed bytes: 0 break, 1 MAB, 2 period, 3 delay. Other numbers give
// null.
QComboBox *CDevicePage::SpeedCombo(int n) const
{
    switch (n) {
    case 0:
        return m_pBreak;
    case 1:
        return m_pMab;
    case 2:
        return m_pPeriod;
    case 3:
        return m_pDelay;
    default:
        return nullptr;
    }
}

// Fills each combo and its value list in step, so that an index in one fits the other. Only the
// lists are cleared here, so the combos must still be empty when this runs.
void CDevicePage::FillSpeedCombos()
{
    m_breakValues.clear();
    m_mabValues.clear();
    m_periodValues.clear();
    // Only a byte whose shown value differs from the entry before gets an
    // entry; the value lists keep the byte each entry stands for.
    auto addEntry = [](QComboBox *pCombo, QList<unsigned char> &values, const QString &strText, int b) {
        if (pCombo->count() > 0 && pCombo->itemText(pCombo->count() - 1) == strText)
            return;
        pCombo->addItem(strText);
        values.append(static_cast<unsigned char>(b));
    };
    for (int b = 0; b <= 255; ++b) {
        // The cast drops the fraction, so neighbouring bytes can share a text. Bytes 0 and 1 give
        // 90 and 90.7, both shown as 90 µs, and only byte 0 is kept; byte 2 gives 91.4 and becomes
        // the second entry, 91 µs.
        addEntry(m_pBreak, m_breakValues, tr("%1 µs").arg(int(b * 0.7 + 90)), b);
        // Starts at byte 85, shown as 20 µs; byte 86 gives 21.33 and shows 21 µs. A device that
        // reports a lower byte gets no selection here.
        if (b >= 85)
            addEntry(m_pMab, m_mabValues, tr("%1 µs").arg(int((b - 85) * 1.33 + 20)), b);
        // Every step is listed up to 39 ms (byte 7), after that only multiples of five. As the
        // values are all odd, the next ones are 45 ms (byte 10) and 55 ms (byte 15).
        const int nPeriod = 25 + 2 * b;
        if (nPeriod <= 40 || nPeriod % 5 == 0)
            addEntry(m_pPeriod, m_periodValues, tr("%1 ms").arg(nPeriod), b);
        // Every byte has an entry, so the index is the byte itself and no value list is needed.
        // Byte 0 is shown as 1.
        m_pDelay->addItem(QString::number(b + 1));
    }
}

// Rewrites existing entries in place and adds missing ones, so it serves both the first fill and a
// language change. The index is the universe counted from 0. Without a show no entries are added,
// and entries beyond the show's count are not removed.
void CDevicePage::FillUniverseCombos()
{
    const CShow *pShow = GetShow();
    const int nUniverses = pShow ? pShow->nUniverses : 0;
    for (QComboBox *pCombo : {m_pUniverseA, m_pUniverseB}) {
        // Qt selects the first item added to an empty combo. Putting the old index back keeps a
        // combo that had no selection at -1.
        const int nSelected = pCombo->currentIndex();
        for (int n = 1; n <= nUniverses; ++n) {
            const QString strText = tr("%1 %2").arg(GetTradString(kTextDmxUniverse), QString::number(n));
            if (n <= pCombo->count())
                pCombo->setItemText(n - 1, strText);
            else
                pCombo->addItem(strText);
        }
        pCombo->setCurrentIndex(nSelected);
    }
}

// Port A counts as out unless it is an input. Port B is named only if it exists and is in or out:
// with A as input and B as output the text is "A In B Out", and with B off just "A In".
QString CDevicePage::ModeText(bool bPort2, int nDirection1, int nDirection2)
{
    const bool bInput1 = nDirection1 == CDevice::DirectionInput;
    if (!bPort2)
        return bInput1 ? tr("A In") : tr("A Out");
    switch (nDirection2) {
    case CDevice::DirectionInput:
        return bInput1 ? tr("AB In") : tr("A Out B In");
    case CDevice::DirectionOutput:
        return bInput1 ? tr("A In B Out") : tr("AB Out");
    default:
        return bInput1 ? tr("A In") : tr("A Out");
    }
}

QString CDevicePage::LabelText(int nText)
{
    return GetTradString(nText) + tr(" :");
}

QString CDevicePage::NoDeviceText()
{
    return tr("!! %1 !!").arg(GetTradString(kTextNoConnectedDevice));
}

// A closed device gets a status text in place of its name, because nothing else on the line
// applies to it. An open one shows name, directions and universes, the second universe only if it
// has a second port.
QString CDevicePage::DeviceLine(int n, const CDevice *pDevice, const QString &strName, int nDirection1,
                                int nDirection2) const
{
    if (!pDevice->IsOpen()) {
        const bool bNotResponding = pDevice->nLinkKind == CDevice::LinkUsb && pDevice->bNotResponding;
        return DeviceLineText(n, GetTradString(bNotResponding ? 276 : 277));
    }
    const QString strUniverse = GetTradString(kTextDmxUniverse);
    // The record counts universes from 0, the line from 1: a stored 0 reads as 1.
    const QString strPorts = pDevice->bPort2 ? tr("# %1 %2 | # %3 %4")
                                                   .arg(strUniverse, QString::number(pDevice->nUniverse1 + 1),
                                                        strUniverse, QString::number(pDevice->nUniverse2 + 1))
                                             : tr("# %1 %2").arg(strUniverse, QString::number(pDevice->nUniverse1 + 1));
    return DeviceLineText(
        n, tr("%1 | %2 | %3").arg(strName, ModeText(pDevice->bPort2, nDirection1, nDirection2), strPorts));
}

// Adds one row and one display name per device, with an empty name for a closed one. Row, name and
// number must stay in step, because UpdateCurrentItemText and RetranslateUi later look names up by
// row.
void CDevicePage::FillDeviceList()
{
    const QList<CDevice *> &devices = m_pManager->Devices();
    m_displayNames.clear();
    for (int i = 0; i < devices.size(); ++i) {
        const CDevice *pDevice = devices.at(i);
        QString strName;
        if (pDevice->IsOpen()) {
            strName = pDevice->strName;
            ApplyEditionName(strName);
        }
        m_displayNames.append(strName);
        auto *pItem = new QListWidgetItem(
            DeviceLine(i + 1, pDevice, strName, pDevice->nDirection1, pDevice->nDirection2), m_pDeviceList);
        pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    m_pDeviceList->setCurrentRow(m_nCurrentIndex);
    // Called directly because setCurrentRow does not emit the itemClicked signal that
    // OnDeviceChanged listens to.
    SelectDevice();
}

// Leaves out the direction and universe combos, whose state depends on the mode byte and is set by
// ShowPortModes, and the firmware button, which has its own conditions.
void CDevicePage::SetDeviceControlsEnabled(bool bEnabled)
{
    for (QPushButton *pButton : {m_pDefault, m_pSpeedApply, m_pDmxApply})
        pButton->setEnabled(bEnabled);
    for (QComboBox *pCombo : {m_pBreak, m_pMab, m_pPeriod, m_pDelay})
        pCombo->setEnabled(bEnabled);
}

// Makes the device at m_nCurrentIndex the current one, or null if the index is out of range, and
// brings all controls in line with it. An open device is read; for a closed or missing one every
// selection is cleared and the controls are disabled.
void CDevicePage::SelectDevice()
{
    const QList<CDevice *> &devices = m_pManager->Devices();
    m_pCurrentDevice = m_nCurrentIndex >= 0 && m_nCurrentIndex < devices.size() ? devices.at(m_nCurrentIndex) : nullptr;
    if (m_pCurrentDevice && m_pCurrentDevice->IsOpen()) {
        SetDeviceControlsEnabled(true);
        // The version box shows what this very check read.
        m_pUpdateFirmware->setEnabled(m_pManager->IsFirmwareOutdated(m_pCurrentDevice));
        m_pVersion->setText(m_pManager->FirmwareVersionText());
        ShowSpeedConfig();
        ShowPortModes(m_pCurrentDevice);
        return;
    }
    for (QComboBox *pCombo :
         {m_pBreak, m_pMab, m_pPeriod, m_pDelay, m_pDirectionA, m_pDirectionB, m_pUniverseA, m_pUniverseB}) {
        pCombo->setCurrentIndex(-1);
        pCombo->setEnabled(false);
    }
    SetDeviceControlsEnabled(false);
    // Nothing was read from this one: no version of another device stays.
    m_pVersion->clear();
    // A USB interface that does not respond may still be given firmware; UpdateFirmware then asks
    // for its kind.
    m_pUpdateFirmware->setEnabled(m_pCurrentDevice && m_pCurrentDevice->nLinkKind == CDevice::LinkUsb &&
                                  m_pCurrentDevice->bNotResponding);
}

// Applies the mode's row to the four combos. With mode 34, A is fixed to In and B to Out, both
// greyed out, while both universe combos show the device's values and can be changed. With mode 33
// the directions are the device's own and can be changed as well.
void CDevicePage::ShowPortModes(const CDevice *pDevice)
{
    const SModeRow *pRow = FindModeRow(pDevice->ucMode);
    if (!pRow)
        return;
    // The device's own entry is worked out in any case, but ApplyRule uses it only when the rule
    // says so.
    ApplyRule(m_pDirectionA, pRow->directionA.bOwn, DirectionEntry(pDevice->nDirection1), pRow->directionA.nFixed);
    ApplyRule(m_pDirectionB, pRow->directionB.bOwn, DirectionEntry(pDevice->nDirection2), pRow->directionB.nFixed);
    ApplyRule(m_pUniverseA, pRow->bUniverseA, pDevice->nUniverse1, -1);
    ApplyRule(m_pUniverseB, pRow->bUniverseB, pDevice->nUniverse2, -1);
}

// The read fills the manager's speed buffer, which SpeedBytes exposes and UpdateSpeedConfig later
// overwrites. A failed read clears the selections, and that in turn keeps UpdateSpeedConfig from
// sending anything.
void CDevicePage::ShowSpeedConfig()
{
    if (!m_pManager->ReadSpeedConfig(m_pCurrentDevice)) {
        for (QComboBox *pCombo : {m_pBreak, m_pMab, m_pPeriod, m_pDelay})
            pCombo->setCurrentIndex(-1);
        return;
    }
    const unsigned char *pSpeed = m_pManager->SpeedBytes();
    m_pBreak->setCurrentIndex(EntryOfByte(m_breakValues, pSpeed[0]));
    m_pMab->setCurrentIndex(EntryOfByte(m_mabValues, pSpeed[1]));
    m_pPeriod->setCurrentIndex(EntryOfByte(m_periodValues, pSpeed[2]));
    m_pDelay->setCurrentIndex(pSpeed[3]);
}

// Only pointer values are compared, so a record that is already gone is not touched by this check.
// The slots that write to a device start here instead of using m_pCurrentDevice directly.
CDevice *CDevicePage::ListedCurrentDevice() const
{
    // An interface unplugged while the dialog is open leaves the lists; the
    // page must not act on a record the manager may have let go of.
    if (!m_pCurrentDevice || !m_pManager->Devices().contains(m_pCurrentDevice))
        return nullptr;
    return m_pCurrentDevice;
}

// A click on the current row does nothing, so combo changes not yet applied are not overwritten by
// a fresh read.
void CDevicePage::OnDeviceChanged(QListWidgetItem *pItem)
{
    if (!pItem || !m_pDeviceList)
        return;
    const int nRow = m_pDeviceList->row(pItem);
    if (nRow < 0 || nRow >= m_pDeviceList->count() || nRow == m_nCurrentIndex)
        return;
    m_nCurrentIndex = nRow;
    SelectDevice();
}

// Only moves the combos to their first entries: 90 µs, 20 µs, 25 ms and 1, which stand for bytes
// 0, 85, 0 and 0. The interface gets them when Apply is pressed.
void CDevicePage::DefaultSpeed()
{
    for (QComboBox *pCombo : {m_pBreak, m_pMab, m_pPeriod, m_pDelay})
        pCombo->setCurrentIndex(0);
}

void CDevicePage::UpdateSpeedConfig()
{
    CDevice *pDevice = ListedCurrentDevice();
    if (!pDevice)
        return;
    // After a failed read a combo has no selection: sending a made-up byte
    // for it would reconfigure the interface behind the user's back, so
    // the interface keeps what it has.
    for (QComboBox *pCombo : {m_pBreak, m_pMab, m_pPeriod, m_pDelay}) {
        if (pCombo->currentIndex() < 0)
            return;
    }
    // This is the manager's own buffer, which WriteSpeedConfig sends. The selections were all
    // checked first, so it is never left half changed.
    unsigned char *pSpeed = m_pManager->SpeedBytes();
    pSpeed[0] = m_breakValues.value(m_pBreak->currentIndex());
    pSpeed[1] = m_mabValues.value(m_pMab->currentIndex());
    // The index is not the byte: entry 8 of the period combo, 45 ms, maps back to byte 10.
    pSpeed[2] = m_periodValues.value(m_pPeriod->currentIndex());
    pSpeed[3] = static_cast<unsigned char>(m_pDelay->currentIndex());
    m_pManager->WriteSpeedConfig(pDevice);
}

// Copies the four combos into the device record first, then has the manager send them. Disabled
// combos count too, so a direction fixed by the mode is stored just as it is shown.
void CDevicePage::UpdateDmxConfig()
{
    CDevice *pDevice = ListedCurrentDevice();
    if (!pDevice)
        return;
    // The combo index is the universe counted from 0, and it is -1 when nothing is selected.
    pDevice->nUniverse1 = m_pUniverseA->currentIndex();
    pDevice->nUniverse2 = m_pUniverseB->currentIndex();
    // Port A without a selection counts as out; port B without one is off.
    pDevice->nDirection1 =
        m_pDirectionA->currentIndex() == DirectionIn ? CDevice::DirectionInput : CDevice::DirectionOutput;
    switch (m_pDirectionB->currentIndex()) {
    case DirectionIn:
        pDevice->nDirection2 = CDevice::DirectionInput;
        break;
    case DirectionOut:
        pDevice->nDirection2 = CDevice::DirectionOutput;
        break;
    default:
        pDevice->nDirection2 = CDevice::DirectionOff;
        break;
    }
    m_pManager->SetPortConfig(CDeviceManager::DmxConfigByte(pDevice->nDirection1, pDevice->nDirection2));
    // The list line follows only a successful write.
    if (m_pManager->WriteDmxConfig(pDevice))
        UpdateCurrentItemText();
    // Runs whatever the write returned, since the record itself has changed by now. Without a main
    // window there is nothing to store into.
    if (IMainWindow *pMain = GetMainWindow()) {
        pMain->StoreDeviceConfigs();
        pMain->SetModified();
    }
}

// Uses the name kept when the list was filled, so only the directions and universes are taken
// afresh from the record.
void CDevicePage::UpdateCurrentItemText()
{
    QListWidgetItem *pItem = m_pDeviceList->item(m_nCurrentIndex);
    if (!pItem || !m_pCurrentDevice)
        return;
    pItem->setText(DeviceLine(m_nCurrentIndex + 1, m_pCurrentDevice, m_displayNames.value(m_nCurrentIndex),
                              m_pCurrentDevice->nDirection1, m_pCurrentDevice->nDirection2));
}

// Takes two routes to the same update. A device that does not respond needs its kind from the
// user, and a cancelled dialog or a refused kind ends here before any update starts. A responding
// one only brings up a warning, whose single OK button leads straight on.
void CDevicePage::UpdateFirmware()
{
    CDevice *pDevice = ListedCurrentDevice();
    if (!pDevice || pDevice->nLinkKind != CDevice::LinkUsb)
        return;
    if (pDevice->bNotResponding) {
        CFirmwareVersionDlg dialog(this);
        if (Prompts()->Exec(dialog) != QDialog::Accepted)
            return;
        if (!m_pManager->SetUsbKind(pDevice, dialog.Kind()))
            return;
    } else {
        Prompts()->Message(this, QMessageBox::Warning, ProductName(), GetTradString(kTextFirmwareUnplugWarning),
                           QMessageBox::Ok, QMessageBox::NoButton);
    }
    QString strError;
    // Lives on the stack until the method returns, so it still exists while the result message is
    // shown.
    CFirmwareWnd progress(this);
    const int nResult = m_pManager->UpdateFirmware(pDevice, strError, &progress, CProgramFolder::Path());
    // Success shows the reconnect text; any other result shows what UpdateFirmware put into
    // strError.
    Prompts()->Message(this, QMessageBox::Information, ProductName(),
                       nResult == CDeviceManager::FirmwareSucceeded ? GetTradString(kTextReconnectUpdatedDevice)
                                                                    : strError,
                       QMessageBox::Ok, QMessageBox::NoButton);
}

// Stores the two check boxes, which unlike the speed and DMX settings have no effect until this
// runs. Without settings nothing is stored.
void CDevicePage::ApplyPage()
{
    CSettings *pSettings = GetSettings();
    if (!pSettings)
        return;
    // The trigger box belongs to the device form alone.
    if (m_bDevicesShown) {
        pSettings->bSaTriggers = m_pTriggers->isChecked();
        IMainWindow *pMain = GetMainWindow();
        if (pMain && pMain->IsStandAloneMode()) {
            IScrollSaWnd *pScroll = pMain->StandAloneWnd();
            // Either window may be missing even in stand-alone mode. The setting is stored before
            // the call, so the pane already finds the new value.
            if (IStandAloneWnd *pStandAlone = pScroll ? pScroll->StandAloneWnd() : nullptr)
                pStandAlone->SyncSaTriggersCheck();
        }
    }
    pSettings->bSelectNIDevices = m_pSelectNi->isChecked();
}

// Only renews texts; selections, values and enabled states stay as they are. The form without
// devices has just its message and the check box to change, so it returns early.
void CDevicePage::RetranslateUi()
{
    m_pSelectNi->setText(GetTradString(kTextSelectInterfaceManually));
    if (!m_bDevicesShown) {
        if (m_pNoDevice)
            m_pNoDevice->setText(NoDeviceText());
        return;
    }
    m_pFirmwareGroup->setTitle(GetTradString(kTextFirmware));
    m_pSpeedGroup->setTitle(GetTradString(kTextSpeed));
    // The labels keep the colon they were built with.
    m_pVersionLabel->setText(LabelText(242));
    m_pBreakLabel->setText(LabelText(249));
    m_pMabLabel->setText(LabelText(250));
    m_pPeriodLabel->setText(LabelText(251));
    m_pDelayLabel->setText(LabelText(252));
    m_pUpdateFirmware->setText(GetTradString(kTextUpdateFirmware));
    m_pDefault->setText(GetTradString(kTextDefault));
    m_pSpeedApply->setText(GetTradString(kTextApply));
    m_pDmxApply->setText(GetTradString(kTextApply));
    m_pTriggers->setText(GetTradString(kTextApplySaTriggers));
    // The universe entries and the device lines hold numbered texts too.
    FillUniverseCombos();
    const QList<CDevice *> &devices = m_pManager->Devices();
    // Bounded by both counts, because the manager's list can change while the dialog is open and
    // the rows do not follow it.
    for (int i = 0; i < m_pDeviceList->count() && i < devices.size(); ++i) {
        const CDevice *pDevice = devices.at(i);
        m_pDeviceList->item(i)->setText(
            DeviceLine(i + 1, pDevice, m_displayNames.value(i), pDevice->nDirection1, pDevice->nDirection2));
    }
}
