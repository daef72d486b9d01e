/*
 * Lays the 512 addresses of one universe out as a grid, draws the host's items on it and turns
 * mouse and drag events into calls on the host. A resize computes the cell geometry that drawing
 * and hit testing share, and until the cells have a size the input handlers do nothing. A press
 * stores an anchor point and a mode, moves report the whole shift since that anchor, and the
 * release commits or cancels. A dragged profile takes a similar path through a pending item, which
 * the grid owns until a drop passes it to the host's list or deletes it.
 */
#include "fixture_ui/patchwnd.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "widgets/themepalette.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/patchgridhost.h"
#include "model/patch/patchrecords.h"
#include "model/tradtable.h"

namespace {

// Addresses run from 0 to 511 in the code, and only the drawn numbers are one higher. The column
// is the address modulo 32 and the row is the address divided by 32.
constexpr int kColumns = 32;
constexpr int kRows = 16;
constexpr int kAddresses = kColumns * kRows;
// The size of the addresses and names drawn on the items.
constexpr int kNamePoints = 8;

const QString kInvPanIcon = QStringLiteral(":/GDProject/Images/Icons/InvPan.png");
const QString kInvTiltIcon = QStringLiteral(":/GDProject/Images/Icons/InvTilt.png");

// The pens, brushes and marks of the items, made once on first use.
struct SItemLook
{
    QPen normalPen{QColor(60, 80, 120)};
    QBrush plainBrush{QColor(138, 168, 228)};
    QBrush matrixBrush{QColor(154, 191, 180)};
    QPen selectedPen{QColor(120, 70, 40)};
    QBrush selectedBrush{QColor(247, 182, 131)};
    QPen conflictPen{QColor(220, 0, 0)};
    QBrush conflictBrush{QColor(240, 158, 159), Qt::DiagCrossPattern};
    QPixmap invPan{kInvPanIcon};
    QPixmap invTilt{kInvTiltIcon};
};

const SItemLook &Look()
{
    // A pixmap needs a running QGuiApplication, so the look is a local static made on the first
    // call and not a global made before main().
    static const SItemLook look;
    return look;
}

// Names are measured and painted with the same font from here. If the two differed, the widths
// that ItemLayout() computes would no longer fit the drawn text.
QFont GridFont(int nPoints)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(nPoints);
    return font;
}

} // namespace

CPatchWnd::CPatchWnd(int nUniverse, int nChannelCount, IPatchGridHost *pHost, QWidget *pParent)
    : QWidget(pParent)
    , m_nUniverse(nUniverse)
    , m_nChannelCount(nChannelCount)
    , m_pHost(pHost)
{
    setAcceptDrops(true);
}

QSize CPatchWnd::minimumSizeHint() const
{
    // Three cells hold a short fixture name with a two-digit ID whole, the
    // usual name of a three-channel fixture.
    const QFontMetrics metrics(GridFont(kNamePoints));
    const int nName = metrics.horizontalAdvance(QStringLiteral("RGB Par.10"));
    // This inverts the arithmetic of ItemLayout(): with an inset of 1, the box over three cells is
    // 3 * cell - 1 pixels wide, hence the + 1, and the + 2 rounds the division up. A name 60
    // pixels wide needs (60 + 3) / 3 = 21 pixels per cell, so the hint is 32 * 21 + 2 = 674, and
    // resizeEvent() takes the last 2 off again. The height 0 asks for nothing.
    return QSize(kColumns * ((nName + 1 + 2) / 3) + 2, 0);
}

CPatchWnd::~CPatchWnd()
{
    // The host may already be gone (grids die with the tab's widgets), so the
    // pending item is only deleted here, never looked for in the selection.
    delete m_pDragged;
}

QRect CPatchWnd::CellRect(int nAddress) const
{
    // The address is not checked: 33 gives column 1 of row 1, while -1 gives the place one cell
    // left of the first, outside the grid.
    return QRect(m_nGridLeft + (nAddress % kColumns) * m_nCellWidth, m_nGridTop + (nAddress / kColumns) * m_nCellHeight,
                 m_nCellWidth, m_nCellHeight);
}

