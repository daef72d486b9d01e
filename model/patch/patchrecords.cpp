/*
 * Places fixtures in a universe, groups them into matrices and remembers a selection. Both
 * constructors of an item end in SetAddress, which derives the last channel from the profile's
 * current mode, so the profile has to be set first. A matrix and the selection hold plain pointers
 * to the same items; RemoveItemsNotIn deletes items and takes them out of the matrix and the
 * caller's list, but does not touch a selection.
 */
#include "model/patch/patchrecords.h"

#include <algorithm>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"

CPatchItem::CPatchItem(CProfile *pProfileIn, int nUniverseIn, int nFirst, int nMatrixIndexIn)
    : nMatrixIndex(nMatrixIndexIn)
    , nUniverse(nUniverseIn)
    , pProfile(pProfileIn)
{
    // Called from the body because it reads pProfile, the last member to be initialised.
    SetAddress(nFirst);
}

CPatchItem::CPatchItem(const CPatchItem &copied, int nUniverseIn, int nFirst)
    : nUniverse(nUniverseIn)
    , bConflict(copied.bConflict)
    , bInvPan(copied.bInvPan)
    , bInvTilt(copied.bInvTilt)
    , pSourceFixture(copied.pSourceFixture)
    , pProfile(copied.pProfile)
{
    SetAddress(nFirst);
}

void CPatchItem::SetFromFixture(CFixture *pFixture)
{
    bNew = false;
    pSourceFixture = pFixture;
    // Without a fixture the item still stops being new, but keeps its profile, ID, name and invert
    // flags.
    if (!pFixture)
        return;
    pProfile = pFixture->pProfile;
    nId = pFixture->nId;
    strName = pFixture->strName;
    bInvPan = pFixture->bInvPan;
    bInvTilt = pFixture->bInvTilt;
}

int CPatchItem::ChannelCount() const
{
    // The mode index is tested at each call, since the profile is shared and its current mode may
    // differ from the one the item was placed with.
    if (!pProfile || pProfile->nCurrentMode < 0 || pProfile->nCurrentMode >= pProfile->modes.size())
        return 0;
    return int(pProfile->modes[pProfile->nCurrentMode].size());
}

void CPatchItem::SetAddress(int nFirst)
{
    const int n = ChannelCount();
    // With 16 channels, 500 becomes 496 and the last channel 511. A sum of exactly 512 already
    // fits and comes out unchanged.
    if (nFirst + n >= kUniverseChannels)
        nFirst = kUniverseChannels - n;
    // A mode wider than the universe would start below channel 0; it starts
    // at 0 and its last channel shows that it does not fit.
    nFirst = std::max(nFirst, 0);
    nFirstChannel = nFirst;
    nLastChannel = nFirst + n - 1;
}

CPatchMatrix::CPatchMatrix(CProfile *pProfileIn, int nWidthIn, int nHeightIn)
    : nWidth(nWidthIn)
    , nHeight(nHeightIn)
    , pProfile(pProfileIn)
{}

CPatchMatrix::CPatchMatrix(CFixtureMatrix *pMatrix)
    : bNew(false)
    , pSourceMatrix(pMatrix)
{
    if (!pMatrix)
        return;
    nIndex = pMatrix->nId;
    nWidth = pMatrix->nColumns;
    nHeight = pMatrix->nRows;
    pProfile = pMatrix->pProfile;
}

int CPatchMatrix::FirstId() const
{
    if (items.isEmpty())
        return 0;
    int nLowest = items.first()->nId;
    for (const CPatchItem *pItem : items)
        nLowest = std::min(nLowest, pItem->nId);
    return nLowest;
}

int CPatchMatrix::IndexOf(const CPatchItem *pItem) const
{
    return int(items.indexOf(pItem));
}

void CPatchMatrix::FirstPosition(int &nFirstChannel, int &nUniverse) const
{
    const CPatchItem *pBest = nullptr;
    for (const CPatchItem *pItem : items) {
        // Universe decides before channel: universe 0, channel 400 comes before universe 1,
        // channel 0. On a tie the earlier member stays.
        if (!pBest || pItem->nUniverse < pBest->nUniverse ||
            (pItem->nUniverse == pBest->nUniverse && pItem->nFirstChannel < pBest->nFirstChannel))
            pBest = pItem;
    }
    if (pBest) {
        nFirstChannel = pBest->nFirstChannel;
        nUniverse = pBest->nUniverse;
    }
}

void CPatchMatrix::LastPosition(int &nFirstChannel, int &nUniverse) const
{
    const CPatchItem *pBest = nullptr;
    for (const CPatchItem *pItem : items) {
        if (!pBest || pItem->nUniverse > pBest->nUniverse ||
            (pItem->nUniverse == pBest->nUniverse && pItem->nFirstChannel > pBest->nFirstChannel))
            pBest = pItem;
    }
    if (pBest) {
        nFirstChannel = pBest->nFirstChannel;
        nUniverse = pBest->nUniverse;
    }
}

void CPatchMatrix::RemoveItemsNotIn(const QList<CPatchItem *> &kept, QList<CPatchItem *> &allItems,
                                    QList<CFixture *> &removedFixtures)
{
    // Runs backwards so that removing entry i does not shift the entries still to be visited.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        CPatchItem *pItem = items[i];
        if (kept.contains(pItem))
            continue;
        if (!pItem->bNew && pItem->pSourceFixture)
            removedFixtures.append(pItem->pSourceFixture);
        allItems.removeAll(pItem);
        items.removeAt(i);
        // cells may be shorter than items, so the cell is removed only where one exists.
        if (i < cells.size())
            cells.removeAt(i);
        // Last, because the fixture and both lists are still looked up through the pointer.
        delete pItem;
    }
}

void CPatchSelection::Select(CPatchItem *pItem)
{
    if (!pItem)
        return;
    items.append(pItem);
    firstChannels.append(pItem->nFirstChannel);
    universes.append(pItem->nUniverse);
}

void CPatchSelection::Clear()
{
    items.clear();
    firstChannels.clear();
    universes.clear();
}

void CPatchSelection::RemoveAt(int nIndex)
{
    // Also catches the -1 that IndexOf returns for an item that is not selected.
    if (nIndex < 0 || nIndex >= items.size())
        return;
    items.removeAt(nIndex);
    firstChannels.removeAt(nIndex);
    universes.removeAt(nIndex);
}
