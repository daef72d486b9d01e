/*
 * Edits a colour chase over a row of beams or over a matrix, with one effect record shared by the
 * controls, the generator and the preview. The record is created before the base class, which
 * needs it, and outlives a refusal by the generator through m_pRefused. The controls are filled
 * first and connected afterwards; a direct call to OnComboChanged then sets their enabled state
 * and generates the first steps. Later changes of mode take the same path.
 */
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
    // 299 targets give 1, while 310 give 18.6, cut to 18.
    return nTargets < 300 ? 1 : int(nTargets * 0.06);
}

int TargetCount(const CEffectGenerator *pGenerator)
{
    // A negative count is treated as no targets.
    return std::max(0, pGenerator->targetCount);
}

// A chase over the generator's targets, in the colour kinds of the selection.
SAdoptedEffect<CTrichroEffect> NewEffect(CEffectGenerator *pGenerator, bool bGrey)
{
    // Without a show, neither the subtractive nor the white kind is assumed.
    const CShow *pShow = GetShow();
    const bool bCmy = pShow && pShow->selectionKinds.bSubtractive;
    const bool bWhite = pShow && pShow->selectionKinds.bHasWhite;
    return AdoptColorEffect(pGenerator, new CTrichroEffect(TargetCount(pGenerator), kPeriod, bCmy, bWhite, bGrey));
}

} // namespace

// Creates the effect first and passes it on, because the private constructor has to hand it to the
// base class before any member of this class exists.
CTrichroEffectWnd::CTrichroEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                     bool bGrey, QWidget *pParent)
    : CTrichroEffectWnd(pGenerator, NewEffect(pGenerator, bGrey), pMatrix, pPicker, bGrey, pParent)
{}

// Moving pRefused transfers ownership without moving the effect itself, so m_pEffect and the base
// class's reference stay valid.
CTrichroEffectWnd::CTrichroEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CTrichroEffect> adopted,
                                     CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey, QWidget *pParent)
    : CChaseEffectWnd(pGenerator, pPicker, adopted.effect, pParent)
    , m_pEffect(&adopted.effect)
    , m_pRefused(std::move(adopted.pRefused))
{
    auto *pTexts = new CTradTexts(this);
    const int nTargets = TargetCount(pGenerator);

    // Preview
    if (pMatrix) {
        // The generator gets the matrix size before the preview is built, since a preview in
        // matrix layout derives its minimum size from rows and columns.
        pGenerator->rows = pMatrix->nPixelHeight;
        pGenerator->columns = pMatrix->nPixelWidth;
        m_pPreview = new CMatrixPreviewWnd(pGenerator, bGrey, this);
    } else {
        m_pPreview = new CTrichroPreviewWnd(pGenerator, false, bGrey, this);
    }
    m_pPreview->SetStepDuration(m_pEffect->period);
    auto *pPreviewGroup = EffectGroup(pTexts, 215, this);
    PlacePreview(m_pPreview, pPreviewGroup, false);

    // Colours
    auto *pColorsGroup = BuildSwatches(pTexts, kSwatches, m_pEffect->num);

    // Parameters
    auto *pParamsGroup = EffectGroup(pTexts, 111, this);
    m_pCombo = new QComboBox(pParamsGroup);
    // An item's index is stored as the effect's mode, so the order matters: AdjustControls treats
    // index 1 as the wave.
    for (int nText : {216, 217, 218, 121, 219})
        pTexts->AddItem(m_pCombo, CTradTexts::Trad(nText));
    m_pCombo->setCurrentIndex(m_pEffect->mode);
    const int nMinSize = MinimumSize(nTargets);
    // The size is raised to the minimum before the controls are built with that lower limit. The
    // upper limit is never below it: with no targets both are 1.
    m_pEffect->size = std::max(m_pEffect->size, nMinSize);
    BuildParams(pTexts, pParamsGroup, kSwatches, nMinSize, std::max(nMinSize, nTargets));

    // Intensity
    auto *pIntensityGroup = BuildIntensity(pTexts);

    // Properties
    auto *pPropsGroup = BuildProperties(pTexts, 222, m_pEffect->continueMode, m_pContinue);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    if (pMatrix) {
        LayOutMatrixColumns(pMain, pParamsGroup, pColorsGroup, pPreviewGroup, pPropsGroup, pIntensityGroup);
    } else {
        // The row preview is a strip of fixed height; the parameters below take the spare height.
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
    ConnectChaseControls();
    connect(m_pContinue, &QCheckBox::stateChanged, this, &CTrichroEffectWnd::OnCheckContinue);

    // setCurrentIndex ran before the connection, so the slot is called by hand to set up the
    // controls and generate the chase.
    OnComboChanged(m_pEffect->mode);
    LockFixturesWindow();
}

// Defined here because deleting through m_pRefused needs the complete CTrichroEffect.
CTrichroEffectWnd::~CTrichroEffectWnd() = default;

// Modes 0 and 1 use direction, fade and loop; continue belongs to mode 1 alone. The guard is up
// while the number is forced to 2, to mark that change as not the user's. Leaving mode 1 unlocks
// the number but does not bring back the earlier count.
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

// An index outside 0 to 4, such as -1 for no selection, leaves the enabled states alone. A new
// mode restarts playback from the first step.
void CTrichroEffectWnd::OnComboChanged(int index)
{
    m_pEffect->mode = index;
    if (index >= 0 && index <= 4)
        AdjustControls(index);
    Regenerate(true);
}

// Playback keeps its place here, as the mode stays the same.
void CTrichroEffectWnd::OnCheckContinue(int state)
{
    m_pEffect->continueMode = state == Qt::Checked;
    Regenerate(false);
}
