/*
 * Runs the add-fixtures dialog: a patch tab and a profile tab that share the edited profile
 * through g_pEditProfile. Changing tabs carries the profile name across and gives the patch tab
 * its working profile again. New, Open and Save compare the profile's serialised bytes with those
 * kept by TakeSavedState, so unsaved changes are noticed before the profile is replaced or the
 * dialog closes. OK, Cancel and the title bar's close button all go through done(), which asks
 * about an unapplied patch first and an unsaved profile second. The patch itself lives in the
 * patch tab, and the dialog only forwards it.
 */
#include "fixture_ui/addfixturesdlg.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "widgets/versiontext.h"
#include "widgets/themepalette.h"
#include "fixture_ui/patchtab.h"
#include "fixture_ui/profiletab.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"

CProfile *g_pEditProfile = nullptr;

namespace {

const QString kIcons = QStringLiteral(":/GDProject/Images/Icons/");

// The resizable setting lets the page grow with the tab and scroll only below its minimum size.
// The area takes ownership of the widget and is itself returned without a parent, since addTab
// gives it one.
QScrollArea *Scrolled(QWidget *pWidget)
{
    QScrollArea *pArea = new QScrollArea;
    pArea->setWidgetResizable(true);
    pArea->setWidget(pWidget);
    return pArea;
}

} // namespace

CAddFixturesDlg::CAddFixturesDlg(int nUniverseSize, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    g_pEditProfile = nullptr;
    setWindowTitle(GetTradString(kTextAddProfiles));
    setAutoFillBackground(true);
    setPalette(CurrentThemePalette());
    IMainWindow *pMain = GetMainWindow();
    // With neither a main window nor a screen this is a null rectangle of width 0, which fails the
    // size test further down, so no minimum size is forced.
    const QRect area = pMain ? pMain->DialogArea() : (screen() ? screen()->availableGeometry() : QRect());

    m_pNew = new QAction(QIcon(kIcons + QStringLiteral("New.png")), GetTradString(kTextNew), this);
    m_pNew->setShortcut(QKeySequence::New);
    connect(m_pNew, &QAction::triggered, this, &CAddFixturesDlg::New);
    m_pOpen = new QAction(QIcon(kIcons + QStringLiteral("Open.png")), GetTradString(6), this);
    m_pOpen->setShortcut(QKeySequence::Open);
    connect(m_pOpen, &QAction::triggered, this, &CAddFixturesDlg::Open);
    m_pSave = new QAction(QIcon(kIcons + QStringLiteral("Save.png")), GetTradString(kTextSave), this);
    m_pSave->setShortcut(QKeySequence::Save);
    connect(m_pSave, &QAction::triggered, this, &CAddFixturesDlg::Save);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->addAction(m_pNew);
    m_pToolBar->addAction(m_pOpen);
    m_pToolBar->addAction(m_pSave);

    m_pPatchTab = new CPatchTab(nUniverseSize, this);
    m_pProfileTab = new CProfileTab(this);
    // The name field belongs to the profile tab; this is a second pointer to it, so the tab must
    // be made first.
    m_pProfileName = m_pProfileTab->NameEdit();

    m_pTabs = new QTabWidget;
    QScrollArea *pPatchArea = Scrolled(m_pPatchTab);
    m_pTabs->addTab(pPatchArea, GetTradString(kTextPatch));
    m_pTabs->addTab(Scrolled(m_pProfileTab), GetTradString(kTextProfile));
    // Connected after both pages are added, because inserting the first page already emits
    // currentChanged. The constructor calls OnTabChanged(0) itself once everything exists.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CAddFixturesDlg::OnTabChanged);

    m_pOk = new QPushButton(GetTradString(kTextOk));
    m_pCancel = new QPushButton(GetTradString(kTextCancel));
    // Push buttons in a dialog are auto-default unless told otherwise, and one that gets the focus
    // would take Return away from the invisible default button.
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    // Return in a field lands on this invisible default button, which does
    // nothing, so typing a name never closes the dialog.
    m_pDefault = new QPushButton;
    m_pDefault->setDefault(true);
    m_pDefault->setFixedWidth(0);
    QDialogButtonBox *pButtons = new QDialogButtonBox(Qt::Horizontal);
    pButtons->addButton(m_pOk, QDialogButtonBox::AcceptRole);
    pButtons->addButton(m_pCancel, QDialogButtonBox::RejectRole);
    // A click in the help role makes the button box emit helpRequested, which is not connected
    // here, so the dialog is neither accepted nor rejected.
    pButtons->addButton(m_pDefault, QDialogButtonBox::HelpRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QVBoxLayout *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pToolBar);
    pLayout->addWidget(m_pTabs);
    pLayout->addSpacing(6);
    pLayout->addWidget(pButtons);

    // Where the screen has the room, the smallest dialog shows the whole
    // patch tab, its grids as wide as the fixture names need, without a
    // scroll bar.
    const int nFrame = pPatchArea->frameWidth();
    const QSize patchSize = m_pPatchTab->minimumSize() + QSize(2 * nFrame, 2 * nFrame);
    // The layout's minimum counts the scroll area at its small size hint, so only the difference
    // is added. With a hint 80 high and a patch size 702 high, growth is 622; a layout minimum of
    // 200 then gives 822, which wins over 600. Negative differences are cut to 0.
    const QSize growth = (patchSize - pPatchArea->minimumSizeHint()).expandedTo(QSize(0, 0));
    const QSize smallest = QSize(880, 600).expandedTo(pLayout->totalMinimumSize() + growth);
    // Both directions must fit. If one does not, neither minimum is set and the patch tab scrolls
    // instead of pushing the dialog off the screen.
    if (area.width() >= smallest.width() && area.height() >= smallest.height()) {
        pPatchArea->setMinimumSize(patchSize);
        setMinimumSize(smallest);
    }

    OnTabChanged(0);
}

