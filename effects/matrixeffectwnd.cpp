#include "effects/matrixeffectwnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/matrixpreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

constexpr int kSwatches = 10;
constexpr int kPeriod = 120;
constexpr int kKindCount = 8;

enum EKind
{
    kCircles = 0,
    kRhombus = 1,
    kFountain = 2,
    kHeadlight = 3,
    kBorderLines = 4,
};

QGroupBox *Group(CTradTexts *pTexts, int nText, QWidget *pParent)
{
    return pTexts->Text(new QGroupBox(pParent), &QGroupBox::setTitle, nText);
}

} // namespace

CMatrixEffectWnd::CMatrixEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                   bool bGrey, QWidget *pParent)
    : CChaseEffectWnd(pGenerator, pPicker, pParent)
{
    auto *pTexts = new CTradTexts(this);
    const SMatrixEffectShape shape = MatrixEffectShape(pMatrix);
    m_pEffect = AdoptColorEffect(
        pGenerator, new CMatrixAnimEffect(shape.nRows, shape.nColumns, kPeriod, shape.bCmy, shape.bWhite, bGrey),
        m_pRefused);
    m_fields = {&m_pEffect->num,       &m_pEffect->size,      &m_pEffect->period, &m_pEffect->intensity,
                &m_pEffect->direction, &m_pEffect->fade, &m_pEffect->comeBack, &m_pEffect->colours};

    // Preview
    m_pMatrixPreview = new CMatrixPreviewWnd(pGenerator, bGrey, this);
    m_pPreview = m_pMatrixPreview;
    m_pPreview->SetStepDuration(m_pEffect->period);
    auto *pPreviewGroup = Group(pTexts, 215, this);
    PlacePreview(m_pPreview, pPreviewGroup, false);

    // Colours
    if (m_pPicker) {
        const RgbwColor first = m_pEffect->colours.value(0);
        m_pPicker->GetCircle()->SetColor(first.ucR, first.ucG, first.ucB, first.ucW, true);
        connect(m_pPicker, &CColorPicker::colorChanged, this, &CMatrixEffectWnd::OnColorChanged);
    }
    auto *pColorsGroup = Group(pTexts, 112, this);
    m_pChooser = new CColorChooser(kSwatches, std::clamp(m_pEffect->num, 2, kSwatches), pColorsGroup);
    for (int i = 0; i < kSwatches; ++i)
        m_pChooser->SetColor(i, m_pEffect->colours.value(i));
    connect(m_pChooser, &CColorChooser::selChanged, this, &CMatrixEffectWnd::OnSelColorChanged);
    auto *pColorsLayout = new QVBoxLayout(pColorsGroup);
    pColorsLayout->addWidget(m_pChooser);

    // Parameters
    auto *pParamsGroup = Group(pTexts, 111, this);
    m_pCombo = new QComboBox(pParamsGroup);
    for (int nText : {223, 224, 225, 226, 227, 216, 217})
        pTexts->AddItem(m_pCombo, CTradTexts::Trad(nText));
    pTexts->AddItem(m_pCombo, [] { return GetTradString(217) + tr(" 2"); });
    m_pCombo->setCurrentIndex(m_pEffect->kind);
    m_pDirection = new QPushButton(pParamsGroup);
    m_pDirection->setFixedSize(32, 24);
    UpdateDirectionIcon();

    m_pNum = new CSliderCtrl(QStringLiteral("Num."), false, pParamsGroup);
    m_pNum->SetRange(2, kSwatches);
    m_pNum->SetValue(m_pEffect->num);
    m_pSize = new CSliderCtrl(QStringLiteral("Size"), false, pParamsGroup);
    m_pSize->SetRange(1, std::max({1, shape.nRows, shape.nColumns}));
    m_pSize->SetValue(m_pEffect->size);
    m_pSpeed = pTexts->Text(new CSliderCtrl(GetTradString(110), false, pParamsGroup), &CSliderCtrl::SetLabel, 110);
    m_pSpeed->SetRange(1, 20);
    m_pSpeed->SetValue(21 - m_pEffect->period / 40);

    auto *pParamsLayout = new QVBoxLayout(pParamsGroup);
    auto *pFirstRow = new QHBoxLayout;
    pFirstRow->addWidget(m_pCombo, 1);
    pFirstRow->addWidget(m_pDirection);
    auto *pSecondRow = new QHBoxLayout;
    pSecondRow->addWidget(m_pNum);
    pSecondRow->addWidget(m_pSize);
    pSecondRow->addWidget(m_pSpeed);
    pParamsLayout->addLayout(pFirstRow);
    pParamsLayout->addLayout(pSecondRow, 1);

    // Intensity
    auto *pIntensityGroup = Group(pTexts, 284, this);
    m_pIntensity = new CSliderCtrl(tr("Int."), false, pIntensityGroup);
    m_pIntensity->SetRange(10, 100);
    m_pIntensity->SetValue(m_pEffect->intensity);
    auto *pIntensityLayout = new QVBoxLayout(pIntensityGroup);
    pIntensityLayout->addWidget(m_pIntensity);

    // Properties
    auto *pPropsGroup = Group(pTexts, 148, this);
    pPropsGroup->setFixedHeight(100);
    m_pFade = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 220);
    m_pLoop = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 221);
    m_pVertical = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 283);
    m_pFade->setChecked(m_pEffect->fade);
    m_pLoop->setChecked(m_pEffect->comeBack);
    m_pVertical->setChecked(m_pEffect->vertical);
    auto *pPropsLayout = new QVBoxLayout(pPropsGroup);
    pPropsLayout->addWidget(m_pFade);
    pPropsLayout->addWidget(m_pLoop);
    pPropsLayout->addWidget(m_pVertical);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    auto *pLeft = new QVBoxLayout;
    pLeft->addWidget(pParamsGroup);
    pLeft->addWidget(pColorsGroup);
    auto *pMiddle = new QVBoxLayout;
    pMiddle->addWidget(pPreviewGroup, 1);
    pMiddle->addWidget(pPropsGroup);
    pMain->addLayout(pLeft, 0);
    pMain->addLayout(pMiddle, 1);
    pMain->addWidget(pIntensityGroup, 0);

    connect(m_pCombo, &QComboBox::currentIndexChanged, this, &CMatrixEffectWnd::OnComboChanged);
    connect(m_pDirection, &QPushButton::pressed, this, &CMatrixEffectWnd::OnSwitchDirection);
    connect(m_pNum, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnNumValueChanged);
    connect(m_pSize, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSizeValueChanged);
    connect(m_pSpeed, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnSpeedValueChanged);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CMatrixEffectWnd::OnIntensityChanged);
    connect(m_pFade, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckFade);
    connect(m_pLoop, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckComeBack);
    connect(m_pVertical, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckVertical);

    OnComboChanged(m_pEffect->kind);
    if (CShow *pShow = GetShow())
        pShow->LockFixturesWindow();
}

