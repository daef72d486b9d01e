#pragma once

#include <QPoint>
#include <QRect>

#include "model/fixture/fixture.h"
#include "model/iviewitem.h"
#include "views/fixtureshape.h"

class CProfile;
class QPainter;

// One thing drawn in the 2-D fixtures view: here a patched fixture outside
// any matrix; the matrix item and the free cell derive from it. The item
// knows where it stands (rect, in scene units, top-left = position) and
// whether some beam of it is selected; the selection itself lives in the
// fixtures' beam masks, so a fixture keeps its selection when its item is
// rebuilt. The view owns its items; the fixture belongs to the show.
//
// An item may have no fixture (a fresh item before the patch sets one, a
// free cell, a matrix without members): every operation then leaves the
// beams alone.
class CFixtureItem : public IViewItem
{
public:
    // An item for a fixture about to be patched: the profile's cells, no
    // fixture yet, label number 0.
    CFixtureItem(CProfile *pProfile, bool bMatrixItem);
    // A single 20 x 20 cell without fixture or profile.
    CFixtureItem(int nShapeKind, int nLabelNumber, bool bMatrixItem);
    // The item of a patched fixture, labelled with its ID; selected when
    // some beam of the fixture is.
    CFixtureItem(CFixture *pItemFixture, bool bMatrixItem);
    ~CFixtureItem() override = default;
    CFixtureItem(const CFixtureItem &) = delete;
    CFixtureItem &operator=(const CFixtureItem &) = delete;

    // Where the project file takes the position from.
    QRect ItemRect() const override { return rect; }

    // ---- selection of the fixture's beams
    virtual void DeselectAll();
    virtual void SelectAll();
    virtual void InvertSelection();
    // Beams get bFirst, !bFirst, ...; returns the value that would come next.
    virtual bool SelectAlternate(bool bFirst);
    // Selects (deselects) the beams the mask marks, up to the shorter length;
    // true when the mask marked some beam.
    virtual bool SelectBeams(const CBeamMask &mask);
    virtual bool DeselectBeams(const CBeamMask &mask);

    // ---- painting, in scene units scaled by dZoom
    // With bLevels the live colours; else the profile picture when the
    // fixture asks for it, else the selection colours with the label.
    virtual void Paint(QPainter &painter, double dZoom, bool bLevels);
    // The live colours, the effect's intensity taken out (nDivisor) when
    // the fixture draws full colours.
    virtual void PaintLevels(QPainter &painter, double dZoom, int nDivisor);

    // ---- hits (scene units)
    // A click: every beam under the point is clicked (toggled with bToggle,
    // else selected, the others cleared unless it already was). False, and
    // nothing changed, when no beam is under the point.
    virtual bool HitTest(const QPoint &pt, bool bToggle);
    // A rubber band: every beam it touches is toggled or selected; the
    // others stay as they are.
    virtual bool HitTestRect(const QRect &band, bool bToggle);

    // Beam i's rectangle in the scene for a fixture whose top-left is at.
    QRect BeamRect(int i, const QPoint &at) const { return shape.beamRects.at(i).translated(at); }

    CFixture *pFixture = nullptr; // not owned; a matrix item's first member
    bool bMatrix = false;
    bool bSelected = false;
    QRect rect;
    QRect savedRect; // where a move started
    CFixtureShape shape;

protected:
    // Is the beam's scene rectangle under the point (bPoint) or the band?
    static bool Touches(const QRect &beam, const QPoint &pt, const QRect &band, bool bPoint);
    // The walk of both hit tests over this item's fixture.
    bool ClickBeams(const QPoint &pt, const QRect &band, bool bPoint, bool bToggle);
    // Beams both the shape and the fixture's mask have.
    int HitBeams(const CFixture *pMember) const;
    // Paint of one fixture with this item's shape at a scene position.
    void PaintFixture(QPainter &painter, CFixture *pDrawn, const QPoint &at, double dZoom, bool bLevels, bool bPicture);
};
