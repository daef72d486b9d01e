/*
 * Keeps the entries of one list, lays them out in two columns, paints them and turns mouse input
 * into requests. SetItems rebuilds the entries and SetItemState changes one; a tap only emits
 * stateChanged, so the painted state waits for a later call of either. Left-button events also go
 * to the viewport's QScroller, while the stored press index decides at release whether the gesture
 * was a tap. The context menu stores the index of its entry, which the slots check before they
 * change that entry and emit the new value.
 */
#include "remote/scenelist.h"

#include "remote/clientprompt.h"
#include "remote/clientsettings.h"
#include "remote/tabrinolook.h"
#include "remote/tabrinotouch.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScroller>

namespace {

const QColor kDefaultColor(120, 120, 120);

const QPen &GreyPen()
{
    static const QPen pen(QColor(180, 180, 180));
    return pen;
}

const QPen &WhitePen()
{
    static const QPen pen(Qt::white);
    return pen;
}

// Blue marks the scenes list, green the programs list: the fill behind a
// playing entry's white text and the number of an idle entry on the light
// background, dark enough to read at a contrast above 4.5:1 either way.
QColor ListColor(bool bScenes)
{
    return bScenes ? QColor(30, 90, 200) : QColor(0, 120, 0);
}

const QPen &ListPen(bool bScenes)
{
    static const QPen blue(ListColor(true));
    static const QPen green(ListColor(false));
    return bScenes ? blue : green;
}

} // namespace

CSceneList::CSceneList(bool bScenes, IClientPrompt &prompt, QWidget *pParent)
    : QWidget(pParent)
    , m_bScenes(bScenes)
    , m_prompt(prompt)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString CSceneList::DefaultIconPath() const
{
    return CTabrinoLook::PicturePath(m_bScenes ? QStringLiteral("SceneIcon") : QStringLiteral("ProgramIcon"));
}

void CSceneList::SetItems(const QList<CRemoteItem> &lstItems, const CClientSettings &settings)
{
    m_lstItems.clear();
    for (const CRemoteItem &remote : lstItems) {
        CSceneListItem item;
        // Names arrive as bytes from the network: invalid sequences become
        // replacement characters, never anything else.
        item.sName = QString::fromUtf8(remote.baName);
        item.nId = remote.nId;
        item.bState = remote.bState;
        // The defaults go in before the settings are asked, so whatever the settings leave alone
        // keeps them. The icon is loaded last because its path may have been replaced.
        item.color = kDefaultColor;
        item.sIconPath = DefaultIconPath();
        if (m_bScenes)
            settings.GetSceneParams(item.nId, item.sName, item.sIconPath, item.color);
        else
            settings.GetProgramParams(item.nId, item.sName, item.sIconPath, item.color);
        item.icon = CTabrinoLook::PictureAt(item.sIconPath, QSize(CTabrinoLook::kIconSide, CTabrinoLook::kIconSide));
        m_lstItems.append(item);
    }
    Layout();
}

// Turning a scene on clears all the others, while turning one off touches only that entry. An id
// that is not in the list changes nothing.
void CSceneList::SetItemState(const CRemoteItem &remote)
{
    for (int i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i].nId != remote.nId)
            continue;
        m_lstItems[i].bState = remote.bState;
        if (m_bScenes && remote.bState)
            SwitchOthersOff(i);
        update();
        return;
    }
}

void CSceneList::SwitchOthersOff(int nIndex)
{
    for (int i = 0; i < m_lstItems.size(); ++i) {
        if (i != nIndex)
            m_lstItems[i].bState = false;
    }
}

void CSceneList::Layout()
{
    // With a width of 400, nHalf is 200 and nStep 199: the left column covers x 0 to 198 and the
    // right one 199 to 397. Rows follow every 53 pixels, so neighbours touch without overlapping.
    const int nHalf = width() / 2;
    const int nStep = nHalf - 1;
    QRect rect(QPoint(0, 0), QPoint(nHalf - 2, kRowHeight - 1));
    for (int i = 0; i < m_lstItems.size(); ++i) {
        m_lstItems[i].rect = rect;
        // Even entries fill the left column, odd ones the right.
        if (i % 2 == 0)
            rect.translate(nStep, 0);
        else
            rect.translate(-nStep, kRowHeight);
    }
    // A scroll area that resizes its widget to the viewport still respects this minimum, which is
    // what keeps a long list taller than the viewport and so scrollable.
    setMinimumHeight(m_lstItems.isEmpty() ? 0 : m_lstItems.last().rect.bottom());
    update();
}

// The rectangles depend on the width alone, so a resize caused only by the new minimum height
// gives the same layout and the exchange ends there.
void CSceneList::resizeEvent(QResizeEvent *)
{
    Layout();
}

