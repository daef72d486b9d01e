/*
 * Puts a scrolled row of channel strips next to a universe selector and hands the selector's
 * choice on to the strips. The strips start at universe 0 and follow the selector's signal from
 * then on. The scroll position read and set here is the horizontal bar's own value.
 */
#include "views/channelswnd.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include "widgets/gdscrollarea.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/seluniversectrl.h"
#include "views/dmxchannelswnd.h"
#include "views/shownuniverse.h"

CChannelsWnd::CChannelsWnd(QWidget *pParent)
    : QWidget(pParent)
    , m_pScrollArea(new CGDScrollArea(this))
    , m_pStrips(new CDmxChannelsWnd(0))
    , m_pSelector(new CSelUnivScrollArea(ShownUniverseCount(), this))
{
    setObjectName(QStringLiteral("CChannelsWndClass"));
    setWindowTitle(QStringLiteral("CChannelsWnd"));
    resize(400, 300);
    setBaseSize(400, 300);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumHeight(kMinimumHeight);
    setAutoFillBackground(true);

    m_pScrollArea->setWidgetResizable(true);
    // The scroll area takes ownership here, which is why the strips are created without a parent.
    m_pScrollArea->setWidget(m_pStrips);
    connect(m_pSelector->GetSelector(), &CSelUniverseCtrl::universeChanged, this, &CChannelsWnd::OnUniverseChanged);

    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pScrollArea, 1);
    pLayout->addWidget(m_pSelector, 0);
}

int CChannelsWnd::GetScrollPos()
{
    const QScrollBar *pBar = m_pScrollArea->horizontalScrollBar();
    return pBar ? pBar->value() : 0;
}

void CChannelsWnd::SetScrollPos(int nPos)
{
    // The bar clamps the value to its current range, so a position set before the strips are laid
    // out can end up smaller.
    if (QScrollBar *pBar = m_pScrollArea->horizontalScrollBar())
        pBar->setValue(nPos);
}

IDmxChannelsWnd *CChannelsWnd::DmxChannels()
{
    return m_pStrips;
}

void CChannelsWnd::OnUniverseChanged(int nIndex)
{
    m_pStrips->SetUniverse(nIndex);
}
