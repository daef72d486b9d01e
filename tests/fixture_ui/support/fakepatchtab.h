#pragma once

#include <QAction>
#include <QList>
#include <QStringList>
#include <QTabWidget>

#include <memory>

#include "fixture_ui/patchgridhost.h"
#include "fixture_ui/patchwnd.h"
#include "model/patch/patchrecords.h"
#include "model/profile/profile.h"

// A patch tab for the grid tests: it keeps the items and the selection and
// answers the grids with the patch tab's rules (the click rule, free places,
// moves within and across universes, cancel and commit, free IDs and names).
// Its universe tabs hold one grid per universe; every call is logged by name.
class CFakePatchTab : public IPatchGridHost
{
public:
    explicit CFakePatchTab(int nUniverses = 1, const QSize &tabsSize = QSize(700, 400));
    ~CFakePatchTab() override;

    // A new item, appended to the item list (which owns it).
    CPatchItem *AddItem(CProfile *pProfile, int nUniverse, int nFirst, int nMatrixIndex = -1,
                        const QString &strName = QString());
    CPatchWnd *Grid(int nUniverse) const { return grids.value(nUniverse); }

    CPatchItem *GetItemAt(int nUniverse, int nChannel) override;
    void SelectItem(CPatchItem *pItem, bool bToggle, bool bWhole, bool bReplace) override;
    void MoveSelection(int nUniverse, int nDelta) override;
    void MoveSelectionToUniverse(int nUniverse) override;
    void CancelMove(int nUniverse) override;
    void CommitMove() override;
    void UpdateActions() override;
    void CopyProfileToShow() override;
    void SetItemName(CPatchItem *pItem, const QString &strBase) override;
    int TabAt(const QPoint &pt) override;
    QList<CPatchItem *> &Items() override { return items; }
    CPatchSelection &Selection() override { return selection; }
    CProfile *WorkingProfile() override { return pWorkingProfile; }
    int UniverseSize() override { return 512; }
    QAction *Action(EAction eAction) override;

    bool IsPlaceFree(int nUniverse, const CPatchItem *pItem) const;

    QTabWidget tabs;
    QList<CPatchWnd *> grids;
    QList<CPatchItem *> items;
    CPatchSelection selection;
    CProfile *pWorkingProfile = nullptr;
    // The copies CopyProfileToShow made, standing for the show's lists.
    QList<std::shared_ptr<CProfile>> showProfiles;
    QStringList calls;
    QAction actions[6];
};
