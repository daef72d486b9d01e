#include "remote/commandwnd.h"

#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

CCommandWnd::CCommandWnd(QWidget* pParent) : QWidget(pParent)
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

void CCommandWnd::mousePressEvent(QMouseEvent* pEvent)
{
    emit mousePressed();
    const QPoint pos = pEvent->position().toPoint();
    if (WhiteRect().contains(pos)) {
        m_bWhite = !m_bWhite;
        if (m_bWhite)
            m_bBlack = false;
        emit whiteChanged(m_bWhite);
    } else if (BlackRect().contains(pos)) {
        m_bBlack = !m_bBlack;
        if (m_bBlack)
            m_bWhite = false;
        emit blackChanged(m_bBlack);
    } else if (NextRect().contains(pos)) {
        m_bNext = true;
        emit nextChanged(true);
    } else if (PauseRect().contains(pos)) {
        m_bPause = !m_bPause;
        emit pauseChanged(m_bPause);
    } else {
        return;
    }
    update();
}

void CCommandWnd::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bNext)
        return;
    m_bNext = false;
    update();
}

void CCommandWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto Button = [&painter](const QRect& rect, bool bOn, const QString& strName) {
        painter.drawPixmap(rect.topLeft(), CTabrinoLook::Picture(bOn ? strName + QStringLiteral("Sel") : strName));
    };
    Button(WhiteRect(), m_bWhite, QStringLiteral("White"));
    Button(BlackRect(), m_bBlack, QStringLiteral("Black"));
    Button(NextRect(), m_bNext, QStringLiteral("Next"));
    Button(PauseRect(), m_bPause, QStringLiteral("Pause"));
}
