#pragma once

#include <QList>

// Helpers on lists of flags, as beam masks use them. The two-list forms
// work up to the shorter length, so a mask longer or shorter than the beams
// it meets never reaches outside either list.

// Every flag false.
void ClearBoolList(QList<bool> &flags);
// Every flag true.
void FillBoolList(QList<bool> &flags);
// Every flag flipped.
void InvertBoolList(QList<bool> &flags);
// bFirst, !bFirst, bFirst, ... from the first flag on; returns the value the
// next flag would get (bFirst itself for an empty list), so a run can go on
// in another list.
bool SetBoolListAlternate(QList<bool> &flags, bool bFirst);
// Sets each flag whose mask entry is true; true when some mask entry within
// the common length was true.
bool OrBoolList(QList<bool> &flags, const QList<bool> &mask);
// Clears each flag whose mask entry is true; true when some mask entry
// within the common length was true.
bool AndNotBoolList(QList<bool> &flags, const QList<bool> &mask);
