#include "effects/effectwnd.h"

#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "effects/core/effectgenerator.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"

CEffectWnd::CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent) : QWidget(pParent), generator(pGenerator) {}

void CEffectWnd::PreviewTick(int) {}

bool CEffectWnd::NeedsGeneration() const
{
    return false;
}

bool GiveColorEffect(CEffectGenerator *pGenerator, CEffect *pEffect)
{
    return pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetColor);
}

QTime EffectEditTime(long long nMs)
{
    nMs = std::max(0LL, nMs);
    const int nMinutes = static_cast<int>(std::min<long long>(nMs / 60000, 59));
    return QTime(0, nMinutes, static_cast<int>((nMs % 60000) / 1000), static_cast<int>(nMs % 1000));
}

SMatrixEffectShape MatrixEffectShape(const CFixtureMatrix *pMatrix)
{
    SMatrixEffectShape shape;
    if (const CShow *pShow = GetShow()) {
        shape.bCmy = pShow->selectionKinds.bSubtractive;
        shape.bWhite = pShow->selectionKinds.bHasWhite;
    }
    if (pMatrix) {
        shape.nRows = std::max(0, pMatrix->nPixelHeight);
        shape.nColumns = std::max(0, pMatrix->nPixelWidth);
    }
    return shape;
}

void PaintSelectedSwatches(CColorChooser *pChooser, const RgbwColor &colour,
                           const std::function<void(int nIndex)> &store)
{
    for (int n : pChooser->GetSelection()) {
        if (n < 0 || n >= pChooser->GetMaxCount())
            continue;
        pChooser->SetColor(n, colour);
        store(n);
    }
    pChooser->update();
}

void ShowSwatchInPicker(CColorPicker *pPicker, const CColorChooser *pChooser, int n, bool &bGuard)
{
    if (!pPicker)
        return;
    bGuard = true;
    const RgbwColor colour = pChooser->GetColor(n);
    pPicker->GetCircle()->SetColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW, true);
    bGuard = false;
}
