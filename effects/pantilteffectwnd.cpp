/*
 * Builds the pan/tilt effect editor and carries each change of its controls into one effect
 * record. A slot writes the new value to the record, has the embedded control rebuild or resample
 * the figure where the curve itself changes, and ends in Regenerate. That generates at once during
 * a preview and otherwise only raises a flag, which Play honours before it starts. The grid edits
 * the same record through the generator's path, so the path must point at it before the control is
 * built.
 */
#include "effects/pantilteffectwnd.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/gdslider.h"
#include "widgets/gdtimeedit.h"
#include "widgets/iprompts.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

QIcon Icon(const char *pName)
{
    return QIcon(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(pName) + QStringLiteral(".png"));
}

} // namespace

CPanTiltEffectWnd::CPanTiltEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
{
    auto *pTexts = new CTradTexts(this);
    CShow *pShow = GetShow();
    // Without a show the effect is made without fine channels.
    const bool bFine = pShow && pShow->selectionKinds.bHasFine;
    auto *pEffect = new CPanTiltEffect(std::max(0, pGenerator->targetCount), bFine);
    m_pEffect = pEffect;
    if (!pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetPanTilt)) {
        // The editor still works on a record of its own.
        m_pRefused.reset(pEffect);
        // The grid takes its effect from the generator's path when it is constructed, so the path
        // has to lead to this record before m_pControl is created.
        pGenerator->path.Attach(pEffect);
    }

    m_pControl = new CPanTiltWnd(m_pEffect->is16Bit, false, pGenerator, this);
    // The control keeps its own copy of the step time; OnTimeChanged writes both so that they stay
    // equal.
    m_pControl->stepTime = m_pEffect->stepTime;
    connect(m_pControl, &CPanTiltWnd::posChanged, this, &CPanTiltEffectWnd::OnPanTiltChanged);

    // Actions and tool bar
    m_pPlay = pTexts->Text(new QAction(Icon("Play"), QString(), this), &QAction::setText, 50);
    connect(m_pPlay, &QAction::triggered, this, &CPanTiltEffectWnd::Play);
    m_pDirection = pTexts->Text(new QAction(Icon(m_pEffect->reverse ? "DirRight" : "DirLeft"), QString(), this),
                                &QAction::setText, 130);
    connect(m_pDirection, &QAction::triggered, this, &CPanTiltEffectWnd::SwitchDirection);
    struct SMode
    {
        const char *pIcon;
        int nText;
        void (CPanTiltEffectWnd::*slot)();
    };
    // The row number serves as the grid mode: SetGridMode compares it with the mode value to
    // decide which action is checked. Rows must therefore stand in the order of the kGrid
    // constants.
    static const SMode modes[5] = {
        {"DefaultMode", 57, &CPanTiltEffectWnd::DefaultMode}, {"StartMode", 131, &CPanTiltEffectWnd::StartMode},
        {"MoveMode", 129, &CPanTiltEffectWnd::MoveMode},      {"AddMode", 38, &CPanTiltEffectWnd::AddMode},
        {"RemoveMode", 42, &CPanTiltEffectWnd::RemoveMode},
    };
    for (int i = 0; i < 5; ++i) {
        m_pModes[i] =
            pTexts->Text(new QAction(Icon(modes[i].pIcon), QString(), this), &QAction::setText, modes[i].nText);
        m_pModes[i]->setCheckable(true);
        m_pModes[i]->setChecked(i == 0);
        connect(m_pModes[i], &QAction::triggered, this, modes[i].slot);
    }
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(24, 24));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->addAction(m_pPlay);
    m_pToolBar->addAction(m_pDirection);
    m_pToolBar->addSeparator();
    for (QAction *pAction : m_pModes)
        m_pToolBar->addAction(pAction);
    m_pToolBar->addSeparator();
    m_pSpeed = new CGDSlider(Qt::Horizontal, m_pToolBar);
    m_pSpeed->setRange(1, 10);
    m_pSpeed->setValue(m_pControl->GetPrecision());
    // sliderMoved comes only from the user dragging the handle, so setting the value in code does
    // not reach the slot.
    connect(m_pSpeed, &QSlider::sliderMoved, this, &CPanTiltEffectWnd::OnPanTiltPrecValueChanged);
    m_pToolBar->addWidget(m_pSpeed);

    // Duration
    auto *pDuration = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, 37);
    pDuration->setFixedHeight(100);
    auto *pStepLabel =
        pTexts->Text(new QLabel(pDuration), &QLabel::setText, [] { return GetTradString(29) + QStringLiteral(" :"); });
    pStepLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pStepTime = new CGDTimeEdit(pDuration, true);
    ShowStepTime(m_pEffect->stepTime);
    connect(m_pStepTime, &CGDTimeEdit::timeChanged, this, &CPanTiltEffectWnd::OnTimeChanged);
    auto *pTotalLabel = pTexts->Text(new QLabel(pDuration), &QLabel::setText,
                                     [] { return GetTradString(kTextTotal) + QStringLiteral(" :"); });
    m_pTotalTime = new CGDTimeEdit(pDuration, false);
    m_pTotalTime->setEnabled(false);
    auto *pDurationLayout = new QVBoxLayout(pDuration);
    pDurationLayout->setContentsMargins(6, 2, 6, 4);
    pDurationLayout->setSpacing(0);
    pDurationLayout->addWidget(pStepLabel);
    pDurationLayout->addWidget(m_pStepTime);
    pDurationLayout->addSpacing(4);
    pDurationLayout->addWidget(pTotalLabel);
    pDurationLayout->addWidget(m_pTotalTime);

    // Figure
    auto *pFigure = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, [] {
        return GetTradString(124) + QStringLiteral(" / ") + GetTradString(kTextPhasing) + QStringLiteral(" / ") +
               GetTradString(kTextPrecision);
    });
    auto *pKinds = new QVBoxLayout;
    // Adds one row with a radio button and its picture. The buttons share pFigure as parent, which
    // is what makes Qt treat them as mutually exclusive.
    auto addKind = [&](int nText, const char *pPicture) {
        auto *pButton = pTexts->Text(new QRadioButton(pFigure), &QRadioButton::setText, nText);
        auto *pPicLabel = new QLabel(pFigure);
        pPicLabel->setPixmap(
            QPixmap(QStringLiteral(":/GDProject/Images/Effects/") + QLatin1String(pPicture) + QStringLiteral(".png")));
        pPicLabel->setFixedSize(32, 32);
        pPicLabel->setAlignment(Qt::AlignCenter);
        auto *pRow = new QHBoxLayout;
        pRow->addWidget(pButton);
        pRow->addWidget(pPicLabel);
        pKinds->addLayout(pRow);
        return pButton;
    };
    m_pLines = addKind(122, "PTLine");
    m_pCurves = addKind(123, "PTCurve");
    m_pRandom = addKind(121, "PTRandom");
    // setChecked does not emit clicked, so showing the stored figure does not open the point count
    // prompt. A user's click on the button already checked does emit it, which lets the same
    // figure be rebuilt with another count.
    KindButton(m_pEffect->figure)->setChecked(true);
    connect(m_pLines, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedLines);
    connect(m_pCurves, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedCurves);
    connect(m_pRandom, &QRadioButton::clicked, this, &CPanTiltEffectWnd::OnClickedRandom);
    m_pPhi = new CSliderCtrl(QStringLiteral("Phi"), false, pFigure);
    m_pPhi->SetRange(0, 100);
    // The value is set before the signal is connected, so filling in the stored phasing causes no
    // regeneration; the precision below follows the same order.
    m_pPhi->SetValue(m_pEffect->phasing);
    connect(m_pPhi, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPhiSliderMoved);
    m_pPrec = new CSliderCtrl(QStringLiteral("Prec."), false, pFigure);
    m_pPrec->SetRange(1, 10);
    m_pPrec->SetValue(m_pEffect->samplesPerSegment);
    connect(m_pPrec, &CSliderCtrl::valueChanged, this, &CPanTiltEffectWnd::OnPrecValueChanged);
    auto *pFigureLayout = new QHBoxLayout(pFigure);
    pFigureLayout->setContentsMargins(6, 2, 6, 6);
    pFigureLayout->setSpacing(2);
    pFigureLayout->addLayout(pKinds);
    pFigureLayout->addStretch();
    pFigureLayout->addWidget(m_pPhi);
    pFigureLayout->addWidget(m_pPrec);

    auto *pLeft = new QVBoxLayout;
    pLeft->setSpacing(4);
    pLeft->addWidget(pDuration);
    pLeft->addWidget(pFigure);
    auto *pRight = new QVBoxLayout;
    pRight->setSpacing(0);
    pRight->addWidget(m_pToolBar);
    pRight->addWidget(m_pControl);
    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->setSpacing(6);
    pMain->addLayout(pLeft);
    pMain->addLayout(pRight);

    UpdateTotalTime();
    LockFixturesWindow();
}

