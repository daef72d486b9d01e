/*
 * Press, move and release all turn the pointer position into a value through ValueAtPosition and
 * do not call QSlider's own mouse handling, which would page. Keys change this slider or a linked
 * partner, and what is not handled here goes to QSlider.
 */
#include "widgets/gdslider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

CGDSlider::CGDSlider(Qt::Orientation eOrientation, QWidget *pParent)
    : QSlider(eOrientation, pParent)
{}

int CGDSlider::ValueAtPosition(const QPoint &pt) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int nFirst, nLast, nLength, nPos;
    if (orientation() == Qt::Horizontal) {
        nFirst = groove.x();
        nLast = groove.right();
        nLength = handle.width();
        nPos = pt.x();
    } else {
        nFirst = groove.y();
        nLast = groove.bottom();
        nLength = handle.height();
        nPos = pt.y();
    }
    // The handle's length is taken off the groove, since its leading edge cannot travel further.
    // With a groove from 0 to 99, a handle of 10 and a range of 0 to 100, the span is 90: position
    // 45 gives 50, and 90 or more gives 100. An upside-down slider counts from the other end.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), nPos - nFirst, (nLast - nLength + 1) - nFirst,
                                           option.upsideDown);
}

void CGDSlider::mousePressEvent(QMouseEvent *pEvent)
{
    setSliderPosition(ValueAtPosition(pEvent->position().toPoint()));
    setSliderDown(true);
    pEvent->accept();
}

void CGDSlider::mouseReleaseEvent(QMouseEvent *pEvent)
{
    setSliderPosition(ValueAtPosition(pEvent->position().toPoint()));
    // Ends the press begun in mousePressEvent; with tracking off, this is where the last position
    // becomes the value.
    setSliderDown(false);
    pEvent->accept();
}

void CGDSlider::mouseMoveEvent(QMouseEvent *pEvent)
{
    setSliderPosition(ValueAtPosition(pEvent->position().toPoint()));
    pEvent->accept();
}

void CGDSlider::keyPressEvent(QKeyEvent *pEvent)
{
    const auto step = [](CGDSlider *pPartner, int nDelta) {
        // The focus moves along with the step, so the next arrow key is handled by the partner and
        // follows the partner's own links.
        pPartner->setFocus(Qt::OtherFocusReason);
        pPartner->setValue(pPartner->value() + nDelta);
    };
    switch (pEvent->key()) {
    case Qt::Key_Plus:
        // setValue keeps to the range, so 98 + 5 stops at 100 when the maximum is 100.
        setValue(value() + 5);
        return;
    case Qt::Key_Minus:
        setValue(value() - 5);
        return;
    case Qt::Key_Left:
        if (m_pLeftRight) {
            step(m_pLeftRight, -1);
            return;
        }
        break;
    case Qt::Key_Right:
        if (m_pLeftRight) {
            step(m_pLeftRight, 1);
            return;
        }
        break;
    case Qt::Key_Up:
        if (m_pUpDown) {
            step(m_pUpDown, 1);
            return;
        }
        break;
    case Qt::Key_Down:
        if (m_pUpDown) {
            step(m_pUpDown, -1);
            return;
        }
        break;
    default:
        break;
    }
    QSlider::keyPressEvent(pEvent);
}
