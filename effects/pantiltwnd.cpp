/*
 * Shows and edits a pan/tilt position as two or four bytes, and plays an effect's steps onto the
 * fixtures as a preview. A change from a slider, a preset or the centre button goes first to the
 * grid, then to the sliders through ShowValues, and leaves as posChanged. The grid holds the
 * position that the slider slots read back, so it has to be updated before the sliders. m_bGuard
 * mutes the slider echoes and posChanged while values are written silently. The preview runs only
 * while PreviewTick is called, blending the current step into the next for each target.
 */
#include "effects/pantiltwnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/editableprogramstep.h"
#include "widgets/gdslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/iprompts.h"
#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/composition.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

constexpr int kPresetButtons = 5;
constexpr int kButton = 20;
const QColor kFrame(160, 160, 160);

} // namespace

// ---- CPosPreset

CPosPreset::CPosPreset(int nCount, CPanTiltWnd *pOwner)
    : QWidget(pOwner)
    , m_nCount(std::max(0, nCount))
    , m_pOwner(pOwner)
{
    // Both lists get their full length here because Layout and SetPosition write by index without
    // growing them.
    m_rects.resize(m_nCount);
    m_positions.fill(QPoint(0, 0), m_nCount);
    setMinimumWidth(25 * m_nCount + 5);
    setFixedHeight(22);
    Layout();
}

// Changes only what the button shows and recalls; the settings are written by OnSavePos alone. An
// index outside the buttons is ignored.
void CPosPreset::SetPosition(int n, const QPoint &pt)
{
    if (n < 0 || n >= m_nCount)
        return;
    m_positions[n] = pt;
    update();
}

void CPosPreset::Layout()
{
    const int n = m_nCount;
    // The free width is shared by the n gaps between and beside the buttons: at the minimum width
    // of 130 with 5 buttons, (130 - 100) / 6 gives 5 pixels. Dividing by n + 1 also keeps a count
    // of zero valid.
    const int gap = (width() - kButton * n) / (n + 1);
    const int top = (height() - kButton) / 2;
    for (int i = 0; i < n; ++i)
        m_rects[i] = QRect(gap + i * (gap + kButton), top, kButton, kButton);
}

void CPosPreset::resizeEvent(QResizeEvent *)
{
    Layout();
}

void CPosPreset::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_nCount; ++i) {
        const QRect &r = m_rects.at(i);
        painter.fillRect(r, Qt::white);
        painter.setPen(QPen(kFrame, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(r.left() + 10, r.top(), r.left() + 10, r.bottom());
        painter.drawLine(r.left(), r.top() + 10, r.right(), r.top() + 10);
        painter.setPen(QPen(kFrame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right(), r.bottom())));
        // Scales a 16-bit value to the 20-pixel button: 0 gives 0, 32639 gives 9 and 65535 gives
        // 20. The product peaks at 1310700, so it fits an int.
        const int u = m_positions.at(i).x() * kButton / 65535;
        const int v = m_positions.at(i).y() * kButton / 65535;
        painter.setPen(QPen(Qt::red, 1));
        // v is subtracted because tilt grows upwards while widget y grows downwards. A tilt of 0
        // puts the dot at the bottom edge, 18 to 20 pixels below the top.
        painter.drawEllipse(QRect(QPoint(r.left() + u - 2, r.top() + 18 - v), QPoint(r.left() + u, r.top() + 20 - v)));
    }
}

void CPosPreset::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    int nHit = -1;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_rects.at(i).contains(pt)) {
            nHit = i;
            break;
        }
    }
    if (nHit < 0 || !m_pOwner)
        return;
    // Every button but the right one recalls the stored position; the right one opens the save
    // menu.
    if (pEvent->button() != Qt::RightButton) {
        const QPoint pos = m_positions.at(nHit);
        // ShowValues emits posChanged only with the guard down, so it is cleared before the
        // recall.
        m_pOwner->ClearGuard();
        // The grid takes the position before the sliders do, since a pan slider echo reads the
        // tilt from the grid and would otherwise bring the old one back.
        m_pOwner->Grid()->SetCurrentValue(pos.x(), pos.y());
        // Splits each 16-bit value into coarse and fine bytes: 32639 becomes 127 and 127, as 127 *
        // 256 + 127 is 32639.
        m_pOwner->ShowValues(static_cast<unsigned char>(pos.x() / 256), static_cast<unsigned char>(pos.y() / 256),
                             static_cast<unsigned char>(pos.x() % 256), static_cast<unsigned char>(pos.y() % 256));
        update();
        return;
    }
    QMenu menu(this);
    QAction *pSave =
        menu.addAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/Save.png")), GetTradString(kTextSave));
    // The slot has no parameter for the button, so the index travels in the action's data and is
    // read back through sender().
    pSave->setData(nHit);
    connect(pSave, &QAction::triggered, this, &CPosPreset::OnSavePos);
    Prompts()->PopupMenu(menu, mapToGlobal(pt));
}

