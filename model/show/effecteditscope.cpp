/*
 * Sets flags on the show for as long as an effect editor is open and drops them when the scope
 * ends. Only the destructor checks that the show still exists; the constructor and the lock
 * methods use the pointer directly, so they need a living show.
 */
#include "model/show/effecteditscope.h"

#include "model/show/show.h"

CEffectEditScope::CEffectEditScope(CShow &show)
    : m_pShow(&show)
{
    m_pShow->m_bEffectEditorOpen = true;
}

CEffectEditScope::~CEffectEditScope()
{
    if (CShow *pShow = LiveShow()) {
        pShow->m_bEffectEditorOpen = false;
        pShow->m_bColorEffectLock = false;
        pShow->m_bDimmerEffectLock = false;
        pShow->m_bPanTiltEffectLock = false;
    }
}

void CEffectEditScope::LockColors(bool bDimmersToo)
{
    m_pShow->m_bColorEffectLock = true;
    m_pShow->m_bDimmerEffectLock = bDimmersToo;
}

void CEffectEditScope::LockPanTilt()
{
    m_pShow->m_bPanTiltEffectLock = true;
}

void CEffectEditScope::MarkClosed()
{
    m_pShow->m_bEffectEditorOpen = false;
}

CShow *CEffectEditScope::LiveShow() const
{
    return GetShow() == m_pShow ? m_pShow : nullptr;
}
