/*
 * Wraps a CStandAloneWnd in a scroll area without margins: the constructor builds both once, and
 * StandAloneWnd() hands the inner window out through its interface.
 */
#include "standalone/scrollsawnd.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "standalone/standalonewnd.h"

CScrollSaWnd::CScrollSaWnd(CDeviceManager &manager, QWidget *pParent)
    : QWidget(pParent)
{
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setWidgetResizable(true);
    m_pWnd = new CStandAloneWnd(manager);
    m_pScroll->setWidget(m_pWnd);
    pLayout->addWidget(m_pScroll);
}

IStandAloneWnd *CScrollSaWnd::StandAloneWnd()
{
    return m_pWnd;
}
