#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

#include "model/fixture/fixture.h"

class CFixtureItem;
class CMatrixItem;
class QAction;
struct CViewSettings;

// The 2-D plan of the patched fixtures: every fixture outside a matrix as a
// CFixtureItem and every matrix as a CMatrixItem, over a scene area with a
// background colour, an optional picture and an optional grid. Clicks,
// Ctrl-clicks, Shift-clicks on matrices and rubber bands change the beam
// masks of the fixtures (through the items); selChanged tells the fixtures
// window, which turns them into the show's selection. Selected items are
// dragged here, snapped to the grid with the magnet on. While the fixtures
// window shows levels (live flag, or the draw-colours setting) the items
// show the colours the work levels make.
//
// The view owns its items. It changes nothing of the show itself: only the
// fixtures' beam masks, the items' selected flags and rectangles. Scene
// units are the items' units; a widget pixel is a scene unit times the zoom.
//
// The seams: the draw-colours setting is GetSettings()->bDrawColors2D (off
// without settings); "an effect editor is open" is the show's
// IsFixturesWindowLocked(); the intensity of the edited colour effect comes
// from the main window's effects pane; the context menu runs through
// Prompts().
class CFixturesView : public QWidget
{
    Q_OBJECT

public:
    // Above this many widget pixels the background is drawn at each paint
    // instead of being kept: a 10000 x 10000 area at zoom 3 would need a
    // picture of several gigabytes.
    static constexpr qint64 kMaxCachedPixels = 16000000;

    // bPreview: the profile tab's preview, which draws fixture items only.
    CFixturesView(bool bPreviewMode, float fInitialZoom, QWidget *pParent = nullptr);
    ~CFixturesView() override;

    // ---- items (the view owns what it holds)
    void AddItem(CFixtureItem *pItem);
    void AddMatrixItem(CMatrixItem *pItem);
    // Take the item out without deleting it; ownership goes to the caller.
    void RemoveItem(CFixtureItem *pItem);
    void RemoveMatrixItem(CMatrixItem *pItem);
    void DeleteItems();
    // DeleteItems and repaint.
    void Clear();
    const QList<CFixtureItem *> &Items() const { return m_items; }
    const QList<CMatrixItem *> &MatrixItems() const { return m_matrixItems; }

    // ---- area, zoom and background
    // Area (0, 0)-(width - 1, height - 1), then ResizeToArea.
    void SetArea(int nWidth, int nHeight);
    // The widget takes the area's size times the zoom and the background
    // is rebuilt. Call it after every zoom or area change.
    void ResizeToArea();
    // (0, 0) to the largest right and bottom edges of all items;
    // (0, 0)-(-1, -1) without items.
    QRect GetItemsRect() const;
    // An area about twice the items' extent (at least 100 x 60).
    void FitSceneToItems();
    // The picture of the picture path; null when the path is empty or the
    // file does not load.
    void LoadPicture();
    void BuildBackground();
    // Where the background picture goes in the scene for each picture mode:
    // 0 stretched over the area, 1 fitted keeping its proportions, any other
    // value at natural size centred (the area crops it).
    static QRect PictureRect(const QRect &area, const QSize &picture, int nMode);
    bool HasCachedBackground() const { return m_pBackground != nullptr; }

