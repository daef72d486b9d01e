/*
 * Keeps a colour wheel, level columns, mode strips and swatches in step on one colour, which is
 * read from and written to the wheel. A column or strip handler reads the wheel, alters one
 * channel and loads the result back; the wheel calls NotifyColor unless the load is silent, and
 * that emits colorChanged. The handlers use the wheel without a null test, so both layout builders
 * must create it before a column, strip or check box can signal. Automatic white is shared through
 * the settings and applied to the wheel and the W column together.
 */
#include "widgets/colorpicker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/colorcircle.h"
#include "widgets/colorpreset.h"
#include "widgets/editableprogramstep.h"
#include "widgets/gdslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// These values index the columns, the mode strips and the colour tables alike. White comes last,
// so loops up to ChanB cover just the channels that fit the three-element rgb arrays below.
enum
{
    ChanR = 0,
    ChanG = 1,
    ChanB = 2,
    ChanW = 3
};

// Automatic white is a program-wide setting; without settings it is off.
bool AutoWhiteSetting()
{
    const CSettings *pSettings = GetSettings();
    return pSettings && pSettings->bWChanAuto;
}

// The column gradients (light, dark) for R, G and B.
struct SColumnColors
{
    QColor light;
    QColor dark;
};

const SColumnColors kRgbColumns[3] = {{QColor(255, 166, 176), QColor(255, 58, 74)},
                                      {QColor(176, 255, 150), QColor(102, 255, 64)},
                                      {QColor(152, 176, 255), QColor(80, 112, 255)}};
// Still indexed by red, green and blue: the first pair is cyan because in CMY mode the red column
// shows 255 minus red.
const SColumnColors kCmyColumns[3] = {{QColor(188, 240, 255), QColor(122, 230, 255)},
                                      {QColor(255, 176, 255), QColor(255, 96, 236)},
                                      {QColor(255, 242, 192), QColor(255, 246, 88)}};

// The fixed swatch row, left to right.
const QColor kFixedColors[8] = {QColor(255, 0, 0), QColor(255, 0, 255), QColor(0, 0, 255),     QColor(0, 255, 255),
                                QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 255, 255), QColor(0, 0, 0)};

// The fixed row reads kFixedColors up to this count, so it must not exceed the eight entries
// there.
constexpr int kSwatchesPerRow = 8;

} // namespace

CColorPicker::CColorPicker(bool bSliderLayout, bool bCmy, bool bWhite, bool bBackground, QWidget *pParent)
    : QWidget(pParent)
    , m_bCmy(bCmy)
    , m_bWhite(bWhite)
    , m_bBackground(bBackground)
{
    if (bSliderLayout)
        BuildSliderLayout();
    else
        BuildCompactLayout();
    // An explicit hide keeps the strips hidden when the picker itself is shown; ShowModes has to
    // bring them back.
    HideModeControls();
    // The silent load also brings the columns (and an automatic W) in step.
    m_pCircle->SetColor(255, 255, 255, 0, true);
}

CSliderCtrl *CColorPicker::NewColumn(bool bWide)
{
    CSliderCtrl *pColumn = new CSliderCtrl(QString(), bWide, this);
    pColumn->SetRange(0, 255);
    return pColumn;
}

CPresetModeCtrl *CColorPicker::NewModeStrip()
{
    CPresetModeCtrl *pStrip = new CPresetModeCtrl(this);
    pStrip->setFixedWidth(48);
    return pStrip;
}

