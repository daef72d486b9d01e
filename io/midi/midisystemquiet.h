#pragma once

#include <string>

// The MIDI systems RtMidi sits on (ALSA's sequencer and JACK) print their own
// errors on standard error, a dozen lines for a machine without a sequencer or
// a JACK server. We give both libraries handlers that keep those messages on
// the "glimdeck.midi" debug output instead, once per process; the MIDI
// manager then says in one line what that means for the user.
void InstallQuietMidiSystemHandlers();

// Passes one message of a MIDI library to the debug output.
void LogMidiSystemMessage(const std::string &strText);
