#pragma once

#include <utility>

// The sixteen addressing orders of the matrix editor (H1 .. H8 = 0 .. 7,
// V1 .. V8 = 8 .. 15; anything else acts as H1), as the sort key of a cell:
// the line it lies on in visiting order, then its place along that line. A
// cell comes first when its key is smaller. Even and odd are the absolute
// row or column index, so a zig-zag's start corner depends on whether the
// grid has an even or odd number of lines. Header-only: the grid sorts by
// it and the picture generator draws the order buttons from it, so each
// button shows exactly the order it applies.
constexpr std::pair<int, int> MatrixOrderKey(int nOrder, int nRow, int nColumn)
{
    const bool bOddRow = nRow % 2 != 0, bOddColumn = nColumn % 2 != 0;
    switch (nOrder) {
    case 1:
        return {-nRow, nColumn};
    case 2:
        return {nRow, -nColumn};
    case 3:
        return {-nRow, -nColumn};
    case 4:
        return {nRow, bOddRow ? -nColumn : nColumn};
    case 5:
        return {-nRow, bOddRow ? nColumn : -nColumn};
    case 6:
        return {nRow, bOddRow ? nColumn : -nColumn};
    case 7:
        return {-nRow, bOddRow ? -nColumn : nColumn};
    case 8:
        return {nColumn, nRow};
    case 9:
        return {nColumn, -nRow};
    case 10:
        return {-nColumn, nRow};
    case 11:
        return {-nColumn, -nRow};
    case 12:
        return {nColumn, bOddColumn ? -nRow : nRow};
    case 13:
        return {nColumn, bOddColumn ? nRow : -nRow};
    case 14:
        return {-nColumn, bOddColumn ? nRow : -nRow};
    case 15:
        return {-nColumn, bOddColumn ? -nRow : nRow};
    default:
        return {nRow, nColumn};
    }
}

constexpr int kMatrixOrderCount = 16;
constexpr const char *kMatrixOrderNames[kMatrixOrderCount] = {"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8",
                                                              "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8"};
