/*
 * Builds the controls of a matrix animation and turns their changes into new frames. The effect
 * comes first, because the base needs it; the controls are then filled from its values, and their
 * signals are connected last. A new kind is written to the effect, passes through AdjustControls,
 * which may change the colour count, and ends in Regenerate. The vertical box goes to Regenerate
 * directly.
 */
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
// Must equal the number of combo entries: seven from the text list plus the extra one, positions 0
// to 7.
constexpr int kKindCount = 8;

// The values are combo positions, so they must follow the order in which the constructor adds the
// entries.
enum EKind
{
    kCircles = 0,
    kRhombus = 1,
    kFountain = 2,
    kHeadlight = 3,
    kBorderLines = 4,
};

} // namespace

CMatrixEffectWnd::CMatrixEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                   bool bGrey, QWidget *pParent)
    : CMatrixEffectWnd(pGenerator, NewMatrixEffect<CMatrixAnimEffect>(pGenerator, pMatrix, kPeriod, bGrey), pMatrix,
                       pPicker, bGrey, pParent)
{}

// Moving pRefused hands over ownership but leaves the effect at its address, so m_pEffect stays
// valid.
CMatrixEffectWnd::CMatrixEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixAnimEffect> adopted,
                                   CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey, QWidget *pParent)
    : CChaseEffectWnd(pGenerator, pPicker, adopted.effect, pParent)
    , m_pEffect(&adopted.effect)
    , m_pRefused(std::move(adopted.pRefused))
{
    auto *pTexts = new CTradTexts(this);
    const SMatrixEffectShape shape = MatrixEffectShape(pMatrix);

    // Preview
    m_pMatrixPreview = new CMatrixPreviewWnd(pGenerator, bGrey, this);
    m_pPreview = m_pMatrixPreview;
    m_pPreview->SetStepDuration(m_pEffect->period);
    auto *pPreviewGroup = EffectGroup(pTexts, 215, this);
    PlacePreview(m_pPreview, pPreviewGroup, false);

    // Colours
    auto *pColorsGroup = BuildSwatches(pTexts, kSwatches, std::clamp(m_pEffect->num, 2, kSwatches));

    // Parameters
    auto *pParamsGroup = EffectGroup(pTexts, 111, this);
    m_pCombo = new QComboBox(pParamsGroup);
    for (int nText : {223, 224, 225, 226, 227, 216, 217})
        pTexts->AddItem(m_pCombo, CTradTexts::Trad(nText));
    pTexts->AddItem(m_pCombo, [] { return GetTradString(217) + tr(" 2"); });
    m_pCombo->setCurrentIndex(m_pEffect->kind);
    // The last argument is the longer side of the matrix, at least 1: 4 rows by 16 columns give
    // 16.
    BuildParams(pTexts, pParamsGroup, kSwatches, 1, std::max({1, shape.nRows, shape.nColumns}));

    // Intensity
    auto *pIntensityGroup = BuildIntensity(pTexts);

    // Properties
    auto *pPropsGroup = BuildProperties(pTexts, 283, m_pEffect->vertical, m_pVertical);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    LayOutMatrixColumns(pMain, pParamsGroup, pColorsGroup, pPreviewGroup, pPropsGroup, pIntensityGroup);

    connect(m_pCombo, &QComboBox::currentIndexChanged, this, &CMatrixEffectWnd::OnComboChanged);
    ConnectChaseControls();
    connect(m_pVertical, &QCheckBox::stateChanged, this, &CMatrixEffectWnd::OnCheckVertical);

    // setCurrentIndex ran before the connection, so the first adjustment and generation are
    // started by hand.
    OnComboChanged(m_pEffect->kind);
    LockFixturesWindow();
}

CMatrixEffectWnd::~CMatrixEffectWnd() = default;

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
    // Enabled for kind 2 and for kinds 5 to 7.
    m_pVertical->setEnabled(nKind == kFountain || nKind > kBorderLines);
    // Kind 3 sets the count to 2 and locks it; going on to kind 5 unlocks it but keeps the 2, as
    // the earlier count is not stored.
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
    // A combo box reports -1 when nothing is selected; the effect then keeps its kind.
    if (index < 0 || index >= kKindCount)
        return;
    m_pEffect->kind = index;
    // Has to precede Regenerate, or the frames would be built with the previous kind's colour
    // count.
    AdjustControls(index);
    Regenerate(true);
}

void CMatrixEffectWnd::OnCheckVertical(int state)
{
    m_pEffect->vertical = state == Qt::Checked;
    Regenerate(false);
}
