/*
 * Holds the grid as parallel lists indexed by slot: rectangle, number, channel, universe and a
 * cached picture of each cell. A valid rectangle is what marks a slot as placed; nearly every loop
 * tests it first, since an emptied slot keeps its old number and address. Changes flow through
 * SetCell or SwapCells, which repaint single cell pictures, and then UpdatePicture, which composes
 * them into one pixmap. paintEvent copies that pixmap and draws selection, hover or the lit
 * fixture on top. The mouse and drop handlers edit the same lists, while the play preview walks
 * them in number order and writes to the show's output buffers.
 */
#include "views/matrixwnd.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/show.h"
#include "views/matrixorders.h"

const char *const CMatrixWnd::kDragFormat = "image/gd-matrix";

namespace {

// The label style's colours; the fixture styles share the first three.
const QColor kPlainEven(138, 168, 228);
// Fills label cells whose universe index is odd, so a change of universe shows in the grid; the
// fixture styles paint plain cells in kPlainEven whatever the universe.
const QColor kPlainOdd(154, 191, 180);
const QColor kSelected(247, 182, 131);
const QColor kTarget(178, 208, 255);
const QColor kInactive(100, 100, 100);
const QColor kBand(229, 121, 72);
const QColor kGridLine(200, 200, 200);

// The kind chooses the colour and also the place: kPlain draws at the origin, for a slot's own
// small picture, while the other kinds draw at the slot's position, for the whole grid or the
// widget.
enum EKind
{
    kPlain = 0,
    kKindSelected = 1,
    kKindTarget = 2,
    kKindInactive = 3,
    kKindLit = 4
};

// Its right edge lies left of its left edge, so isValid() is false, which is the test IsPlaced
// uses for an empty slot.
const QRect kNullRect(0, 0, 0, 0); // left 0, top 0, right -1, bottom -1

} // namespace

// The fields are clamped first because BuildCells at the end already paints: it needs the slot
// count, channel count, beam box and shape to be ready.
CMatrixWnd::CMatrixWnd(CProfile *pProfile, int nUniverse, int nStartChannel, int nWidth, int nHeight, QWidget *pParent)
    : QWidget(pParent)
    , m_nStartChannel(std::max(0, nStartChannel))
    , m_nBaseUniverse(std::max(0, nUniverse))
    , m_nWidth(std::max(1, nWidth))
    , m_nHeight(std::max(1, nHeight))
    , m_pProfile(pProfile)
{
    if (m_pProfile) {
        // At least 1, because PlayStep and PlaySeek divide by the beam count.
        m_nBeamCount = std::max(1, m_pProfile->GetBeamCount());
        m_nChannels = std::max(0, m_pProfile->GetNbChannel());
        m_rcBeamBox = m_pProfile->GetBeamsRect(20, 20);
    }
    // Without a usable box the fixture styles would get cells of no size, and the conversions
    // between pixels and columns divide by the cell size.
    if (!m_rcBeamBox.isValid())
        m_rcBeamBox = QRect(0, 0, 20, 20);
    m_shape.Init(m_pProfile ? m_pProfile->nShapeType : CFixtureShape::kRect, 0, m_pProfile, 20, 20);
    m_nCount = m_nWidth * m_nHeight;
    BuildCells(false);
    setAcceptDrops(true);
    setMinimumSize(m_nPixelWidth, m_nPixelHeight);
}

// ---- addresses

void CMatrixWnd::StartAddress(int &nUniverse, int &nChannel) const
{
    // A start channel beyond one universe carries over: with 512 channels to a universe, start
    // channel 600 on base universe 0 gives universe 1, channel 88.
    nUniverse = m_nBaseUniverse + m_nStartChannel / CShow::kUniverseSize;
    nChannel = m_nStartChannel % CShow::kUniverseSize;
}

void CMatrixWnd::NextAddress(int &nUniverse, int &nChannel) const
{
    // The factor 2 covers this fixture and the next one. With 10 channels each and a universe of
    // 512, channel 490 gives 510, so the next start is 500; from 500 the sum is 520, so the next
    // fixture starts at channel 0 of the following universe. With no channels the address stays
    // where it is.
    if (nChannel + 2 * m_nChannels <= CShow::kUniverseSize) {
        nChannel += m_nChannels;
    } else {
        ++nUniverse;
        nChannel = 0;
    }
}

// ---- layout

QRect CMatrixWnd::CellAt(int nColumn, int nRow) const
{
    // SnapToCell must produce exactly the same rectangle for a point in this cell, because
    // FindCell compares whole rectangles.
    return QRect(nColumn * m_nCellWidth, nRow * m_nCellHeight, m_nCellWidth, m_nCellHeight);
}

QPixmap CMatrixWnd::NewCellPicture() const
{
    QPixmap picture(std::max(1, m_nCellWidth), std::max(1, m_nCellHeight));
    picture.fill(Qt::white);
    return picture;
}

// The range test comes first, so callers may pass any index, including the -1 of a failed search.
bool CMatrixWnd::IsPlaced(int nSlot) const
{
    return nSlot >= 0 && nSlot < m_rects.size() && m_rects.at(nSlot).isValid();
}