void CPosPreset::OnSavePos()
{
    auto *pAction = qobject_cast<QAction *>(sender());
    if (!pAction || !m_pOwner)
        return;
    bool bOk = false;
    const int n = pAction->data().toInt(&bOk);
    if (!bOk || n < 0 || n >= m_nCount)
        return;
    // Saves the full 16-bit position the grid holds at this moment, not the bytes shown on the
    // sliders.
    const QPoint pos(m_pOwner->Grid()->CurrentPan(), m_pOwner->Grid()->CurrentTilt());
    m_positions[n] = pos;
    // The settings array may be shorter than the row of buttons; a position beyond it is kept in
    // this widget only.
    if (n < CSettings::kPosPresets) {
        if (CSettings *pSettings = GetSettings())
            pSettings->ptPresets[n] = pos;
    }
    update();
}

// ---- CPanTiltWnd

CPanTiltWnd::CPanTiltWnd(bool bFine, bool bTinted, CEffectGenerator *pGenerator, QWidget *pParent)
    : QWidget(pParent)
    , m_bFine(bFine)
    , m_bTinted(bTinted)
    , m_pGenerator(pGenerator)
{
    // The grid comes first because the slider slots and GetPrecision use it without a null check.
    m_pGrid = new CPanTiltGrid(pGenerator, this);
    const CSettings *pSettings = GetSettings();
    const int nPrecision = pSettings ? pSettings->nPTPrecision : 8;
    // Precision and speed run in opposite directions: precision 1 gives a factor of 1.0, the
    // fallback 8 gives 0.3 and 10 gives 0.1.
    m_pGrid->SetSpeedFactor(float(11 - nPrecision) / 10.0f);

    m_pPan = new CSliderCtrl(QStringLiteral("X"), false, this);
    m_pTilt = new CSliderCtrl(QStringLiteral("Y"), false, this);
    // The range is set before the signals are connected, so setting it cannot reach the slots.
    for (CSliderCtrl *pCtrl : {m_pPan, m_pTilt})
        pCtrl->SetRange(0, 255);
    m_pPan->GetSlider()->SetUpDownLink(m_pTilt->GetSlider());
    m_pTilt->GetSlider()->SetLeftRightLink(m_pPan->GetSlider());
    connect(m_pPan, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnPanValueChanged);
    connect(m_pTilt, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnTiltValueChanged);

    m_pPanMode = new CPresetModeCtrl(this);
    m_pTiltMode = new CPresetModeCtrl(this);
    m_pPanMode->setFixedWidth(48);
    m_pTiltMode->setFixedWidth(48);
    connect(m_pPanMode, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnPanModeChanged);
    connect(m_pTiltMode, &CPresetModeCtrl::modeChanged, this, &CPanTiltWnd::OnTiltModeChanged);

    auto *pSliderRow = new QHBoxLayout;
    pSliderRow->setSpacing(2);
    auto *pModeRow = new QHBoxLayout;
    pModeRow->setSpacing(2);
    // Without bFine the two fine sliders are not created, so code that touches them has to test
    // m_bFine first.
    if (bFine) {
        m_pFinePan = new CSliderCtrl(QStringLiteral("µX"), false, this);
        m_pFineTilt = new CSliderCtrl(QStringLiteral("µY"), false, this);
        m_pFinePan->SetRange(0, 255);
        m_pFineTilt->SetRange(0, 255);
        connect(m_pFinePan, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMPanValueChanged);
        connect(m_pFineTilt, &CSliderCtrl::valueChanged, this, &CPanTiltWnd::OnMTiltValueChanged);
        auto *pPanColumn = new QVBoxLayout;
        pPanColumn->setSpacing(2);
        pPanColumn->addWidget(m_pPan);
        pPanColumn->addWidget(m_pFinePan);
        auto *pTiltColumn = new QVBoxLayout;
        pTiltColumn->setSpacing(2);
        pTiltColumn->addWidget(m_pTilt);
        pTiltColumn->addWidget(m_pFineTilt);
        pSliderRow->addLayout(pPanColumn);
        pSliderRow->addLayout(pTiltColumn);
    } else {
        pSliderRow->addWidget(m_pPan);
        pSliderRow->addWidget(m_pTilt);
    }
    pModeRow->addWidget(m_pPanMode);
    pModeRow->addWidget(m_pTiltMode);

    auto *pControls = new QVBoxLayout;
    pControls->setSpacing(2);
    pControls->addLayout(pSliderRow);
    pControls->addLayout(pModeRow);
    auto *pTop = new QHBoxLayout;
    pTop->setSpacing(6);
    pTop->addWidget(m_pGrid, 0, Qt::AlignTop);
    pTop->addLayout(pControls);
    auto *pMain = new QVBoxLayout(this);
    pMain->setContentsMargins(6, 6, 6, 6);
    pMain->setSpacing(6);
    pMain->addLayout(pTop);

    // The presets, speed slider and centre button belong to the plain position control; with a
    // generator this row is not built and m_pPresets is not set here.
    if (!pGenerator) {
        auto *pBottom = new QHBoxLayout;
        pBottom->setContentsMargins(0, 0, 0, 0);
        m_pPresets = new CPosPreset(kPresetButtons, this);
        LoadPositionPresets();
        m_pSpeed = new CGDSlider(Qt::Horizontal, this);
        m_pSpeed->setRange(1, 10);
        m_pSpeed->setValue(GetPrecision());
        // sliderMoved reports dragging and not setValue, so showing the stored precision above
        // does not write it back to the settings.
        connect(m_pSpeed, &QSlider::sliderMoved, this, &CPanTiltWnd::OnPrecValueChanged);
        m_pCenter = new QPushButton(QStringLiteral("Center"), this);
        m_pCenter->setFixedSize(98, 24);
        connect(m_pCenter, &QPushButton::pressed, this, &CPanTiltWnd::OnCenter);
        pBottom->addWidget(m_pPresets);
        pBottom->addWidget(m_pSpeed);
        pBottom->addWidget(m_pCenter);
        pMain->addLayout(pBottom);
    }
    pMain->addStretch();
    HideModeControls();
    setFixedWidth(372);
    setMinimumHeight(pGenerator ? 266 : 300);
    // Done last, when the sliders and mode controls that the grid may update through this window
    // all exist.
    if (pGenerator)
        m_pGrid->PushToParent();
}

