/*
 * Draws four picture buttons and turns finger taps on them into command signals. A press records
 * its button and position, a move beyond the touch slop cancels it, and the release checks the
 * tap, changes the flags and emits the signal. Painting reads the same flags, so a change to them
 * has to be followed by update().
 */
#include "remote/commandwnd.h"

#include "remote/tabrinolook.h"
#include "remote/tabrinotouch.h"

#include <QMouseEvent>
#include <QPainter>

CCommandWnd::CCommandWnd(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedSize(110, 320);
}

void CCommandWnd::SetState(bool bWhite, bool bBlack, bool bPause)
{
    m_bWhite = bWhite;
    m_bBlack = bBlack;
    m_bPause = bPause;
    update();
}

int CCommandWnd::ButtonAt(const QPoint &pos)
{
    // The index found here is returned as an EButton value, so the order must match that enum. A
    // point in a gap, such as (50, 80) between White and Black, gives -1.
    const QRect aRects[] = {WhiteRect(), BlackRect(), NextRect(), PauseRect()};
    for (int i = 0; i < 4; ++i) {
        if (aRects[i].contains(pos))
            return i;
    }
    return -1;
}

void CCommandWnd::mousePressEvent(QMouseEvent *pEvent)
{
    emit mousePressed();
    m_pressPos = pEvent->position();
    m_nPressed = ButtonAt(pEvent->position().toPoint());
    // Next shows pressed while the finger is on it.
    if (m_nPressed == ButtonNext) {
        m_bNext = true;
        update();
    }
}

void CCommandWnd::mouseMoveEvent(QMouseEvent *pEvent)
{
    // A cancelled press stays cancelled: sliding back onto the button does not revive it.
    if (m_nPressed >= 0 && !CTabrinoTouch::IsWithinSlop(m_pressPos, pEvent->position()))
        CancelPress();
}

void CCommandWnd::CancelPress()
{
    m_nPressed = -1;
    if (m_bNext) {
        m_bNext = false;
        update();
    }
}

void CCommandWnd::mouseReleaseEvent(QMouseEvent *pEvent)
{
    // A button acts when the finger leaves it, and only after a tap: a
    // finger that slid off or moved on does nothing.
    const int nButton = m_nPressed;
    m_nPressed = -1;
    const bool bTap = nButton >= 0 && CTabrinoTouch::IsWithinSlop(m_pressPos, pEvent->position()) &&
                      ButtonAt(pEvent->position().toPoint()) == nButton;
    if (m_bNext) {
        m_bNext = false;
        update();
    }
    if (!bTap)
        return;
    switch (nButton) {
    case ButtonWhite:
        m_bWhite = !m_bWhite;
        // Only the tapped button is signalled. With Black on, a tap on White emits
        // whiteChanged(true) and no blackChanged(false), so a listener must apply the exclusion
        // itself.
        if (m_bWhite)
            m_bBlack = false;
        emit whiteChanged(m_bWhite);
        break;
    case ButtonBlack:
        m_bBlack = !m_bBlack;
        if (m_bBlack)
            m_bWhite = false;
        emit blackChanged(m_bBlack);
        break;
    case ButtonNext:
        // Sent once per tap, with true; m_bNext is already false by now.
        emit nextChanged(true);
        break;
    case ButtonPause:
        m_bPause = !m_bPause;
        emit pauseChanged(m_bPause);
        break;
    default:
        break;
    }
    update();
}

void CCommandWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto Button = [&painter](const QRect &rect, bool bOn, const QString &strName) {
        painter.drawPixmap(rect.topLeft(), CTabrinoLook::Picture(bOn ? strName + QStringLiteral("Sel") : strName));
    };
    Button(WhiteRect(), m_bWhite, QStringLiteral("White"));
    Button(BlackRect(), m_bBlack, QStringLiteral("Black"));
    Button(NextRect(), m_bNext, QStringLiteral("Next"));
    Button(PauseRect(), m_bPause, QStringLiteral("Pause"));
}