void CSceneList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < m_lstItems.size(); ++i) {
        const CSceneListItem &item = m_lstItems.at(i);
        const QRect &rect = item.rect;
        const int x1 = rect.left();
        const int y1 = rect.top();
        const int x2 = rect.right();
        const int y2 = rect.bottom();
        painter.setPen(GreyPen());
        painter.drawRect(rect);
        const QRect nameRect = NameRect(rect);
        const QString strName = NameAsDrawn(i);
        painter.setFont(CTabrinoLook::NameFont());
        if (item.bState) {
            // drawRect strokes one pixel past the right and bottom of the rectangle, so a fill
            // that starts one pixel in and ends at x2, y2 leaves the outline whole.
            painter.fillRect(QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2, y2)), ListColor(m_bScenes));
            painter.setPen(WhitePen());
            painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, strName);
            painter.drawPixmap(x2 - 30, y1 + 6, CTabrinoLook::Picture(QStringLiteral("CheckBoxSel")));
        } else {
            painter.setPen(QPen(item.color));
            painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, strName);
            painter.drawPixmap(x2 - 30, y1 + 6, CTabrinoLook::Picture(QStringLiteral("CheckBox")));
            painter.setPen(ListPen(m_bScenes));
        }
        // The number takes the pen left by the branch above: white on the fill of a playing entry,
        // the list's colour on an idle one.
        painter.setFont(CTabrinoLook::ValueFont());
        painter.drawText(QRect(QPoint(x2 - 40, y2 - 21), QPoint(x2 - 1, y2 - 2)), Qt::AlignCenter,
                         tr("#%1").arg(item.nId));
        painter.drawPixmap(x1 + 10, y1 + (kRowHeight - item.icon.height()) / 2, item.icon);
    }
}

// Keeps 60 pixels free on the left for the icon and 40 on the right for the check box and number:
// an entry from x 0 to 198 has its name between 60 and 158.
QRect CSceneList::NameRect(const QRect &itemRect)
{
    return QRect(QPoint(itemRect.left() + 60, itemRect.top()), QPoint(itemRect.right() - 40, itemRect.bottom()));
}

// Measures with the font and rectangle that paintEvent draws with; if one side changes alone, the
// shortened name no longer fits its place. An index outside the list gives an empty string.
QString CSceneList::NameAsDrawn(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_lstItems.size())
        return QString();
    const CSceneListItem &item = m_lstItems.at(nIndex);
    // Cut at a whole letter with an ellipsis, never in the middle of one.
    return QFontMetrics(CTabrinoLook::NameFont()).elidedText(item.sName, Qt::ElideRight, NameRect(item.rect).width());
}

// Returns -1 for a point on no entry, such as the empty cell beside the last entry of an odd
// count.
int CSceneList::ItemAt(const QPoint &pos) const
{
    for (int i = 0; i < m_lstItems.size(); ++i) {
        if (m_lstItems[i].rect.contains(pos))
            return i;
    }
    return -1;
}

// The parent counts only if the grandparent is a scroll area that names it as its viewport.
// Without one the list still takes taps, as both callers check for null.
QWidget *CSceneList::Viewport() const
{
    QWidget *pViewport = parentWidget();
    if (!pViewport)
        return nullptr;
    auto *pArea = qobject_cast<QAbstractScrollArea *>(pViewport->parentWidget());
    return pArea && pArea->viewport() == pViewport ? pViewport : nullptr;
}

void CSceneList::FeedScroller(int nInput, QMouseEvent *pEvent)
{
    QWidget *pViewport = Viewport();
    if (!pViewport)
        return;
    // Positions are given relative to the viewport, which stays put; the list itself moves under
    // the finger, so its own coordinates would feed the scrolling back into the drag. The scroller
    // needs the timestamps to work out the speed.
    QScroller::scroller(pViewport)->handleInput(static_cast<QScroller::Input>(nInput),
                                                pViewport->mapFromGlobal(pEvent->globalPosition()),
                                                qint64(pEvent->timestamp()));
}

void CSceneList::mousePressEvent(QMouseEvent *pEvent)
{
    emit mousePressed();
    const int nIndex = ItemAt(pEvent->position().toPoint());
    if (pEvent->button() == Qt::RightButton) {
        if (nIndex >= 0)
            OpenMenu(nIndex, pEvent->globalPosition().toPoint());
        return;
    }
    // A press on a list still gliding only stops it.
    QWidget *pViewport = Viewport();
    // Read before the press is fed to the scroller, because that input changes the scroller's
    // state.
    const bool bGliding = pViewport && QScroller::scroller(pViewport)->state() == QScroller::Scrolling;
    m_nPressIndex = bGliding ? -1 : nIndex;
    // Kept in global coordinates, so the distance moved stays right while the list scrolls.
    m_pressPos = pEvent->globalPosition();
    // Only the finger (or the left button) drags the list.
    if (pEvent->button() == Qt::LeftButton)
        FeedScroller(QScroller::InputPress, pEvent);
}

void CSceneList::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!(pEvent->buttons() & Qt::LeftButton))
        return;
    // Once the finger has gone too far the press is dropped for good; coming back to the start
    // does not make it a tap again.
    if (!CTabrinoTouch::IsWithinSlop(m_pressPos, pEvent->globalPosition()))
        m_nPressIndex = -1;
    FeedScroller(QScroller::InputMove, pEvent);
}

