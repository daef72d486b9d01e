/*
 * Draws and edits a row of colour pegs over a duration, with a time ruler above and the resulting
 * gradient below. Colours, positions and marker rectangles are three parallel lists: one index
 * means the same peg in each, so every insertion or removal must touch all three. Resizing
 * computes the three bands and places the markers; a change of width or duration drops the cached
 * ruler picture, which the next paint builds again. Mouse input changes the lists directly and
 * reports through pegChanged for selection and pegMoved for dragging, while the setters called
 * from code emit neither.
 */
#include "effects/gradientctrl.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "effects/core/gradienteffect.h"
#include "settings/settings.h"

namespace {

// Marks the selected peg: its outline and the vertical line through the bands.
const QColor kOrange(229, 121, 72);

// The white component is dropped, as a screen colour has no place for it: a peg with only white
// set is drawn black.
QColor ColourOf(const RgbwColor &c)
{
    return QColor(c.ucR, c.ucG, c.ucB, 255);
}

} // namespace

CGradientCtrl::CGradientCtrl(QWidget *pParent)
    : QWidget(pParent)
    , m_colours{RgbwColor{0, 0, 0, 0}, RgbwColor{255, 255, 255, 0}}
    , m_positions{0.0, 1.0}
{
    const CSettings *pSettings = GetSettings();
    m_background = pSettings ? pSettings->clrTheme : QColor(240, 240, 255);
    // As long as the other two lists from the start, since painting and hit tests index it by peg.
    // The real rectangles come with the first resize.
    m_pegRects = {QRect(), QRect()};
    setMinimumWidth(80);
    setFixedHeight(90);
}

CGradientCtrl::~CGradientCtrl() = default;

// Loads the pegs without emitting a signal. Three colours with two positions give two pegs, so no
// index is valid in one list and not in another. The selection is kept if its peg still exists,
// otherwise it is cleared.
void CGradientCtrl::SetFromEffect(const CGradientEffect *pEffect)
{
    const int nPegs = int(std::min(pEffect->pegColours.size(), pEffect->pegPositions.size()));
    m_colours = pEffect->pegColours.mid(0, nPegs);
    m_positions = pEffect->pegPositions.mid(0, nPegs);
    m_pegRects = QList<QRect>(nPegs);
    if (m_nSelected >= nPegs)
        m_nSelected = -1;
    PlaceEnds();
    for (int i = 1; i + 1 < nPegs; ++i)
        PlacePeg(i);
    SetDuration(pEffect->duration);
}

// Copies the pegs only. The duration is not written back, so whoever changes it must store it in
// the effect as well.
void CGradientCtrl::CopyToEffect(CGradientEffect *pEffect) const
{
    pEffect->pegColours = m_colours;
    pEffect->pegPositions = m_positions;
}

void CGradientCtrl::SetPegColor(int nIndex, const RgbwColor &colour)
{
    if (nIndex < 0 || nIndex >= m_colours.size())
        return;
    m_colours[nIndex] = colour;
    update();
}

RgbwColor CGradientCtrl::GetPegColor(int nIndex) const
{
    return m_colours.value(nIndex, RgbwColor{});
}

RgbwColor CGradientCtrl::GetSelectedPegColor() const
{
    return GetPegColor(m_nSelected);
}

// An index that is not a peg clears the selection, stored as -1.
void CGradientCtrl::SetSelectedPeg(int nIndex)
{
    m_nSelected = nIndex >= 0 && nIndex < PegCount() ? nIndex : -1;
    update();
}

// The end pegs cannot be removed, so with two pegs nothing happens. With peg 3 selected, deleting
// peg 1 makes the selection 2. No signal is emitted: the caller updates what depends on the
// selection.
void CGradientCtrl::DeletePeg(int nIndex)
{
    if (nIndex <= 0 || nIndex >= PegCount() - 1)
        return;
    if (nIndex == m_nSelected)
        m_nSelected = -1;
    else if (m_nSelected > nIndex)
        --m_nSelected; // the selection stays on the same peg
    m_positions.removeAt(nIndex);
    m_colours.removeAt(nIndex);
    m_pegRects.removeAt(nIndex);
    update();
}

