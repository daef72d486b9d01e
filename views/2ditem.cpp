/*
 * Draws a numbered cell in a colour that shows whether it is selected, and selects it when a point
 * or a band touches its rectangle.
 */
#include "views/2ditem.h"

C2DItem::C2DItem(int nShapeKind, int nLabelNumber)
    : CFixtureItem(nShapeKind, nLabelNumber, false)
{}

void C2DItem::DeselectAll()
{
    bSelected = false;
}

void C2DItem::Paint(QPainter &painter, double dZoom, bool bLevels)
{
    (void)bLevels; // a free cell has no levels to show
    // first() needs an element, hence the check.
    if (!shape.beamColors.isEmpty())
        shape.beamColors.first() = bSelected ? CFixtureShape::kSelectedColor : CFixtureShape::kCellColor;
    shape.PaintLabels(painter, rect.topLeft(), dZoom);
}

bool C2DItem::HitTest(const QPoint &pt, bool bToggle)
{
    (void)bToggle;
    if (!rect.contains(pt))
        return false;
    // Toggling is ignored: hitting a selected cell again leaves it selected.
    bSelected = true;
    return true;
}

bool C2DItem::HitTestRect(const QRect &band, bool bToggle)
{
    (void)bToggle;
    if (!rect.intersects(band))
        return false;
    bSelected = true;
    return true;
}