// The caller sets width, height and count beforehand, and for bKeep also the previous width and
// height. The selection is dropped because its slot indices may mean other positions afterwards.
void CMatrixWnd::BuildCells(bool bKeep)
{
    m_nPixelWidth = m_nWidth * m_nCellWidth;
    m_nPixelHeight = m_nHeight * m_nCellHeight;
    // Copied before the lists are cleared, since the loop below looks up which positions were
    // occupied.
    const QList<QRect> oldRects = m_rects;
    // Measured with the current cell size, so the zoom must not change between the old layout and
    // this call.
    const QRect oldArea(0, 0, m_nPrevWidth * m_nCellWidth, m_nPrevHeight * m_nCellHeight);
    m_numbers.clear();
    m_channels.clear();
    m_universes.clear();
    m_rects.clear();
    m_pictures.clear();
    m_selection.clear();
    if (!bKeep)
        m_sources.clear();
    // Source items stay by slot index; a shrink keeps them in the list so
    // that no member is dropped behind the caller's back.
    while (m_sources.size() < m_nCount)
        m_sources.append(nullptr);
    for (int i = 0; i < m_nCount; ++i) {
        const QRect cell = CellAt(i % m_nWidth, i / m_nWidth);
        // Going from 3 x 2 to 4 x 2, a hole at column 1, row 1 lies inside the old area and
        // matches no old rectangle, so it stays empty; column 3 lies outside the old area, so its
        // cells are placed.
        const bool bEmpty = bKeep && oldArea.contains(cell) && !oldRects.contains(cell);
        m_numbers.append(0);
        m_channels.append(0);
        m_universes.append(0);
        m_rects.append(bEmpty ? kNullRect : cell);
        m_pictures.append(NewCellPicture());
    }
    // Runs after the loop because SetCell writes into the lists and paints the pictures that the
    // loop has just appended.
    RenumberPlaced();
    UpdatePicture();
}

void CMatrixWnd::RenumberPlaced()
{
    int nUniverse = 0, nChannel = 0;
    StartAddress(nUniverse, nChannel);
    int nNumber = 1;
    // Empty slots use up neither a number nor an address: if slot 1 of three is empty, slots 0 and
    // 2 become numbers 1 and 2 with consecutive addresses.
    for (int i = 0; i < m_nCount; ++i) {
        if (!IsPlaced(i))
            continue;
        SetCell(i, nNumber++, nChannel, nUniverse);
        NextAddress(nUniverse, nChannel);
    }
}

void CMatrixWnd::Resize(int nWidth, int nHeight)
{
    // The old size has to be saved before the new one is stored; BuildCells uses it to tell a hole
    // from newly gained space.
    m_nPrevCount = m_nCount;
    m_nPrevWidth = m_nWidth;
    m_nPrevHeight = m_nHeight;
    m_nWidth = std::max(1, nWidth);
    m_nHeight = std::max(1, nHeight);
    m_nCount = m_nWidth * m_nHeight;
    BuildCells(true);
    setMinimumSize(m_nPixelWidth, m_nPixelHeight);
}

// Changes only how the cells are drawn and measured; numbers, addresses and empty positions
// survive. The rectangles are in pixels, so each placed one is converted to its column and row and
// rebuilt in the new cell size.
void CMatrixWnd::SetZoom(int nStyle)
{
    // Kept because the existing rectangles can only be turned back into columns and rows with the
    // size they were made with.
    const int nOldWidth = m_nCellWidth, nOldHeight = m_nCellHeight;
    const int nBoxWidth = m_rcBeamBox.width(), nBoxHeight = m_rcBeamBox.height();
    m_nZoom = nStyle;
    if (nStyle == 1) {
        // A beam box of 20 x 20 gives cells of 21 x 21 here and 11 x 11 in the half-size style.
        m_nCellWidth = nBoxWidth + 1;
        m_nCellHeight = nBoxHeight + 1;
    } else if (nStyle == 2) {
        m_nCellWidth = nBoxWidth / 2 + 1;
        m_nCellHeight = nBoxHeight / 2 + 1;
    } else {
        m_nCellWidth = kLabelCell;
        m_nCellHeight = kLabelCell;
    }
    m_nPixelWidth = m_nWidth * m_nCellWidth;
    m_nPixelHeight = m_nHeight * m_nCellHeight;
    for (int i = 0; i < m_nCount; ++i) {
        m_pictures[i] = NewCellPicture();
        if (!IsPlaced(i))
            continue;
        const QRect &old = m_rects.at(i);
        // In label style a left edge of 60 with the old width 30 is column 2; with a new width of
        // 21 it becomes 42.
        m_rects[i] = CellAt(old.left() / nOldWidth, old.top() / nOldHeight);
        UpdateCellPicture(i);
    }
    setMinimumSize(m_nPixelWidth, m_nPixelHeight);
    UpdatePicture();
}

// Ends a rubber band in progress as well, so a later button release in another mode does not act
// on it. selChanged is not emitted for the cleared selection.
void CMatrixWnd::SetMode(int nMode)
{
    m_nMode = nMode;
    m_selection.clear();
    m_bBand = false;
    UpdatePicture();
}