// Needs m_pPresets, so it runs after the row is created; without presets or settings it does
// nothing. The shorter of the two lists sets the count.
void CPanTiltWnd::LoadPositionPresets()
{
    const CSettings *pSettings = GetSettings();
    if (!m_pPresets || !pSettings)
        return;
    for (int i = 0; i < std::min(m_pPresets->Count(), int(CSettings::kPosPresets)); ++i)
        m_pPresets->SetPosition(i, pSettings->ptPresets[i]);
}

// Reverses the speed formula, so the grid's factor is the single source: 0.3 gives 3, and 11 - 3
// is 8.
int CPanTiltWnd::GetPrecision() const
{
    const float f = m_pGrid->SpeedFactor() * 10.0f;
    return 11 - int(f);
}

// Writes the controls only and leaves the grid alone. The caller decides through m_bGuard whether
// the echoes of SetValue are acted on. Without fine sliders the last two bytes are ignored.
void CPanTiltWnd::SetSliders(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt)
{
    // The fine bytes first, so the coarse sliders' echoes carry them.
    if (m_bFine) {
        m_ucFinePan = ucMPan;
        m_ucFineTilt = ucMTilt;
    }
    m_pPan->SetValue(ucPan);
    m_pTilt->SetValue(ucTilt);
    if (m_bFine) {
        m_pFinePan->SetValue(ucMPan);
        m_pFineTilt->SetValue(ucMTilt);
    }
}

// Puts both mode controls back to 0 when a value is about to be announced, but only while an
// editable program step is active.
void CPanTiltWnd::ModeToggleRule()
{
    if (!IsEditableProgramStep())
        return;
    m_pPanMode->SetMode(0);
    m_pTiltMode->SetMode(0);
}

