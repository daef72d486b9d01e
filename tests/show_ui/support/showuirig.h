#pragma once

#include "enginerig.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"

// (fade, wait) of each step of a record, in order.
using StepTimes = QList<QPair<int, int>>;
StepTimes TimesOf(const CScene *pScene);

// What every test of the scene and program panes stands on: the process's
// one show (with a recording host), a recording main window attached to it
// as its host, scripted prompts, a settings object and the English texts.
// Members are made in this order and go in reverse.
struct CShowUiRig
{
    CShowUiRig();
    ~CShowUiRig();
    CShowUiRig(const CShowUiRig &) = delete;
    CShowUiRig &operator=(const CShowUiRig &) = delete;

    CShow &Show() { return rig.show; }
    // A scene or program with steps of the given (fade, wait) times.
    CScene *Scene(const QString &strName, const QList<QPair<int, int>> &times = {});
    CScene *Program(const QString &strName, const QList<QPair<int, int>> &times = {});

    CEngineRig rig;
    CSettings settings;
    CRecordingMainWindow main;
    CScriptedPrompts prompts;
};
