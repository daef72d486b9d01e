/*
 * Draws a plan of fixtures and fixture matrices and lets the mouse select, drag and inspect them.
 * Item rectangles, the area and the grid are in scene units; mouse positions, the rubber band and
 * the cached background are in widget pixels, with m_fZoom as the factor between them. A press
 * hit-tests the items and starts either a drag or a rubber band, moves update whichever is
 * running, and the release ends it and emits selChanged. Area changes go through ResizeToArea,
 * which sizes the widget and rebuilds the background that paintEvent puts under the items.
 */
#include "views/fixturesview.h"
#include "model/file/picturefile.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/imainwindow.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/iprompts.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/show/viewsettings.h"
#include "settings/settings.h"
#include "views/fixtureitem.h"
#include "views/matrixitem.h"

namespace {

// False as well when there are no settings.
bool DrawColorsSetting()
{
    const CSettings *pSettings = GetSettings();
    return pSettings && pSettings->bDrawColors2D;
}

// The intensity of the colour effect being edited, -1 when there is none.
int EditedEffectIntensity()
{
    // The result goes to PaintLevels as its divisor. CFixtureShape::ScaleColor multiplies by 100 /
    // divisor, so 50 doubles each component, while -1 leaves the colour unchanged.
    IMainWindow *pMain = GetMainWindow();
    IEffectsWnd *pEffects = pMain ? pMain->EffectsWnd() : nullptr;
    return pEffects ? pEffects->ColorEffectIntensity() : -1;
}

const QPixmap &RubberBandFill()
{
    // Loaded at the first call, because a QPixmap needs the running GUI application and could not
    // be built during static initialisation.
    static const QPixmap picture(QStringLiteral(":/GDProject/Images/Fixtures/2D/Select.png"));
    return picture;
}

// Rounds toward zero, so a drag of -2.5 units gives -2 just as 2.5 gives 2.
int Trunc(double d)
{
    return int(std::trunc(d));
}

} // namespace

CFixturesView::CFixturesView(bool bPreviewMode, float fInitialZoom, QWidget *pParent)
    : QWidget(pParent)
    , m_bPreview(bPreviewMode)
    , m_fZoom(fInitialZoom)
{
    // Needs m_fZoom already set, since the widget size is computed from it.
    SetArea(600, 400);
    // Move events without a pressed button, for the tips.
    setMouseTracking(true);
}

CFixturesView::~CFixturesView()
{
    DeleteItems();
}

// The view owns the item from here on and deletes it in DeleteItems. List order is both the paint
// order and the order of hit tests.
void CFixturesView::AddItem(CFixtureItem *pItem)
{
    m_items.append(pItem);
}

void CFixturesView::AddMatrixItem(CMatrixItem *pItem)
{
    m_matrixItems.append(pItem);
}

// Only takes the item off the list. It is not deleted here, and DeleteItems no longer reaches it.
void CFixturesView::RemoveItem(CFixtureItem *pItem)
{
    m_items.removeOne(pItem);
}

void CFixturesView::RemoveMatrixItem(CMatrixItem *pItem)
{
    m_matrixItems.removeOne(pItem);
}

void CFixturesView::DeleteItems()
{
    // The fixtures may be gone already (a show is cleared before the view is
    // rebuilt): the items are deleted without looking at them.
    qDeleteAll(m_items);
    m_items.clear();
    qDeleteAll(m_matrixItems);
    m_matrixItems.clear();
}

void CFixturesView::Clear()
{
    DeleteItems();
    update();
}

void CFixturesView::SetArea(int nWidth, int nHeight)
{
    // The corners of a QRect are inclusive, hence the -1: a width of 600 spans 0 to 599.
    m_area = QRect(QPoint(0, 0), QPoint(nWidth - 1, nHeight - 1));
    ResizeToArea();
}

void CFixturesView::ResizeToArea()
{
    // An area without width or height leaves the widget size and the background as they were.
    if (m_area.right() < m_area.left() || m_area.bottom() < m_area.top())
        return;
    setFixedSize(Trunc(double(m_area.width()) * double(m_fZoom)), Trunc(double(m_area.height()) * double(m_fZoom)));
    BuildBackground();
}

