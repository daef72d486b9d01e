#include "widgets/internalmimedata.h"

namespace {

// Zero means no drag runs; tokens start at 1.
quint64 g_nLastToken = 0;
quint64 g_nRunningToken = 0;

} // namespace

CInternalMimeData::CInternalMimeData(const QString &strFormat)
    : m_strFormat(strFormat)
    , m_nToken(++g_nLastToken)
{
    // Drop targets that look at the offered formats first see ours.
    setData(m_strFormat, QByteArray());
}

const CInternalMimeData *CInternalMimeData::Accept(const QMimeData *pData, const QString &strFormat)
{
    const CInternalMimeData *pOurs = qobject_cast<const CInternalMimeData *>(pData);
    if (!pOurs || pOurs->m_strFormat != strFormat)
        return nullptr;
    if (g_nRunningToken == 0 || pOurs->m_nToken != g_nRunningToken)
        return nullptr;
    return pOurs;
}

void CInternalMimeData::BeginDrag(const QMimeData *pData)
{
    const CInternalMimeData *pOurs = qobject_cast<const CInternalMimeData *>(pData);
    g_nRunningToken = pOurs ? pOurs->m_nToken : 0;
}

void CInternalMimeData::EndDrag()
{
    g_nRunningToken = 0;
}