int CGradientCtrl::InsertPeg(double dPosition, const RgbwColor &colour)
{
    int i = 1;
    while (i < PegCount() && m_positions.at(i) <= dPosition)
        ++i;
    i = std::min(i, std::max(PegCount() - 1, 0));
    m_positions.insert(i, dPosition);
    m_colours.insert(i, colour);
    m_pegRects.insert(i, QRect());
    PlacePeg(i);
    return i;
}

// The marker is 10 pixels wide and starts 5 left of its position. In a peg area starting at 10 and
// 200 wide, position 0.5 gives x 105 to 114, around 110.
void CGradientCtrl::PlacePeg(int nIndex)
{
    if (nIndex < 0 || nIndex >= PegCount())
        return;
    const int nWidth = m_pegArea.width();
    const int x = m_pegArea.left() + int(double(nWidth) * m_positions.at(nIndex)) - 5;
    m_pegRects[nIndex] = QRect(QPoint(x, m_pegArea.bottom() - 10), QPoint(x + 9, m_pegArea.bottom() - 1));
}

// The ends are pinned to the edges of the inner area whatever their stored positions are. Their
// height, 31 to 40 below its top, is the same row that PlacePeg reaches from the bottom of the peg
// area.
void CGradientCtrl::PlaceEnds()
{
    const QRect inner = rect().adjusted(10, 10, -10, -10);
    const int y1 = inner.top();
    if (!m_pegRects.isEmpty())
        m_pegRects.first() = QRect(QPoint(inner.left() - 5, y1 + 31), QPoint(inner.left() + 4, y1 + 40));
    if (m_pegRects.size() > 1)
        m_pegRects.last() = QRect(QPoint(inner.right() - 5, y1 + 31), QPoint(inner.right() + 4, y1 + 40));
}

void CGradientCtrl::SetDuration(int nMs)
{
    m_nDuration = nMs;
    UpdateTimeScale();
}

CGradientTimeScale CGradientCtrl::TimeScaleFor(int nDurationMs)
{
    struct SRow
    {
        int nBelow;
        CGradientTimeScale scale;
    };
    // Must stay in ascending order, as the first row whose limit is above the duration wins. The
    // limit itself belongs to the next row: 5000 ms gives steps of 400, not 200.
    static const SRow rows[] = {
        {5000, {200, 5}},     {10000, {400, 5}},     {20000, {1000, 5}},     {120000, {5000, 5}},
        {360000, {15000, 5}}, {1200000, {60000, 6}}, {7200000, {300000, 5}}, {21600000, {900000, 5}},
    };
    for (const SRow &row : rows)
        if (nDurationMs < row.nBelow)
            return row.scale;
    return {3600000, 6};
}

// Needs the ruler's width and the duration, so it runs after either changes.
void CGradientCtrl::UpdateTimeScale()
{
    m_scale = TimeScaleFor(m_nDuration);
    // At least 1, as it is a divisor.
    const long long d = std::max(m_nDuration, 1);
    // The product needs 64 bits: 600 pixels times an hourly step of 3600000 exceeds an int. The
    // integer division gives whole pixels: 310 wide, 5000 of 60000 ms gives 25.
    m_fPixelsPerMajor = float(static_cast<long long>(m_ruler.width()) * m_scale.majorStep / d);
    m_fPixelsPerMinor = m_fPixelsPerMajor / float(m_scale.subdivisions);
    // paintEvent builds the picture again when it finds none.
    m_pRuler.reset();
    update();
}

// Parts that are zero are left out: 3600 reads 1h, 90 reads 1m 30s, and 0 still reads 0s.
QString CGradientCtrl::FormatTime(int nSeconds)
{
    const int h = nSeconds / 3600;
    const int m = (nSeconds % 3600) / 60;
    const int s = nSeconds % 60;
    if (h > 0) {
        if (m > 0 && s > 0)
            return tr("%1h %2m %3s").arg(h).arg(m).arg(s);
        if (m > 0)
            return tr("%1h %2m").arg(h).arg(m);
        if (s > 0)
            return tr("%1h %2s").arg(h).arg(s);
        return tr("%1h").arg(h);
    }
    if (m > 0)
        return s > 0 ? tr("%1m %2s").arg(m).arg(s) : tr("%1m").arg(m);
    return tr("%1s").arg(s);
}

