#pragma once

// CListsRig: the process's show (through a CEngineRig), a recording main
// window as GetMainWindow() and the show's host, scripted prompts, settings on
// a temporary file, stand-ins for the other panes, and a real scenes and a
// real programs window registered with the main window.

#include <QCheckBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "enginerig.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "show_ui/programswnd.h"
#include "show_ui/sceneswnd.h"

class CListsRig
{
public:
    CListsRig();
    ~CListsRig();
    CListsRig(const CListsRig &) = delete;
    CListsRig &operator=(const CListsRig &) = delete;

    // A record with one step of a second (so it can play), appended to its
    // list. "Name[K]" gives it the short-cut K.
    CScene *Scene(const QString &strSpec);
    CScene *Program(const QString &strSpec);
    // Both tables refilled from the lists, row 0 selected in each.
    void Fill();

    static QStringList Names(const QList<CScene *> &list);
    // Column texts of a table, top to bottom.
    static QStringList Column(const CRecordListWnd *pWnd, int nColumn);
    static QCheckBox *LiveBox(const CRecordListWnd *pWnd, int nRow);
    // Names of the enabled tool actions in tool-bar order.
    static QStringList EnabledActions(const CRecordListWnd *pWnd);
    // Fails the running test unless the table mirrors its list: one row per
    // record with its name, fade, loops, duration and key texts, and every
    // Live box knowing its row and its record's flag.
    static void CheckMirror(const CRecordListWnd *pWnd);
    CPaneCallLog &Log() { return main.PaneFactory().CallLog(); }

    CEngineRig engine;
    CShow &show;
    QTemporaryDir dir;
    CSettings settings;
    CScriptedPrompts prompts;
    CRecordingMainWindow main;
    // Holds the stand-ins; never shown.
    std::unique_ptr<QWidget> pStandIns;
    // Holds the two lists.
    std::unique_ptr<QWidget> pWindow;
    CScenesWnd *pScenes = nullptr;
    CProgramsWnd *pPrograms = nullptr;

private:
    CScene *Record(bool bProgram, const QString &strSpec);
};