int CPatchWnd::AddressAt(const QPoint &pt) const
{
    if (!HasCells())
        return -1;
    // Points left of or above the grid count as the first column or row. Points too far right
    // spill over: column 32 of row 0 gives 32, which is also the first cell of row 1, so a point
    // should pass through ClampToGrid() first.
    const int nColumn = std::max(pt.x() - m_nGridLeft, 0) / m_nCellWidth;
    const int nRow = std::max(pt.y() - m_nGridTop, 0) / m_nCellHeight;
    return nColumn + kColumns * nRow;
}

QPoint CPatchWnd::ClampToGrid(const QPoint &pt) const
{
    // The 3 keeps the result inside the last cell: with cells of 20 pixels the grid is 641 wide,
    // the limit is 638 and 638 / 20 is column 31. The inner std::max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow, when the grid has no usable
    // size.
    return QPoint(std::clamp(pt.x(), m_nGridLeft, std::max(m_nGridLeft, m_nGridLeft + m_nGridWidth - 3)),
                  std::clamp(pt.y(), m_nGridTop, std::max(m_nGridTop, m_nGridTop + m_nGridHeight - 3)));
}

void CPatchWnd::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    const int w = width();
    const int h = height();
    // Whole pixels only, so all cells are equal and the rest becomes margin. A width of 700 gives
    // cells of 698 / 32 = 21, a grid of 673 and a left margin of (26 + 1) / 2 = 13. Below 34
    // pixels the cell width is 0 and HasCells() turns false.
    m_nCellHeight = (h - 2) / kRows;
    m_nCellWidth = (w - 2) / kColumns;
    m_nGridWidth = m_nCellWidth * kColumns + 1;
    m_nGridHeight = m_nCellHeight * kRows + 1;
    m_nGridLeft = ((w - 2) % kColumns + 1) / 2;
    m_nGridTop = ((h - 2) % kRows + 1) / 2;

    // The margins around the grid, painted in the theme colour.
    m_pFrame = std::make_unique<QPainterPath>();
    // An odd remainder leaves one pixel more on the right, and the correction makes the frame
    // start exactly where the grid ends. For a width of 700 and a grid of 673, 27 is odd, so this
    // is 700 - 13 - 1 = 686, the same as 13 + 673.
    const int nRight = w - m_nGridLeft - ((w - m_nGridWidth) % 2 != 0 ? 1 : 0);
    const int nBottom = h - m_nGridTop - ((h - m_nGridHeight) % 2 != 0 ? 1 : 0);
    m_pFrame->addRect(0, 0, m_nGridLeft, h);
    m_pFrame->addRect(nRight, 0, w - nRight, h);
    m_pFrame->addRect(m_nGridLeft, 0, w - 2 * m_nGridLeft, m_nGridTop);
    m_pFrame->addRect(m_nGridLeft, nBottom, w - 2 * m_nGridLeft, h - nBottom);

    // Comes after the geometry above, because the background is built from the new cell and grid
    // sizes.
    BuildBackground();
    update();
}

void CPatchWnd::BuildBackground()
{
    if (m_nGridWidth <= 0 || m_nGridHeight <= 0) {
        m_pBackground.reset();
        return;
    }
    m_pBackground = std::make_unique<QPixmap>(m_nGridWidth, m_nGridHeight);
    m_pBackground->fill(Qt::white);
    QPainter painter(m_pBackground.get());
    painter.setPen(QColor(160, 160, 160));
    // Only the inner lines are drawn here, from 1 on, since the rectangle below makes the outline.
    for (int i = 1; i < kColumns; ++i)
        painter.drawLine(i * m_nCellWidth, 0, i * m_nCellWidth, m_nGridHeight - 1);
    for (int i = 1; i < kRows; ++i)
        painter.drawLine(0, i * m_nCellHeight, m_nGridWidth - 1, i * m_nCellHeight);
    painter.drawRect(0, 0, m_nGridWidth - 2, m_nGridHeight - 2);
    // Narrower cells get no numbers, as the digits would not fit legibly.
    if (m_nCellWidth > 15) {
        painter.setFont(GridFont(6));
        painter.setPen(QColor(60, 60, 60));
        for (int a = 0; a < kAddresses; ++a) {
            // These are coordinates inside the pixmap, without the grid's margins, so CellRect()
            // does not fit here. paintEvent() adds the margins when it places the pixmap.
            const QRect cell((a % kColumns) * m_nCellWidth, (a / kColumns) * m_nCellHeight, m_nCellWidth,
                             m_nCellHeight);
            painter.drawText(cell, Qt::AlignCenter, QStringLiteral("%1").arg(a + 1));
        }
    }
}

