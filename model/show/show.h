#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "model/fixture/fixture.h"
#include "model/show/channeloverride.h"
#include "model/show/deviceconfigrow.h"
#include "model/show/livecontrol.h"
#include "model/show/selectionkinds.h"
#include "model/show/stoprequest.h"

class CFixtureMatrix;
class CGroup;
class CPatchPlan;
class CProfile;
class CProfileChannel;
class CScene;
class CScenePlayer;
class CShowFile;
class CStep;
class CStepPlan;
class IShowHost;
class IViewItem;
class QIODevice;

// The show document: patch, scenes and programs, the universes with their
// working, output and fade-target buffers, the live masters and the running
// players. One exists per process (GetShow()); it is cleared and refilled
// between projects, never re-created. GUI thread only.
class CShow
{
public:
    static constexpr int kUniverseSize = 512;
    static constexpr int kDefaultUniverseCount = 4;
    static constexpr int kPaletteSize = 7;

    CShow();
    ~CShow();
    CShow(const CShow &) = delete;
    CShow &operator=(const CShow &) = delete;

    // The windows this show talks to; null restores the silent built-in host.
    void SetHost(IShowHost *pHost);
    IShowHost *Host() const { return m_pHost; }

    // Universes
    // Allocates every per-universe buffer once; nothing reallocates them
    // later, so the tick never allocates. A second call is ignored.
    void AllocUniverses(int nCount);
    bool IsUniverseValid(int nUniverse) const { return nUniverse >= 0 && nUniverse < m_nAllocated; }
    static bool IsAddressValid(int nAddress) { return nAddress >= 0 && nAddress < kUniverseSize; }
    // The 512 bytes of a universe; null before allocation or outside the count.
    unsigned char *WorkBuffer(int nUniverse) { return BufferOf(m_work, nUniverse); }
    unsigned char *OutputBuffer(int nUniverse) { return BufferOf(m_output, nUniverse); }
    unsigned char *FadeTargetBuffer(int nUniverse) { return BufferOf(m_fadeTarget, nUniverse); }
    // The work byte of a fixture's channel: its universe at the fixture's
    // first channel plus the channel's number. Null for a null fixture or
    // channel, a universe that is not allocated or an offset outside the
    // universe. The one place this address is computed; the pointer stays
    // valid while the show exists (the buffers never move).
    unsigned char *WorkLevel(const CFixture *pFixture, const CProfileChannel *pChannel);
    bool IsUniverseActive(int nUniverse) const;
    void SetUniverseActive(int nUniverse, bool bActive);
    // Channel-fixture table entry, null when none exists yet (or outside).
    CFixture *ChannelFixtureAt(int nUniverse, int nAddress) const;

    // Show life
    void Clear();
    void NewShow();
    void UpdateActiveUniverses(bool bSort);
    void SortFixtures();
    int GetUsedUniverseCount() const;
    void ClearWorkBuffers();
    // The channel fixture of (universe, address), made on first use;
    // null outside the universes.
    CFixture *GetChannelFixture(int nUniverse, int nAddress);

    // Palette: entry i mod 7, entry 0 for a negative i.
    static void InitPalette();
    static QColor GetPaletteColor(int i);

    // Groups
    // (key code, name) of a key name; (-1, "") when it is not a key name.
    static std::pair<int, QString> FindGroupKey(const QString &strName);
    void StoreGroup(const QString &strName);
    void DeleteGroup(const QString &strName);
    bool IsGroupSelected(const QList<CFixture *> &groupFixtures, const QList<CBeamMask> &groupMasks) const;

    // Patch
    CFixture *AddFixture(int nAddress, int nUniverse, int nId, int nMatrixId, const QString &strName,
                         CProfile *pProfile, bool bInvPan, bool bInvTilt, IViewItem *pItem);
    CFixtureMatrix *AddMatrix(CProfile *pProfile, int nId, int nColumns, int nRows, IViewItem *pItem);
    CFixture *FindFixture(int nId) const;
    // A patched fixture moved, re-profiled or inverted in place. A new
    // profile brings a beam mask and colour memory of its own size. The
    // steps keep their step fixtures; the caller moves program masks
    // (RemapProgramChannels) and folds channels in (AddFixturesToScenes).
    // False, nothing changed, for a fixture that is not the show's.
    bool RepatchFixture(CFixture *pFixture, int nUniverse, int nAddress, CProfile *pProfile, bool bInvPan,
                        bool bInvTilt);
    // The engine reads the ID too: below -1 the masters leave the fixture
    // alone. False, nothing changed, for a fixture that is not the show's.
    bool SetFixtureId(CFixture *pFixture, int nId);
    CFixtureMatrix *FindMatrix(int nId) const;

