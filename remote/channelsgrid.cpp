/*
 * Shows one page of channel cells for one universe, with buttons to change page and universe, and
 * edits a pressed cell through a single popup slider. UpdateGeometry computes the rectangles that
 * painting and hit testing both use, so the two stay in step. Levels and on/off states live in
 * tables indexed by universe and channel, both from zero; the popup and SetChannel write them, and
 * painting reads them. m_nFirstChannel counts from one, so lookups subtract one.
 */
#include "remote/channelsgrid.h"

#include "remote/channelslider.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

ChannelsGrid::ChannelsGrid(QWidget *pParent)
    : QWidget(pParent)
    , m_pPopup(new CChannelSlider(this))
{
    // A child widget is shown along with its parent unless it was hidden explicitly, so without
    // this the popup would appear with the grid.
    m_pPopup->hide();
    connect(m_pPopup, &CChannelSlider::ok, this, &ChannelsGrid::OnSliderOk);
    connect(m_pPopup, &CChannelSlider::off, this, &ChannelsGrid::OnSliderOff);
    UpdateGeometry();
}

void ChannelsGrid::UpdateGeometry()
{
    const int nWidth = width();
    const int nHeight = height();
    // A QRect made from two points includes both: at a width of 401, x runs from 10 to 390 and
    // leaves 10 pixels on either side.
    const QRect inner(QPoint(10, 10), QPoint(nWidth - 11, nHeight - 11));
    const int ix1 = inner.left();
    const int iy1 = inner.top();
    const int ix2 = inner.right();
    m_pageDown = QRect(ix1, iy1, 32, 32);
    m_pageUp = QRect(QPoint(ix2 - 32, iy1), QPoint(ix2 - 1, iy1 + 31));
    // The universe buttons and box form one group of 32 + 56 + 32 pixels
    // in the middle.
    const int d = (ix2 - ix1 - 119) / 2;
    // At a width of 401, d is (390 - 10 - 119) / 2 = 130. The left button then covers x 140 to
    // 171, the box 172 to 227 and the right button 228 to 259.
    m_universeDown = QRect(ix1 + d, iy1, 32, 32);
    m_universeUp = QRect(QPoint(ix2 - d - 32, iy1), QPoint(ix2 - d - 1, iy1 + 31));
    m_universeBox = QRect(ix1 + d + 32, iy1, 56, 32);

    // Integer division gives all cells one size; the remaining pixels are not shared out. The 52
    // pixels taken off the height keep the cells clear of the buttons, which end at y = 41.
    const int nColumnWidth = nWidth / kColumns;
    const int nRowHeight = (nHeight - 52) / kRows;
    // Filled row by row, so a cell's index is its distance from the page's first channel. Painting
    // and OpenPopup rely on that.
    m_lstCells.clear();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            m_lstCells.append(QRect(1 + c * nColumnWidth, 53 + r * nRowHeight, nColumnWidth, nRowHeight));
    }
}

void ChannelsGrid::resizeEvent(QResizeEvent *)
{
    UpdateGeometry();
    update();
}

void ChannelsGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPixmap(m_pageDown.topLeft(), CTabrinoLook::Picture(QStringLiteral("Left")));
    painter.drawPixmap(m_universeDown.topLeft(), CTabrinoLook::Picture(QStringLiteral("Less")));
    painter.drawPixmap(m_universeBox.topLeft(), CTabrinoLook::Picture(QStringLiteral("UnivBox")));
    painter.drawPixmap(m_universeUp.topLeft(), CTabrinoLook::Picture(QStringLiteral("Plus")));
    painter.drawPixmap(m_pageUp.topLeft(), CTabrinoLook::Picture(QStringLiteral("Right")));

    painter.setFont(CTabrinoLook::ArialFont(10));
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(m_universeBox.left() + 20, m_universeBox.top()), m_universeBox.bottomRight()),
                     Qt::AlignCenter, QString::number(m_nUniverse + 1));

    for (int i = 0; i < m_lstCells.size(); ++i) {
        const QRect &cell = m_lstCells.at(i);
        const int nChannel = m_nFirstChannel + i;
        const int x1 = cell.left();
        const int y1 = cell.top();
        const int x2 = cell.right();
        const int y2 = cell.bottom();
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(cell);
        const QRect textRect(QPoint(x1, y1), QPoint(x2 - 6, y2 - 4));
        if (m_abStates[m_nUniverse][nChannel - 1]) {
            // Multiplied before dividing, or most levels would round to nothing: 100 pixels at
            // level 128 give 12800 / 255 = 50. At 255, h is the full cell height and the bar
            // starts at y1 + 1, just inside the frame.
            const int h = (y2 - y1 + 1) * m_aucLevels[m_nUniverse][nChannel - 1] / 255;
            if (h > 0)
                painter.fillRect(QRect(QPoint(x1 + 1, y2 - h + 2), QPoint(x2, y2)), QColor(100, 160, 255));
        }
        // The texts are drawn after the bar, which would otherwise cover them.
        painter.setFont(CTabrinoLook::ArialFont(16));
        painter.setPen(QColor(80, 80, 80));
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignBottom, CellText(i));
        painter.setFont(CTabrinoLook::ArialFont(12));
        painter.setPen(Qt::red);
        painter.drawText(QRect(QPoint(x1 + 6, y1 + 6), QPoint(x2, y2)), Qt::AlignLeft | Qt::AlignTop,
                         tr("#%1").arg(nChannel));
    }
}

