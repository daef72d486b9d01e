/*
 * Shows pan and tilt on a square grid and lets the mouse edit them, either as the points of an
 * effect's figure or, without an effect, as one position. The effect holds values from 0 to 65535,
 * while m_points and m_samples hold the same figure in pixels for drawing and hit tests. An edit
 * writes the value to the effect first, then resamples the path and calls RebuildFromPath, which
 * rereads everything and passes the current point to the owner and the show. Skipping the first
 * step would lose the edit, because the reread overwrites it.
 */
#include "effects/pantiltgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/iprompts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/pantilteffect.h"
#include "effects/pantiltwnd.h"
#include "effects/pointercontrol.h"
#include "model/show/show.h"

namespace {

constexpr int kMax = 65535;

// Takes 64 bits so that sums and scaled values beyond the int range are cut to a border instead of
// wrapping round.
int Clamp16(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, 0, kMax));
}

QRect Square(const QPoint &pt, int nBefore, int nAfter)
{
    // A QRect made of two points includes both corners, so 4 before and 3 after give a square of 8
    // pixels.
    return QRect(QPoint(pt.x() - nBefore, pt.y() - nBefore), QPoint(pt.x() + nAfter, pt.y() + nAfter));
}

} // namespace

CPanTiltGrid::CPanTiltGrid(CEffectGenerator *pGenerator, CPanTiltWnd *pParent)
    : QWidget(pParent)
    , m_pOwner(pParent)
{
    m_fPixPerUnitX = float(kSize) / float(kMax);
    m_fPixPerUnitY = float(kSize) / float(kMax);
    m_fUnitPerPixX = float(kMax) / float(kSize);
    m_fUnitPerPixY = float(kMax) / float(kSize);
    m_cursor = QPixmap(QStringLiteral(":/GDProject/Images/Icons/Cursor.png"));
    m_startCursor = QPixmap(QStringLiteral(":/GDProject/Images/Icons/StartCursor.png"));
    // Without a generator, or with a path that has no effect, m_pEffect stays null and the grid
    // works as a single position marker.
    if (pGenerator) {
        m_pPath = &pGenerator->path;
        m_pEffect = m_pPath->effect;
    }
    if (m_pEffect) {
        for (int i = 0; i < PointCount(); ++i)
            m_points.append(PixelOf(m_pEffect->pointsX.at(i), m_pEffect->pointsY.at(i)));
        // The two lists may differ in length; the shorter one bounds the loop so that at() stays
        // in range.
        const qsizetype nSamples = std::min(m_pEffect->samplesX.size(), m_pEffect->samplesY.size());
        for (qsizetype i = 0; i < nSamples; ++i)
            m_samples.append(PixelOf(m_pEffect->samplesX.at(i), m_pEffect->samplesY.at(i)));
        if (PointCount() > 0) {
            m_nPan = Clamp16(m_pEffect->pointsX.at(0));
            m_nTilt = Clamp16(m_pEffect->pointsY.at(0));
        }
    } else {
        // Without an effect the marker is entry 0 of m_points, which painting and the mouse
        // handlers read.
        m_points.append(PixelOf(m_nPan, m_nTilt));
    }
    setFixedSize(kSize, kSize);
    BuildBackground();
}

CPanTiltGrid::~CPanTiltGrid()
{
    // A drag cut short by the grid going must not leave the pointer hidden.
    if (m_bPressed)
        PointerControl()->SetBlankCursor(false);
}

// ---- Conversions

QPoint CPanTiltGrid::PixelOf(int nPan, int nTilt) const
{
    // Tilt grows upwards while pixels count downwards, so the axis is flipped: the highest tilt
    // lies at the top edge and tilt 0 at y = kSize.
    return QPoint(int(float(nPan) * m_fPixPerUnitX), int(float(kSize) - float(nTilt) * m_fPixPerUnitY));
}

int CPanTiltGrid::PanOfPixel(int x) const
{
    // Not clamped: a pixel outside the grid gives a value outside 0 to 65535, and ValueOfPixel
    // cuts it where a valid value is needed.
    return int(float(x) * m_fUnitPerPixX);
}

