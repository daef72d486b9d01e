#include "remote/scenelistwnd.h"

#include "remote/scenelist.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>

CSceneListWnd::CSceneListWnd(bool bScenes, IClientPrompt &prompt, QWidget *pParent)
    : QWidget(pParent)
    , m_pList(new CSceneList(bScenes, prompt))
    , m_pScroll(new QScrollArea())
{
    QScrollArea *pScroll = m_pScroll;
    pScroll->setWidgetResizable(true);
    pScroll->setAlignment(Qt::AlignCenter);
    pScroll->setWidget(m_pList);
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(pScroll);
    // The list feeds the scroller itself (it tells a tap from a drag), so
    // no gesture is grabbed; a drag starts as soon as it is no tap.
    QScroller *pScroller = QScroller::scroller(pScroll->viewport());
    QScrollerProperties properties = pScroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, 0.002);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    pScroller->setScrollerProperties(properties);
}
