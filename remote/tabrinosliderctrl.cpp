/*
 * Builds one slider column whose value can change by dragging the inner slider, by pressing a
 * painted button or by a call from the owner. The inner slider holds the value, and text and
 * painting read it from there. Drags pass through OnSliderValueChanged and button presses through
 * mousePressEvent, and both end in valueChanged. The buttons are no widgets: they are painted and
 * hit-tested at fixed places, which must agree with the spacing set in the constructor.
 */
#include "remote/tabrinosliderctrl.h"

#include "remote/slider.h"
#include "remote/tabrinolook.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tabrino {

namespace {

// The pens are static, so the pointer a control keeps to one of them stays valid.
const QPen &TextPen(int nColor)
{
    static const QPen red(Qt::red);
    static const QPen green(Qt::green);
    static const QPen blue(Qt::blue);
    static const QPen grey(QColor(100, 100, 100));
    switch (nColor) {
    case 1:
        return red;
    case 2:
        return green;
    case 3:
        return blue;
    default:
        return grey;
    }
}

} // namespace

CSliderCtrl::CSliderCtrl(int nColor, bool bHalfButton, QWidget *pParent)
    : QWidget(pParent)
    , m_bHalfButton(bHalfButton)
    , m_pTextPen(&TextPen(nColor))
    , m_strMaxPicture(QStringLiteral("Max") + CTabrinoLook::ColorName(nColor))
    , m_pSlider(new CSlider(nColor, this))
{
    setFixedWidth(kWidth);
    auto *pSliderBox = new QHBoxLayout();
    pSliderBox->setContentsMargins(0, 0, 0, 0);
    pSliderBox->addWidget(m_pSlider);
    auto *pColumn = new QVBoxLayout(this);
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->setSpacing(0);
    // Room for the value text and the maximum button (its bottom plus 10).
    pColumn->addSpacing(54);
    pColumn->addLayout(pSliderBox);
    // The lower button is painted from 50 pixels above the bottom edge, inside this reserved
    // strip.
    if (m_bHalfButton)
        pColumn->addSpacing(60);
    connect(m_pSlider, &CSlider::valueChanged, this, &CSliderCtrl::OnSliderValueChanged);
}

int CSliderCtrl::Level() const
{
    return m_pSlider->Value();
}

void CSliderCtrl::SetLevel(int nValue)
{
    // An unchanged value needs no repaint.
    if (m_pSlider->Value() == nValue)
        return;
    m_pSlider->SetValue(nValue);
    update();
}

QString CSliderCtrl::Text() const
{
    const int nValue = m_pSlider->Value();
    // The division rounds down: 128 shows 12800 / 255 = 50, and both 255 and 256 show 100.
    return QString::number(m_bPercentText ? nValue * 100 / 255 : nValue);
}

void CSliderCtrl::SetPercentText(bool bPercent)
{
    m_bPercentText = bPercent;
    update();
}

void CSliderCtrl::SetPicture(const QPixmap &picture)
{
    m_picture = picture;
    // A null picture switches back to the plain layout with the text across the column.
    m_bPictureShown = !picture.isNull();
    update();
}

QRect CSliderCtrl::HalfArea() const
{
    // Both corners of such a rectangle belong to it, so 7 to 45 is 39 pixels wide and the height
    // is 20.
    return QRect(QPoint(7, height() - 50), QPoint(45, height() - 31));
}

QRect CSliderCtrl::HalfHitArea() const
{
    // The "50%" caption under the button is part of it.
    return QRect(QPoint(5, height() - 50), QPoint(47, height() - 6));
}

void CSliderCtrl::OnSliderValueChanged(int value)
{
    update();
    emit valueChanged(value);
}

void CSliderCtrl::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pos = pEvent->position().toPoint();
    // Both buttons send their value even when the slider stands there
    // already: a second press must reach the desktop again.
    int nValue = -1;
    if (MaxHitArea().contains(pos))
        nValue = 255;
    else if (m_bHalfButton && HalfHitArea().contains(pos))
        nValue = 128;
    // The press is still accepted here and does not travel on to the parent widget.
    if (nValue < 0)
        return;
    // SetLevel returns early on an equal value, so the repaint and the signal are done here.
    SetLevel(nValue);
    update();
    emit valueChanged(nValue);
}

void CSliderCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(CTabrinoLook::ValueFont());
    painter.setPen(*m_pTextPen);
    // With a picture the text box starts at 20 instead of 0, to the right of the picture's left
    // part.
    if (m_bPictureShown) {
        painter.drawPixmap(0, 0, m_picture);
        painter.drawText(QRect(QPoint(20, 0), QPoint(53, 19)), Qt::AlignCenter, Text());
    } else {
        painter.drawText(QRect(QPoint(0, 0), QPoint(53, 19)), Qt::AlignCenter, Text());
    }
    const QPixmap &maxPicture = CTabrinoLook::Picture(m_strMaxPicture);
    painter.drawPixmap(7, 25, maxPicture);
    if (m_bHalfButton) {
        const int nHeight = height();
        painter.drawPixmap(7, nHeight - 50, maxPicture);
        painter.drawText(QRect(QPoint(7, nHeight - 25), QPoint(45, nHeight - 6)), Qt::AlignCenter,
                         QStringLiteral("50%"));
    }
}

} // namespace tabrino
