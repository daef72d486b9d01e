// Build-time generator of our own resource pictures.
//   gd_picgen svg IN.svg OUT.png W H   renders one of our SVG sources into a
//                                      W x H picture with transparency
//   gd_picgen halo IN.svg OUT.png W H  the same over a light rim one pixel
//                                      wide, for marks laid on the live
//                                      board's grey buttons
//   gd_picgen draw NAME OUT.png        runs the drawing registered as NAME
//                                      (pictures that follow arithmetic)
// It runs offscreen and writes the same bytes for the same input. On bad
// arguments, a missing source or an unknown name it prints one line on
// standard error, writes nothing and exits with 1.
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPolygonF>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "widgets/dipswitchlayout.h"
#include "widgets/directionhits.h"
#include "colormath/colormath.h"
#include "model/file/savefilechecked.h"
#include "views/matrixorders.h"

namespace {

// Large enough for any picture a window asks for, small enough that a typo
// cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

struct SDrawing
{
    QString strName;
    std::function<QImage()> draw;
};

QImage NewPicture(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A direction pad with one direction lit. Every pixel takes the colour of the
// area that a click on it selects (the same table the pads test), so the lit
// area is exactly the clickable one; pixels next to another area are drawn a
// shade darker as the cells' edges, and each cell gets an arrow (the centre a
// dot) at the middle of its area.
template <std::size_t N> QImage DrawPad(const SDirectionHit (&table)[N], int nLit, const QList<QPoint> &arrows)
{
    const int nSize = kDirectionPadSize;
    QImage image = NewPicture(nSize, nSize);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(140, 142, 154), 1));
        painter.setBrush(QColor(214, 217, 228));
        painter.drawRoundedRect(QRectF(0.5, 0.5, nSize - 1, nSize - 1), 12, 12);
    }
    const QColor cell(250, 250, 252), cellEdge(168, 171, 184);
    const QColor lit(255, 176, 64), litEdge(204, 112, 24);
    QList<long long> sumX(N), sumY(N), count(N);
    for (int y = 0; y < nSize; ++y) {
        for (int x = 0; x < nSize; ++x) {
            const int nHit = HitDirection(table, x, y);
            if (nHit < 0)
                continue;
            const bool bEdge = HitDirection(table, x - 1, y) != nHit || HitDirection(table, x + 1, y) != nHit ||
                               HitDirection(table, x, y - 1) != nHit || HitDirection(table, x, y + 1) != nHit;
            const bool bLit = nHit == nLit;
            image.setPixelColor(x, y, bLit ? (bEdge ? litEdge : lit) : (bEdge ? cellEdge : cell));
            sumX[nHit] += x;
            sumY[nHit] += y;
            ++count[nHit];
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int nDirection = 0; nDirection < int(N); ++nDirection) {
        if (count[nDirection] == 0)
            continue;
        const QPointF centre(double(sumX[nDirection]) / count[nDirection] + 0.5,
                             double(sumY[nDirection]) / count[nDirection] + 0.5);
        painter.setBrush(nDirection == nLit ? QColor(110, 45, 0) : QColor(72, 74, 86));
        const QPoint way = arrows.value(nDirection);
        if (way.isNull()) {
            painter.drawEllipse(centre, 4.5, 4.5);
            continue;
        }
        const double dLength = std::hypot(double(way.x()), double(way.y()));
        const QPointF u(way.x() / dLength, way.y() / dLength);
        const QPointF across(-u.y(), u.x());
        // A head and a short shaft, so that diagonals read as clearly as the
        // straight arrows.
        const QPointF points[3] = {centre + 8 * u, centre + 5 * across, centre - 5 * across};
        painter.drawPolygon(points, 3);
        painter.setPen(QPen(painter.brush().color(), 3, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre - 7 * u, centre + u);
        painter.setPen(Qt::NoPen);
    }
    return image;
}

// The arrows by direction value; a null point marks the centre.
const QList<QPoint> kPadArrows = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
const QList<QPoint> kFullPadArrows = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

QFont SmallFont(int nPixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(nPixels);
    font.setBold(true);
    return font;
}

// The red body of the DIP-switch parts, and a light slot in it framed in
// the body's dark red.
void DrawDipBody(QPainter &painter, int nWidth, int nHeight)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 20), 1));
    painter.setBrush(QColor(200, 46, 40));
    painter.drawRoundedRect(QRectF(0.5, 0.5, nWidth - 1, nHeight - 1), 3, 3);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::white);
}

