#include "effects/core/framestore.h"

#include <QtGlobal>
#include <algorithm>

bool CFrameStore::Alloc(long long nFrames, int nPixels)
{
    m_nFrames = 0;
    m_nPixels = std::max(nPixels, 0);
    if (nFrames < 1 || nPixels < 1)
        return false;
    if (nFrames > kMaxCells / nPixels) {
        qWarning("Effect frames: %lld frames of %d pixels pass the bound of %lld cells; nothing built",
                 nFrames, nPixels, kMaxCells);
        return false;
    }
    const size_t nCells = static_cast<size_t>(nFrames) * static_cast<size_t>(nPixels);
    if (nCells > m_cells.size()) {
        // A fresh buffer rather than a resize: the old frames need no copy.
        std::vector<RgbwColor>().swap(m_cells);
        m_cells.resize(nCells);
    } else {
        std::fill_n(m_cells.begin(), nCells, RgbwColor{});
    }
    m_nFrames = static_cast<int>(nFrames);
    return true;
}

void CFrameStore::Free()
{
    std::vector<RgbwColor>().swap(m_cells);
    m_nFrames = 0;
}

RgbwColor *CFrameStore::Frame(int i)
{
    Q_ASSERT(i >= 0 && i < m_nFrames);
    return m_cells.data() + static_cast<size_t>(i) * static_cast<size_t>(m_nPixels);
}

const RgbwColor *CFrameStore::Frame(int i) const
{
    Q_ASSERT(i >= 0 && i < m_nFrames);
    return m_cells.data() + static_cast<size_t>(i) * static_cast<size_t>(m_nPixels);
}

void CFrameStore::Fill(int nFrame, const RgbwColor &colour)
{
    RgbwColor *p = Frame(nFrame);
    std::fill(p, p + m_nPixels, colour);
}

void CFrameStore::Mirror(int nCursor)
{
    for (int k = std::max(nCursor, 0); k < m_nFrames; ++k) {
        const int nFrom = m_nFrames - k - 1;
        if (nFrom == k)
            continue;
        const RgbwColor *pFrom = Frame(nFrom);
        std::copy(pFrom, pFrom + m_nPixels, Frame(k));
    }
}
