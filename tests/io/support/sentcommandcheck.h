#pragma once

// The check shared by the command tables of the configuration and the
// stand-alone memory tests: the call under test sent exactly one command,
// its block (from the byte after the command marker on) and its payload are
// the given hex texts, and the manager then paused 40 ms once, as the
// interface needs after every accepted command. A failed comparison fails
// the running test and returns at once.

#include <QByteArray>

class CSaDeviceRig;

void CompareSentCommand(CSaDeviceRig &rig, const QByteArray &block, const QByteArray &payload);