// Expects the grid to hold these values already. With the guard down the slider echoes run through
// ApplyBytes and back into this method, so one call can emit posChanged more than once; with it up
// only the sliders change.
void CPanTiltWnd::ShowValues(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt)
{
    SetSliders(ucPan, ucTilt, ucMPan, ucMTilt);
    if (m_bGuard)
        return;
    ModeToggleRule();
    emit posChanged(ucPan, ucTilt, ucMPan, ucMTilt);
}

// Updates the sliders without letting their echoes through, then announces the position once.
// Unlike SetPosition it does not write to the grid, so a call from the grid cannot loop back into
// it.
void CPanTiltWnd::SetPositionQuiet(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan,
                                   unsigned char ucMTilt)
{
    // Inside a silent update (SetPosition, the mode slots) nothing leaves.
    const bool bSilent = m_bGuard;
    m_bGuard = true;
    SetSliders(ucPan, ucTilt, ucMPan, ucMTilt);
    // The guard was already up, so it stays up: the outer caller still has work to do under it and
    // lowers it itself.
    if (bSilent)
        return;
    m_bGuard = false;
    ModeToggleRule();
    emit posChanged(ucPan, ucTilt, ucMPan, ucMTilt);
}

// Sets grid and sliders together. With bSilent the guard covers both steps and no posChanged is
// sent; the guard is down afterwards in either case.
void CPanTiltWnd::SetPosition(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt,
                              bool bSilent)
{
    m_bGuard = bSilent;
    m_pGrid->SetCurrentDmx(ucPan, ucTilt, ucMPan, ucMTilt);
    ShowValues(ucPan, ucTilt, ucMPan, ucMTilt);
    m_bGuard = false;
}

void CPanTiltWnd::FocusPan()
{
    m_pPan->GetSlider()->setFocus(Qt::OtherFocusReason);
}

void CPanTiltWnd::FocusTilt()
{
    m_pTilt->GetSlider()->setFocus(Qt::OtherFocusReason);
}

// Stretches the sliders to the height of the 256-pixel grid: two fine-mode sliders of 127 plus the
// column spacing of 2, or a single one of 256.
void CPanTiltWnd::HideModeControls()
{
    m_pPanMode->hide();
    m_pTiltMode->hide();
    if (m_bFine) {
        for (CSliderCtrl *pCtrl : {m_pPan, m_pTilt, m_pFinePan, m_pFineTilt})
            pCtrl->setFixedHeight(127);
    } else {
        m_pPan->setFixedHeight(256);
        m_pTilt->setFixedHeight(256);
    }
}

// Shortens each column to 239 pixels, as 119 + 2 + 118 or as one slider, which leaves 17 beside
// the grid for the mode row and its spacing.
void CPanTiltWnd::ShowModeControls()
{
    m_pPanMode->show();
    m_pTiltMode->show();
    if (m_bFine) {
        m_pPan->setFixedHeight(119);
        m_pTilt->setFixedHeight(119);
        m_pFinePan->setFixedHeight(118);
        m_pFineTilt->setFixedHeight(118);
    } else {
        m_pPan->setFixedHeight(239);
        m_pTilt->setFixedHeight(239);
    }
}

void CPanTiltWnd::SetModes(int nPanMode, int nTiltMode)
{
    m_pPanMode->SetMode(nPanMode);
    m_pTiltMode->SetMode(nTiltMode);
}

// ---- Slots

void CPanTiltWnd::ApplyBytes(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt)
{
    // A direct user change is always announced, so a guard left up is dropped first. The grid is
    // then set before the sliders, because their echoes read the other axis from it.
    m_bGuard = false;
    m_pGrid->SetCurrentDmx(ucPan, ucTilt, ucMPan, ucMTilt);
    ShowValues(ucPan, ucTilt, ucMPan, ucMTilt);
}

void CPanTiltWnd::OnCenter()
{
    // 127 in both bytes is 32639, just below the middle of the 16-bit range.
    ApplyBytes(127, 127, 127, 127);
}

// Stores the precision and applies it to the grid at once; a higher value makes dragging slower.
void CPanTiltWnd::OnPrecValueChanged(int value)
{
    if (CSettings *pSettings = GetSettings())
        pSettings->nPTPrecision = value;
    m_pGrid->SetSpeedFactor(float(11 - value) / 10.0f);
}

// Replaces the coarse pan byte alone: the tilt comes from the grid and the fine bytes from the
// members that SetSliders keeps up to date. The other three value slots work the same way for
// their own byte.
void CPanTiltWnd::OnPanValueChanged(int value)
{
    if (m_bGuard)
        return;
    ApplyBytes(static_cast<unsigned char>(value), m_pGrid->CoarseTilt(), m_ucFinePan, m_ucFineTilt);
}

