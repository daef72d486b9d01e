#pragma once

class CProfile;
class CProfileChannel;
class QAction;

// What the channel strip (CProfileChannelsWnd) asks of the profile tab that
// owns it. The tab owns the commands, the numbering, the beam assignment and
// the decision to fork a profile that fixtures already use; the strip edits
// the channel records of the edited profile's current mode in place.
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
class IProfileTabHost
{
public:
    // The five commands and the three type actions (each carrying its type
    // as data) the strip puts into its context menu.
    enum EAction
    {
        kAdd,
        kRemove,
        kUpdate,
        kCopy,
        kPaste,
        kTypeUndef,
        kTypeMacro,
        kTypeControl
    };

    virtual ~IProfileTabHost() = default;

    // The profile being edited, null while none is.
    virtual CProfile *EditedProfile() = 0;
    // When fixtures were patched with the edited profile, a copy replaces it
    // as the edited profile and true is returned: the strip must take the
    // new profile's channels. False otherwise.
    virtual bool ForkProfileIfInUse() = 0;
    // A new empty profile becomes the edited profile.
    virtual void CreateProfile() = 0;
    virtual void UpdateActions() = 0;
    // -1 scrolls to the end.
    virtual void ScrollToChannel(int nIndex) = 0;
    virtual void AutoAssignBeams() = 0;
    virtual void RefreshChannelCount() = 0;
    virtual int SelectedChannel() = 0;
    virtual void SetSelectedChannel(int nIndex) = 0;
    // Null leaves the entry out of the menu.
    virtual QAction *Action(EAction eAction) = 0;
    // Runs the preset editor on a copy of the channel: the accepted copy,
    // which the caller owns, or null when cancelled.
    virtual CProfileChannel *EditChannel(const CProfileChannel &channel) = 0;
};
