/*
 * Does the patch tab's bookkeeping on real items, grids and selection. The selection holds
 * parallel lists: the items, and the first channel and universe saved for each. A move shifts the
 * items from those saved places, CancelMove puts them back there, and CommitMove saves the new
 * places. Methods that log do so before any early return, so a test also sees calls that changed
 * nothing.
 */
#include "fakepatchtab.h"

CFakePatchTab::CFakePatchTab(int nUniverses, const QSize &tabsSize)
{
    // Action() uses an EAction value as an index into this array, so the order of the texts must
    // match that enum.
    static const char *const texts[] = {"Copy", "Rename", "Remove", "Import", "Update", "Edit"};
    for (int i = 0; i < 6; ++i)
        actions[i].setText(QString::fromLatin1(texts[i]));
    tabs.setTabPosition(QTabWidget::South);
    for (int i = 0; i < nUniverses; ++i) {
        CPatchWnd *pGrid = new CPatchWnd(i, 512, this);
        grids.append(pGrid);
        // addTab makes the tab widget the owner of the grid, so grids only borrows the pointer.
        // Universe 0 is labelled #1.
        tabs.addTab(pGrid, QStringLiteral("#%1").arg(i + 1));
    }
    tabs.resize(tabsSize);
}

CFakePatchTab::~CFakePatchTab()
{
    // The selection points at the items, so it is emptied before they are deleted.
    selection.Clear();
    qDeleteAll(items);
}

CPatchItem *CFakePatchTab::AddItem(CProfile *pProfile, int nUniverse, int nFirst, int nMatrixIndex,
                                   const QString &strName)
{
    CPatchItem *pItem = new CPatchItem(pProfile, nUniverse, nFirst, nMatrixIndex);
    pItem->strName = strName;
    items.append(pItem);
    return pItem;
}

// Both ends of an item count: one on channels 3 to 5 is found at 3, 4 and 5. Where items overlap,
// the first in the list wins, and an empty channel gives nullptr.
CPatchItem *CFakePatchTab::GetItemAt(int nUniverse, int nChannel)
{
    calls << QStringLiteral("GetItemAt");
    for (CPatchItem *pItem : items)
        if (pItem->nUniverse == nUniverse && pItem->nFirstChannel <= nChannel && nChannel <= pItem->nLastChannel)
            return pItem;
    return nullptr;
}

// A null item clears the selection. A plain click on an item that is already selected keeps the
// others, so a group stays together for a drag.
void CFakePatchTab::SelectItem(CPatchItem *pItem, bool bToggle, bool bWhole, bool bReplace)
{
    calls << QStringLiteral("SelectItem");
    if (!pItem) {
        selection.Clear();
        return;
    }
    const bool bSelected = selection.IsSelected(pItem);
    if (!bSelected && !bToggle && bReplace)
        selection.Clear();
    // A negative matrix index means the item belongs to no matrix. Such an item, or any item
    // without bWhole, is handled alone; otherwise the loop below adds every member in the same
    // universe and removes none.
    if (pItem->nMatrixIndex < 0 || !bWhole) {
        if (bToggle && bSelected)
            selection.RemoveAt(selection.IndexOf(pItem));
        else if (!bSelected)
            selection.Select(pItem);
        return;
    }
    for (CPatchItem *pOther : items)
        if (pOther->nMatrixIndex == pItem->nMatrixIndex && pOther->nUniverse == pItem->nUniverse &&
            !selection.IsSelected(pOther))
            selection.Select(pOther);
}

// Tests the item's present channels, so its address must be set first. Selected items are skipped
// because they move along with it.
bool CFakePatchTab::IsPlaceFree(int nUniverse, const CPatchItem *pItem) const
{
    for (const CPatchItem *pOther : items) {
        if (pOther == pItem || pOther->nUniverse != nUniverse || selection.IsSelected(pOther))
            continue;
        // Two ranges overlap when each starts no later than the other ends: 1-3 and 3-5 clash, 1-3
        // and 4-6 do not.
        if (pItem->nFirstChannel <= pOther->nLastChannel && pOther->nFirstChannel <= pItem->nLastChannel)
            return false;
    }
    return true;
}

