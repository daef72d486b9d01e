/*
 * Shows which scene each device button starts and lets the user change it by drag and menu.
 * LoadButtons fills the slots from the show, and painting and hit tests work from the slots and
 * from the rectangles resizeEvent lays out. A drop or the menu's remove action changes a slot here
 * and tells the owning window, which holds the current scene, the drag source and the writing
 * state. The slots only borrow the show's scenes, so a scene must be taken out with RemoveScene,
 * ClearButtons or a reload before it is deleted, since painting reads its name.
 */
#include "standalone/sabuttons.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/internalmimedata.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "standalone/standalonewnd.h"

namespace {

// The index is 0 for normal, 1 for disabled and 2 for hovered. The pictures are loaded on the
// first call because a QPixmap needs the running GUI application.
const QPixmap &Picture(int nKind)
{
    static const QPixmap pictures[3] = {QPixmap(QStringLiteral(":/GDProject/Images/StandAlone/Button.png")),
                                        QPixmap(QStringLiteral(":/GDProject/Images/StandAlone/ButtonDisable.png")),
                                        QPixmap(QStringLiteral(":/GDProject/Images/StandAlone/ButtonSel.png"))};
    return pictures[nKind];
}

} // namespace

CSaButtons::CSaButtons(CStandAloneWnd *pOwner)
    : QWidget(pOwner)
    , m_pOwner(pOwner)
{
    setAcceptDrops(true);
    LoadButtons(false);
}

CScene *CSaButtons::SceneOf(int nButton) const
{
    return nButton >= 0 && nButton < kButtons ? m_scenes[nButton] : nullptr;
}

// Rebuilds every slot from nothing, so a scene that left memory, lost its steps or has a button
// number outside 0 to 9 disappears from the buttons. With no show all slots stay empty.
void CSaButtons::LoadButtons(bool bRepaint)
{
    for (CScene *&pSlot : m_scenes)
        pSlot = nullptr;
    if (CShow *pShow = GetShow()) {
        // A later scene on the same button wins, as the device plays it.
        for (CScene *pScene : pShow->scenes) {
            if (!pScene || !pScene->InMemory() || pScene->Steps().isEmpty())
                continue;
            const int nButton = pScene->trigger.nButton;
            if (nButton >= 0 && nButton < kButtons)
                m_scenes[nButton] = pScene;
        }
    }
    if (bRepaint)
        update();
}

void CSaButtons::ClearButtons()
{
    for (CScene *&pSlot : m_scenes)
        pSlot = nullptr;
    update();
}

// Compares pointers only and does not read the scene, so a null or unknown scene changes no
// assignment.
void CSaButtons::RemoveScene(const CScene *pScene, bool bRepaint)
{
    for (CScene *&pSlot : m_scenes) {
        if (pSlot == pScene)
            pSlot = nullptr;
    }
    if (bRepaint)
        update();
}

void CSaButtons::SetButtonsEnabled(bool bEnable)
{
    if (bEnable == m_bEnabled)
        return;
    m_bEnabled = bEnable;
    setEnabled(bEnable);
    update();
}

// Centres a block of 300 by 120 pixels. The corner points are inclusive, so x to x + 39 is a
// button 40 wide, and its name field reaches 10 pixels further on both sides. In a widget 299 wide
// the buttons start at 10, 70, 130, 190 and 250. The rectangles are empty until the first resize,
// and index c + 5 lies directly below index c.
void CSaButtons::resizeEvent(QResizeEvent *)
{
    const int nTop = (height() - 119) / 2;
    const int nLeft = (width() - 299) / 2 + 10;
    for (int c = 0; c < 5; ++c) {
        const int x = nLeft + 60 * c;
        m_buttons[c] = QRect(QPoint(x, nTop), QPoint(x + 39, nTop + 39));
        m_names[c] = QRect(QPoint(x - 10, nTop + 40), QPoint(x + 49, nTop + 59));
        m_buttons[c + 5] = QRect(QPoint(x, nTop + 60), QPoint(x + 39, nTop + 99));
        m_names[c + 5] = QRect(QPoint(x - 10, nTop + 100), QPoint(x + 49, nTop + 119));
    }
    update();
}

void CSaButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPen grey(QColor(160, 160, 160));
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPointSize(12);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSize(8);
    for (int i = 0; i < kButtons; ++i) {
        // Disabled wins over hover, so a hover left from a drag does not show on a disabled
        // widget.
        const int nPicture = !m_bEnabled ? 1 : (i == m_nHover ? 2 : 0);
        painter.drawPixmap(m_buttons[i].topLeft(), Picture(nPicture));
        painter.setPen(Qt::black);
        painter.setFont(numberFont);
        painter.drawText(m_buttons[i], Qt::AlignCenter, tr("%1").arg(i + 1));
        if (m_bEnabled && m_scenes[i]) {
            painter.setFont(nameFont);
            painter.drawText(m_names[i], Qt::AlignCenter, m_scenes[i]->GetName());
        }
        painter.setPen(grey);
        // drawRect puts its right and bottom lines one pixel outside the given size; the shrink
        // keeps the frame inside the field.
        painter.drawRect(m_names[i].adjusted(0, 0, -1, -1));
    }
    painter.setPen(grey);
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
}

int CSaButtons::ButtonAt(const QPoint &pt) const
{
    for (int i = 0; i < kButtons; ++i) {
        if (m_buttons[i].contains(pt))
            return i;
    }
    return -1;
}

void CSaButtons::mousePressEvent(QMouseEvent *pEvent)
{
    if (!m_bEnabled || pEvent->button() != Qt::RightButton || m_pOwner->IsWriting())
        return;
    const int nButton = ButtonAt(pEvent->position().toPoint());
    if (nButton < 0 || !m_scenes[nButton])
        return;
    QMenu menu(this);
    QAction *pRemove =
        menu.addAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/Remove.png")), GetTradString(kTextRemove));
    // The button number travels in the action, and OnRemoveScene reads it back from its sender.
    pRemove->setData(nButton);
    connect(pRemove, &QAction::triggered, this, &CSaButtons::OnRemoveScene);
    if (IPrompts *pPrompts = Prompts())
        pPrompts->PopupMenu(menu, pEvent->globalPosition().toPoint());
}

void CSaButtons::OnRemoveScene()
{
    const auto *pAction = qobject_cast<const QAction *>(sender());
    if (!pAction || m_pOwner->IsWriting())
        return;
    const int nButton = pAction->data().toInt();
    // The slot is tested again because it may have been reloaded or cleared between the opening of
    // the menu and the choice.
    if (nButton < 0 || nButton >= kButtons || !m_scenes[nButton])
        return;
    // The owner needs the scene pointer, so it is told before the slot is emptied.
    m_pOwner->ClearSceneButton(m_scenes[nButton]);
    m_scenes[nButton] = nullptr;
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
    update();
}

bool CSaButtons::IsOwnSceneDrag(const QMimeData *pData) const
{
    // 1 and 2 mark the two scene tables as source; any other value means no drag of this window is
    // running, even if the format matches.
    const int nSource = m_pOwner->DragSource();
    return (nSource == 1 || nSource == 2) && CInternalMimeData::Accept(pData, QLatin1String(kSceneFormat));
}

void CSaButtons::SetHover(int nHover)
{
    if (nHover == m_nHover)
        return;
    m_nHover = nHover;
    update();
}

void CSaButtons::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (!m_bEnabled || m_pOwner->IsWriting() || !IsOwnSceneDrag(pEvent->mimeData())) {
        pEvent->ignore();
        return;
    }
    pEvent->acceptProposedAction();
}

void CSaButtons::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (!m_bEnabled || m_pOwner->IsWriting() || !IsOwnSceneDrag(pEvent->mimeData())) {
        pEvent->ignore();
        return;
    }
    // Between the buttons the hover becomes -1 but the drag stays accepted; a drop there assigns
    // nothing.
    SetHover(ButtonAt(pEvent->position().toPoint()));
    pEvent->acceptProposedAction();
}

void CSaButtons::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    SetHover(-1);
    pEvent->accept();
}

void CSaButtons::dropEvent(QDropEvent *pEvent)
{
    if (!m_bEnabled || m_pOwner->IsWriting() || !IsOwnSceneDrag(pEvent->mimeData())) {
        SetHover(-1);
        pEvent->ignore();
        return;
    }
    // The hover may be stale when no move came before the drop.
    const int nButton = ButtonAt(pEvent->position().toPoint());
    // The scene comes from the owner, not from the dragged data, so the current scene must not
    // change during the drag.
    CScene *pScene = m_pOwner->CurrentScene();
    if (nButton >= 0 && pScene) {
        // Emptying the scene's old slot first keeps it on one button at most: dragged from slot 2
        // to slot 5, it leaves 2 empty and replaces whatever 5 held. Repainting waits for the
        // update below.
        RemoveScene(pScene, false);
        m_scenes[nButton] = pScene;
        m_pOwner->AssignButton(nButton);
    }
    m_nHover = -1;
    update();
    pEvent->acceptProposedAction();
}