QString ChannelsGrid::CellText(int nCell) const
{
    const int nIndex = m_nFirstChannel + nCell - 1;
    // A level kept while the channel is off stays hidden here, though the popup still opens with
    // it.
    if (!m_abStates[m_nUniverse][nIndex])
        return QStringLiteral("Off");
    return QString::number(m_aucLevels[m_nUniverse][nIndex]);
}

void ChannelsGrid::mousePressEvent(QMouseEvent *pEvent)
{
    emit mousePressed();
    const QPoint pos = pEvent->position().toPoint();
    // Each button is hit a little beyond its 32-pixel picture, a finger wide.
    const auto Hit = [&pos](const QRect &rect) { return HitRect(rect).contains(pos); };
    // Buttons are tested before cells, so the button wins wherever its widened area might reach
    // into one.
    if (Hit(m_pageDown)) {
        // Paging wraps at both ends and moves by whole pages. It relies on kCells dividing
        // kChannels; otherwise a page could run past the last channel.
        m_nFirstChannel = m_nFirstChannel < 2 ? kChannels - kCells + 1 : m_nFirstChannel - kCells;
    } else if (Hit(m_pageUp)) {
        m_nFirstChannel = m_nFirstChannel > kChannels - kCells ? 1 : m_nFirstChannel + kCells;
    } else if (Hit(m_universeDown)) {
        m_nUniverse = m_nUniverse <= 0 ? kUniverses - 1 : m_nUniverse - 1;
    } else if (Hit(m_universeUp)) {
        m_nUniverse = m_nUniverse > kUniverses - 2 ? 0 : m_nUniverse + 1;
    } else {
        for (int i = 0; i < m_lstCells.size(); ++i) {
            if (m_lstCells.at(i).contains(pos)) {
                OpenPopup(i);
                return;
            }
        }
        return;
    }
    update();
}

void ChannelsGrid::OpenPopup(int nCell)
{
    const int nChannel = m_nFirstChannel + nCell;
    m_pPopup->SetChannel(nChannel);
    // Loaded before the popup is shown, so it opens with this cell's level and not the previous
    // one's.
    m_pPopup->SliderControl()->SetLevel(m_aucLevels[m_nUniverse][nChannel - 1]);
    // Over the cells only: the page and universe buttons and the universe
    // number above them stay in view.
    const int nTop = m_lstCells.isEmpty() ? 0 : m_lstCells.first().top();
    const int nHeight = qMin(kPopupHeight, height() - nTop);
    m_pPopup->setGeometry(QRect(width() / 2 - 50, nTop, 100, nHeight));
    m_pPopup->show();
    m_pPopup->raise();
}

void ChannelsGrid::StorePopupLevel(bool bState)
{
    // The popup holds the channel number counted from one, as OpenPopup set it.
    const int nIndex = m_pPopup->Channel() - 1;
    // Without the bound, a level of 256 would wrap to 0 in the cast.
    m_aucLevels[m_nUniverse][nIndex] = static_cast<unsigned char>(qBound(0, m_pPopup->SliderControl()->Level(), 255));
    m_abStates[m_nUniverse][nIndex] = bState;
    m_pPopup->hide();
    update();
}

void ChannelsGrid::OnSliderOk(int)
{
    StorePopupLevel(true);
}

void ChannelsGrid::OnSliderOff()
{
    // The level is kept with the state off, so reopening shows it again.
    StorePopupLevel(false);
}

void ChannelsGrid::SetChannel(const CRemoteChannel &channel)
{
    // Here nChannel counts from zero, unlike the numbers painted in the cells, so 0 is valid and
    // kChannels is not.
    if (channel.nUniverse < 0 || channel.nUniverse >= kUniverses || channel.nChannel < 0 ||
        channel.nChannel >= kChannels)
        return;
    // Stored for channels outside the visible page too, so their levels are ready when that page
    // is opened.
    m_aucLevels[channel.nUniverse][channel.nChannel] = static_cast<unsigned char>(qBound(0, channel.nLevel, 255));
    m_abStates[channel.nUniverse][channel.nChannel] = channel.bState;
    update();
}
