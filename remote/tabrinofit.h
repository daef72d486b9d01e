#pragma once

#include <QSize>

// Tabrino keeps its tablet design and is drawn scaled as a whole: the
// largest scale at which the design fits the screen's available area.
class CTabrinoFit
{
public:
    static constexpr int kDesignWidth = 800;
    static constexpr int kDesignHeight = 595;

    // 1 for an empty area.
    static double Scale(const QSize &available);
    // The design's size on the screen at that scale, in screen pixels.
    static QSize ScaledSize(const QSize &available);
};
