#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <vector>

#include "model/show/miditrigger.h"
#include "model/show/scenetrigger.h"
#include "model/show/universerows.h"

class CFixture;
class CShowFile;
class CStep;
class QPainter;
class QRect;

// A scene or, when IsProgram, a program: a timed list of steps plus what
// the tables, the live board, the triggers and the stand-alone devices need.
// A scene owns the whole universe while it plays; a program writes only the
// channels of its used mask.
//
// The two masks hold 512 bytes per universe, indexed [universe][address]
// with the address 0-based, like the show's universe buffers.
class CScene
{
public:
    enum
    {
        kChannels = 512
    };
    // Live button sizes of DrawLiveButton.
    enum ButtonSize
    {
        ButtonNormal = 0,
        ButtonSmall = 1,
        ButtonBig = 2
    };

    // Masks sized for the show's universe count (4 without a show).
    CScene(const QString &strName, bool bProgram);
    // A copy under another name (CopyFrom).
    CScene(const CScene &source, const QString &strNewName);
    CScene(const CScene &) = delete;
    CScene &operator=(const CScene &) = delete;
    ~CScene();

    // This record becomes a copy of the source under the new name: times,
    // loops, flags, jump, memory, picture, sound, the used mask and deep
    // copies of the steps. Short-cut, MIDI trigger, position, list index,
    // stand-alone trigger, step selection and counters start afresh.
    void CopyFrom(const CScene &source, const QString &strNewName);

    bool IsProgram() const { return m_bProgram; }
    // Conversions between scene and program.
    void MakeScene();
    void MakeProgram();

    // Times
    void ComputeDurations();
    int GetTimeBeforeStep(int n) const;
    int GetTimeAtCurrentStep() const;
    // One run through every loop: nDuration for fewer than 2 loops, else
    // (nLoops - 1) passes with the first fade plus one without. 64-bit: a
    // 32767-loop scene of long passes does not fit 32 bits.
    qint64 GetTotalTime() const;
    // A record can play when a run has some length.
    bool CanPlay() const;
    // One pass without the first fade, and with it (ComputeDurations).
    int Duration() const { return m_nDuration; }
    int PassLength() const { return m_nPassLength; }

    // Edits the engine reads while the record plays. Each one tells the
    // engine (InvalidateEngineCaches); the step times also recompute the
    // durations. Values are taken as given: the windows keep their ranges.
    // A step that is not this record's is ignored.
    void SetStepTimes(CStep *pStep, int nNewFade, int nNewWait);
    int SceneFade() const { return m_nSceneFade; }
    void SetSceneFade(int nMs);
    // 0 loops for ever.
    qint16 Loops() const { return m_nLoops; }
    void SetLoops(int nCount);
    // bAuto jumps to the next record; else to pTarget (null for no jump)
    // with its list position nIndex (-1 for none) kept for the file.
    void SetJump(bool bAuto, CScene *pTarget, int nIndex);
    bool AutoJump() const { return m_bAutoJump; }
    CScene *JumpTarget() const { return m_pJumpTarget; }
    int JumpIndex() const { return m_nJumpIndex; }
    // The target's list position, renumbered before a save; the engine
    // follows the target, so nothing to tell it.
    void SetJumpIndex(int nIndex) { m_nJumpIndex = nIndex; }
    bool LiveEnabled() const { return m_bLive; }
    void SetLiveEnabled(bool bOn);
    bool ReleasePrograms() const { return m_bReleasePrograms; }
    void SetReleasePrograms(bool bOn);

    // Current and selected steps
    // The step the editors show, or the one playing; null for none.
    CStep *CurrentStep() const { return m_pCurrentStep; }
    // Raw, for a record no player holds: a step of this record, or null.
    void SetCurrentStep(CStep *pStep) { m_pCurrentStep = pStep; }
    // The index of the playing step (Prepare, NextStep).
    int StepIndex() const { return m_nStepIndex; }
    const QList<CStep *> &SelectedSteps() const { return m_selectedSteps; }
    // Steps of this record; the current step is left as it is.
    void SetSelectedSteps(const QList<CStep *> &selection) { m_selectedSteps = selection; }
    int GetCurrentStepIndex() const;
    int CurrentStepIndex() const { return GetCurrentStepIndex(); }
    CStep *GetPreviousStep() const;
    void ClearStepSelection();
    void SelectStep(int n);