int CPanTiltGrid::TiltOfPixel(int y) const
{
    return kMax - int(float(y) * m_fUnitPerPixY);
}

QPoint CPanTiltGrid::ValueOfPixel(const QPoint &pt) const
{
    return QPoint(Clamp16(PanOfPixel(pt.x())), Clamp16(TiltOfPixel(pt.y())));
}

QPoint CPanTiltGrid::ValueOfDrag(float fx, float fy) const
{
    // Takes fractions of a pixel, as a drag at reduced speed produces them. Each axis is clamped
    // before tilt is flipped, so a drag beyond the top gives 65535 and one beyond the bottom gives
    // 0.
    const int nPan = Clamp16(static_cast<long long>(fx * m_fUnitPerPixX));
    const int t = Clamp16(static_cast<long long>(fy * m_fUnitPerPixY));
    return QPoint(nPan, kMax - t);
}

// ---- Operations

int CPanTiltGrid::PointCount() const
{
    if (!m_pEffect)
        return 0;
    // The smallest of the stored count and both list lengths, never below zero, so an index under
    // PointCount() is valid in pointsX and pointsY alike.
    return static_cast<int>(std::max<qsizetype>(
        0, std::min({qsizetype(m_pEffect->pointCount), m_pEffect->pointsX.size(), m_pEffect->pointsY.size()})));
}

void CPanTiltGrid::SetPointValue(int nIndex, int nPan, int nTilt)
{
    if (nIndex < 0 || nIndex >= PointCount())
        return;
    m_pEffect->pointsX[nIndex] = nPan;
    m_pEffect->pointsY[nIndex] = nTilt;
}

void CPanTiltGrid::SetMode(int nMode)
{
    m_nMode = nMode;
    // Qt sends moves without a pressed button only when tracking is on, and Move mode needs them
    // to show the handle under the pointer.
    setMouseTracking(nMode == kGridMove);
    if (nMode == kGridStart && m_pEffect) {
        m_nCurrentPoint = m_nStartPoint;
        if (m_nCurrentPoint < PointCount()) {
            m_nPan = Clamp16(m_pEffect->pointsX.at(m_nCurrentPoint));
            m_nTilt = Clamp16(m_pEffect->pointsY.at(m_nCurrentPoint));
        }
    }
    // Points may have changed in another mode, where the box is not kept up to date.
    if (nMode == kGridMove)
        UpdateBoundingBox();
    Redraw();
}

void CPanTiltGrid::SetCurrentValue(int nPan, int nTilt)
{
    m_nPan = Clamp16(nPan);
    m_nTilt = Clamp16(nTilt);
    // Has to precede ApplyCurrentPoint, which reloads pan and tilt from the effect.
    if (m_pEffect)
        SetPointValue(m_nCurrentPoint, m_nPan, m_nTilt);
    ApplyCurrentPoint();
}

void CPanTiltGrid::SetCurrentDmx(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine,
                                 unsigned char ucTiltFine)
{
    // Joins coarse and fine bytes into one value: coarse 128 with fine 0 is 32768, and 255 with
    // 255 is 65535.
    SetCurrentValue(ucPan * 256 + ucPanFine, ucTilt * 256 + ucTiltFine);
}

void CPanTiltGrid::ApplyCurrentPoint()
{
    const QPoint pt = PixelOf(m_nPan, m_nTilt);
    if (!m_pEffect) {
        if (m_points.isEmpty())
            m_points.append(pt);
        else
            m_points[0] = pt;
        update();
        return;
    }
    if (m_nCurrentPoint >= 0 && m_nCurrentPoint < m_points.size())
        m_points[m_nCurrentPoint] = pt;
    // The samples are computed from the points, so they are renewed before RebuildFromPath
    // converts both to pixels.
    m_pPath->Resample();
    RebuildFromPath();
    if (m_nMode == kGridMove)
        UpdateBoundingBox();
}

