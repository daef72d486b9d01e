#pragma once

class CDevice;

// Which DMX frames one open device receives in one show tick: port 1 and
// then port 2, each only when its direction is output and its universe is
// one of the show's. Only port 1 ever asks for the input bytes, and only on
// a polling tick of a device that answers frames with them. A fixed-size
// value, so the tick builds it without allocating.
class CDmxFramePlan
{
public:
    struct SFrame
    {
        int nPort = 0; // 0 for DMX port 1, 1 for DMX port 2
        int nUniverse = -1;
        bool bWantInput = false;
    };

    static CDmxFramePlan Plan(const CDevice &device, int nUniverseCount, bool bPoll);

    int Count() const { return m_nCount; }
    const SFrame &Frame(int nIndex) const { return m_aFrames[nIndex]; }

private:
    void Add(int nPort, int nUniverse, bool bWantInput);

    SFrame m_aFrames[2];
    int m_nCount = 0;
};