QString CGradientCtrl::FormatTime(float fSeconds)
{
    return tr("%1s").arg(double(fSeconds), 0, 'g', -1);
}

CGradientRuler CGradientCtrl::LayoutRuler(int nDurationMs, int nWidth, int nHeight)
{
    CGradientRuler ruler;
    const CGradientTimeScale scale = TimeScaleFor(nDurationMs);
    const long long d = std::max(nDurationMs, 1);
    ruler.pixelsPerMajor = float(static_cast<long long>(std::max(nWidth, 0)) * scale.majorStep / d);
    ruler.pixelsPerMinor = ruler.pixelsPerMajor / float(scale.subdivisions);
    if (nWidth <= 0 || ruler.pixelsPerMajor <= 0.0f)
        return ruler;
    // Two more than fit, so the steps run past the right edge; the check below drops labels that
    // are not wholly inside. At 300 pixels and 60000 ms a step is 25 pixels. Label 0 would start
    // at -12 and is dropped, label 1 covers 12 to 36 and reads 5s, and label 12 would end at 311
    // and is dropped.
    const int nLabels = int(float(nWidth) / ruler.pixelsPerMajor) + 2;
    float p = 0.0f;
    for (int i = 0; i < nLabels; ++i) {
        const QRect label(QPoint(int(p - ruler.pixelsPerMajor * 0.5f), 2),
                          QPoint(int(p - ruler.pixelsPerMajor * 0.5f) + int(ruler.pixelsPerMajor) - 1, nHeight - 6));
        if (label.left() >= 0 && label.right() <= nWidth - 1) {
            // Whole seconds from the integer step; tenths from the exact
            // milliseconds, so 3 x 0.4 reads 1.2 and not a rounding tail.
            const QString text = scale.majorStep >= 1000
                                     ? FormatTime(scale.majorStep / 1000 * i)
                                     : tr("%1s").arg(double(scale.majorStep) * i / 1000.0, 0, 'g', -1);
            ruler.labels.append({label, text, int(p)});
        }
        // Starts at 1 because part 0 is the major tick: five parts give four minor ticks.
        for (int k = 1; k < scale.subdivisions; ++k)
            ruler.minorTicks.append(int(p + float(k) * ruler.pixelsPerMinor));
        p += ruler.pixelsPerMajor;
    }
    return ruler;
}

void CGradientCtrl::BuildRuler()
{
    const int w = m_ruler.width();
    const int h = m_ruler.height();
    if (w <= 0 || h <= 0 || m_fPixelsPerMajor <= 0.0f) {
        m_pRuler.reset();
        return;
    }
    auto pPicture = std::make_unique<QPixmap>(w, h);
    pPicture->fill(QColor(200, 200, 200));
    QPainter painter(pPicture.get());
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    const CGradientRuler ruler = LayoutRuler(m_nDuration, w, h);
    const int nBottom = h - 1;
    for (const CGradientRulerLabel &label : ruler.labels) {
        painter.drawText(label.rect, Qt::AlignHCenter | Qt::AlignVCenter, label.text);
        painter.drawLine(label.tickX, nBottom - 5, label.tickX, nBottom);
    }
    for (int x : ruler.minorTicks)
        painter.drawLine(x, nBottom - 3, x, nBottom);
    // An outline drawn with a one pixel pen reaches one pixel beyond the given size, hence the -1.
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.end();
    m_pRuler = std::move(pPicture);
}

// Splits the height inside a margin of 10. At the fixed height of 90 the ruler takes rows 10 to
// 30, the pegs 31 to 51 and the bar 52 to 79. The time scale comes last because it reads the new
// ruler width.
void CGradientCtrl::resizeEvent(QResizeEvent *)
{
    const QRect inner = rect().adjusted(10, 10, -10, -10);
    const int x1 = inner.left();
    const int x2 = inner.right();
    const int y1 = inner.top();
    m_ruler = QRect(QPoint(x1, y1), QPoint(x2, y1 + 20));
    m_pegArea = QRect(QPoint(x1, y1 + 21), QPoint(x2, y1 + 41));
    m_bar = QRect(QPoint(x1, y1 + 42), QPoint(x2, inner.bottom()));
    PlaceEnds();
    for (int i = 1; i + 1 < PegCount(); ++i)
        PlacePeg(i);
    UpdateTimeScale();
}

void CGradientCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (!m_pRuler)
        BuildRuler();
    if (m_pRuler)
        painter.drawPixmap(m_ruler.topLeft(), *m_pRuler);

    painter.setPen(Qt::black);
    for (int i = 0; i < PegCount(); ++i) {
        // Left for the end, so its marker and line lie over the bar and the other pegs.
        if (i == m_nSelected)
            continue;
        painter.setBrush(ColourOf(m_colours.at(i)));
        painter.drawEllipse(m_pegRects.at(i));
    }
    QLinearGradient gradient(m_bar.left(), m_bar.top(), m_bar.right(), m_bar.top() + 1);
    // A gradient accepts stops from 0 to 1 only, hence the clamp.
    for (int i = 0; i < PegCount(); ++i)
        gradient.setColorAt(std::clamp(m_positions.at(i), 0.0, 1.0), ColourOf(m_colours.at(i)));
    painter.fillRect(m_bar, gradient);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_bar.adjusted(0, 0, -1, -1));

    if (m_nSelected >= 0 && m_nSelected < PegCount()) {
        const QRect &marker = m_pegRects.at(m_nSelected);
        // The centre of a 10 pixel marker rounds down, so 105 to 114 gives 109. Adding 1 returns
        // to the peg's true position, 110.
        const int x = marker.center().x() + 1;
        painter.setPen(kOrange);
        painter.drawLine(x, m_ruler.top() + 1, x, m_bar.bottom() - 1);
        painter.setBrush(ColourOf(m_colours.at(m_nSelected)));
        painter.drawEllipse(marker);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Where markers overlap, the peg with the lower index is hit. The end pegs can be selected but
// never start a drag.
void CGradientCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pos = pEvent->position().toPoint();
    for (int i = 0; i < PegCount(); ++i) {
        if (!m_pegRects.at(i).contains(pos))
            continue;
        m_nSelected = i;
        if (i > 0 && i < PegCount() - 1) {
            m_bDragging = true;
            // Limits for the pointer, fixed for the whole drag as the neighbours cannot move
            // meanwhile. A previous marker ending at 14 gives 21, so this marker starts at about
            // 16 and stays clear of it. The upper limit does the same on the other side.
            m_nDragMin = m_pegRects.at(i - 1).right() + 7;
            m_nDragMax = m_pegRects.at(i + 1).left() - 6;
        }
        emit pegChanged(m_nSelected);
        update();
        return;
    }
    if (m_nSelected >= 0) {
        m_nSelected = -1;
        emit pegChanged(-1);
        update();
    }
}

void CGradientCtrl::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!m_bDragging || m_nSelected <= 0 || m_nSelected >= PegCount() - 1)
        return;
    // Neighbours too close leave no room: the peg stays where it is.
    if (m_nDragMin > m_nDragMax || m_pegArea.width() <= 0)
        return;
    // std::clamp requires its limits in order, which the check above ensures.
    const int x = std::clamp(pEvent->position().toPoint().x(), m_nDragMin, m_nDragMax);
    // The inverse of PlacePeg: x 60 in an area starting at 10 and 200 wide gives 0.25.
    m_positions[m_nSelected] = double(x - m_pegArea.left()) / double(m_pegArea.width());
    PlacePeg(m_nSelected);
    emit pegMoved(m_nSelected);
    update();
}

void CGradientCtrl::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    update();
}

// Only x counts, so a double click at any height of the control adds a peg. The edges themselves
// are refused, which keeps the new position strictly between 0 and 1.
void CGradientCtrl::mouseDoubleClickEvent(QMouseEvent *pEvent)
{
    const int x = pEvent->position().toPoint().x();
    if (x <= m_pegArea.left() || x >= m_pegArea.right() || m_pegArea.width() <= 0)
        return;
    m_nSelected = InsertPeg(double(x - m_pegArea.left()) / double(m_pegArea.width()), RgbwColor{255, 255, 255, 0});
    emit pegChanged(m_nSelected);
    update();
}
