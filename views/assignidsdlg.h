#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

class CFixture;
class CGDSlider;
class CPatchItem;
class QAction;
class QPainter;
class QTimer;
class QToolBar;

// The grid of the assign-IDs dialog: one 30 x 30 cell per fixture, rows of
// 20, each showing the fixture's ID and DMX address. Cells are exchanged by
// dragging one onto another (only a drag this grid started is taken), sorted
// by address, and lit one after the other by the dialog's chase. The patch
// records belong to the caller.
class CAssignIdsWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 30;
    static constexpr int kRowCells = 20;
    static constexpr const char *kFormat = "image/gd-fixtid";

    // Cell looks: 0 into the cell picture, 1 plain, 2 drop target,
    // 3 chase running, 4 lit by the chase.
    enum ELook
    {
        LookPicture = 0,
        LookPlain = 1,
        LookDropTarget = 2,
        LookRunning = 3,
        LookLit = 4
    };

    CAssignIdsWnd(const QList<CPatchItem *> &records, QWidget *pParent = nullptr);

    int Count() const { return m_nCount; }
    int GridWidth() const { return m_nWidth; }
    int GridHeight() const { return m_nHeight; }
    // The grid cell holding a point, and the position shown in a cell (-1
    // for a cell past the last position).
    static QRect CellAt(const QPoint &pt);
    int IndexOfCell(const QRect &cell) const;
    QRect CellRect(int k) const { return m_cells.value(k); }
    // What position k shows: its ID ("#12") and its DMX address ("@1").
    QStringList CellLabels(int k) const;
    const QPixmap &CellPicture(int k) const { return m_pictures.at(k); }
    CPatchItem *Record(int k) const { return m_records.value(k); }
    int DragSource() const { return m_nDragSource; }

    void DrawCell(QPainter &painter, int k, int nLook) const;
    void RenderCellImage(int k);
    void RebuildImage();
    void SortByAddress(bool bAscending);

    // ---- chase
    bool IsPlaying() const { return m_bPlaying; }
    void SetPlaying(bool bPlaying);
    int PlayPosition() const { return m_nPlayPosition; }
    void SetPlayPosition(int nPosition) { m_nPlayPosition = nPosition; }
    // Every output universe dark, then every channel of the fixture at the
    // play position at full.
    void LightFixture();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void Exchange(int a, int b);
    // Rebuilds every per-position list in the given order of positions.
    void Reorder(const QList<int> &order);

    int m_nDragSource = -1;
    int m_nDropTarget = -1;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QRect m_highlight;
    QRect m_savedSourceCell;
    QPixmap m_image;
    int m_nPlayPosition = -1;
    int m_nCount = 0;
    bool m_bPlaying = false;
    QList<int> m_ids;
    QList<int> m_firstChannels;
    QList<int> m_universes;
    QList<QRect> m_cells;
    QList<QPixmap> m_pictures;
    QList<CPatchItem *> m_records;
};

// Puts the selected fixtures into a new order for the effects. On OK the
// caller gives the fixture shown at position n the n-th lowest of the IDs the
// dialog opened with (GetFixture(n), GetId(n)). While the chase runs the
// dialog writes the output buffers itself; the caller halts the show tick.
class CAssignIdsDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kChasePeriodMs = 120;

    CAssignIdsDlg(const QList<CPatchItem *> &records, QWidget *pParent = nullptr);

    int Count() const;
    int GetId(int n) const { return m_slotIds.value(n, -1); }
    CFixture *GetFixture(int n) const;

    CAssignIdsWnd *Grid() const { return m_pGrid; }
    CGDSlider *Slider() const { return m_pSlider; }
    QAction *PlayAction() const { return m_pPlay; }
    QTimer *ChaseTimer() const { return m_pTimer; }

public slots:
    void Play();
    void LeftToRight();
    void RightToLeft();
    void OnTimer();
    void OnSliderMoved(int nValue);

private:
    QAction *m_pPlay = nullptr;
    QAction *m_pLeftToRight = nullptr;
    QAction *m_pRightToLeft = nullptr;
    QToolBar *m_pToolBar = nullptr;
    CGDSlider *m_pSlider = nullptr;
    QTimer *m_pTimer = nullptr;
    CAssignIdsWnd *m_pGrid = nullptr;
    QList<int> m_slotIds;
};
