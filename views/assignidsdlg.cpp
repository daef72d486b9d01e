/*
 * Shows patch records as numbered cells that can be exchanged by dragging or sorted by address,
 * and can light the fixtures one after the other to find them on stage. The grid keeps the
 * records, IDs, channels and universes in lists that share one index, while the cell rectangles
 * stay in place and the data moves between them. The dialog owns the timer and the slider, which
 * both set the grid's play position, have that fixture lit in the show's output buffers and ask
 * for a repaint. The records themselves are not changed; the outcome is their order, read through
 * GetFixture.
 */
#include "views/assignidsdlg.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstring>

#include "widgets/gdslider.h"
#include "widgets/internalmimedata.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

const QColor kPlainCell(138, 168, 228);
const QColor kDropCell(178, 208, 255);
const QColor kRunningCell(100, 100, 100);

QString Format()
{
    return QString::fromLatin1(CAssignIdsWnd::kFormat);
}

// Used as a test by the drag handlers: null means that the data is not from this kind of grid.
const CInternalMimeData *OwnData(const QMimeData *pData)
{
    return CInternalMimeData::Accept(pData, Format());
}

} // namespace

// ---------------------------------------------------------------- grid

CAssignIdsWnd::CAssignIdsWnd(const QList<CPatchItem *> &records, QWidget *pParent)
    : QWidget(pParent)
{
    // Ascending IDs; equal IDs keep the order they came in.
    for (CPatchItem *pRecord : records) {
        // Nulls are left out, so the count covers real records and the stored pointers can be used
        // without a check.
        if (!pRecord)
            continue;
        qsizetype nAt = m_records.size();
        // The new record goes before the first larger ID, or to the end: 5, 2, 5 becomes 2, 5, 5
        // with the first 5 still ahead of the second.
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (m_records[i]->nId > pRecord->nId) {
                nAt = i;
                break;
            }
        }
        // The four lists get the same position here and must stay aligned from now on, because a
        // cell's index is used in each of them.
        m_records.insert(nAt, pRecord);
        m_ids.insert(nAt, pRecord->nId);
        m_firstChannels.insert(nAt, pRecord->nFirstChannel);
        m_universes.insert(nAt, pRecord->nUniverse);
    }
    m_nCount = int(m_records.size());
    if (m_nCount > kRowCells) {
        m_nColumns = kRowCells;
        // Rounds up, so one record more than a full row opens a second row. An empty list falls to
        // the other branch and gives no columns and one row.
        m_nRows = (m_nCount + kRowCells - 1) / kRowCells;
    } else {
        m_nColumns = m_nCount;
        m_nRows = 1;
    }
    m_nWidth = m_nColumns * kCell;
    m_nHeight = m_nRows * kCell;
    for (int k = 0; k < m_nCount; ++k) {
        // The remainder gives the column and the quotient the row; CellAt must produce exactly
        // these rectangles for clicks to be found.
        m_cells.append(QRect(kCell * (k % kRowCells), kCell * (k / kRowCells), kCell, kCell));
        m_pictures.append(QPixmap(kCell, kCell));
        // The picture has to be in the list before it can be drawn, and RebuildImage needs all of
        // them, so it runs after the loop.
        RenderCellImage(k);
    }
    RebuildImage();
    setAcceptDrops(true);
    setMinimumSize(m_nWidth, m_nHeight);
}

// Integer division drops the offset inside the cell, giving the whole cell under the point. It
// does not check that a record is there; IndexOfCell does.
QRect CAssignIdsWnd::CellAt(const QPoint &pt)
{
    return QRect(pt.x() / kCell * kCell, pt.y() / kCell * kCell, kCell, kCell);
}

// Compares whole rectangles and gives -1 where the grid has no record, for instance in the unused
// end of the last row.
int CAssignIdsWnd::IndexOfCell(const QRect &cell) const
{
    return int(m_cells.indexOf(cell));
}

QStringList CAssignIdsWnd::CellLabels(int k) const
{
    // Channels are stored from 0 and shown from 1, so first channel 0 reads "@1".
    return {tr("#%1").arg(m_ids.value(k)), tr("@%1").arg(m_firstChannels.value(k) + 1)};
}

