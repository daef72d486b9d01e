#pragma once

#include <QList>
#include <QRect>
#include <array>

// Where the printed patch goes, in printer dots. The first page carries the
// title band and the header row, later pages only the header row; a row that
// would end below the page starts a new page. The measures are drawn for a
// 600 dpi page (rows of 150 dots around 12 pt text) and grow or shrink with
// the device's resolution, so the text keeps its room at 1200 dpi as at 300.
// Painting follows this layout and never measures anything itself.
struct SPatchPage
{
    // Only on the first page; empty elsewhere.
    QRect title;
    QRect header;
    // One rectangle per fixture on this page, top to bottom.
    QList<QRect> rows;
    // List index of the fixture of rows.first().
    int nFirstFixture = 0;
};

// The x positions of the five columns' edges in a row or header rectangle:
// edges[i] is the left edge of column i and edges[i + 1] its right edge.
// Shares of the width are 10, 60, 10, 10 and 10 %, each rounded down.
std::array<int, 6> PatchColumnEdges(const QRect &row);

// The resolution the layout's measures are given for.
inline constexpr int kPatchLayoutDpi = 600;

// A measure of nDots at kPatchLayoutDpi, on a device of nDpi, rounded.
int PatchDots(int nDots, int nDpi);

// The pages of a patch of nFixtures fixtures on a page of the given size
// in dots of a device of nDpi. Always at least one page.
QList<SPatchPage> PatchPageLayout(int nPageWidth, int nPageHeight, int nFixtures, int nDpi = kPatchLayoutDpi);
