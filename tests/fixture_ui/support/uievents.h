#pragma once

#include <QEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// Mouse and drop events delivered straight to a widget, as a user's hand
// would send them.
void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt, Qt::MouseButton eButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Press(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           Qt::MouseButton eButton = Qt::LeftButton);
// A move with the left button held.
void MoveHeld(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Release(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton eButton = Qt::LeftButton);
// Resizes a widget and delivers the resize at once, shown or not.
void ResizeNow(QWidget *pWidget, const QSize &size);

// Enter, move and drop at one point with these keys held, as the data's
// own running drag (for CInternalMimeData); the drop's accepted action, or
// IgnoreAction when refused anywhere on the way.
Qt::DropAction DropHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Only the enter, or the enter and a move, of such a drag.
bool EnterHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData);
bool MoveHere(QWidget *pTarget, const QPoint &pt, const QMimeData *pData);
void LeaveHere(QWidget *pTarget);