void DrawDipSlot(QPainter &painter, const QRect &slot)
{
    painter.fillRect(slot, QColor(120, 20, 20));
    painter.fillRect(slot.adjusted(1, 1, -1, -1), QColor(238, 236, 232));
}

// The bank of ten switches: red body, "ON" at the top left, a light slot
// behind each lever (both lever positions inside it) and the switch numbers
// below.
QImage DrawDipBank()
{
    QImage image = NewPicture(kDipBankWidth, kDipBankHeight);
    QPainter painter(&image);
    DrawDipBody(painter, kDipBankWidth, kDipBankHeight);
    painter.setFont(SmallFont(7));
    painter.drawText(QRect(1, 3, 14, 9), Qt::AlignCenter, QStringLiteral("ON"));
    for (int i = 0; i < kDipSwitchCount; ++i) {
        const int x = DipLeverX(i);
        DrawDipSlot(painter,
                    QRect(QPoint(x - 1, kDipLeverOnTop - 1), QPoint(x + kDipLeverWidth, kDipLeverOffBottom + 1)));
        painter.drawText(QRect(x - 1, 19, kDipLeverWidth + 2, 10), Qt::AlignCenter, QString::number(i + 1));
    }
    return image;
}

// The numbering selector: a slide with "10" at its top and "9" at its
// bottom, the knob at the top for 10-bit numbering, at the bottom for 9-bit.
QImage DrawDipSelector(bool bNineBit)
{
    QImage image = NewPicture(kDipSelectorWidth, kDipSelectorHeight);
    QPainter painter(&image);
    DrawDipBody(painter, kDipSelectorWidth, kDipSelectorHeight);
    painter.setFont(SmallFont(8));
    painter.drawText(QRect(1, 2, 16, 12), Qt::AlignCenter, QStringLiteral("10"));
    painter.drawText(QRect(1, 17, 16, 12), Qt::AlignCenter, QStringLiteral("9"));
    DrawDipSlot(painter, QRect(QPoint(19, 3), QPoint(26, 28)));
    const QRect knob = bNineBit ? QRect(QPoint(20, 16), QPoint(25, 27)) : QRect(QPoint(20, 4), QPoint(25, 15));
    painter.fillRect(knob, Qt::black);
    return image;
}

// The hue/saturation disc of the colour wheel for a radius: each pixel shows,
// at full value, exactly the colour the wheel reports for a click on it (the
// picture's centre lies on the wheel's centre); outside the radius it is
// transparent.
QImage DrawColorDisc(int nRadius)
{
    QImage image = NewPicture(2 * nRadius, 2 * nRadius);
    const QPoint centre(nRadius, nRadius);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint pt(x, y);
            if (PointDistance(pt, centre) > nRadius)
                continue;
            const HsvTriple hsv = WheelColorAt(pt, centre, nRadius);
            const RgbTriple rgb = HsvToRgb(hsv.nHue, hsv.nSaturation, hsv.nValue);
            image.setPixelColor(x, y, QColor(rgb.nRed, rgb.nGreen, rgb.nBlue));
        }
    }
    return image;
}

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

// Tabrino's colour wheel, 380 x 380: hue counter-clockwise from the right,
// saturation from white at the centre to full colour at the rim (radius
// 190), full value, transparent outside. The wheel widget turns a pressed
// point into a colour with the same geometry, and places its marker with
// positions truncated toward the centre; so each pixel shows the colour of
// the point it stands for, half a pixel further out, rounded to whole
// degrees and saturation steps.
QImage DrawColorPicker()
{
    constexpr int kRadius = 190;
    QImage image = NewPicture(2 * kRadius, 2 * kRadius);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dx = x - kRadius + 0.5 * Sign(x - kRadius);
            const double dy = kRadius - y - 0.5 * Sign(y - kRadius);
            const double dDistance = std::hypot(dx, dy);
            if (dDistance > kRadius)
                continue;
            double dHue = std::atan2(dy, dx) * 180 / 3.141592653589793;
            if (dHue < 0)
                dHue += 360;
            const int nHue = static_cast<int>(std::lround(dHue)) % 360;
            const int nSaturation = std::min(255, static_cast<int>(std::lround(dDistance * 255 / kRadius)));
            const RgbTriple rgb = HsvToRgb(nHue, nSaturation, 255);
            image.setPixel(x, y, qRgb(rgb.nRed, rgb.nGreen, rgb.nBlue));
        }
    }
    return image;
}

