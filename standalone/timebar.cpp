#include "standalone/timebar.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <numeric>

#include "model/show/scene.h"
#include "model/show/show.h"

namespace {

// The widest pixel range CutAt keeps a look-up table for, each side of 0.
constexpr int kPixelTable = 8192;
// Bars this far outside the widget are painted as if they ended just
// outside it; text that starts further left than this cannot reach it.
constexpr int kTextReach = 4096;
constexpr int kNameMinWidth = 30;
constexpr int kNameInset = 4;

} // namespace

CTimeBar::CTimeBar(CScene *pBarScene, int nBarColor, const QRect &barRect)
    : pScene(pBarScene)
    , nColor(nBarColor)
    , rect(barRect)
{}

void CTimeBar::AddFurther(int nBarColor, const QRect &barRect)
{
    if (m_nSortedCount != rects.size())
        m_bSorted = false; // the lists were changed from outside
    if (!rects.isEmpty() && barRect.left() < rects.last().left())
        m_bSorted = false;
    colors.append(nBarColor);
    rects.append(barRect);
    m_nSortedCount = rects.size();
    ReleaseCutIndex();
}

void CTimeBar::ReleaseCutIndex()
{
    m_before = std::vector<int>();
    m_spent = std::vector<bool>();
    m_lefts = std::vector<int>();
    m_cutIndex = std::vector<int>();
    m_nIndexLeaves = 0;
}

void CTimeBar::BuildCutIndex()
{
    const size_t n = size_t(rects.size());
    m_lefts.resize(n);
    // For the pixels from the first left edge (or a little left of the
    // widget) to a little right of the last one: how many bars start left
    // of each, so that most searches are one look-up.
    const int nFirst = std::max(rects.first().left(), -kPixelTable);
    const int nLast = std::min(rects.last().left() + 1, kPixelTable);
    m_before.clear();
    m_spent.clear();
    m_nBeforeFrom = nFirst;
    if (nLast >= nFirst && nLast - nFirst <= 2 * kPixelTable) {
        m_before.resize(size_t(nLast - nFirst + 1));
        m_spent.assign(m_before.size(), false);
        size_t j = 0;
        for (int x = nFirst; x <= nLast; ++x) {
            while (j < n && rects.at(qsizetype(j)).left() < x)
                ++j;
            m_before[size_t(x - nFirst)] = int(j);
        }
    }
    size_t nLeaves = 1;
    while (nLeaves < n)
        nLeaves *= 2;
    m_cutIndex.assign(2 * nLeaves, INT_MIN);
    for (size_t j = 0; j < n; ++j) {
        const QRect &r = rects.at(qsizetype(j));
        m_lefts[j] = r.left();
        m_cutIndex[nLeaves + j] = r.right();
    }
    for (size_t node = nLeaves - 1; node >= 1; --node)
        m_cutIndex[node] = std::max(m_cutIndex[2 * node], m_cutIndex[2 * node + 1]);
    m_nIndexLeaves = qsizetype(nLeaves);
}

void CTimeBar::SetFurtherRight(qsizetype j, int nRight)
{
    rects[j].setRight(nRight);
    if (m_nIndexLeaves == 0)
        return;
    size_t node = size_t(m_nIndexLeaves + j);
    m_cutIndex[node] = nRight;
    for (node /= 2; node >= 1; node /= 2) {
        const int nMax = std::max(m_cutIndex[2 * node], m_cutIndex[2 * node + 1]);
        if (m_cutIndex[node] == nMax)
            break;
        m_cutIndex[node] = nMax;
    }
}

qsizetype CTimeBar::LastReaching(qsizetype nEnd, int x) const
{
    if (nEnd <= 0)
        return -1;
    if (m_nIndexLeaves == 0) {
        for (qsizetype j = nEnd - 1; j >= 0; --j) {
            if (rects.at(j).right() > x)
                return j;
        }
        return -1;
    }
    // From the leaf before nEnd up the tree: a left sibling covers bars
    // wholly before the leaf; the first one reaching past x holds the
    // answer at its rightmost such leaf.
    const size_t nLeaves = size_t(m_nIndexLeaves);
    size_t node = nLeaves + size_t(nEnd) - 1;
    if (m_cutIndex[node] > x)
        return nEnd - 1;
    for (; node > 1; node /= 2) {
        if ((node & 1) == 0 || m_cutIndex[node - 1] <= x)
            continue;
        node -= 1;
        while (node < nLeaves) {
            node = 2 * node + 1;
            if (m_cutIndex[node] <= x)
                node -= 1;
        }
        return qsizetype(node - nLeaves);
    }
    return -1;
}

