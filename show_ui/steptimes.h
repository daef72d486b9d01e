#pragma once

#include <QString>
#include <QTime>

// Step times as the steps window shows and stores them.

// The longest fade or hold a cell editor stores: 43 minutes.
constexpr int kMaxStepTimeMs = 2580000;
// The hold a step gets when fade and hold would both be 0: one engine tick.
constexpr int kMinStepHoldMs = 40;

// An editor's time in ms; hours are not counted.
int StepMsOf(const QTime &time);
// The time an editor shows for a step time (below an hour).
QTime StepTimeOf(int nMs);
// Cell text of a time: "mm'm' ss's' zzz", minutes counted on past 59.
QString StepTimeText(qint64 nMs);