void CPanTiltGrid::RebuildFromPath()
{
    if (!m_pEffect)
        return;
    const int nPoints = PointCount();
    m_points.resize(nPoints);
    for (int i = 0; i < nPoints; ++i)
        m_points[i] = PixelOf(m_pEffect->pointsX.at(i), m_pEffect->pointsY.at(i));
    const qsizetype nSamples = std::min(m_pEffect->samplesX.size(), m_pEffect->samplesY.size());
    m_samples.resize(nSamples);
    for (qsizetype i = 0; i < nSamples; ++i)
        m_samples[i] = PixelOf(m_pEffect->samplesX.at(i), m_pEffect->samplesY.at(i));
    // After points were removed or the figure replaced, the old index may lie past the end; it
    // then falls back to the first point.
    if (m_nCurrentPoint < 0 || m_nCurrentPoint >= nPoints)
        m_nCurrentPoint = 0;
    if (nPoints > 0) {
        // The effect is the authority here: whatever m_nPan and m_nTilt held is replaced by the
        // stored point. With no points left they keep their last values.
        m_nPan = Clamp16(m_pEffect->pointsX.at(m_nCurrentPoint));
        m_nTilt = Clamp16(m_pEffect->pointsY.at(m_nCurrentPoint));
    }
    PushToParent();
    Redraw();
}

void CPanTiltGrid::PushToParent()
{
    if (!m_pOwner)
        return;
    m_pOwner->SetPositionQuiet(CoarsePan(), CoarseTilt(), FinePan(), FineTilt());
    // While a preview runs, the edited position is not sent to the show, so an edit does not
    // interfere with the figure being played.
    if (m_pEffect && !m_pOwner->PreviewRunning()) {
        if (CShow *pShow = GetShow())
            pShow->PreviewPanTilt(CoarsePan(), CoarseTilt(), FinePan(), FineTilt());
    }
}

void CPanTiltGrid::SetPreviewMarker(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine,
                                    unsigned char ucTiltFine)
{
    // Only the marker moves on a preview step; paintEvent draws it over the stored overlay, so the
    // figure need not be painted again.
    m_ptMarker = PixelOf(ucPan * 256 + ucPanFine, ucTilt * 256 + ucTiltFine);
    update();
}

void CPanTiltGrid::RenderOverlay()
{
    // The new pixmap has undefined content, which Draw covers by painting the background first.
    m_overlay = QPixmap(size());
    QPainter painter(&m_overlay);
    Draw(painter);
    painter.end();
    update();
}

void CPanTiltGrid::Redraw()
{
    // While the overlay is shown, paintEvent copies that pixmap and does not call Draw, so a
    // changed figure appears only once the pixmap has been rendered again.
    if (m_bOverlayShown)
        RenderOverlay();
    else
        update();
}

// ---- Bounding box

void CPanTiltGrid::UpdateBoundingBox()
{
    int nMinX = kMax, nMaxX = 0, nMinY = kMax, nMaxY = 0;
    // Holds the indexes of the leftmost, rightmost, topmost and bottommost points, in that order.
    // ScaleOrMove uses the one opposite the dragged side as the fixed point. Comparisons are
    // strict, so the first of several equal points is taken.
    for (int i = 0; i < 4; ++i)
        m_extreme[i] = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPoint &pt = m_points.at(i);
        if (pt.x() < nMinX) {
            nMinX = pt.x();
            m_extreme[0] = i;
        }
        if (pt.x() > nMaxX) {
            nMaxX = pt.x();
            m_extreme[1] = i;
        }
        if (pt.y() < nMinY) {
            nMinY = pt.y();
            m_extreme[2] = i;
        }
        if (pt.y() > nMaxY) {
            nMaxY = pt.y();
            m_extreme[3] = i;
        }
    }
    // The width is the plain difference, and QRect counts right() as left + width - 1: points at x
    // 100 and 300 give a width of 200 and a right() of 299.
    if (m_points.isEmpty())
        m_box = QRect();
    else
        m_box = QRect(nMinX, nMinY, nMaxX - nMinX, nMaxY - nMinY);
    ComputeHandles();
    update();
}

