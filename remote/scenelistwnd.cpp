#include "remote/scenelistwnd.h"

#include "remote/scenelist.h"

#include <QHBoxLayout>
#include <QScrollArea>

CSceneListWnd::CSceneListWnd(bool bScenes, IClientPrompt& prompt, QWidget* pParent)
    : QWidget(pParent), m_pList(new CSceneList(bScenes, prompt))
{
    auto* pScroll = new QScrollArea();
    pScroll->setWidgetResizable(true);
    pScroll->setAlignment(Qt::AlignCenter);
    pScroll->setWidget(m_pList);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(pScroll);
}