CAddFixturesDlg::~CAddFixturesDlg() = default;

void CAddFixturesDlg::PrepareProfileForSave()
{
    m_pProfileTab->PrepareForSave();
}

// Each tab has its own name field, and they are brought level only here: the tab being entered
// takes the text of the one being left. Code that needs the name between changes must read the
// visible tab's field, as SaveProfile does.
void CAddFixturesDlg::OnTabChanged(int nIndex)
{
    if (nIndex == 1) {
        m_pProfileName->setText(m_pPatchTab->NameEdit()->text());
    } else if (nIndex == 0) {
        m_pPatchTab->NameEdit()->setText(m_pProfileName->text());
        m_pPatchTab->Selection().Clear();
        // In list mode 1 the working profile is the one the patch tab's list gives, and it is
        // marked as needing a copy. In other modes it is the edited profile, which may be null.
        if (m_pPatchTab->ListMode() == 1) {
            m_pPatchTab->SetWorkingProfile(m_pPatchTab->ListProfile());
            m_pPatchTab->SetCopyNeeded();
        } else {
            m_pPatchTab->SetWorkingProfile(g_pEditProfile);
        }
        m_pPatchTab->Refresh();
    }
}

// Gives the bytes Write produces, collected in memory. An empty result means either no profile or
// a failed write, and IsProfileModified counts an empty saved state as modified. The call is not
// passive: PrepareForSave puts the profile tab's state into the profile.
QByteArray CAddFixturesDlg::CurrentState()
{
    if (!g_pEditProfile)
        return QByteArray();
    // The profile tab keeps channel order and beam places until a save.
    m_pProfileTab->PrepareForSave();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!g_pEditProfile->Write(&buffer))
        return QByteArray();
    return buffer.data();
}

// Call this after g_pEditProfile has its new value. With a null profile it leaves a null pointer
// and empty bytes, which is the state New wants.
void CAddFixturesDlg::TakeSavedState()
{
    m_pSavedProfile = g_pEditProfile;
    m_baSavedState = CurrentState();
}

bool CAddFixturesDlg::IsProfileModified()
{
    // A profile without channels has nothing worth keeping, so it never leads to a question.
    if (!g_pEditProfile || g_pEditProfile->GetNbChannel() == 0)
        return false;
    // A profile made here, imported from the patch or copied because the
    // patch uses it has never been in its file.
    if (g_pEditProfile != m_pSavedProfile || m_baSavedState.isEmpty())
        return true;
    // Comparing bytes instead of keeping a changed flag means that an edit which is undone by hand
    // counts as unmodified again.
    return CurrentState() != m_baSavedState;
}

