/*
 * Lays out a profile's beams as cells and paints them with live colours, preset selection colours,
 * the profile picture or grey. Layout fills parallel per-beam lists, so Init or SetProfile has to
 * run before painting. For live colours, ComputeLevelColors reads the show's work levels and
 * applies colour groups, masters and dimmers in a fixed order. That step also stores the last seen
 * colours and override flags in the fixture, so one paint affects what the next one shows.
 */
#include "views/fixtureshape.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "colormath/colormath.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/composition.h"
#include "model/show/show.h"
#include "model/profile/presetkind.h"

const QColor CFixtureShape::kCellColor(138, 168, 228);
const QColor CFixtureShape::kSelectedColor(247, 182, 131);
const QColor CFixtureShape::kSelectionColor(229, 121, 72);
const QColor CFixtureShape::kOutlineColor(60, 60, 60);
const QColor CFixtureShape::kPictureSelected(250, 232, 151);

namespace {

// Beam positions come from profile files; a hostile one may hold huge or
// undefined numbers. Offsets stay far inside int (NaN lands on the bound).
double BeamOffset(float fCells, int nCell)
{
    // A beam at 1.5 cells with 20 units per cell starts at 30.
    return qBound(-1.0e9, double(fCells) * nCell, 1.0e9);
}

// One painter object of each kind for the whole program: they are the same
// for every fixture, and a paint of a large plan makes thousands of beams.
const QPen &PictureSelectionPen()
{
    // Width 0 is a cosmetic pen: it stays one pixel wide at any zoom.
    static const QPen pen(CFixtureShape::kSelectionColor, 0, Qt::SolidLine);
    return pen;
}

const QFont &LabelFont()
{
    static const QFont font(QStringLiteral("Arial"), 8);
    return font;
}

const QFont &SmallLabelFont()
{
    // The painter's scale enlarges text too, so 3 points drawn at zoom 2 appear as 6.
    static const QFont font(QStringLiteral("Arial"), 3);
    return font;
}

const QFont &PictureLabelFont()
{
    static const QFont font(QStringLiteral("Arial"), 2);
    return font;
}

// A beam index as a profile stores it: one byte read signed, so 0xFF is -1.
int BeamIndex(char c)
{
    // Plain char is unsigned on some platforms, where 0xFF would read as 255 without this cast.
    return static_cast<signed char>(c);
}

// Calls apply(i) for every beam the channel acts on: its listed beams below
// nBeams, or every beam when it lists none.
template <typename Apply> void ForChannelBeams(const CProfileChannel *pChannel, int nBeams, Apply apply)
{
    if (pChannel->baBeams.isEmpty()) {
        for (int i = 0; i < nBeams; ++i)
            apply(i);
        return;
    }
    // Indexes out of range are dropped. A list holding only such indexes therefore acts on no
    // beam, unlike an empty list, and a repeated index calls apply again.
    for (char c : pChannel->baBeams) {
        const int b = BeamIndex(c);
        if (b >= 0 && b < nBeams)
            apply(b);
    }
}

} // namespace

const QPen &CFixtureShape::OutlinePen()
{
    static const QPen pen(kOutlineColor, 0, Qt::SolidLine);
    return pen;
}

