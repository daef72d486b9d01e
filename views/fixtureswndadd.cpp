/*
 * Runs the dialog that edits the patch and carries its result into the show and the plan.
 * AddFixtures fills the dialog from the show, keeps the show halted from then on and, once the
 * dialog is accepted, has ApplyPatch do the work within one CShowEdit. ApplyPatch goes in a fixed
 * order: removals, standalone fixtures, matrices, then the programs' masks and the scenes' levels.
 * On the way its helpers collect the address moves and the changed fixtures, which those last
 * steps consume.
 */
#include <QApplication>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

#include "widgets/imainwindow.h"
#include "widgets/panes/iaddfixturesdlg.h"
#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/panefactory.h"
#include "widgets/panes/ipresetswnd.h"
#include "io/device/devicemanager.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/show/showedit.h"
#include "views/addplacement.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/fixtureswnd.h"
#include "views/matrixitem.h"

namespace {

// One entry per fixture in list order, as input for AddPlacement::StartColumn; a null fixture
// counts as 0.
QList<int> ItemRights(const CShow &show)
{
    QList<int> rights;
    rights.reserve(show.fixtures.size());
    for (const CFixture *pFixture : show.fixtures)
        rights.append(pFixture ? pFixture->GetItemRight() : 0);
    return rights;
}

// Counts the channels of the profile's current mode. A null profile or a mode index outside the
// list gives 0: with 3 modes, both -1 and 3 yield 0 instead of reading beyond the list.
int ProfileChannelCount(const CProfile *pProfile)
{
    if (!pProfile || pProfile->nCurrentMode < 0 || pProfile->nCurrentMode >= pProfile->modes.size())
        return 0;
    return int(pProfile->modes[pProfile->nCurrentMode].size());
}

// The address lists programs' used masks are moved by.
struct CMoves
{
    // The five lists grow together: index i in each describes the same move, so whoever appends to
    // one must append to all.
    QList<int> oldUniverses;
    QList<int> oldAddresses;
    QList<int> newUniverses;
    QList<int> newAddresses;
    QList<int> lengths;
};

} // namespace