// Grid size and zoom stay as they are, so the caller sizes the grid to the matrix first. Numbers
// come from the item ids relative to the first id, and addresses from the items themselves, not
// from the automatic numbering.
void CMatrixWnd::LoadMatrix(const CPatchMatrix &matrix)
{
    // While loading, a non-null source is the mark of a taken slot, so all of them start out null.
    m_sources.fill(nullptr, m_nCount);
    for (int i = 0; i < m_nCount; ++i)
        m_rects[i] = kNullRect;
    m_selection.clear();
    m_unplaced.clear();
    const int nFirstId = matrix.FirstId();
    auto place = [&](int nSlot, CPatchItem *pItem) {
        m_sources[nSlot] = pItem;
        m_rects[nSlot] = CellAt(nSlot % m_nWidth, nSlot / m_nWidth);
        m_pictures[nSlot] = NewCellPicture();
        SetCell(nSlot, pItem->nId - nFirstId + 1, pItem->nFirstChannel, pItem->nUniverse);
    };
    // Members whose stored cell names a free slot of this grid go there
    // first, so that a member with a bad cell cannot take a good one's slot.
    QList<CPatchItem *> homeless;
    for (int i = 0; i < matrix.items.size(); ++i) {
        CPatchItem *pItem = matrix.items.at(i);
        if (!pItem)
            continue;
        const QRect cell = matrix.cells.value(i);
        int nSlot = -1;
        if (cell.isValid() && cell.left() >= 0 && cell.top() >= 0) {
            // Dividing by the stored cell's own size makes this independent of the current zoom: a
            // stored left edge of 40 with width 20 is column 2.
            const int nColumn = cell.left() / cell.width();
            const int nRow = cell.top() / cell.height();
            if (nColumn < m_nWidth && nRow < m_nHeight)
                nSlot = nColumn + nRow * m_nWidth;
        }
        if (nSlot < 0 || m_sources.at(nSlot))
            homeless.append(pItem);
        else
            place(nSlot, pItem);
    }
    for (CPatchItem *pItem : std::as_const(homeless)) {
        int nSlot = 0;
        while (nSlot < m_nCount && m_sources.at(nSlot))
            ++nSlot;
        if (nSlot < m_nCount)
            place(nSlot, pItem);
        else
            m_unplaced.append(pItem);
    }
    UpdatePicture();
}

void CMatrixWnd::GetCellRect(int nSlot, QRect &rect) const
{
    const QRect position = Position(nSlot);
    const int nBoxWidth = m_rcBeamBox.width(), nBoxHeight = m_rcBeamBox.height();
    // The left edge is a whole multiple of the cell width, so the division is exact: column 2 in
    // label style is 60 * 20 / 30 = 40 for a box 20 wide. An empty slot yields the cell at the
    // origin, so test IsPlaced first.
    const int nLeft = position.left() * nBoxWidth / m_nCellWidth;
    const int nTop = position.top() * nBoxHeight / m_nCellHeight;
    rect = QRect(QPoint(nLeft, nTop), QPoint(nLeft + nBoxWidth - 1, nTop + nBoxHeight - 1));
}

QRect CMatrixWnd::GetCellRect(int nSlot) const
{
    QRect rect;
    GetCellRect(nSlot, rect);
    return rect;
}

// Integer division rounds towards zero, so a point at x = -5 snaps to column 0. Callers that can
// receive points outside the grid have to test the sign and the upper bounds themselves.
QRect CMatrixWnd::SnapToCell(const QPoint &point) const
{
    return QRect(m_nCellWidth * (point.x() / m_nCellWidth), m_nCellHeight * (point.y() / m_nCellHeight), m_nCellWidth,
                 m_nCellHeight);
}

// The match is exact, so the rectangle must be in the current zoom's cell size, as CellAt and
// SnapToCell make it.
int CMatrixWnd::FindCell(const QRect &rect) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (IsPlaced(i) && m_rects.at(i) == rect)
            return i;
    }
    return -1;
}

// Points outside the grid and occupied cells are ignored. The new fixture takes the lowest free
// number and the first free address counted from the start address; the fixtures already there are
// not renumbered.
void CMatrixWnd::AddCell(const QPoint &point)
{
    if (point.x() < 0 || point.y() < 0)
        return;
    const QRect cell = SnapToCell(point);
    const int nColumn = cell.left() / m_nCellWidth, nRow = cell.top() / m_nCellHeight;
    if (nColumn >= m_nWidth || nRow >= m_nHeight || FindCell(cell) >= 0)
        return;
    int nSlot = nColumn + nRow * m_nWidth;
    if (IsPlaced(nSlot)) {
        // Never expected (a slot sits at its own position or nowhere), but a
        // placed slot is never taken over.
        nSlot = 0;
        while (nSlot < m_nCount && IsPlaced(nSlot))
            ++nSlot;
        if (nSlot >= m_nCount)
            return;
    }
    auto numberUsed = [this](int n) {
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i) && m_numbers.at(i) == n)
                return true;
        }
        return false;
    };
    // With 1, 2 and 4 in use the new fixture becomes 3, so the gap left by a removed one is filled
    // before the numbers grow.
    int nNumber = 1;
    while (numberUsed(nNumber))
        ++nNumber;
    auto addressUsed = [this](int nUniverse, int nChannel) {
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i) && m_universes.at(i) == nUniverse && m_channels.at(i) == nChannel)
                return true;
        }
        return false;
    };
    int nUniverse = 0, nChannel = 0;
    StartAddress(nUniverse, nChannel);
    // Bounded by the slot count: at most that many addresses are taken.
    for (int nGuard = 0; addressUsed(nUniverse, nChannel) && nGuard <= m_nCount; ++nGuard)
        NextAddress(nUniverse, nChannel);
    // The slot counts as placed from here on, so the searches for a free number and address have
    // to be finished before this.
    m_rects[nSlot] = cell;
    m_pictures[nSlot] = NewCellPicture();
    SetCell(nSlot, nNumber, nChannel, nUniverse);
    UpdatePicture();
}

