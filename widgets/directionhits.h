#pragma once

#include <cstddef>

// The clickable areas of the two direction pads, as plain data: the pads
// test them on a click, and gd_picgen draws the pads' pictures from them, so
// the lit area of a picture is exactly the area that selects it. Rectangles
// include their corners and are tested in table order; the first that holds
// the point wins.

struct SDirectionHit
{
    int nDirection;
    int nLeft;
    int nTop;
    int nRight;
    int nBottom;
};

// Five-way pad: 0 centre, 1 left, 2 right, 3 up, 4 down.
inline constexpr SDirectionHit kDirectionHits[] = {
    {0, 36, 36, 63, 63}, {1, 12, 36, 35, 63}, {2, 64, 36, 87, 63}, {3, 34, 12, 65, 35}, {4, 34, 64, 65, 87},
};

// Nine-way pad: 0 centre, then clockwise from the left: 1 left, 2 left-up,
// 3 up, 4 right-up, 5 right, 6 right-down, 7 down, 8 left-down. The diagonal
// squares overlap the centre and edge areas, which come first and win.
inline constexpr SDirectionHit kFullDirectionHits[] = {
    {0, 40, 40, 59, 59}, {1, 12, 40, 39, 59}, {5, 60, 40, 87, 59}, {3, 40, 12, 59, 39}, {7, 40, 60, 59, 87},
    {2, 12, 12, 49, 49}, {8, 12, 60, 49, 97}, {4, 60, 12, 97, 49}, {6, 60, 60, 97, 97},
};

// Picture names by direction value, under ":/GDProject/Images/Directions/".
inline constexpr const char *kDirectionPictures[] = {"Center", "Left", "Right", "Up", "Down"};
inline constexpr const char *kFullDirectionPictures[] = {"FullCenter",    "FullLeft",    "FullLeftUp",
                                                         "FullUp",        "FullRightUp", "FullRight",
                                                         "FullRightDown", "FullDown",    "FullLeftDown"};

inline constexpr int kDirectionPadSize = 100;

// The direction whose area holds (x, y), or -1 outside every area.
template <std::size_t N> constexpr int HitDirection(const SDirectionHit (&table)[N], int x, int y)
{
    for (const SDirectionHit &hit : table)
        if (x >= hit.nLeft && x <= hit.nRight && y >= hit.nTop && y <= hit.nBottom)
            return hit.nDirection;
    return -1;
}