void CColorPicker::BuildSliderLayout()
{
    QHBoxLayout *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(6, 6, 2, 6);
    QVBoxLayout *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->setSpacing(0);

    // Only the tint differs between the two modes here; the inversion of the level is done in
    // OnColumnChanged.
    const SColumnColors *pColors = m_bCmy ? kCmyColumns : kRgbColumns;
    for (int nChan = ChanR; nChan <= ChanB; ++nChan) {
        m_pColumns[nChan] = NewColumn(false);
        m_pColumns[nChan]->SetColors(pColors[nChan].light, pColors[nChan].dark);
    }
    connect(m_pColumns[ChanR], &CSliderCtrl::valueChanged, this, &CColorPicker::OnRValueChanged);
    connect(m_pColumns[ChanG], &CSliderCtrl::valueChanged, this, &CColorPicker::OnGValueChanged);
    connect(m_pColumns[ChanB], &CSliderCtrl::valueChanged, this, &CColorPicker::OnBValueChanged);
    if (m_bWhite) {
        m_pColumns[ChanW] = NewColumn(false);
        m_pColumns[ChanW]->SetColors(QColor(255, 255, 255), QColor(220, 220, 220));
        connect(m_pColumns[ChanW], &CSliderCtrl::valueChanged, this, &CColorPicker::OnWValueChanged);
        m_pAutoWhite = new QCheckBox(GetTradString(kTextAutomaticWhite), this);
        // The box is set before its signal is connected. Otherwise a stored "on" would run
        // OnCheckWChanAuto now, while m_pCircle is still null.
        m_pAutoWhite->setChecked(AutoWhiteSetting());
        connect(m_pAutoWhite, &QCheckBox::stateChanged, this, &CColorPicker::OnCheckWChanAuto);
    }

    const int nChannels = m_bWhite ? 4 : 3;
    for (int nChan = 0; nChan < nChannels; ++nChan)
        m_pModeStrips[nChan] = NewModeStrip();
    connect(m_pModeStrips[ChanR], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnRModeChanged);
    connect(m_pModeStrips[ChanG], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnGModeChanged);
    connect(m_pModeStrips[ChanB], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnBModeChanged);
    if (m_bWhite)
        connect(m_pModeStrips[ChanW], &CPresetModeCtrl::modeChanged, this, &CColorPicker::OnWModeChanged);

    m_pFixedRow = new CColorPreset(kSwatchesPerRow, false, this);
    for (int i = 0; i < kSwatchesPerRow; ++i)
        m_pFixedRow->SetColor(i, kFixedColors[i]);
    m_pSavedRow = new CColorPreset(kSwatchesPerRow, true, this);
    LoadSavedPresets();

    // The wheel takes the columns it drives, so they must exist first. Without white the W pointer
    // is null.
    m_pCircle = new CColorCircle(m_bCmy, false, m_pColumns[ChanR], m_pColumns[ChanG], m_pColumns[ChanB],
                                 m_pColumns[ChanW], this);

    QHBoxLayout *pColumnRow = new QHBoxLayout;
    pColumnRow->setContentsMargins(0, 0, 0, 0);
    pColumnRow->setSpacing(2);
    QHBoxLayout *pStripRow = new QHBoxLayout;
    pStripRow->setContentsMargins(0, 0, 0, 0);
    pStripRow->setSpacing(2);
    for (int nChan = 0; nChan < nChannels; ++nChan) {
        pColumnRow->addWidget(m_pColumns[nChan]);
        pStripRow->addWidget(m_pModeStrips[nChan]);
    }
    QVBoxLayout *pLevels = new QVBoxLayout;
    pLevels->setSpacing(2);
    pLevels->addLayout(pColumnRow);
    pLevels->addLayout(pStripRow);
    if (m_bWhite) {
        QVBoxLayout *pLeft = new QVBoxLayout;
        pLeft->setSpacing(6);
        pLeft->addLayout(pLevels);
        pLeft->addWidget(m_pAutoWhite);
        pMain->addLayout(pLeft);
        // This has to wait until the wheel exists, because ApplyAutoWhite sets the wheel's curve
        // as well as the column's state.
        if (AutoWhiteSetting())
            ApplyAutoWhite(true);
    } else {
        pMain->addLayout(pLevels);
    }

    pRight->addWidget(m_pFixedRow);
    pRight->addWidget(m_pCircle);
    QHBoxLayout *pSavedRow = new QHBoxLayout;
    pSavedRow->addWidget(m_pSavedRow);
    pSavedRow->addSpacing(8);
    pRight->addLayout(pSavedRow);
    pRight->addStretch();
    pMain->addLayout(pRight);

    setFixedWidth(m_bWhite ? 432 : 380);
    setMinimumHeight(238);
}