// The channel-type pictures of the profile editor, 96 x 96: a tile in the
// colour of the type's family, a glyph of what the channel moves and the
// type's short label along the bottom. The file names are the model's
// (GetChannelTypeIcon); the resource test of the editor loads every one.
enum class EGlyph
{
    Unknown,
    ArrowH,
    ArrowV,
    RollH,
    RollV,
    Wheel,
    Disc,
    Gobo,
    Iris,
    Zoom,
    Shutter,
    Focus,
    Frost,
    Speed,
    Prism,
    Lamp,
    Filter,
    Smoke,
    Split,
    Gradient,
    Macro,
    Control
};

struct SChannelPicture
{
    const char *pszFile;
    const char *pszLabel;
    EGlyph eGlyph;
    QRgb tile;
    QRgb ink;
    // 0 none, 1 a turning arrow, 2 an index tick, 3 a shake wave.
    int nMark;
};

const SChannelPicture kChannelPictures[] = {
    {"Undef", "Undef", EGlyph::Unknown, qRgb(214, 214, 220), qRgb(90, 90, 100), 0},
    {"Pan", "Pan", EGlyph::ArrowH, qRgb(206, 222, 248), qRgb(40, 84, 160), 0},
    {"Tilt", "Tilt", EGlyph::ArrowV, qRgb(206, 222, 248), qRgb(40, 84, 160), 0},
    {"RollerX", "Roller X", EGlyph::RollH, qRgb(206, 222, 248), qRgb(40, 84, 160), 0},
    {"RollerY", "Roller Y", EGlyph::RollV, qRgb(206, 222, 248), qRgb(40, 84, 160), 0},
    {"ColorWheel", "C.Wheel", EGlyph::Wheel, qRgb(250, 240, 214), qRgb(120, 80, 20), 0},
    {"ColorWheelRot", "C.W. Rot", EGlyph::Wheel, qRgb(250, 240, 214), qRgb(120, 80, 20), 1},
    {"Dimmer", "Dimmer", EGlyph::Lamp, qRgb(255, 246, 200), qRgb(130, 100, 10), 0},
    {"GoboWheel", "Gobo", EGlyph::Gobo, qRgb(226, 214, 244), qRgb(80, 50, 130), 0},
    {"GoboRot", "Gobo Rot", EGlyph::Gobo, qRgb(226, 214, 244), qRgb(80, 50, 130), 1},
    {"GoboIndex", "Gobo Idx", EGlyph::Gobo, qRgb(226, 214, 244), qRgb(80, 50, 130), 2},
    {"GoboShake", "Shake", EGlyph::Gobo, qRgb(226, 214, 244), qRgb(80, 50, 130), 3},
    {"GoboWheelRot", "G.W. Rot", EGlyph::Wheel, qRgb(226, 214, 244), qRgb(80, 50, 130), 1},
    {"Iris", "Iris", EGlyph::Iris, qRgb(220, 236, 226), qRgb(40, 110, 70), 0},
    {"Zoom", "Zoom", EGlyph::Zoom, qRgb(220, 236, 226), qRgb(40, 110, 70), 0},
    {"Shutter", "Shutter", EGlyph::Shutter, qRgb(220, 236, 226), qRgb(40, 110, 70), 0},
    {"Focus", "Focus", EGlyph::Focus, qRgb(220, 236, 226), qRgb(40, 110, 70), 0},
    {"Frost", "Frost", EGlyph::Frost, qRgb(220, 236, 226), qRgb(40, 110, 70), 0},
    {"Speed", "Speed", EGlyph::Speed, qRgb(238, 226, 216), qRgb(130, 70, 30), 0},
    {"Prism", "Prism", EGlyph::Prism, qRgb(214, 236, 240), qRgb(30, 100, 120), 0},
    {"PrismRot", "Prism Rot", EGlyph::Prism, qRgb(214, 236, 240), qRgb(30, 100, 120), 1},
    {"PrismIndex", "Prism Idx", EGlyph::Prism, qRgb(214, 236, 240), qRgb(30, 100, 120), 2},
    {"Lamp", "Lamp", EGlyph::Lamp, qRgb(238, 226, 216), qRgb(130, 70, 30), 2},
    {"Filter", "Filter", EGlyph::Filter, qRgb(238, 226, 216), qRgb(130, 70, 30), 0},
    {"Smoke", "Smoke", EGlyph::Smoke, qRgb(230, 230, 234), qRgb(90, 90, 100), 0},
    {"Red", "Red", EGlyph::Disc, qRgb(255, 255, 255), qRgb(230, 30, 30), 0},
    {"Green", "Green", EGlyph::Disc, qRgb(255, 255, 255), qRgb(30, 190, 50), 0},
    {"Blue", "Blue", EGlyph::Disc, qRgb(255, 255, 255), qRgb(40, 70, 230), 0},
    {"Cyan", "Cyan", EGlyph::Disc, qRgb(255, 255, 255), qRgb(0, 200, 220), 0},
    {"Magenta", "Magenta", EGlyph::Disc, qRgb(255, 255, 255), qRgb(220, 30, 200), 0},
    {"Yellow", "Yellow", EGlyph::Disc, qRgb(255, 255, 255), qRgb(240, 210, 0), 0},
    {"White", "White/Amb", EGlyph::Split, qRgb(236, 236, 240), qRgb(255, 170, 20), 0},
    {"ColorDimmer", "Col. Dim", EGlyph::Gradient, qRgb(240, 240, 244), qRgb(90, 90, 100), 0},
    {"Macro", "Macro", EGlyph::Macro, qRgb(244, 220, 220), qRgb(150, 40, 40), 0},
    {"Control", "Control", EGlyph::Control, qRgb(244, 220, 220), qRgb(150, 40, 40), 0},
};

