/*
 * Edits a colour gradient effect and plays its result on the fixtures. The peg control holds the
 * pegs being edited; Regenerate copies them into the effect and has the generator compute the
 * frames, and PreviewTick blends two of those frames into the show's working levels. The colour
 * picker is shared in both directions: selecting a peg loads its colour there, and a colour chosen
 * there goes to the selected peg. Two guards keep this apart: m_bPickerGuard ignores the picker's
 * signal while it is being loaded, and m_bGuard holds back the preview while the frames are
 * rebuilt.
 */
#include "effects/gradienteffectwnd.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdtimeedit.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/gradienteffect.h"
#include "effects/gradientctrl.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/composition.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

// The shortest duration stored, as the other editors keep it.
constexpr int kMinDuration = 40;

} // namespace

CGradientEffectWnd::CGradientEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, bool bGrey,
                                       QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
    , m_pPicker(pPicker)
{
    auto *pTexts = new CTradTexts(this);
    CShow *pShow = GetShow();
    // Without a show both flags are false.
    const bool bCmy = pShow && pShow->selectionKinds.bSubtractive;
    const bool bWhite = pShow && pShow->selectionKinds.bHasWhite;
    auto *pEffect = new CGradientEffect(std::max(0, pGenerator->targetCount), bCmy, bWhite, bGrey, 10000);
    m_pEffect = pEffect;
    // The generator owns the effect only if it accepts it; otherwise m_pRefused does. m_pEffect
    // points to it in both cases.
    if (!pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetColor))
        m_pRefused.reset(pEffect); // the editor still works on a record of its own

    if (m_pPicker) {
        const RgbwColor first = m_pEffect->pegColours.value(0);
        // Set before the signal is connected, because OnColorChanged uses the peg control, which
        // is created further down.
        m_pPicker->GetCircle()->SetColor(first.ucR, first.ucG, first.ucB, first.ucW, true);
        connect(m_pPicker, &CColorPicker::colorChanged, this, &CGradientEffectWnd::OnColorChanged);
    }

    auto *pDurationBox = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 37);
    pDurationBox->setFixedWidth(200);
    m_pDuration = new CGDTimeEdit(pDurationBox, true);
    // Also set before connecting, as OnTimeChanged needs the peg control too.
    m_pDuration->SetTime(EffectEditTime(m_pEffect->duration));
    connect(m_pDuration, &CGDTimeEdit::timeChanged, this, &CGradientEffectWnd::OnTimeChanged);
    auto *pDurationLayout = new QHBoxLayout(pDurationBox);
    pDurationLayout->setContentsMargins(6, 2, 6, 6);
    pDurationLayout->addWidget(m_pDuration);

    auto *pType = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 124);
    m_pStatic = pTexts->Text(new QRadioButton(pType), &QRadioButton::setText, 125);
    m_pDynamic = pTexts->Text(new QRadioButton(pType), &QRadioButton::setText, 126);
    (m_pEffect->mode == 0 ? m_pStatic : m_pDynamic)->setChecked(true);
    // The clicked signal comes from the user only, so setChecked above does not regenerate. The
    // slots have two overloads, hence qOverload.
    connect(m_pStatic, &QRadioButton::clicked, this, qOverload<bool>(&CGradientEffectWnd::OnClickedStatic));
    connect(m_pDynamic, &QRadioButton::clicked, this, qOverload<bool>(&CGradientEffectWnd::OnClickedDynamic));
    m_pDelete = new QPushButton(pType);
    m_pDelete->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Remove.png")));
    m_pDelete->setFixedSize(48, 48);
    m_pDelete->setIconSize(QSize(32, 32));
    connect(m_pDelete, &QPushButton::pressed, this, &CGradientEffectWnd::OnDelete);
    auto *pModes = new QVBoxLayout;
    pModes->setContentsMargins(0, 0, 0, 0);
    pModes->addWidget(m_pStatic);
    pModes->addWidget(m_pDynamic);
    auto *pTypeLayout = new QHBoxLayout(pType);
    pTypeLayout->setContentsMargins(6, 2, 6, 6);
    pTypeLayout->addLayout(pModes);
    pTypeLayout->addStretch();
    pTypeLayout->addWidget(m_pDelete);

    auto *pIntensityBox = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 284);
    m_pIntensity = new CSliderCtrl(tr("Int."), false, pIntensityBox);
    m_pIntensity->SetRange(10, 100);
    m_pIntensity->SetValue(m_pEffect->intensity);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CGradientEffectWnd::OnIntensityChanged);
    auto *pIntensityLayout = new QVBoxLayout(pIntensityBox);
    pIntensityLayout->setContentsMargins(6, 2, 6, 6);
    pIntensityLayout->addWidget(m_pIntensity);

    m_pPegs = new CGradientCtrl(this);
    m_pPegs->SetFromEffect(m_pEffect);
    connect(m_pPegs, &CGradientCtrl::pegChanged, this, &CGradientEffectWnd::OnSelPegChanged);
    connect(m_pPegs, &CGradientCtrl::pegMoved, this, &CGradientEffectWnd::OnSelPegMoved);

    auto *pHint = pTexts->Text(new QLabel(this), &QLabel::setText, 132);
    pHint->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    pHint->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pHint->setFixedHeight(30);

    auto *pTop = new QHBoxLayout;
    pTop->addWidget(pDurationBox);
    pTop->addWidget(pType);
    auto *pColumn = new QVBoxLayout;
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->setSpacing(6);
    pColumn->addLayout(pTop);
    pColumn->addWidget(m_pPegs);
    pColumn->addWidget(pHint);
    pColumn->addStretch();
    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->setSpacing(6);
    pMain->addLayout(pColumn);
    pMain->addWidget(pIntensityBox);

    ShowSelectedPegInPicker();
    // The peg selected at the start is the first one, which cannot be deleted.
    m_pDelete->setEnabled(false);
    Regenerate(true);
    LockFixturesWindow();
}

