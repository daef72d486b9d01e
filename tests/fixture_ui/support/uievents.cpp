/*
 * Builds Qt mouse, resize and drag events by hand and delivers them with sendEvent, so the
 * widget's handlers have run by the time a helper returns. The mouse helpers share SendMouse; the
 * enter, move and drop helpers keep a CInternalMimeData drag running for their own scope. Each
 * event goes straight to the given widget, with no hit test.
 */
#include "uievents.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "widgets/internalmimedata.h"

void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt, Qt::MouseButton eButton,
               Qt::KeyboardModifiers modifiers)
{
    // A move changes no button, and a release no longer counts its button as held. For the left
    // button, changed/held is left/left on a press, none/left on a move and left/none on a
    // release.
    const Qt::MouseButton eChanged = eType == QEvent::MouseMove ? Qt::NoButton : eButton;
    const Qt::MouseButtons held = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    QMouseEvent event(eType, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), eChanged, held, modifiers);
    QCoreApplication::sendEvent(pWidget, &event);
}

void Press(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers, Qt::MouseButton eButton)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, eButton, modifiers);
}

void MoveHeld(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers)
{
    SendMouse(pWidget, QEvent::MouseMove, pt, Qt::LeftButton, modifiers);
}

void Release(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers, Qt::MouseButton eButton)
{
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, eButton, modifiers);
}

void ResizeNow(QWidget *pWidget, const QSize &size)
{
    const QSize old = pWidget->size();
    pWidget->resize(size);
    // Qt holds back the resize event of a hidden widget until it is shown, so one is sent here; a
    // visible widget may get two.
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(pWidget, &event);
}

namespace {

// The drag runs for as long as the object lives.
struct SRunningDrag
{
    // Tied to scope, so that the early returns in DropHere end the drag too.
    explicit SRunningDrag(const QMimeData *pData) { CInternalMimeData::BeginDrag(pData); }
    ~SRunningDrag() { CInternalMimeData::EndDrag(); }
};

} // namespace

bool EnterHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData)
{
    SRunningDrag drag(pData);
    // A new enter event counts as ignored, so the target has to accept it.
    QDragEnterEvent enter(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &enter);
    return enter.isAccepted();
}

bool MoveHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData)
{
    SRunningDrag drag(pData);
    QDragMoveEvent move(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    // Accepted beforehand, as after a good enter: a target without a move handler keeps the drag,
    // and one that refuses must call ignore().
    move.accept();
    QCoreApplication::sendEvent(pTarget, &move);
    return move.isAccepted();
}

void LeaveHere(QWidget *pTarget)
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(pTarget, &leave);
}

Qt::DropAction DropHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData, Qt::KeyboardModifiers modifiers)
{
    SRunningDrag drag(pData);
    QDragEnterEvent enter(pt, Qt::MoveAction, pData, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(pTarget, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(pt, Qt::MoveAction, pData, Qt::LeftButton, modifiers);
    move.accept();
    QCoreApplication::sendEvent(pTarget, &move);
    if (!move.isAccepted()) {
        // The target had accepted the enter, so it is told that the drag is gone.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(pTarget, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(pt), Qt::MoveAction, pData, Qt::LeftButton, modifiers);
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(pTarget, &drop);
    // The handler may have changed the action, so the event's final one is returned.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