// The rectangle starts at the origin, not at the leftmost item, and reaches the furthest right and
// bottom edges. Without items both edges stay at -1, which makes its width and height 0.
QRect CFixturesView::GetItemsRect() const
{
    int nRight = -1;
    int nBottom = -1;
    auto extend = [&](const CFixtureItem *pItem) {
        nRight = std::max(nRight, pItem->rect.right());
        nBottom = std::max(nBottom, pItem->rect.bottom());
    };
    for (const CFixtureItem *pItem : m_items)
        extend(pItem);
    for (const CMatrixItem *pItem : m_matrixItems)
        extend(pItem);
    return QRect(QPoint(0, 0), QPoint(nRight, nBottom));
}

void CFixturesView::FitSceneToItems()
{
    const QRect items = GetItemsRect();
    const int s = std::max(items.width(), items.height());
    // A square of twice the longer side, with minimums of 100 by 60. Items reaching 300 x 100 give
    // 600 x 600; no items give 100 x 60.
    m_area = QRect(QPoint(0, 0), QPoint(std::max(2 * s, 100) - 1, std::max(2 * s, 60) - 1));
    ResizeToArea();
}

// Replaces only the pixmap. A cached background shows the new picture after the next
// BuildBackground, and a null pixmap is skipped by DrawBackground.
void CFixturesView::LoadPicture()
{
    // The path comes from the project: only a regular picture file of
    // bounded size, never a FIFO that would hold the window in open().
    m_picture = QPixmap::fromImage(CPictureFile::Read(m_strPicturePath));
}

// Where the picture goes in the area: mode 0 stretches it over the whole area, mode 1 fits it with
// its proportions kept, and any other mode centres it at its own size.
QRect CFixturesView::PictureRect(const QRect &area, const QSize &picture, int nMode)
{
    const int aw = area.width();
    const int ah = area.height();
    const int pw = picture.width();
    const int ph = picture.height();
    if (nMode == 0)
        return area;
    if (nMode == 1) {
        // An empty picture would divide by zero below.
        if (pw <= 0 || ph <= 0)
            return QRect();
        const double sx = double(aw) / pw;
        const double sy = double(ah) / ph;
        // The smaller scale decides, so that the other side still fits. For an area of 600 x 400
        // and a picture of 300 x 100, sx is 2 and sy is 4: the width is filled, h2 is 200 and y is
        // 100.
        if (sy <= sx) {
            const int w2 = Trunc(pw * sy);
            const int x = area.left() + (aw - w2) / 2;
            return QRect(QPoint(x, area.top()), QPoint(x + w2 - 1, area.bottom()));
        }
        const int h2 = Trunc(ph * sx);
        const int y = area.top() + (ah - h2) / 2;
        return QRect(QPoint(area.left(), y), QPoint(area.right(), y + h2 - 1));
    }
    // A picture larger than the area gets a negative offset and sticks out evenly on both sides;
    // the clip in DrawBackground cuts it off.
    return QRect(QPoint(area.left() + (aw - pw) / 2, area.top() + (ah - ph) / 2), picture);
}

// Works in scene units, so the caller must have scaled the painter by the zoom.
void CFixturesView::DrawBackground(QPainter &painter) const
{
    painter.fillRect(m_area, m_backgroundColor);
    if (m_bDrawPicture && !m_picture.isNull()) {
        painter.save();
        // Intersecting keeps the exposed rectangle that paintEvent may have set as clip; the
        // default operation would replace it.
        painter.setClipRect(m_area, Qt::IntersectClip);
        painter.drawPixmap(PictureRect(m_area, m_picture.size(), m_nPictureMode), m_picture);
        painter.restore();
    }
    if (m_bDrawGrid && m_nGridSize > 0) {
        // A pen of width 0 is cosmetic: lines stay one pixel wide at every zoom.
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        const int g = m_nGridSize;
        // Lines lie on multiples of the grid size, the same positions MoveItem snaps to. The size
        // check above also keeps this division from meeting 0.
        for (int k = 1; k <= m_area.width() / g; ++k)
            painter.drawLine(QPoint(k * g, m_area.top()), QPoint(k * g, m_area.bottom()));
        for (int k = 1; k <= m_area.height() / g; ++k)
            painter.drawLine(QPoint(m_area.left(), k * g), QPoint(m_area.right(), k * g));
    }
}

