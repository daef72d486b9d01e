#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class CPatchItem;
class IPatchGridHost;
class QTabWidget;

// The address grid of one universe: 512 cells in 32 columns and 16 rows on
// which the working patch items of that universe are drawn. Users select
// items (click, Ctrl-click, rubber band), move the selection (also onto
// another universe by touching its tab), invert pan or tilt from the context
// menu, and patch new fixtures by dragging a profile from the profiles list.
// The grid keeps no patch data of its own: it reads the host's items and
// selection and calls the host's operations.
class CPatchWnd : public QWidget
{
    Q_OBJECT

public:
    // 0 none, 1 rubber band, 2 moving the selection.
    enum EMouseMode
    {
        kModeNone = 0,
        kModeBand = 1,
        kModeMove = 2
    };

    // Where the texts and marks of one item go (DrawAddresses, DrawLabels).
    struct SItemLayout
    {
        QRect firstCell;
        QRect lastCell;
        QRect nameBox;       // null for a fixture of fewer than 2 channels
        QRect secondNameBox; // null unless the fixture wraps onto another row
        QString strName;     // the name as drawn: whole, or its start and "…"
        QRect invPanMark;    // null unless pan is inverted (and there is a name box)
        QRect invTiltMark;
    };

    CPatchWnd(int nUniverse, int nChannelCount, IPatchGridHost *pHost, QWidget *pParent = nullptr);
    ~CPatchWnd() override;

    // Wide enough for the name of a three-channel fixture on its cells.
    QSize minimumSizeHint() const override;
    int Universe() const { return m_nUniverse; }
    QSize CellSize() const { return QSize(m_nCellWidth, m_nCellHeight); }
    QRect GridRect() const { return QRect(m_nGridLeft, m_nGridTop, m_nGridWidth, m_nGridHeight); }
    QRect CellRect(int nAddress) const;
    // Column = max(x - grid left, 0) / cell width, row likewise; not bounded
    // above, so callers clamp first. -1 while the cells have no size.
    int AddressAt(const QPoint &pt) const;
    QPoint ClampToGrid(const QPoint &pt) const;
    SItemLayout ItemLayout(const CPatchItem &item) const;
    // Grid lines and numbers, made on every resize; null before the first.
    const QPixmap *Background() const { return m_pBackground.get(); }

    // The drag state a move hands from grid to grid.
    int MouseMode() const { return m_nMouseMode; }
    bool IsPressed() const { return m_bPressed; }
    QPoint PressPoint() const { return m_ptPress; }
    // The move in progress goes on in pNew: it takes the press point and the
    // mode and grabs the mouse; this grid lets go.
    void HandOverMoveTo(CPatchWnd *pNew);

    // The item made while a profile is dragged over this grid; null when none.
    CPatchItem *PendingItem() const { return m_pDragged; }
    // Deletes the pending item (it also leaves the host's selection).
    void ClearPending();

public slots:
    void OnInvPan();
    void OnInvTilt();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    bool HasCells() const { return m_nCellWidth > 0 && m_nCellHeight > 0; }
    void BuildBackground();
    void FillItem(QPainter &painter, const CPatchItem &item, const QBrush &brush) const;
    void DrawAddresses(QPainter &painter, const CPatchItem &item) const;
    void DrawLabels(QPainter &painter, const CPatchItem &item);
    void DrawItem(QPainter &painter, const CPatchItem &item, const QPen &pen, const QBrush &brush);
    void BandSelect(const QPoint &ptFrom, const QPoint &ptTo, bool bCtrl, bool bShift);
    void ShowContextMenu(CPatchItem *pItem, const QPoint &ptGlobal);
    void ShowAddressExceeded();
    void SetInvert(bool bPan);

    int m_nUniverse;
    int m_nChannelCount;
    int m_nCellWidth = -1;
    int m_nCellHeight = -1;
    int m_nGridWidth = -1;
    int m_nGridHeight = -1;
    int m_nGridLeft = -1;
    int m_nGridTop = -1;
    std::unique_ptr<QPixmap> m_pBackground;
    std::unique_ptr<QPainterPath> m_pFrame;
    IPatchGridHost *m_pHost;
    CPatchItem *m_pDragged = nullptr;
    bool m_bPressed = false;
    QPoint m_ptPress;
    QPoint m_ptBandEnd;
    int m_nMouseMode = kModeNone;
};

// The universe tab under a point given in a grid's own coordinates: each
// tab's rectangle, moved by the tab bar's place in the tab widget, is tested
// against the point as it is; the first that holds it, else -1. With the tab
// bar along the grids' edge, pulling a selection out over a tab's label
// reaches that tab.
int PatchTabAt(const QTabWidget *pTabs, const QPoint &pt);
