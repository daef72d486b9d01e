#pragma once

#include <QtGlobal>

// The engine keeps, between ticks, what it computed from the model: flat
// tables of the patch (CPatchPlan) and, per running player, the current
// step's target levels and channel runs (CStepPlan). Every change that can
// alter those results moves this counter, and the next tick rebuilds what
// it needs.
//
// Only the model calls it: its edits (patch changes, profile analysis, step
// and step-fixture edits, used-mask edits, record conversions, times,
// loops, jumps and live settings) and its two scoped edits, CShowEdit for a
// window's edit of the show and CEngineEdit for a profile edit. A window
// never writes a field the engine reads; it goes through those, or the
// engine would go on playing what it computed before. Safe to call from any
// thread.
void InvalidateEngineCaches();
quint64 EngineCacheGeneration();
