#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "enginerig.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/patchtab.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"

class CPatchWnd;

// What the patch-tab tests stand on: a temporary program folder with a
// Profiles tree written through the profile builder, the one show (a
// CEngineRig), a recording main window, scripted prompts and, once Open()
// runs, the add-fixtures dialog with its patch tab.
class CPatchTabRig
{
public:
    explicit CPatchTabRig(int nUniverses = 2);
    ~CPatchTabRig();

    // A profile of n Dimmer channels written to Profiles/<strRelative>
    // ("Acme/Par.vxp"); returns its full path.
    QString WriteProfile(const QString &strRelative, int nChannels);
    QString WriteLayout(const QString &strRelative, const QString &strLayout);
    QString LibraryPath(const QString &strRelative = QString()) const;

    // Builds the dialog (after the show and the library are ready).
    CPatchTab *Open();
    // A show-owned profile of n channels made the edited profile, with the
    // tab in mode 0 and its name field set.
    CProfile *EditProfile(int nChannels, const QString &strName = QStringLiteral("Par"));
    // Picks the library entry with that text; the tab is then in list mode.
    void PickLibrary(const QString &strText);
    // Sets the universe combo and the first channel (1-based text).
    void SetStart(int nUniverse, int nFirstChannel);
    // A new item in the working patch (no show fixture behind it).
    CPatchItem *AddItem(CProfile *pProfile, int nUniverse, int nFirst, int nId = -1, int nMatrixIndex = -1,
                        const QString &strName = QString());
    // Ranges of the items, in item-list order: "u:first-last" 1-based.
    QStringList Places() const;
    // A profile owned by the show, of n Dimmer channels.
    CProfile *ShowProfile(int nChannels);

    QTemporaryDir folder;
    CEngineRig rig;
    CRecordingMainWindow mainWindow;
    CScriptedPrompts prompts;
    std::unique_ptr<CAddFixturesDlg> pDlg;
    CPatchTab *pTab = nullptr;
};
