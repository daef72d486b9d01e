#pragma once

#include <QByteArray>

class CFixture;

// The effect generator's record for one target of a pan/tilt effect: pan
// and tilt, coarse and fine, per step. The raw pointers are refreshed
// whenever the arrays are resized.
class CEffectPanTiltFixture
{
public:
    CEffectPanTiltFixture(CFixture *pFix = nullptr, int nBeamIndex = 0)
        : pFixture(pFix)
        , nBeam(nBeamIndex)
    {}
    CEffectPanTiltFixture(const CEffectPanTiltFixture &) = delete;
    CEffectPanTiltFixture &operator=(const CEffectPanTiltFixture &) = delete;

    // All four arrays to nSteps bytes (new bytes 0), pointers refreshed.
    void Resize(int nSteps);

    QByteArray baPanCoarse;
    QByteArray baPanFine;
    QByteArray baTiltCoarse;
    QByteArray baTiltFine;
    CFixture *pFixture = nullptr; // not owned
    int nBeam = 0;
    unsigned char *pPanCoarse = nullptr;
    unsigned char *pPanFine = nullptr;
    unsigned char *pTiltCoarse = nullptr;
    unsigned char *pTiltFine = nullptr;
};