// m_pRefused is empty when the generator took the effect. Members are destroyed after this body,
// so the path is detached while the record still exists.
CPanTiltEffectWnd::~CPanTiltEffectWnd()
{
    // The generator keeps the effect; its path must not point at a record
    // only this editor owned.
    if (m_pRefused && generator && generator->path.effect == m_pRefused.get())
        generator->path.Attach(nullptr);
}

QAction *CPanTiltEffectWnd::ModeAction(int nMode) const
{
    return nMode >= 0 && nMode < 5 ? m_pModes[nMode] : nullptr;
}

QRadioButton *CPanTiltEffectWnd::KindButton(int nFigure) const
{
    // A figure number that is neither lines nor curves falls to the random button, so the result
    // is one of the three buttons whatever the record holds.
    if (nFigure == kFigureLines)
        return m_pLines;
    if (nFigure == kFigureCurves)
        return m_pCurves;
    return m_pRandom;
}

void CPanTiltEffectWnd::PreviewTick(int nElapsedMs)
{
    if (m_bPlaying)
        m_pControl->PreviewTick(nElapsedMs);
}

void CPanTiltEffectWnd::Regenerate()
{
    // The playing flag is down for the length of Generate, so a PreviewTick arriving during the
    // call is dropped and Playing() answers false. It is raised again afterwards because the
    // preview itself was never stopped.
    if (m_bPlaying) {
        m_bPlaying = false;
        generator->Generate();
        m_bPlaying = true;
    } else {
        m_bNeedsGeneration = true;
    }
    // Comes after the generation, so that the total uses the sample count as it stands then.
    UpdateTotalTime();
}