CPatchWnd::SItemLayout CPatchWnd::ItemLayout(const CPatchItem &item) const
{
    SItemLayout layout;
    layout.firstCell = CellRect(item.nFirstChannel);
    // A last channel below the first is treated as a single cell.
    layout.lastCell = CellRect(std::max(item.nLastChannel, item.nFirstChannel));
    const int n = item.ChannelCount();
    // With fewer than two channels the boxes and marks stay null, which DrawLabels() takes as a
    // sign to draw nothing.
    if (n < 2)
        return layout;
    const QRect &first = layout.firstCell;
    // The name keeps a few pixels from the item's edges when it has room;
    // a longer one may use the whole width inside the outline, and only a
    // name that still does not fit loses its end, never its start.
    const QFontMetrics metrics(GridFont(kNamePoints));
    const int nAdvance = metrics.horizontalAdvance(item.strName);
    // Three cells of 21 pixels make 63: a name of up to 55 gets the inset 4, and a longer one gets
    // the inset 1 and a box 62 pixels wide. From 63 on it is elided.
    const int nInset = nAdvance <= n * m_nCellWidth - 8 ? 4 : 1;
    layout.nameBox = QRect(QPoint(first.left() + nInset, first.top()),
                           QPoint(first.left() + n * m_nCellWidth - nInset, first.bottom()));
    layout.strName = nAdvance <= layout.nameBox.width()
                         ? item.strName
                         : metrics.elidedText(item.strName, Qt::ElideRight, layout.nameBox.width());
    if (item.nLastChannel != item.nFirstChannel) {
        const QRect &last = layout.lastCell;
        // The second box has the same width but is laid out backwards from the last cell. On a
        // single row this gives exactly nameBox, so the comparison below drops it. A four-channel
        // item on 30 to 33 gets one box running out to the right of row 0 and another coming in
        // from the left on row 1.
        const QRect second(QPoint(last.right() - n * m_nCellWidth + nInset + 1, last.top()),
                           QPoint(last.right() - nInset + 1, last.bottom()));
        if (second != layout.nameBox)
            layout.secondNameBox = second;
    }
    // The two marks are squares of 12 pixels that meet at the centre of the first name box, so
    // both fit side by side without overlapping.
    const int m = layout.nameBox.center().x();
    if (item.bInvPan)
        layout.invPanMark = QRect(QPoint(m - 12, first.top() + 2), QPoint(m - 1, first.top() + 13));
    if (item.bInvTilt)
        layout.invTiltMark = QRect(QPoint(m, first.top() + 2), QPoint(m + 11, first.top() + 13));
    return layout;
}

void CPatchWnd::FillItem(QPainter &painter, const CPatchItem &item, const QBrush &brush) const
{
    // One shape for the whole fixture, also when it goes on in the next row.
    const int nFirst = std::clamp(item.nFirstChannel, 0, kAddresses - 1);
    // Clamping keeps the shape on the grid while an item is moved past its end: 510 to 515 fills
    // only 510 and 511. At least one cell is filled.
    const int nLast = std::clamp(item.nLastChannel, nFirst, kAddresses - 1);
    QPainterPath shape;
    for (int nRow = nFirst / kColumns; nRow <= nLast / kColumns; ++nRow) {
        // Only the first row starts at the item's own column and only the last one ends there,
        // with full rows between. Channels 30 to 33 give columns 30 and 31 of row 0 and columns 0
        // and 1 of row 1.
        const int nFrom = nRow == nFirst / kColumns ? nFirst % kColumns : 0;
        const int nTo = nRow == nLast / kColumns ? nLast % kColumns : kColumns - 1;
        QPainterPath row;
        row.addRect(m_nGridLeft + nFrom * m_nCellWidth, m_nGridTop + nRow * m_nCellHeight,
                    (nTo - nFrom + 1) * m_nCellWidth, m_nCellHeight);
        // Uniting the rows removes the edge they share, so no line is drawn through the middle of
        // an item.
        shape = shape.united(row);
    }
    painter.setBrush(brush);
    painter.drawPath(shape);
}

