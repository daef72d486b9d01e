/*
 * Places a fixture's cells in the scene and edits which of its beams are selected. The selection
 * methods change the fixture's beam mask first and then bring bSelected, a cached summary of it,
 * into line. Both hit tests share the walk in ClickBeams, which moves each beam rectangle to the
 * item's position. Before painting, the shape is pointed at the fixture to draw, because it reads
 * levels and label text through that pointer.
 */
#include "views/fixtureitem.h"

#include <QPainter>

#include <algorithm>

#include "model/fixture/anytrue.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "views/boollist.h"

namespace {

constexpr int kCell = CFixtureMatrix::kBeamCell;

int ShapeKindOf(const CProfile *pProfile)
{
    // Without a profile the cell is a plain rectangle.
    return pProfile ? pProfile->nShapeType : CFixtureShape::kRect;
}

} // namespace

CFixtureItem::CFixtureItem(CProfile *pProfile, bool bMatrixItem)
    : bMatrix(bMatrixItem)
{
    shape.Init(ShapeKindOf(pProfile), 0, pProfile, kCell, kCell);
    rect = shape.rcBounds;
}

CFixtureItem::CFixtureItem(int nShapeKind, int nLabelNumber, bool bMatrixItem)
    : bMatrix(bMatrixItem)
{
    shape.Init(nShapeKind, nLabelNumber, nullptr, kCell, kCell);
    rect = shape.rcBounds;
}

CFixtureItem::CFixtureItem(CFixture *pItemFixture, bool bMatrixItem)
    : pFixture(pItemFixture)
    , bMatrix(bMatrixItem)
{
    CProfile *pProfile = pFixture ? pFixture->pProfile : nullptr;
    shape.Init(ShapeKindOf(pProfile), pFixture ? pFixture->nId : -1, pProfile, kCell, kCell);
    // Init does not set the shape's fixture, so it is set separately.
    shape.pFixture = pFixture;
    rect = shape.rcBounds;
    bSelected = pFixture && AnyTrue(pFixture->beamMask);
}

void CFixtureItem::DeselectAll()
{
    if (pFixture)
        ClearBoolList(pFixture->beamMask);
    bSelected = false;
}

void CFixtureItem::SelectAll()
{
    if (!pFixture)
        return;
    FillBoolList(pFixture->beamMask);
    bSelected = true;
}

void CFixtureItem::InvertSelection()
{
    if (!pFixture)
        return;
    InvertBoolList(pFixture->beamMask);
    bSelected = AnyTrue(pFixture->beamMask);
}

bool CFixtureItem::SelectAlternate(bool bFirst)
{
    // The value passes through unchanged, so an alternation carried from item to item does not
    // lose its turn. After three beams set on, off, on, the next item would start with off.
    if (!pFixture)
        return bFirst;
    const bool bNext = SetBoolListAlternate(pFixture->beamMask, bFirst);
    bSelected = AnyTrue(pFixture->beamMask);
    return bNext;
}

bool CFixtureItem::SelectBeams(const CBeamMask &mask)
{
    if (!pFixture)
        return false;
    const bool bAny = OrBoolList(pFixture->beamMask, mask);
    // Adding beams can't empty the selection, so no recount is needed.
    if (bAny)
        bSelected = true;
    return bAny;
}

bool CFixtureItem::DeselectBeams(const CBeamMask &mask)
{
    if (!pFixture)
        return false;
    const bool bAny = AndNotBoolList(pFixture->beamMask, mask);
    // Other beams may still be selected after the removal, so the mask is counted again.
    if (bAny)
        bSelected = AnyTrue(pFixture->beamMask);
    return bAny;
}

int CFixtureItem::HitBeams(const CFixture *pMember) const
{
    // The shorter length keeps indexes valid in both lists: 4 rectangles and a mask of 3 give 3. A
    // null fixture gives 0, so ClickBeams never enters its loop without one.
    return pMember ? int(std::min(shape.beamRects.size(), pMember->beamMask.size())) : 0;
}

void CFixtureItem::PaintFixture(QPainter &painter, CFixture *pDrawn, const QPoint &at, double dZoom, bool bLevels,
                                bool bPicture)
{
    static const CBeamMask kNoBeams;
    // An empty mask makes each beam count as unselected.
    const CBeamMask &mask = pDrawn ? pDrawn->beamMask : kNoBeams;
    shape.pFixture = pDrawn;
    if (bLevels) {
        shape.PaintLevels(painter, at, dZoom, mask, -1);
    } else if (bPicture) {
        shape.PaintPicture(painter, at, dZoom, mask);
    } else {
        // PaintLabels fills the cells from beamColors, so the selection colours are put there
        // first.
        for (int i = 0; i < shape.beamColors.size(); ++i)
            shape.beamColors[i] =
                i < mask.size() && mask.at(i) ? CFixtureShape::kSelectedColor : CFixtureShape::kCellColor;
        shape.PaintLabels(painter, at, dZoom);
    }
}

void CFixtureItem::Paint(QPainter &painter, double dZoom, bool bLevels)
{
    PaintFixture(painter, pFixture, rect.topLeft(), dZoom, bLevels, pFixture && pFixture->bDrawPicture);
}

void CFixtureItem::PaintLevels(QPainter &painter, double dZoom, int nDivisor)
{
    if (!pFixture)
        return;
    shape.pFixture = pFixture;
    // A divisor of -1 makes ScaleColor return the colours unchanged.
    shape.PaintLevels(painter, rect.topLeft(), dZoom, pFixture->beamMask, pFixture->bDrawFull ? nDivisor : -1);
}

bool CFixtureItem::HitTest(const QPoint &pt, bool bToggle)
{
    return ClickBeams(pt, QRect(), true, bToggle);
}

bool CFixtureItem::HitTestRect(const QRect &band, bool bToggle)
{
    return ClickBeams(QPoint(), band, false, bToggle);
}

bool CFixtureItem::Touches(const QRect &beam, const QPoint &pt, const QRect &band, bool bPoint)
{
    return bPoint ? beam.contains(pt) : beam.intersects(band);
}

bool CFixtureItem::ClickBeams(const QPoint &pt, const QRect &band, bool bPoint, bool bToggle)
{
    // Kept so that a miss can restore the flag cleared on the next line.
    const bool bWas = bSelected;
    bSelected = false;
    bool bHit = false;
    const int nBeams = HitBeams(pFixture);
    for (int i = 0; i < nBeams; ++i) {
        if (!Touches(BeamRect(i, rect.topLeft()), pt, band, bPoint))
            continue;
        bHit = true;
        // A click on a beam that is not selected yet makes it the only one;
        // a band adds every beam it touches.
        if (pFixture->ClickBeam(i, bToggle, bPoint))
            bSelected = true;
    }
    if (!bHit) {
        bSelected = bWas;
        return false;
    }
    // Toggling one beam off may leave others selected that were not hit. With beams 0 and 1
    // selected, toggling 0 off must keep bSelected true, which only the whole mask shows.
    if (bToggle)
        bSelected = AnyTrue(pFixture->beamMask);
    return true;
}