    // Art-Net, as the project keeps it: the output mode the user chose (0
    // interfaces, 1 Art-Net, 2 both) and the local address chosen for it
    // (empty: every address). What Art-Net manages to open in this run never
    // changes them: a project made at the venue keeps its address at home.
    int ArtNetMode() const { return m_nArtNetMode; }
    const QString &ArtNetAddress() const { return m_strArtNetAddress; }
    // A change marks the project modified. False, nothing changed, for a
    // mode outside 0..2 or an address that is not IPv4 text.
    bool SetArtNetMode(int nMode);
    bool SetArtNetAddress(const QString &strAddress);

    // Playback state, read by the windows; only the playback control and
    // the scoped edits below change it.
    // A record plays (set and cleared by the playback control).
    bool IsPlaying() const { return m_bPlaying; }
    // A CShowEdit is alive: a window or the model is in the middle of an
    // edit. Only CShowEdit moves this.
    bool IsEditing() const { return m_nEditDepth > 0; }
    // Playing or editing: the panels and the level edits leave the working
    // universes alone.
    bool IsBusy() const { return m_bPlaying || m_nEditDepth > 0; }
    bool IsPaused() const { return m_bPaused; }
    // The editing or live scene player (owned), null when none.
    CScenePlayer *Player() const { return m_pPlayer; }
    // The live program players (owned).
    const QList<CScenePlayer *> &ProgramPlayers() const { return m_programPlayers; }
    // Stops queued for the next tick; a null record stops everything.
    const QList<CStopRequest> &StopQueue() const { return m_stopQueue; }
    bool IsStopPending() const { return m_bStopPending; }
    bool StopsProgramsToo() const { return m_bStopProgramsToo; }
    // The fixtures whose pan or tilt is inverted on output (not owned).
    bool HasInvertedFixtures() const { return m_bHasInvertedFixtures; }
    const QList<CFixture *> &InvertedFixtures() const { return m_invertedFixtures; }
    // An effect editor is open, and what it holds (CEffectEditScope).
    bool IsEffectEditorOpen() const { return m_bEffectEditorOpen; }
    bool IsColorEffectLocked() const { return m_bColorEffectLock; }
    bool IsDimmerEffectLocked() const { return m_bDimmerEffectLock; }
    bool IsPanTiltEffectLocked() const { return m_bPanTiltEffectLock; }
    // An effect editor shows its preview on the fixtures window
    // (CFixturesWindowLock).
    bool IsFixturesWindowLocked() const { return m_nFixturesWindowLocks > 0; }
    // The levels the remote holds on single channels, whatever plays.
    const QList<CChannelOverride> &ChannelOverrides() const { return m_channelOverrides; }
    // Releases every channel override: each byte goes to 0 on the output at
    // once (a universe without fixtures is not written by the next tick).
    void ClearChannelOverrides();

    CScene *pCurrentScene = nullptr; // not owned
    CLiveControl liveControl;
    int nUniverses = kDefaultUniverseCount;
    // The scene a project starts with, null for none. A pointer, not an
    // index: an index would silently move to another scene when an earlier
    // one is removed. The project file keeps the index.
    CScene *pDefaultStartScene = nullptr;
    CScene *pStandAloneScene = nullptr; // not owned
    CScene *pSceneClipboard = nullptr;  // owned
    QList<CStep *> stepClipboard;       // owned

