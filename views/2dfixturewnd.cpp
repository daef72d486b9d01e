/*
 * Sizes a widget to hold a grid of one repeated fixture shape and paints that shape once per
 * column and row, both at a common scale.
 */
#include "views/2dfixturewnd.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/profile/profile.h"

C2DFixtureWnd::C2DFixtureWnd(CProfile *pProfile, QWidget *pParent)
    : QWidget(pParent)
{
    // Without a profile a plain rectangle is drawn.
    m_shape.Init(pProfile ? pProfile->nShapeType : CFixtureShape::kRect, 0, pProfile, kCell, kCell);
    SetMatrixSize(1, 1);
}

void C2DFixtureWnd::SetMatrixSize(int nColumns, int nRows)
{
    m_nColumns = std::max(1, nColumns);
    m_nRows = std::max(1, nRows);
    const int nWidth = m_nColumns * m_shape.rcBounds.width() + (m_nColumns - 1) * kGap;
    const int nHeight = m_nRows * m_shape.rcBounds.height() + (m_nRows - 1) * kGap;
    // With a shape 30 pixels wide, ten columns take 10 * 30 + 9 * 4 = 336 pixels, which gives a
    // scale of 160 / 336, about 0.48.
    m_dScale = std::min({1.0, double(kMaxSide) / std::max(1, nWidth), double(kMaxSide) / std::max(1, nHeight)});
    // Room below the beams for the label's descent.
    setFixedSize(int(std::ceil(nWidth * m_dScale)) + 1, int(std::ceil(nHeight * m_dScale)) + 9);
    update();
}

void C2DFixtureWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int nPitchX = m_shape.rcBounds.width() + kGap;
    const int nPitchY = m_shape.rcBounds.height() + kGap;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c)
            m_shape.PaintLabels(painter, QPoint(c * nPitchX, r * nPitchY), m_dScale);
    }
}