// Emptying a slot means only clearing its rectangle. The remaining fixtures keep their numbers and
// addresses, so gaps can appear.
void CMatrixWnd::RemoveSelected()
{
    for (int nSlot : std::as_const(m_selection)) {
        if (nSlot >= 0 && nSlot < m_nCount)
            m_rects[nSlot] = kNullRect;
    }
    m_selection.clear();
    // The grid is never left without a fixture: removing the last one places slot 0 again, with
    // the number and address still stored there.
    if (CountPlacedCells() == 0 && m_nCount > 0) {
        m_rects[0] = CellAt(0, 0);
        UpdateCellPicture(0);
    }
    UpdatePicture();
}

int CMatrixWnd::CountEmptyCells() const
{
    return m_nCount - CountPlacedCells();
}

int CMatrixWnd::CountPlacedCells() const
{
    int n = 0;
    for (int i = 0; i < m_nCount; ++i)
        n += IsPlaced(i) ? 1 : 0;
    return n;
}

// Repaints only the slot's own picture; the composed grid stays as it was until UpdatePicture,
// which lets a caller change many slots and compose once.
void CMatrixWnd::SetCell(int nSlot, int nNumber, int nChannel, int nUniverse)
{
    if (nSlot < 0 || nSlot >= m_nCount)
        return;
    m_numbers[nSlot] = nNumber;
    m_channels[nSlot] = nChannel;
    m_universes[nSlot] = nUniverse;
    UpdateCellPicture(nSlot);
}

// Exchanges what the two positions show, not the positions: the rectangles stay with their slots,
// which keeps slot i at position i. The caller still has to run UpdatePicture.
void CMatrixWnd::SwapCells(int nA, int nB)
{
    if (nA < 0 || nB < 0 || nA >= m_nCount || nB >= m_nCount || nA == nB)
        return;
    m_numbers.swapItemsAt(nA, nB);
    m_channels.swapItemsAt(nA, nB);
    m_universes.swapItemsAt(nA, nB);
    m_pictures.swapItemsAt(nA, nB);
    UpdateCellPicture(nA);
    UpdateCellPicture(nB);
}

// Drops empty, unknown and repeated slots. AutoAddress needs this, since it hands exactly one
// number and address to each entry. selChanged is not emitted.
void CMatrixWnd::SetSelection(const QList<int> &slotList)
{
    m_selection.clear();
    for (int nSlot : slotList) {
        if (IsPlaced(nSlot) && !m_selection.contains(nSlot))
            m_selection.append(nSlot);
    }
    update();
}

// ---- automatic addressing