void CTimeBar::CutAt(int x)
{
    const bool bRemoveLater = pScene && !pScene->trigger.bEndEnabled && rect.right() < x;
    if (m_nSortedCount != rects.size() || colors.size() != rects.size()) {
        m_bSorted = false; // the lists were changed from outside
        ReleaseCutIndex();
    }

    if (!m_bSorted) {
        // Bar by bar, from the last.
        bool bCut = false;
        for (qsizetype j = rects.size() - 1; j >= 0; --j) {
            const QRect &r = rects.at(j);
            if (bRemoveLater && r.left() > x) {
                rects.removeAt(j);
                if (j < colors.size())
                    colors.removeAt(j);
            } else if (!bCut && r.left() < x && r.right() > x) {
                rects[j].setRight(x - 1);
                bCut = true;
            }
        }
        return;
    }

    // The left edges in order: the bars after x are a tail, those before x
    // a head.
    constexpr qsizetype kIndexFrom = 32;
    if (m_nIndexLeaves == 0 && rects.size() >= kIndexFrom)
        BuildCutIndex();
    qsizetype nAfter = 0;
    qsizetype nBefore = 0;
    if (m_nIndexLeaves != 0) {
        const qsizetype nLive = qsizetype(m_lefts.size());
        const qsizetype nAt = qsizetype(x) - m_nBeforeFrom;
        if (nAt >= 0 && nAt + 1 < qsizetype(m_before.size())) {
            // Nothing reached past this x before: nothing can now, rights
            // only shrink.
            if (m_spent[size_t(nAt)])
                return;
            nBefore = std::min<qsizetype>(m_before[size_t(nAt)], nLive);
            nAfter = std::min<qsizetype>(m_before[size_t(nAt + 1)], nLive);
        } else {
            nAfter = std::upper_bound(m_lefts.cbegin(), m_lefts.cend(), x) - m_lefts.cbegin();
            nBefore = std::lower_bound(m_lefts.cbegin(), m_lefts.cbegin() + nAfter, x) - m_lefts.cbegin();
        }
    } else {
        nAfter =
            std::upper_bound(rects.cbegin(), rects.cend(), x, [](int nX, const QRect &r) { return nX < r.left(); }) -
            rects.cbegin();
        nBefore = std::lower_bound(rects.cbegin(), rects.cbegin() + nAfter, x,
                                   [](const QRect &r, int nX) { return r.left() < nX; }) -
                  rects.cbegin();
    }
    if (bRemoveLater && nAfter < rects.size()) {
        rects.resize(nAfter);
        colors.resize(nAfter);
        if (m_nIndexLeaves != 0)
            m_lefts.resize(size_t(nAfter));
        m_nSortedCount = nAfter;
    }
    const qsizetype j = LastReaching(nBefore, x);
    if (j >= 0)
        SetFurtherRight(j, x - 1);
    else if (m_nIndexLeaves != 0 && x - m_nBeforeFrom >= 0 && x - m_nBeforeFrom < qsizetype(m_spent.size()))
        m_spent[size_t(x - m_nBeforeFrom)] = true;
}

void CTimeBar::Paint(QPainter &painter) const
{
    const QString strName = pScene ? pScene->GetName() : QString();
    PaintBar(painter, rect, nColor, strName);
    for (qsizetype j = 0; j < rects.size() && j < colors.size(); ++j)
        PaintBar(painter, rects.at(j), colors.at(j), strName);
}

void CTimeBar::PaintBar(QPainter &painter, const QRect &rect, int nIndex, const QString &strName)
{
    if (nIndex < 0 || rect.isEmpty())
        return;
    const int nWidth = painter.device() ? painter.device()->width() : rect.right() + 1;
    const QRect fill(QPoint(std::max(rect.left(), -1), rect.top()),
                     QPoint(std::min(rect.right(), nWidth), rect.bottom()));
    if (fill.isValid())
        painter.fillRect(fill, CShow::GetPaletteColor(nIndex));
    if (rect.width() <= kNameMinWidth || rect.left() < -kTextReach || rect.left() > nWidth)
        return;
    const QRect text(QPoint(rect.left() + kNameInset, rect.top()),
                     QPoint(std::min(rect.right() - kNameInset, nWidth + kTextReach), rect.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, strName);
}

void CTimeBar::PaintAll(QPainter &painter, const QList<CTimeBar> &bars, int nWidth)
{
    if (nWidth <= 0)
        return;
    // Columns already covered by a later bar, as a "next free column"
    // forest: every column is taken once, so the whole pass is linear.
    std::vector<int> next(size_t(nWidth) + 1);
    std::iota(next.begin(), next.end(), 0);
    auto find = [&next](int c) {
        while (next[size_t(c)] != c) {
            next[size_t(c)] = next[size_t(next[size_t(c)])];
            c = next[size_t(c)];
        }
        return c;
    };
    // Paints what of one bar no later bar covers; false once every column
    // is covered.
    auto paintVisible = [&](const QRect &r, int nIndex, const CTimeBar &bar) {
        if (nIndex < 0 || r.isEmpty() || r.right() < 0 || r.left() >= nWidth)
            return find(0) < nWidth;
        const int nLast = std::min(r.right(), nWidth - 1);
        int c = find(std::max(r.left(), 0));
        if (c > nLast)
            return find(0) < nWidth;
        QRegion visible;
        while (c <= nLast) {
            const int nRun = c;
            while (c <= nLast && find(c) == c) {
                next[size_t(c)] = c + 1;
                ++c;
            }
            visible += QRect(nRun, r.top(), c - nRun, r.height());
            if (c <= nLast)
                c = find(c);
        }
        painter.setClipRegion(visible);
        PaintBar(painter, r, nIndex, bar.pScene ? bar.pScene->GetName() : QString());
        return find(0) < nWidth;
    };

    painter.save();
    // Later bars first: the records from the last, each from its last bar,
    // until every column is covered.
    bool bOpen = true;
    for (qsizetype r = bars.size() - 1; r >= 0 && bOpen; --r) {
        const CTimeBar &bar = bars.at(r);
        for (qsizetype j = std::min(bar.rects.size(), bar.colors.size()) - 1; j >= 0 && bOpen; --j)
            bOpen = paintVisible(bar.rects.at(j), bar.colors.at(j), bar);
        if (bOpen)
            bOpen = paintVisible(bar.rect, bar.nColor, bar);
    }
    painter.restore();
}

bool CTimeBar::operator==(const CTimeBar &other) const
{
    // Element by element: QList's own comparison hands a null pointer to
    // memcmp for an empty list.
    return pScene == other.pScene && nColor == other.nColor && rect == other.rect &&
           std::equal(colors.cbegin(), colors.cend(), other.colors.cbegin(), other.colors.cend()) &&
           std::equal(rects.cbegin(), rects.cend(), other.rects.cbegin(), other.rects.cend());
}
