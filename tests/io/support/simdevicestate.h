#pragma once

#include <QByteArray>
#include <QMap>
#include <functional>

#include "simdeviceengine.h"

// What a simulated interface keeps from the configuration, clock and
// stand-alone memory commands, written from the wire tables: it stores what
// the write commands carry and answers the read commands from it. It joins
// an engine (USB or network simulator alike) through the engine's command
// handler; the engine's ordered log stays the record tests compare.
class CSimDeviceState
{
public:
    explicit CSimDeviceState(CSimDeviceEngine &engine);
    ~CSimDeviceState();

    CSimDeviceState(const CSimDeviceState &) = delete;
    CSimDeviceState &operator=(const CSimDeviceState &) = delete;

    // ---- configuration (group 0x30) ----
    int nPortConfig = -1;                                       // byte 16 of the last 0x60
    QByteArray baSpeedWritten;                                  // payload of the last 0x50 (16 bytes)
    QByteArray baSpeedAnswer = QByteArray::fromHex("b0580c00"); // answer to 0x51
    QByteArray baNetworkConfig;                                 // payload of the last 0xA0
    QByteArray baNetworkFlag;                                   // payload of the last 0xB0

    // ---- clock (group 0x50) ----
    QByteArray baClock; // 0xA0 stores these bytes, 0xA1 answers them

    // ---- stand-alone memory (group 0x50) ----
    int nBegins = 0;
    int nEnds = 0;
    bool bWriting = false;              // between a begin and an end
    QByteArray baHeader;                // 0x20 stores, 0x21 answers
    QByteArray baBitmap;                // 0x30
    QByteArray baClassMap;              // 0x32
    QByteArray baPairs;                 // 0x40
    QMap<int, QByteArray> sceneHeaders; // 0x50 by scene number; 0x51 answers
    QMap<int, QByteArray> sceneOptions; // 0x60 by scene number
    QMap<int, QByteArray> steps;        // 0x70 by StepKey
    quint32 nMemorySize = 0x20000;      // answer to 0xB0, four bytes high first

    static int StepKey(int nUniverseIndex, int nScene, int nStep)
    {
        return (nUniverseIndex << 24) | ((nScene & 0xFF) << 16) | (nStep & 0xFFFF);
    }

    // A command for which this gives true is answered with a broken sum and
    // changes nothing.
    std::function<bool(const CSimDeviceEngine::CCommand &command)> refuse;

private:
    CSimDeviceEngine::Handled Handle(const CSimDeviceEngine::CCommand &command, QByteArray &baPayload);
    CSimDeviceEngine::Handled HandleConfig(const CSimDeviceEngine::CCommand &command, QByteArray &baPayload);
    CSimDeviceEngine::Handled HandleStandAlone(const CSimDeviceEngine::CCommand &command, QByteArray &baPayload);

    CSimDeviceEngine &m_engine;
};