void CMatrixWnd::AutoAddress(int nOrder, bool bFollowing)
{
    // The addresses being handed out are settled first, then sorted, then dealt to the cells in
    // spatial order, each number travelling with its address. With nothing selected, all placed
    // slots are first renumbered from the start address and selected for the duration of the call.
    bool bFresh = false;
    if (m_selection.isEmpty()) {
        bFresh = true;
        int nUniverse = 0, nChannel = 0;
        StartAddress(nUniverse, nChannel);
        int nNumber = 1;
        for (int i = 0; i < m_nCount; ++i) {
            if (!IsPlaced(i))
                continue;
            m_selection.append(i);
            SetCell(i, nNumber++, nChannel, nUniverse);
            NextAddress(nUniverse, nChannel);
        }
    } else if (bFollowing) {
        // The run of consecutive addresses starts at the lowest one in the selection; universe is
        // compared before channel.
        int nLowest = m_selection.first();
        for (int nSlot : std::as_const(m_selection)) {
            if (std::make_pair(m_universes.at(nSlot), m_channels.at(nSlot)) <
                std::make_pair(m_universes.at(nLowest), m_channels.at(nLowest)))
                nLowest = nSlot;
        }
        // Copied into locals because the swaps below change the lists these values come from.
        int nUniverse = m_universes.at(nLowest), nChannel = m_channels.at(nLowest);
        // Trades addresses with other cells until the selection holds a consecutive run. With 4
        // channels each and selected channels 0, 8 and 20, the second slot trades with the holder
        // of 4 and the third with the holder of 8, leaving 0, 4 and 8. If no placed slot holds the
        // wanted address, the slot keeps its own.
        for (int nSlot : std::as_const(m_selection)) {
            if (m_universes.at(nSlot) != nUniverse || m_channels.at(nSlot) != nChannel) {
                for (int i = 0; i < m_nCount; ++i) {
                    if (IsPlaced(i) && m_universes.at(i) == nUniverse && m_channels.at(i) == nChannel) {
                        SwapCells(i, nSlot);
                        break;
                    }
                }
            }
            NextAddress(nUniverse, nChannel);
        }
    }

    struct STriple
    {
        int nNumber;
        int nChannel;
        int nUniverse;
    };
    QList<STriple> triples;
    for (int nSlot : std::as_const(m_selection))
        triples.append({m_numbers.at(nSlot), m_channels.at(nSlot), m_universes.at(nSlot)});
    // Sorting by address means the first visited cell gets the lowest address, whatever order the
    // cells were selected in.
    std::stable_sort(triples.begin(), triples.end(), [](const STriple &a, const STriple &b) {
        return std::tie(a.nUniverse, a.nChannel) < std::tie(b.nUniverse, b.nChannel);
    });

    QList<int> ordered = m_selection;
    // On a fresh 2 x 2 grid with 4 channels each, order 4 visits slots 0, 1, 3, 2, so slot 3 gets
    // channel 8 and slot 2 gets channel 12.
    std::stable_sort(ordered.begin(), ordered.end(), [&](int a, int b) {
        const QRect &ra = m_rects.at(a), &rb = m_rects.at(b);
        return MatrixOrderKey(nOrder, ra.top() / m_nCellHeight, ra.left() / m_nCellWidth) <
               MatrixOrderKey(nOrder, rb.top() / m_nCellHeight, rb.left() / m_nCellWidth);
    });
    for (int k = 0; k < ordered.size(); ++k)
        SetCell(ordered.at(k), triples.at(k).nNumber, triples.at(k).nChannel, triples.at(k).nUniverse);

    if (bFresh)
        m_selection.clear();
    // The play order is sorted by number, and the numbers have just moved to other slots.
    if (m_bPlaying)
        BuildPlayOrder();
    UpdatePicture();
}

// ---- painting

void CMatrixWnd::PaintCell(QPainter &painter, int nSlot, int nKind)
{
    QColor brush;
    switch (nKind) {
    case kKindSelected:
        brush = kSelected;
        break;
    case kKindTarget:
        brush = kTarget;
        break;
    case kKindInactive:
        brush = kInactive;
        break;
    case kKindLit:
        brush = Qt::white;
        break;
    default:
        brush = m_universes.value(nSlot) % 2 == 0 ? kPlainEven : kPlainOdd;
        break;
    }
    const QRect position = Position(nSlot);
    // One pixel less than the cell each way, because drawRect puts its right and bottom outline
    // one pixel beyond the rectangle: 29 wide in a 30 pixel cell paints columns 0 to 29.
    const QRect rect = nKind == kPlain ? QRect(QPoint(0, 0), QPoint(m_nCellWidth - 2, m_nCellHeight - 2))
                                       : position.adjusted(0, 0, -1, -1);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawRect(rect);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    const QRect upper(rect.left(), rect.top(), rect.width(), rect.height() / 2);
    const QRect lower(rect.left(), rect.top() + rect.height() / 2, rect.width(), rect.height() - rect.height() / 2);
    painter.drawText(upper, Qt::AlignCenter, tr("#%1").arg(m_numbers.value(nSlot)));
    // Channels are stored from 0 but shown from 1.
    painter.drawText(lower, Qt::AlignCenter, tr("@%1").arg(m_channels.value(nSlot) + 1));
}

void CMatrixWnd::PaintFixtureCell(QPainter &painter, int nSlot, int nKind, double dScale)
{
    // One shape object serves all slots, so the label and the beam colours have to be set again
    // before each paint.
    m_shape.nLabelNumber = m_numbers.value(nSlot);
    QPoint origin(0, 0);
    if (nKind != kPlain) {
        origin = Position(nSlot).topLeft();
        // The shape scales before it moves, so its origin is in unscaled units.
        if (dScale > 0.0 && dScale != 1.0)
            origin = QPoint(int(origin.x() / dScale), int(origin.y() / dScale));
    }
    // The beam box need not start at 0, 0; subtracting its corner brings the drawing into the
    // corner of the cell.
    origin -= m_rcBeamBox.topLeft();
    if (nKind == kKindInactive) {
        m_shape.PaintGrey(painter, origin, dScale);
    } else if (nKind == kKindLit) {
        m_shape.PaintCellWithBeam(painter, origin, dScale, m_nPlayBeam);
    } else {
        const QColor colour = nKind == kKindSelected ? kSelected : nKind == kKindTarget ? kTarget : kPlainEven;
        for (QColor &beam : m_shape.beamColors)
            beam = colour;
        m_shape.PaintLabels(painter, origin, dScale);
    }
}

