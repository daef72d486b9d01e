#include "effects/effectwnd.h"

CEffectWnd::CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent) : QWidget(pParent), generator(pGenerator) {}

void CEffectWnd::PreviewTick(int) {}

bool CEffectWnd::NeedsGeneration() const
{
    return false;
}