// Has to run again after a change to anything DrawBackground uses, or paintEvent keeps showing the
// old pixmap.
void CFixturesView::BuildBackground()
{
    // Dropped first, so that a size over the limit or a failed allocation leaves no cache and
    // paintEvent draws directly.
    m_pBackground.reset();
    // Counted in 64 bits: 50000 x 50000 pixels would already overflow an int.
    const qint64 nPixels = qint64(width()) * height();
    if (nPixels > 0 && nPixels <= kMaxCachedPixels) {
        auto pBackground = std::make_unique<QPixmap>(size());
        if (!pBackground->isNull()) {
            QPainter painter(pBackground.get());
            painter.scale(m_fZoom, m_fZoom);
            DrawBackground(painter);
            painter.end();
            m_pBackground = std::move(pBackground);
        }
    }
    update();
}

// Paints from bottom to top: background, fixtures, matrices, rubber band, frame. Items get an
// unscaled painter together with the zoom.
void CFixturesView::paintEvent(QPaintEvent *pEvent)
{
    QPainter painter(this);
    const double dZoom = m_fZoom;
    if (m_pBackground) {
        painter.drawPixmap(0, 0, *m_pBackground);
    } else {
        // Too large to keep: only what is exposed is drawn.
        painter.fillRect(rect(), m_backgroundColor);
        painter.save();
        // Set before scaling, because the exposed rectangle is in widget pixels.
        painter.setClipRect(pEvent->rect());
        painter.scale(dZoom, dZoom);
        DrawBackground(painter);
        painter.restore();
    }

    // Preview mode draws the fixture items alone, without levels, and consults neither the
    // settings nor the show.
    if (m_bPreview) {
        for (CFixtureItem *pItem : std::as_const(m_items))
            pItem->Paint(painter, dZoom, false);
    } else {
        const bool bDrawColors = DrawColorsSetting();
        const CShow *pShow = GetShow();
        // The level colours corrected by the edited effect's intensity need both the locked
        // fixtures window and the colour setting. Otherwise Paint runs, with levels if the view is
        // live or the setting is on.
        if (pShow && pShow->IsFixturesWindowLocked() && bDrawColors) {
            const int nDivisor = EditedEffectIntensity();
            for (CFixtureItem *pItem : std::as_const(m_items))
                pItem->PaintLevels(painter, dZoom, nDivisor);
            for (CMatrixItem *pItem : std::as_const(m_matrixItems))
                pItem->PaintLevels(painter, dZoom, nDivisor);
        } else {
            const bool bLevels = m_bLive || bDrawColors;
            for (CFixtureItem *pItem : std::as_const(m_items))
                pItem->Paint(painter, dZoom, bLevels);
            for (CMatrixItem *pItem : std::as_const(m_matrixItems))
                pItem->Paint(painter, dZoom, bLevels);
        }
    }

    if (m_bRubberBand) {
        painter.drawPixmap(m_rubberBand, RubberBandFill());
        painter.setPen(CFixtureShape::kSelectionColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rubberBand);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen extends one pixel past the rectangle's right and
    // bottom, so width() - 2 puts it on the last visible column.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}

// Rounds to the nearest scene unit: at zoom 2, pixel 5 becomes 3. Using floor keeps the rounding
// direction the same for the negative positions of a drag beyond the left or top edge.
QPoint CFixturesView::ScenePoint(const QPoint &ptWidget) const
{
    const double dZoom = m_fZoom;
    return QPoint(int(std::floor(ptWidget.x() / dZoom + 0.5)), int(std::floor(ptWidget.y() / dZoom + 0.5)));
}

// Fixtures are tested before matrices, and the first hit ends the search. Selection changes made
// here by a left press are announced by the release.
void CFixturesView::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    m_ptPress = pt;
    const QPoint ptScene = ScenePoint(pt);
    const bool bRight = pEvent->button() == Qt::RightButton;
    const bool bShift = pEvent->modifiers().testFlag(Qt::ShiftModifier);
    // Ctrl toggles beams, and so does every click on a locked plan; a right
    // click always selects like a plain one before its menu.
    bool bToggle = m_bLocked || pEvent->modifiers().testFlag(Qt::ControlModifier);
    if (bToggle && bRight)
        bToggle = false;

    int nHitFixture = -1;
    int nHitMatrix = -1;
    bool bWasSelected = false;
    for (int i = 0; i < m_items.size() && nHitFixture < 0; ++i) {
        // Read before HitTest, which may change the selection. The loop stops at the hit, so the
        // value left over belongs to the item that was hit.
        bWasSelected = m_items[i]->bSelected;
        if (m_items[i]->HitTest(ptScene, bToggle))
            nHitFixture = i;
    }
    // A locked plan keeps matrices out of plain clicks: they are picked
    // whole with Shift or through the menu.
    if (nHitFixture < 0 && (!m_bLocked || bShift || bRight)) {
        for (int i = 0; i < m_matrixItems.size() && nHitMatrix < 0; ++i) {
            bWasSelected = m_matrixItems[i]->bSelected;
            if (m_matrixItems[i]->HitTest(ptScene, bToggle, bShift))
                nHitMatrix = i;
        }
    }
    if (nHitFixture < 0 && nHitMatrix < 0) {
        // The selection stays untouched until the release. The empty band lets a click without any
        // movement be recognised there.
        m_rubberBand = QRect();
        if (!bRight)
            m_bRubberBand = true;
        return;
    }
    // A press on an item already selected keeps the others, so that a
    // multi-selection can be dragged.
    if (!bToggle && !bWasSelected)
        DeselectOthers(nHitFixture, nHitMatrix);
    update();
    if (bRight) {
        ShowContextMenu(pt);
    } else if (!m_bLocked) {
        // The saved rectangles are the base of every MoveItem during the drag, so they must be
        // taken before m_bMoving is set.
        SaveItemRects();
        m_bMoving = true;
    }
}

void CFixturesView::mouseMoveEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (m_bRubberBand) {
        // Built from the smaller coordinates and absolute distances, so dragging up or left also
        // gives a positive size.
        m_rubberBand = QRect(std::min(m_ptPress.x(), pt.x()), std::min(m_ptPress.y(), pt.y()),
                             std::abs(pt.x() - m_ptPress.x()), std::abs(pt.y() - m_ptPress.y()));
        update();
        return;
    }
    if (m_bMoving) {
        const double dZoom = m_fZoom;
        // Measured from the press point rather than the previous event, so truncation does not add
        // up over a long drag. At zoom 2, 5 pixels move an item by 2 units.
        const int nDx = Trunc((pt.x() - m_ptPress.x()) / dZoom);
        const int nDy = Trunc((pt.y() - m_ptPress.y()) / dZoom);
        for (CFixtureItem *pItem : std::as_const(m_items)) {
            if (pItem->bSelected)
                MoveItem(pItem, nDx, nDy);
        }
        for (CMatrixItem *pItem : std::as_const(m_matrixItems)) {
            if (pItem->bSelected)
                MoveItem(pItem, nDx, nDy);
        }
        update();
        return;
    }
    if (!m_bHoverTips)
        return;
    const QString strTip = HoverText(ScenePoint(pt));
    if (strTip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(pt), strTip, this);
}

