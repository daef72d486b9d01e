/*
 * Sets up the surroundings the patch tab needs, opens the dialog on them and gives tests short
 * ways to fill and read the tab. The constructor sets the language, the program folder and the
 * universe count; library profiles are written next, and Open() then creates pDlg and pTab.
 * EditProfile, PickLibrary, SetStart, AddItem and Places go through those pointers, so they need
 * Open() first. A profile that can't be written, a missing library entry or an unoffered channel
 * ends the run through qFatal.
 */
#include "patchtabrig.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include "fixture_ui/profileslist.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "profilebuilder.h"

CPatchTabRig::CPatchTabRig(int nUniverses)
    : rig(nUniverses)
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
    rig.show.nUniverses = nUniverses;
    CProgramFolder::Set(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("Profiles"));
}

CPatchTabRig::~CPatchTabRig()
{
    // The dialog goes before the globals below are reset, and while the show, prompts and folder
    // it was opened on still exist.
    pDlg.reset();
    CProgramFolder::Set(QString());
    g_pEditProfile = nullptr;
}

QString CPatchTabRig::LibraryPath(const QString &strRelative) const
{
    // An empty relative path gives the Profiles root itself, without a trailing slash.
    const QString strRoot = folder.path() + QStringLiteral("/Profiles");
    return strRelative.isEmpty() ? strRoot : strRoot + QLatin1Char('/') + strRelative;
}

QString CPatchTabRig::WriteLayout(const QString &strRelative, const QString &strLayout)
{
    const QString strPath = LibraryPath(strRelative);
    QDir().mkpath(QFileInfo(strPath).path());
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(strLayout, false);
    if (!pProfile->Save(strPath))
        qFatal("cannot write %s", qPrintable(strPath));
    return strPath;
}

QString CPatchTabRig::WriteProfile(const QString &strRelative, int nChannels)
{
    QStringList layout;
    // One "7" per channel: 3 channels give the layout "7 7 7".
    for (int i = 0; i < nChannels; ++i)
        layout << QStringLiteral("7");
    return WriteLayout(strRelative, layout.join(QLatin1Char(' ')));
}

CPatchTab *CPatchTabRig::Open()
{
    pDlg = std::make_unique<CAddFixturesDlg>(512, nullptr);
    pTab = pDlg->PatchTab();
    pDlg->resize(1100, 700);
    // Shown, so that the grids have their cells and can hold the mouse.
    pDlg->show();
    return pTab;
}

CProfile *CPatchTabRig::ShowProfile(int nChannels)
{
    QStringList layout;
    for (int i = 0; i < nChannels; ++i)
        layout << QStringLiteral("7");
    return rig.builder.Profile(layout.join(QLatin1Char(' ')));
}

CProfile *CPatchTabRig::EditProfile(int nChannels, const QString &strName)
{
    QStringList layout;
    for (int i = 0; i < nChannels; ++i)
        layout << QStringLiteral("7");
    CProfile *pProfile = CProfileBuilder::FromLayout(layout.join(QLatin1Char(' '))).release();
    // Set before the hand-over, because the dialog fills its name fields from the path: "Par.vxp"
    // shows as "Par".
    pProfile->strFilePath = strName + QStringLiteral(".vxp");
    pDlg->SetEditedProfile(pProfile);
    return pProfile;
}

void CPatchTabRig::PickLibrary(const QString &strText)
{
    const QList<QListWidgetItem *> found = pTab->ProfileList()->findItems(strText, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no library entry %s", qPrintable(strText));
    pTab->ProfileList()->setCurrentItem(found.first());
}

void CPatchTabRig::SetStart(int nUniverse, int nFirstChannel)
{
    // The universe is a zero-based index, while the channel is looked up by its shown text.
    pTab->UniverseCombo()->setCurrentIndex(nUniverse);
    const int nAt = pTab->FirstChannelCombo()->findText(QString::number(nFirstChannel));
    if (nAt < 0)
        qFatal("channel %d is not offered", nFirstChannel);
    pTab->FirstChannelCombo()->setCurrentIndex(nAt);
}

CPatchItem *CPatchTabRig::AddItem(CProfile *pProfile, int nUniverse, int nFirst, int nId, int nMatrixIndex,
                                  const QString &strName)
{
    CPatchItem *pItem = new CPatchItem(pProfile, nUniverse, nFirst, nMatrixIndex);
    pItem->nId = nId;
    pItem->strName = strName;
    pTab->Items().append(pItem);
    return pItem;
}

QStringList CPatchTabRig::Places() const
{
    // Stored numbers are zero-based: universe 0 with channels 0 to 2 reads "1:1-3".
    QStringList places;
    for (const CPatchItem *pItem : pTab->PatchItems())
        places << QStringLiteral("%1:%2-%3")
                      .arg(pItem->nUniverse + 1)
                      .arg(pItem->nFirstChannel + 1)
                      .arg(pItem->nLastChannel + 1);
    return places;
}
