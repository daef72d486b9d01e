#pragma once

#include <QtGlobal>

// The engine keeps, between ticks, what it computed from the model: flat
// tables of the patch (CPatchPlan) and, per running player, the current
// step's target levels and channel runs (CStepPlan). Every change that can
// alter those results moves this counter, and the next tick rebuilds what
// it needs.
//
// The model's own edits call it (patch changes, profile analysis, step and
// step-fixture edits, used-mask edits, record conversions). Code that
// changes patched fixtures, profiles in use, step levels or record masks by
// writing their fields directly must call it too, or the engine goes on
// playing what it computed before. Safe to call from any thread.
void InvalidateEngineCaches();
quint64 EngineCacheGeneration();
