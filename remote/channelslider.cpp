/*
 * Lays out a slider above two buttons and turns presses into signals: OK sends the level the
 * slider holds at that moment, Off sends no value. Neither signal carries the channel number,
 * which is kept here for painting and for Channel().
 */
#include "remote/channelslider.h"

#include "remote/tabrinosliderctrl.h"
#include "remote/tabrinolook.h"
#include "remote/tabrinotouch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

CChannelSlider::CChannelSlider(QWidget *pParent)
    : QWidget(pParent)
    , m_pSlider(new tabrino::CSliderCtrl(3, false))
    , m_pOk(new QPushButton(QStringLiteral("OK")))
    , m_pOff(new QPushButton(QStringLiteral("Off")))
{
    m_pSlider->SetPercentText(false);
    // Two buttons a finger high, far enough apart that a finger meant for
    // one does not touch the other.
    m_pOk->setFixedHeight(CTabrinoTouch::kMinTarget);
    m_pOff->setFixedHeight(CTabrinoTouch::kMinTarget);
    // Connected to pressed, not clicked, so the choice goes out as the finger lands, before it
    // lifts.
    connect(m_pOk, &QPushButton::pressed, this, &CChannelSlider::OnSliderOk);
    connect(m_pOff, &QPushButton::pressed, this, &CChannelSlider::OnSliderOff);

    auto *pSliderBox = new QHBoxLayout();
    pSliderBox->setContentsMargins(0, 0, 0, 0);
    pSliderBox->addWidget(m_pSlider);
    auto *pColumn = new QVBoxLayout();
    pColumn->setContentsMargins(0, 0, 0, 0);
    pColumn->addSpacing(10);
    pColumn->addLayout(pSliderBox);
    pColumn->addSpacing(10);
    pColumn->setSpacing(0);
    pColumn->addWidget(m_pOk);
    pColumn->addSpacing(CTabrinoTouch::kMinGap + 2);
    pColumn->addWidget(m_pOff);
    // Installing the layout on this widget also makes it the parent of the slider and buttons,
    // which were created without one.
    auto *pLayout = new QHBoxLayout(this);
    pLayout->addLayout(pColumn);
}

void CChannelSlider::SetChannel(int nChannel)
{
    // The slider keeps its old level; only the painted number changes.
    m_nChannel = nChannel;
    update();
}

void CChannelSlider::OnSliderOk()
{
    emit ok(m_pSlider->Level());
}

void CChannelSlider::OnSliderOff()
{
    emit off();
}

void CChannelSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.drawPixmap(area, CTabrinoLook::Picture(QStringLiteral("MenuBack")));
    painter.setPen(QColor(60, 60, 60));
    // drawRect paints one pixel beyond the rectangle's width: for 100 pixels, a rectangle 99 wide
    // puts the right edge on pixel 99, still inside.
    painter.drawRect(QRect(area.topLeft(), area.bottomRight() - QPoint(1, 1)));
    painter.setFont(CTabrinoLook::ArialFont(12));
    painter.setPen(Qt::red);
    painter.drawText(QRect(area.topLeft() + QPoint(6, 6), area.bottomRight()), Qt::AlignLeft | Qt::AlignTop,
                     tr("#%1").arg(m_nChannel));
}
