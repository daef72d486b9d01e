#include "model/show/showedit.h"

#include "model/show/enginegeneration.h"
#include "model/show/show.h"

CShowEdit::CShowEdit(CShow &show) : m_show(show), m_bWasBusy(show.bBusy)
{
    m_show.bBusy = true;
}

CShowEdit::~CShowEdit()
{
    m_show.bBusy = m_bWasBusy;
    // At the end, not the start: whatever the edit changed is in place
    // before the next tick rebuilds from it.
    InvalidateEngineCaches();
}
