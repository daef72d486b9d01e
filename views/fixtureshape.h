#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

#include "model/fixture/fixture.h"

class CProfile;
class CProfileChannel;
class QPainter;
class QPen;

// The drawing of one fixture in the 2-D pictures: its beams laid out as
// cells of a shape kind, one colour and one "coloured" flag per beam, and
// four ways to paint it: in the colours its current DMX levels make (the
// live preview), with stored colours and a label, with the profile's
// picture, or greyed for the matrix editor.
//
// A plain object embedded by value in its owner (a view item, the matrix
// grid), which hands in the painter, the fixture's top-left corner in scene
// units and the zoom at every paint. Neither the fixture nor the profile is
// owned; an owner drawing several fixtures with one shape (a matrix) points
// pFixture at each in turn. Every loop over beams stops at the shorter of
// the beam lists and the mask it meets, and beam indexes a channel lists at
// or past the beam count are skipped, so a stale profile or mask never
// reaches outside a list.
class CFixtureShape
{
public:
    // What PaintLabels writes in the first cell.
    enum class ELabel
    {
        None,       // zoomed out too far for text
        Number,     // the label number, for a cell without fixture
        Id,         // the fixture's ID
        ThreeLines, // "ID : <id>", the name and "@ : <address>"
    };

    // Shape kinds of the profile; any other value draws rectangles.
    static constexpr int kRect = 0;
    static constexpr int kEllipse = 1;
    static constexpr int kHexa = 2;
    static constexpr int kTriangle = 3;

    // Colours of the 2-D pictures.
    static const QColor kCellColor;      // a cell that is not selected
    static const QColor kSelectedColor;  // a selected cell
    static const QColor kSelectionColor; // selection outlines and frames
    static const QColor kOutlineColor;   // cell outlines and label text
    static const QColor kPictureSelected;

    // Stores the five values and lays the beams out.
    void Init(int nKind, int nLabel, CProfile *pNewProfile, int nWidth, int nHeight);
    // Another profile (or none): takes its shape kind when there is one and
    // lays the beams out again.
    void SetProfile(CProfile *pNewProfile);
    // Beam rectangles, paths and scratch colours from the profile's beam
    // positions (one cell without a profile or with at most one position).
    void Layout();

    // ---- the live colour pass
    // Steps 2-7 of the live preview: every beam starts black and uncoloured,
    // then the colour groups, dimmers and colour dimmers of the profile
    // colour their beams from the fixture's work levels. Writes beamColors
    // and beamColored (and the fixture's colour memory), nothing else, and
    // allocates nothing once the lists have their size. False without a
    // fixture.
    bool ComputeLevelColors();
    // Colour of per-beam colour group n, updating the fixture's per-beam
    // memory (a change marks the group as overriding the master).
    QColor GroupColor(int n);
    // Colour of master colour group n; a change clears the override flags
    // of the group's beams.
    QColor MasterGroupColor(int n);
    // The grey of dimmer n (per-beam list, or master list with bMaster): the
    // dimmer's level placed inside its range preset. False (grey unchanged)
    // when the level is in no preset or in one that is not a dimmer range.
    bool DimmerColor(int n, bool bMaster, int &nGrey);
    // The blend of colour dimmer n's two colours at its level.
    QColor ColorDimmerColor(int n);
    // Colours the beams the channel acts on (every beam for a channel
    // without beam list): an uncoloured beam takes the colour, a coloured
    // one mixes with it.
    void ApplyToBeams(const CProfileChannel *pChannel, const QColor &colour, bool bAdditive);
    // The master colour onto the channel's beams, except beams whose own
    // per-beam colour changed later (override flag set).
    void ApplyMasterToBeams(const CProfileChannel *pChannel, const QColor &colour);
    // The work level of one of the fixture's channels; 0 when it has no
    // byte (no show, channel missing, address or universe outside the show).
    int Level(const CProfileChannel *pChannel) const;

    // ---- painting (the owner's painter, scene position and zoom)
    // The live preview: the colour pass, then every beam filled with its
    // colour, scaled by 100 / nDivisor when nDivisor is above 0; selected
    // beams (mask) get the selection pen.
    void PaintLevels(QPainter &painter, const QPoint &pos, double dZoom, const CBeamMask &mask, int nDivisor);
    // Every beam filled with its stored colour, and the label.
    void PaintLabels(QPainter &painter, const QPoint &pos, double dZoom);
    // The profile's picture in every beam cell, selected cells highlighted.
    void PaintPicture(QPainter &painter, const QPoint &pos, double dZoom, const CBeamMask &mask);
    // The matrix editor's looks: every beam grey, and one beam white.
    void PaintGrey(QPainter &painter, const QPoint &pos, double dZoom);
    void PaintCellWithBeam(QPainter &painter, const QPoint &pos, double dZoom, int nBeam);

    // The label a paint at that zoom writes.
    static ELabel ChooseLabel(double dZoom, int nKind, bool bHasFixture);
    // A beam colour shown with an effect's intensity taken out: each
    // component times 100 / nDivisor (truncated, at most 255); unchanged for
    // a divisor of 0 or less.
    static QColor ScaleColor(const QColor &colour, int nDivisor);
    // The pens every 2-D picture shares, made once: the one-pixel cell
    // outline and the 2-unit selection outline.
    static const QPen &OutlinePen();
    static const QPen &SelectionPen();

    int nCellWidth = 20;
    int nCellHeight = 20;
    int nLabelNumber = -1;
    int nBeamCount = 1;
    QRect rcBounds;
    int nShapeKind = kRect;
    CFixture *pFixture = nullptr; // not owned
    CProfile *pProfile = nullptr; // not owned
    QList<QRect> beamRects;
    QList<bool> beamColored;
    QList<QColor> beamColors;
    QList<QPainterPath> beamPaths;

private:
    // The painter scaled by the zoom and moved to the fixture's corner.
    static void BeginPaint(QPainter &painter, const QPoint &pos, double dZoom);
    void PaintLabel(QPainter &painter, double dZoom);
};
