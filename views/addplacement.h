#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where fixtures and matrices added from the add-fixtures dialog land in the
// 2-D plan. Kept apart from the window so the arithmetic can be checked on
// its own.
namespace AddPlacement {

// Top and left margin of the plan.
constexpr int kMargin = 20;

// New loose fixtures per row for n of them: a roughly square grid, wider
// than high when n is not a square.
int PerRow(int n);

// The column new items start at: nX0 unless an item already reaches there,
// in which case they start 20 empty pixels right of the rightmost item.
// rights are the right edges of the plan's items in any order.
int StartColumn(int nX0, const QList<int> &rights);

// Left edge of the next new matrix after one whose item ends at nRight.
inline int NextMatrixColumn(int nRight)
{
    return nRight + 22;
}

// Walks the grid of new loose fixtures: Place gives the top-left for the
// next item, Advance records the item just placed there.
class CGridCursor
{
public:
    CGridCursor(int nX0, int nPerRow);
    QPoint Place() const { return QPoint(m_nX, m_nY); }
    void Advance(const QRect &placed);

private:
    int m_nX0;
    int m_nPerRow;
    int m_nX;
    int m_nY = kMargin;
    int m_nColumn = 0;
    int m_nBottom = kMargin;
};

} // namespace AddPlacement