// nDelta counts from the saved places, not the present ones, so repeated calls during one drag do
// not add up.
void CFakePatchTab::MoveSelection(int nUniverse, int nDelta)
{
    calls << QStringLiteral("MoveSelection %1").arg(nDelta);
    if (selection.IsEmpty())
        return;
    for (int i = 0; i < selection.Count(); ++i) {
        const int nSaved = selection.firstChannels[i];
        const int c = selection.items[i]->ChannelCount();
        // One delta is narrowed for the whole selection, which keeps the spacing. Saved channel 2
        // with -5 gives -2; three channels saved at 508 with +4 would end past 512, so the delta
        // becomes 1 and the last channel is 511.
        if (nDelta < 0 && nSaved + nDelta < 0)
            nDelta = -nSaved;
        if (nDelta >= 0 && nSaved + c + nDelta >= 512)
            nDelta = 512 - nSaved - c;
    }
    for (int i = 0; i < selection.Count(); ++i) {
        CPatchItem *pItem = selection.items[i];
        pItem->SetAddress(selection.firstChannels[i] + nDelta);
        // A clash is only marked; the item still moves.
        pItem->bConflict = !IsPlaceFree(nUniverse, pItem);
    }
}

void CFakePatchTab::MoveSelectionToUniverse(int nUniverse)
{
    calls << QStringLiteral("MoveSelectionToUniverse %1").arg(nUniverse);
    // Read before the tab changes, because the grid that hands over the move is found by the old
    // index.
    const int nCurrent = tabs.currentIndex();
    if (nUniverse == nCurrent || nUniverse < 0 || nUniverse >= grids.size())
        return;
    tabs.setCurrentIndex(nUniverse);
    grids[nCurrent]->HandOverMoveTo(grids[nUniverse]);
    for (CPatchItem *pItem : selection.items) {
        // The saved universe is left alone, so CancelMove can still send the item back.
        pItem->nUniverse = nUniverse;
        pItem->bConflict = !IsPlaceFree(nUniverse, pItem);
    }
}

void CFakePatchTab::CancelMove(int nUniverse)
{
    calls << QStringLiteral("CancelMove %1").arg(nUniverse);
    // Runs from the end because RemoveAt shortens the lists. An item whose saved universe is not
    // nUniverse goes back there and leaves the selection.
    for (int i = selection.Count() - 1; i >= 0; --i) {
        CPatchItem *pItem = selection.items[i];
        pItem->bConflict = false;
        pItem->nUniverse = selection.universes[i];
        pItem->SetAddress(selection.firstChannels[i]);
        if (pItem->nUniverse != nUniverse)
            selection.RemoveAt(i);
    }
}

void CFakePatchTab::CommitMove()
{
    calls << QStringLiteral("CommitMove");
    for (int i = 0; i < selection.Count(); ++i) {
        CPatchItem *pItem = selection.items[i];
        pItem->bConflict = false;
        // The present place becomes the saved one, from which the next move is measured and to
        // which the next cancel returns.
        selection.firstChannels[i] = pItem->nFirstChannel;
        selection.universes[i] = pItem->nUniverse;
    }
}

void CFakePatchTab::UpdateActions()
{
    calls << QStringLiteral("UpdateActions");
}

void CFakePatchTab::CopyProfileToShow()
{
    calls << QStringLiteral("CopyProfileToShow");
    if (!pWorkingProfile)
        return;
    // The list shares ownership of the copy, so the plain pointer taken from it stays valid as the
    // list grows.
    showProfiles.append(std::make_shared<CProfile>(*pWorkingProfile));
    pWorkingProfile = showProfiles.last().get();
}

void CFakePatchTab::SetItemName(CPatchItem *pItem, const QString &strBase)
{
    calls << QStringLiteral("SetItemName %1").arg(strBase);
    if (pItem->nId == -1) {
        int nId = 1;
        // Finds the lowest ID free in all universes. The scan restarts after each clash, since an
        // earlier item may hold the next number: with IDs 2 and 1 in the list, 1 is taken, then 2,
        // and the result is 3. An item that has an ID keeps it.
        for (bool bUsed = true; bUsed;) {
            bUsed = false;
            for (const CPatchItem *pOther : items)
                if (pOther->nId == nId) {
                    bUsed = true;
                    ++nId;
                    break;
                }
        }
        pItem->nId = nId;
    }
    pItem->strName = QStringLiteral("%1.%2").arg(strBase).arg(pItem->nId);
}

int CFakePatchTab::TabAt(const QPoint &pt)
{
    return PatchTabAt(&tabs, pt);
}

QAction *CFakePatchTab::Action(EAction eAction)
{
    return &actions[eAction];
}