    // Short-cut and triggers
    // Stored in the stand-alone devices' memory (their own triggers apply).
    bool InMemory() const { return m_bMemory; }
    void SetInMemory(bool bOn) { m_bMemory = bOn; }
    bool HasShortcut() const;
    void SetShortCut(const QString &strKeyName);
    const CMidiTrigger &MidiTrigger() const { return m_midiTrigger; }
    // As given; MakeMidiLabel renews the label.
    void SetMidiTrigger(const CMidiTrigger &trigger) { m_midiTrigger = trigger; }
    void MakeMidiLabel();
    bool IsScheduled() const;

    // Texts
    QString GetName() const { return strName; }
    QString GetFadeText() const;
    QString GetFadeTextShort() const;
    QString GetLoopText() const;
    QString GetJumpText() const;
    QString GetDurationText() const;
    // Run time plus the scene fade as a time of day; invalid from 24 hours on.
    QTime GetDurationTime() const;
    QString GetShortcutText() const { return strShortcut; }
    QString GetTriggerText() const;
    // "mm'm' ss's' zzz" with the total minutes (at least two digits), so an
    // hour and more still reads; below 0 reads as 0.
    static QString FormatTimeText(qint64 nMs);
    // Hours, minutes (0-59), seconds (0-59) and milliseconds of a time.
    static void SplitTime(qint64 nMs, qint64 &nHours, int &nMinutes, int &nSeconds, int &nMillis);

    // Pictures. Held as images so files can be read without a GUI.
    void UpdateButtonPixmap();
    void DrawLiveButton(QPainter *pPainter, const QRect &rect, int nSize, bool bSelected) const;
    // One of the nine built-in button images (loaded once).
    static QImage BuiltInButtonImage(int nSize, bool bProgram, bool bSelected);

    // Step lists
    const QList<CStep *> &Steps() const { return m_steps; }
    // Takes pStep (owned from now on) at the end of a record being built
    // (a file read, a new record); a playing record takes AdoptStep.
    void AppendStep(CStep *pStep) { m_steps.append(pStep); }
    void ReserveSteps(qsizetype nCount) { m_steps.reserve(nCount); }
    // Inserts a copy of pSource, or a new step captured from the selection,
    // at nIndex (clamped to the list) and returns it.
    CStep *InsertStep(int nIndex, const CStep *pSource);
    // Takes pStep (owned from now on) at nIndex, clamped to the list. A
    // null step or one the list holds already is ignored.
    void AdoptStep(int nIndex, CStep *pStep);
    // Removes the selected steps; positions are those each step had when it
    // was taken out, ascending, each once.
    void RemoveSelectedSteps(QList<int> &removed, bool bDelete);
    void AddFixtureToSteps(CFixture *pFixture);
    void MarkStepChannels(const CStep *pA, const CStep *pB);
    void DetachFixtures(const QSet<CFixture *> &fixtures);
    void DetachFixtures(const QList<CFixture *> &fixtures);
    void AttachFixtures(const QList<CFixture *> &fixtures);
    void RemapChannels(const QList<int> &oldUniverses, const QList<int> &oldAddresses, const QList<int> &newUniverses,
                       const QList<int> &newAddresses, const QList<int> &lengths);
    // Deletes every step (the masks stay with the record).
    void DeleteSteps();

    // Project file (model/file/showfilescenes.cpp). The first-step flag is
    // true for the first step of each record and cleared by the call.
    void WriteTrigger(CShowFile &file);
    void WriteSteps(CShowFile &file, const CStep *pStep, bool &bFirstStep);
    void ReadTrigger(CShowFile &file);
    void ReadSteps(CShowFile &file, CStep *pStep, bool &bFirstStep);

    // ---- Playback time bookkeeping (scenetiming.cpp)
    // Sets the counters for a run from the first or from the current step.
    void Prepare(bool bFromFirst);
    // Time in step and elapsed in whole 40 ms from elapsed.
    void UpdateTimes();
    // Passes every step that ended before elapsed (never the last one).
    void NextStep();
    // Counters for the next pass; loops done and scene fade elapsed stay.
    void Restart();
    // ---- end of playback time bookkeeping