void CPanTiltEffectWnd::UpdateTotalTime()
{
    if (!m_pTotalTime)
        return;
    // The product is formed in 64 bits. A step of 40 ms with 50 samples shows 2000 ms; a negative
    // product shows as zero.
    const long long a = static_cast<long long>(m_pEffect->stepTime) * m_pEffect->sampleCount;
    m_pTotalTime->SetTime(EffectEditTime(std::max(0LL, a)));
}

void CPanTiltEffectWnd::ShowStepTime(int nMs)
{
    // Without the blocker, showing a time would emit timeChanged and run OnTimeChanged, which
    // would store the value and regenerate.
    const QSignalBlocker blocker(m_pStepTime);
    m_pStepTime->SetTime(EffectEditTime(nMs));
}

void CPanTiltEffectWnd::Play()
{
    if (m_bPlaying) {
        m_bPlaying = false;
        m_pControl->StopPreview();
    } else {
        // Changes made while stopped have only raised the flag, so the steps are brought up to
        // date before the preview starts. If nothing changed since the last generation, the
        // preview starts at once.
        if (m_bNeedsGeneration) {
            generator->Generate();
            m_bNeedsGeneration = false;
        }
        m_pControl->StartPreview(true);
        m_bPlaying = true;
    }
    m_pPlay->setIcon(Icon(m_bPlaying ? "Stop" : "Play"));
}

void CPanTiltEffectWnd::SwitchDirection()
{
    m_pEffect->reverse = !m_pEffect->reverse;
    m_pDirection->setIcon(Icon(m_pEffect->reverse ? "DirRight" : "DirLeft"));
    Regenerate();
}

