#pragma once

#include "io/remote/spsceneentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The texts the desktop program sends to its remote-control clients: compact
// JSON (no white space, UTF-8 as is, invalid UTF-8 replaced, no terminating
// zero byte), members in the order the clients expect.
class CSpMessage
{
public:
    struct Color {
        int nRed = 255;
        int nGreen = 255;
        int nBlue = 255;
        int nWhite = 255;
        bool bRgbw = false;
        bool bOverride = false;
    };
    struct Commands {
        bool bBlackout = false;
        bool bNext = false;
        bool bPrev = false;
        bool bWhite = false;
        bool bHold = false;
        int nDim = 50;
        int nSpeed = 50;
    };

    // {"typ":2}
    static QByteArray Refusal();
    // {"typ":5,"content":{"ip":strIp}}
    static QByteArray Address(const QString& strIp);
    // {"typ":8,"content":{"id":nId,"s":bState}}
    static QByteArray Scene(int nId, bool bState);
    // {"typ":9,"content":{"id":nId,"s":bState}}
    static QByteArray Program(int nId, bool bState);
    // {"typ":10,"content":{"rgbw":..,"s":..,"color":{"r","g","b","w"}}}
    static QByteArray ColorMessage(const Color& color);
    // {"typ":11,"content":{"bo","next","prev","white","hold","dim","speed"}}
    static QByteArray CommandsMessage(const Commands& commands);
    // {"typ":7,"content":{"scn":..,"prg":..,"clr":..,"cmd":..}}
    static QByteArray FullState(const QList<SpSceneEntry>& lstScenes,
                                const QList<SpSceneEntry>& lstPrograms,
                                const Color& color, const Commands& commands);
};