void CMatrixWnd::DrawCell(QPainter &painter, int nSlot, int nKind)
{
    // The cell painters change pen, brush and font, so the state is saved for callers that go on
    // drawing with the same painter.
    painter.save();
    if (m_nZoom == 0 || (m_nZoom != 1 && m_nZoom != 2))
        PaintCell(painter, nSlot, nKind);
    else
        PaintFixtureCell(painter, nSlot, nKind, m_nZoom == 2 ? 0.5 : 1.0);
    painter.restore();
}

void CMatrixWnd::UpdateCellPicture(int nSlot)
{
    if (nSlot < 0 || nSlot >= m_pictures.size())
        return;
    QPixmap &picture = m_pictures[nSlot];
    if (picture.width() != m_nCellWidth || picture.height() != m_nCellHeight)
        picture = NewCellPicture();
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawCell(painter, nSlot, kPlain);
}

// Must follow any change to rectangles, cell pictures, grid size or the playing flag, as
// paintEvent shows only this pixmap underneath its overlays. During play all placed cells are
// drawn inactive; otherwise the cached cell pictures are laid over the grid lines.
void CMatrixWnd::UpdatePicture()
{
    m_picture = QPixmap(std::max(1, m_nPixelWidth), std::max(1, m_nPixelHeight));
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    if (m_bPlaying) {
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i))
                DrawCell(painter, i, kKindInactive);
        }
    } else {
        painter.setPen(QPen(kGridLine, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        for (int i = 1; i < m_nWidth; ++i)
            painter.drawLine(i * m_nCellWidth, 0, i * m_nCellWidth, m_nPixelHeight);
        for (int j = 1; j < m_nHeight; ++j)
            painter.drawLine(0, j * m_nCellHeight, m_nPixelWidth, j * m_nCellHeight);
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i))
                painter.drawPixmap(m_rects.at(i).topLeft(), m_pictures.at(i));
        }
    }
    update();
}

void CMatrixWnd::paintEvent(QPaintEvent *pEvent)
{
    QPainter painter(this);
    painter.fillRect(pEvent->rect(), Qt::white);
    painter.drawPixmap(0, 0, m_picture);
    if (m_bPlaying) {
        if (m_nPlaySlot >= 0)
            DrawCell(painter, m_nPlaySlot, kKindLit);
    } else if (m_nMode == 0) {
        // Over another fixture the whole cell is redrawn in the target colour, so its label stays
        // readable; over an empty position only the area is filled.
        if (m_nHover >= 0)
            DrawCell(painter, m_nHover, kKindTarget);
        else if (m_rcHover.isValid())
            painter.fillRect(m_rcHover, kTarget);
    } else if (m_nMode == 2) {
        for (int nSlot : std::as_const(m_selection))
            DrawCell(painter, nSlot, kKindSelected);
        if (m_bBand && m_rcBand.isValid()) {
            painter.setPen(kBand);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(m_rcBand);
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(m_nPixelWidth - 1, m_nPixelHeight - 1)));
}

// ---- mouse

void CMatrixWnd::Toggle(int nSlot, bool bToggle)
{
    const qsizetype nAt = m_selection.indexOf(nSlot);
    if (nAt >= 0) {
        if (bToggle)
            m_selection.removeAt(nAt);
    } else {
        m_selection.append(nSlot);
    }
}

void CMatrixWnd::mousePressEvent(QMouseEvent *pEvent)
{
    if (m_bPlaying || pEvent->button() != Qt::LeftButton)
        return;
    const QPoint point = pEvent->position().toPoint();
    if (m_nMode == 0) {
        const int nSlot = FindCell(SnapToCell(point));
        if (nSlot >= 0)
            StartDrag(nSlot, point);
    } else if (m_nMode == 1) {
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i) && m_rects.at(i).contains(point)) {
                m_selection = {i};
                // Going through the selection reuses the rule that one fixture always remains. The
                // return matters: the cell is now empty, so carrying on to AddCell would fill it
                // again.
                RemoveSelected();
                return;
            }
        }
        AddCell(point);
    } else if (m_nMode == 2) {
        m_bBand = true;
        m_ptPress = point;
        // An invalid band is how the release recognises a plain click, so the band of the previous
        // drag has to be cleared here.
        m_rcBand = QRect();
        if (!(pEvent->modifiers() & Qt::ControlModifier))
            m_selection.clear();
    }
}

void CMatrixWnd::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!m_bBand)
        return;
    const QPoint point = pEvent->position().toPoint();
    // Taking minimum and absolute difference lets the band be drawn in any direction. A movement
    // along one axis only, such as (10, 10) to (50, 10), has height 0 and is invalid, so the
    // release treats it as a click.
    m_rcBand = QRect(std::min(m_ptPress.x(), point.x()), std::min(m_ptPress.y(), point.y()),
                     std::abs(point.x() - m_ptPress.x()), std::abs(point.y() - m_ptPress.y()));
    update();
}

