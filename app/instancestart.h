#pragma once

#include <QString>

class SingleApplication;

// The key a start of the program uses: "GlimDeck" (or $GLIMDECK_INSTANCE_KEY,
// so a test run never meets a real instance) followed by the user id, so
// that each user has an instance of their own.
QString InstanceKey();

// argv[1] as an absolute, clean path (empty without an argument). The
// window changes the current folder before it opens anything, and a running
// instance has a current folder of its own, so a path relative to the folder
// the user started in must be resolved at once.
QString StartPath(int argc, char **argv);

// For a later start: hands StartPath (when there is one) to the running
// instance and returns the exit code, 0 when nothing was to be sent or the
// hand-over was acknowledged, 1 (with a line on standard error) when the
// path was not taken. -1 when this process is the first instance.
int HandOverToRunningInstance(SingleApplication &guard, int argc, char **argv);