// Serves two targets: LookPicture draws at the origin for a cell's own pixmap, the other looks
// draw at the cell's place in the grid.
void CAssignIdsWnd::DrawCell(QPainter &painter, int k, int nLook) const
{
    if (k < 0 || k >= m_nCount)
        return;
    painter.setPen(QPen(Qt::black, 1));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    switch (nLook) {
    case LookDropTarget:
        painter.setBrush(kDropCell);
        break;
    case LookRunning:
        painter.setBrush(kRunningCell);
        break;
    case LookLit:
        painter.setBrush(Qt::white);
        break;
    default:
        painter.setBrush(kPlainCell);
        break;
    }
    const QRect frame = nLook == LookPicture ? QRect(QPoint(0, 0), QPoint(28, 28)) : m_cells[k].adjusted(0, 0, -1, -1);
    // A one-pixel outline of a QRect reaches one past its right and bottom
    // edges: drawn one smaller, the frame ends on the frame's last pixel.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // For the picture the frame is 29 pixels high and the half is 14: the ID is centred in rows 1
    // to 14 and the address in rows 13 to 26.
    const int nHalf = frame.height() / 2;
    const QStringList labels = CellLabels(k);
    painter.drawText(QRect(QPoint(frame.left(), frame.top() + 1), QPoint(frame.right(), frame.top() + nHalf)),
                     Qt::AlignCenter, labels[0]);
    painter.drawText(
        QRect(QPoint(frame.left(), frame.top() + nHalf - 1), QPoint(frame.right(), frame.top() + 2 * nHalf - 2)),
        Qt::AlignCenter, labels[1]);
}

// The result is used twice, as a part of the grid image and as the picture carried by a drag, so
// it must be drawn again whenever the record at k changes.
void CAssignIdsWnd::RenderCellImage(int k)
{
    QPixmap &picture = m_pictures[k];
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawCell(painter, k, LookPicture);
}

void CAssignIdsWnd::RebuildImage()
{
    // An empty grid has width 0, and a painter cannot work on a null pixmap, hence at least one
    // pixel.
    m_image = QPixmap(std::max(1, m_nWidth), std::max(1, m_nHeight));
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    for (int k = 0; k < m_nCount; ++k) {
        // While playing, the grey cells go straight into the image and the pictures stay
        // untouched, so stopping can rebuild the normal look from them.
        if (m_bPlaying)
            DrawCell(painter, k, LookRunning);
        else
            painter.drawPixmap(m_cells[k].topLeft(), m_pictures[k]);
    }
    painter.end();
    update();
}

void CAssignIdsWnd::paintEvent(QPaintEvent *pEvent)
{
    QPainter painter(this);
    painter.fillRect(pEvent->rect(), Qt::white);
    painter.drawPixmap(0, 0, m_image);
    // The play position wins over a drop target. The plain highlight is left for a place without a
    // record, where the target index is -1 but the hovered square is still shown.
    if (m_bPlaying)
        DrawCell(painter, m_nPlayPosition, LookLit);
    else if (m_nDropTarget >= 0)
        DrawCell(painter, m_nDropTarget, LookDropTarget);
    else if (m_highlight.isValid())
        painter.fillRect(m_highlight, kDropCell);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_nWidth - 1, m_nHeight - 1)));
}

void CAssignIdsWnd::mousePressEvent(QMouseEvent *pEvent)
{
    if (m_bPlaying)
        return;
    const QPoint pt = pEvent->position().toPoint();
    const int k = IndexOfCell(CellAt(pt));
    if (k < 0)
        return;
    // Set before the drag starts, because dropEvent reads it while the drag is still running.
    m_nDragSource = k;
    m_savedSourceCell = m_cells[k];
    update(m_cells[k]);

    QDrag drag(this);
    // The drag takes over the mime data. It carries no index; the source is known from
    // m_nDragSource alone.
    drag.setMimeData(new CInternalMimeData(Format()));
    drag.setHotSpot(pt - m_cells[k].topLeft());
    drag.setPixmap(m_pictures[k]);
    RebuildImage();
    const Qt::DropAction eAction = Prompts()->Drag(drag, Qt::MoveAction, Qt::MoveAction);
    if (eAction != Qt::MoveAction) {
        m_cells[k] = m_savedSourceCell;
        RebuildImage();
    }
    // A drop arriving after this drag (another program's, a stale one) has
    // no source to exchange with.
    m_nDragSource = -1;
}

void CAssignIdsWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (OwnData(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CAssignIdsWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (OwnData(pEvent->mimeData())) {
        m_highlight = CellAt(pEvent->position().toPoint());
        m_nDropTarget = IndexOfCell(m_highlight);
        // The action is set first and then taken with accept(), as acceptProposedAction would go
        // back to the proposed one.
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        m_highlight = QRect();
        m_nDropTarget = -1;
        pEvent->ignore();
    }
    update();
}

void CAssignIdsWnd::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    m_highlight = QRect();
    m_nDropTarget = -1;
    update();
    pEvent->accept();
}

