/*
 * Keeps a value box, a slider and a preset square on one level and hands changes to the show.
 * Whichever control moves, its slot updates the others and ends in ApplyLevel, which writes either
 * through the fixture or to the raw channel. ShowLevel runs the same path with m_bNoEcho set, so
 * the display and the colour partners refresh but the write is skipped. Partner strips are plain
 * pointers through which repaints and activ marks spread.
 */
#include "views/dmxsliderctrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/editableprogramstep.h"
#include "widgets/gdslider.h"
#include "widgets/slidermodectrl.h"
#include "model/fixture/fixture.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "views/dmxpresetctrl.h"
#include "views/shownuniverse.h"

const QColor CDmxSliderCtrl::kDefaultStart(240, 240, 255);
const QColor CDmxSliderCtrl::kDefaultEnd(200, 200, 215);

namespace {

constexpr int kNameLength = 6;
const QColor kOutline(160, 160, 160);

// Blocks all signals of the control during the call, so other listeners miss this change too. The
// blocker restores the earlier state on return.
template <typename T> void SetSilently(T *pControl, int nValue)
{
    const QSignalBlocker block(pControl);
    pControl->setValue(nValue);
}

} // namespace

CDmxSliderCtrl::CDmxSliderCtrl(int nUniverse, int nChannel, QWidget *pParent)
    : QWidget(pParent)
    , m_nChannel(static_cast<short>(nChannel))
    , m_nUniverse(nUniverse)
    , m_pSpin(new QSpinBox(this))
    , m_pSlider(new CGDSlider(Qt::Vertical, this))
    , m_pActiv(new CSliderModeCtrl(this))
    , m_pName(new QLabel(this))
    , m_pNumber(new QLabel(QStringLiteral("%1").arg(nChannel + 1), this))
    , m_pPreset(new CDmxPresetCtrl(nUniverse, this))
{
    setFixedWidth(kWidth);
    connect(m_pPreset, &CDmxPresetCtrl::presetChanged, this, &CDmxSliderCtrl::OnPresetValueChanged);

    m_pSpin->setFrame(false);
    m_pSpin->setRange(0, 255);
    m_pSpin->setAlignment(Qt::AlignLeft);
    m_pSpin->setFixedWidth(40);
    connect(m_pSpin, &QSpinBox::valueChanged, this, &CDmxSliderCtrl::OnSpinBoxValueChanged);

    m_pSlider->setRange(0, 255);
    m_pSlider->setTickPosition(QSlider::TicksBothSides);
    m_pSlider->setTickInterval(25);
    m_pSlider->setFixedWidth(kWidth);
    connect(m_pSlider, &QSlider::valueChanged, this, &CDmxSliderCtrl::OnSliderValueChanged);

    m_pName->setAlignment(Qt::AlignCenter);
    m_pName->setFrameShape(QFrame::StyledPanel);
    m_pNumber->setAlignment(Qt::AlignCenter);
    m_pNumber->setFrameShape(QFrame::StyledPanel);
    connect(m_pActiv, &CSliderModeCtrl::modeChanged, this, &CDmxSliderCtrl::OnActivModeChanged);
    m_pActiv->hide();

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(4);
    pLayout->addWidget(m_pName);
    auto *pPresetRow = new QHBoxLayout;
    pPresetRow->setContentsMargins(2, 0, 2, 0);
    pPresetRow->addWidget(m_pPreset);
    pLayout->addLayout(pPresetRow);
    auto *pSpinRow = new QHBoxLayout;
    pSpinRow->setContentsMargins(2, 0, 2, 2);
    pSpinRow->addWidget(m_pSpin);
    pLayout->addLayout(pSpinRow);
    pLayout->addWidget(m_pSlider);
    auto *pBottom = new QVBoxLayout;
    pBottom->setContentsMargins(0, 0, 0, 0);
    pBottom->setSpacing(0);
    pBottom->addWidget(m_pActiv);
    pBottom->addWidget(m_pNumber);
    pLayout->addLayout(pBottom);
}

void CDmxSliderCtrl::Assign(CFixture *pFixture, CProfileChannel *pChannel, CProfile *pProfile, const QColor &start,
                            const QColor &end)
{
    m_pFixture = pFixture;
    m_pChannel = pChannel;
    m_start = start;
    m_end = end;
    // A null channel gives an empty header and no tool tip.
    const QString strName = pChannel ? pChannel->strName : QString();
    m_pName->setText(strName.left(kNameLength));
    // The header shows the name's start; the whole name is its tool tip.
    m_pName->setToolTip(strName.size() > kNameLength ? strName : QString());
    // Has to follow setText, because it measures the label's current text.
    FitWidthToName();
    m_pActiv->SetColors(start, end);
    m_pPreset->SetChannel(pChannel, pProfile);
    update();
}

void CDmxSliderCtrl::Unassign()
{
    // The pointers go first, so the ShowLevel(0) below can't reach the old fixture or repaint old
    // partners.
    m_pFixture = nullptr;
    m_pChannel = nullptr;
    m_pPartner = nullptr;
    m_colorPartners = {};
    m_pPreset->Forget();
    m_pName->clear();
    m_pName->setToolTip(QString());
    FitWidthToName();
    m_start = kDefaultStart;
    m_end = kDefaultEnd;
    m_pActiv->SetColors(m_start, m_end);
    if (m_pSpin->value() != 0)
        ShowLevel(0);
    update();
}