// The first item under the point decides, fixtures before matrices; one without its fixture or
// matrix gives an empty text, which hides the tip.
QString CFixturesView::HoverText(const QPoint &ptScene) const
{
    for (const CFixtureItem *pItem : m_items) {
        if (!pItem->rect.contains(ptScene))
            continue;
        const CFixture *pFixture = pItem->pFixture;
        if (!pFixture)
            return QString();
        // nAddress counts from 0 and the tip from 1: address 0 with 4 channels reads "1 - 4".
        const int nChannels = pFixture->pProfile ? pFixture->pProfile->GetNbChannel() : 0;
        return tr("%1 - #%2\n@ : %3 - %4")
            .arg(pFixture->strName)
            .arg(pFixture->nId)
            .arg(pFixture->nAddress + 1)
            .arg(pFixture->nAddress + nChannels);
    }
    for (const CMatrixItem *pItem : m_matrixItems) {
        if (!pItem->rect.contains(ptScene))
            continue;
        const CFixtureMatrix *pMatrix = pItem->pMatrix;
        if (!pMatrix)
            return QString();
        return tr("Matrix #%1 [%2 x %3]\n%4")
            .arg(pMatrix->nId)
            .arg(pMatrix->nRows)
            .arg(pMatrix->nColumns)
            .arg(pMatrix->pProfile ? pMatrix->pProfile->GetName() : QString());
    }
    return QString();
}

