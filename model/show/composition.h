#pragma once

// Level arithmetic shared by the engine, the editors and the effect
// generators. One rule everywhere: master factors and fade positions are
// 32-bit floats; every product and sum made from them is evaluated in double
// and truncated toward zero, so (50, master 49) gives 49 and a 0.13 fade from
// 0 to 200 gives 25.
//
// The mixes are inline so that the engine's per-channel loops keep the
// position in a register; every caller goes through these few lines, so the
// evaluation order is one and the same everywhere.

// The level-master curve on one level: scaled down at or below 50, pulled
// toward 255 above it. 0 stays 0. The master is taken as 0-100.
unsigned char ApplyLevelMaster(unsigned char ucLevel, int nMaster);

// The level-master curve on a colour triple. Above 50 the largest component
// rises fastest so the hue barely moves; a triple holding 255, and the
// all-zero triple, stay as they are.
void ApplyLevelMasterRgb(unsigned char &ucRed, unsigned char &ucGreen, unsigned char &ucBlue, int nMaster);

// A fade position clamped to [0, 1]; a NaN becomes 0.
inline float ClampFadePosition(float x)
{
    return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
}

// The mixes on a position already clamped and widened to double.
inline unsigned char MixLevelAt(unsigned char ucSource, unsigned char ucTarget, double dx)
{
    return static_cast<unsigned char>(int(double(ucSource) * (1.0 - dx) + dx * double(ucTarget)));
}

inline int MixLevel16At(int nSource, int nTarget, double dx)
{
    return int(double(nSource) * (1.0 - dx) + dx * double(nTarget));
}

// source x (1 - x) + x x target, truncated.
inline unsigned char MixLevel(unsigned char ucSource, unsigned char ucTarget, float x)
{
    return MixLevelAt(ucSource, ucTarget, double(ClampFadePosition(x)));
}

// The same on 16-bit values (coarse x 256 + fine), split back into coarse
// and fine.
inline void Interpolate16(float x, unsigned char ucTargetCoarse, unsigned char ucTargetFine,
                          unsigned char ucSourceCoarse, unsigned char ucSourceFine, unsigned char &ucOutCoarse,
                          unsigned char &ucOutFine)
{
    const int v = MixLevel16At(ucSourceCoarse * 256 + ucSourceFine, ucTargetCoarse * 256 + ucTargetFine,
                               double(ClampFadePosition(x)));
    ucOutCoarse = static_cast<unsigned char>(v / 256);
    ucOutFine = static_cast<unsigned char>(v % 256);
}