void CAssignIdsWnd::dropEvent(QDropEvent *pEvent)
{
    // Cleared before anything is decided, so that a refused drop leaves no highlight behind
    // either.
    m_highlight = QRect();
    m_nDropTarget = -1;
    if (!OwnData(pEvent->mimeData()) || m_nDragSource < 0 || m_nDragSource >= m_nCount) {
        pEvent->ignore();
        update();
        return;
    }
    const int k = IndexOfCell(CellAt(pEvent->position().toPoint()));
    // Dropping a cell on itself, or on a place without a record, changes no order but is still
    // accepted as a move below.
    if (k >= 0 && m_cells[k] != m_cells[m_nDragSource]) {
        Exchange(k, m_nDragSource);
        RenderCellImage(k);
        RenderCellImage(m_nDragSource);
    }
    RebuildImage();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

// Moves everything that belongs to the records and leaves m_cells alone, since the places do not
// move. A list added beside these must be swapped here and in Reorder too.
void CAssignIdsWnd::Exchange(int a, int b)
{
    m_ids.swapItemsAt(a, b);
    m_firstChannels.swapItemsAt(a, b);
    m_universes.swapItemsAt(a, b);
    m_pictures.swapItemsAt(a, b);
    m_records.swapItemsAt(a, b);
}

// order[n] is the old index of the record that goes to place n: 2, 0, 1 puts the old third record
// first. New lists are filled because the old ones are still being read. The pictures are not
// carried along, so the caller has to draw them again.
void CAssignIdsWnd::Reorder(const QList<int> &order)
{
    QList<int> ids, channels, universes;
    QList<CPatchItem *> records;
    for (int k : order) {
        ids.append(m_ids[k]);
        channels.append(m_firstChannels[k]);
        universes.append(m_universes[k]);
        records.append(m_records[k]);
    }
    m_ids = ids;
    m_firstChannels = channels;
    m_universes = universes;
    m_records = records;
}

void CAssignIdsWnd::SortByAddress(bool bAscending)
{
    // Insertion in the current order: equal addresses keep their order.
    QList<int> order;
    // The universe is compared first and the channel decides within it. Ascending, the universe
    // and channel pairs (1, 0), (0, 40), (0, 10) build the order 0, then 1 0, then 2 1 0.
    for (int k = 0; k < m_nCount; ++k) {
        qsizetype nAt = order.size();
        for (qsizetype i = 0; i < order.size(); ++i) {
            const int nUniverse = m_universes[order[i]];
            const int nChannel = m_firstChannels[order[i]];
            const bool bAfter =
                bAscending
                    ? nUniverse > m_universes[k] || (nUniverse == m_universes[k] && nChannel > m_firstChannels[k])
                    : nUniverse < m_universes[k] || (nUniverse == m_universes[k] && nChannel < m_firstChannels[k]);
            if (bAfter) {
                nAt = i;
                break;
            }
        }
        order.insert(nAt, k);
    }
    Reorder(order);
    // Needed because Reorder leaves the pictures in their old places.
    for (int k = 0; k < m_nCount; ++k)
        RenderCellImage(k);
    RebuildImage();
}

void CAssignIdsWnd::SetPlaying(bool bPlaying)
{
    m_bPlaying = bPlaying;
    RebuildImage();
}

// Blanks every universe before raising the channels of one record, so fixtures lit earlier go
// dark. With no record, profile or show it returns before blanking and the output stays as it was.
void CAssignIdsWnd::LightFixture()
{
    if (m_nPlayPosition < 0 || m_nPlayPosition >= m_nCount)
        return;
    const CPatchItem *pRecord = m_records[m_nPlayPosition];
    if (!pRecord || !pRecord->pProfile)
        return;
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    for (int u = 0; u < pShow->nUniverses; ++u) {
        if (unsigned char *pBuffer = pShow->OutputBuffer(u))
            std::memset(pBuffer, 0, CShow::kUniverseSize);
    }
    // A record may name a universe the show does not have, or reach past
    // the universe's last channel: those channels are left alone.
    const int nUniverse = m_universes[m_nPlayPosition];
    // The index is compared with the number of universes before a buffer is asked for.
    unsigned char *pBuffer = nUniverse < pShow->nUniverses ? pShow->OutputBuffer(nUniverse) : nullptr;
    if (!pBuffer)
        return;
    const int nFirst = m_firstChannels[m_nPlayPosition];
    const int nChannels = pRecord->pProfile->GetNbChannel();
    for (int c = nFirst; c < nFirst + nChannels; ++c) {
        if (CShow::IsAddressValid(c))
            pBuffer[c] = 255;
    }
}

// ---------------------------------------------------------------- dialog

CAssignIdsDlg::CAssignIdsDlg(const QList<CPatchItem *> &records, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(286));
    setAutoFillBackground(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());

    m_pGrid = new CAssignIdsWnd(records, this);
    // Taken while the records are still in ascending order, so this list keeps the IDs by place
    // however the cells are exchanged or sorted later.
    for (int k = 0; k < m_pGrid->Count(); ++k)
        m_slotIds.append(m_pGrid->Record(k)->nId);

    m_pPlay = new QAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/Play.png")), GetTradString(kTextPlay), this);
    connect(m_pPlay, &QAction::triggered, this, &CAssignIdsDlg::Play);
    m_pLeftToRight =
        new QAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/LeftToRight.png")), QStringLiteral("->"), this);
    connect(m_pLeftToRight, &QAction::triggered, this, &CAssignIdsDlg::LeftToRight);
    m_pRightToLeft =
        new QAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/RightToLeft.png")), QStringLiteral("<-"), this);
    connect(m_pRightToLeft, &QAction::triggered, this, &CAssignIdsDlg::RightToLeft);
    m_pSlider = new CGDSlider(Qt::Horizontal, this);
    m_pSlider->setEnabled(false);
    // Slider values are cell indexes; an empty grid gets the range 0 to 0 instead of a maximum of
    // -1.
    m_pSlider->setRange(0, std::max(0, m_pGrid->Count() - 1));
    // sliderMoved is sent when the user drags the handle, not on setValue, so the timer moving the
    // slider does not come back through OnSliderMoved.
    connect(m_pSlider, &QSlider::sliderMoved, this, &CAssignIdsDlg::OnSliderMoved);

    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->addAction(m_pPlay);
    m_pToolBar->addAction(m_pLeftToRight);
    m_pToolBar->addAction(m_pRightToLeft);
    m_pToolBar->addWidget(m_pSlider);

    auto *pLabel = new QLabel(QStringLiteral("    ") + GetTradString(287) + QStringLiteral("    "), this);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    pLabel->setMinimumHeight(40);
    auto *pArea = new QScrollArea(this);
    pArea->setWidgetResizable(true);
    pArea->setWidget(m_pGrid);
    pArea->setFixedSize(m_pGrid->GridWidth() + 2, m_pGrid->GridHeight() + 2);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pInner = new QVBoxLayout;
    pInner->setContentsMargins(4, 4, 4, 4);
    pInner->addWidget(pLabel);
    pInner->addWidget(pArea);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pToolBar);
    pLayout->addLayout(pInner);
    pLayout->addStretch();
    pLayout->addWidget(pButtons);
}

