/*
 * Builds the live board's control panels and turns presses, colour picks and slider moves into
 * calls on the show that GetShow() returns. The command buttons, the colour panel and the two
 * masters each write to the show first and then emit a signal, which CLiveWnd uses to inform the
 * remote clients. CMasterWnd fixes the sequence of write, reapply and report, while CDimmerWnd and
 * CSpeedWnd supply the show field behind it. A show must exist before CColorWnd is built, because
 * its constructor reads the override flag.
 */
#include "show_ui/livecontrols.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "widgets/titlewnd.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

// A tool-bar picture, or its switched-on form ("...Sel").
QIcon LiveIcon(const char *pszName, bool bOn = false)
{
    // Both placeholders are filled in one call: "Pause" with bOn set gives
    // ".../Live/PauseSel.png", without it ".../Live/Pause.png".
    return QIcon(QStringLiteral(":/GDProject/Images/Live/%1%2.png")
                     .arg(QLatin1String(pszName), bOn ? QStringLiteral("Sel") : QString()));
}

QPushButton *ToolButton(const char *pszIcon, QWidget *pParent)
{
    QPushButton *pButton = new QPushButton(pParent);
    pButton->setIcon(LiveIcon(pszIcon));
    pButton->setIconSize(QSize(48, 48));
    pButton->setFixedSize(60, 60);
    return pButton;
}

} // namespace

// ---- CLiveToolBarWnd

CLiveToolBarWnd::CLiveToolBarWnd(QWidget *pParent)
    : QWidget(pParent)
{
    m_pBlackOut = ToolButton("BlackOut", this);
    m_pBeamOn = ToolButton("BeamOn", this);
    m_pNext = ToolButton("Next", this);
    m_pPause = ToolButton("Pause", this);
    // The commands hang on pressed, not clicked, so they act as the button goes down rather than
    // on its release.
    connect(m_pBlackOut, &QPushButton::pressed, this, &CLiveToolBarWnd::OnBlackOut);
    connect(m_pBeamOn, &QPushButton::pressed, this, &CLiveToolBarWnd::OnBeamOn);
    connect(m_pNext, &QPushButton::pressed, this, &CLiveToolBarWnd::OnNext);
    connect(m_pPause, &QPushButton::pressed, this, &CLiveToolBarWnd::OnPause);

    QHBoxLayout *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *pButton : {m_pBlackOut, m_pBeamOn, m_pNext, m_pPause})
        pRow->addWidget(pButton);
    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    setFixedHeight(80);
}

namespace {

using LiveSwitch = void (CShow::*)(bool);

// Black-out and beam on exclude each other: switching one clears the other
// first, and each button shows its own flag.
void ToggleExclusive(CShow &show, bool bFlag, LiveSwitch setFlag, QPushButton *pButton, const char *pszIcon,
                     bool bOther, LiveSwitch setOther, QPushButton *pOther, const char *pszOtherIcon)
{
    // The other switch is cleared before this one is set, so the show is not given both at once.
    // If the other is already off, its setter and icon are left alone.
    if (bOther) {
        (show.*setOther)(false);
        pOther->setIcon(LiveIcon(pszOtherIcon));
    }
    (show.*setFlag)(!bFlag);
    // bFlag is a copy taken before the setters ran, so !bFlag is still the new state here.
    pButton->setIcon(LiveIcon(pszIcon, !bFlag));
}

} // namespace

void CLiveToolBarWnd::ToggleBlackOut()
{
    CShow *pShow = GetShow();
    const CLiveControl &live = pShow->liveControl;
    // Both flags are passed by value, so they hold the state before the toggle. With beam on lit
    // and black-out dark, the call gets false and true: SetFullOn(false) runs, then
    // SetBlackOut(true), and the icons end as "BeamOn" and "BlackOutSel".
    ToggleExclusive(*pShow, live.bBlack, &CShow::SetBlackOut, m_pBlackOut, "BlackOut", live.bFull, &CShow::SetFullOn,
                    m_pBeamOn, "BeamOn");
}

