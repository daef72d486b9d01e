/*
 * Keeps universe buffers sparsely, as one slot per universe that may be null plus a sorted list of
 * the filled slots. Make allocates a row and lists it in the same step, and Reset empties both
 * together. Copying and zeroing can therefore walk the list alone, without null checks.
 */
#include "model/show/universerows.h"

#include <algorithm>
#include <cstring>

namespace {

// What a universe without a row reads as.
const unsigned char g_zeroRow[CUniverseRows::kRowSize] = {};

} // namespace

CUniverseRows::CUniverseRows(const CUniverseRows &other)
{
    *this = other;
}

CUniverseRows &CUniverseRows::operator=(const CUniverseRows &other)
{
    // Reset below would free the very rows about to be copied.
    if (&other == this)
        return *this;
    Reset(other.Count());
    for (int u : other.m_held)
        std::memcpy(Make(u), other.m_rows[size_t(u)].get(), kRowSize);
    return *this;
}

void CUniverseRows::Reset(int nCount)
{
    // Resizing alone would keep the old rows in the slots that remain.
    m_rows.clear();
    m_rows.resize(size_t(std::max(nCount, 0)));
    m_held.clear();
}

const unsigned char *CUniverseRows::Row(int nUniverse) const
{
    if (!IsInside(nUniverse))
        return nullptr;
    const unsigned char *pRow = m_rows[size_t(nUniverse)].get();
    return pRow ? pRow : g_zeroRow;
}

unsigned char *CUniverseRows::Find(int nUniverse)
{
    return IsInside(nUniverse) ? m_rows[size_t(nUniverse)].get() : nullptr;
}

unsigned char *CUniverseRows::Make(int nUniverse)
{
    if (!IsInside(nUniverse))
        return nullptr;
    std::unique_ptr<unsigned char[]> &row = m_rows[size_t(nUniverse)];
    if (!row) {
        row = std::make_unique<unsigned char[]>(kRowSize); // zeroed
        // Inserted in place to stay ascending: making 5, then 2 gives 2, 5.
        m_held.insert(std::lower_bound(m_held.begin(), m_held.end(), nUniverse), nUniverse);
    }
    return row.get();
}

void CUniverseRows::MakeAll()
{
    for (int u = 0; u < Count(); ++u)
        Make(u);
}

void CUniverseRows::Zero()
{
    for (int u : m_held)
        std::memset(m_rows[size_t(u)].get(), 0, kRowSize);
}
