#pragma once

#include <QDialog>

#include "widgets/panes/iaddfixturesdlg.h"

class CPatchTab;
class CProfile;
class CProfileTab;
class QAction;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

// The profile the add-fixtures dialog edits, or null. Whatever it points to
// is held by the show's profile lists, which own it; the dialog never
// deletes it. Each new dialog starts with none.
extern CProfile *g_pEditProfile;

// The modal dialog in which fixtures are patched ("Patch" tab) and profiles
// are made ("Profile" tab). The fixtures window hands it the show's patch,
// runs it, and after OK reads the patch tab's working copy back.
class CAddFixturesDlg : public QDialog, public IAddFixturesDlg
{
    Q_OBJECT

public:
    CAddFixturesDlg(int nUniverseSize, QWidget *pParent = nullptr);
    ~CAddFixturesDlg() override;

    CPatchTab *PatchTab() const { return m_pPatchTab; }
    CProfileTab *ProfileTab() const { return m_pProfileTab; }
    QTabWidget *Tabs() const { return m_pTabs; }
    QLineEdit *ProfileNameEdit() const { return m_pProfileName; }
    QAction *NewAction() const { return m_pNew; }
    QAction *OpenAction() const { return m_pOpen; }
    QAction *SaveAction() const { return m_pSave; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }
    QPushButton *DefaultButton() const { return m_pDefault; }

    // The profile becomes the edited one and both show lists take it.
    void SetEditedProfile(CProfile *pProfile);
    // Where profiles are opened from and saved to: Profiles/ in the
    // program's folder.
    static QString LibraryFolder();
    // Asks to save the edited profile when it changed since it was opened
    // or saved; false to stay (the answer was Cancel, or Save did not
    // write the file).
    bool MaybeSave();
    // True when the edited profile has channels and differs from what was
    // last opened from or saved to its file.
    bool IsProfileModified();
    // Before the dialog leaves other than by OK with a patch not applied:
    // asks to apply it (nResult becomes Accepted), discard it or stay.
    // False to stay.
    bool MaybeApply(int &nResult);
    // Readies the edited profile for a save or a patch: the profile tab's
    // channel indexes and beam places go into it.
    void PrepareProfileForSave();

    // IAddFixturesDlg
    QWidget *Widget() override { return this; }
    void AddPatchedFixture(CFixture *pFixture) override;
    void AddPatchedMatrix(CFixtureMatrix *pMatrix) override;
    bool Run() override;
    QList<CPatchItem *> PatchItems() override;
    QList<CPatchMatrix *> PatchMatrices() override;
    QList<CFixture *> RemovedFixtures() override;
    QList<CFixtureMatrix *> RemovedMatrices() override;

public slots:
    void done(int nResult) override;
    void New();
    void Open();
    int Save();
    void OnTabChanged(int nIndex);

protected:
    void closeEvent(QCloseEvent *pEvent) override;

private:
    QAction *m_pNew = nullptr;
    QAction *m_pOpen = nullptr;
    QAction *m_pSave = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QTabWidget *m_pTabs = nullptr;
    CPatchTab *m_pPatchTab = nullptr;
    CProfileTab *m_pProfileTab = nullptr;
    QLineEdit *m_pProfileName = nullptr;
    // Save's work; bFailed is set when nothing was written, the file
    // question cancelled included, so a question that asked to save does
    // not go on as if the profile were safe.
    int SaveProfile(bool &bFailed);
    // Remembers the edited profile as it stands as the one in its file.
    void TakeSavedState();
    // The edited profile's file bytes as they would be written now.
    QByteArray CurrentState();

    // The profile as last opened or saved, and its bytes; null when the
    // edited profile was never in a file.
    const CProfile *m_pSavedProfile = nullptr;
    QByteArray m_baSavedState;

    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
    QPushButton *m_pDefault = nullptr;
};