    // ---- Scene merge (scenemerge.cpp)
    // What one merge carries from piece to piece: the levels of the two
    // current steps and, per scene, the levels its current step fades from
    // (taken when that scene moved to the step) and how much of that fade
    // the pieces so far have covered. nUniverses buffers of 512 bytes each.
    struct CMergeLevels
    {
        explicit CMergeLevels(int nUniverseCount);
        int nUniverses = 0;
        std::vector<unsigned char> current;
        std::vector<unsigned char> sourceA;
        std::vector<unsigned char> sourceB;
        int nFadeDoneA = 0;
        int nFadeDoneB = 0;
    };
    // Lays the other scene's timeline over this one's: the steps become one
    // step per piece between two phase changes of either scene, holding the
    // fixtures of both. Nothing when either has no steps, when the other is
    // this scene, or while this record plays.
    void Merge(CScene *pOther);
    // Appends one piece of the merge: a copy of pA with pB's missing
    // fixtures. Of each scene's two parts exactly one is non-zero, and the
    // non-zero parts are equal (the piece length).
    void AppendMergedStep(const CStep *pA, const CStep *pB, int nAFade, int nAWait, int nBFade, int nBWait,
                          CMergeLevels &levels);
    // ---- end of scene merge

    // Masks. Rows are null and tests false outside the universes. A mask
    // holds rows only for the universes written to it; the const reads see
    // zeros in the others, as a full mask would hold there, and are what
    // every reader uses. The reads are inline: the level composition asks
    // for them per fixture.
    const unsigned char *UsedMask(int nUniverse) const { return usedMask.Row(nUniverse); }
    // The row to write into, made when missing (an edit, never the tick).
    unsigned char *MakeUsedRow(int nUniverse) { return usedMask.Make(nUniverse); }
    const unsigned char *ForcedMask(int nUniverse) const { return forcedMask.Row(nUniverse); }
    // The row to write into, made when missing. The engine makes the rows
    // of the universes a playing record's steps write before its tick.
    unsigned char *MakeForcedRow(int nUniverse) { return forcedMask.Make(nUniverse); }
    // The forced row when it was made, else null (nothing to clear there).
    unsigned char *FindForcedMask(int nUniverse) { return forcedMask.Find(nUniverse); }
    bool IsChannelUsed(int nUniverse, int nAddress) const
    {
        const unsigned char *pRow = UsedMask(nUniverse);
        return pRow && nAddress >= 0 && nAddress < kChannels && pRow[nAddress] != 0;
    }
    void SetChannelUsed(int nUniverse, int nAddress, bool bUsed = true);
    void ClearUsedMask();

    int nStepEnd = 0;
    int nUniverses = 4;
    int nListIndex = -1;
    qint16 nLoopsDone = 0;
    bool bDefaultPicture = true;
    bool bPictureMissing = true;
    bool bPlaySound = false;
    int nElapsed40 = 0;
    int nElapsed = 0;
    int nStepStart = 0;
    int nTimeInStep = 0;
    int nSceneFadeElapsed = 0;
    QString strName;
    QString strPicture;
    QString strSound;
    int nPosition = -1;
    QImage pixButton;
    QImage pixButtonSel;
    int nShortcutKey = -1;
    QString strShortcut;
    CSceneTrigger trigger;

private:
    void AllocMasks(int nCount);

    int m_nDuration = 0;
    int m_nPassLength = 0;
    int m_nStepIndex = 0;
    CStep *m_pCurrentStep = nullptr;
    int m_nSceneFade = 0;
    qint16 m_nLoops = 0; // 0 loops for ever
    bool m_bLive = true;
    bool m_bProgram = false;
    bool m_bReleasePrograms = true;
    bool m_bAutoJump = false;
    int m_nJumpIndex = -1;
    CScene *m_pJumpTarget = nullptr;
    bool m_bMemory = false;
    CMidiTrigger m_midiTrigger;
    QList<CStep *> m_steps;         // owned
    QList<CStep *> m_selectedSteps; // not owned

    CUniverseRows usedMask;
    CUniverseRows forcedMask;
};
