#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <utility>
#include <vector>

#include "model/fixture/fixture.h"
#include "model/show/channeloverride.h"
#include "model/show/deviceconfigrow.h"
#include "model/show/livecontrol.h"
#include "model/show/selectionkinds.h"

class CFixtureMatrix;
class CGroup;
class CProfile;
class CScene;
class CScenePlayer;
class CStep;
class IShowHost;
class IViewItem;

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
    void LockFixturesWindow();
    void UnlockFixturesWindow();

    // Palette: entry i mod 7, entry 0 for a negative i.
    static void InitPalette();
    static QColor GetPaletteColor(int i);

    // Groups
    // (key code, name) of a key name; (-1, "") when it is not a key name.
    static std::pair<int, QString> FindGroupKey(const QString &strName);
    void StoreGroup(const QString &strName);
    void DeleteGroup(const QString &strName);
    bool IsGroupSelected(const QList<CFixture *> &groupFixtures,
                         const QList<CBeamMask> &groupMasks) const;

    // Patch
    CFixture *AddFixture(int nAddress, int nUniverse, int nId, int nMatrixId,
                         const QString &strName, CProfile *pProfile, bool bInvPan,
                         bool bInvTilt, IViewItem *pItem);
    CFixtureMatrix *AddMatrix(CProfile *pProfile, int nId, int nColumns, int nRows,
                              IViewItem *pItem);
    CFixture *FindFixture(int nId) const;
    CFixtureMatrix *FindMatrix(int nId) const;

    // Playback state
    CScene *pCurrentScene = nullptr;          // not owned
    CScenePlayer *pPlayer = nullptr;          // owned
    QList<CScenePlayer *> programPlayers;     // owned
    bool bStopPending = false;
    bool bStopProgramsToo = false;
    QList<CScene *> stopQueue;                // null entry = stop everything
    bool bHasInvertedFixtures = false;
    QList<CFixture *> invertedFixtures;       // not owned
    bool bPlaying = false;
    bool bPaused = false;
    bool bBusy = false;
    bool bColorEffectLock = false;
    bool bDimmerEffectLock = false;
    bool bPanTiltEffectLock = false;
    bool bEffectEditorOpen = false;
    bool bFixturesWindowLocked = false;
    CLiveControl liveControl;
    int nUniverses = kDefaultUniverseCount;
    // The scene a project starts with, null for none. A pointer, not an
    // index: an index would silently move to another scene when an earlier
    // one is removed. The project file keeps the index.
    CScene *pDefaultStartScene = nullptr;
    CScene *pStandAloneScene = nullptr;       // not owned
    CScene *pSceneClipboard = nullptr;        // owned
    QList<CStep *> stepClipboard;             // owned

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
    int nArtNetMode = 0;
    QString strArtNetAddress;
    QList<CChannelOverride> channelOverrides;
    bool bOverrideGuard = false;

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

private:
    // Clears the current, stand-alone and start scene, queued stops and the
    // copied scene's jump of a record about to be deleted.
    void ForgetRecord(const CScene *pScene);
    unsigned char *BufferOf(std::vector<unsigned char> &block, int nUniverse);
    // Players and stop requests go before anything they point into.
    void DeletePlayers();
    // Scene-layer records (scenes, programs, clipboards).
    void DeleteSceneRecords();

    IShowHost *m_pHost = nullptr;
    int m_nAllocated = 0;
    std::vector<unsigned char> m_work;
    std::vector<unsigned char> m_output;
    std::vector<unsigned char> m_fadeTarget;
    std::vector<unsigned char> m_active;
    std::vector<CFixture *> m_channelTables; // universe u at u * 512
};

// The process's show, null while none exists.
CShow *GetShow();
