#include "effects/effectwnd.h"

#include <algorithm>

#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"

CEffectWnd::CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent) : QWidget(pParent), generator(pGenerator) {}

void CEffectWnd::PreviewTick(int) {}

bool CEffectWnd::NeedsGeneration() const
{
    return false;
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