    // ---- selection and moves
    void DeselectAll(bool bRepaint);
    // DeselectAll except the fixture item and the matrix item at these
    // indexes (-1: none kept).
    void DeselectOthers(int nFixtureIndex, int nMatrixIndex);
    // Every item remembers where a move starts.
    void SaveItemRects();
    // The item at its saved place moved by (dx, dy) scene units, snapped to
    // the grid with grid and magnet on, kept inside the area.
    void MoveItem(CFixtureItem *pItem, int nDx, int nDy);
    void ClampToArea(CFixtureItem *pItem);
    // Smallest left and top over the selected fixture items (the area's
    // right and bottom without any).
    QPoint GetSelectedTopLeft() const;
    // Middle of the selected fixture items' top-left corners (the area's
    // centre without any).
    QPoint GetSelectedCenter() const;
    // A group's fixtures with their beam masks, as two parallel lists:
    // selected (deselected) in their items, then a repaint and selChanged.
    void SelectGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks);
    void DeselectGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks);

    // ---- context menu
    // The fixtures window's actions in menu order: Remove, Assign IDs,
    // Draw profile's icons, Draw colors without effect's dimmer, then the
    // three placements. The view puts a separator after the second and
    // the fourth.
    void SetContextActions(const QList<QAction *> &actions) { m_contextActions = actions; }
    // selChanged, then the menu at that widget position.
    void ShowContextMenu(const QPoint &ptWidget);

    // ---- geometry and texts
    // The scene point under a widget point, rounded (halves upward).
    QPoint ScenePoint(const QPoint &ptWidget) const;
    // The tip for the item under a scene point; empty for none.
    QString HoverText(const QPoint &ptScene) const;

    // ---- state the fixtures window sets and reads
    bool IsPreview() const { return m_bPreview; }
    int GridSize() const { return m_nGridSize; }
    void SetGridSize(int nSize) { m_nGridSize = nSize; }
    bool HoverTips() const { return m_bHoverTips; }
    void SetHoverTips(bool bOn) { m_bHoverTips = bOn; }
    QRect Area() const { return m_area; }
    bool IsLive() const { return m_bLive; }
    void SetLive(bool bOn) { m_bLive = bOn; }
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool bOn) { m_bLocked = bOn; }
    bool DrawGrid() const { return m_bDrawGrid; }
    void SetDrawGrid(bool bOn) { m_bDrawGrid = bOn; }
    bool Magnet() const { return m_bMagnet; }
    void SetMagnet(bool bOn) { m_bMagnet = bOn; }
    bool DrawPicture() const { return m_bDrawPicture; }
    void SetDrawPicture(bool bOn) { m_bDrawPicture = bOn; }
    float Zoom() const { return m_fZoom; }
    // Takes effect with the next ResizeToArea.
    void SetZoom(float fNewZoom) { m_fZoom = fNewZoom; }
    QColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor &colour) { m_backgroundColor = colour; }
    QString PicturePath() const { return m_strPicturePath; }
    void SetPicturePath(const QString &strPath) { m_strPicturePath = strPath; }
    int PictureMode() const { return m_nPictureMode; }
    void SetPictureMode(int nMode) { m_nPictureMode = nMode; }
    const QPixmap &Picture() const { return m_picture; }
    // What a project keeps of the view: area, zoom, lock, grid, magnet and
    // the background (the fixtures window hands it to the show).
    void GetViewSettings(CViewSettings &settings) const;

signals:
    void selChanged();

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;

private:
    // Area, picture and grid on a painter already scaled to scene units.
    void DrawBackground(QPainter &painter) const;
    // Both group walks: select or deselect each entry's beams in its item.
    void ApplyGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks, bool bSelect);

    int m_nGridSize = 10;
    bool m_bPreview = false;
    bool m_bHoverTips = true;
    QRect m_area = QRect(0, 0, 600, 400);
    QRect m_rubberBand;
    QPoint m_ptPress;
    bool m_bLive = false;
    bool m_bRubberBand = false;
    bool m_bMoving = false;
    bool m_bLocked = false;
    bool m_bDrawGrid = false;
    bool m_bMagnet = false;
    bool m_bDrawPicture = false;
    float m_fZoom = 1.0f;
    QColor m_backgroundColor = QColor(255, 255, 255);
    QString m_strPicturePath;
    int m_nPictureMode = 0;
    QPixmap m_picture;
    std::unique_ptr<QPixmap> m_pBackground;
    QList<CFixtureItem *> m_items;
    QList<CMatrixItem *> m_matrixItems;
    QList<QAction *> m_contextActions;
};