int CAssignIdsDlg::Count() const
{
    return m_pGrid->Count();
}

// n is a place in the grid's present order, so the answer changes with each exchange or sort.
CFixture *CAssignIdsDlg::GetFixture(int n) const
{
    const CPatchItem *pRecord = m_pGrid->Record(n);
    return pRecord ? pRecord->pSourceFixture : nullptr;
}

// Starts or stops the chase, depending on the grid's state. Stopping ends the timer first, then
// brings back the normal cells and resets the slider.
void CAssignIdsDlg::Play()
{
    if (m_pGrid->IsPlaying()) {
        m_pTimer->stop();
        m_pGrid->SetPlaying(false);
        m_pSlider->setValue(0);
        m_pSlider->setEnabled(false);
        m_pPlay->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Play.png")));
        return;
    }
    // Nothing to chase through.
    if (m_pGrid->Count() <= 0)
        return;
    m_pSlider->setEnabled(true);
    m_pPlay->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Stop.png")));
    m_pGrid->SetPlayPosition(0);
    m_pGrid->SetPlaying(true);
    // Made at the first start and kept for later ones; connecting it again on every start would
    // advance several cells per tick.
    if (!m_pTimer) {
        m_pTimer = new QTimer(this);
        connect(m_pTimer, &QTimer::timeout, this, &CAssignIdsDlg::OnTimer);
    }
    m_pTimer->start(kChasePeriodMs);
}

void CAssignIdsDlg::LeftToRight()
{
    m_pGrid->SortByAddress(true);
}

void CAssignIdsDlg::RightToLeft()
{
    m_pGrid->SortByAddress(false);
}

void CAssignIdsDlg::OnTimer()
{
    // While the user holds the handle the chase waits, so the two do not pull the position apart.
    // The count is tested because the remainder below cannot be taken by 0.
    if (m_pSlider->isSliderDown() || m_pGrid->Count() <= 0)
        return;
    // Wraps to the start: with five records, position 4 leads to (4 + 1) % 5 = 0.
    const int nPosition = (m_pGrid->PlayPosition() + 1) % m_pGrid->Count();
    m_pGrid->SetPlayPosition(nPosition);
    m_pGrid->LightFixture();
    // A repaint is enough, since paintEvent draws the lit cell over the stored image.
    m_pGrid->update();
    m_pSlider->setValue(nPosition);
}

void CAssignIdsDlg::OnSliderMoved(int nValue)
{
    // The next tick goes on from the position chosen here.
    m_pGrid->SetPlayPosition(nValue);
    m_pGrid->LightFixture();
    m_pGrid->update();
}
