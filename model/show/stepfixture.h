#pragma once

#include <QByteArray>

class CFixture;
class CProfile;
class CScene;
struct CLiveControl;

// The levels of one fixture inside one step: level i is DMX address
// (fixture's first channel + i) of the fixture's universe. A fixture without
// profile (a channel fixture) has one level.
class CStepFixture
{
public:
    // Levels sized to the profile's channel count (1 without profile),
    // captured from the working universe when asked, else zero.
    CStepFixture(CFixture *pFixture, CScene *pScene, bool bCapture);
    // A copy owned by another scene (CopyFrom).
    CStepFixture(const CStepFixture &source, CScene *pScene);
    CStepFixture(const CStepFixture &) = delete;
    CStepFixture &operator=(const CStepFixture &) = delete;

    void CopyFrom(const CStepFixture &source, CScene *pScene);

    // Copies the working levels of the fixture's channels; non-zero levels
    // on unselected beams become 0, the others are marked used. True when a
    // program gained used channels.
    bool CaptureLevels();
    // Marks channel i with its 16-bit partner and, for a colour component,
    // the rest of its colour group.
    void MarkChannelUsed(int i);
    // Level i; in a program an unused channel becomes used.
    void SetChannel(int i, unsigned char ucValue);
    // Colour group n (per-beam, or master with bMaster); CMY groups store
    // 255 - v, the white is stored as given.
    void SetRgbw(int n, unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bMaster);
    // Pan/tilt group n with its fine channels when the profile has them.
    void SetPanTilt(int n, unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine,
                    bool bMaster);

    // ---- Level composition (composition.cpp)
    // Writes this fixture's levels into the buffers (nUniverses buffers of
    // 512 bytes from pBuffers) under the live masters, and rebuilds the
    // scene's forced bits over the fixture's channels.
    void ComputeLevels(unsigned char *pBuffers, int nUniverses, const CLiveControl &live) const;
    // ---- end of level composition

    unsigned char Level(int i) const
    {
        return i >= 0 && i < levels.size() ? static_cast<unsigned char>(levels.at(i)) : 0;
    }

    int nChannels = 1;
    CFixture *pFixture = nullptr; // not owned
    CProfile *pProfile = nullptr; // not owned; null for a channel fixture
    CScene *pScene = nullptr;     // the owner of the step; not owned
    QByteArray levels;
};