CGradientEffectWnd::~CGradientEffectWnd() = default;

// A frame that does not exist lasts 0 ms, which PreviewTick treats as already over.
int CGradientEffectWnd::FrameDuration(int nFrame) const
{
    return m_pEffect->frameDurations.value(nFrame, 0);
}

// The time used is that of the frame being blended in, not of the one being left, so it is read
// for frame 1. PreviewTick keeps the same rule when it moves on.
void CGradientEffectWnd::ResetPreview()
{
    m_nCurrent = 0;
    m_nNext = 1;
    m_nElapsed = 0;
    m_nFrameTime = FrameDuration(1);
}

// The pegs must be copied first, as the generator works from the effect and not from the control.
void CGradientEffectWnd::Regenerate(bool bReset)
{
    m_bGuard = true;
    m_pPegs->CopyToEffect(m_pEffect);
    generator->Generate();
    // Only dynamic mode uses the playing position. It survives an edit unless a reset is asked for
    // or the next frame is gone: with m_nNext at 4 and only 3 steps left, playing starts again
    // from frame 0.
    if (m_pEffect->mode == 1 && (bReset || m_nNext >= generator->stepCount))
        ResetPreview();
    m_bGuard = false;
}

// With no peg selected the picker keeps its last colour.
void CGradientEffectWnd::ShowSelectedPegInPicker()
{
    if (!m_pPicker || m_pPegs->SelectedPeg() < 0)
        return;
    // Without the guard, loading the picker could come back through OnColorChanged and regenerate
    // the effect just for selecting a peg.
    m_bPickerGuard = true;
    const RgbwColor colour = m_pPegs->GetSelectedPegColor();
    m_pPicker->GetCircle()->SetColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW, true);
    m_bPickerGuard = false;
}

void CGradientEffectWnd::OnSelPegChanged(int iPeg)
{
    ShowSelectedPegInPicker();
    // Only inner pegs can be deleted: of four pegs, 1 and 2. Without a picker the button stays
    // disabled.
    m_pDelete->setEnabled(m_pPicker && iPeg > 0 && iPeg < m_pPegs->PegCount() - 1);
}

// Runs for each step of a drag, so the result follows the mouse; the preview goes on from where it
// is.
void CGradientEffectWnd::OnSelPegMoved(int)
{
    Regenerate(false);
}

void CGradientEffectWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    if (m_bPickerGuard)
        return;
    // With no peg selected the index is -1, which the control ignores.
    m_pPegs->SetPegColor(m_pPegs->SelectedPeg(), RgbwColor{ucR, ucG, ucB, ucW});
    Regenerate(false);
}

void CGradientEffectWnd::OnTimeChanged(QTime time)
{
    // A zero duration would leave the ruler without a scale and every
    // dynamic frame without time: the shortest stored is 40 ms.
    const int nMs = std::max(time.minute() * 60000 + time.second() * 1000 + time.msec(), kMinDuration);
    // The control and the effect each keep the duration, and Regenerate copies only the pegs, so
    // both are set here before it runs.
    m_pPegs->SetDuration(nMs);
    m_pEffect->duration = nMs;
    Regenerate(false);
}

// Intensity is applied by its own generator call; the pegs are not copied and the frames are not
// generated again.
void CGradientEffectWnd::OnIntensityChanged(int value)
{
    if (m_pEffect->intensity == value)
        return;
    m_bGuard = true;
    m_pEffect->intensity = value;
    generator->ApplyIntensity();
    m_bGuard = false;
}

