#pragma once

// How much a socket's read handler takes per call. Every reader of a socket
// in io/ stops after this many datagrams and returns to the event loop; the
// socket reports the rest as readable again on the next turn, once the
// events posted meanwhile (zero-time single-shots among them) and the due
// timers have run. A flood on a port then delays the show tick by one batch
// at most instead of keeping the loop to itself, and a fixed count rather
// than a time slice makes a turn do the same on every machine.
//
// The rest is left to the socket's own readiness signal rather than read
// from a queued call of ours: Qt's UDP socket arms that signal again only
// when it is read from inside it, and a read from elsewhere can leave it
// disarmed for good once a late notification finds the queue empty.
inline constexpr int kReadBatchDatagrams = 64;
