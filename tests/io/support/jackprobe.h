#pragma once

// Asks libjack directly, without starting a server, whether one is running:
// RtMidi only warns when it finds none, and its output side cannot be used
// without one.
bool JackServerRunning();

// Why a JACK test skips.
extern const char *const kJackSkipText;