void CFixturesView::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (m_bRubberBand) {
        m_bRubberBand = false;
        const bool bToggle = m_bLocked || pEvent->modifiers().testFlag(Qt::ControlModifier);
        const bool bShift = pEvent->modifiers().testFlag(Qt::ShiftModifier);
        const double dZoom = m_fZoom;
        const int nLeft = Trunc(m_rubberBand.left() / dZoom);
        const int nTop = Trunc(m_rubberBand.top() / dZoom);
        // At zoom 2, a band starting at pixel 10 and 31 pixels wide covers scene units 5 to 19:
        // the width truncates to 15 and the inclusive corner takes off one.
        QRect band(QPoint(nLeft, nTop), QPoint(nLeft + Trunc(m_rubberBand.width() / dZoom) - 1,
                                               nTop + Trunc(m_rubberBand.height() / dZoom) - 1));
        // A click, or a band thinner than a scene unit, picks what is under
        // the release.
        if (band.right() < band.left() || band.bottom() < band.top()) {
            const QPoint ptScene = ScenePoint(pEvent->position().toPoint());
            band = QRect(ptScene, ptScene);
        }
        m_rubberBand = QRect();
        // Without toggling, the band replaces the selection, so the old one is cleared before the
        // items are tested.
        if (!bToggle)
            DeselectAll(false);
        bool bAny = false;
        // HitTestRect stands left of the || so that it runs for every item; the other way round,
        // the first hit would end the selecting.
        for (CFixtureItem *pItem : std::as_const(m_items))
            bAny = pItem->HitTestRect(band, bToggle) || bAny;
        for (CMatrixItem *pItem : std::as_const(m_matrixItems))
            bAny = pItem->HitTestRect(band, bToggle, bShift) || bAny;
        // A toggling band that meets nothing clears the selection too.
        if (!bAny && bToggle)
            DeselectAll(false);
        update();
    } else if (m_bMoving) {
        m_bMoving = false;
    }
    // Sent after drags and plain clicks as well, since a left press changes the selection without
    // a signal.
    emit selChanged();
}

void CFixturesView::DeselectAll(bool bRepaint)
{
    // No index equals -1, so no item is spared.
    DeselectOthers(-1, -1);
    if (bRepaint)
        update();
}

void CFixturesView::DeselectOthers(int nFixtureIndex, int nMatrixIndex)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (i != nFixtureIndex)
            m_items[i]->DeselectAll();
    }
    for (int i = 0; i < m_matrixItems.size(); ++i) {
        if (i != nMatrixIndex)
            m_matrixItems[i]->DeselectMember(-1);
    }
}

void CFixturesView::SaveItemRects()
{
    for (CFixtureItem *pItem : std::as_const(m_items))
        pItem->savedRect = pItem->rect;
    for (CMatrixItem *pItem : std::as_const(m_matrixItems))
        pItem->savedRect = pItem->rect;
}

void CFixturesView::MoveItem(CFixtureItem *pItem, int nDx, int nDy)
{
    QRect &r = pItem->rect;
    // Starts from the saved rectangle, so offsets replace each other instead of accumulating.
    r = pItem->savedRect.translated(nDx, nDy);
    if (m_bDrawGrid && m_bMagnet && m_nGridSize > 0)
        r.translate(-(r.left() % m_nGridSize), -(r.top() % m_nGridSize));
    ClampToArea(pItem);
}

// Shifts the item back by as much as it sticks out, without resizing it: a right edge of 610 in an
// area ending at 599 gives -11.
void CFixturesView::ClampToArea(CFixtureItem *pItem)
{
    QRect &r = pItem->rect;
    const int nDx = r.left() < m_area.left()     ? m_area.left() - r.left()
                    : r.right() > m_area.right() ? m_area.right() - r.right()
                                                 : 0;
    const int nDy = r.top() < m_area.top()         ? m_area.top() - r.top()
                    : r.bottom() > m_area.bottom() ? m_area.bottom() - r.bottom()
                                                   : 0;
    r.translate(nDx, nDy);
}

