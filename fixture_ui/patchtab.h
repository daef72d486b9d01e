#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "fixture_ui/patchgridhost.h"
#include "model/patch/patchrecords.h"

class CAddFixturesDlg;
class CDipSwitchCtrl;
class CFixture;
class CFixtureMatrix;
class CGDTabWidget;
class CMatrixDlg;
class CPatchWnd;
class CProfilesList;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;

// The "Patch" tab of the add-fixtures dialog: one address grid per universe
// and the controls that place fixtures of one profile on free addresses,
// patch and edit matrices, and browse the profile library. It works on a
// working copy of the patch (items and matrix entries it owns); the show is
// changed only by whoever reads the copy back after OK.
//
// The working profile is the edited profile (list mode 0) or the profile
// picked in the library list (list mode 1). The list profile itself is
// never given to an item: before its first use it is copied into the show,
// which owns the copy.
class CPatchTab : public QWidget, public IPatchGridHost
{
    Q_OBJECT

public:
    // pDlg may be null (the tab alone, in tests); it is also the parent.
    CPatchTab(int nUniverseSize, CAddFixturesDlg *pDlg, QWidget *pParent = nullptr);
    ~CPatchTab() override;

    // ---- hand-over from and to the fixtures window
    void AddPatchedFixture(CFixture *pFixture);
    void AddPatchedMatrix(CFixtureMatrix *pMatrix);
    const QList<CPatchItem *> &PatchItems() const { return m_items; }
    const QList<CPatchMatrix *> &PatchMatrices() const { return m_matrices; }
    const QList<CFixture *> &RemovedFixtures() const { return m_removedFixtures; }
    const QList<CFixtureMatrix *> &RemovedMatrices() const { return m_removedMatrices; }
    // The working patch differs from what was handed over: fixtures or
    // matrices added, removed, moved, re-profiled or inverted, which only
    // the dialog's OK gives to the show.
    bool HasPendingPatch() const;

    // ---- IPatchGridHost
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
    QList<CPatchItem *> &Items() override { return m_items; }
    CPatchSelection &Selection() override { return m_selection; }
    CProfile *WorkingProfile() override { return m_pWorkingProfile; }
    int UniverseSize() override { return m_nUniverseSize; }
    QAction *Action(EAction eAction) override;

    // ---- placing
    bool PreparePatch(QString &strName);
    void GetUniverseItems(int nUniverse, QList<CPatchItem *> &items) const;
    // Channels and universes are 0-based; a count of 0 or less is free.
    static bool IsRangeFree(const QList<CPatchItem *> &items, int nFirst, int nCount);
    int CountFreePlaces(int nFirst, int nCount, int nUniverse) const;
    void FillFirstChannels(bool bFirst);
    void UpdateNbFixtures();
    void Refresh();
    void AssignFreeId(CPatchItem *pItem);
    void NewProfile();
    void SetCurrentProfile(const QString &strName);
    bool IsPlaceFree(int nUniverse, const CPatchItem *pItem) const;
    void Deselect(CPatchItem *pItem);

    // ---- matrices
    void AssignFreeMatrixIndex(CPatchMatrix *pEntry);
    int FindFreeIdBlock(const CPatchMatrix *pEntry) const;

