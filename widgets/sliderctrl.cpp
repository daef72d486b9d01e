/*
 * Couples a spin box and a slider so that either can edit the same level. The spin box is the
 * reference: SetValue writes to it and GetValue reads from it. Each control's slot copies a change
 * to the other, and the exchange ends because setting an equal value emits nothing.
 */
#include "widgets/sliderctrl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/gdslider.h"
#include "widgets/widesliderstyle.h"

CSliderCtrl::CSliderCtrl(const QString &strLabel, bool bWide, QWidget *pParent)
    : QWidget(pParent)
{
    setFixedWidth(kWidth);

    m_pSpinBox = new QSpinBox(this);
    m_pSpinBox->setFrame(false);
    m_pSpinBox->setRange(0, 255);
    m_pSpinBox->setAlignment(Qt::AlignLeft);
    m_pSpinBox->setFixedWidth(40);
    connect(m_pSpinBox, &QSpinBox::valueChanged, this, &CSliderCtrl::OnSpinBoxValueChanged);

    m_pSlider = new CGDSlider(Qt::Vertical, this);
    m_pSlider->setRange(0, 255);
    m_pSlider->setTickPosition(QSlider::NoTicks);
    m_pSlider->setFixedWidth(bWide ? 40 : 20);
    if (bWide) {
        m_pWideStyle = std::make_unique<CWideSliderStyle>();
        // setStyle does not take ownership, so m_pWideStyle has to keep the style alive.
        m_pSlider->setStyle(m_pWideStyle.get());
    }
    connect(m_pSlider, &CGDSlider::valueChanged, this, &CSliderCtrl::OnSliderValueChanged);

    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(4);
    pLayout->addSpacing(2);
    QHBoxLayout *pSpinRow = new QHBoxLayout;
    pSpinRow->setContentsMargins(0, 0, 0, 0);
    pSpinRow->addWidget(m_pSpinBox);
    pLayout->addLayout(pSpinRow);
    QHBoxLayout *pSliderRow = new QHBoxLayout;
    pSliderRow->setContentsMargins(0, 0, 0, 0);
    pSliderRow->addWidget(m_pSlider);
    pLayout->addLayout(pSliderRow);
    if (strLabel.isEmpty()) {
        pLayout->addSpacing(2);
    } else {
        m_pCaption = new QLabel(strLabel, this);
        m_pCaption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        m_pCaption->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        pLayout->addWidget(m_pCaption);
        FitCaption();
    }
}

void CSliderCtrl::FitCaption()
{
    // The control keeps its narrow width unless its caption, in the
    // caption's own font, needs more: a translated caption stays whole.
    const int nFrame = 2 * m_pCaption->frameWidth();
    const int nMargins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // With a frame of 1 pixel and margins of 2, text 60 wide needs 60 + 2 + 4 = 66 pixels; text up
    // to 42 wide keeps the control at 48.
    const int nNeeded = m_pCaption->fontMetrics().horizontalAdvance(m_pCaption->text()) + nFrame + nMargins;
    setFixedWidth(std::max(kWidth, nNeeded));
}

void CSliderCtrl::SetLabel(const QString &strLabel)
{
    if (!m_pCaption)
        return;
    m_pCaption->setText(strLabel);
    FitCaption();
}

// Members are destroyed before the QWidget base deletes its children, so without the explicit
// delete the style would go while the slider still used it.
CSliderCtrl::~CSliderCtrl()
{
    // The slider goes first: a style must outlive the widgets that use it.
    delete m_pSlider;
    m_pSlider = nullptr;
}

void CSliderCtrl::SetRange(int nMinimum, int nMaximum)
{
    // A value outside the new range is clamped, which emits valueChanged: going from 0-255 to
    // 0-100 at 200 turns it into 100.
    m_pSpinBox->setRange(nMinimum, nMaximum);
    m_pSlider->setRange(nMinimum, nMaximum);
}

// Unlike a user's edit only in its origin: a different value still emits valueChanged.
void CSliderCtrl::SetValue(int nValue)
{
    if (m_pSpinBox->value() != nValue)
        m_pSpinBox->setValue(nValue);
}

int CSliderCtrl::GetValue() const
{
    return m_pSpinBox->value();
}

void CSliderCtrl::SetColors(const QColor &light, const QColor &dark)
{
    m_light = light;
    m_dark = dark;
    update();
}

void CSliderCtrl::OnSpinBoxValueChanged(int value)
{
    // Moving the slider runs OnSliderValueChanged before this slot emits, so one edit from 10 to
    // 20 can report 20 twice.
    m_pSlider->setValue(value);
    emit valueChanged(value);
}

void CSliderCtrl::OnSliderValueChanged(int value)
{
    m_pSpinBox->setValue(value);
    emit valueChanged(value);
}

void CSliderCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, m_light);
    gradient.setColorAt(1, m_dark);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(gradient);
    painter.drawRect(area);
    // The spin box has no frame of its own: draw one just outside it.
    painter.setBrush(Qt::NoBrush);
    // Only the left and top edges move, because drawRect with a thin pen paints one pixel beyond
    // the width: a box on columns 2 to 41 gets lines at 1 and 42.
    painter.drawRect(m_pSpinBox->geometry().adjusted(-1, -1, 0, 0));
}