void CPanTiltGrid::ComputeHandles()
{
    // Handles reach from 2 pixels before to 1 after an edge, so corners are 4 by 4 and sides are
    // strips 4 pixels thick. Handle numbers start at 1, hence the index less one.
    const int L = m_box.left(), T = m_box.top(), R = m_box.right(), B = m_box.bottom();
    m_handles[kHandleTopLeft - 1] = QRect(QPoint(L - 2, T - 2), QPoint(L + 1, T + 1));
    m_handles[kHandleTopRight - 1] = QRect(QPoint(R - 2, T - 2), QPoint(R + 1, T + 1));
    m_handles[kHandleBottomLeft - 1] = QRect(QPoint(L - 2, B - 2), QPoint(L + 1, B + 1));
    m_handles[kHandleBottomRight - 1] = QRect(QPoint(R - 2, B - 2), QPoint(R + 1, B + 1));
    m_handles[kHandleLeft - 1] = QRect(QPoint(L - 2, T), QPoint(L + 1, B));
    m_handles[kHandleRight - 1] = QRect(QPoint(R - 2, T), QPoint(R + 1, B));
    m_handles[kHandleTop - 1] = QRect(QPoint(L, T - 2), QPoint(R, T + 1));
    m_handles[kHandleBottom - 1] = QRect(QPoint(L, B - 2), QPoint(R, B + 1));
}

QRect CPanTiltGrid::HandleRect(int nHandle) const
{
    if (nHandle < 1 || nHandle > 8)
        return QRect();
    return m_handles[nHandle - 1];
}

void CPanTiltGrid::Hover(const QPoint &pt)
{
    struct SRule
    {
        int nHandle;
        Qt::CursorShape eShape;
    };
    // The first match wins. Corners come before sides because the side strips run through the
    // corner squares, and a side listed first would hide part of them.
    static const SRule rules[] = {
        {kHandleTopLeft, Qt::SizeFDiagCursor},    {kHandleTopRight, Qt::SizeBDiagCursor},
        {kHandleBottomLeft, Qt::SizeBDiagCursor}, {kHandleBottomRight, Qt::SizeFDiagCursor},
        {kHandleLeft, Qt::SizeHorCursor},         {kHandleRight, Qt::SizeHorCursor},
        {kHandleTop, Qt::SizeVerCursor},          {kHandleBottom, Qt::SizeVerCursor},
    };
    int nHandle = kHandleNone;
    Qt::CursorShape eShape = Qt::ArrowCursor;
    for (const SRule &rule : rules) {
        if (m_handles[rule.nHandle - 1].contains(pt)) {
            nHandle = rule.nHandle;
            eShape = rule.eShape;
            break;
        }
    }
    // Tested last, since the handles overlap the inside of the box.
    if (nHandle == kHandleNone && m_box.contains(pt)) {
        nHandle = kHandleInside;
        eShape = Qt::SizeAllCursor;
    }
    if (nHandle != m_nHandle) {
        m_nHandle = nHandle;
        setCursor(eShape);
    }
}

void CPanTiltGrid::ScaleAxis(bool bPan, int nAnchor, int nOld, int nNew)
{
    QList<int> &values = bPan ? m_pEffect->pointsX : m_pEffect->pointsY;
    const int nPoints = PointCount();
    if (nAnchor < 0 || nAnchor >= nPoints)
        return;
    // Values keep their relative distance from the anchor, which stays put. With the anchor at
    // 10000 and a side dragged from 30000 to 50000, a point at 20000 moves to 10000 + 10000 *
    // 40000 / 20000 = 30000.
    const long long A = values.at(nAnchor);
    // A flat figure (the side on the anchor's own line) has nothing to
    // stretch: that axis stays as it is.
    if (nOld == A)
        return;
    for (int i = 0; i < nPoints; ++i) {
        if (i == nAnchor)
            continue;
        // Computed in double because the product of two 16-bit distances can exceed an int.
        // Results outside the range are cut to the border.
        const double c = values.at(i);
        values[i] = Clamp16(static_cast<long long>(double(A) + (c - double(A)) * double(nNew - A) / double(nOld - A)));
    }
}

