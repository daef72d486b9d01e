#pragma once

// The pixel row of sample nIndex of a wave curve in the curve editor's
// drawing: the distance above the minimum (taken as an unsigned 32-bit
// number, so a sample below the minimum lands on the top row) times the
// scale, up from the bottom row, kept between the top and the bottom row.
// An index outside the samples gives the bottom row.
int SampleToY(const int *pSamples, int nCount, int nIndex, int nMinimum, float fScale, int nTop, int nBottom);