void CPatchWnd::DrawAddresses(QPainter &painter, const CPatchItem &item) const
{
    const SItemLayout layout = ItemLayout(item);
    // Shifting by 2 pixels keeps the digits off the outline. The text takes the pen that
    // DrawItem() has set.
    painter.drawText(layout.firstCell.translated(2, 0), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("%1").arg(item.nFirstChannel + 1));
    if (item.nLastChannel != item.nFirstChannel && item.nLastChannel >= 0)
        painter.drawText(layout.lastCell.translated(-2, 0), Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("%1").arg(item.nLastChannel + 1));
}

void CPatchWnd::DrawLabels(QPainter &painter, const CPatchItem &item)
{
    const SItemLayout layout = ItemLayout(item);
    if (layout.nameBox.isNull())
        return;
    painter.drawText(layout.nameBox, Qt::AlignHCenter | Qt::AlignBottom, layout.strName);
    if (!layout.secondNameBox.isNull())
        painter.drawText(layout.secondNameBox, Qt::AlignHCenter | Qt::AlignBottom, layout.strName);
    if (!layout.invPanMark.isNull())
        painter.drawPixmap(layout.invPanMark, Look().invPan);
    if (!layout.invTiltMark.isNull())
        painter.drawPixmap(layout.invTiltMark, Look().invTilt);
}

void CPatchWnd::DrawItem(QPainter &painter, const CPatchItem &item, const QPen &pen, const QBrush &brush)
{
    // The pen serves the outline and the texts alike. The fill must come before the texts, or it
    // would cover them.
    painter.setPen(pen);
    FillItem(painter, item, brush);
    DrawAddresses(painter, item);
    DrawLabels(painter, item);
}

void CPatchWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(GridFont(kNamePoints));
    if (m_pBackground)
        painter.drawPixmap(m_nGridLeft, m_nGridTop, *m_pBackground);
    if (HasCells()) {
        const SItemLook &look = Look();
        const CPatchSelection &selection = m_pHost->Selection();
        // First pass: items that are neither selected nor in conflict. The second pass paints the
        // selection over them, so a moved item stays visible above those it crosses. The pending
        // item of a drag is in the selection but not in Items(), so only the second pass shows it.
        for (const CPatchItem *pItem : m_pHost->Items()) {
            if (pItem->nUniverse != m_nUniverse || pItem->bConflict || selection.IsSelected(pItem))
                continue;
            DrawItem(painter, *pItem, look.normalPen, pItem->nMatrixIndex >= 0 ? look.matrixBrush : look.plainBrush);
        }
        // A selection may hold items of other universes (Ctrl-clicks on
        // other grids): each grid draws only its own.
        for (const CPatchItem *pItem : selection.items) {
            if (pItem->nUniverse != m_nUniverse)
                continue;
            if (pItem->bConflict)
                DrawItem(painter, *pItem, look.conflictPen, look.conflictBrush);
            else
                DrawItem(painter, *pItem, look.selectedPen, look.selectedBrush);
        }
        if (m_nMouseMode == kModeBand) {
            painter.setPen(look.normalPen);
            painter.setBrush(Qt::NoBrush);
            // The band may be pulled up or to the left, so its corners are put in order first.
            painter.drawRect(QRect(m_ptPress, m_ptBandEnd).normalized());
        }
    }
    // Painted last on purpose: the name boxes of wrapped items reach past the grid's edges, and
    // the frame covers what lands in the margins.
    if (m_pFrame)
        painter.fillPath(*m_pFrame, CurrentThemeColor());
}