    // ---- what the dialog and the tests reach
    QLineEdit *NameEdit() const { return m_pNameEdit; }
    QComboBox *UniverseCombo() const { return m_pUniverseCombo; }
    QComboBox *FirstChannelCombo() const { return m_pFirstChannelCombo; }
    QSpinBox *CountBox() const { return m_pCountBox; }
    QPushButton *MatrixButton() const { return m_pMatrixButton; }
    QPushButton *PatchButton() const { return m_pPatchButton; }
    QLabel *FolderLabel() const { return m_pFolderLabel; }
    QComboBox *FolderCombo() const { return m_pFolderCombo; }
    CProfilesList *ProfileList() const { return m_pProfileList; }
    QRadioButton *CurrentRadio() const { return m_pCurrentRadio; }
    QRadioButton *ListRadio() const { return m_pListRadio; }
    CDipSwitchCtrl *DipSwitch() const { return m_pDipSwitch; }
    CGDTabWidget *UniverseTabs() const { return m_pTabs; }
    CPatchWnd *Grid(int nUniverse) const { return m_grids.value(nUniverse); }
    QToolBar *ToolBar() const { return m_pToolBar; }
    QAction *CopyAction() const { return m_pCopy; }
    QAction *PasteAction() const { return m_pPaste; }
    QAction *RenameAction() const { return m_pRename; }
    QAction *RemoveAction() const { return m_pRemove; }
    QAction *ImportAction() const { return m_pImport; }
    QAction *UpdateAction() const { return m_pUpdate; }
    QAction *EditAction() const { return m_pEdit; }
    const QString &Folder() const { return m_strFolder; }
    int ListMode() const { return m_nListMode; }
    // Back to mode 0 with the current radio checked.
    void LeaveListMode();
    CProfile *ListProfile() const { return m_pListProfile; }
    void SetWorkingProfile(CProfile *pProfile) { m_pWorkingProfile = pProfile; }
    void SetCopyNeeded() { m_bCopyNeeded = true; }
    bool IsEditedProfileUsed() const { return m_bEditedProfileUsed; }
    void SetEditedProfileUsed(bool bUsed) { m_bEditedProfileUsed = bUsed; }
    const QList<CPatchItem *> &Clipboard() const { return m_clipboard; }
    // The process-wide import counter's next value.
    static int NextImportNumber();

public slots:
    void Copy();
    void Paste();
    void Rename();
    void Remove();
    void ImportProfileFromSelection();
    void UpdateSelectionProfiles();
    void EditMatrix();
    void OnNameEdited(const QString &strText);
    void OnTabChanged(int nIndex);
    void OnUniverseChanged(int nIndex);
    void On1stChanChanged(int nIndex);
    void OnNbFixtChanged(int nValue);
    void OnManufacturerChanged(int nIndex);
    void OnImportProfile();
    void OnSelProfileChanged(QListWidgetItem *pCurrent, QListWidgetItem *pPrevious);
    void OnSelProfileDblClicked(QListWidgetItem *pItem);
    void OnRadioCurrent();
    void OnRadioList();
    void OnPatch();
    void OnMatrix();

private:
    void CreateActions();
    void CreateToolBar();
    void BuildWidgets();
    void RepaintGrids();
    int FirstChannelFromCombo() const;
    void ShowNoSpace();
    // The slots the editor placed must fit the universes and leave every
    // other item alone; members (the entry's own items) do not count.
    bool ArePlacedSlotsFree(const CMatrixDlg &dialog, const CPatchMatrix *pEntry);
    void ReplaceEntryProfile(CPatchMatrix *pEntry, CProfile *pProfile);

    CAddFixturesDlg *m_pDlg = nullptr;
    int m_nUniverseCount = 0;
    int m_nUniverseSize = 512;
    bool m_bRefilling = false;
    bool m_bEditedProfileUsed = false;
    bool m_bCopyNeeded = false;
    bool m_bDragSwitch = false;
    QString m_strFolder;
    int m_nListMode = 0;
    QComboBox *m_pUniverseCombo = nullptr;
    QComboBox *m_pFirstChannelCombo = nullptr;
    QSpinBox *m_pCountBox = nullptr;
    QPushButton *m_pMatrixButton = nullptr;
    QPushButton *m_pPatchButton = nullptr;
    QLabel *m_pFolderLabel = nullptr;
    QComboBox *m_pFolderCombo = nullptr;
    CProfilesList *m_pProfileList = nullptr;
    QToolBar *m_pToolBar = nullptr;
    CDipSwitchCtrl *m_pDipSwitch = nullptr;
    CGDTabWidget *m_pTabs = nullptr;
    QList<CPatchWnd *> m_grids;
    QAction *m_pCopy = nullptr;
    QAction *m_pPaste = nullptr;
    QAction *m_pRename = nullptr;
    QAction *m_pRemove = nullptr;
    QAction *m_pImport = nullptr;
    QAction *m_pUpdate = nullptr;
    QAction *m_pEdit = nullptr;
    CProfile *m_pWorkingProfile = nullptr;
    CProfile *m_pListProfile = nullptr;
    QRadioButton *m_pCurrentRadio = nullptr;
    QRadioButton *m_pListRadio = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    QList<CPatchMatrix *> m_matrices;
    QList<CPatchItem *> m_items;
    CPatchSelection m_selection;
    QList<CPatchItem *> m_clipboard;
    QList<CFixture *> m_removedFixtures;
    QList<CFixtureMatrix *> m_removedMatrices;
};

// The text without its trailing "." + suffix (Par.vxp gives Par); folder
// parts are left alone.
QString RemoveFileSuffix(const QString &strName);
// The trailing "." + suffix replaced by strText.
QString ReplaceFileSuffix(const QString &strPath, const QString &strText);
