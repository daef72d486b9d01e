#include "app/patchpagelayout.h"

#include <algorithm>

namespace {

constexpr int kMarginDots = 50;
constexpr int kRowStepDots = 150;
constexpr int kFirstHeaderTopDots = 350;
constexpr int kColumnShares[5] = {10, 60, 10, 10, 10};

} // namespace

std::array<int, 6> PatchColumnEdges(const QRect &row)
{
    std::array<int, 6> edges{};
    const qint64 nWidth = std::max(0, row.width());
    edges[0] = row.left();
    for (int i = 0; i < 5; ++i)
        edges[i + 1] = edges[i] + int(nWidth * kColumnShares[i] / 100);
    return edges;
}

int PatchDots(int nDots, int nDpi)
{
    // A nonsense resolution falls back to the one the measures are for.
    if (nDpi <= 0)
        nDpi = kPatchLayoutDpi;
    return int((qint64(nDots) * nDpi + kPatchLayoutDpi / 2) / kPatchLayoutDpi);
}

QList<SPatchPage> PatchPageLayout(int nPageWidth, int nPageHeight, int nFixtures, int nDpi)
{
    const int kMargin = PatchDots(kMarginDots, nDpi);
    const int kRowStep = std::max(1, PatchDots(kRowStepDots, nDpi));
    const int kFirstHeaderTop = PatchDots(kFirstHeaderTopDots, nDpi);
    // The right edge sits one dot further in than the left one.
    const int nRight = std::max(kMargin, nPageWidth - kMargin - 1);
    QList<SPatchPage> pages;
    SPatchPage first;
    first.title = QRect(QPoint(kMargin, kMargin), QPoint(nRight, kFirstHeaderTop - 1));
    first.header = QRect(QPoint(kMargin, kFirstHeaderTop), QPoint(nRight, kFirstHeaderTop + kRowStep));
    pages.append(first);

    QRect row = first.header;
    for (int i = 0; i < nFixtures; ++i) {
        row.translate(0, kRowStep);
        // A row that still does not fit on a fresh page is printed there
        // anyway, so a tiny page can never loop.
        const bool bFreshPage = pages.size() > 1 && pages.last().rows.isEmpty();
        if (row.bottom() > nPageHeight && !bFreshPage) {
            SPatchPage next;
            next.header = QRect(QPoint(kMargin, kMargin), QPoint(nRight, kMargin + kRowStep - 1));
            next.nFirstFixture = i;
            pages.append(next);
            row = next.header.translated(0, kRowStep);
        }
        pages.last().rows.append(row);
    }
    return pages;
}