void CPatchWnd::mousePressEvent(QMouseEvent *pEvent)
{
    if (!HasCells())
        return;
    m_nMouseMode = kModeNone;
    m_ptPress = pEvent->position().toPoint();
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    // With Shift held the item under the pointer is not looked up, so a band can start on top of
    // an item.
    if (!modifiers.testFlag(Qt::ShiftModifier)) {
        CPatchItem *pItem = m_pHost->GetItemAt(m_nUniverse, AddressAt(m_ptPress));
        if (pItem) {
            m_nMouseMode = kModeMove;
            // The item is selected before the menu opens or a move begins, because both work on
            // the host's selection and not on the clicked item alone.
            m_pHost->SelectItem(pItem, modifiers.testFlag(Qt::ControlModifier), false, true);
            m_pHost->UpdateActions();
            if (pEvent->button() != Qt::RightButton) {
                setCursor(Qt::SizeAllCursor);
                // With the mouse grabbed, moves keep arriving when the pointer leaves the grid,
                // which is what lets a move reach the universe tabs.
                grabMouse();
                m_bPressed = true;
                return;
            }
            update();
            ShowContextMenu(pItem, pEvent->globalPosition().toPoint());
            return;
        }
    }
    m_nMouseMode = kModeBand;
    m_ptBandEnd = m_ptPress;
    update();
    grabMouse();
    m_bPressed = true;
}

void CPatchWnd::ShowContextMenu(CPatchItem *pItem, const QPoint &ptGlobal)
{
    QMenu menu(this);
    const auto add = [this, &menu](IPatchGridHost::EAction eAction) {
        // The host may return null for an action, and its entry is then left out.
        if (QAction *pAction = m_pHost->Action(eAction))
            menu.addAction(pAction);
    };
    add(IPatchGridHost::kCopy);
    add(IPatchGridHost::kRename);
    add(IPatchGridHost::kRemove);
    add(IPatchGridHost::kImport);
    add(IPatchGridHost::kUpdate);
    menu.addSeparator();
    add(IPatchGridHost::kEdit);
    menu.addSeparator();
    QAction *pInvPan = menu.addAction(QIcon(kInvPanIcon), GetTradString(263));
    pInvPan->setCheckable(true);
    // The check mark shows the state of the clicked item, but choosing the entry sets the new
    // state on the whole selection through SetInvert().
    pInvPan->setChecked(pItem->bInvPan);
    connect(pInvPan, &QAction::triggered, this, &CPatchWnd::OnInvPan);
    QAction *pInvTilt = menu.addAction(QIcon(kInvTiltIcon), GetTradString(264));
    pInvTilt->setCheckable(true);
    pInvTilt->setChecked(pItem->bInvTilt);
    connect(pInvTilt, &QAction::triggered, this, &CPatchWnd::OnInvTilt);
    Prompts()->PopupMenu(menu, ptGlobal);
}

void CPatchWnd::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!m_bPressed || !HasCells())
        return;
    const QPoint pt = pEvent->position().toPoint();
    const int nInset = m_nGridLeft + 4;
    const int nInsetTop = m_nGridTop + 4;
    // The inner area leaves out the margins and 4 pixels more. Tabs are looked up only outside it,
    // so a pointer well inside the grid cannot switch universes.
    const QRect inner = rect().adjusted(nInset, nInsetTop, -nInset, -nInsetTop);
    if (inner.contains(pt)) {
        if (m_nMouseMode == kModeBand) {
            m_ptBandEnd = pt;
        } else if (m_nMouseMode == kModeMove) {
            // The shift is counted from the press and not from the previous event: a press on
            // address 10 with the pointer now on 45 gives 35, which is one row and three cells.
            m_pHost->MoveSelection(m_nUniverse, AddressAt(pt) - AddressAt(m_ptPress));
        }
        update();
        return;
    }
    if (m_nMouseMode == kModeBand) {
        m_ptBandEnd = ClampToGrid(pt);
        update();
    } else if (m_nMouseMode == kModeMove) {
        const int nTab = m_pHost->TabAt(pt);
        if (nTab >= 0) {
            // The move goes on in that universe's grid.
            m_pHost->MoveSelectionToUniverse(nTab);
            // Leaving here keeps this grid from shifting the selection once more after it went to
            // another universe.
            return;
        }
        m_pHost->MoveSelection(m_nUniverse, AddressAt(ClampToGrid(pt)) - AddressAt(m_ptPress));
        update();
    }
}