void CSceneList::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() == Qt::RightButton)
        return;
    // Fed before the tap checks, since the scroller must see the end of a drag even when no entry
    // is switched.
    if (pEvent->button() == Qt::LeftButton)
        FeedScroller(QScroller::InputRelease, pEvent);
    // Taken and cleared first, so no early return leaves a press behind. The index is still
    // compared with the size, as SetItems may have shortened the list since the press.
    const int nIndex = m_nPressIndex;
    m_nPressIndex = -1;
    // Only a tap that ends on the entry it began on switches it: a swipe
    // over a long list never starts a scene.
    if (nIndex < 0 || nIndex >= m_lstItems.size() ||
        !CTabrinoTouch::IsWithinSlop(m_pressPos, pEvent->globalPosition()) ||
        ItemAt(pEvent->position().toPoint()) != nIndex)
        return;
    // The entry changes when the desktop says so: a press that never
    // reached it, or that it did not carry out, is never shown as done.
    // Entries of the exclusive list are switched off by the same answer.
    const CSceneListItem &item = m_lstItems.at(nIndex);
    // Asks for the opposite of the state shown: two quick taps on an idle entry both ask for on if
    // no answer came between them.
    emit stateChanged(item.nId, !item.bState);
}

void CSceneList::OpenMenu(int nIndex, const QPoint &globalPos)
{
    // Must be set before the menu opens, because the slots find their entry through it.
    m_nContextIndex = nIndex;
    QMenu menu(this);
    QAction *pRename = menu.addAction(QIcon(CTabrinoLook::PicturePath(QStringLiteral("Text"))), tr("Rename"));
    pRename->setData(nIndex);
    connect(pRename, &QAction::triggered, this, &CSceneList::OnRename);
    QAction *pColor = menu.addAction(QIcon(CTabrinoLook::PicturePath(QStringLiteral("Color"))), tr("Color"));
    pColor->setData(nIndex);
    connect(pColor, &QAction::triggered, this, &CSceneList::OnColor);
    menu.addSeparator();
    QAction *pSceneIcon = menu.addAction(QIcon(CTabrinoLook::PicturePath(QStringLiteral("SceneIcon"))), QString());
    // Here the data is the chosen icon, 0 or 1, not an entry index; OnIcon reads it back.
    pSceneIcon->setData(0);
    connect(pSceneIcon, &QAction::triggered, this, &CSceneList::OnIcon);
    QAction *pProgramIcon = menu.addAction(QIcon(CTabrinoLook::PicturePath(QStringLiteral("ProgramIcon"))), QString());
    pProgramIcon->setData(1);
    connect(pProgramIcon, &QAction::triggered, this, &CSceneList::OnIcon);
    // The menu and its actions are destroyed when this method returns, so PopupMenu has to be done
    // with them by then.
    m_prompt.PopupMenu(menu, globalPos);
}

// The slots are public and can run with no menu opened before, when the index is still -1, or
// after the list has become shorter.
bool CSceneList::HasContextItem() const
{
    return m_nContextIndex >= 0 && m_nContextIndex < m_lstItems.size();
}

void CSceneList::OnRename()
{
    if (!HasContextItem())
        return;
    CSceneListItem &item = m_lstItems[m_nContextIndex];
    // The prompt edits a copy, so a cancelled or empty answer leaves the old name.
    QString strName = item.sName;
    if (!m_prompt.Text(tr("Rename"), tr("Name :"), strName) || strName.isEmpty())
        return;
    item.sName = strName;
    update();
    emit nameChanged(item.nId, strName);
}

void CSceneList::OnColor()
{
    if (!HasContextItem())
        return;
    CSceneListItem &item = m_lstItems[m_nContextIndex];
    const QColor color = m_prompt.Color(item.color);
    if (!color.isValid())
        return;
    item.color = color;
    update();
    emit colorChanged(item.nId, color);
}

void CSceneList::OnIcon()
{
    if (!HasContextItem())
        return;
    // sender() is null when the slot is called directly, and then nothing changes.
    const auto *pAction = qobject_cast<const QAction *>(sender());
    if (!pAction)
        return;
    const int nIcon = pAction->data().toInt();
    if (nIcon != 0 && nIcon != 1)
        return;
    CSceneListItem &item = m_lstItems[m_nContextIndex];
    item.sIconPath =
        CTabrinoLook::PicturePath(nIcon == 0 ? QStringLiteral("SceneIcon") : QStringLiteral("ProgramIcon"));
    // The pixmap is what gets painted and the path is what gets emitted, so both have to change
    // together.
    item.icon = CTabrinoLook::PictureAt(item.sIconPath, QSize(CTabrinoLook::kIconSide, CTabrinoLook::kIconSide));
    update();
    emit iconChanged(item.nId, item.sIconPath);
}