    CSelectionKinds selectionKinds;
    QList<CScene *> scenes;                   // owned
    QList<CScene *> programs;                 // owned
    QList<CFixture *> fixtures;               // owned, by universe then address
    QList<CFixture *> channelFixtures;        // owned
    QList<CFixtureMatrix *> matrices;         // owned
    QList<CFixture *> selectedFixtures;       // not owned
    QList<CFixtureMatrix *> selectedMatrices; // not owned
    QList<CProfile *> loadedProfiles;         // owned
    QList<CProfile *> pendingFixtures;        // owned: profiles added in the add-fixtures dialog
    QList<CGroup *> groups;                   // owned, by key name
    QList<CDeviceConfigRow> deviceConfigRows;

    // 2-D view parameters, kept for the project file.
    bool bViewLocked = false;
    bool bGridShown = false;
    bool bSnapToGrid = false;
    bool bBackgroundImageShown = false;
    float fViewScale = 1.0f;
    QRect viewRect;
    QColor backgroundColor = QColor(255, 255, 255);
    QString strBackgroundImage;
    int nImageMode = 0;

    // ---- Scenes, programs, steps and patch changes (showscenes.cpp, showpatch.cpp)
    CScene *NewScene(int nIndex, const QString &strName);
    CScene *NewProgram(int nIndex, const QString &strName);
    void InsertScene(int nIndex, CScene *pScene);
    void InsertProgram(int nIndex, CScene *pScene);
    // False, nothing changed, for an index outside the list or a record a
    // player is playing. Deleting clears the show's references to it.
    bool RemoveScene(int nIndex, bool &bChanged, bool bDelete);
    bool RemoveProgram(int nIndex, bool bDelete);
    void AssignScenePosition(int nIndex);
    void AssignProgramPosition(int nIndex);
    void ResetScenePositions();
    void ResetProgramPositions();
    QString MakeSceneCopyName(const QString &strName) const;
    QString MakeProgramCopyName(const QString &strName) const;
    int CountLiveScenes() const;
    int CountLivePrograms() const;
    int CountMemoryScenes() const;
    CScene *GetMemoryScene(int n) const;
    CScene *GetNoMemoryScene(int n) const;
    // 1-based among the memory scenes; 0 for any other.
    int GetMemorySceneIndex(const CScene *pScene) const;
    QColor GetSceneColor(const CScene *pScene) const;
    void ReleaseTriggerConflicts(CScene *pScene, QList<int> &changed);
    void ClearStepClipboard();
    bool IsRecordPlaying(const CScene *pScene) const;
    // The current record is one field for both lists: a position outside the
    // list leaves no current record, and an index is -1 while the current
    // record is not in that list.
    void SetCurrentScene(int nIndex);
    int GetCurrentSceneIndex() const;
    void SetCurrentProgram(int nIndex);
    int GetCurrentProgramIndex() const;
    // The scene clipboard takes pScene (owned from now on, may be null); the
    // record it held before is forgotten by the show and deleted.
    void SetSceneClipboard(CScene *pScene);

    int GetFirstFreeAddress(int nUniverse) const;
    // Every step (clipboards included) keeps the fixtures' levels as channel
    // levels; groups and the selection forget them.
    void DeleteFixtures(const QList<CFixture *> &deleted, bool bDeleteEmptiedMatrix);
    void AddFixturesToScenes(const QList<CFixture *> &added);
    void DeleteMatrix(CFixtureMatrix *pMatrix);
    void RemapProgramChannels(const QList<int> &oldUniverses, const QList<int> &oldAddresses,
                              const QList<int> &newUniverses, const QList<int> &newAddresses,
                              const QList<int> &lengths);
    QString NewProfileFileName() const;
    // ---- end of scenes, programs, steps and patch changes

