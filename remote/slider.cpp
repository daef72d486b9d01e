/*
 * Maps a vertical position to a level and back, and paints track, fill and cursor from pictures.
 * Presses and drags go through SetValueFromY, which stores, emits and repaints; SetValue does the
 * same without the signal.
 */
#include "remote/slider.h"

#include "remote/tabrinolook.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CSlider::CSlider(int nColor, QWidget *pParent)
    : QWidget(pParent)
    , m_strFillBottom(QStringLiteral("slider") + CTabrinoLook::ColorName(nColor) + QStringLiteral("Bot"))
    , m_strFillCentre(QStringLiteral("slider") + CTabrinoLook::ColorName(nColor) + QStringLiteral("Center"))
{
    setFixedWidth(kWidth);
}

void CSlider::SetValue(int nValue)
{
    m_nValue = nValue;
    update();
}

void CSlider::SetValueFromY(int y)
{
    const int nTop = 18;
    const int nBottom = height() - 17;
    if (y < nTop) {
        m_nValue = 255;
    } else if (y > nBottom) {
        m_nValue = 0;
    } else {
        // A slider too short for its track must not divide by zero or less.
        const int nSpan = std::max(1, nBottom - nTop + 1);
        // At a height of 234, nBottom is 217 and nSpan 200, so y = 117 gives 100 * 255 / 200 =
        // 127.
        m_nValue = (nBottom - y) * 255 / nSpan;
    }
    emit valueChanged(m_nValue);
    update();
}

// Goes the other way: 127 at height 234 gives 217 - 99 = 118. Integer division can put the cursor
// a pixel from the finger.
int CSlider::CursorCentre(int nValue, int nHeight)
{
    return (nHeight - 17) - nValue * (nHeight - 34) / 255;
}

void CSlider::mousePressEvent(QMouseEvent *pEvent)
{
    m_bPressed = true;
    SetValueFromY(pEvent->position().toPoint().y());
}

void CSlider::mouseMoveEvent(QMouseEvent *pEvent)
{
    // Moves keep coming when a drag leaves the widget; positions beyond the track end at 0 or 255.
    if (m_bPressed)
        SetValueFromY(pEvent->position().toPoint().y());
}

void CSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_bPressed = false;
}

void CSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The track in the middle of the wider hit area.
    painter.translate((width() - kPictureWidth) / 2, 0);
    const int nHeight = height();
    painter.drawPixmap(0, 0, CTabrinoLook::Picture(QStringLiteral("sliderTop")));
    painter.drawPixmap(QRect(0, 10, kPictureWidth, nHeight - 20),
                       CTabrinoLook::Picture(QStringLiteral("sliderCenter")));
    painter.drawPixmap(0, nHeight - 11, CTabrinoLook::Picture(QStringLiteral("sliderBot")));
    const int nCursor = CursorCentre(m_nValue, nHeight);
    // At 0 the plain track stays visible; otherwise the fill runs down from the cursor's centre.
    if (m_nValue > 0) {
        painter.drawPixmap(QRect(0, nCursor, kPictureWidth, nHeight - nCursor - 10),
                           CTabrinoLook::Picture(m_strFillCentre));
        painter.drawPixmap(0, nHeight - 11, CTabrinoLook::Picture(m_strFillBottom));
    }
    painter.drawPixmap(0, nCursor - 17, CTabrinoLook::Picture(QStringLiteral("sliderCursor")));
}
