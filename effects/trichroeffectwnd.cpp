#include "effects/trichroeffectwnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/trichroeffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

constexpr int kSwatches = 10;
constexpr int kPeriod = 120;

// The smallest band: from 300 targets a band narrower than 6 % of the row
// would hardly show.
int MinimumSize(int nTargets)
{
    return nTargets < 300 ? 1 : int(nTargets * 0.06);
}

QGroupBox *Group(CTradTexts *pTexts, int nText, QWidget *pParent)
{
    return pTexts->Text(new QGroupBox(pParent), &QGroupBox::setTitle, nText);
}

} // namespace

CTrichroEffectWnd::CTrichroEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                     bool bGrey, QWidget *pParent)
    : CChaseEffectWnd(pGenerator, pPicker, pParent)
{
    auto *pTexts = new CTradTexts(this);
    CShow *pShow = GetShow();
    const bool bCmy = pShow && pShow->selectionKinds.bSubtractive;
    const bool bWhite = pShow && pShow->selectionKinds.bHasWhite;
    const int nTargets = std::max(0, pGenerator->targetCount);
    m_pEffect =
        AdoptColorEffect(pGenerator, new CTrichroEffect(nTargets, kPeriod, bCmy, bWhite, bGrey), m_pRefused);
    m_fields = {&m_pEffect->num,       &m_pEffect->size,      &m_pEffect->period, &m_pEffect->intensity,
                &m_pEffect->direction, &m_pEffect->fade, &m_pEffect->loop, &m_pEffect->colours};

    // Preview
    if (pMatrix) {
        pGenerator->rows = pMatrix->nPixelHeight;
        pGenerator->columns = pMatrix->nPixelWidth;
        m_pPreview = new CMatrixPreviewWnd(pGenerator, bGrey, this);
    } else {
        m_pPreview = new CTrichroPreviewWnd(pGenerator, false, bGrey, this);
    }
    m_pPreview->SetStepDuration(m_pEffect->period);
    auto *pPreviewGroup = Group(pTexts, 215, this);
    PlacePreview(m_pPreview, pPreviewGroup, false);

    // Colours
    if (m_pPicker) {
        const RgbwColor first = m_pEffect->colours.value(0);
        m_pPicker->GetCircle()->SetColor(first.ucR, first.ucG, first.ucB, first.ucW, true);
        connect(m_pPicker, &CColorPicker::colorChanged, this, &CTrichroEffectWnd::OnColorChanged);
    }
    auto *pColorsGroup = Group(pTexts, 112, this);
    m_pChooser = new CColorChooser(kSwatches, m_pEffect->num, pColorsGroup);
    for (int i = 0; i < kSwatches; ++i)
        m_pChooser->SetColor(i, m_pEffect->colours.value(i));
    connect(m_pChooser, &CColorChooser::selChanged, this, &CTrichroEffectWnd::OnSelColorChanged);
    auto *pColorsLayout = new QVBoxLayout(pColorsGroup);
    pColorsLayout->addWidget(m_pChooser);

    // Parameters
    auto *pParamsGroup = Group(pTexts, 111, this);
    m_pCombo = new QComboBox(pParamsGroup);
    for (int nText : {216, 217, 218, 121, 219})
        pTexts->AddItem(m_pCombo, CTradTexts::Trad(nText));
    m_pCombo->setCurrentIndex(m_pEffect->mode);
    m_pDirection = new QPushButton(pParamsGroup);
    m_pDirection->setFixedSize(32, 24);
    UpdateDirectionIcon();

    m_pNum = new CSliderCtrl(QStringLiteral("Num."), false, pParamsGroup);
    m_pNum->SetRange(2, kSwatches);
    m_pNum->SetValue(m_pEffect->num);
    m_pSize = new CSliderCtrl(QStringLiteral("Size"), false, pParamsGroup);
    const int nMinSize = MinimumSize(nTargets);
    m_pSize->SetRange(nMinSize, std::max(nMinSize, nTargets));
    m_pEffect->size = std::max(m_pEffect->size, nMinSize);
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
    m_pContinue = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 222);
    m_pFade->setChecked(m_pEffect->fade);
    m_pLoop->setChecked(m_pEffect->loop);
    m_pContinue->setChecked(m_pEffect->continueMode);
    auto *pPropsLayout = new QVBoxLayout(pPropsGroup);
    pPropsLayout->addWidget(m_pFade);
    pPropsLayout->addWidget(m_pLoop);
    pPropsLayout->addWidget(m_pContinue);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    if (pMatrix) {
        auto *pLeft = new QVBoxLayout;
        pLeft->addWidget(pParamsGroup);
        pLeft->addWidget(pColorsGroup);
        auto *pMiddle = new QVBoxLayout;
        pMiddle->addWidget(pPreviewGroup, 1);
        pMiddle->addWidget(pPropsGroup);
        pMain->addLayout(pLeft, 0);
        pMain->addLayout(pMiddle, 1);
        pMain->addWidget(pIntensityGroup, 0);
    } else {
        pPreviewGroup->setFixedHeight(70);
        auto *pColumn = new QVBoxLayout;
        pColumn->addWidget(pPreviewGroup);
        auto *pLower = new QHBoxLayout;
        pLower->addWidget(pParamsGroup);
        auto *pRight = new QVBoxLayout;
        pRight->addWidget(pColorsGroup);
        pRight->addWidget(pPropsGroup);
        pLower->addLayout(pRight);
        pColumn->addLayout(pLower, 1);
        pMain->addLayout(pColumn, 1);
        pMain->addWidget(pIntensityGroup, 0);
    }

    connect(m_pCombo, &QComboBox::currentIndexChanged, this, &CTrichroEffectWnd::OnComboChanged);
    connect(m_pDirection, &QPushButton::pressed, this, &CTrichroEffectWnd::OnSwitchDirection);
    connect(m_pNum, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnNumValueChanged);
    connect(m_pSize, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSizeValueChanged);
    connect(m_pSpeed, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnSpeedValueChanged);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CTrichroEffectWnd::OnIntensityChanged);
    connect(m_pFade, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckFade);
    connect(m_pLoop, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckComeBack);
    connect(m_pContinue, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckContinue);

    OnComboChanged(m_pEffect->mode);
    if (pShow)
        pShow->LockFixturesWindow();
}

CTrichroEffectWnd::~CTrichroEffectWnd() = default;

void CTrichroEffectWnd::PreviewTick(int nElapsedMs)
{
    m_pPreview->PreviewTick(nElapsedMs);
}

void CTrichroEffectWnd::AdjustControls(int nMode)
{
    m_bControlGuard = true;
    const bool bChase = nMode == 0 || nMode == 1;
    m_pDirection->setEnabled(bChase);
    m_pFade->setEnabled(bChase);
    m_pLoop->setEnabled(bChase);
    m_pContinue->setEnabled(nMode == 1);
    if (nMode == 1) {
        // The wave runs colour 1 over colour 0 and reads no other.
        m_pEffect->num = 2;
        if (m_pNum->GetValue() != 2)
            m_pNum->SetValue(2);
        m_pChooser->SetCount(2);
        m_pChooser->update();
    }
    m_pNum->setEnabled(nMode != 1);
    m_bControlGuard = false;
}

void CTrichroEffectWnd::OnComboChanged(int index)
{
    m_pEffect->mode = index;
    if (index >= 0 && index <= 4)
        AdjustControls(index);
    Regenerate(true);
}

void CTrichroEffectWnd::OnCheckContinue(int state)
{
    m_pEffect->continueMode = state == Qt::Checked;
    Regenerate(false);
}

