/*
 * Puts the process's show into live mode and provides records, boards and a sound log for tests.
 * Each record drives a dimmer of its own, whose address is remembered so that Level can read the
 * output for that record. Engine reports pass through CLiveMainWindow, which records them and then
 * hands them to the board registered for that kind.
 */
#include "liverig.h"

#include <QFile>
#include <QFileInfo>

#include "model/tradtable.h"

void CLiveMainWindow::OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo)
{
    CRecordingMainWindow::OnPlaybackJump(bProgramsPanel, pFrom, pTo);
    // A board that has not been registered is null, and the report is then just recorded.
    if (CLiveButtonsWnd *pBoard = bProgramsPanel ? pProgramsBoard : pScenesBoard)
        pBoard->OnPlaybackJump(pFrom, pTo);
}

void CLiveMainWindow::OnPlaybackStop(bool bProgramsPanel, CScene *pRecord)
{
    CRecordingMainWindow::OnPlaybackStop(bProgramsPanel, pRecord);
    if (CLiveButtonsWnd *pBoard = bProgramsPanel ? pProgramsBoard : pScenesBoard)
        pBoard->OnPlaybackStop(pRecord);
}

void CRecordingSoundPlayer::Play(const QString &strPath)
{
    // Only the file name is logged, since the temporary folder has a different path in each run.
    m_log.append(QStringLiteral("Play ") + QFileInfo(strPath).fileName());
}

CLiveRig::CLiveRig()
    : show(engine.show)
    , settings(dir.filePath(QStringLiteral("live.ini")), QLocale(QLocale::English))
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    SetSettingsInstance(&settings);
    main.AttachTo(show);
    show.liveControl.bLiveMode = true;
}

CLiveRig::~CLiveRig()
{
    // The show outlives the rig, so live mode and pause are undone here; otherwise the next test
    // in the process would start with them.
    show.liveControl = CLiveControl();
    show.SetPaused(false);
    SetSettingsInstance(nullptr);
}

CScene *CLiveRig::Record(bool bProgram, const QString &strName, int nLevel, int nFade, int nWait)
{
    // Addresses count up by one per record, so the first dimmer is at 0 and the second at 1, and
    // records do not overwrite each other's output.
    CFixture *pDimmer = engine.builder.Patch(QStringLiteral("7{4:0-255}"), 0, m_nNextAddress);
    CScene *pRecord = bProgram ? engine.Program(strName) : engine.Scene(strName);
    engine.Step(pRecord, nFade, nWait, {{pDimmer, {nLevel}}});
    m_addresses.insert(pRecord, m_nNextAddress);
    ++m_nNextAddress;
    return pRecord;
}

CScene *CLiveRig::Scene(const QString &strName, int nLevel, int nFade, int nWait)
{
    return Record(false, strName, nLevel, nFade, nWait);
}

CScene *CLiveRig::Program(const QString &strName, int nLevel, int nFade, int nWait)
{
    return Record(true, strName, nLevel, nFade, nWait);
}

std::unique_ptr<CLiveButtonsWnd> CLiveRig::Board(bool bProgram, const QSize &size)
{
    auto pBoard = std::make_unique<CLiveButtonsWnd>(bProgram);
    // Sized before the options are applied, because the buttons are laid out for the board's size.
    pBoard->resize(size);
    if (bProgram) {
        main.pProgramsBoard = pBoard.get();
    } else {
        main.pScenesBoard = pBoard.get();
        pBoard->SetSoundPlayer(std::make_unique<CRecordingSoundPlayer>(soundLog));
    }
    pBoard->ApplyButtonOptions();
    return pBoard;
}

QString CLiveRig::SoundFile(const QString &strName)
{
    const QString strPath = dir.filePath(strName);
    QFile file(strPath);
    // Opening for writing creates the file, or empties one that exists. The path is returned even
    // if opening fails.
    if (file.open(QIODevice::WriteOnly))
        file.close();
    return strPath;
}

int CLiveRig::Level(const CScene *pRecord)
{
    // The record must come from Scene or Program of this rig; an unknown one falls back to address
    // 0, the first record's dimmer.
    return engine.Out(0, m_addresses.value(pRecord, 0));
}
