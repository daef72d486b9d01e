#pragma once

#include "protocol/spsceneentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The texts of the remote-control protocol, as the desktop program sends them
// to its clients and the clients to it: compact JSON (no white space, UTF-8
// as is, invalid UTF-8 replaced, no terminating zero byte), "typ" first and
// "content" second. Scene, program, colour and commands have one layout in
// both directions.
class CSpMessage
{
public:
    struct Color
    {
        int nRed = 255;
        int nGreen = 255;
        int nBlue = 255;
        int nWhite = 255;
        bool bRgbw = false;
        bool bOverride = false;
    };
    struct Commands
    {
        bool bBlackout = false;
        bool bNext = false;
        bool bPrev = false;
        bool bWhite = false;
        bool bHold = false;
        int nDim = 50;
        int nSpeed = 50;
    };

    // {"typ":1}
    static QByteArray KeepAlive();
    // {"typ":2}
    static QByteArray Refusal();
    // {"typ":3}
    static QByteArray Leave();
    // {"typ":5,"content":{"ip":strIp}}
    static QByteArray Address(const QString &strIp);
    // {"typ":6}
    static QByteArray Register();
    // {"typ":8,"content":{"id":nId,"s":bState}}
    static QByteArray Scene(int nId, bool bState);
    // {"typ":9,"content":{"id":nId,"s":bState}}
    static QByteArray Program(int nId, bool bState);
    // {"typ":10,"content":{"rgbw":..,"s":..,"color":{"r","g","b","w"}}}
    static QByteArray ColorMessage(const Color &color);
    // {"typ":11,"content":{"bo","next","prev","white","hold","dim","speed"}}
    static QByteArray CommandsMessage(const Commands &commands);
    // {"typ":12,"content":{"chan":nChannel,"univ":nUniverse,"level":nLevel,"s":bState}}
    static QByteArray Channel(int nChannel, int nUniverse, int nLevel, bool bState);
    // {"typ":7,"content":{"scn":..,"prg":..,"clr":..,"cmd":..}}
    static QByteArray FullState(const QList<SpSceneEntry> &lstScenes, const QList<SpSceneEntry> &lstPrograms,
                                const Color &color, const Commands &commands);
};
