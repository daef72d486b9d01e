#pragma once

#include <QByteArray>

// One scene or program as the full state lists it for the clients.
struct SpSceneEntry
{
    QByteArray baName; // UTF-8; invalid bytes are replaced when written
    int nId = 0;       // 1-based position in the show's list
    int nLoop = 0;     // the scene's loop count
    bool bPlaying = false;
};