void DrawArrow(QPainter &painter, QPointF from, QPointF to, bool bBothEnds)
{
    painter.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
    const QPointF n(-d.y(), d.x());
    painter.drawLine(to, to - d * 10 + n * 8);
    painter.drawLine(to, to - d * 10 - n * 8);
    if (bBothEnds) {
        painter.drawLine(from, from + d * 10 + n * 8);
        painter.drawLine(from, from + d * 10 - n * 8);
    }
}

void DrawChannelGlyph(QPainter &painter, const SChannelPicture &pic, const QRectF &box)
{
    const QColor ink = QColor::fromRgb(pic.ink);
    const QPointF c = box.center();
    const double r = box.width() / 2;
    painter.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (pic.eGlyph) {
    case EGlyph::Unknown: {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(int(r * 1.6));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case EGlyph::ArrowH:
        DrawArrow(painter, c - QPointF(r, 0), c + QPointF(r, 0), true);
        break;
    case EGlyph::ArrowV:
        DrawArrow(painter, c - QPointF(0, r), c + QPointF(0, r), true);
        break;
    case EGlyph::RollH:
        DrawArrow(painter, c - QPointF(r, 8), c + QPointF(r, -8), false);
        DrawArrow(painter, c + QPointF(r, 8), c - QPointF(r, -8), false);
        break;
    case EGlyph::RollV:
        DrawArrow(painter, c - QPointF(8, r), c + QPointF(-8, r), false);
        DrawArrow(painter, c + QPointF(8, r), c - QPointF(-8, r), false);
        break;
    case EGlyph::Wheel: {
        const QRgb segments[] = {qRgb(230, 40, 40),  qRgb(250, 200, 0), qRgb(40, 180, 60),
                                 qRgb(30, 160, 220), qRgb(60, 70, 220), qRgb(200, 40, 200)};
        painter.setPen(QPen(ink, 2));
        for (int i = 0; i < 6; ++i) {
            painter.setBrush(QColor::fromRgb(segments[i]));
            painter.drawPie(box, i * 60 * 16, 60 * 16);
        }
        painter.setBrush(QColor(255, 255, 255));
        painter.drawEllipse(c, r / 4, r / 4);
        break;
    }
    case EGlyph::Disc:
        painter.setPen(QPen(ink.darker(140), 2));
        painter.setBrush(ink);
        painter.drawEllipse(c, r, r);
        break;
    case EGlyph::Gobo:
        painter.setBrush(QColor(250, 250, 252));
        painter.drawEllipse(c, r, r);
        painter.setBrush(ink);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * 3.141592653589793 / 5;
            painter.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.55, r * 0.2, r * 0.2);
        }
        break;
    case EGlyph::Iris:
        painter.drawEllipse(c, r, r);
        painter.drawEllipse(c, r * 0.6, r * 0.6);
        painter.setBrush(ink);
        painter.drawEllipse(c, r * 0.22, r * 0.22);
        break;
    case EGlyph::Zoom:
        painter.drawLine(c + QPointF(-r, -r * 0.2), c + QPointF(r, -r));
        painter.drawLine(c + QPointF(-r, r * 0.2), c + QPointF(r, r));
        painter.drawLine(c + QPointF(r, -r), c + QPointF(r, r));
        break;
    case EGlyph::Shutter:
        painter.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        painter.setBrush(ink);
        painter.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, r * 0.7)));
        painter.drawRect(QRectF(c + QPointF(-r, r * 0.3), QSizeF(2 * r, r * 0.7)));
        break;
    case EGlyph::Focus:
        painter.drawEllipse(c, r * 0.7, r * 0.7);
        painter.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        painter.drawLine(c - QPointF(0, r), c + QPointF(0, r));
        break;
    case EGlyph::Frost:
        for (int i = 0; i < 3; ++i) {
            const double a = i * 3.141592653589793 / 3;
            const QPointF d(std::cos(a) * r, std::sin(a) * r);
            painter.drawLine(c - d, c + d);
        }
        break;
    case EGlyph::Speed:
        for (int i = 0; i < 3; ++i) {
            const double x = c.x() - r + i * r * 0.7;
            painter.drawLine(QPointF(x, c.y() - r * 0.7), QPointF(x + r * 0.6, c.y()));
            painter.drawLine(QPointF(x + r * 0.6, c.y()), QPointF(x, c.y() + r * 0.7));
        }
        break;
    case EGlyph::Prism: {
        const QPolygonF triangle({c + QPointF(0, -r), c + QPointF(r, r * 0.8), c + QPointF(-r, r * 0.8)});
        painter.setBrush(QColor(255, 255, 255, 160));
        painter.drawPolygon(triangle);
        break;
    }
    case EGlyph::Lamp:
        painter.setBrush(QColor(255, 220, 80));
        painter.drawEllipse(c - QPointF(0, r * 0.2), r * 0.7, r * 0.7);
        painter.drawLine(c + QPointF(-r * 0.3, r * 0.7), c + QPointF(r * 0.3, r * 0.7));
        painter.drawLine(c + QPointF(-r * 0.25, r * 0.95), c + QPointF(r * 0.25, r * 0.95));
        break;
    case EGlyph::Filter:
        painter.setBrush(QColor(255, 140, 60, 170));
        painter.drawRect(QRectF(c - QPointF(r, r * 0.7), QSizeF(r * 1.2, r * 1.4)));
        painter.setBrush(QColor(60, 140, 255, 170));
        painter.drawRect(QRectF(c - QPointF(r * 0.2, r * 0.5), QSizeF(r * 1.2, r * 1.4)));
        break;
    case EGlyph::Smoke:
        painter.setBrush(QColor(200, 200, 206));
        painter.drawEllipse(c + QPointF(-r * 0.45, r * 0.2), r * 0.5, r * 0.45);
        painter.drawEllipse(c + QPointF(r * 0.4, r * 0.15), r * 0.55, r * 0.5);
        painter.drawEllipse(c + QPointF(0, -r * 0.3), r * 0.55, r * 0.5);
        break;
    case EGlyph::Split:
        painter.setPen(QPen(QColor(120, 120, 130), 2));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawPie(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90 * 16, 180 * 16);
        painter.setBrush(ink);
        painter.drawPie(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 270 * 16, 180 * 16);
        break;
    case EGlyph::Gradient: {
        QLinearGradient gradient(c - QPointF(r, 0), c + QPointF(r, 0));
        gradient.setColorAt(0, QColor(230, 30, 30));
        gradient.setColorAt(1, QColor(40, 70, 230));
        painter.setPen(QPen(ink, 2));
        painter.setBrush(gradient);
        painter.drawRect(QRectF(c - QPointF(r, r * 0.5), QSizeF(2 * r, r)));
        break;
    }
    case EGlyph::Macro:
        painter.setBrush(ink);
        painter.drawPolygon(QPolygonF({c + QPointF(-r * 0.6, -r), c + QPointF(r, 0), c + QPointF(-r * 0.6, r)}));
        break;
    case EGlyph::Control:
        painter.drawArc(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), 120 * 16, 300 * 16);
        painter.drawLine(c - QPointF(0, r * 1.1), c);
        break;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    switch (pic.nMark) {
    case 1:
        painter.drawArc(box.adjusted(-8, -8, 8, 8), 20 * 16, 70 * 16);
        DrawArrow(painter, c + QPointF(r * 0.3, -r - 8), c + QPointF(r * 0.05, -r - 8), false);
        break;
    case 2:
        painter.drawLine(c + QPointF(r + 6, -r), c + QPointF(r + 6, -r * 0.4));
        break;
    case 3: {
        QPainterPath wave(c + QPointF(-r, r + 8));
        wave.cubicTo(c + QPointF(-r * 0.5, r), c + QPointF(-r * 0.2, r + 16), c + QPointF(0, r + 8));
        wave.cubicTo(c + QPointF(r * 0.2, r), c + QPointF(r * 0.5, r + 16), c + QPointF(r, r + 8));
        painter.drawPath(wave);
        break;
    }
    default:
        break;
    }
}