void CPanTiltGrid::ScaleOrMove(const QPoint &pt)
{
    if (!m_pEffect || m_nHandle == kHandleNone)
        return;
    // The sides are copied before the box changes, since scaling needs the old position as well as
    // the new.
    const int L = m_box.left(), T = m_box.top(), R = m_box.right(), B = m_box.bottom();
    const int h = m_nHandle;
    if (h == kHandleInside) {
        // The step since the previous event; mouseMoveEvent updates m_ptLast only after this call.
        const QPoint d = pt - m_ptLast;
        QRect box = m_box.translated(d);
        if (box.top() < 0)
            box.translate(0, -box.top());
        if (box.left() < 0)
            box.translate(-box.left(), 0);
        if (box.bottom() > rect().bottom())
            box.translate(0, rect().bottom() - box.bottom());
        if (box.right() > rect().right())
            box.translate(rect().right() - box.right(), 0);
        // The shift is taken from the box after it was held inside the widget, not from the
        // pointer. With the left side at 5 and a drag of -20, the box stops at 0 and the points
        // move by only 5 pixels. Tilt has the opposite sign because y runs downwards.
        const int dPan = int(float(box.left() - m_box.left()) * m_fUnitPerPixX);
        const int dTilt = int(float(m_box.top() - box.top()) * m_fUnitPerPixY);
        m_box = box;
        ComputeHandles();
        for (int i = 0; i < PointCount(); ++i) {
            m_pEffect->pointsX[i] = Clamp16(static_cast<long long>(m_pEffect->pointsX.at(i)) + dPan);
            m_pEffect->pointsY[i] = Clamp16(static_cast<long long>(m_pEffect->pointsY.at(i)) + dTilt);
        }
    } else {
        // A corner sets two of these flags, so it scales both axes in one step.
        const bool bTop = h == kHandleTop || h == kHandleTopLeft || h == kHandleTopRight;
        const bool bBottom = h == kHandleBottom || h == kHandleBottomLeft || h == kHandleBottomRight;
        const bool bLeft = h == kHandleLeft || h == kHandleTopLeft || h == kHandleBottomLeft;
        const bool bRight = h == kHandleRight || h == kHandleTopRight || h == kHandleBottomRight;
        if (bTop) {
            // The dragged side stays at least 10 pixels from the opposite one, so the figure can
            // be neither turned over nor squeezed flat: with B at 200 and the pointer at 195, the
            // top stops at 190. The other three sides follow the same rule.
            const int nTop = std::min(pt.y(), B - 10);
            m_box.setTop(nTop);
            // The lowest point is the anchor when the top is dragged; each side uses the extreme
            // point across from it.
            ScaleAxis(false, m_extreme[3], TiltOfPixel(T), TiltOfPixel(nTop));
        }
        if (bBottom) {
            const int nBottom = std::max(pt.y(), T + 10);
            m_box.setBottom(nBottom);
            ScaleAxis(false, m_extreme[2], TiltOfPixel(B), TiltOfPixel(nBottom));
        }
        if (bLeft) {
            const int nLeft = std::min(pt.x(), R - 10);
            m_box.setLeft(nLeft);
            ScaleAxis(true, m_extreme[1], PanOfPixel(L), PanOfPixel(nLeft));
        }
        if (bRight) {
            const int nRight = std::max(pt.x(), L + 10);
            m_box.setRight(nRight);
            ScaleAxis(true, m_extreme[0], PanOfPixel(R), PanOfPixel(nRight));
        }
        ComputeHandles();
    }
    m_pPath->Resample();
    RebuildFromPath();
}

// ---- Mouse