void CPanTiltEffectWnd::SetGridMode(int nMode)
{
    m_pControl->Grid()->SetMode(nMode);
    // The actions are checkable but belong to no action group, so a click on the active one would
    // uncheck it. Setting all five here keeps exactly the current mode checked.
    for (int i = 0; i < 5; ++i)
        m_pModes[i]->setChecked(i == nMode);
}

void CPanTiltEffectWnd::DefaultMode()
{
    SetGridMode(kGridDefault);
}

void CPanTiltEffectWnd::StartMode()
{
    SetGridMode(kGridStart);
}

void CPanTiltEffectWnd::MoveMode()
{
    SetGridMode(kGridMove);
}

void CPanTiltEffectWnd::AddMode()
{
    SetGridMode(kGridAdd);
}

void CPanTiltEffectWnd::RemoveMode()
{
    SetGridMode(kGridRemove);
}

void CPanTiltEffectWnd::OnPanTiltPrecValueChanged(int value)
{
    m_pControl->OnPrecValueChanged(value);
}

void CPanTiltEffectWnd::ChooseFigure(int nFigure, QRadioButton *pButton)
{
    m_pEffect->figure = nFigure;
    // The prompt starts from 4 points each time, not from the current count, and puts the answer
    // into nPoints.
    int nPoints = 4;
    if (!Prompts()->Int(this, pButton->text(), QStringLiteral("Nb pts :"), nPoints, 2, 10, 1))
        return;
    // The count is stored before the figure is rebuilt, and Regenerate comes last so that the
    // steps and the total time follow the new points.
    m_pEffect->pointCount = nPoints;
    m_pControl->RegenerateFigure();
    Regenerate();
}

void CPanTiltEffectWnd::OnClickedLines(bool)
{
    ChooseFigure(kFigureLines, m_pLines);
}

void CPanTiltEffectWnd::OnClickedCurves(bool)
{
    ChooseFigure(kFigureCurves, m_pCurves);
}

void CPanTiltEffectWnd::OnClickedRandom(bool)
{
    ChooseFigure(kFigureRandom, m_pRandom);
}

void CPanTiltEffectWnd::OnPhiSliderMoved(int value)
{
    // The slider and its spin box both report one change.
    if (value == m_pEffect->phasing)
        return;
    // Phasing leaves the curve as it is, so unlike the precision it needs no resampling.
    m_pEffect->phasing = value;
    Regenerate();
}

void CPanTiltEffectWnd::OnPrecValueChanged(int value)
{
    if (value == m_pEffect->samplesPerSegment)
        return;
    m_pEffect->samplesPerSegment = value;
    // The number of samples per segment shapes the sampled curve, so the figure is resampled
    // before the generation and the total time read it. The early return above spares this work
    // when the same value is reported twice.
    m_pControl->ResampleFigure(false);
    Regenerate();
}

void CPanTiltEffectWnd::OnTimeChanged(QTime time)
{
    // Hours are ignored: 1 min 2 s 500 ms becomes 62500. An invalid QTime yields -1 for each part,
    // so it ends up negative and takes the 40 ms fallback below together with zero.
    int nMs = time.minute() * 60000 + time.second() * 1000 + time.msec();
    if (nMs <= 0) {
        nMs = 40;
        // Puts the replaced value back into the field; its signal is blocked, so this slot is not
        // entered again.
        ShowStepTime(nMs);
    }
    m_pEffect->stepTime = nMs;
    m_pControl->stepTime = nMs;
    Regenerate();
}

// The four bytes are not needed, since the grid has already written the point into the effect.
void CPanTiltEffectWnd::OnPanTiltChanged(unsigned char, unsigned char, unsigned char, unsigned char)
{
    // A segment starts at its point, so the start point is turned into a sample index: point 2
    // with 5 samples per segment gives sample 10.
    if (m_pControl->Grid()->Mode() == kGridStart)
        m_pEffect->startSample = m_pEffect->samplesPerSegment * m_pControl->Grid()->StartPoint();
    Regenerate();
}
