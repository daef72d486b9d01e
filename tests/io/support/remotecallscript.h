#pragma once

#include <QString>

class CSPServer;

// Runs one server call written as words, so test tables can list calls:
// "color r g b w rgbw override", "commands blackout white next hold dim speed",
// "scene id state", "program id state", "tick".
class CRemoteCallScript
{
public:
    static bool Apply(CSPServer &server, const QString &strCall);
};