CMatrixEffectWnd::~CMatrixEffectWnd() = default;

void CMatrixEffectWnd::PreviewTick(int nElapsedMs)
{
    m_pPreview->PreviewTick(nElapsedMs);
}

void CMatrixEffectWnd::AdjustControls(int nKind)
{
    m_bControlGuard = true;
    // Fountain and Headlight read two colours, Border Lines three.
    int nForced = 0;
    if (nKind == kFountain || nKind == kHeadlight)
        nForced = 2;
    else if (nKind == kBorderLines)
        nForced = 3;
    m_pDirection->setEnabled(nKind != kFountain);
    m_pFade->setEnabled(nKind != kFountain && nKind != kBorderLines);
    m_pLoop->setEnabled(nKind != kFountain);
    m_pVertical->setEnabled(nKind == kFountain || nKind > kBorderLines);
    if (nForced > 0) {
        m_pEffect->num = nForced;
        if (m_pNum->GetValue() != nForced)
            m_pNum->SetValue(nForced);
        m_pChooser->SetCount(nForced);
        m_pChooser->update();
    }
    m_pNum->setEnabled(nForced == 0);
    m_bControlGuard = false;
}

void CMatrixEffectWnd::OnComboChanged(int index)
{
    if (index < 0 || index >= kKindCount)
        return;
    m_pEffect->kind = index;
    AdjustControls(index);
    Regenerate(true);
}

void CMatrixEffectWnd::OnCheckVertical(int state)
{
    m_pEffect->vertical = state == Qt::Checked;
    Regenerate(false);
}