void CPanTiltWnd::OnMPanValueChanged(int value)
{
    if (m_bGuard)
        return;
    ApplyBytes(m_pGrid->CoarsePan(), m_pGrid->CoarseTilt(), static_cast<unsigned char>(value), m_ucFineTilt);
}

void CPanTiltWnd::OnTiltValueChanged(int value)
{
    if (m_bGuard)
        return;
    ApplyBytes(m_pGrid->CoarsePan(), static_cast<unsigned char>(value), m_ucFinePan, m_ucFineTilt);
}

void CPanTiltWnd::OnMTiltValueChanged(int value)
{
    if (m_bGuard)
        return;
    ApplyBytes(m_pGrid->CoarsePan(), m_pGrid->CoarseTilt(), m_ucFinePan, static_cast<unsigned char>(value));
}

void CPanTiltWnd::OnPanModeChanged(bool bOn)
{
    // Switching the mode off moves pan to 0 and keeps tilt. The guard holds back posChanged, so
    // listeners learn of it from modeChanged alone; switching on leaves the position as it is.
    if (!bOn) {
        m_bGuard = true;
        m_pGrid->SetCurrentDmx(0, m_pGrid->CoarseTilt(), 0, m_pGrid->FineTilt());
        SetSliders(0, m_pGrid->CoarseTilt(), 0, m_bFine ? m_ucFineTilt : 0);
        m_bGuard = false;
    }
    emit modeChanged(0, bOn);
}

void CPanTiltWnd::OnTiltModeChanged(bool bOn)
{
    if (!bOn) {
        m_bGuard = true;
        m_pGrid->SetCurrentDmx(m_pGrid->CoarsePan(), 0, m_pGrid->FinePan(), 0);
        SetSliders(m_pGrid->CoarsePan(), 0, m_bFine ? m_ucFinePan : 0, 0);
        m_bGuard = false;
    }
    // The first argument names the axis: 0 for pan, 1 for tilt.
    emit modeChanged(1, bOn);
}

// ---- Preview

void CPanTiltWnd::ResetSteps()
{
    m_nCurrentStep = 0;
    // Set to 1 even for a ring of one step; PreviewTick brings it back to 0 in that case.
    m_nNextStep = 1;
    m_nElapsed = 0;
}

void CPanTiltWnd::StartPreview(bool bRestart)
{
    if (m_bPreviewRunning)
        return;
    // Otherwise the preview resumes at the step and elapsed time where StopPreview left it. Only
    // the next step is tested: a ring of 8 stopped between 7 and 0 and since cut to 5 passes here,
    // and PreviewTick corrects it.
    if (bRestart || !m_pGenerator || m_nNextStep >= m_pGenerator->stepCount)
        ResetSteps();
    if (!m_pGrid->OverlayShown()) {
        m_pGrid->SetOverlayShown(true);
        m_pGrid->RenderOverlay();
    }
    m_bPreviewRunning = true;
}

void CPanTiltWnd::StopPreview()
{
    if (!m_bPreviewRunning)
        return;
    m_bPreviewRunning = false;
    if (m_pGrid->OverlayShown()) {
        m_pGrid->SetOverlayShown(false);
        m_pGrid->update();
    }
}