    // ---- Project files (model/file/showload.cpp, showsave.cpp, showfilepatch.cpp,
    // showfilescenes.cpp)
    // Storage mode of a project path by its suffix: "gds" 1, "vx1" 2, else 3.
    static int StorageModeForPath(const QString &strPath);
    // Loads a project from the open device. On return the show holds the
    // project or is empty; strPath is emptied when the file could not be
    // used. Messages go to the host's splash screen.
    void Open(QIODevice &device, QString &strPath);
    bool Load(CShowFile &file);
    // Writes the project in the compressed mode; the device's own result.
    bool Save(QIODevice &device);
    // Saves the project to strPath through the checked save: false, with
    // the reason in pError, leaves the file that was there untouched.
    bool SaveToFile(const QString &strPath, QString *pError = nullptr);
    void GetViewSettings();
    void NumberScenes();
    void WriteParams(CShowFile &file);
    void WritePatch(CShowFile &file);
    void WriteFixture(CShowFile &file, const CFixture *pFixture);
    void WriteScenes(CShowFile &file, bool bPrograms);
    void WriteGroups(CShowFile &file);
    void ReadParams(CShowFile &file);
    bool ReadPatch(CShowFile &file);
    CFixture *ReadFixture(CShowFile &file, CProfile *pProfile);
    void ReadScenes(CShowFile &file, bool bPrograms);
    void ResolveJumps();
    void ReadGroups(CShowFile &file);
    // ---- end of project files

private:
    friend class CShowEdit;
    friend class CEffectEditScope;
    friend class CFixturesWindowLock;
    friend class CShowTestPeer;

    // The fixtures window follows the effect editors' preview while any
    // lock is held (counted: a new editor may lock before the old one goes).
    void LockFixturesWindow();
    void UnlockFixturesWindow();

    // Clears the current, stand-alone and start scene, queued stops and the
    // copied scene's jump of a record about to be deleted.
    void ForgetRecord(const CScene *pScene);
    unsigned char *BufferOf(std::vector<unsigned char> &block, int nUniverse);
    // Players and stop requests go before anything they point into.
    void DeletePlayers();
    // Scene-layer records (scenes, programs, clipboards).
    void DeleteSceneRecords();

    IShowHost *m_pHost = nullptr;
    CScenePlayer *m_pPlayer = nullptr;      // owned
    QList<CScenePlayer *> m_programPlayers; // owned
    bool m_bStopPending = false;
    bool m_bStopProgramsToo = false;
    QList<CStopRequest> m_stopQueue; // null record = stop everything
    bool m_bHasInvertedFixtures = false;
    QList<CFixture *> m_invertedFixtures; // not owned
    bool m_bPlaying = false;
    bool m_bPaused = false;
    int m_nEditDepth = 0;
    bool m_bColorEffectLock = false;
    bool m_bDimmerEffectLock = false;
    bool m_bPanTiltEffectLock = false;
    bool m_bEffectEditorOpen = false;
    int m_nFixturesWindowLocks = 0;
    QList<CChannelOverride> m_channelOverrides;
    int m_nArtNetMode = 0;
    QString m_strArtNetAddress;
    int m_nAllocated = 0;
    std::vector<unsigned char> m_work;
    std::vector<unsigned char> m_output;
    std::vector<unsigned char> m_fadeTarget;
    std::vector<unsigned char> m_active;
    std::vector<CFixture *> m_channelTables; // universe u at u * 512

    // ---- Playback engine, level composition and playback control
    // (showengine.cpp, composition.cpp, showcontrol.cpp)
public:
    // Engine
    // t scaled by the speed master: multiplied below 50, a constant added above.
    int ApplySpeedMaster(int nMs) const;
    // One 25 ms tick with the milliseconds that really elapsed.
    void Tick(int nMs);
    void TickEdit(CScenePlayer *pTicked, int nMs);
    void TickLive(CScenePlayer *pTicked, int nMs, bool bProgram);
    void TickStep(CScenePlayer *pTicked, CStep *pStep);
    // After a master or live flag changed: a running step fade continues from
    // the previous step's levels under the new masters.
    void ReapplyMasters();

    // Live settings (showcontrol.cpp). The engine keys each step plan to
    // the live settings it was built under (CStepPlan::IsFor), so these move
    // no cache generation: a master slider must not make the engine rebuild
    // what it computed from the patch. None restarts a running fade
    // (ReapplyMasters is the caller's choice); values are taken as given.
    void SetLiveMode(bool bOn);
    void SetLevelMaster(int nLevel);
    void SetSpeedMaster(int nSpeed);
    void SetBlackOut(bool bOn);
    void SetFullOn(bool bOn);
    void SetColorOverride(bool bOn);
    void SetOverrideColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    // Paused, the tick moves no player and the working universes keep their
    // levels (queued stops still run).
    void SetPaused(bool bOn);