const QPen &CFixtureShape::SelectionPen()
{
    // Width 2 is in scene units, so the selection outline thickens with the zoom while the normal
    // one stays thin.
    static const QPen pen(QBrush(kSelectionColor), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

void CFixtureShape::Init(int nKind, int nLabel, CProfile *pNewProfile, int nWidth, int nHeight)
{
    nShapeKind = nKind;
    nLabelNumber = nLabel;
    pProfile = pNewProfile;
    nCellWidth = nWidth;
    nCellHeight = nHeight;
    Layout();
}

// Cell size and label number are kept. With a null profile the shape kind stays as it was and the
// layout falls back to a single cell.
void CFixtureShape::SetProfile(CProfile *pNewProfile)
{
    pProfile = pNewProfile;
    if (pProfile)
        nShapeKind = pProfile->nShapeType;
    Layout();
}

// Rebuilds the four per-beam lists together, so an index means the same beam in each. It also
// resets computed colours, which the next level paint works out again.
void CFixtureShape::Layout()
{
    beamRects.clear();
    beamColored.clear();
    beamColors.clear();
    beamPaths.clear();
    nBeamCount = pProfile ? pProfile->GetBeamCount() : 1;
    const int w = nCellWidth;
    const int h = nCellHeight;
    for (int i = 0; i < nBeamCount; ++i) {
        double dX = 0.0;
        double dY = 0.0;
        // A single beam sits at the origin whatever position the profile gives it. Two or more
        // beams are possible only with a profile, so pProfile can be used here.
        if (nBeamCount >= 2) {
            dX = BeamOffset(pProfile->beams.at(i).x, w);
            dY = BeamOffset(pProfile->beams.at(i).y, h);
        }
        // The rectangle is cut toward zero, so 2.7 becomes 2 and -2.7 becomes -2, while the path
        // below keeps the fraction. Hit areas and drawn outlines can thus differ by less than one
        // unit.
        beamRects.append(QRect(int(std::trunc(dX)), int(std::trunc(dY)), w, h));
        beamColored.append(false);
        beamColors.append(kCellColor);
        QPainterPath path;
        switch (nShapeKind) {
        case kEllipse:
            path.addEllipse(QRectF(dX, dY, w, h));
            break;
        case kHexa: {
            // The outline has eight corners at one and two thirds of the sides. In a 20 x 20 cell
            // it begins (0, 6.67), (6.67, 0), (13.33, 0), (20, 6.67).
            const QPointF corners[] = {{0, h / 3.0},
                                       {w / 3.0, 0},
                                       {2 * w / 3.0, 0},
                                       {double(w), h / 3.0},
                                       {double(w), 2 * h / 3.0},
                                       {2 * w / 3.0, double(h)},
                                       {w / 3.0, double(h)},
                                       {0, 2 * h / 3.0}};
            path.moveTo(corners[0]);
            for (std::size_t k = 1; k < std::size(corners); ++k)
                path.lineTo(corners[k]);
            path.closeSubpath();
            // The corners are built at the origin, and the finished path is then moved to the
            // beam's place.
            path.translate(dX, dY);
            break;
        }
        case kTriangle:
            path.moveTo(0, h);
            path.lineTo(w / 2.0, 0);
            path.lineTo(w, h);
            path.closeSubpath();
            path.translate(dX, dY);
            break;
        default:
            path.addRect(QRectF(dX, dY, w, h));
            break;
        }
        beamPaths.append(path);
    }
    rcBounds = nBeamCount >= 2 ? pProfile->GetBeamsRect(w, h) : beamRects.first();
}

int CFixtureShape::Level(const CProfileChannel *pChannel) const
{
    CShow *pShow = GetShow();
    // No show, or no work level for this fixture and channel, reads as level 0.
    const unsigned char *pLevel = pShow ? pShow->WorkLevel(pFixture, pChannel) : nullptr;
    return pLevel ? *pLevel : 0;
}

// Returns false only without a fixture, in which case PaintLevels draws nothing. A fixture without
// a profile returns true with all beams black.
bool CFixtureShape::ComputeLevelColors()
{
    if (!pFixture)
        return false;
    std::fill(beamColors.begin(), beamColors.end(), QColor(Qt::black));
    // These flags tell ApplyToBeams whether a beam still has its starting black, to be replaced,
    // or a real colour, to be mixed with.
    std::fill(beamColored.begin(), beamColored.end(), false);
    if (!pProfile)
        return true;
    const CProfile &p = *pProfile;
    // Groups come before masters because GroupColor raises the override flags that
    // ApplyMasterToBeams checks. The dimmers follow both, so that they mix with the finished
    // colour.
    if (p.bHasBeamColor) {
        for (int n = 0; n < p.nBeamColorGroups; ++n) {
            const QColor colour = GroupColor(n);
            // The group's first channel supplies the beam list for the whole group; if it is
            // missing, the group colours nothing.
            ApplyToBeams(p.beamRed.value(n), colour, false);
        }
    }
    if (p.bHasMasterColor) {
        for (int n = 0; n < p.nMasterColorGroups; ++n) {
            const QColor colour = MasterGroupColor(n);
            ApplyMasterToBeams(p.masterRed.value(n), colour);
        }
    }
    int nGrey = 0;
    if (p.bHasBeamDimmer) {
        for (int n = 0; n < p.nBeamDimmers; ++n) {
            // When DimmerColor returns false, nGrey may still hold an earlier dimmer's value, so
            // it must not be used.
            if (DimmerColor(n, false, nGrey))
                ApplyToBeams(p.beamDimmers.value(n), QColor(nGrey, nGrey, nGrey), false);
        }
    }
    if (p.bHasMasterDimmer) {
        for (int n = 0; n < p.nMasterDimmers; ++n) {
            if (DimmerColor(n, true, nGrey))
                ApplyToBeams(p.masterDimmers.value(n), QColor(nGrey, nGrey, nGrey), false);
        }
    }
    if (p.bHasColorDimmer) {
        for (int n = 0; n < p.nColorDimmers; ++n)
            ApplyToBeams(p.colorDimmers.value(n), ColorDimmerColor(n), true);
    }
    return true;
}

namespace {

// The colour of one group's three channels (and its white) at their levels.
QColor ColorOfGroup(const CFixtureShape &shape, const CProfile &p, const CProfileChannel *pFirst,
                    const CProfileChannel *pSecond, const CProfileChannel *pThird, const CProfileChannel *pWhite)
{
    int r = shape.Level(pFirst);
    int g = shape.Level(pSecond);
    int b = shape.Level(pThird);
    // Subtractive levels are inverted: 255, 0, 0 becomes (0, 255, 255), and all three at 0 give
    // white.
    if (p.bCmy) {
        r = 255 - r;
        g = 255 - g;
        b = 255 - b;
    }
    QColor colour(r, g, b);
    if (p.bWhites && pWhite)
        colour = MixWhite(colour, static_cast<unsigned char>(shape.Level(pWhite)));
    return colour;
}

} // namespace

QColor CFixtureShape::GroupColor(int n)
{
    if (!pProfile)
        return QColor(Qt::black);
    const CProfile &p = *pProfile;
    const QColor colour =
        ColorOfGroup(*this, p, p.beamRed.value(n), p.beamGreen.value(n), p.beamBlue.value(n), p.beamWhite.value(n));
    // Needed only when a master competes for the same beams. A colour that differs from the stored
    // one raises an override flag; on later paints with equal levels nothing changes here, so the
    // flag stays up until a master change clears it.
    if (p.bHasMasterColor && pFixture && n >= 0 && n < pFixture->beamColors.size() &&
        colour != pFixture->beamColors.at(n)) {
        pFixture->beamColors[n] = colour;
        if (n < pFixture->beamColorSet.size())
            pFixture->beamColorSet[n] = true;
    }
    return colour;
}

QColor CFixtureShape::MasterGroupColor(int n)
{
    if (!pProfile)
        return QColor(Qt::black);
    const CProfile &p = *pProfile;
    const CProfileChannel *pFirst = p.masterRed.value(n);
    const QColor colour =
        ColorOfGroup(*this, p, pFirst, p.masterGreen.value(n), p.masterBlue.value(n), p.masterWhite.value(n));
    // MasterGroupColor runs after the groups in the same pass. If a group and its master both
    // changed since the last paint, the flags raised by the group are cleared here for the
    // master's beams, and the master wins.
    if (pFixture && n >= 0 && n < pFixture->masterColors.size() && colour != pFixture->masterColors.at(n)) {
        pFixture->masterColors[n] = colour;
        // The master changed last: its beams show it again.
        QList<bool> &overrides = pFixture->beamColorSet;
        if (pFirst) {
            ForChannelBeams(pFirst, nBeamCount, [&overrides](int b) {
                if (b < overrides.size())
                    overrides[b] = false;
            });
        }
    }
    return colour;
}

// Gives the grey for a dimmer at its present level. It returns false, with nGrey untouched, when
// there is no channel or the level lies in a preset of another kind; the caller then leaves the
// beams' colours alone.
bool CFixtureShape::DimmerColor(int n, bool bMaster, int &nGrey)
{
    if (!pProfile)
        return false;
    const CProfileChannel *pChannel = (bMaster ? pProfile->masterDimmers : pProfile->beamDimmers).value(n);
    if (!pChannel)
        return false;
    const int nLevel = Level(pChannel);
    const CPreset *pPreset = pChannel->GetPresetAt(nLevel);
    if (!pPreset || pPreset->nType != PresetKindDimmer)
        return false;
    const int nStart = pPreset->ucDmxStart;
    const int nEnd = pPreset->ucDmxEnd;
    // The level's place within the preset is stretched to 0..255: level 60 in a preset from 10 to
    // 110 gives 50 * 255 / 100 = 127. A preset of one single value counts as full and avoids a
    // division by zero.
    nGrey = nStart == nEnd ? 255 : (nLevel - nStart) * 255 / (nEnd - nStart);
    return true;
}

QColor CFixtureShape::ColorDimmerColor(int n)
{
    const CProfileChannel *pChannel = pProfile ? pProfile->colorDimmers.value(n) : nullptr;
    // This black never reaches a beam, because ApplyToBeams ignores the same missing channel.
    if (!pChannel)
        return QColor(Qt::black);
    // The level as a fraction from 0 to 1, for example 51 / 255 = 0.2, used to mix colorMin and
    // colorMax one component at a time.
    const float f = float(Level(pChannel)) / 255.0f;
    const QColor &low = pChannel->colorMin;
    const QColor &high = pChannel->colorMax;
    auto blend = [f](int nLow, int nHigh) {
        return int(MixLevel(static_cast<unsigned char>(nLow), static_cast<unsigned char>(nHigh), f));
    };
    return QColor(blend(low.red(), high.red()), blend(low.green(), high.green()), blend(low.blue(), high.blue()));
}

void CFixtureShape::ApplyToBeams(const CProfileChannel *pChannel, const QColor &colour, bool bAdditive)
{
    if (!pChannel)
        return;
    const int nBeams = int(std::min(beamColors.size(), beamColored.size()));
    ForChannelBeams(pChannel, nBeams, [&](int b) {
        // The first colour replaces the starting black instead of mixing with it; later ones mix
        // with what is there.
        beamColors[b] = beamColored.at(b) ? MixColors(beamColors.at(b), colour, bAdditive) : colour;
        beamColored[b] = true;
    });
}

void CFixtureShape::ApplyMasterToBeams(const CProfileChannel *pChannel, const QColor &colour)
{
    if (!pChannel)
        return;
    const int nBeams = int(std::min(beamColors.size(), beamColored.size()));
    const QList<bool> *pOverrides = pFixture ? &pFixture->beamColorSet : nullptr;
    ForChannelBeams(pChannel, nBeams, [&](int b) {
        // A beam whose override flag is set keeps the colour its own group gave it.
        if (pOverrides && b < pOverrides->size() && pOverrides->at(b))
            return;
        // A master replaces the colour and does not mix, but still marks the beam as coloured so
        // that later dimmers mix with it.
        beamColors[b] = colour;
        beamColored[b] = true;
    });
}

QColor CFixtureShape::ScaleColor(const QColor &colour, int nDivisor)
{
    // Zero and negative divisors mean no scaling, which also keeps the division below valid.
    if (nDivisor <= 0)
        return colour;
    // A divisor below 100 brightens; what passes full level stays full.
    const float f = 100.0f / float(nDivisor);
    // With divisor 50 the factor is 2: 100 becomes 200, and 200 would become 400 but stops at 255.
    auto scale = [f](int c) { return std::min(255, int(double(c) * double(f))); };
    return QColor(scale(colour.red()), scale(colour.green()), scale(colour.blue()));
}

// Picks the label by the room the zoom gives. With a fixture, zoom 0.5 shows nothing, 1.5 the ID
// and 2.0 three lines, though a triangle stays with the ID. Id and ThreeLines are chosen only with
// a fixture, so PaintLabel can read pFixture in those cases.
CFixtureShape::ELabel CFixtureShape::ChooseLabel(double dZoom, int nKind, bool bHasFixture)
{
    if (dZoom < 1.0)
        return ELabel::None;
    if (!bHasFixture)
        return ELabel::Number;
    if (dZoom < 2.0 || nKind == kTriangle)
        return ELabel::Id;
    return ELabel::ThreeLines;
}

// Saves the painter's state, so each caller has to end with restore(). Scaling comes before the
// move, which makes pos count in scene units: x 10 at zoom 2 lands 20 pixels along.
void CFixtureShape::BeginPaint(QPainter &painter, const QPoint &pos, double dZoom)
{
    painter.save();
    painter.scale(dZoom, dZoom);
    painter.translate(pos);
}

void CFixtureShape::PaintLevels(QPainter &painter, const QPoint &pos, double dZoom, const CBeamMask &mask, int nDivisor)
{
    // Checked before BeginPaint, so this early return leaves no save without its restore.
    if (!ComputeLevelColors())
        return;
    BeginPaint(painter, pos, dZoom);
    const int nBeams = int(std::min(beamPaths.size(), beamColors.size()));
    for (int i = 0; i < nBeams; ++i) {
        painter.setBrush(ScaleColor(beamColors.at(i), nDivisor));
        painter.setPen(i < mask.size() && mask.at(i) ? SelectionPen() : OutlinePen());
        painter.drawPath(beamPaths.at(i));
    }
    painter.restore();
}

// Draws the cells in whatever beamColors holds, so the caller sets those first. CFixtureItem puts
// the selection colours there.
void CFixtureShape::PaintLabels(QPainter &painter, const QPoint &pos, double dZoom)
{
    BeginPaint(painter, pos, dZoom);
    painter.setPen(OutlinePen());
    const int nBeams = int(std::min(beamPaths.size(), beamColors.size()));
    for (int i = 0; i < nBeams; ++i) {
        painter.setBrush(beamColors.at(i));
        painter.drawPath(beamPaths.at(i));
    }
    PaintLabel(painter, dZoom);
    painter.restore();
}

void CFixtureShape::PaintLabel(QPainter &painter, double dZoom)
{
    const ELabel eLabel = ChooseLabel(dZoom, nShapeKind, pFixture != nullptr);
    if (eLabel == ELabel::None || beamRects.isEmpty())
        return;
    // Only the first beam carries the label. In a triangle the box starts 8 units lower, below the
    // narrow tip: a 20 x 20 cell leaves 18 x 12.
    const QRect box = beamRects.first().adjusted(1, nShapeKind == kTriangle ? 8 : 0, -1, 0);
    painter.setPen(kOutlineColor);
    switch (eLabel) {
    case ELabel::Number:
        painter.setFont(LabelFont());
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("%1").arg(nLabelNumber));
        break;
    case ELabel::Id:
        painter.setFont(LabelFont());
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("%1").arg(pFixture->nId));
        break;
    case ELabel::ThreeLines:
        painter.setFont(SmallLabelFont());
        // The address is stored from 0 and shown from 1, so a stored 0 reads "@ : 1".
        painter.drawText(box, Qt::AlignCenter,
                         QStringLiteral("ID : %1\n%2\n@ : %3")
                             .arg(pFixture->nId)
                             .arg(pFixture->strName)
                             .arg(pFixture->nAddress + 1));
        break;
    case ELabel::None:
        break;
    }
}

