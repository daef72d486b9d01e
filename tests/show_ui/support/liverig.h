#pragma once

// CLiveRig: the process's show in live mode (through a CEngineRig), a main
// window that records like CRecordingMainWindow and hands the engine's jump
// and stop reports to the boards under test as the real main window does,
// scripted prompts, settings on a temporary file, the English texts and a
// sound player log.

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "enginerig.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "show_ui/livebuttonswnd.h"
#include "show_ui/soundplayer.h"

// Forwards the engine's reports: the program board when the flag is set,
// else the scene board, once that board exists.
class CLiveMainWindow : public CRecordingMainWindow
{
public:
    void OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo) override;
    void OnPlaybackStop(bool bProgramsPanel, CScene *pRecord) override;

    CLiveButtonsWnd *pScenesBoard = nullptr;
    CLiveButtonsWnd *pProgramsBoard = nullptr;
};

// Appends "Play <file name>" and "Stop" to a log the test keeps.
class CRecordingSoundPlayer : public ISoundPlayer
{
public:
    explicit CRecordingSoundPlayer(QStringList &log)
        : m_log(log)
    {}
    void Play(const QString &strPath) override;
    void Stop() override { m_log.append(QStringLiteral("Stop")); }

private:
    QStringList &m_log;
};

class CLiveRig
{
public:
    CLiveRig();
    ~CLiveRig();
    CLiveRig(const CLiveRig &) = delete;
    CLiveRig &operator=(const CLiveRig &) = delete;

    // A live record with one step of (fade, wait) setting the rig's dimmer
    // of its own (one per record, so programs run side by side) to nLevel.
    CScene *Scene(const QString &strName, int nLevel = 200, int nFade = 0, int nWait = 1000);
    CScene *Program(const QString &strName, int nLevel = 200, int nFade = 0, int nWait = 1000);
    // A board of that kind, options applied, sized, registered with the main
    // window for the engine's reports; the scene board gets a recording
    // sound player.
    std::unique_ptr<CLiveButtonsWnd> Board(bool bProgram, const QSize &size = QSize(520, 200));
    // A sound file that exists (empty content) in the rig's folder.
    QString SoundFile(const QString &strName);
    // The output byte of the dimmer of a record made by Scene or Program.
    int Level(const CScene *pRecord);
    void Tick(int nMs = 25) { engine.Tick(nMs); }

    CEngineRig engine;
    CShow &show;
    QTemporaryDir dir;
    CSettings settings;
    CScriptedPrompts prompts;
    CLiveMainWindow main;
    QStringList soundLog;

private:
    CScene *Record(bool bProgram, const QString &strName, int nLevel, int nFade, int nWait);
    QHash<const CScene *, int> m_addresses;
    int m_nNextAddress = 0;
};
