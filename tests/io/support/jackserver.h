#pragma once

// Asks libjack directly, without starting a server, whether one is running
// (scripts/test starts a dummy one with JACK_DEFAULT_SERVER set): RtMidi only
// warns when it finds none, and its output side cannot be used without one.
bool JackServerRunning();

// What a MIDI test that needs the server says when it skips.
inline constexpr const char *kNoJackServerText =
    "no JACK server answers (scripts/test starts a dummy one with JACK_DEFAULT_SERVER set)";