void CPanTiltWnd::PreviewTick(int nElapsedMs)
{
    if (!m_bPreviewRunning || !m_pGenerator || m_pGenerator->stepCount < 1)
        return;
    const int nSteps = m_pGenerator->stepCount;
    m_nElapsed += nElapsedMs;
    // A tick advances one step at most and drops the surplus: with a step time of 100, 90 plus a
    // tick of 40 starts the next step at 0, not at 30.
    if (m_nElapsed >= stepTime) {
        m_nCurrentStep = (m_nCurrentStep + 1) % nSteps;
        m_nNextStep = (m_nCurrentStep + 1) % nSteps;
        m_nElapsed = 0;
    }
    // A ring that shrank since the preview started.
    if (m_nCurrentStep >= nSteps || m_nNextStep >= nSteps) {
        m_nCurrentStep = 0;
        m_nNextStep = nSteps > 1 ? 1 : 0;
    }
    // The share of the way from the current step to the next, below 1 because m_nElapsed was reset
    // above. A step time of 0 gives 0, which shows each step unblended.
    const float x = stepTime > 0 ? float(m_nElapsed) / float(stepTime) : 0.0f;
    const int c = m_nCurrentStep, n = m_nNextStep;
    CShow *pShow = GetShow();
    for (int t = 0; t < m_pGenerator->panTiltTargets.size(); ++t) {
        const CEffectPanTiltFixture *pTarget = m_pGenerator->panTiltTargets.at(t);
        unsigned char ucPan = 0, ucTilt = 0, ucPanFine = 0, ucTiltFine = 0;
        const CFixture *pFixture = pTarget ? pTarget->pFixture : nullptr;
        const int g = pTarget ? pTarget->nBeam : -1;
        // The arrays are read through raw pointers below, so all four must cover every step, the
        // fine ones even for an 8-bit fixture.
        const bool bSized = pTarget && pTarget->baPanCoarse.size() >= nSteps && pTarget->baPanFine.size() >= nSteps &&
                            pTarget->baTiltCoarse.size() >= nSteps && pTarget->baTiltFine.size() >= nSteps;
        if (pFixture && g >= 0 && bSized) {
            const CProfile *pProfile = pFixture->pProfile;
            const bool b16 = pProfile && pProfile->bFinePanTilt;
            // Read as unsigned because char may be signed, which would turn a level of 200 into
            // -56.
            const auto *pc = reinterpret_cast<const unsigned char *>(pTarget->baPanCoarse.constData());
            const auto *pf = reinterpret_cast<const unsigned char *>(pTarget->baPanFine.constData());
            const auto *tc = reinterpret_cast<const unsigned char *>(pTarget->baTiltCoarse.constData());
            const auto *tf = reinterpret_cast<const unsigned char *>(pTarget->baTiltFine.constData());
            if (b16) {
                // Mind the argument order: Interpolate16 takes the next step before the current
                // one, MixLevel the current one first.
                Interpolate16(x, pc[n], pf[n], pc[c], pf[c], ucPan, ucPanFine);
                Interpolate16(x, tc[n], tf[n], tc[c], tf[c], ucTilt, ucTiltFine);
            } else {
                ucPan = MixLevel(pc[c], pc[n], x);
                ucTilt = MixLevel(tc[c], tc[n], x);
            }
            // Groups past the profile's lists and addresses outside the
            // universe are skipped; WorkLevel answers null for those.
            if (pShow && pProfile && g < pProfile->beamPan.size()) {
                auto write = [&](const CChannelList &list, unsigned char uc) {
                    if (unsigned char *p = pShow->WorkLevel(pFixture, list.value(g)))
                        *p = uc;
                };
                write(pProfile->beamPan, ucPan);
                write(pProfile->beamTilt, ucTilt);
                if (b16) {
                    write(pProfile->beamPanFine, ucPanFine);
                    write(pProfile->beamTiltFine, ucTiltFine);
                }
            }
        }
        // The first target alone drives the marker on the grid; if it has no usable fixture or
        // data the marker gets zeros.
        if (t == 0)
            m_pGrid->SetPreviewMarker(ucPan, ucTilt, ucPanFine, ucTiltFine);
    }
}

// For a change of the figure itself. The path is generated first, then the grid rebuilds its
// points from it, then the box is taken from those points; the preview restarts from the first
// step even without an effect.
void CPanTiltWnd::RegenerateFigure()
{
    if (m_pGrid->Effect() && m_pGenerator) {
        m_pGenerator->path.Generate();
        m_pGrid->RebuildFromPath();
        if (m_pGrid->Mode() == kGridMove)
            m_pGrid->UpdateBoundingBox();
    }
    ResetSteps();
}

void CPanTiltWnd::ResampleFigure(bool bRestart)
{
    if (m_pGrid->Effect() && m_pGenerator) {
        m_pGenerator->path.Resample();
        m_pGrid->RebuildFromPath();
        if (m_pGrid->Mode() == kGridMove)
            m_pGrid->UpdateBoundingBox();
    }
    // Unlike RegenerateFigure this keeps a running preview in place as long as its next step still
    // exists in the resampled ring.
    if (bRestart || !m_pGenerator || m_nNextStep >= m_pGenerator->stepCount)
        ResetSteps();
}

void CPanTiltWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_bTinted)
        painter.fillRect(rect(), QColor(200, 200, 215));
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the given size, so 1 is taken off to keep the right
    // and bottom edges visible.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
