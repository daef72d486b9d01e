#pragma once

#include <QPointF>

// A finger is no mouse: it moves a little while it presses. A press counts
// as a tap only when the finger moved less than about 2 mm before it was
// lifted (9 design pixels: 12 screen pixels on a 10-inch 1280 x 800 tablet,
// where the design is drawn 1.34 times its size). Anything longer is a drag.
class CTabrinoTouch
{
public:
    static constexpr int kTapSlop = 9;
    // The smallest side of an area a finger must hit, in design pixels:
    // 9 mm are 57 screen pixels on that tablet (160 dpi), 43 design pixels.
    static constexpr int kMinTarget = 43;
    // The least gap between two buttons of a pair, in design pixels: 2 mm
    // are 13 screen pixels there.
    static constexpr int kMinGap = 10;

    static bool IsWithinSlop(const QPointF &press, const QPointF &now)
    {
        const QPointF delta = now - press;
        return delta.x() * delta.x() + delta.y() * delta.y() < double(kTapSlop) * kTapSlop;
    }
};