void CLiveToolBarWnd::ToggleBeamOn()
{
    CShow *pShow = GetShow();
    const CLiveControl &live = pShow->liveControl;
    ToggleExclusive(*pShow, live.bFull, &CShow::SetFullOn, m_pBeamOn, "BeamOn", live.bBlack, &CShow::SetBlackOut,
                    m_pBlackOut, "BlackOut");
}

void CLiveToolBarWnd::TogglePause()
{
    CShow *pShow = GetShow();
    pShow->SetPaused(!pShow->IsPaused());
    // The picture follows the state read back from the show after the switch.
    m_pPause->setIcon(LiveIcon("Pause", pShow->IsPaused()));
}

void CLiveToolBarWnd::NextSilently()
{
    CShow *pShow = GetShow();
    // Without a player, or with a player that holds no scene, there is nothing to go on from and
    // the command does nothing. OnNext still emits its signal then.
    if (!pShow->Player() || !pShow->Player()->pScene)
        return;
    pShow->PlayNext(pShow->Player()->pScene, false, true);
}

void CLiveToolBarWnd::OnBlackOut()
{
    ToggleBlackOut();
    // Only this signal goes out even when the toggle also cleared beam on. CLiveWnd answers it by
    // sending both flags, so the clients still learn of the two changes.
    emit boChanged(GetShow()->liveControl.bBlack);
}

void CLiveToolBarWnd::OnBeamOn()
{
    ToggleBeamOn();
    emit whiteChanged(GetShow()->liveControl.bFull);
}

void CLiveToolBarWnd::OnNext()
{
    NextSilently();
    emit nextChanged(true);
}

void CLiveToolBarWnd::OnPause()
{
    TogglePause();
    emit pauseChanged(GetShow()->IsPaused());
}

// ---- CColorWnd

CColorWnd::CColorWnd(QWidget *pParent)
    : QWidget(pParent)
{
    m_pTitle = new CTitleWnd(GetTradString(kTextColor), this);
    m_pCheck = new QCheckBox(GetTradString(kTextLiveColor), this);
    // The box takes the show's state before the signal is connected, so building the panel neither
    // writes to the show nor reports a colour.
    m_pCheck->setChecked(GetShow()->liveControl.bColorOverride);
    connect(m_pCheck, &QCheckBox::stateChanged, this, &CColorWnd::OnCheckColor);
    m_pPicker = new CColorPicker(false, false, true, false, this);
    connect(m_pPicker, &CColorPicker::colorChanged, this, &CColorWnd::OnColorChanged);

    QHBoxLayout *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->addWidget(m_pPicker);
    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pCheck);
    pLayout->addLayout(pRow);
}

void CColorWnd::ApplyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    // Stores and reports the colour only; switching the override on is left to OnCheckColor.
    GetShow()->SetOverrideColor(ucR, ucG, ucB, ucW);
    emit colorChanged(ucR, ucG, ucB, ucW, bWChan, true);
}

void CColorWnd::OnCheckColor(int state)
{
    const bool bOn = state == Qt::Checked;
    GetShow()->SetColorOverride(bOn);
    if (bOn) {
        // The override starts with the colour the picker is showing, not with whatever was stored
        // before.
        const RgbwColor colour = m_pPicker->GetColor();
        ApplyColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW);
    } else {
        emit colorChanged(0, 0, 0, 0, bWChan, false);
    }
}

void CColorWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    const CLiveControl &live = GetShow()->liveControl;
    if (!live.bLiveMode)
        return;
    // Picking a colour also switches the override on. Ticking the box runs OnCheckColor at once,
    // so the override is set before ApplyColor below stores the picked colour.
    if (!live.bColorOverride)
        m_pCheck->setChecked(true);
    ApplyColor(ucR, ucG, ucB, ucW);
}

void CColorWnd::Retranslate()
{
    m_pTitle->SetTitle(GetTradString(kTextColor));
    m_pCheck->setText(GetTradString(kTextLiveColor));
}

void CColorWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(220, 220, 220));
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
    // rectangle is shrunk by one to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- CMasterWnd

CMasterWnd::CMasterWnd(int nTitleText, QWidget *pParent)
    : QWidget(pParent)
    , m_nTitleText(nTitleText)
{
    m_pTitle = new CTitleWnd(GetTradString(nTitleText), this);
    m_pSlider = new CSliderCtrl(QString(), true, this);
    m_pSlider->SetRange(0, 100);
    // Set before the connection below: a change signalled now would reach ChangeTo while the
    // derived class, which implements SetMaster and Report, is not yet constructed. The value
    // matches the initial m_nSliderValue.
    m_pSlider->SetValue(50);
    connect(m_pSlider, &CSliderCtrl::valueChanged, this, [this](int nValue) {
        if (nValue == m_nSliderValue)
            return;
        // Remembered before ChangeTo, so a second report of the same value is dropped by the test
        // above.
        m_nSliderValue = nValue;
        ChangeTo(nValue);
    });
    m_pDefault = new QPushButton(this);
    m_pDefault->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Default.png")));
    m_pDefault->setFixedWidth(40);
    connect(m_pDefault, &QPushButton::pressed, this, [this] { Default(); });

    QVBoxLayout *pColumn = new QVBoxLayout;
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->addSpacing(20);
    pColumn->addWidget(m_pDefault);
    pColumn->addStretch(1);
    QHBoxLayout *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->addLayout(pColumn);
    pRow->addWidget(m_pSlider);
    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
    pLayout->addLayout(pRow);
}

void CMasterWnd::ChangeTo(int nValue)
{
    SetMaster(nValue);
    Reapply();
    Report(nValue);
}

void CMasterWnd::Default()
{
    // The direct call writes and reports 50 even when the slider already stands there and its
    // handler would drop the value.
    ChangeTo(50);
    m_pSlider->SetValue(50);
}

void CMasterWnd::Set(int nValue)
{
    ChangeTo(nValue);
    m_pSlider->SetValue(nValue);
}

void CMasterWnd::SetLevel(int nValue)
{
    // Out-of-range input is limited before it reaches the show: 130 becomes 100 and -5 becomes 0.
    // Unlike Set, this method does not call Report itself, so a value the slider already shows is
    // written but not reported.
    nValue = std::clamp(nValue, 0, 100);
    SetMaster(nValue);
    Reapply();
    // The spin box reports the new value through the slider's signal.
    m_pSlider->SetValue(nValue);
}

void CMasterWnd::StepUp()
{
    // Steps start from the show's value, not the slider's, and stop at the end of the range: 95
    // gives min(105, 100) = 100.
    Set(std::min(Master() + 10, 100));
}

void CMasterWnd::StepDown()
{
    // Likewise at the bottom: 4 gives max(-6, 0) = 0.
    Set(std::max(Master() - 10, 0));
}

void CMasterWnd::Retranslate()
{
    m_pTitle->SetTitle(GetTradString(m_nTitleText));
}

// ---- CDimmerWnd and CSpeedWnd

CDimmerWnd::CDimmerWnd(QWidget *pParent)
    : CMasterWnd(143, pParent)
{}

int CDimmerWnd::Master() const
{
    return GetShow()->liveControl.nLevelMaster;
}

void CDimmerWnd::SetMaster(int nValue)
{
    GetShow()->SetLevelMaster(nValue);
}

// Runs after SetMaster in both ChangeTo and SetLevel, so the recomputation already sees the new
// level.
void CDimmerWnd::Reapply()
{
    GetShow()->ReapplyMasters();
}

CSpeedWnd::CSpeedWnd(QWidget *pParent)
    : CMasterWnd(110, pParent)
{}

int CSpeedWnd::Master() const
{
    return GetShow()->liveControl.nSpeedMaster;
}

// With no Reapply override here, the base class's empty one runs between this write and the
// report.
void CSpeedWnd::SetMaster(int nValue)
{
    GetShow()->SetSpeedMaster(nValue);
}
