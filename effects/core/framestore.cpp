#include "effects/core/framestore.h"

#include <QtGlobal>
#include <algorithm>

int CFrameStore::RowStride(int nPixels)
{
    static_assert(64 % sizeof(RgbwColor) == 0);
    constexpr int kLineCells = 64 / static_cast<int>(sizeof(RgbwColor));
    // Past the frame bound no frames are built; no padding is needed.
    if (nPixels < 8 * kLineCells || nPixels > kMaxCells)
        return std::max(nPixels, 0);
    const int nLines = (nPixels + kLineCells - 1) / kLineCells;
    return (nLines % 2 == 0 ? nLines + 1 : nLines) * kLineCells;
}

bool CFrameStore::Alloc(long long nFrames, int nPixels, bool bZero)
{
    m_nFrames = 0;
    m_nMirrorFrom = INT_MAX;
    m_bZeroed = true;
    m_nPixels = std::max(nPixels, 0);
    if (nFrames < 1 || nPixels < 1)
        return false;
    if (nFrames > kMaxCells / nPixels) {
        qWarning("Effect frames: %lld frames of %d pixels pass the bound of %lld cells; nothing built", nFrames,
                 nPixels, kMaxCells);
        return false;
    }
    m_nStride = RowStride(nPixels);
    const size_t nCells = static_cast<size_t>(nFrames) * static_cast<size_t>(m_nStride);
    if (nCells > m_cells.size()) {
        // A fresh buffer rather than a resize: the old frames need no copy.
        std::vector<RgbwColor>().swap(m_cells);
        m_cells.resize(nCells);
    } else if (bZero) {
        std::fill_n(m_cells.begin(), nCells, RgbwColor{});
    } else {
        m_bZeroed = false;
    }
    m_nFrames = static_cast<int>(nFrames);
    return true;
}

void CFrameStore::Free()
{
    std::vector<RgbwColor>().swap(m_cells);
    m_nFrames = 0;
    m_nMirrorFrom = INT_MAX;
}

RgbwColor *CFrameStore::Frame(int i)
{
    // A mirrored frame shares its cells: writing it would change the other.
    Q_ASSERT(i >= 0 && i < m_nFrames && i < m_nMirrorFrom);
    return m_cells.data() + static_cast<size_t>(i) * static_cast<size_t>(m_nStride);
}

const RgbwColor *CFrameStore::Frame(int i) const
{
    Q_ASSERT(i >= 0 && i < m_nFrames);
    return m_cells.data() + static_cast<size_t>(Stored(i)) * static_cast<size_t>(m_nStride);
}

void CFrameStore::Fill(int nFrame, const RgbwColor &colour)
{
    RgbwColor *p = Frame(nFrame);
    std::fill(p, p + m_nPixels, colour);
}

void CFrameStore::Mirror(int nCursor)
{
    const int nFrom = std::max(nCursor, 0);
    if (nFrom >= m_nFrames)
        return;
    // With fewer built frames than mirrored ones, the middle frames repeat
    // frames that were never built: those read as black, as if copied from
    // a cleared buffer.
    if (!m_bZeroed) {
        for (int k = nFrom; k < m_nFrames && m_nFrames - 1 - k >= nFrom; ++k)
            std::fill_n(Frame(m_nFrames - 1 - k), m_nPixels, RgbwColor{});
    }
    m_nMirrorFrom = nFrom;
}