QImage DrawChannelPicture(const SChannelPicture &pic)
{
    constexpr int kSide = 96;
    QImage image = NewPicture(kSide, kSide);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QColor::fromRgb(pic.ink);
    painter.setPen(QPen(ink.lighter(130), 2));
    painter.setBrush(QColor::fromRgb(pic.tile));
    painter.drawRoundedRect(QRectF(3, 3, kSide - 6, kSide - 6), 12, 12);
    DrawChannelGlyph(painter, pic, QRectF(28, 12, 40, 40));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink.darker(130));
    painter.drawText(QRectF(4, 64, kSide - 8, 24), Qt::AlignCenter, QString::fromLatin1(pic.pszLabel));
    return image;
}

// The mark laid over the picture of a fine (16-bit) channel: a "µ" badge in
// the top right corner, transparent elsewhere so the type shows through.
QImage DrawMicroMark()
{
    constexpr int kSide = 96;
    QImage image = NewPicture(kSide, kSide);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 20, 20), 2));
    painter.setBrush(QColor(230, 60, 50));
    painter.drawEllipse(QRectF(62, 4, 30, 30));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRectF(62, 4, 30, 28), Qt::AlignCenter, QStringLiteral(u"\u00B5"));
    return image;
}

// The matrix editor's pictures share one look: a 4 x 4 grid of cells of
// 7 pixels in a 32 x 32 picture.
constexpr int kMatrixCells = 4;
constexpr int kMatrixCell = 7;
constexpr int kMatrixOrigin = 2;

