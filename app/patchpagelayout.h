#pragma once

#include <QList>
#include <QRect>
#include <array>

// Where the printed patch goes, in printer dots. The first page carries the
// title band and the header row, later pages only the header row; rows are
// 150 dots high and a row that would end below the page starts a new page.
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

// The pages of a patch of nFixtures fixtures on a page of the given size.
// Always at least one page.
QList<SPatchPage> PatchPageLayout(int nPageWidth, int nPageHeight, int nFixtures);
