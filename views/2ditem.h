#pragma once

#include "views/fixtureitem.h"

// A free cell without fixture, labelled with its number: the beams of the
// profile being edited in the profile tab's preview. Selecting it only sets
// its own flag.
class C2DItem : public CFixtureItem
{
public:
    C2DItem(int nShapeKind, int nLabelNumber);

    void DeselectAll() override;
    void Paint(QPainter &painter, double dZoom, bool bLevels) override;
    // Hit anywhere inside the item's rectangle.
    bool HitTest(const QPoint &pt, bool bToggle) override;
    bool HitTestRect(const QRect &band, bool bToggle) override;
};