    // Composition and output
    void Crossfade(CScenePlayer *pFading, CStep *pStep, float x);
    void CrossfadeScene(CScenePlayer *pFading, float x);
    void CrossfadeProgram(CScenePlayer *pFading, CStep *pStep, float x);
    void CrossfadeFixture(const CFixture *pFixture, CScenePlayer *pFading, float x, bool bProgram);
    void CrossfadeChannel(const CFixture *pFixture, CScenePlayer *pFading, float x, bool bProgram);
    void ApplyFull();
    void UpdateOutput();
    // False, nothing changed, for a universe outside the allocated ones or an
    // address outside 0-511. A clear sets the output byte to 0 at once.
    bool SetChannelOverride(int nUniverse, int nAddress, unsigned char ucValue, bool bSet);

    // Control
    bool PlayCurrent(bool bProgram, bool bLive);
    void StartScene(CScene *pFrom, bool bProgram, bool bLive);
    void PlayNext(CScene *pFrom, bool bProgram, bool bLive);
    void PlayPrevious(CScene *pFrom, bool bProgram, bool bLive);
    void PlayJump(CScene *pFrom, bool bProgram, bool bLive);
    void QueueStop(CScene *pRecord, bool bLive);
    // Leaving the live board: everything, programs too, stops at the next
    // tick, and the show counts as stopped at once, so the editing windows
    // may take it over before that tick.
    void QueueStopAll();
    void ProcessStopRequests();
    // One stop with the current stop-programs-too flag; true when nothing
    // plays any more.
    bool StopPlayer(CScene *pRecord);
    void ShowCurrentStep(bool bRecompute);
    // The program player of a record, null when none.
    CScenePlayer *FindProgramPlayer(const CScene *pScene) const;

private:
    bool StopPlayer(CScene *pRecord, bool bProgramsToo);
    // Start helpers: a new player for the record, prepared from the first
    // step, with its snapshot; a running program player is restarted instead.
    CScenePlayer *NewPreparedPlayer(CScene *pScene, bool bFromFirst, bool bProgramPlayer = false);
    void StartProgramPlayer(CScene *pScene);
    // Players removed while a tick runs are freed at its end: the tick may
    // still be walking them.
    void RetirePlayer(CScenePlayer *pRetired);
    bool IsRetired(const CScenePlayer *pCandidate) const;
    void FreeRetiredPlayers();
    // The editing and the live tick of one player (TickEdit, TickLive).
    void TickPlayer(CScenePlayer *pTicked, int nMs, bool bLive, bool bProgram);
    bool ReleaseSharingPrograms(CScene *pScene);

    // ---- The planned tick (showplans.cpp): what the tick computes once per
    // step and once per patch instead of on every tick.
public:
    // The straightforward engine, which recomputes the step's levels and
    // walks every profile on every tick, stays as the reference the planned
    // one is checked against byte for byte (tests and benchmarks). Off by
    // default; switch it only between ticks.
    void SetReferenceEngine(bool bOn) { m_bReferenceEngine = bOn; }
    bool IsReferenceEngine() const { return m_bReferenceEngine; }
    // Reserves the player's step-plan storage for every step of its record.
    void ReservePlan(CScenePlayer &player);
    // Everything the tick will need for the player, made now: a snapshot
    // row and a forced row for every universe its record's steps write,
    // and the step plan's storage. Called when a player is made and, after
    // an edit, before the next tick computes anything. A universe that an
    // edit brings into a playing program's steps gets the working levels
    // as they stand as its fade source: the program held none there.
    void PreparePlayer(CScenePlayer &player);

private:
    // Every player prepared again when the model changed since the last time.
    void PreparePlayersAfterEdits();
    // The tick's two ways of showing a step: fading into it, or holding it.
    void FadeStep(CScenePlayer *pFading, CStep *pStep, float x);
    void HoldStep(CScenePlayer *pHolding, CStep *pStep);
    // The player's plan keyed to the step, its universes collected.
    CStepPlan &PlanFor(CScenePlayer &player, CStep *pStep);
    void BuildFadePlan(CScenePlayer &player, CStep *pStep);
    void BuildHoldPlan(CScenePlayer &player, CStep *pStep);
    const CPatchPlan &CurrentPatchPlan();
    void ApplyPlannedFull();
    // Pan and tilt of the inverted fixtures, on the output buffers.
    void InvertOutput();
    void InvertOutputReference();

