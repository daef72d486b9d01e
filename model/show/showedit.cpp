#include "model/show/showedit.h"

#include "model/show/enginegeneration.h"
#include "model/show/show.h"

CShowEdit::CShowEdit(CShow &show, Caches caches)
    : m_show(show)
    , m_caches(caches)
{
    ++m_show.m_nEditDepth;
}

CShowEdit::~CShowEdit()
{
    --m_show.m_nEditDepth;
    // At the end, not the start: whatever the edit changed is in place
    // before the next tick rebuilds from it.
    if (m_caches == Caches::Invalidate)
        InvalidateEngineCaches();
}
