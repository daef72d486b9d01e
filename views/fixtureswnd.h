#pragma once

#include <QList>
#include <QWidget>

#include "widgets/panes/ifixtureswnd.h"

class CFixture;
class CFixtureMatrix;
class CFixturesView;
class CFixtureItem;
class CPatchItem;
class CPatchMatrix;
class CShow;
class IAddFixturesDlg;
class QAction;
class QScrollArea;
class QToolBar;

// The fixtures panel of the main window: the 2-D plan of the show in a
// scroll area, the tool bar of the plan's commands and the bar of group
// short-cuts (F1 to F12). The show's selection lists follow the plan's
// selection; zoom, lock, grid and background travel with the project. In
// play state the plan follows the output at the refresh period.
//
// The show comes from GetShow(), the main window from GetMainWindow(), the
// draw-colours flag and the refresh factor from GetSettings(); every dialog
// runs through Prompts().
class CFixturesWnd : public QWidget, public IFixturesWnd
{
    Q_OBJECT

public:
    enum EAction
    {
        ActAdd,
        ActRemove,
        ActDefaultLevels,
        ActAssignIds,
        ActZoomIn,
        ActZoomOut,
        ActDrawPicture,
        ActDrawColors,
        ActDrawFullColors,
        ActOptions,
        ActLock,
        ActPosLine,
        ActPosCircle,
        ActPosMatrix,
        ActShortCut,
        ActSelectActiv,
        ActSelectAll,
        ActSelect12,
        ActInvertSelection,
        ActionCount
    };
    static constexpr int kFunctionKeys = 12;
    static constexpr int kRefreshStepMs = 40;

    explicit CFixturesWnd(QWidget *pParent = nullptr);
    ~CFixturesWnd() override;

    // ---- IFixturesWnd
    QWidget *Widget() override { return this; }
    void RetranslateUi() override;
    void OnShowTick(int nElapsedMs) override;
    void UpdateRefreshPeriod() override;
    void RefreshLevels() override;
    void LoadShow() override;
    void UpdateSelection() override;
    void DisableEditing() override;
    void EnableEditing() override;
    void SetEditingEnabled(bool bEnabled) override;
    bool SelectGroupByKey(int nKey, bool bCtrl) override;
    bool GetViewSettings(CViewSettings &settings) override;

    void ClearSelection();
    void UpdateGroupButtons();

    CFixturesView *View() const { return m_pView; }
    QAction *Action(EAction eAction) const { return m_actions[eAction]; }
    QAction *GroupButton(int i) const { return m_groupButtons.value(i); }
    QToolBar *MainToolBar() const { return m_pToolBar; }
    QToolBar *GroupBar() const { return m_pGroupBar; }
    int RefreshPeriod() const { return m_nRefreshPeriod; }

public slots:
    void AddFixtures();
    void DelFixtures();
    void DefaultLevels();
    void AssignIDs();
    void OnSelChanged();
    void ZoomIn();
    void ZoomOut();
    void DrawPicture();
    void DrawColors();
    void DrawFullColors();
    void Options();
    void Lock();
    void SetPosLine();
    void SetPosCircle();
    void SetPosMatrix();
    void AddGroup();
    void SelectActiv();
    void SelectAll();
    void Select12();
    void InvertSelection();
    void OnFx();

private:
    void CreateActions();
    void SetSelectionActionsEnabled(bool bEnabled);
    void UpdateLockActions();
    // Remove, Default levels, Assign IDs, Draw picture and the placements.
    void DisableSelectionActions();
    // Draw picture and Draw full colours: the flag of every selected fixture
    // and matrix.
    void ToggleDrawFlag(bool CFixture::*pFixtureFlag, bool CFixtureMatrix::*pMatrixFlag, EAction eAction);
    // The check state and icon of Draw picture or Draw full colours.
    void ShowDrawFlag(EAction eAction, bool bOn);
    // The selected fixture items in list order.
    QList<CFixtureItem *> SelectedItems() const;
    void EndPlacement();
    void SetModified();
    bool DrawColorsSetting() const;
    // The accepted add-fixtures dialog's patch brought into the show and
    // the plan: removals, moves and edits, new fixtures and matrices, the
    // programs' masks, the scenes' levels and the view's area.
    void ApplyPatch(CShow &show, IAddFixturesDlg &dialog);
    void UpdateExistingFixture(CShow &show, CFixture &fixture, const CPatchItem &entry, QList<int> &oldUniverses,
                               QList<int> &oldAddresses, QList<int> &newUniverses, QList<int> &newAddresses,
                               QList<int> &lengths, QList<CFixture *> &changed);
    // Only an edited entry rebuilds the matrix's members and cells.
    void UpdateExistingMatrix(CShow &show, CFixtureMatrix &matrix, const CPatchMatrix &entry,
                              QList<CFixture *> &changed);
    // The entry's members and cells appended to the matrix; new members are
    // created in the show.
    void AddMatrixMembers(CShow &show, CFixtureMatrix &matrix, const CPatchMatrix &entry, QList<CFixture *> &changed);
    // The area grows to hold every item with a margin.
    void FitAreaToItems();

    int m_nRefreshPeriod = 80;
    QToolBar *m_pToolBar = nullptr;
    QToolBar *m_pGroupBar = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QList<int> m_functionKeys;
    QAction *m_actions[ActionCount] = {};
    QList<QAction *> m_groupButtons;
    CFixturesView *m_pView = nullptr;
    // Milliseconds since the last repaint in play state.
    int m_nElapsed = 0;
    bool m_bUpdatingSelection = false;
};