void CFixtureShape::PaintPicture(QPainter &painter, const QPoint &pos, double dZoom, const CBeamMask &mask)
{
    if (!pFixture)
        return;
    BeginPaint(painter, pos, dZoom);
    // Without a picture, the selection marks and the texts are still drawn.
    const QImage *pPicture = pProfile && !pProfile->pixPicture.isNull() ? &pProfile->pixPicture : nullptr;
    for (int i = 0; i < beamRects.size(); ++i) {
        const QRect &r = beamRects.at(i);
        if (i < mask.size() && mask.at(i)) {
            // The highlight goes down before the picture, which is then drawn over it.
            painter.fillRect(r, kPictureSelected);
            painter.setPen(PictureSelectionPen());
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            painter.setPen(Qt::black);
        }
        if (pPicture) {
            // Above zoom 2 the picture shrinks to make room for text. A cell covering 0 to 19 gets
            // a picture at x 4 to 15 and y 3 to 14, with the address in rows 16 to 18.
            const QRect target =
                dZoom > 2.0 ? QRect(QPoint(r.left() + 4, r.top() + 3), QPoint(r.right() - 4, r.bottom() - 5)) : r;
            painter.drawImage(target, *pPicture);
        }
    }
    if (dZoom > 2.0 && !beamRects.isEmpty()) {
        const QRect &r = beamRects.first();
        painter.setFont(PictureLabelFont());
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 3)), Qt::AlignCenter,
                         QStringLiteral("ID : %1").arg(pFixture->nId));
        painter.drawText(QRect(QPoint(r.left() + 1, r.bottom() - 3), QPoint(r.right() - 1, r.bottom() - 1)),
                         Qt::AlignCenter, QStringLiteral("@ : %1").arg(pFixture->nAddress + 1));
    }
    painter.restore();
}

void CFixtureShape::PaintGrey(QPainter &painter, const QPoint &pos, double dZoom)
{
    BeginPaint(painter, pos, dZoom);
    painter.setPen(OutlinePen());
    painter.setBrush(QColor(100, 100, 100));
    for (const QPainterPath &path : std::as_const(beamPaths))
        painter.drawPath(path);
    painter.restore();
}

void CFixtureShape::PaintCellWithBeam(QPainter &painter, const QPoint &pos, double dZoom, int nBeam)
{
    // Every beam is first painted grey, then the chosen one is painted white on top. An index
    // outside the list leaves them all grey.
    PaintGrey(painter, pos, dZoom);
    if (nBeam < 0 || nBeam >= beamPaths.size())
        return;
    // PaintGrey has already restored the painter, so the scale and position must be set up again.
    BeginPaint(painter, pos, dZoom);
    painter.setPen(OutlinePen());
    painter.setBrush(Qt::white);
    painter.drawPath(beamPaths.at(nBeam));
    painter.restore();
}