void CPatchWnd::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (!HasCells())
        return;
    m_bPressed = false;
    // The grab ends before anything below can open a message box, which needs the mouse itself.
    releaseMouse();
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    if (m_nMouseMode == kModeBand) {
        BandSelect(m_ptPress, m_ptBandEnd, modifiers.testFlag(Qt::ControlModifier),
                   modifiers.testFlag(Qt::ShiftModifier));
    } else if (m_nMouseMode == kModeMove) {
        unsetCursor();
        const CPatchSelection &selection = m_pHost->Selection();
        bool bCancel = false;
        bool bOutside = false;
        // One bad item is enough to cancel the move of the whole selection. A conflict cancels
        // without a message, and only an item outside the channel range brings one up.
        for (const CPatchItem *pItem : selection.items) {
            if (pItem->bConflict) {
                bCancel = true;
                break;
            }
            if (!pItem->IsPlaceValid(m_nChannelCount)) {
                bCancel = bOutside = true;
                break;
            }
        }
        if (bOutside)
            ShowAddressExceeded();
        if (bCancel)
            m_pHost->CancelMove(m_nUniverse);
        else
            m_pHost->CommitMove();
    }
    m_nMouseMode = kModeNone;
    update();
}

void CPatchWnd::BandSelect(const QPoint &ptFrom, const QPoint &ptTo, bool bCtrl, bool bShift)
{
    // Without Ctrl the band replaces the selection, Shift or not.
    if (!bCtrl)
        m_pHost->Selection().Clear();
    // A press without any movement gives a rectangle of one pixel, so a Shift-click still selects
    // the item under it.
    const QRect band = QRect(ptFrom, ptTo).normalized();
    bool bTouched = false;
    // The click rule may select more items (a whole matrix) but never adds
    // or removes items, so walking the list while it runs is safe.
    const QList<CPatchItem *> items = m_pHost->Items();
    for (CPatchItem *pItem : items) {
        if (pItem->nUniverse != m_nUniverse)
            continue;
        const int nLast = std::min(pItem->nLastChannel, kAddresses - 1);
        // Cells are tested one by one because an item on several rows does not fill its bounding
        // rectangle. The break passes each item to the host at most once, however many of its
        // cells are touched.
        for (int a = std::max(pItem->nFirstChannel, 0); a <= nLast; ++a) {
            if (CellRect(a).intersects(band)) {
                m_pHost->SelectItem(pItem, bCtrl, bShift, false);
                bTouched = true;
                break;
            }
        }
    }
    // A band that touches no item of this universe clears the selection even with Ctrl held.
    if (!bTouched)
        m_pHost->Selection().Clear();
    m_pHost->UpdateActions();
}

void CPatchWnd::SetInvert(bool bPan)
{
    // sender() is set only while a slot runs for a signal, so a direct call to OnInvPan() or
    // OnInvTilt() changes nothing. The action has already toggled when triggered arrives, so
    // isChecked() is the new state.
    const QAction *pAction = qobject_cast<const QAction *>(sender());
    if (!pAction)
        return;
    for (CPatchItem *pItem : m_pHost->Selection().items)
        (bPan ? pItem->bInvPan : pItem->bInvTilt) = pAction->isChecked();
    update();
}

void CPatchWnd::OnInvPan()
{
    SetInvert(true);
}

void CPatchWnd::OnInvTilt()
{
    SetInvert(false);
}

void CPatchWnd::HandOverMoveTo(CPatchWnd *pNew)
{
    if (!pNew || pNew == this)
        return;
    // Keeping the press point lets the new grid go on measuring the shift from where the move
    // began.
    pNew->m_ptPress = m_ptPress;
    pNew->m_nMouseMode = m_nMouseMode;
    // The new grid never got a press event, and without this flag its mouseMoveEvent() would
    // ignore the move.
    pNew->m_bPressed = true;
    m_nMouseMode = kModeNone;
    m_bPressed = false;
    // Only one widget can hold the mouse grab, so this grid lets go before the new one takes it.
    releaseMouse();
    unsetCursor();
    pNew->setCursor(Qt::SizeAllCursor);
    pNew->grabMouse();
    update();
    pNew->update();
}