QPointF MatrixCellCentre(int nColumn, int nRow)
{
    return QPointF(kMatrixOrigin + nColumn * kMatrixCell + kMatrixCell / 2.0,
                   kMatrixOrigin + nRow * kMatrixCell + kMatrixCell / 2.0);
}

void DrawMatrixGrid(QPainter &painter, const QColor &fill)
{
    painter.setPen(QPen(QColor(165, 170, 180), 1));
    painter.setBrush(fill);
    for (int r = 0; r < kMatrixCells; ++r) {
        for (int c = 0; c < kMatrixCells; ++c)
            painter.drawRect(QRectF(kMatrixOrigin + c * kMatrixCell + 0.5, kMatrixOrigin + r * kMatrixCell + 0.5,
                                    kMatrixCell - 1, kMatrixCell - 1));
    }
}

// An order button: the cells visited in the order's own sort, joined by the
// path, with the first cell marked green and the last one red.
QImage DrawMatrixOrder(int nOrder)
{
    QImage image = NewPicture(32, 32);
    QPainter painter(&image);
    DrawMatrixGrid(painter, QColor(214, 226, 246));
    QList<std::pair<int, int>> cells; // (row, column)
    for (int r = 0; r < kMatrixCells; ++r) {
        for (int c = 0; c < kMatrixCells; ++c)
            cells.append({r, c});
    }
    std::stable_sort(cells.begin(), cells.end(), [nOrder](const auto &a, const auto &b) {
        return MatrixOrderKey(nOrder, a.first, a.second) < MatrixOrderKey(nOrder, b.first, b.second);
    });
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF path;
    for (const auto &cell : std::as_const(cells))
        path.append(MatrixCellCentre(cell.second, cell.first));
    painter.setPen(QPen(QColor(30, 60, 150), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 170, 60));
    painter.drawEllipse(path.first(), 2.6, 2.6);
    painter.setBrush(QColor(210, 50, 40));
    painter.drawEllipse(path.last(), 2.2, 2.2);
    return image;
}