bool CAddFixturesDlg::MaybeSave()
{
    if (!IsProfileModified())
        return true;
    const QMessageBox::StandardButton eAnswer =
        Prompts()->Message(this, QMessageBox::Warning, ProductName(),
                           tr("%1 %2").arg(GetTradString(kTextProfileModified), GetTradString(kTextSaveChanges)),
                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (eAnswer == QMessageBox::Cancel)
        return false;
    if (eAnswer == QMessageBox::Save) {
        // A write that failed must not close the dialog as if the profile
        // were safe: the user would lose it.
        bool bFailed = false;
        SaveProfile(bFailed);
        return !bFailed;
    }
    // Discard only lets the caller go on; the edits stay in the profile object and are not rolled
    // back.
    return true;
}

bool CAddFixturesDlg::MaybeApply(int &nResult)
{
    // Only OK hands the patch to the show; leaving any other way would
    // throw away what was placed in the grids without a word.
    if (nResult == QDialog::Accepted || !m_pPatchTab->HasPendingPatch())
        return true;
    const QMessageBox::StandardButton eAnswer =
        Prompts()->Message(this, QMessageBox::Warning, ProductName(), GetTradString(kTextPatchNotApplied),
                           QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Apply);
    // The reference carries this back to done(), so a Cancel answered with Apply ends as Accepted,
    // Run returns true and the caller reads the patch.
    if (eAnswer == QMessageBox::Apply)
        nResult = QDialog::Accepted;
    return eAnswer == QMessageBox::Apply || eAnswer == QMessageBox::Discard;
}

// QDialog's accept() and reject() both end here, which makes it the one gate for closing.
// MaybeApply goes first because it can change nResult, and when it says stay, the save question is
// not asked. If either returns false the dialog stays open.
void CAddFixturesDlg::done(int nResult)
{
    if (MaybeApply(nResult) && MaybeSave())
        QDialog::done(nResult);
}

void CAddFixturesDlg::closeEvent(QCloseEvent *pEvent)
{
    // The title bar's close button asks what Cancel asks; done() hides the
    // dialog when the answers let it go.
    done(QDialog::Rejected);
    if (isVisible())
        pEvent->ignore();
    else
        pEvent->accept();
}

void CAddFixturesDlg::SetEditedProfile(CProfile *pProfile)
{
    if (!pProfile)
        return;
    g_pEditProfile = pProfile;
    if (CShow *pShow = GetShow()) {
        pShow->loadedProfiles.append(pProfile);
        pShow->pendingFixtures.append(pProfile);
    }
    m_pPatchTab->SetEditedProfileUsed(false);
    m_pPatchTab->LeaveListMode();
    // Only the last suffix is cut off: "Spot.v2.vxp" gives "Spot.v2".
    const QString strBase = QFileInfo(pProfile->strFilePath).completeBaseName();
    m_pProfileName->setText(strBase);
    m_pPatchTab->SetCurrentProfile(strBase);
    m_pProfileTab->LoadProfile(strBase);
}

QString CAddFixturesDlg::LibraryFolder()
{
    return CProgramFolder::Path() + QStringLiteral("/Profiles");
}

// The save question comes first, while g_pEditProfile still points to the old profile. The pointer
// is then cleared before the saved state is taken and the tabs are reset.
void CAddFixturesDlg::New()
{
    if (!MaybeSave())
        return;
    g_pEditProfile = nullptr;
    TakeSavedState();
    m_pProfileTab->NewProfile();
    m_pPatchTab->NewProfile();
}

void CAddFixturesDlg::Open()
{
    if (!MaybeSave())
        return;
    const QString strPath =
        Prompts()->OpenFileName(this, tr("Open profile"), LibraryFolder(), tr("Profiles (*.vxp *.zir)"));
    if (strPath.isEmpty())
        return;
    // The saved state is taken after the profile tab has loaded this profile. CurrentState writes
    // the tab's channel order and beam places into the edited profile, so the tab must not still
    // hold those of the previous one.
    SetEditedProfile(new CProfile(strPath));
    TakeSavedState();
}

// Drops the failure flag, which only MaybeSave needs. The result is 0, or the button pressed in
// the error message when writing failed.
int CAddFixturesDlg::Save()
{
    bool bFailed = false;
    return SaveProfile(bFailed);
}

int CAddFixturesDlg::SaveProfile(bool &bFailed)
{
    bFailed = false;
    // Having nothing to write is not a failure: bFailed stays false and no file question appears.
    if (!g_pEditProfile || g_pEditProfile->GetNbChannel() == 0)
        return 0;
    const QString strName = m_pTabs->currentIndex() == 0 ? m_pPatchTab->NameEdit()->text() : m_pProfileName->text();
    const QString strProposed =
        LibraryFolder() + QLatin1Char('/') + (strName.isEmpty() ? QStringLiteral("Untitled") : strName);
    const QString strPath =
        Prompts()->SaveFileName(this, tr("Save profile"), strProposed, tr("Profiles (*.vxp)"), QStringLiteral("vxp"));
    if (strPath.isEmpty()) {
        bFailed = true;
        return 0;
    }
    m_pProfileTab->PrepareForSave();
    if (g_pEditProfile->Save(strPath)) {
        m_pPatchTab->SetCurrentProfile(strPath);
        // From here on the profile counts as being in its file, even if it was made in this dialog
        // and never saved before.
        TakeSavedState();
        return 0;
    }
    bFailed = true;
    return Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), GetTradString(kTextCannotSave),
                              QMessageBox::Ok, QMessageBox::Ok);
}

void CAddFixturesDlg::AddPatchedFixture(CFixture *pFixture)
{
    m_pPatchTab->AddPatchedFixture(pFixture);
}

void CAddFixturesDlg::AddPatchedMatrix(CFixtureMatrix *pMatrix)
{
    m_pPatchTab->AddPatchedMatrix(pMatrix);
}

// Blocks until the dialog is closed. The existing patch has to be added before this call, and the
// lists below are read after it returns true.
bool CAddFixturesDlg::Run()
{
    return Prompts()->Exec(*this) == QDialog::Accepted;
}

// This and the three getters below read straight from the patch tab, a child of the dialog, so
// call them before the dialog is destroyed.
QList<CPatchItem *> CAddFixturesDlg::PatchItems()
{
    return m_pPatchTab->PatchItems();
}

QList<CPatchMatrix *> CAddFixturesDlg::PatchMatrices()
{
    return m_pPatchTab->PatchMatrices();
}

QList<CFixture *> CAddFixturesDlg::RemovedFixtures()
{
    return m_pPatchTab->RemovedFixtures();
}

QList<CFixtureMatrix *> CAddFixturesDlg::RemovedMatrices()
{
    return m_pPatchTab->RemovedMatrices();
}