    bool m_bReferenceEngine = false;
    std::unique_ptr<CPatchPlan> m_pPatchPlan;
    // A second fade-target-sized buffer: the held step is computed into both
    // (one cleared to 0, one to 255) to learn which bytes it writes.
    std::vector<unsigned char> m_holdProbe;
    // Per universe, the mark of the last step that collected it.
    std::vector<quint32> m_universeMarks;
    // Per universe byte, zero between plan builds (CStepPlan::FinishFade).
    std::vector<unsigned char> m_planMarks;
    quint32 m_nUniverseMark = 0;
    // The engine generation the players were last prepared for.
    quint64 m_nPreparedGeneration = 0;
    // ---- end of the planned tick

    bool m_bInTick = false;
    std::vector<CScenePlayer *> m_retiredPlayers;
    // Per (universe, address): position + 1 of its entry in m_channelOverrides,
    // 0 for none. Checked against the list before use.
    std::vector<int> m_overrideIndex;
    // Universes a program step writes, for its crossfade (sized when a run
    // starts, so the tick does not allocate).
    std::vector<unsigned char> m_fadeUniverses;
    // ---- end of playback engine, level composition and playback control

    // ---- Selection, presets and direct level edits
    // (showselection.cpp, showedits.cpp)
public:
    // Summary
    // Recomputes the selection summary, the 14 states when the Programs tab
    // is current, then lets the effect and preset panels rebuild.
    void AnalyseSelection();
    // The 14 states of the current record's used mask over the selection;
    // nothing without a current record or a selection.
    void UpdateSelectionKinds();
    // True for an empty selection.
    bool AllSelectedInMatrix() const;
    bool HasWhiteFixture() const;

    // Used-mask edits of the current record. Nothing without a current record
    // or while an effect editor is open.
    // nComponent: 0 red, 1 green, 2 blue, 3 white.
    void SetColorChannelsActive(int nComponent, bool bOn, bool bMaster);
    void SetPanTiltChannelsActive(bool bTilt, bool bOn, bool bMaster);
    // Channel nChannel of the fixture's current mode (the one address of a
    // fixture without profile), with its 16-bit partner. Nothing for a
    // channel outside the mode or an address outside the universes.
    void DeactivateFixtureChannel(CFixture *pFixture, int nChannel, bool bSelectedBeamsOnly);
    void DeactivateSelectionChannel(int nChannel);
    void ReleaseChannel(int nUniverse, int nAddress);

    // Value edits on the selection: written into the working universes and,
    // with a current record and no effect editor, into its selected steps.
    // Refused while busy (and the colour, dimmer and pan/tilt ones while
    // their effect lock is set).
    void ApplyPreset(const CProfileChannel *pChannel, unsigned char ucValue);
    void ApplyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bMaster);
    void ApplyPanTilt(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine,
                      bool bMaster);
    // Working universes only, per-beam groups only; for the pan/tilt effect
    // window, which holds the pan/tilt lock itself.
    void PreviewPanTilt(unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine, unsigned char ucTiltFine);
    void ApplyDimmerValue(unsigned char ucValue, bool bMaster);
    // nChannel: index in the fixture's current mode (0 for a fixture without
    // profile). Nothing outside the mode or the universe.
    void SetFixtureChannel(CFixture *pFixture, int nChannel, unsigned char ucValue);
    void SetDmxChannel(int nUniverse, int nAddress, unsigned char ucValue);
    void ApplyDefaultLevels(bool bWhite, bool bCenter, bool bPresets);

private:
    // The record the edits write into: the current one, unless an effect
    // editor is open.
    CScene *EditedRecord() const;
    // Zeroes a working byte and clears it in the current record's used mask.
    void ReleaseAddress(int nUniverse, int nAddress);
    // ---- end of selection, presets and direct level edits
};

// The process's show, null while none exists.
CShow *GetShow();