void CColorPicker::BuildCompactLayout()
{
    QHBoxLayout *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(6, 6, 2, 6);
    if (m_bWhite) {
        m_pColumns[ChanW] = NewColumn(true);
        connect(m_pColumns[ChanW], &CSliderCtrl::valueChanged, this, &CColorPicker::OnWValueChanged);
        QHBoxLayout *pWhiteRow = new QHBoxLayout;
        pWhiteRow->setContentsMargins(0, 0, 0, 0);
        pWhiteRow->setSpacing(2);
        pWhiteRow->addWidget(m_pColumns[ChanW]);
        pMain->addLayout(pWhiteRow);
    }
    // There are no R, G and B columns in this layout, so the wheel gets null for them and
    // FocusNextChannel does nothing.
    m_pCircle = new CColorCircle(m_bCmy, true, nullptr, nullptr, nullptr, m_pColumns[ChanW], this);
    QVBoxLayout *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->setSpacing(0);
    pRight->addWidget(m_pCircle);
    pMain->addLayout(pRight);
    if (m_bWhite && AutoWhiteSetting())
        ApplyAutoWhite(true);
    setFixedWidth(m_bWhite ? 360 : 320);
}

void CColorPicker::LoadSavedPresets()
{
    const CSettings *pSettings = GetSettings();
    if (!pSettings || !m_pSavedRow)
        return;
    // Both limits count: one is the size of the row, the other the size of the settings array.
    // Swatches beyond either keep their white.
    for (int i = 0; i < kSwatchesPerRow && i < CSettings::kColorPresets; ++i)
        m_pSavedRow->SetColor(i, pSettings->clrPresets[i]);
}

void CColorPicker::ApplyAutoWhite(bool bAuto)
{
    // The W column is disabled while white is automatic, so the user cannot move a level that the
    // wheel's curve determines. The wheel is not refreshed here; callers that need the displayed
    // colour brought up to date do that afterwards.
    m_pCircle->SetWhiteCurve(bAuto ? 1 : 0);
    if (m_pColumns[ChanW])
        m_pColumns[ChanW]->setEnabled(!bAuto);
}

RgbwColor CColorPicker::GetColor() const
{
    return m_pCircle->GetColor();
}

CSliderCtrl *CColorPicker::GetColumn(int nChan) const
{
    return nChan >= 0 && nChan < 4 ? m_pColumns[nChan] : nullptr;
}

CPresetModeCtrl *CColorPicker::GetModeStrip(int nChan) const
{
    return nChan >= 0 && nChan < 4 ? m_pModeStrips[nChan] : nullptr;
}

void CColorPicker::SetModes(int nR, int nG, int nB, int nW)
{
    // The array is in channel order, so nW falls on the W strip and is dropped when that strip is
    // null.
    const int nModes[4] = {nR, nG, nB, nW};
    for (int nChan = 0; nChan < 4; ++nChan)
        if (m_pModeStrips[nChan])
            m_pModeStrips[nChan]->SetMode(nModes[nChan]);
}

void CColorPicker::ShowModes()
{
    for (CPresetModeCtrl *pStrip : m_pModeStrips)
        if (pStrip)
            pStrip->show();
}

void CColorPicker::HideModeControls()
{
    for (CPresetModeCtrl *pStrip : m_pModeStrips)
        if (pStrip)
            pStrip->hide();
}

void CColorPicker::ShowWhite(bool bShow)
{
    CSliderCtrl *pWhite = m_pColumns[ChanW];
    if (!m_bWhite || !pWhite)
        return;
    if (bShow) {
        pWhite->show();
        // The setting is read again on each showing, since another picker may have changed it
        // while this column was hidden. Refresh then lets the wheel apply the curve to its present
        // colour.
        ApplyAutoWhite(AutoWhiteSetting());
        m_pCircle->Refresh();
        setFixedWidth(360);
    } else {
        pWhite->hide();
        setFixedWidth(320);
    }
}

void CColorPicker::FocusNextChannel()
{
    if (!m_pColumns[ChanR] || !m_pColumns[ChanG] || !m_pColumns[ChanB])
        return;
    // Red is the default target, which covers both the wrap from blue and the case where no column
    // has the focus yet.
    QWidget *pNext = m_pColumns[ChanR]->GetSlider();
    if (m_pColumns[ChanR]->GetSlider()->hasFocus())
        pNext = m_pColumns[ChanG]->GetSlider();
    else if (m_pColumns[ChanG]->GetSlider()->hasFocus())
        pNext = m_pColumns[ChanB]->GetSlider();
    pNext->setFocus(Qt::OtherFocusReason);
}

void CColorPicker::RetranslateUi()
{
    if (m_pAutoWhite)
        m_pAutoWhite->setText(GetTradString(kTextAutomaticWhite));
}