// The three mouse modes of the matrix grid: move (a cell and a four-way
// arrow), add / remove (plus and minus) and select (a band over cells).
QImage DrawMatrixMode(int nMode)
{
    QImage image = NewPicture(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 60, 150);
    if (nMode == 0) {
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(QColor(138, 168, 228));
        painter.drawRect(QRectF(3.5, 3.5, 12, 12));
        painter.setPen(QPen(ink, 2));
        const QPointF c(21, 21);
        DrawArrow(painter, c - QPointF(9, 0), c + QPointF(9, 0), true);
        DrawArrow(painter, c - QPointF(0, 9), c + QPointF(0, 9), true);
    } else if (nMode == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 150, 60));
        painter.drawRect(QRectF(3, 9, 14, 4));
        painter.drawRect(QRectF(8, 4, 4, 14));
        painter.setBrush(QColor(200, 50, 40));
        painter.drawRect(QRectF(15, 21, 14, 4));
    } else {
        DrawMatrixGrid(painter, QColor(214, 226, 246));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(247, 182, 131));
        painter.drawRect(QRectF(kMatrixOrigin + kMatrixCell + 1, kMatrixOrigin + kMatrixCell + 1, 2 * kMatrixCell - 1,
                                kMatrixCell - 1));
        painter.setPen(QPen(QColor(229, 121, 72), 1.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(kMatrixOrigin + kMatrixCell - 2, kMatrixOrigin + kMatrixCell - 2, 2 * kMatrixCell + 4,
                                kMatrixCell + 4));
    }
    return image;
}