void CGradientEffectWnd::OnClickedStatic(bool)
{
    m_pEffect->mode = 0;
    Regenerate(false);
}

void CGradientEffectWnd::OnClickedStatic()
{
    OnClickedStatic(true);
}

// Asks for a reset, so changing to dynamic always starts playing at frame 0.
void CGradientEffectWnd::OnClickedDynamic(bool)
{
    m_pEffect->mode = 1;
    Regenerate(true);
}

void CGradientEffectWnd::OnClickedDynamic()
{
    OnClickedDynamic(true);
}

void CGradientEffectWnd::OnDelete()
{
    m_pPegs->DeletePeg(m_pPegs->SelectedPeg());
    // Deleting a peg emits no pegChanged, so OnSelPegChanged does not run and the button must be
    // disabled here.
    m_pDelete->setEnabled(false);
    Regenerate(false);
}

// Advances the time by nElapsedMs and writes one blended level for each channel concerned. In
// static mode the indexes and x stay 0, so frame 0 is blended with itself.
void CGradientEffectWnd::PreviewTick(int nElapsedMs)
{
    if (m_bGuard)
        return;
    const int nFrames = generator->stepCount;
    if (nFrames <= 0)
        return;
    float x = 0.0f;
    int nCurrent = 0;
    int nNext = 0;
    if (m_pEffect->mode == 1) {
        m_nElapsed += nElapsedMs;
        // Moves on by one frame at most per call and wraps around: with 3 frames, current 2 and
        // next 0 become 0 and 1.
        if (m_nElapsed >= m_nFrameTime) {
            m_nCurrent = (m_nCurrent + 1) % nFrames;
            m_nNext = (m_nCurrent + 1) % nFrames;
            m_nElapsed = 0;
            m_nFrameTime = FrameDuration(m_nNext);
        }
        // A frame without time shows the next one at once.
        x = m_nFrameTime > 0 ? float(m_nElapsed) / float(m_nFrameTime) : 1.0f;
        nCurrent = m_nCurrent;
        nNext = m_nNext;
    }
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    const bool bGrey = m_pEffect->grey;
    for (const CEffectColorFixture *pTarget : std::as_const(generator->colorTargets)) {
        CFixture *pFixture = pTarget->pFixture;
        if (!pFixture || !pFixture->pProfile)
            continue;
        // The red levels set the number of frames for a target. One with too few for the current
        // pair is skipped, and its channels keep their levels.
        const int nLevels = int(pTarget->baResultRed.size());
        if (nCurrent >= nLevels || nNext >= nLevels)
            continue;
        auto level = [&](const QByteArray &levels) -> unsigned char {
            // A colour with fewer levels than red counts as 0, so it is never read past its end.
            if (levels.size() < nLevels)
                return 0;
            const auto *p = reinterpret_cast<const unsigned char *>(levels.constData());
            return MixLevel(p[nCurrent], p[nNext], x);
        };
        const unsigned char r = level(pTarget->baResultRed);
        const unsigned char g = level(pTarget->baResultGreen);
        const unsigned char b = level(pTarget->baResultBlue);
        const unsigned char w = level(pTarget->baResultWhite);
        const CProfile *pProfile = pFixture->pProfile;
        auto write = [&](const CProfileChannel *pChannel, unsigned char ucLevel) {
            // A channel without a working level is passed over.
            if (unsigned char *pLevel = pShow->WorkLevel(pFixture, pChannel))
                *pLevel = ucLevel;
        };
        if (bGrey) {
            // The mean of the three colours drives every dimmer: 30, 60 and 90 give 60. The colour
            // channels are not written in this case.
            const auto grey = static_cast<unsigned char>((int(r) + int(g) + int(b)) / 3);
            for (const CProfileChannel *pDimmer : pProfile->beamDimmers)
                write(pDimmer, grey);
            continue;
        }
        const bool bCmy = pProfile->bCmy;
        // A group needs all three colours, so the shortest list sets the count and the indexes
        // below stay valid.
        const qsizetype nGroups =
            std::min({pProfile->beamRed.size(), pProfile->beamGreen.size(), pProfile->beamBlue.size()});
        auto colour = [bCmy](unsigned char ucLevel) {
            // Subtractive fixtures take the complement: 200 is written as 55. White is written as
            // it is.
            return bCmy ? static_cast<unsigned char>(255 - ucLevel) : ucLevel;
        };
        for (qsizetype i = 0; i < nGroups; ++i) {
            write(pProfile->beamRed.at(i), colour(r));
            write(pProfile->beamGreen.at(i), colour(g));
            write(pProfile->beamBlue.at(i), colour(b));
            if (pProfile->bWhites && i < pProfile->beamWhite.size())
                write(pProfile->beamWhite.at(i), w);
        }
    }
}
