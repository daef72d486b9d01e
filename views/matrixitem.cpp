/*
 * Handles selection, hit testing and drawing for a whole matrix of fixtures as one item. The
 * selection itself lives in the beam masks of the member fixtures; bSelected only sums it up, so
 * code that changes a mask must also bring the flag up to date. Hit tests by point and by band
 * share HitWalk, and both paint entries share PaintMembers, which lends the one shape to each
 * member in turn.
 */
#include "views/matrixitem.h"

#include <QPainter>

#include <algorithm>

#include "model/fixture/anytrue.h"
#include "model/fixture/fixturematrix.h"
#include "views/boollist.h"

namespace {

// Null for a missing matrix, for one without members, or when the first entry itself is null.
CFixture *FirstMember(const CFixtureMatrix *pMatrix)
{
    return pMatrix && !pMatrix->fixtures.isEmpty() ? pMatrix->fixtures.first() : nullptr;
}

} // namespace

CMatrixItem::CMatrixItem(CProfile *pProfile)
    : CFixtureItem(pProfile, true)
{}

CMatrixItem::CMatrixItem(CFixtureMatrix *pItemMatrix)
    : CFixtureItem(FirstMember(pItemMatrix), true)
{
    // A matrix read without members still shows its profile's frame.
    if (!pFixture && pItemMatrix && pItemMatrix->pProfile)
        shape.SetProfile(pItemMatrix->pProfile);
    SetMatrix(pItemMatrix);
}

void CMatrixItem::SetMatrix(CFixtureMatrix *pItemMatrix)
{
    pMatrix = pItemMatrix;
    int nRight = 0;
    int nBottom = 0;
    if (pMatrix) {
        // Cells are stored relative to the item's top-left corner, so their largest right and
        // bottom edges give its extent. Without cells both stay 0 and the rectangle is empty.
        for (const QRect &cell : std::as_const(pMatrix->cells)) {
            nRight = std::max(nRight, cell.right());
            nBottom = std::max(nBottom, cell.bottom());
        }
    }
    rect = QRect(rect.topLeft(), QPoint(rect.left() + nRight - 1, rect.top() + nBottom - 1));
    if (!bSelected)
        UpdateSelected();
}

CFixture *CMatrixItem::Member(int n) const
{
    return pMatrix && n >= 0 && n < pMatrix->fixtures.size() ? pMatrix->fixtures.at(n) : nullptr;
}

int CMatrixItem::MemberCount() const
{
    return pMatrix ? int(pMatrix->fixtures.size()) : 0;
}

QPoint CMatrixItem::MemberPos(int n) const
{
    // value() returns a null rectangle for an index without a cell, which gives the item's own
    // corner.
    return rect.topLeft() + (pMatrix ? pMatrix->cells.value(n).topLeft() : QPoint());
}

// Stops at the first member that has a selected beam.
bool CMatrixItem::UpdateSelected()
{
    bSelected = false;
    for (int m = 0; m < MemberCount() && !bSelected; ++m) {
        const CFixture *pMember = Member(m);
        bSelected = pMember && AnyTrue(pMember->beamMask);
    }
    return bSelected;
}

void CMatrixItem::DeselectMember(int nMember)
{
    if (nMember == -1) {
        for (int m = 0; m < MemberCount(); ++m) {
            if (CFixture *pMember = Member(m))
                ClearBoolList(pMember->beamMask);
        }
        // Nothing can be left selected after clearing every member, so no new scan is needed;
        // after clearing just one, the others still have to be checked.
        bSelected = false;
        return;
    }
    if (CFixture *pMember = Member(nMember))
        ClearBoolList(pMember->beamMask);
    UpdateSelected();
}

void CMatrixItem::SelectAll()
{
    for (int m = 0; m < MemberCount(); ++m) {
        if (CFixture *pMember = Member(m))
            FillBoolList(pMember->beamMask);
    }
    bSelected = true;
}

void CMatrixItem::InvertSelection()
{
    for (int m = 0; m < MemberCount(); ++m) {
        if (CFixture *pMember = Member(m))
            InvertBoolList(pMember->beamMask);
    }
    UpdateSelected();
}

bool CMatrixItem::SelectAlternate(bool bFirst)
{
    bool bNext = bFirst;
    for (int m = 0; m < MemberCount(); ++m) {
        // An absent member leaves bNext alone, so the alternation carries on across the gap.
        if (CFixture *pMember = Member(m))
            bNext = SetBoolListAlternate(pMember->beamMask, bNext);
    }
    UpdateSelected();
    return bNext;
}

bool CMatrixItem::SelectMemberBeams(int nMember, const CBeamMask &mask)
{
    CFixture *pMember = Member(nMember);
    if (!pMember || !OrBoolList(pMember->beamMask, mask))
        return false;
    bSelected = true;
    return true;
}

bool CMatrixItem::DeselectMemberBeams(int nMember, const CBeamMask &mask)
{
    CFixture *pMember = Member(nMember);
    if (!pMember || !AndNotBoolList(pMember->beamMask, mask))
        return false;
    // True means that beams are still selected somewhere in the matrix, not just in this member.
    return UpdateSelected();
}

