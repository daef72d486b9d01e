#pragma once

#include <QList>
#include <QRect>
#include <QString>

class CFixture;
class CFixtureMatrix;
class CProfile;

// One fixture of the working patch while the add-fixtures dialog is open.
// The patch tab's item list owns the items; matrix entries and the
// selection only point to them. Neither the profile nor the source fixture
// is owned.
class CPatchItem
{
public:
    // The universe has this many channels whatever size the dialog was
    // opened with: an item never reaches past its last channel.
    static constexpr int kUniverseChannels = 512;

    // A new item of a profile, placed by SetAddress(nFirstChannel).
    CPatchItem(CProfile *pProfile, int nUniverse, int nFirstChannel, int nMatrixIndex);
    // A pasted copy: new, unnamed and outside any matrix, with the copied
    // item's profile, source fixture, conflict and invert flags.
    CPatchItem(const CPatchItem &copied, int nUniverse, int nFirstChannel);
    CPatchItem(const CPatchItem &) = delete;
    CPatchItem &operator=(const CPatchItem &) = delete;

    // Takes what the show's fixture says about itself; the place and the
    // matrix index are the constructor's.
    void SetFromFixture(CFixture *pFixture);
    // Places the item at nFirst, moved down so that it ends on the
    // universe's last channel at the latest and never below channel 0.
    void SetAddress(int nFirst);
    // Channels of the profile's current mode; 0 without a valid mode.
    int ChannelCount() const;
    // Inside a universe of nChannels channels.
    bool IsPlaceValid(int nChannels) const { return nFirstChannel >= 0 && nLastChannel < nChannels; }

    QString strName;
    int nId = -1;
    int nMatrixIndex = -1;
    int nFirstChannel = 0;
    int nLastChannel = -1; // inclusive; first - 1 for a profile without channels
    int nUniverse = 0;
    bool bNew = true;
    bool bConflict = false;
    bool bInvPan = false;
    bool bInvTilt = false;
    CFixture *pSourceFixture = nullptr;
    CProfile *pProfile = nullptr;
};

// One matrix of the working patch: its members (owned by the patch tab's
// item list) and, at the same positions, their cells in beam-box units,
// QRect() until the matrix editor places them.
class CPatchMatrix
{
public:
    CPatchMatrix(CProfile *pProfile, int nWidth, int nHeight);
    explicit CPatchMatrix(CFixtureMatrix *pMatrix);
    CPatchMatrix(const CPatchMatrix &) = delete;
    CPatchMatrix &operator=(const CPatchMatrix &) = delete;

    // The lowest fixture ID of the members; 0 without members.
    int FirstId() const;
    int IndexOf(const CPatchItem *pItem) const;
    // The member with the lowest universe and, in it, the lowest first
    // channel (the highest for LastPosition); the outputs stay as they were
    // without members.
    void FirstPosition(int &nFirstChannel, int &nUniverse) const;
    void LastPosition(int &nFirstChannel, int &nUniverse) const;
    // Deletes every member that is not kept: it leaves allItems (the patch
    // tab's list) and this matrix with its cell, and a member that stood for
    // a show fixture reports that fixture in removedFixtures.
    void RemoveItemsNotIn(const QList<CPatchItem *> &kept, QList<CPatchItem *> &allItems,
                          QList<CFixture *> &removedFixtures);

    int nIndex = -1;
    int nWidth = 0;
    int nHeight = 0;
    bool bNew = true;
    bool bSecond = false; // set by a matrix edit (the matrix editor's "changed" mark)
    CFixtureMatrix *pSourceMatrix = nullptr;
    CProfile *pProfile = nullptr;
    QList<CPatchItem *> items;
    QList<QRect> cells;
};

// The patch tab's selection: three parallel lists, the item and the place
// (first channel and universe) it had when selected or when the last move
// was committed. Moves are computed from those saved places, so a drag can
// be followed, undone or committed as a whole.
class CPatchSelection
{
public:
    bool IsSelected(const CPatchItem *pItem) const { return items.contains(pItem); }
    int IndexOf(const CPatchItem *pItem) const { return int(items.indexOf(pItem)); }
    // Appends the item with its current place.
    void Select(CPatchItem *pItem);
    void Clear();
    // Nothing for a position outside the lists.
    void RemoveAt(int nIndex);
    int Count() const { return int(items.size()); }
    bool IsEmpty() const { return items.isEmpty(); }

    QList<CPatchItem *> items;
    QList<int> firstChannels;
    QList<int> universes;
};
