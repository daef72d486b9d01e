#pragma once

#include <QByteArray>

class CFixture;

// The effect generator's record for one target of a colour effect: red,
// green, blue and white per step, as the frame builders made them (source)
// and after intensity and saturation (result). Previews and steps read only
// the result. The raw pointers let the per-step loops index the levels
// directly; they are refreshed whenever the arrays are resized.
//
// At full intensity without saturation the results are the sources: the
// result arrays then share the source arrays' bytes (implicitly shared, no
// copy), so a large generation writes its levels once. Writing a source
// level then shows in the result too, which is what a regeneration wants;
// anything that writes results apart from the sources calls OwnResults()
// first.
class CEffectColorFixture
{
public:
    CEffectColorFixture(CFixture *pFix = nullptr, int nBeamIndex = 0)
        : pFixture(pFix)
        , nBeam(nBeamIndex)
    {}
    CEffectColorFixture(const CEffectColorFixture &) = delete;
    CEffectColorFixture &operator=(const CEffectColorFixture &) = delete;

    // All eight arrays to nSteps bytes (new bytes 0), pointers refreshed.
    void Resize(int nSteps);
    // The results become the sources without a copy: red, green and blue,
    // and white when bWhite (otherwise the white result stays as it is).
    void ShareResults(bool bWhite);
    // Results that share the sources' bytes get bytes of their own (with
    // the same levels), so they can be written apart from the sources.
    void OwnResults();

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