void CPatchWnd::ClearPending()
{
    if (!m_pDragged)
        return;
    CPatchSelection &selection = m_pHost->Selection();
    // The item leaves the selection before it is deleted, or the host would keep a dangling
    // pointer.
    selection.RemoveAt(selection.IndexOf(m_pDragged));
    delete m_pDragged;
    m_pDragged = nullptr;
    update();
}

void CPatchWnd::ShowAddressExceeded()
{
    Prompts()->Message(this, QMessageBox::Information, GetTradString(kTextWarning), GetTradString(325), QMessageBox::Ok,
                       QMessageBox::Ok);
}

void CPatchWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (!HasCells() || !CInternalMimeData::Accept(pEvent->mimeData(), kProfileDragFormat) ||
        !m_pHost->WorkingProfile()) {
        pEvent->ignore();
        return;
    }
    // The clamped entry point becomes the anchor from which dragMoveEvent() counts its shift.
    m_ptPress = ClampToGrid(pEvent->position().toPoint());
    const int nAddress = AddressAt(m_ptPress);
    // An item left over from an earlier enter is used again at the new address, so at most one is
    // pending.
    if (m_pDragged)
        m_pDragged->SetAddress(nAddress);
    else
        m_pDragged = new CPatchItem(m_pHost->WorkingProfile(), m_nUniverse, nAddress, -1);
    CPatchSelection &selection = m_pHost->Selection();
    selection.Clear();
    // Selecting the pending item is what makes it visible and lets MoveSelection() move it like
    // any other.
    selection.Select(m_pDragged);
    update();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

void CPatchWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (!HasCells() || !m_pDragged || !CInternalMimeData::Accept(pEvent->mimeData(), kProfileDragFormat)) {
        pEvent->ignore();
        return;
    }
    const int nDelta = AddressAt(ClampToGrid(pEvent->position().toPoint())) - AddressAt(m_ptPress);
    m_pHost->MoveSelection(m_nUniverse, nDelta);
    update();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

void CPatchWnd::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    // The pending item stays with the grid for the next enter.
    m_pHost->Selection().Clear();
    // The pending item is drawn only as part of the selection, so this repaint takes it off the
    // grid while the object lives on.
    update();
    pEvent->accept();
}

void CPatchWnd::dropEvent(QDropEvent *pEvent)
{
    const CInternalMimeData *pData = CInternalMimeData::Accept(pEvent->mimeData(), kProfileDragFormat);
    if (!HasCells() || !pData || !m_pDragged || !m_pHost->WorkingProfile()) {
        pEvent->ignore();
        return;
    }
    // The selection is emptied first because some paths below delete the item it points to.
    m_pHost->Selection().Clear();
    CPatchItem *pItem = m_pDragged;
    // From here on the local pointer owns the item: each path below either deletes it or appends
    // it to the host's list, and the destructor will not touch it.
    m_pDragged = nullptr;
    QString strName, strPath;
    if (!ReadProfileDrag(pData->Bytes(), strName, strPath)) {
        delete pItem;
        update();
        pEvent->ignore();
        return;
    }
    // A drop onto occupied addresses discards the item without a message.
    if (pItem->bConflict) {
        delete pItem;
    } else if (pItem->IsPlaceValid(m_nChannelCount)) {
        m_pHost->CopyProfileToShow();
        // The profile is fetched again after the copy, since the item still holds the pointer it
        // was built with when the drag entered.
        pItem->pProfile = m_pHost->WorkingProfile();
        m_pHost->SetItemName(pItem, strName);
        m_pHost->Items().append(pItem);
    } else {
        delete pItem;
        ShowAddressExceeded();
    }
    update();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

int PatchTabAt(const QTabWidget *pTabs, const QPoint &pt)
{
    if (!pTabs)
        return -1;
    const QTabBar *pBar = pTabs->tabBar();
    for (int i = 0; i < pTabs->count(); ++i) {
        if (pBar->tabRect(i).translated(pBar->pos()).contains(pt))
            return i;
    }
    return -1;
}
