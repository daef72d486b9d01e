/*
 * Shows one universe's levels by splitting the work between a cached pixmap and a light repaint.
 * resizeEvent derives the cell size, grid size and centring offsets, and BuildBackground then
 * draws in grid coordinates that start at 0. CellArea and BarRect add the offsets, so bars land in
 * widget pixels over the right cells. CopyLevels touches just the level array, which paintEvent
 * reads later.
 */
#include "views/dmxlevelswnd.h"

#include <QPainter>
#include <QResizeEvent>

#include <cstring>

#include "views/shownuniverse.h"

const QColor CDMXLevelsWnd::kLineColor(60, 60, 60);
const QColor CDMXLevelsWnd::kLabelColor(213, 223, 229);
const QColor CDMXLevelsWnd::kBarColor(186, 166, 225);

namespace {

QFont LevelsFont()
{
    return QFont(QStringLiteral("Arial"), 6);
}

} // namespace

CDMXLevelsWnd::CDMXLevelsWnd(int nUniverse, QWidget *pParent)
    : QWidget(pParent)
    , m_nUniverse(nUniverse)
{
    setAutoFillBackground(true);
}

CDMXLevelsWnd::~CDMXLevelsWnd() = default;

void CDMXLevelsWnd::CopyLevels()
{
    // The copy takes m_levels.size() bytes unchecked, so a non-null buffer must hold at least
    // kChannels bytes.
    if (const unsigned char *pOutput = ShownOutputBuffer(m_nUniverse))
        std::memcpy(m_levels.data(), pOutput, m_levels.size());
    else
        m_levels.fill(0);
    update();
}

void CDMXLevelsWnd::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    const int nWidth = pEvent->size().width();
    const int nHeight = pEvent->size().height();
    // Two pixels stay free for the outer lines, and the division drops the rest. A width of 700
    // gives 698 / 32 = 21 per cell, a grid of 673 and an offset of 13.
    m_nCellWidth = (nWidth - 2) / kColumns;
    m_nCellHeight = (nHeight - 2) / kRows;
    m_nGridWidth = m_nCellWidth * kColumns + 1;
    m_nGridHeight = m_nCellHeight * kRows + 1;
    m_nOffsetX = (nWidth - m_nGridWidth) / 2;
    m_nOffsetY = (nHeight - m_nGridHeight) / 2;
    // Must be settled before BuildBackground, which reads it.
    m_bLabels = m_nCellWidth >= 16 && m_nCellHeight >= 20;
    BuildBackground();
}

void CDMXLevelsWnd::BuildBackground()
{
    // A widget smaller than one pixel per cell has no grid to draw.
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0) {
        m_pBackground.reset();
        update();
        return;
    }
    m_pBackground = std::make_unique<QPixmap>(m_nGridWidth, m_nGridHeight);
    m_pBackground->fill(Qt::white);
    QPainter painter(m_pBackground.get());
    painter.setPen(kLineColor);
    painter.setFont(LevelsFont());
    for (int i = 1; i < kColumns; ++i)
        painter.drawLine(i * m_nCellWidth, 0, i * m_nCellWidth, m_nGridHeight);
    for (int i = 1; i < kRows; ++i)
        painter.drawLine(0, i * m_nCellHeight, m_nGridWidth, i * m_nCellHeight);
    // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so the corner
    // at size - 2 puts it on the pixmap's last column and row.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_nGridWidth - 2, m_nGridHeight - 2)));
    if (m_bLabels) {
        for (int i = 0; i < kChannels; ++i) {
            const int nColumn = i % kColumns;
            const int nRow = i / kColumns;
            const int nLeft = nColumn * m_nCellWidth;
            const QRect strip(QPoint(nLeft, (nRow + 1) * m_nCellHeight - kLabelHeight),
                              QPoint(nLeft + m_nCellWidth - 1, (nRow + 1) * m_nCellHeight - 1));
            painter.fillRect(strip, kLabelColor);
            painter.drawText(strip, Qt::AlignCenter, QStringLiteral("%1").arg(i + 1));
            painter.drawRect(strip);
        }
    }
    painter.end();
    update();
}

QRect CDMXLevelsWnd::CellArea(int nChannel) const
{
    if (nChannel < 0 || nChannel >= kChannels || m_nCellWidth <= 0 || m_nCellHeight <= 0)
        return QRect();
    // With labels, 11 rows go to the number strip and the top line. A cell 20 high keeps 9 rows
    // for the bar.
    const int nUsable = m_bLabels ? m_nCellHeight - 11 : m_nCellHeight - 1;
    const int nLeft = (nChannel % kColumns) * m_nCellWidth + m_nOffsetX + 1;
    const int nTop = (nChannel / kColumns) * m_nCellHeight + m_nOffsetY + 1;
    return QRect(QPoint(nLeft, nTop), QPoint(nLeft + m_nCellWidth - 2, nTop + nUsable - 1));
}

QRect CDMXLevelsWnd::BarRect(int nChannel, int nLevel) const
{
    const QRect area = CellArea(nChannel);
    if (nLevel <= 0 || area.isEmpty())
        return QRect();
    // Truncation leaves at least one row for a level above 0: level 1 in 9 rows skips int(8.96) =
    // 8.
    const int nSkip = int((1.0 - double(nLevel) / 255.0) * area.height());
    return QRect(QPoint(area.left(), area.top() + nSkip), area.bottomRight());
}

void CDMXLevelsWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_pBackground)
        painter.drawPixmap(m_nOffsetX, m_nOffsetY, *m_pBackground);
    painter.setPen(kLineColor);
    painter.setFont(LevelsFont());
    for (int i = 0; i < kChannels; ++i) {
        const int nLevel = m_levels[size_t(i)];
        const QRect bar = BarRect(i, nLevel);
        if (bar.isEmpty())
            continue;
        painter.fillRect(bar, kBarColor);
        if (m_bLabels)
            painter.drawText(CellArea(i), Qt::AlignCenter, QStringLiteral("%1").arg(nLevel));
    }
}