bool CMatrixItem::HitTest(const QPoint &pt, bool bToggle, bool bShift)
{
    return HitWalk(pt, QRect(), true, bToggle, bShift);
}

bool CMatrixItem::HitTestRect(const QRect &band, bool bToggle, bool bShift)
{
    return HitWalk(QPoint(), band, false, bToggle, bShift);
}

// Works in two passes. The first passes each touched beam to ClickBeam and remembers the last one
// it accepted; the second, for a plain click or band, rewrites the masks of all members. With
// bShift the first touched beam selects everything and ends the walk.
bool CMatrixItem::HitWalk(const QPoint &pt, const QRect &band, bool bPoint, bool bToggle, bool bShift)
{
    const bool bWas = bSelected;
    bSelected = false;
    bool bHit = false;
    int nLastMember = -1;
    int nLastBeam = -1;
    const int nCells = pMatrix ? int(pMatrix->cells.size()) : 0;
    for (int m = 0; m < MemberCount() && m < nCells; ++m) {
        CFixture *pMember = Member(m);
        const QPoint at = MemberPos(m);
        for (int i = 0; i < HitBeams(pMember); ++i) {
            if (!Touches(BeamRect(i, at), pt, band, bPoint))
                continue;
            if (bShift) {
                SelectAll();
                return true;
            }
            bHit = true;
            if (pMember->ClickBeam(i, bToggle, bPoint)) {
                nLastMember = m;
                nLastBeam = i;
                bSelected = true;
            }
        }
    }
    // A miss changes no mask, so the flag cleared above gets its old value back.
    if (!bHit) {
        bSelected = bWas;
        return false;
    }
    if (bToggle) {
        // The beams under the pointer may all have been switched off while others elsewhere are
        // still on, so the flag needs a full scan.
        if (!bSelected)
            UpdateSelected();
        return true;
    }
    // Without Ctrl the click or band alone makes the selection: a click keeps
    // exactly the one beam it picked last, a band exactly the beams it
    // touched, across all members.
    for (int m = 0; m < MemberCount(); ++m) {
        CFixture *pMember = Member(m);
        if (!pMember)
            continue;
        // A member without a cell cannot be touched, so a plain click or band clears its mask.
        const int nBeams = m < nCells ? HitBeams(pMember) : 0;
        const QPoint at = MemberPos(m);
        // Runs over the whole mask, not just the beams that can be hit, so that entries beyond
        // nBeams are cleared too. If a click picked beam 2 of member 0 and then beam 0 of member
        // 1, only the latter stays.
        for (int i = 0; i < pMember->beamMask.size(); ++i) {
            const bool bKeep = bPoint ? (m == nLastMember && i == nLastBeam)
                                      : (i < nBeams && Touches(BeamRect(i, at), pt, band, false));
            pMember->beamMask[i] = bKeep;
        }
    }
    return true;
}

void CMatrixItem::Paint(QPainter &painter, double dZoom, bool bLevels)
{
    PaintMembers(painter, dZoom, bLevels, -1);
}

void CMatrixItem::PaintLevels(QPainter &painter, double dZoom, int nDivisor)
{
    // The divisor is passed on only for a matrix with bDrawFull; otherwise -1 is used, as in
    // Paint.
    PaintMembers(painter, dZoom, true, pMatrix && pMatrix->bDrawFull ? nDivisor : -1);
}

void CMatrixItem::PaintMembers(QPainter &painter, double dZoom, bool bLevels, int nDivisor)
{
    const bool bPicture = pMatrix && pMatrix->bDrawPicture;
    const int nCells = pMatrix ? int(pMatrix->cells.size()) : 0;
    for (int m = 0; m < MemberCount() && m < nCells; ++m) {
        CFixture *pMember = Member(m);
        if (!pMember)
            continue;
        if (bLevels) {
            // The shape is shared, so it is pointed at each member before painting and put back to
            // the item's own fixture after the loop.
            shape.pFixture = pMember;
            shape.PaintLevels(painter, MemberPos(m), dZoom, pMember->beamMask, nDivisor);
        } else {
            PaintFixture(painter, pMember, MemberPos(m), dZoom, false, bPicture);
        }
    }
    shape.pFixture = pFixture;
    // Drawn after the members so that the frame lies on top of them.
    if (bSelected)
        PaintFrame(painter, dZoom);
}

void CMatrixItem::PaintFrame(QPainter &painter, double dZoom)
{
    painter.save();
    painter.scale(dZoom, dZoom);
    painter.setPen(CFixtureShape::SelectionPen());
    painter.setBrush(Qt::NoBrush);
    // QRect's right and bottom are the last pixels inside, hence the + 1 to reach the outer edge:
    // a right of 29 draws the line at 30.
    painter.drawRect(QRectF(QPointF(rect.left(), rect.top()), QPointF(rect.right() + 1, rect.bottom() + 1)));
    painter.restore();
}