void CMatrixWnd::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (m_nMode != 2 || !m_bBand)
        return;
    m_bBand = false;
    const bool bToggle = pEvent->modifiers() & Qt::ControlModifier;
    if (!m_rcBand.isValid()) {
        const QPoint point = pEvent->position().toPoint();
        for (int i = 0; i < m_nCount; ++i) {
            if (IsPlaced(i) && m_rects.at(i).contains(point)) {
                Toggle(i, bToggle);
                break;
            }
        }
    } else {
        for (int i = 0; i < m_nCount; ++i) {
            // Touching is enough; a cell need not lie wholly inside the band.
            if (IsPlaced(i) && m_rects.at(i).intersects(m_rcBand))
                Toggle(i, bToggle);
        }
    }
    update();
    // Sent after each click or band, even if the selection ends up unchanged.
    emit selChanged();
}

// ---- drag and drop

void CMatrixWnd::StartDrag(int nSlot, const QPoint &point)
{
    m_nDragged = nSlot;
    // Saved before the rectangle is cleared: it is needed for the hot spot, for dropEvent and for
    // putting the fixture back.
    m_rcSaved = m_rects.at(nSlot);
    // The fixture leaves its cell while it travels, so the cell shows empty.
    m_rects[nSlot] = kNullRect;
    UpdatePicture();
    auto *pData = new CInternalMimeData(QString::fromLatin1(kDragFormat));
    QDrag drag(this);
    // The drag object takes ownership of the data, so it is not deleted here.
    drag.setMimeData(pData);
    drag.setPixmap(m_pictures.at(nSlot));
    drag.setHotSpot(point - m_rcSaved.topLeft());
    // The drop is expected to have been handled by the time this returns; dropEvent then has set
    // m_nDragged to -1, which the test below reads.
    Prompts()->Drag(drag, Qt::MoveAction, Qt::MoveAction);
    // Only a drop on this grid takes the fixture (and clears the dragged
    // slot); whatever else ended the drag, the fixture goes back.
    if (m_nDragged >= 0) {
        m_rects[m_nDragged] = m_rcSaved;
        UpdatePicture();
    }
    m_nDragged = -1;
    ResetHover();
}

bool CMatrixWnd::IsOwnDrag(const QMimeData *pData) const
{
    // The format alone is not enough: another grid's drag carries the same format, but m_nDragged
    // is set only in the grid where the drag began.
    return m_nDragged >= 0 && m_nDragged < m_nCount &&
           CInternalMimeData::Accept(pData, QString::fromLatin1(kDragFormat));
}

void CMatrixWnd::ResetHover()
{
    m_rcHover = QRect();
    m_nHover = -1;
    update();
}

void CMatrixWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (IsOwnDrag(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CMatrixWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    const QRect cell = SnapToCell(point);
    if (!IsOwnDrag(pEvent->mimeData()) || !rect().contains(point) || cell.right() >= m_nPixelWidth ||
        cell.bottom() >= m_nPixelHeight) {
        ResetHover();
        pEvent->ignore();
        return;
    }
    m_rcHover = cell;
    // The dragged slot has no rectangle during the drag, so its own old cell counts as an empty
    // target here.
    m_nHover = FindCell(cell);
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
    update();
}

void CMatrixWnd::dragLeaveEvent(QDragLeaveEvent *)
{
    ResetHover();
}

void CMatrixWnd::dropEvent(QDropEvent *pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    const QRect target = SnapToCell(point);
    // The sign is tested on the point because SnapToCell would turn a slightly negative one into
    // column 0.
    const int nColumn = point.x() < 0 ? -1 : target.left() / m_nCellWidth;
    const int nRow = point.y() < 0 ? -1 : target.top() / m_nCellHeight;
    if (!IsOwnDrag(pEvent->mimeData()) || nColumn < 0 || nRow < 0 || nColumn >= m_nWidth || nRow >= m_nHeight) {
        ResetHover();
        pEvent->ignore();
        return;
    }
    const int nDragged = m_nDragged;
    // Put back first, so that both fixtures are placed when they swap and a drop onto the
    // fixture's own cell needs nothing more.
    m_rects[nDragged] = m_rcSaved;
    if (target != m_rcSaved) {
        const int nHolder = FindCell(target);
        if (nHolder >= 0) {
            SwapCells(nHolder, nDragged);
        } else {
            // An empty target is filled through the slot that belongs there, which keeps slot i at
            // position i: in a grid 4 wide, column 2 of row 1 is slot 6. The content then moves
            // over by the swap.
            const int nSlot = nColumn + nRow * m_nWidth;
            if (!IsPlaced(nSlot) && nSlot != nDragged) {
                m_rects[nSlot] = target;
                m_rects[nDragged] = kNullRect;
                SwapCells(nSlot, nDragged);
            }
        }
    }
    m_nDragged = -1; // the drag is done: nothing to restore when it returns
    ResetHover();
    UpdatePicture();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}

// ---- play preview

void CMatrixWnd::StartPlay()
{
    if (m_bPlaying)
        return;
    m_nPlayPosition = 0;
    m_nPlayBeam = 0;
    // Nothing is shown lit until the first PlayStep or PlaySeek.
    m_nPlaySlot = -1;
    m_nPlayCount = CountPlacedCells();
    // Six fixtures with four beams each make 24 steps in a fixture style, but 6 in label style.
    m_nPlaySteps = m_nZoom == 0 ? m_nPlayCount : m_nPlayCount * m_nBeamCount;
    m_bPlaying = true;
    // Follows the resets because it also checks the play position against the number of placed
    // cells.
    BuildPlayOrder();
    UpdatePicture();
}

void CMatrixWnd::StopPlay()
{
    m_bPlaying = false;
    m_nPlaySlot = -1;
    UpdatePicture();
}

void CMatrixWnd::BuildPlayOrder()
{
    m_playOrder.clear();
    for (int i = 0; i < m_nCount; ++i) {
        if (IsPlaced(i))
            m_playOrder.append(i);
    }
    std::stable_sort(m_playOrder.begin(), m_playOrder.end(),
                     [this](int a, int b) { return m_numbers.at(a) < m_numbers.at(b); });
    m_nPlayCount = int(m_playOrder.size());
    // Fewer cells than before can leave the position past the end, so it starts over.
    if (m_nPlayPosition >= m_nPlayCount)
        m_nPlayPosition = 0;
}

void CMatrixWnd::SetPlayCell()
{
    m_nPlaySlot = m_playOrder.value(m_nPlayPosition, -1);
}

void CMatrixWnd::ClearOutputs()
{
    // A show set through SetShow takes precedence over the process-wide one.
    CShow *pShow = m_pShow ? m_pShow : GetShow();
    if (!pShow)
        return;
    // Clears every universe of the show, not just those of the matrix, so that only what is lit
    // next has a level.
    for (int u = 0; u < pShow->nUniverses; ++u) {
        if (unsigned char *pBuffer = pShow->OutputBuffer(u))
            std::memset(pBuffer, 0, CShow::kUniverseSize);
    }
}

void CMatrixWnd::Light(int nUniverse, int nChannel)
{
    CShow *pShow = m_pShow ? m_pShow : GetShow();
    // A channel past the end of the universe is skipped and does not carry over into the next one.
    if (!pShow || nChannel < 0 || nChannel >= CShow::kUniverseSize || nUniverse < 0 || nUniverse >= pShow->nUniverses)
        return;
    if (unsigned char *pBuffer = pShow->OutputBuffer(nUniverse))
        pBuffer[nChannel] = 255;
}

void CMatrixWnd::OutputCell()
{
    if (m_nPlaySlot < 0 || m_nPlaySlot >= m_nCount)
        return;
    ClearOutputs();
    // In label style the whole fixture lights: each of its channels, counted from its start
    // address, goes to full.
    for (int i = 0; i < m_nChannels; ++i)
        Light(m_universes.at(m_nPlaySlot), m_channels.at(m_nPlaySlot) + i);
}

void CMatrixWnd::OutputBeam()
{
    if (m_nPlaySlot < 0 || m_nPlaySlot >= m_nCount || !m_pProfile)
        return;
    ClearOutputs();
    for (int i = 0; i < m_nChannels; ++i) {
        const CProfileChannel *pChannel = m_pProfile->GetModeChannel(i);
        if (!pChannel)
            continue;
        const QByteArray &beams = pChannel->baBeams;
        // A channel that lists no beams counts for all of them and is lit at each beam step.
        bool bLit = beams.isEmpty();
        // The cast matters where char is signed: beam index 200 would otherwise compare as -56 and
        // never match.
        for (char c : beams)
            bLit = bLit || static_cast<unsigned char>(c) == m_nPlayBeam;
        if (bLit)
            Light(m_universes.at(m_nPlaySlot), m_channels.at(m_nPlaySlot) + i);
    }
}

// Moves on first and outputs afterwards, wrapping round at the end. The output functions read
// m_nPlaySlot, so it has to be set before they are called.
void CMatrixWnd::PlayStep()
{
    if (!m_bPlaying || m_nPlayCount <= 0)
        return;
    if (m_nZoom != 1 && m_nZoom != 2) {
        m_nPlayPosition = (m_nPlayPosition + 1) % m_nPlayCount;
        m_nPlaySlot = m_playOrder.value(m_nPlayPosition, -1);
        OutputCell();
    } else {
        m_nPlayBeam = (m_nPlayBeam + 1) % m_nBeamCount;
        // The fixture changes only when the beam wraps: with three beams the beam runs 1, 2, 0,
        // and at 0 the next fixture begins.
        if (m_nPlayBeam == 0)
            m_nPlayPosition = (m_nPlayPosition + 1) % m_nPlayCount;
        SetPlayCell();
        OutputBeam();
    }
    update();
}

void CMatrixWnd::PlaySeek(int nPosition)
{
    if (!m_bPlaying || m_nPlayCount <= 0 || nPosition < 0)
        return;
    if (m_nZoom != 1 && m_nZoom != 2) {
        m_nPlayPosition = nPosition % m_nPlayCount;
        m_nPlaySlot = m_playOrder.value(m_nPlayPosition, -1);
        OutputCell();
    } else {
        // The position counts beams across all fixtures: with three beams, 7 is beam 1 of the
        // fixture at play position 2. Values past the end wrap round.
        m_nPlayPosition = (nPosition / m_nBeamCount) % m_nPlayCount;
        m_nPlayBeam = nPosition % m_nBeamCount;
        SetPlayCell();
        OutputBeam();
    }
    update();
}