int CPanTiltGrid::HitPoint(const QPoint &pt) const
{
    for (int i = 0; i < m_points.size(); ++i) {
        // The area tested is the same 8-pixel square that Draw paints. Where points overlap, the
        // one with the lower index is hit.
        if (Square(m_points.at(i), 4, 3).contains(pt))
            return i;
    }
    return -1;
}

QPoint CPanTiltGrid::WrapCursor(const QPoint &ptIn)
{
    QPoint pt = ptIn;
    const int L = m_wrap.left(), T = m_wrap.top(), R = m_wrap.right(), B = m_wrap.bottom();
    const int W = R - L + 1, Hh = B - T + 1;
    bool bMoved = false;
    // At a border the pointer jumps to the other side as long as the value can still go on. The
    // drag origin shifts by the same width, so the travelled distance is unchanged: with a width
    // of 300, pointer 0 and origin 100 become 300 and 400, still -100. Once the value is at its
    // limit, the pointer is held at the border.
    if (pt.x() <= L) {
        if (m_nPan > 0) {
            pt.rx() += W;
            m_ptDragOrigin.rx() += W;
        } else {
            pt.setX(L);
        }
        bMoved = true;
    } else if (pt.x() >= R) {
        if (m_nPan < kMax) {
            pt.rx() -= W;
            m_ptDragOrigin.rx() -= W;
        } else {
            pt.setX(R);
        }
        bMoved = true;
    }
    // The top border is checked against kMax, because tilt rises towards the top.
    if (pt.y() <= T) {
        if (m_nTilt < kMax) {
            pt.ry() += Hh;
            m_ptDragOrigin.ry() += Hh;
        } else {
            pt.setY(T);
        }
        bMoved = true;
    } else if (pt.y() >= B) {
        if (m_nTilt > 0) {
            pt.ry() -= Hh;
            m_ptDragOrigin.ry() -= Hh;
        } else {
            pt.setY(B);
        }
        bMoved = true;
    }
    if (bMoved) {
        PointerControl()->MoveTo(mapToGlobal(pt));
        // Moving the pointer can come back as a mouse move of its own; mouseMoveEvent drops the
        // next one so that it does not count as a drag step.
        m_bSkipNextMove = true;
    }
    return pt;
}

void CPanTiltGrid::DragTo(const QPoint &ptIn)
{
    // Must run before the distance is computed, as it may shift m_ptDragOrigin.
    const QPoint pt = WrapCursor(ptIn);
    // Travel is scaled by m_fSpeed and added to the anchor: from an origin and anchor of 100, a
    // move to 120 at speed 0.5 yields 110.
    float fx = float(pt.x() - m_ptDragOrigin.x()) * m_fSpeed + float(m_ptAnchor.x());
    float fy = float(pt.y() - m_ptDragOrigin.y()) * m_fSpeed + float(m_ptAnchor.y());
    if (m_bOffsetDrag) {
        fx += float(m_ptOffset.x());
        fy += float(m_ptOffset.y());
    }
    const QPoint value = ValueOfDrag(fx, fy);
    m_nPan = value.x();
    m_nTilt = value.y();
    ApplyCurrentPoint();
    if (m_pOwner)
        m_pOwner->ShowValues(CoarsePan(), CoarseTilt(), FinePan(), FineTilt());
}

