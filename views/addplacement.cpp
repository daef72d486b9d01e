#include "views/addplacement.h"

#include <algorithm>
#include <cmath>

namespace AddPlacement {

int PerRow(int n)
{
    if (n <= 0)
        return 0;
    const int q = int(std::sqrt(double(n)));
    return q > 0 && n / q > q ? n / q : q;
}

int StartColumn(int nX0, const QList<int> &rights)
{
    // The rightmost edge decides, whatever the order: raising x0 item by
    // item would skip an item that ends a little left of an earlier one's
    // new x0 and put the new items right against it.
    if (rights.isEmpty())
        return nX0;
    const int nRight = *std::max_element(rights.begin(), rights.end());
    return nRight >= nX0 ? nRight + 21 : nX0;
}

CGridCursor::CGridCursor(int nX0, int nPerRow)
    : m_nX0(nX0)
    , m_nPerRow(std::max(1, nPerRow))
    , m_nX(nX0)
{}

void CGridCursor::Advance(const QRect &placed)
{
    m_nBottom = std::max(m_nBottom, placed.bottom());
    if (++m_nColumn == m_nPerRow) {
        // The next row starts one pixel below the lowest item of this one.
        m_nY = m_nBottom + 1;
        m_nX = m_nX0;
        m_nColumn = 0;
        m_nBottom = kMargin;
    } else {
        m_nX = placed.right() + 1;
    }
}

} // namespace AddPlacement