void CDmxSliderCtrl::ShowLevel(int nValue)
{
    // This works because valueChanged reaches OnSpinBoxValueChanged inside setValue, while the
    // flag is still up. If the box already holds nValue, no signal comes and the slider and preset
    // square are not touched.
    const QScopedValueRollback<bool> noEcho(m_bNoEcho, true);
    m_pSpin->setValue(nValue);
}

int CDmxSliderCtrl::FixtureChannelIndex() const
{
    // Both numbers count from the start of the universe: strip 12 of a fixture at address 10 is
    // its channel 2. Without a fixture the result is -1.
    return m_pFixture ? m_nChannel - m_pFixture->nAddress : -1;
}

void CDmxSliderCtrl::ApplyLevel(int nValue)
{
    CShow *pShow = GetShow();
    // Nothing is written into a universe the show does not have.
    if (!pShow || !ShownWorkBuffer(m_nUniverse))
        return;
    // Clamped before the cast, since 300 would otherwise wrap to 44 instead of stopping at 255.
    const unsigned char ucValue = static_cast<unsigned char>(qBound(0, nValue, 255));
    if (m_pFixture) {
        // The group's colour changes with any of its levels.
        for (CDmxSliderCtrl *pOther : m_colorPartners) {
            if (pOther)
                pOther->PresetStrip()->update();
        }
        // The return comes after the repaints above, because a level that is only shown changes
        // the group's colour as well.
        if (m_bNoEcho)
            return;
        pShow->SetFixtureChannel(m_pFixture, FixtureChannelIndex(), ucValue);
        if (!IsEditableProgramStep())
            return;
        SetActivMark(true);
        // A partner takes precedence; the colour partners are marked only when there is none.
        if (m_pPartner) {
            m_pPartner->SetActivMark(true);
        } else {
            for (CDmxSliderCtrl *pOther : m_colorPartners) {
                if (pOther)
                    pOther->SetActivMark(true);
            }
        }
        return;
    }
    if (m_bNoEcho)
        return;
    pShow->SetDmxChannel(m_nUniverse, m_nChannel, ucValue);
    if (IsEditableProgramStep())
        SetActivMark(true);
}

void CDmxSliderCtrl::SetActivMark(bool bOn)
{
    m_pActiv->SetActive(bOn);
}

bool CDmxSliderCtrl::ActivMark() const
{
    return m_pActiv->IsActive();
}

void CDmxSliderCtrl::SetUniverse(int nUniverse)
{
    // The preset square reads the work buffer by its own universe number, so both must change
    // together. The shown level is not reloaded here.
    m_nUniverse = nUniverse;
    m_pPreset->SetUniverse(nUniverse);
}

int CDmxSliderCtrl::Value() const
{
    return m_pSpin->value();
}

void CDmxSliderCtrl::FitWidthToName()
{
    // 44 pixels is the strip's width; a header whose text needs more in the
    // current font (a wider font, a larger size) widens its strip instead of
    // losing its last letters.
    const QFontMetrics metrics(m_pName->font());
    // The frame on both sides plus 4 spare pixels. A text 45 wide with a 1-pixel frame needs 45 +
    // 2 + 4 = 51, so the strip grows from 44 to 51.
    const int nFrame = m_pName->frameWidth() * 2 + 4;
    const int nWidth = std::max(kWidth, metrics.horizontalAdvance(m_pName->text()) + nFrame);
    // The minimum width is compared as well, since the current width can match by chance while the
    // fixed limit is still the old one.
    if (nWidth != width() || minimumWidth() != nWidth)
        setFixedWidth(nWidth);
}

QString CDmxSliderCtrl::Name() const
{
    return m_pName->text();
}

// The three controls show one value: each slot moves the other two without
// their signals, so a change is applied exactly once.
void CDmxSliderCtrl::OnSpinBoxValueChanged(int nValue)
{
    SetSilently(m_pSlider, nValue);
    ShowPresetLevel(nValue);
    ApplyLevel(nValue);
}

void CDmxSliderCtrl::OnSliderValueChanged(int nValue)
{
    SetSilently(m_pSpin, nValue);
    ShowPresetLevel(nValue);
    ApplyLevel(nValue);
}

void CDmxSliderCtrl::OnPresetValueChanged(int nValue)
{
    // The preset square set its own level before it emitted the signal, so only the other two
    // controls need moving.
    SetSilently(m_pSpin, nValue);
    SetSilently(m_pSlider, nValue);
    ApplyLevel(nValue);
}

void CDmxSliderCtrl::ShowPresetLevel(int nValue)
{
    m_pPreset->SetLevel(nValue);
    m_pPreset->update();
}

void CDmxSliderCtrl::OnActivModeChanged(bool bActiv)
{
    if (bActiv) {
        // Switching on writes the present value explicitly, because the value has not changed and
        // no valueChanged would do it.
        ApplyLevel(m_pSpin->value());
        return;
    }
    CShow *pShow = GetShow();
    if (!pShow || !ShownWorkBuffer(m_nUniverse))
        return;
    // The 0 is only shown; giving up the channel is left to the calls on the show below.
    if (m_pSpin->value() != 0)
        ShowLevel(0);
    if (m_pFixture) {
        pShow->DeactivateFixtureChannel(m_pFixture, FixtureChannelIndex(), false);
        if (m_pPartner)
            m_pPartner->SetActivMark(false);
    } else {
        pShow->ReleaseChannel(m_nUniverse, m_nChannel);
    }
}

void CDmxSliderCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter.fillRect(rect(), gradient);
    painter.setPen(kOutline);
    // The outline lies just outside the frameless box: one that covers x 2 to 41 gets lines at 1
    // and 42.
    painter.drawRect(m_pSpin->geometry().adjusted(-1, -1, 0, 0));
}
