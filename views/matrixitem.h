#pragma once

#include "views/fixtureitem.h"

class CFixtureMatrix;

// A matrix of fixtures in the 2-D view: every member drawn in its cell with
// the one shape of the matrix's profile, and a frame while some beam of
// some member is selected. A member may be absent (a damaged project): it
// is skipped everywhere and leaves an empty cell.
class CMatrixItem : public CFixtureItem
{
public:
    // An item for a matrix about to be patched: the profile's cells, no
    // matrix yet.
    explicit CMatrixItem(CProfile *pProfile);
    // The item of a show's matrix, sized from its cells.
    explicit CMatrixItem(CFixtureMatrix *pItemMatrix);

    // Stores the matrix; the rectangle keeps its top-left corner and spans
    // the cells.
    void SetMatrix(CFixtureMatrix *pItemMatrix);
    // Selected = some beam of some member is selected; returns it.
    bool UpdateSelected();
    // Clears member nMember's beams (every member's for -1).
    void DeselectMember(int nMember);

    void SelectAll() override;
    void InvertSelection() override;
    // The alternation runs on from one member to the next.
    bool SelectAlternate(bool bFirst) override;
    // SelectBeams / DeselectBeams on one member's mask.
    bool SelectMemberBeams(int nMember, const CBeamMask &mask);
    bool DeselectMemberBeams(int nMember, const CBeamMask &mask);

    void Paint(QPainter &painter, double dZoom, bool bLevels) override;
    void PaintLevels(QPainter &painter, double dZoom, int nDivisor) override;

    // A click. With bShift any beam under the point selects the whole
    // matrix; a plain click keeps exactly one beam of one member selected;
    // bToggle flips the beams under the point.
    bool HitTest(const QPoint &pt, bool bToggle, bool bShift);
    // A rubber band: with bShift the whole matrix; a plain band selects
    // exactly the beams it touches, across members; bToggle flips them.
    bool HitTestRect(const QRect &band, bool bToggle, bool bShift);
    using CFixtureItem::HitTest;
    using CFixtureItem::HitTestRect;

    // Member n, null when absent or out of range.
    CFixture *Member(int n) const;
    int MemberCount() const;
    // Top-left of member n's cell in the scene.
    QPoint MemberPos(int n) const;

    CFixtureMatrix *pMatrix = nullptr; // not owned

private:
    // The walk shared by both hit tests; bPoint picks the point test.
    bool HitWalk(const QPoint &pt, const QRect &band, bool bPoint, bool bToggle, bool bShift);
    void PaintMembers(QPainter &painter, double dZoom, bool bLevels, int nDivisor);
    void PaintFrame(QPainter &painter, double dZoom);
};
