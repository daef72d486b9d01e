#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The device manager's scratch records for the stand-alone memory commands:
// the stand-alone mode fills them, the memory commands pack them into the
// device's formats and unpack what a device reports back.
class CSaScratch
{
public:
    static constexpr int kBitmapSize = 64;
    static constexpr int kClassMapSize = 512;
    static constexpr int kPairWords = 256;
    // The summer-time table's years, 2010 to 2060: far enough that a clock
    // set today keeps changing its hour for decades.
    static constexpr int kSummerYears = 51;
    // A class-2 unit's header carries 16 pairs of dates.
    static constexpr int kHeaderSlots = 16;
    static constexpr int kHeaderDateBytes = 4 * kHeaderSlots;

    struct CHeader
    {
        int nChannels1 = 0;
        int nIndex1 = 13; // index into the class's channel-count table
        int nChannels2 = 0;
        int nIndex2 = 13;
        int nScenes = 0;
        int nStartScene = 1;
        int nPort2Value = 1;
        int nMasterSlave = 1;
        int nSummer = 0;
        int nRunning = 0;
        unsigned char aucDates[kHeaderDateBytes] = {};
    };

    struct CScene
    {
        int nScene = 0;
        int nFade = 0;
        int nLoops = 0;
        int nJump = 0;
        int nAutoJump = 0;
        int nSteps = 0;
        int nRepeatTime = 0;
        int nWeekDays = 0;
        QString strName;
        int nButton = 0;
        int nContact = 0;
        int nDmxInput = 0;
        int nRemote = 0;
        int nStartDate = 0;
        int nStartTime = 0;
        int nEndDate = 0;
        int nEndTime = 0;
    };

    struct CStep
    {
        int nStep = 0;
        int nFade = 0;
        int nWait = 0;
    };

    // The clock of a stand-alone unit as the clock commands carry it.
    struct CClock
    {
        quint16 nDate = 0; // packed date
        quint16 nTime = 0; // packed time (hour << 8 | minute)
        unsigned char ucWeekDay = 0;
    };

    // Everything zeroed, then the header defaults (counts 0 with indices 13,
    // start scene 1, second-port value 1, master/slave bit 1). The summer
    // table is left empty for its owner to fill.
    void Reset();

    CHeader header;
    unsigned char aucBitmap[kBitmapSize] = {};
    unsigned char aucClassMap[kClassMapSize] = {};
    quint16 anPairs[kPairWords] = {};
    CScene scene;
    CStep step;
    CClock clock;
    quint32 nMemorySize = 0; // bytes, as last read from a device
    QDate aSummerStart[kSummerYears];
    QDate aSummerEnd[kSummerYears];
};
