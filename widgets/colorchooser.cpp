/*
 * Draws a row of colour swatches and turns clicks into a selection. Colours are stored for the
 * maximum count while painting and hit tests stop at m_nCount, so a colour beyond the count
 * survives a shrink and shows again when the count grows. The rectangles depend on the widget's
 * size and are rebuilt on a resize.
 */
#include "widgets/colorchooser.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "widgets/swatchrow.h"

namespace {

constexpr int kSwatchWidth = 16;
const RgbwColor kWhite{255, 255, 255, 0};

} // namespace

// m_nMaxCount is declared first, so it is already clamped when m_nCount and m_colors are
// initialised from it.
CColorChooser::CColorChooser(int nMaxCount, int nCount, QWidget *pParent)
    : QWidget(pParent)
    , m_nMaxCount(std::max(nMaxCount, 0))
    , m_nCount(std::clamp(nCount, 0, m_nMaxCount))
    , m_colors(m_nMaxCount, kWhite)
{
    // 21 pixels a swatch plus 5: a maximum of 8 makes the row 173 wide.
    setFixedSize(21 * m_nMaxCount + 5, 33);
    UpdateLayout();
}

void CColorChooser::SetCount(int nCount)
{
    m_nCount = std::clamp(nCount, 0, m_nMaxCount);
    m_selection.removeIf([this](int nIndex) { return nIndex >= m_nCount; });
    if (m_selection.isEmpty()) {
        m_selection.append(0);
        emit selChanged(0);
    }
    update();
}

void CColorChooser::SetColor(int nIndex, const RgbwColor &colour)
{
    if (nIndex >= 0 && nIndex < m_nMaxCount)
        m_colors[nIndex] = colour;
}

RgbwColor CColorChooser::GetColor(int nIndex) const
{
    return m_colors.value(nIndex, kWhite);
}

void CColorChooser::UpdateLayout()
{
    m_rects = SwatchRowRects(width(), height(), kSwatchWidth, m_nMaxCount);
}

void CColorChooser::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const int nUsable = std::min(m_nCount, int(m_rects.size()));
    for (int i = 0; i < nUsable; ++i) {
        if (!m_rects[i].contains(pt))
            continue;
        if (!(pEvent->modifiers() & Qt::ControlModifier))
            m_selection.clear();
        // Appending keeps click order, so the last entry is the swatch just clicked.
        m_selection.append(i);
        emit selChanged(i);
        update();
        return;
    }
}

void CColorChooser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    const int nUsable = std::min(m_nCount, int(m_rects.size()));
    for (int i = 0; i < nUsable; ++i) {
        painter.setBrush(QColor(m_colors[i].ucR, m_colors[i].ucG, m_colors[i].ucB));
        painter.drawRect(m_rects[i]);
    }
    // Selection outlines come after all the fills, so no neighbouring swatch paints over them.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (int nIndex : m_selection)
        if (nIndex >= 0 && nIndex < m_rects.size())
            painter.drawRect(m_rects[nIndex]);
}

void CColorChooser::resizeEvent(QResizeEvent *)
{
    UpdateLayout();
}
