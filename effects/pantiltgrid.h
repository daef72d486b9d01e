#pragma once

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <QWidget>

class CArcPath;
class CEffectGenerator;
class CPanTiltEffect;
class CPanTiltWnd;

// The editing modes of the figure setup.
enum ePanTiltGridMode
{
    kGridDefault = 0,
    kGridStart = 1,
    kGridMove = 2,
    kGridAdd = 3,
    kGridRemove = 4,
};

// The part of the figure's bounding box under the pointer in Move mode.
enum eBoxHandle
{
    kHandleNone = 0,
    kHandleTop = 1,
    kHandleBottom = 2,
    kHandleLeft = 3,
    kHandleRight = 4,
    kHandleTopLeft = 5,
    kHandleTopRight = 6,
    kHandleBottomLeft = 7,
    kHandleBottomRight = 8,
    kHandleInside = 9,
};

// The 256 x 256 field of a pan/tilt control. Without a generator it shows
// one marker, the position, dragged at a reduced speed with the pointer
// hidden and wrapping round the edges; with one it shows and edits the
// figure of the generator's pan/tilt effect (pick, drag, add and remove
// points, choose the start, move or scale the whole). Pan grows to the
// right, tilt upwards. GUI thread only.
class CPanTiltGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 256;

    CPanTiltGrid(CEffectGenerator *pGenerator, CPanTiltWnd *pParent);
    ~CPanTiltGrid() override;

    void SetMode(int nMode);
    void SetCurrentValue(int nPan, int nTilt);
    void SetCurrentDmx(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine);
    void ApplyCurrentPoint();
    void RebuildFromPath();
    void PushToParent();
    void SetPreviewMarker(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine);
    void RenderOverlay();
    void UpdateBoundingBox();

    // Conversions on the single-precision factors of this grid.
    QPoint PixelOf(int nPan, int nTilt) const;
    QPoint ValueOfPixel(const QPoint &pt) const;
    QPoint ValueOfDrag(float fx, float fy) const;

    // Accessors used by the control, the editor and tests.
    int CurrentPan() const { return m_nPan; }
    int CurrentTilt() const { return m_nTilt; }
    unsigned char CoarsePan() const { return static_cast<unsigned char>(m_nPan >> 8); }
    unsigned char CoarseTilt() const { return static_cast<unsigned char>(m_nTilt >> 8); }
    unsigned char FinePan() const { return static_cast<unsigned char>(m_nPan & 0xFF); }
    unsigned char FineTilt() const { return static_cast<unsigned char>(m_nTilt & 0xFF); }
    float SpeedFactor() const { return m_fSpeed; }
    void SetSpeedFactor(float f) { m_fSpeed = f; }
    bool OverlayShown() const { return m_bOverlayShown; }
    void SetOverlayShown(bool b) { m_bOverlayShown = b; }
    int Mode() const { return m_nMode; }
    int Handle() const { return m_nHandle; }
    int CurrentPoint() const { return m_nCurrentPoint; }
    int StartPoint() const { return m_nStartPoint; }
    bool Pressed() const { return m_bPressed; }
    CPanTiltEffect *Effect() const { return m_pEffect; }
    const QVector<QPoint> &PointPixels() const { return m_points; }
    const QVector<QPoint> &SamplePixels() const { return m_samples; }
    QPoint PreviewMarker() const { return m_ptMarker; }
    QRect BoundingBox() const { return m_box; }
    // Handle rectangle of an eBoxHandle value 1-8.
    QRect HandleRect(int nHandle) const;

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void DragTo(const QPoint &pt);
    QPoint WrapCursor(const QPoint &pt);
    void ScaleOrMove(const QPoint &pt);
    void ComputeHandles();
    // The handle under a point and the pointer shape that goes with it.
    void Hover(const QPoint &pt);
    int HitPoint(const QPoint &pt) const;
    void Redraw();
    void Draw(QPainter &painter) const;
    void BuildBackground();
    // Points and samples the lists hold.
    int PointCount() const;
    void SetPointValue(int nIndex, int nPan, int nTilt);
    // Scales one axis of the figure between the anchor point and the side
    // moved from v_old to v_new.
    void ScaleAxis(bool bPan, int nAnchor, int nOld, int nNew);
    int PanOfPixel(int x) const;
    int TiltOfPixel(int y) const;

    CPanTiltWnd *m_pOwner = nullptr;
    int m_nCurrentPoint = 0;
    int m_nStartPoint = 0;
    int m_nMaximum = 65535;
    int m_nPan = 0;
    int m_nTilt = 0;
    QPoint m_ptDragOrigin;
    int m_extreme[4] = {0, 0, 0, 0};
    bool m_bPressed = false;
    bool m_bOverlayShown = false;
    bool m_bOffsetDrag = false;
    bool m_bSkipNextMove = false;
    float m_fSpeed = 0.1f;
    float m_fPixPerUnitX = 0.f;
    float m_fPixPerUnitY = 0.f;
    float m_fUnitPerPixX = 0.f;
    float m_fUnitPerPixY = 0.f;
    int m_nMode = kGridDefault;
    int m_nHandle = kHandleInside;
    QRect m_wrap;
    QPixmap m_background;
    QPixmap m_overlay;
    QPixmap m_cursor;
    QPixmap m_startCursor;
    CArcPath *m_pPath = nullptr;
    CPanTiltEffect *m_pEffect = nullptr;
    QVector<QPoint> m_points;
    QVector<QPoint> m_samples;
    QPoint m_ptMarker;
    QPoint m_ptLast;
    QPoint m_ptAnchor;
    QPoint m_ptOffset;
    QRect m_box;
    QRect m_handles[8];
};
