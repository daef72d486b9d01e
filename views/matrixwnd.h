#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "views/fixtureshape.h"

class CPatchItem;
class CPatchMatrix;
class CProfile;
class CShow;
class QMimeData;

// The cell grid of the matrix editor: width x height slots of one profile,
// each either placed (a cell rectangle in pixels) or empty (a null
// rectangle), with a number inside the matrix and a DMX address. Slot i
// always sits at position i (column i mod width, row i div width) or is
// empty, which the drop onto an empty position and the add click rely on.
//
// Three mouse modes: 0 moves fixtures by drag and drop, 1 adds and removes
// them by clicking, 2 selects them with a click or a rubber band (the only
// mode that emits selChanged). Three zoom styles: 0 numbered label cells,
// 1 the fixture's 2-D drawing, 2 that drawing at half size.
//
// The grid also runs the play preview, which lights one fixture (label
// style) or one beam (fixture styles) at a time on the show's output
// buffers. Neither the profile nor the patch items are owned.
class CMatrixWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLabelCell = 30;
    static const char *const kDragFormat; // "image/gd-matrix"

    CMatrixWnd(CProfile *pProfile, int nUniverse, int nStartChannel, int nWidth, int nHeight,
               QWidget *pParent = nullptr);

    // Builds the slots for the current width and height. Without bKeep every
    // position is placed; with bKeep a position inside the previous pixel
    // area stays empty when no previous slot sat there. Either way every
    // placed slot is renumbered and readdressed in reading order.
    void BuildCells(bool bKeep);
    // Resizes the grid, keeping the empty positions (the dialog's
    // dimension fields).
    void Resize(int nWidth, int nHeight);
    // Replaces the layout by a stored matrix. A member whose cell is
    // unusable (invalid, outside the grid, already taken) goes to the first
    // empty slot; one that finds none is listed in UnplacedItems.
    void LoadMatrix(const CPatchMatrix &matrix);
    const QList<CPatchItem *> &UnplacedItems() const { return m_unplaced; }
    // The slot's cell in beam-box units, whatever the zoom style.
    void GetCellRect(int nSlot, QRect &rect) const;
    QRect GetCellRect(int nSlot) const;

    void SetZoom(int nStyle);
    void SetMode(int nMode);
    // Places a fixture at the empty cell under the point.
    void AddCell(const QPoint &point);
    void RemoveSelected();
    int CountEmptyCells() const;
    int CountPlacedCells() const;
    void SetCell(int nSlot, int nNumber, int nChannel, int nUniverse);
    void SwapCells(int nA, int nB);
    void UpdateCellPicture(int nSlot);
    void UpdatePicture();
    void SetSelection(const QList<int> &slotList);

    // Redistributes addresses and numbers over the selection (every placed
    // slot when nothing is selected) in one of sixteen spatial orders.
    void AutoAddress(int nOrder, bool bFollowing);

    // ---- the play preview
    void StartPlay();
    void StopPlay();
    void BuildPlayOrder();
    void SetPlayCell();
    void OutputCell();
    void OutputBeam();
    void PlayStep();
    void PlaySeek(int nPosition);
    // Where the preview writes; the process-wide show unless set.
    void SetShow(CShow *pShow) { m_pShow = pShow; }

    // ---- read access
    int GridWidth() const { return m_nWidth; }
    int GridHeight() const { return m_nHeight; }
    int SlotCount() const { return m_nCount; }
    int PixelWidth() const { return m_nPixelWidth; }
    int PixelHeight() const { return m_nPixelHeight; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }
    int Mode() const { return m_nMode; }
    int ZoomStyle() const { return m_nZoom; }
    bool IsPlaying() const { return m_bPlaying; }
    int PlaySteps() const { return m_nPlaySteps; }
    int CurrentPlaySlot() const { return m_nPlaySlot; }
    int PlayBeam() const { return m_nPlayBeam; }
    const QList<int> &Selection() const { return m_selection; }
    bool IsPlaced(int nSlot) const;
    int Number(int nSlot) const { return m_numbers.value(nSlot, 0); }
    int Channel(int nSlot) const { return m_channels.value(nSlot, 0); }
    int Universe(int nSlot) const { return m_universes.value(nSlot, 0); }
    QRect Position(int nSlot) const { return m_rects.value(nSlot, QRect()); }
    CPatchItem *SourceItem(int nSlot) const { return m_sources.value(nSlot, nullptr); }
    // The placed slot whose cell is exactly that rectangle, or -1.
    int FindCell(const QRect &rect) const;
    // The cell containing the point.
    QRect SnapToCell(const QPoint &point) const;

signals:
    void selChanged();

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    // The address after (nUniverse, nChannel) for a fixture of the
    // profile's channel count: the next channel when the next fixture still
    // ends inside the universe, else channel 0 of the next universe.
    void NextAddress(int &nUniverse, int &nChannel) const;
    void StartAddress(int &nUniverse, int &nChannel) const;
    QRect CellAt(int nColumn, int nRow) const;
    QPixmap NewCellPicture() const;
    void DrawCell(QPainter &painter, int nSlot, int nKind);
    void PaintCell(QPainter &painter, int nSlot, int nKind);
    void PaintFixtureCell(QPainter &painter, int nSlot, int nKind, double dScale);
    void RenumberPlaced();
    void Toggle(int nSlot, bool bToggle);
    void StartDrag(int nSlot, const QPoint &point);
    void ResetHover();
    bool IsOwnDrag(const QMimeData *pData) const;
    void ClearOutputs();
    void Light(int nUniverse, int nChannel);

    int m_nPlayBeam = 0;
    int m_nPlaySlot = -1;
    int m_nBeamCount = 1;
    int m_nChannels = 0;
    int m_nStartChannel = 0;
    int m_nBaseUniverse = 0;
    int m_nDragged = -1;
    int m_nHover = -1;
    int m_nCount = 0;
    int m_nWidth = 1;
    int m_nHeight = 1;
    int m_nPrevCount = 0;
    int m_nPrevWidth = 0;
    int m_nPrevHeight = 0;
    int m_nPixelWidth = 0;
    int m_nPixelHeight = 0;
    int m_nCellWidth = kLabelCell;
    int m_nCellHeight = kLabelCell;
    QPoint m_ptPress;
    QRect m_rcBand;
    QRect m_rcHover;
    QRect m_rcBeamBox;
    QRect m_rcSaved;
    QPixmap m_picture;
    CFixtureShape m_shape;
    CProfile *m_pProfile = nullptr;
    QList<int> m_selection;
    QList<int> m_playOrder;
    int m_nPlayPosition = 0;
    int m_nPlayCount = 0;
    int m_nPlaySteps = 0;
    bool m_bPlaying = false;
    bool m_bBand = false;
    int m_nMode = 0;
    int m_nZoom = 0;
    QList<int> m_numbers;
    QList<int> m_channels;
    QList<int> m_universes;
    QList<QRect> m_rects;
    QList<QPixmap> m_pictures;
    QList<CPatchItem *> m_sources;
    QList<CPatchItem *> m_unplaced;
    CShow *m_pShow = nullptr;
};
