#pragma once

#include <QByteArray>

class CFixture;

// The effect generator's record for one target of a colour effect: red,
// green, blue and white per step, as the frame builders made them (source)
// and after intensity and saturation (result). Previews and steps read only
// the result. The raw pointers let the per-step loops index the levels
// directly; they are refreshed whenever the arrays are resized.
class CEffectColorFixture
{
public:
    CEffectColorFixture(CFixture *pFix = nullptr, int nBeamIndex = 0) : pFixture(pFix), nBeam(nBeamIndex) {}
    CEffectColorFixture(const CEffectColorFixture &) = delete;
    CEffectColorFixture &operator=(const CEffectColorFixture &) = delete;

    // All eight arrays to nSteps bytes (new bytes 0), pointers refreshed.
    void Resize(int nSteps);

    QByteArray baSourceRed;
    QByteArray baSourceGreen;
    QByteArray baSourceBlue;
    QByteArray baSourceWhite;
    QByteArray baResultRed;
    QByteArray baResultGreen;
    QByteArray baResultBlue;
    QByteArray baResultWhite;
    CFixture *pFixture = nullptr; // not owned
    int nBeam = 0;
    unsigned char *pSourceRed = nullptr;
    unsigned char *pSourceGreen = nullptr;
    unsigned char *pSourceBlue = nullptr;
    unsigned char *pSourceWhite = nullptr;
    unsigned char *pResultRed = nullptr;
    unsigned char *pResultGreen = nullptr;
    unsigned char *pResultBlue = nullptr;
    unsigned char *pResultWhite = nullptr;
};
