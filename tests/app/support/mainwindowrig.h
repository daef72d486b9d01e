#pragma once

#include <QString>
#include <memory>

#include "app/gdproject.h"
#include "scriptedprompts.h"
#include "testappenvironment.h"

// What a main-window test starts from: a fresh test environment, scripted
// prompts, untitled projects counted from 1 again, and at most one window,
// which goes before the environment it uses.
class CMainWindowRig
{
public:
    CMainWindowRig();
    ~CMainWindowRig();
    CMainWindowRig(const CMainWindowRig &) = delete;
    CMainWindowRig &operator=(const CMainWindowRig &) = delete;

    // Builds the window (strPath as the command line gives it).
    GDProject &Start(const QString &strPath = QString());
    // The program's own panes for the next Start, as the program registers
    // them, instead of stand-ins.
    void UseProgramPanes();
    void Close() { pWindow.reset(); }

    CTestAppEnvironment env;
    CScriptedPrompts prompts;
    std::unique_ptr<GDProject> pWindow;
};