void CColorPicker::NotifyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    // The strips go back to mode 0 before the signal is sent, so a listener that reads them sees
    // every channel on. Testing the R strip is enough to tell the slider layout from the compact
    // one.
    if (m_pModeStrips[ChanR] && IsEditableProgramStep())
        SetModes(0, 0, 0, 0);
    emit colorChanged(ucR, ucG, ucB, ucW);
}

void CColorPicker::OnColumnChanged(int nChan, int nLevel)
{
    // While the wheel is dragged it drives the columns, not the other way.
    if (m_pCircle->IsButtonDown())
        return;
    const RgbwColor current = m_pCircle->GetColor();
    int rgb[3] = {current.ucR, current.ucG, current.ucB};
    // In CMY mode a column at 55 means channel value 200. Starting from white, moving the first
    // column to 55 therefore loads (200, 255, 255).
    const int nChannel = m_bCmy ? 255 - nLevel : nLevel;
    // A column echoing what the wheel just loaded changes nothing; passing
    // it on would only repeat the same colour to every listener.
    if (rgb[nChan] == nChannel)
        return;
    rgb[nChan] = nChannel;
    // The silent flag is off, so this load is what sends the user's change on through NotifyColor.
    m_pCircle->SetRgb(QColor(rgb[0], rgb[1], rgb[2]), false);
}

void CColorPicker::OnRValueChanged(int value)
{
    OnColumnChanged(ChanR, value);
}

void CColorPicker::OnGValueChanged(int value)
{
    OnColumnChanged(ChanG, value);
}

void CColorPicker::OnBValueChanged(int value)
{
    OnColumnChanged(ChanB, value);
}

void CColorPicker::OnWValueChanged(int value)
{
    if (m_pCircle->IsButtonDown())
        return;
    const RgbwColor current = m_pCircle->GetColor();
    // An echo of the level the wheel already holds stops here, as in OnColumnChanged, so wheel and
    // column do not keep calling each other.
    if (current.ucW == value)
        return;
    // White is set before the unchanged red, green and blue are loaded again with the silent flag
    // off, so the wheel already has the new level when it reports the colour.
    m_pCircle->SetWhite(static_cast<unsigned char>(value));
    m_pCircle->SetRgb(QColor(current.ucR, current.ucG, current.ucB), false);
}

void CColorPicker::OnCheckWChanAuto(int state)
{
    const bool bAuto = state == Qt::Checked;
    // Without settings the choice still applies to this picker but is not kept. Other pickers that
    // are already open are not told.
    if (CSettings *pSettings = GetSettings())
        pSettings->bWChanAuto = bAuto;
    ApplyAutoWhite(bAuto);
    m_pCircle->Refresh();
}

void CColorPicker::OnModeChanged(int nChan, bool bActiv)
{
    // Only switching off changes the colour; switching on leaves the level as it is. During a
    // wheel drag the colour is left alone, but modeChanged is still emitted.
    if (!bActiv && !m_pCircle->IsButtonDown()) {
        const RgbwColor current = m_pCircle->GetColor();
        int rgb[3] = {current.ucR, current.ucG, current.ucB};
        if (nChan == ChanW)
            m_pCircle->SetWhite(0);
        else
            rgb[nChan] = m_bCmy ? 255 : 0; // the column then shows 0
        // Listeners get no colorChanged for this load; they learn of the switch from modeChanged
        // below, and by then GetColor returns the cleared channel.
        m_pCircle->SetRgb(QColor(rgb[0], rgb[1], rgb[2]), true);
    }
    emit modeChanged(nChan, bActiv);
}

void CColorPicker::OnRModeChanged(bool bActiv)
{
    OnModeChanged(ChanR, bActiv);
}

void CColorPicker::OnGModeChanged(bool bActiv)
{
    OnModeChanged(ChanG, bActiv);
}

void CColorPicker::OnBModeChanged(bool bActiv)
{
    OnModeChanged(ChanB, bActiv);
}

void CColorPicker::OnWModeChanged(bool bActiv)
{
    OnModeChanged(ChanW, bActiv);
}

void CColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_bBackground)
        painter.fillRect(rect(), QColor(200, 200, 215));
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline extends one pixel past the given width and height, so the rectangle is
    // reduced to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
