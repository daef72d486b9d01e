/*
 * Converts beam places between a profile's cell units and the preview's 20-pixel squares, and
 * works out from the channel types which beams each channel drives. DefaultCellLayout and
 * CellLayoutOf give the preview its cells, and StoreCellLayout writes them back. AutoAssign
 * changes the channels' beam lists in place, where an empty list stands for all beams. To undo it,
 * SaveBeams has to run before it and RestoreBeams afterwards on the same list.
 */
#include "fixture_ui/profilebeams.h"

#include <algorithm>

#include "model/profile/beampos.h"
#include "model/profile/channelindexes.h"
#include "model/profile/profile.h"
#include "model/profile/channeltype.h"

namespace ProfileBeams {

namespace {

constexpr int kFirstCell = 10;
constexpr int kCellsPerRow = 10;

// The types whose coarse channels tell how many beams a fixture has.
enum ECountedGroup
{
    kPanGroup,
    kColorGroup,
    kDimmerGroup,
    kShutterGroup,
    kNoGroup
};

// Types of one group are added up: two Pan and two Roller X channels count as four. Green, Blue or
// Tilt count nothing, so an RGB set raises the colour count once, through Red.
ECountedGroup CountedGroup(int nType)
{
    switch (nType) {
    case ChannelTypePan:
    case ChannelTypeRollerX:
        return kPanGroup;
    case ChannelTypeRed:
    case ChannelTypeCyan:
        return kColorGroup;
    case ChannelTypeDimmer:
    case ChannelTypeColorDimmer:
        return kDimmerGroup;
    case ChannelTypeShutter:
        return kShutterGroup;
    default:
        return kNoGroup;
    }
}

} // namespace

QList<QPoint> DefaultCellLayout(int nCells)
{
    QList<QPoint> cells;
    int x = kFirstCell;
    int y = kFirstCell;
    for (int k = 1; k <= nCells; ++k) {
        cells.append(QPoint(x, y));
        // The 10th cell ends a row at (190, 10), so the 11th starts the next at (10, 30).
        if (k % kCellsPerRow == 0) {
            x = kFirstCell;
            y += kCellSize;
        } else {
            x += kCellSize;
        }
    }
    return cells;
}

QList<QPoint> CellLayoutOf(const CProfile &profile)
{
    QList<QPoint> cells;
    if (profile.beams.size() < 2)
        return DefaultCellLayout(1);
    for (const CBeamPos &pos : profile.beams)
        cells.append(QPoint(int(pos.x * kCellSize), int(pos.y * kCellSize)));
    return cells;
}

void StoreCellLayout(CProfile &profile, const QList<QPoint> &cells)
{
    profile.beams.clear();
    if (cells.size() < 2)
        return;
    float fMinX = 65535.0f;
    float fMinY = 65535.0f;
    for (const QPoint &pt : cells) {
        CBeamPos pos;
        pos.x = float(pt.x()) / kCellSize;
        pos.y = float(pt.y()) / kCellSize;
        fMinX = std::min(fMinX, pos.x);
        fMinY = std::min(fMinY, pos.y);
        profile.beams.append(pos);
    }
    // Cells at (30, 10) and (50, 10) come here as (1.5, 0.5) and (2.5, 0.5) and are stored as (0,
    // 0) and (1, 0): the shape is kept, not its place in the preview.
    for (CBeamPos &pos : profile.beams) {
        pos.x -= fMinX;
        pos.y -= fMinY;
    }
    profile.UpdateBeamExtent();
}

int AutoAssign(const CChannelList &channels)
{
    int counts[kNoGroup] = {};
    for (const CProfileChannel *pChannel : channels) {
        const ECountedGroup eGroup = CountedGroup(pChannel->nType);
        if (eGroup != kNoGroup && !pChannel->bLsb)
            ++counts[eGroup];
    }
    // More coarse channels than the box offers still make a valid profile:
    // the extra ones share the last beam, and every index fits a byte.
    const int nBeams = std::min(*std::max_element(std::begin(counts), std::end(counts)), kMaxBeams);

    // The copy holds the same channel pointers, so it can be emptied type by type while the
    // results go to the real records.
    CChannelList work = channels;
    while (!work.isEmpty()) {
        const int nType = work.first()->nType;
        CChannelList coarse, fine;
        for (auto it = work.begin(); it != work.end();) {
            if ((*it)->nType == nType) {
                ((*it)->bLsb ? fine : coarse).append(*it);
                it = work.erase(it);
            } else {
                ++it;
            }
        }
        if (coarse.size() == 1) {
            coarse.first()->baBeams.clear();
            if (fine.size() == 1)
                fine.first()->baBeams.clear();
            continue;
        }
        int nBeam = 0;
        for (qsizetype i = 0; i < coarse.size(); ++i) {
            coarse[i]->baBeams = QByteArray(1, char(nBeam));
            if (i < fine.size())
                fine[i]->baBeams = QByteArray(1, char(nBeam));
            // With 4 beams, six coarse channels of a type get 0, 1, 2, 3, 3, 3. Without a counted
            // type nBeams is 0 and they stay on beam 0.
            if (nBeam < nBeams - 1)
                ++nBeam;
        }
    }
    return nBeams;
}

int RaisedBeamIndex(int nCurrentIndex, int nBeams)
{
    // The index is the beam count less one: 4 derived beams give 3, while a current index of 7
    // stays 7.
    const int nTarget = nBeams >= 2 ? nBeams - 1 : 0;
    return std::max(nCurrentIndex, nTarget);
}

void UpdateIndexes(CProfile &profile)
{
    for (const CChannelList &channels : profile.modes)
        UpdateChannelIndexes(channels);
}

QList<QByteArray> SaveBeams(const CChannelList &channels)
{
    QList<QByteArray> beams;
    for (const CProfileChannel *pChannel : channels)
        beams.append(pChannel->baBeams);
    return beams;
}

void RestoreBeams(const CChannelList &channels, const QList<QByteArray> &beams)
{
    // Pairs by position, so the list must keep its order between saving and restoring; a surplus
    // on either side is left alone.
    for (qsizetype i = 0; i < channels.size() && i < beams.size(); ++i)
        channels[i]->baBeams = beams[i];
}

} // namespace ProfileBeams