void CPanTiltGrid::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (!m_pEffect) {
        // With the right button the marker keeps its distance from the pointer and is moved
        // relative to where it was; with another button it jumps to the pointer.
        if (pEvent->button() == Qt::RightButton) {
            const QPoint marker = m_points.value(0);
            m_ptOffset = QPoint(marker.x() - pt.x() + 1, marker.y() - pt.y() + 1);
            m_bOffsetDrag = true;
        } else {
            m_bOffsetDrag = false;
        }
        m_ptDragOrigin = pt;
        m_ptAnchor = pt;
        m_wrap = rect();
        m_bPressed = true;
        PointerControl()->SetBlankCursor(true);
        // Applies the press as a drag of no distance, so a plain click already sets the position.
        // The origin, anchor and wrap area above have to be set by then.
        DragTo(pt);
        return;
    }
    switch (m_nMode) {
    case kGridDefault: {
        const int nHit = HitPoint(pt);
        if (nHit < 0)
            return;
        m_nCurrentPoint = nHit;
        m_nPan = Clamp16(m_pEffect->pointsX.at(nHit));
        m_nTilt = Clamp16(m_pEffect->pointsY.at(nHit));
        PushToParent();
        // The press only selects the point and sets the base for the drag; the point's value
        // changes with the first move.
        m_ptDragOrigin = pt;
        m_ptAnchor = pt;
        m_wrap = rect();
        PointerControl()->SetBlankCursor(true);
        m_bPressed = true;
        update();
        break;
    }
    case kGridStart: {
        const int nHit = HitPoint(pt);
        if (nHit < 0)
            return;
        m_nCurrentPoint = nHit;
        // Remembered apart from the current point, so that SetMode can select it again when this
        // mode is next chosen.
        m_nStartPoint = nHit;
        m_nPan = Clamp16(m_pEffect->pointsX.at(nHit));
        m_nTilt = Clamp16(m_pEffect->pointsY.at(nHit));
        PushToParent();
        update();
        break;
    }
    case kGridMove: {
        // A widget keeps receiving moves outside its area while a button is held, so the position
        // is cut to the grid here and in mouseMoveEvent.
        const QPoint clamped(std::clamp(pt.x(), 0, width() - 1), std::clamp(pt.y(), 0, height() - 1));
        m_ptLast = clamped;
        // Finds the handle anew, because the press may come before any move has been seen at this
        // spot.
        Hover(clamped);
        m_bPressed = true;
        break;
    }
    case kGridAdd: {
        const QPoint value = ValueOfPixel(pt);
        const int nIndex = m_pPath->AddPoint(value.x(), value.y());
        // A negative index means no point was added, so the path and the selection are left as
        // they are.
        if (nIndex < 0)
            return;
        m_nCurrentPoint = nIndex;
        m_pPath->Resample();
        RebuildFromPath();
        if (m_nMode == kGridMove)
            UpdateBoundingBox();
        break;
    }
    case kGridRemove: {
        const int nHit = HitPoint(pt);
        if (nHit < 0)
            return;
        // Removal stops at two points, which leaves a figure with at least one segment.
        if (PointCount() <= 2) {
            Prompts()->Message(this, QMessageBox::Information, QStringLiteral("Pan Tilt"),
                               QStringLiteral("You must keep 2 points at least..."), QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        m_pPath->RemovePoint(nHit);
        m_nCurrentPoint = 0;
        // With 5 points and the start at index 4, removing one leaves 4 points, so index 4 is gone
        // and the start returns to the first.
        if (m_nStartPoint >= m_pEffect->pointCount)
            m_nStartPoint = 0;
        m_pPath->Resample();
        RebuildFromPath();
        if (m_nMode == kGridMove)
            UpdateBoundingBox();
        break;
    }
    default:
        break;
    }
}

void CPanTiltGrid::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (m_bSkipNextMove) {
        m_bSkipNextMove = false;
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    if (!m_pEffect) {
        if (m_bPressed)
            DragTo(pt);
        return;
    }
    switch (m_nMode) {
    case kGridMove: {
        const QPoint clamped(std::clamp(pt.x(), 0, width() - 1), std::clamp(pt.y(), 0, height() - 1));
        if (m_bPressed) {
            ScaleOrMove(clamped);
            m_ptLast = clamped;
        } else {
            Hover(clamped);
        }
        break;
    }
    case kGridDefault: {
        if (!m_bPressed)
            return;
        const QPoint wrapped = WrapCursor(pt);
        const float fx = float(wrapped.x() - m_ptDragOrigin.x()) * m_fSpeed + float(m_ptAnchor.x());
        const float fy = float(wrapped.y() - m_ptDragOrigin.y()) * m_fSpeed + float(m_ptAnchor.y());
        const QPoint value = ValueOfDrag(fx, fy);
        m_nPan = value.x();
        m_nTilt = value.y();
        // Stored in the effect before ApplyCurrentPoint, which would otherwise reload the old
        // value of the point.
        SetPointValue(m_nCurrentPoint, m_nPan, m_nTilt);
        ApplyCurrentPoint();
        break;
    }
    default:
        break;
    }
}

void CPanTiltGrid::mouseReleaseEvent(QMouseEvent *)
{
    if (m_pEffect) {
        if (m_nMode == kGridDefault && m_bPressed) {
            // The pointer was hidden and may have wrapped during the drag, so it is put on the
            // edited point before it is shown again. The other modes with an effect do not hide
            // it.
            PointerControl()->MoveTo(mapToGlobal(m_points.value(m_nCurrentPoint)));
            PointerControl()->SetBlankCursor(false);
        }
    } else {
        m_bOffsetDrag = false;
        PointerControl()->MoveTo(mapToGlobal(m_points.value(0)));
        PointerControl()->SetBlankCursor(false);
    }
    m_bPressed = false;
}

// ---- Painting

void CPanTiltGrid::BuildBackground()
{
    const int w = kSize, h = kSize;
    m_background = QPixmap(w, h);
    m_background.fill(Qt::white);
    QPainter painter(&m_background);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    // Lines are spaced by a whole number of pixels, since w / 51 is an integer division. The
    // pattern goes into a pixmap once, so a repaint only copies it.
    for (int k = 1; k <= 50; ++k) {
        painter.drawLine(k * (w / 51), 0, k * (w / 51), h - 1);
        painter.drawLine(0, k * (h / 51), w - 1, k * (h / 51));
    }
    painter.setPen(QPen(QColor(160, 160, 160), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int cx = 25 * (w / 51) + 3, cy = 25 * (h / 51) + 3;
    painter.drawLine(cx, 0, cx, h - 1);
    painter.drawLine(0, cy, w - 1, cy);
    painter.drawRect(0, 0, w - 1, h - 1);
}

void CPanTiltGrid::Draw(QPainter &painter) const
{
    painter.drawPixmap(0, 0, m_background);
    if (!m_pEffect) {
        const QPoint pt = m_points.value(0);
        painter.drawPixmap(pt - QPoint(8, 8), m_cursor);
        return;
    }
    if (m_nMode == kGridMove) {
        painter.setPen(QPen(QColor(0, 90, 160), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_box);
    }
    if (!m_samples.isEmpty()) {
        painter.setPen(QPen(QColor(100, 100, 100), 1));
        painter.setBrush(Qt::NoBrush);
        // A polygon is closed by Qt from the last sample to the first, which shows the figure as a
        // loop. The squares of samples, then of points, and last the cursor are painted over it.
        painter.drawPolygon(m_samples.constData(), int(m_samples.size()));
    }
    painter.setPen(Qt::NoPen);
    for (const QPoint &pt : m_samples)
        painter.fillRect(Square(pt, 2, 1), QColor(138, 168, 228));
    for (const QPoint &pt : m_points)
        painter.fillRect(Square(pt, 4, 3), QColor(247, 182, 131));
    if (m_nCurrentPoint >= 0 && m_nCurrentPoint < m_points.size())
        painter.drawPixmap(m_points.at(m_nCurrentPoint) - QPoint(8, 8),
                           m_nMode == kGridStart ? m_startCursor : m_cursor);
}

void CPanTiltGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_bOverlayShown && !m_overlay.isNull()) {
        painter.drawPixmap(0, 0, m_overlay);
        const QRect marker = Square(m_ptMarker, 4, 3);
        painter.setPen(QColor(100, 100, 100));
        painter.setBrush(QColor(240, 20, 20));
        // drawRect with a pen one pixel wide covers one pixel more to the right and below than the
        // rectangle's size, so taking one off keeps the marker at 8 by 8.
        painter.drawRect(marker.adjusted(0, 0, -1, -1));
        return;
    }
    Draw(painter);
}
