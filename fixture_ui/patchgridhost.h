#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class CPatchItem;
class CPatchSelection;
class CProfile;
class QAction;

// What the patch grids (CPatchWnd) ask of the patch tab that owns them. The
// tab owns the items, the selection and every rule about where a moved item
// may go; the grids own the mouse and the painting.
//
// The records, the grid and the strip on one side and the two tabs on the
// other were described with different names for the same things. Each class
// keeps the names of its own description: the records (model/patch), the
// grid, the profiles list and the channel strip the left column; the tabs,
// and so these host interfaces, the right one.
//
//   | first described as                                   | here                                        |
//   |------------------------------------------------------|---------------------------------------------|
//   | `CPatchTab::ItemAt`, `ClickItem`, `SelectItem`, `Fits` | `GetItemAt`, `SelectItem`, `Select`, `IsPlaceFree` |
//   | `SwitchUniverse`, `RevertMove`, `NewProfileCopy`, `NameNewItem` | `MoveSelectionToUniverse`, `CancelMove`,
//   `CopyProfileToShow`, `SetItemName` | | current profile of the patch tab                     | working profile | |
//   `CPatchMatrix::IndexOf`, `FirstPosition`, `LastPosition`, second flag | `IndexOfItem`, `GetFirstAddress`,
//   `GetLastAddress`, changed flag | | `CPatchWnd` mouse mode, pressed flag, `DeleteDraggedItem` | drag mode, grabbing
//   flag, `ClearPending` (public) | | `PrepareEditedProfile`, `CreateEditedProfile`, `UpdateButtons` |
//   `ForkProfileIfInUse`, `CreateProfile`, `UpdateActions` | | `UpdateBeams`, `UpdateChannelCount`                  |
//   `AutoAssignBeams`, `RefreshChannelCount`    | | strip `AddChannel`, `InsertNewChannel`, `InsertChannel`,
//   `LoadChannels` | `InsertChannel`, `AddChannel`, `InsertChannelCtrl`, `LoadProfile` |
//
// Beware: the left column's `SelectItem` appends to the selection (it is
// `CPatchSelection::Select`), the right column's is the click rule; and the
// strip's `InsertChannel` and `AddChannel` swap meaning between the columns.
class IPatchGridHost
{
public:
    // The context-menu actions the tab lends to the grids.
    enum EAction
    {
        kCopy,
        kRename,
        kRemove,
        kImport,
        kUpdate,
        kEdit
    };

    virtual ~IPatchGridHost() = default;

    // The first item of the item list in that universe whose channels hold
    // the (0-based) channel; null when none does.
    virtual CPatchItem *GetItemAt(int nUniverse, int nChannel) = 0;
    // The click rule: null empties the selection; toggle is Ctrl, whole
    // selects a matrix member's whole matrix, replace empties the selection
    // first when the item is not selected and toggle is off.
    virtual void SelectItem(CPatchItem *pItem, bool bToggle, bool bWhole, bool bReplace) = 0;
    // Places every selected item at its saved first channel + delta (the
    // delta clamped to the universe) and marks the ones over unselected items.
    virtual void MoveSelection(int nUniverse, int nDelta) = 0;
    // Makes that universe's tab and grid current during a move; the grid
    // that held the mouse hands its move over (CPatchWnd::HandOverMoveTo).
    virtual void MoveSelectionToUniverse(int nUniverse) = 0;
    // The end of a move: back to the saved places, or the new places saved.
    virtual void CancelMove(int nUniverse) = 0;
    virtual void CommitMove() = 0;
    virtual void UpdateActions() = 0;
    // The working profile becomes a new copy owned by the show.
    virtual void CopyProfileToShow() = 0;
    // Gives the item a free ID when it has none and names it base.ID.
    virtual void SetItemName(CPatchItem *pItem, const QString &strBase) = 0;
    // The universe tab under a point given in the grid's coordinates, -1
    // for none (PatchTabAt).
    virtual int TabAt(const QPoint &pt) = 0;

    // Every item of the working patch (owned by the tab) and the selection.
    virtual QList<CPatchItem *> &Items() = 0;
    virtual CPatchSelection &Selection() = 0;
    // The profile new items are made of; null until one is chosen.
    virtual CProfile *WorkingProfile() = 0;
    // Channels per universe (512).
    virtual int UniverseSize() = 0;
    // Null leaves the entry out of the menu.
    virtual QAction *Action(EAction eAction) = 0;
};