// A function key of the group bar: a light key cap with its name.
QImage DrawFunctionKey(int nKey)
{
    QImage image = NewPicture(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cap(0, 2, 0, 30);
    cap.setColorAt(0, QColor(250, 250, 252));
    cap.setColorAt(1, QColor(206, 210, 220));
    painter.setPen(QPen(QColor(70, 76, 90), 1.5));
    painter.setBrush(cap);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    painter.setPen(QColor(29, 32, 41));
    painter.setFont(SmallFont(nKey < 10 ? 13 : 12));
    painter.drawText(QRect(2, 2, 28, 27), Qt::AlignCenter, QStringLiteral("F%1").arg(nKey));
    return image;
}

// Pictures drawn in code, by name (their resource path without ".png").
// Each function returns its finished picture at the size the windows use.
const QList<SDrawing> &Drawings()
{
    static const QList<SDrawing> drawings = [] {
        QList<SDrawing> list;
        for (int i = 0; i < int(std::size(kDirectionPictures)); ++i)
            list.append({QStringLiteral("Directions/%1").arg(QLatin1String(kDirectionPictures[i])),
                         [i] { return DrawPad(kDirectionHits, i, kPadArrows); }});
        for (int i = 0; i < int(std::size(kFullDirectionPictures)); ++i)
            list.append({QStringLiteral("Directions/%1").arg(QLatin1String(kFullDirectionPictures[i])),
                         [i] { return DrawPad(kFullDirectionHits, i, kFullPadArrows); }});
        list.append({QStringLiteral("DipSwitch/DipSwitch"), [] { return DrawDipBank(); }});
        list.append({QStringLiteral("DipSwitch/9Bit"), [] { return DrawDipSelector(true); }});
        list.append({QStringLiteral("DipSwitch/10Bit"), [] { return DrawDipSelector(false); }});
        list.append({QStringLiteral("ColorPicker/ColorPicker"), [] { return DrawColorDisc(80); }});
        list.append({QStringLiteral("ColorPicker/ColorPickerWide"), [] { return DrawColorDisc(120); }});
        list.append({QStringLiteral("ColorPicker"), [] { return DrawColorPicker(); }});
        for (const SChannelPicture &pic : kChannelPictures)
            list.append({QStringLiteral("Channels/%1").arg(QLatin1String(pic.pszFile)),
                         [&pic] { return DrawChannelPicture(pic); }});
        list.append({QStringLiteral("Channels/Micro"), [] { return DrawMicroMark(); }});
        for (int i = 0; i < kMatrixOrderCount; ++i)
            list.append({QStringLiteral("Matrix/%1").arg(QLatin1String(kMatrixOrderNames[i])),
                         [i] { return DrawMatrixOrder(i); }});
        const char *const modes[] = {"DragDrop", "AddRemove", "Select"};
        for (int i = 0; i < 3; ++i)
            list.append({QStringLiteral("Icons/%1").arg(QLatin1String(modes[i])), [i] { return DrawMatrixMode(i); }});
        for (int i = 1; i <= 12; ++i)
            list.append({QStringLiteral("Fx/F%1").arg(i), [i] { return DrawFunctionKey(i); }});
        return list;
    }();
    return drawings;
}

// The SVG reader's own complaint is kept and told as the reason in our one
// line; Qt's other chatter is dropped, so a failure never prints more.
QString g_strQtWarning;

void KeepQtMessage(QtMsgType, const QMessageLogContext &context, const QString &strMessage)
{
    if (g_strQtWarning.isEmpty() && context.category && QByteArray(context.category).startsWith("qt.svg"))
        g_strQtWarning = strMessage;
}

int Fail(QString strText)
{
    if (!g_strQtWarning.isEmpty())
        strText += QStringLiteral(" (%1)").arg(g_strQtWarning);
    std::fprintf(stderr, "gd_picgen: %s\n", qPrintable(strText.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 1;
}

bool ParseSide(const char *psz, int &nSide)
{
    bool bOk = false;
    nSide = QString::fromLocal8Bit(psz).toInt(&bOk);
    return bOk && nSide >= 1 && nSide <= kMaxSide;
}

int Write(const QImage &image, const QString &strOut)
{
    QString strError;
    const bool bSaved = SaveFileChecked(
        strOut, [&image](QIODevice *pDevice) { return image.save(pDevice, "PNG"); }, &strError);
    return bSaved ? 0 : Fail(strError);
}

// Every pixel within one pixel of the mark becomes at least a light rim, so
// a dark mark keeps its outline on a mid-grey button.
QImage AddHalo(const QImage &mark)
{
    QImage out(mark.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            int nAlpha = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (mark.valid(x + dx, y + dy))
                        nAlpha = std::max(nAlpha, qAlpha(mark.pixel(x + dx, y + dy)));
            out.setPixel(x, y, qRgba(255, 255, 255, nAlpha * 3 / 4));
        }
    QPainter painter(&out);
    painter.drawImage(0, 0, mark);
    return out;
}

int RenderSvg(const QString &strIn, const QString &strOut, int nWidth, int nHeight, bool bHalo)
{
    if (!QFile::exists(strIn))
        return Fail(QStringLiteral("no such source %1").arg(strIn));
    QSvgRenderer renderer(strIn);
    if (!renderer.isValid())
        return Fail(QStringLiteral("%1 is not a readable SVG picture").arg(strIn));
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, nWidth, nHeight));
    }
    return Write(bHalo ? AddHalo(image) : image, strOut);
}

int Draw(const QString &strName, const QString &strOut)
{
    for (const SDrawing &drawing : Drawings())
        if (strName == drawing.strName)
            return Write(drawing.draw(), strOut);
    return Fail(QStringLiteral("no drawing named %1").arg(strName));
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are made on build machines without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtMessage);
    QGuiApplication app(argc, argv);
    const QString sKind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool bHalo = sKind == QLatin1String("halo");
    if ((sKind == QLatin1String("svg") || bHalo) && argc == 6) {
        int nWidth = 0;
        int nHeight = 0;
        if (!ParseSide(argv[4], nWidth) || !ParseSide(argv[5], nHeight))
            return Fail(QStringLiteral("width and height must be whole numbers from 1 to %1").arg(kMaxSide));
        return RenderSvg(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), nWidth, nHeight, bHalo);
    }
    if (sKind == QLatin1String("draw") && argc == 4)
        return Draw(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return Fail(QStringLiteral("usage: gd_picgen svg|halo IN.svg OUT.png W H | gd_picgen draw NAME OUT.png"));
}
