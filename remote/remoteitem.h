#pragma once

#include <QByteArray>

// A scene or program as the desktop program reports it.
struct CRemoteItem
{
    QByteArray baName;   // the UTF-8 bytes of "n" as received
    int nId = -1;        // "id"
    int nLoops = 0;      // "l": the loop count, kept but not shown
    bool bState = false; // "s": running
};
