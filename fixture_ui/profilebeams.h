#pragma once

#include <QList>
#include <QPoint>

#include "model/profile/profilechannel.h"

class CProfile;

// The beam bookkeeping of the profile editor, apart from its widgets: the
// default layout of the preview cells, the beams the channels drive, and
// what a save stores of the preview. Beam cells are 20 pixels square; a
// profile stores their places in cells.

namespace ProfileBeams {

// The beam number box offers 1 to 128 beams; a beam index is a byte.
constexpr int kMaxBeams = 128;
constexpr int kCellSize = 20;

// Top-left corners of nCells cells in rows of ten touching cells, the
// first at (10, 10).
QList<QPoint> DefaultCellLayout(int nCells);
// Top-left corners of the cells of a profile's stored beam places (cells
// times 20, truncated); one cell at (10, 10) for a profile with fewer than
// two places.
QList<QPoint> CellLayoutOf(const CProfile &profile);
// Replaces the profile's beam places by the cells' (top-left / 20, moved
// so the smallest x and y are 0) and refreshes its beam extent. One cell
// or none leaves the profile without places: a one-beam profile.
void StoreCellLayout(CProfile &profile, const QList<QPoint> &cells);

// Gives every channel of the list its beams from the channel types: the
// count of coarse Pan / Roller X, Red / Cyan, Dimmer / Colour dimmer or
// Shutter channels (the largest, at most kMaxBeams) is the beam count, and
// the i-th coarse channel of a type serves beam min(i, count - 1), its fine
// partner of the same rank with it; a type with a single coarse channel
// serves every beam. Returns the beam count (0 when no counted type is
// there). Changes the channels in place.
int AutoAssign(const CChannelList &channels);
// The beam number box's index once the channels derived nBeams beams: the
// derived number when it is larger; the user's choice is never lowered.
int RaisedBeamIndex(int nCurrentIndex, int nBeams);

// Every mode's channels numbered by position, partner and preset-source
// indexes following the links.
void UpdateIndexes(CProfile &profile);

// The beam lists of a list, in order, to put back with RestoreBeams.
QList<QByteArray> SaveBeams(const CChannelList &channels);
void RestoreBeams(const CChannelList &channels, const QList<QByteArray> &beams);

} // namespace ProfileBeams
