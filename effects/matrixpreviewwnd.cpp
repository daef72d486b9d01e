/*
 * Lays the targets out row by row on the generator's grid and refreshes their levels when Advance
 * reports a new step. Resizing recomputes only the cells.
 */
#include "effects/matrixpreviewwnd.h"

#include <algorithm>

#include "effects/core/effectgenerator.h"

CMatrixPreviewWnd::CMatrixPreviewWnd(CEffectGenerator *pGenerator, bool bGrey, QWidget *pParent)
    : CTrichroPreviewWnd(pGenerator, true, bGrey, pParent)
{}

void CMatrixPreviewWnd::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    LayoutCells(m_pGenerator ? m_pGenerator->columns : 0, m_pGenerator ? m_pGenerator->rows : 0);
}

void CMatrixPreviewWnd::PreviewTick(int nElapsedMs)
{
    if (!Advance(nElapsedMs))
        return;
    const int nColumns = std::max(0, m_pGenerator->columns);
    const int nRows = std::max(0, m_pGenerator->rows);
    Prepare(nColumns, nRows);
    const int nTargets = std::max(0, m_pGenerator->targetCount);
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            // With 3 columns, row 2, column 1 is target 7. The product is 64-bit so that a large
            // grid cannot overflow int before the comparison with nTargets.
            const long long t = static_cast<long long>(r) * nColumns + c;
            if (t >= nTargets)
                break;
            ShowTarget(int(t), c, r, true);
        }
    }
    update();
}
