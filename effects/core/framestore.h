#pragma once

#include <climits>
#include <vector>

#include "colormath/rgbwcolor.h"

// The frames of one frame builder in one contiguous buffer: frame i is the
// pixel count cells from i x RowStride(pixel count). The buffer only grows, so a
// builder that rebuilds after every editor change stops allocating once it
// has seen its largest build.
class CFrameStore
{
public:
    // Builds larger than this many cells (64 MB, and at most an eighth
    // more for the lines between frames) are refused: a long scrolled text
    // or a huge band size would otherwise take gigabytes.
    static constexpr long long kMaxCells = 1LL << 24;

    // Room for nFrames frames of nPixels cells, every byte 0. A count below
    // 1 keeps no frame; a build past kMaxCells keeps none and warns once.
    // Answers whether the frames are there. Without bZero the cells keep
    // whatever an earlier build left: for builders that write every cell of
    // the frames they build, which would otherwise clear the whole buffer
    // only to overwrite it.
    bool Alloc(long long nFrames, int nPixels, bool bZero = true);
    // Drops the frames and gives the memory back.
    void Free();

    // Cells from one frame's start to the next for frames of nPixels
    // cells. A copy that reads one cell column through many frames touches
    // one line per frame; were frames a multiple of a large power of two
    // apart, those lines would all fall into the same few cache sets and
    // evict each other. Frames of eight lines or more are laid an odd
    // number of whole lines apart (at most one line of padding per frame);
    // smaller ones sit back to back.
    static int RowStride(int nPixels);

    int FrameCount() const { return m_nFrames; }
    int PixelCount() const { return m_nPixels; }
    // The frames are only contiguous up to a mirror: take each frame's
    // start from here.
    RgbwColor *Frame(int i);
    const RgbwColor *Frame(int i) const;
    void Fill(int nFrame, const RgbwColor &colour);
    // Frames nCursor .. count - 1 become frames count - nCursor - 1 .. 0:
    // after a first half of nCursor frames the second half plays it
    // backwards. The second half is not copied: Frame(k) answers the cells
    // of the frame it repeats, so the come-back costs no memory traffic.
    // Frames at or past nCursor are not written afterwards.
    void Mirror(int nCursor);

private:
    // Where frame i's cells are.
    int Stored(int i) const { return i >= m_nMirrorFrom ? m_nFrames - 1 - i : i; }

    std::vector<RgbwColor> m_cells;
    int m_nFrames = 0;
    int m_nPixels = 0;
    int m_nStride = 0;
    // Frames from here on repeat earlier ones (no mirror: past every frame).
    int m_nMirrorFrom = INT_MAX;
    // The buffer was cleared by the last Alloc.
    bool m_bZeroed = true;
};
