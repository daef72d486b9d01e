#include "standalone/timebar.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <numeric>

#include "model/show/scene.h"
#include "model/show/show.h"

namespace {

// Bars this far outside the widget are painted as if they ended just
// outside it; text that starts further left than this cannot reach it.
constexpr int kTextReach = 4096;
constexpr int kNameMinWidth = 30;
constexpr int kNameInset = 4;

} // namespace

CTimeBar::CTimeBar(CScene *pBarScene, int nBarColor, const QRect &barRect)
    : pScene(pBarScene), nColor(nBarColor), rect(barRect)
{
}

void CTimeBar::AddFurther(int nBarColor, const QRect &barRect)
{
    if (!rects.isEmpty()) {
        m_bSorted = m_bSorted && barRect.left() >= rects.last().left();
        m_bMonotone = m_bMonotone && !m_fullRights.empty() && barRect.right() >= m_fullRights.back();
    }
    colors.append(nBarColor);
    rects.append(barRect);
    m_fullRights.push_back(barRect.right());
}

void CTimeBar::CutAt(int x)
{
    const bool bRemoveLater = pScene && !pScene->trigger.bEndEnabled && rect.right() < x;
    // Records filled through AddFurther know their order; anything else is
    // scanned bar by bar.
    const bool bTracked = m_fullRights.size() == size_t(rects.size()) && colors.size() == rects.size();
    const bool bSorted = bTracked && m_bSorted;

    if (bRemoveLater) {
        if (bSorted) {
            const auto it = std::upper_bound(rects.cbegin(), rects.cend(), x,
                                             [](int nX, const QRect &r) { return nX < r.left(); });
            const qsizetype nKeep = it - rects.cbegin();
            rects.resize(nKeep);
            colors.resize(nKeep);
            m_fullRights.resize(size_t(nKeep));
        } else {
            for (qsizetype j = rects.size() - 1; j >= 0; --j) {
                if (rects.at(j).left() <= x)
                    continue;
                rects.removeAt(j);
                if (j < colors.size())
                    colors.removeAt(j);
                if (bTracked)
                    m_fullRights.erase(m_fullRights.begin() + j);
            }
        }
    }

    qsizetype j = rects.size() - 1;
    if (bSorted) {
        const auto it = std::lower_bound(rects.cbegin(), rects.cend(), x,
                                         [](const QRect &r, int nX) { return r.left() < nX; });
        j = (it - rects.cbegin()) - 1;
    }
    // While the right edges before any cut never decrease, an uncut bar
    // that ends by x means no earlier bar reaches past x either.
    const bool bCanStop = bSorted && m_bMonotone;
    for (; j >= 0; --j) {
        QRect &r = rects[j];
        if (r.left() < x && r.right() > x) {
            r.setRight(x - 1);
            return;
        }
        if (bCanStop && r.left() < x && r.right() == m_fullRights[size_t(j)])
            return;
    }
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
    struct Item
    {
        const QRect *pRect;
        int nIndex;
        const CTimeBar *pBar;
    };
    std::vector<Item> items;
    auto add = [&](const QRect &r, int nIndex, const CTimeBar &bar) {
        if (nIndex >= 0 && r.right() >= 0 && r.left() < nWidth && !r.isEmpty())
            items.push_back({&r, nIndex, &bar});
    };
    for (const CTimeBar &bar : bars) {
        add(bar.rect, bar.nColor, bar);
        for (qsizetype j = 0; j < bar.rects.size() && j < bar.colors.size(); ++j)
            add(bar.rects.at(j), bar.colors.at(j), bar);
    }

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

    painter.save();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QRect &r = *it->pRect;
        const int nLast = std::min(r.right(), nWidth - 1);
        int c = find(std::max(r.left(), 0));
        if (c > nLast)
            continue;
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
        PaintBar(painter, r, it->nIndex, it->pBar->pScene ? it->pBar->pScene->GetName() : QString());
    }
    painter.restore();
}

bool CTimeBar::operator==(const CTimeBar &other) const
{
    // Element by element: QList's own comparison hands a null pointer to
    // memcmp for an empty list.
    return pScene == other.pScene && nColor == other.nColor && rect == other.rect
           && std::equal(colors.cbegin(), colors.cend(), other.colors.cbegin(), other.colors.cend())
           && std::equal(rects.cbegin(), rects.cend(), other.rects.cbegin(), other.rects.cend());
}