void CFixturesWnd::AddFixtures()
{
    CShow *pShow = GetShow();
    IMainWindow *pMain = GetMainWindow();
    if (!pShow || !pMain || pShow->IsPlaying())
        return;
    // Cleared before the dialog opens, so the selection is gone after a cancel as well.
    ClearSelection();
    std::unique_ptr<IAddFixturesDlg> pDialog(
        pMain->PaneFactory().CreateAddFixturesDlg(pMain->AddFixturesArgument(), this));
    if (!pDialog)
        return;
    // Only standalone fixtures are added here; one with a matrix id of 0 or more is left to the
    // matrices below.
    for (CFixture *pFixture : std::as_const(pShow->fixtures)) {
        if (pFixture && pFixture->nMatrixId < 0)
            pDialog->AddPatchedFixture(pFixture);
    }
    for (CFixtureMatrix *pMatrix : std::as_const(pShow->matrices)) {
        if (pMatrix)
            pDialog->AddPatchedMatrix(pMatrix);
    }
    // Whatever way this leaves, the show timer must play again.
    pMain->SetShowHalted(true);
    const auto unhalt = qScopeGuard([pMain] { pMain->SetShowHalted(false); });
    if (!pDialog->Run()) {
        // The profiles made in the dialog stay loaded; only the list of
        // those still to be analysed is forgotten.
        pShow->pendingFixtures.clear();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Scope guards run in reverse order, so the cursor is restored before the show resumes.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    {
        // The patch change and the panels' rebuild are one edit: nothing
        // writes levels until both are done.
        const CShowEdit edit(*pShow);
        ApplyPatch(*pShow, *pDialog);
        m_pView->update();
        pShow->UpdateActiveUniverses(true);
        pMain->RebuildLevelPanels(edit);
    }
    // These calls wait until the edit's scope has closed, so they work on the finished patch and
    // the rebuilt panels.
    pMain->DeviceManager().ResetSaChannelCounts();
    pMain->ReselectCurrentRecord();
    SetModified();
}

void CFixturesWnd::ApplyPatch(CShow &show, IAddFixturesDlg &dialog)
{
    // The list holds profiles, not fixtures. They are analysed before any entry is applied,
    // because the entries below may create items and fixtures from them.
    for (CProfile *pProfile : std::as_const(show.pendingFixtures)) {
        if (pProfile)
            pProfile->Analyse();
    }
    show.pendingFixtures.clear();

    const QList<CPatchItem *> items = dialog.PatchItems();
    const QList<CPatchMatrix *> entries = dialog.PatchMatrices();

    // The item is fetched before SetItem clears the matrix's pointer to it, and it leaves the view
    // before it is deleted, so no pointer to freed memory stays behind. The matrix itself remains
    // in the show here; the loop after DeleteFixtures deletes it if it has no fixtures left.
    for (CFixtureMatrix *pMatrix : dialog.RemovedMatrices()) {
        if (!pMatrix)
            continue;
        auto *pItem = dynamic_cast<CMatrixItem *>(pMatrix->pItem);
        pMatrix->SetItem(nullptr);
        if (pItem) {
            m_pView->RemoveMatrixItem(pItem);
            delete pItem;
        }
    }

    QList<CFixture *> deleted;
    for (CFixture *pFixture : dialog.RemovedFixtures()) {
        // A fixture listed twice is handled once; the list built here is also the one passed to
        // DeleteFixtures.
        if (!pFixture || deleted.contains(pFixture))
            continue;
        deleted.append(pFixture);
        if (pFixture->nMatrixId >= 0)
            continue; // its matrix item stays with the matrix
        auto *pItem = dynamic_cast<CFixtureItem *>(pFixture->pItem);
        pFixture->SetItem(nullptr);
        // A matrix item can pass the cast to CFixtureItem too, so the second test keeps a shared
        // matrix item from being deleted through one fixture.
        if (pItem && !dynamic_cast<CMatrixItem *>(pItem)) {
            m_pView->RemoveItem(pItem);
            delete pItem;
        }
    }
    // The show matrices the dialog still holds live on even when none of
    // their original members does: their new cells are added below.
    QList<CFixtureMatrix *> kept;
    for (const CPatchMatrix *pEntry : entries) {
        if (pEntry && pEntry->pSourceMatrix)
            kept.append(pEntry->pSourceMatrix);
    }
    show.DeleteFixtures(deleted, false);
    // Walks a copy, since DeleteMatrix changes the show's own list during the loop.
    const QList<CFixtureMatrix *> matrices = show.matrices;
    for (CFixtureMatrix *pMatrix : matrices) {
        if (!pMatrix || !pMatrix->fixtures.isEmpty() || kept.contains(pMatrix))
            continue;
        if (auto *pItem = dynamic_cast<CMatrixItem *>(pMatrix->pItem)) {
            m_pView->RemoveMatrixItem(pItem);
            delete pItem;
        }
        pMatrix->SetItem(nullptr);
        show.DeleteMatrix(pMatrix);
    }

    // Counts with the same conditions that lead to a placement in the loop below, so the row
    // length fits the number of items really placed. New matrix members don't count: they get no
    // item of their own.
    int nNew = 0;
    for (const CPatchItem *pEntry : items) {
        if (pEntry && pEntry->bNew && pEntry->nMatrixIndex < 0)
            ++nNew;
    }
    int nX0 = AddPlacement::StartColumn(AddPlacement::kMargin, ItemRights(show));
    AddPlacement::CGridCursor cursor(nX0, AddPlacement::PerRow(nNew));
    CMoves moves;
    QList<CFixture *> changed;
    for (CPatchItem *pEntry : items) {
        if (!pEntry)
            continue;
        if (!pEntry->bNew) {
            if (CFixture *pFixture = pEntry->pSourceFixture)
                UpdateExistingFixture(show, *pFixture, *pEntry, moves.oldUniverses, moves.oldAddresses,
                                      moves.newUniverses, moves.newAddresses, moves.lengths, changed);
            continue;
        }
        if (pEntry->nMatrixIndex >= 0)
            continue; // made with its matrix
        // Item and fixture point at each other: the item is made first because AddFixture takes
        // it, and its two back pointers are filled in once the fixture exists.
        auto *pItem = new CFixtureItem(pEntry->pProfile, false);
        pItem->rect.moveTopLeft(cursor.Place());
        cursor.Advance(pItem->rect);
        m_pView->AddItem(pItem);
        CFixture *pFixture = show.AddFixture(pEntry->nFirstChannel, pEntry->nUniverse, pEntry->nId, -1, pEntry->strName,
                                             pEntry->pProfile, pEntry->bInvPan, pEntry->bInvTilt, pItem);
        pItem->pFixture = pFixture;
        pItem->shape.pFixture = pFixture;
        changed.append(pFixture);
    }

    // Worked out again because the fixtures just added are now in the show, and the matrices must
    // start clear of them too.
    if (!entries.isEmpty())
        nX0 = AddPlacement::StartColumn(nX0, ItemRights(show));
    for (CPatchMatrix *pEntry : entries) {
        if (!pEntry || pEntry->items.isEmpty())
            continue;
        if (!pEntry->bNew) {
            // The source matrix may have been deleted above; the pointer is only compared with the
            // show's list, not followed, until it is known to be there.
            if (pEntry->pSourceMatrix && show.matrices.contains(pEntry->pSourceMatrix))
                UpdateExistingMatrix(show, *pEntry->pSourceMatrix, *pEntry, changed);
            continue;
        }
        auto *pItem = new CMatrixItem(pEntry->pProfile);
        pItem->rect.moveTopLeft(QPoint(nX0, AddPlacement::kMargin));
        m_pView->AddMatrixItem(pItem);
        CFixtureMatrix *pMatrix =
            show.AddMatrix(pEntry->pProfile, pEntry->nIndex, pEntry->nWidth, pEntry->nHeight, pItem);
        // Members come before SortCells and SetMatrix, so the item receives a matrix whose cells
        // are complete and in order.
        AddMatrixMembers(show, *pMatrix, *pEntry, changed);
        pMatrix->SortCells();
        pItem->SetMatrix(pMatrix);
        nX0 = AddPlacement::NextMatrixColumn(pItem->rect.right());
    }

    // Runs after the loops, when every move has been collected, and takes them all in one call.
    show.RemapProgramChannels(moves.oldUniverses, moves.oldAddresses, moves.newUniverses, moves.newAddresses,
                              moves.lengths);
    show.AddFixturesToScenes(changed);
    FitAreaToItems();
}

void CFixturesWnd::UpdateExistingFixture(CShow &show, CFixture &fixture, const CPatchItem &entry,
                                         QList<int> &oldUniverses, QList<int> &oldAddresses, QList<int> &newUniverses,
                                         QList<int> &newAddresses, QList<int> &lengths, QList<CFixture *> &changed)
{
    // Must come before RepatchFixture, which replaces the old address and profile noted here. A
    // fixture with 8 channels going from address 10 to 20 in the same universe adds 10, 20 and 8
    // to the address and length lists, and its universe to both universe lists.
    if (fixture.nUniverse != entry.nUniverse || fixture.nAddress != entry.nFirstChannel) {
        oldUniverses.append(fixture.nUniverse);
        oldAddresses.append(fixture.nAddress);
        newUniverses.append(entry.nUniverse);
        newAddresses.append(entry.nFirstChannel);
        // The length the programs' masks were written with: the old profile's.
        lengths.append(ProfileChannelCount(fixture.pProfile));
        changed.append(&fixture);
    }
    const bool bNewProfile = entry.pProfile != fixture.pProfile;
    show.RepatchFixture(&fixture, entry.nUniverse, entry.nFirstChannel, entry.pProfile, entry.bInvPan, entry.bInvTilt);
    show.SetFixtureId(&fixture, entry.nId);
    fixture.strName = entry.strName;
    // A matrix member has no shape of its own to change; its matrix's item is updated in
    // UpdateExistingMatrix.
    if (bNewProfile && fixture.nMatrixId < 0) {
        auto *pItem = dynamic_cast<CFixtureItem *>(fixture.pItem);
        if (pItem && !dynamic_cast<CMatrixItem *>(pItem))
            pItem->shape.SetProfile(entry.pProfile);
    }
}

// A new profile is applied in any case, but size, members and cells are touched only if the
// entry's bSecond is set. The member lists are then emptied and refilled from the entry, which
// reuses the fixtures that already exist.
void CFixturesWnd::UpdateExistingMatrix(CShow &show, CFixtureMatrix &matrix, const CPatchMatrix &entry,
                                        QList<CFixture *> &changed)
{
    auto *pItem = dynamic_cast<CMatrixItem *>(matrix.pItem);
    if (entry.pProfile != matrix.pProfile) {
        matrix.pProfile = entry.pProfile;
        if (pItem)
            pItem->shape.SetProfile(entry.pProfile);
        matrix.UpdateSize();
    }
    if (!entry.bSecond)
        return;
    if (matrix.nColumns != entry.nWidth || matrix.nRows != entry.nHeight) {
        matrix.nColumns = entry.nWidth;
        matrix.nRows = entry.nHeight;
        matrix.UpdateSize();
    }
    matrix.cells.clear();
    matrix.fixtures.clear();
    AddMatrixMembers(show, matrix, entry, changed);
    matrix.SortCells();
    if (pItem)
        pItem->SetMatrix(&matrix);
}

void CFixturesWnd::AddMatrixMembers(CShow &show, CFixtureMatrix &matrix, const CPatchMatrix &entry,
                                    QList<CFixture *> &changed)
{
    for (qsizetype k = 0; k < entry.items.size(); ++k) {
        const CPatchItem *pMember = entry.items.at(k);
        if (!pMember)
            continue;
        // An existing member keeps its fixture object. Otherwise one is created with the matrix's
        // id and item, and only such new ones join the changed list here.
        CFixture *pFixture = !pMember->bNew ? pMember->pSourceFixture : nullptr;
        if (!pFixture) {
            pFixture =
                show.AddFixture(pMember->nFirstChannel, pMember->nUniverse, pMember->nId, matrix.nId, pMember->strName,
                                pMember->pProfile, pMember->bInvPan, pMember->bInvTilt, matrix.pItem);
            changed.append(pFixture);
        }
        // Fixtures and cells are parallel lists, so a null member is skipped in both. If the entry
        // has fewer cells than items, value() supplies a default cell.
        matrix.fixtures.append(pFixture);
        matrix.cells.append(entry.cells.value(k));
    }
}

void CFixturesWnd::FitAreaToItems()
{
    const QRect items = m_pView->GetItemsRect();
    // QRect::right() is the last column inside the rectangle, hence the + 1. Items from 10 to 209
    // are 200 wide and need 209 + 20 - 10 + 1 = 220.
    const int nItemsWidth = items.right() + 20 - items.left() + 1;
    const int nItemsHeight = items.bottom() + 20 - items.top() + 1;
    const QRect area = m_pView->Area();
    // A valid area only grows: 600 stays 600 when the items need 220. An empty one, whose right
    // lies left of its left, starts from at least 600 by 400.
    if (area.left() <= area.right() && area.top() <= area.bottom())
        m_pView->SetArea(std::max(int(area.width()), nItemsWidth), std::max(int(area.height()), nItemsHeight));
    else
        m_pView->SetArea(std::max(nItemsWidth, 600), std::max(nItemsHeight, 400));
    m_pView->update();
}