// Looks at fixture items only, not matrices. With nothing selected it returns the area's
// bottom-right corner.
QPoint CFixturesView::GetSelectedTopLeft() const
{
    QPoint pt(m_area.right(), m_area.bottom());
    for (const CFixtureItem *pItem : m_items) {
        if (!pItem->bSelected)
            continue;
        pt.setX(std::min(pt.x(), pItem->rect.left()));
        pt.setY(std::min(pt.y(), pItem->rect.top()));
    }
    return pt;
}

// The middle of the box around the selected fixtures' top-left corners, not around their full
// rectangles: corners (10, 20) and (110, 60) give (60, 40). With nothing selected the starting
// values average to the middle of the area.
QPoint CFixturesView::GetSelectedCenter() const
{
    QPoint ptMin(m_area.right(), m_area.bottom());
    QPoint ptMax(m_area.left(), m_area.top());
    for (const CFixtureItem *pItem : m_items) {
        if (!pItem->bSelected)
            continue;
        const QPoint pt = pItem->rect.topLeft();
        ptMin = QPoint(std::min(ptMin.x(), pt.x()), std::min(ptMin.y(), pt.y()));
        ptMax = QPoint(std::max(ptMax.x(), pt.x()), std::max(ptMax.y(), pt.y()));
    }
    return QPoint((ptMin.x() + ptMax.x()) / 2, (ptMin.y() + ptMax.y()) / 2);
}

void CFixturesView::SelectGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks)
{
    ApplyGroup(fixtures, masks, true);
}

void CFixturesView::DeselectGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks)
{
    ApplyGroup(fixtures, masks, false);
}

// Pairs fixtures and masks by index and ignores the surplus of the longer list. Null and unknown
// fixtures are skipped, and one repaint and one selChanged follow the whole group.
void CFixturesView::ApplyGroup(const QList<CFixture *> &fixtures, const QList<CBeamMask> &masks, bool bSelect)
{
    const qsizetype n = std::min(fixtures.size(), masks.size());
    for (qsizetype k = 0; k < n; ++k) {
        CFixture *pFixture = fixtures[k];
        if (!pFixture)
            continue;
        const CBeamMask &mask = masks[k];
        auto item = std::find_if(m_items.cbegin(), m_items.cend(),
                                 [pFixture](const CFixtureItem *pItem) { return pItem->pFixture == pFixture; });
        // A fixture with an item of its own is handled there; matrices are searched only for the
        // others, up to the first one that contains it.
        if (item != m_items.cend()) {
            if (bSelect)
                (*item)->SelectBeams(mask);
            else
                (*item)->DeselectBeams(mask);
            continue;
        }
        for (CMatrixItem *pItem : std::as_const(m_matrixItems)) {
            const int nMember = pItem->pMatrix ? int(pItem->pMatrix->fixtures.indexOf(pFixture)) : -1;
            if (nMember < 0)
                continue;
            if (bSelect)
                pItem->SelectMemberBeams(nMember, mask);
            else
                pItem->DeselectMemberBeams(nMember, mask);
            break;
        }
    }
    update();
    emit selChanged();
}

// Fields of settings that are not assigned here keep the caller's values.
void CFixturesView::GetViewSettings(CViewSettings &settings) const
{
    settings.rect = m_area;
    settings.fScale = m_fZoom;
    settings.bMoveLock = m_bLocked;
    settings.bDrawGrid = m_bDrawGrid;
    settings.bMagnetGrid = m_bMagnet;
    settings.backgroundColor = m_backgroundColor;
    settings.bDrawPicture = m_bDrawPicture;
    settings.strPicturePath = m_strPicturePath;
    settings.nPictureMode = m_nPictureMode;
}

void CFixturesView::ShowContextMenu(const QPoint &ptWidget)
{
    // Sent before the menu opens, because the press leading here may have changed the selection
    // and its release has not been handled yet.
    emit selChanged();
    QMenu menu(this);
    for (int i = 0; i < m_contextActions.size(); ++i) {
        // Separators go by position in the list, and null entries count, so an absent action must
        // keep its slot for the groups to stay in place.
        if (i == 2 || i == 4)
            menu.addSeparator();
        // QMenu does not take ownership of an added action, so the actions outlive this local
        // menu.
        if (m_contextActions[i])
            menu.addAction(m_contextActions[i]);
    }
    Prompts()->PopupMenu(menu, mapToGlobal(ptWidget));
}
