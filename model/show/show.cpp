/*
 * Owns the show: patch, profiles, groups, scene records, players and the per-universe blocks.
 * AllocUniverses sizes the blocks, and a universe and address then become one offset into them.
 * Patch edits append to the lists and invalidate the engine's caches; UpdateActiveUniverses
 * afterwards sorts the fixtures on request and rebuilds the active flags, which ClearWorkBuffers
 * and GetUsedUniverseCount read. Clear takes the contents apart, players first, but keeps the
 * blocks for the next show.
 */
#include "model/show/show.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstring>

#include "model/fixture/fixturematrix.h"
#include "model/keynames.h"
#include "model/profile/profile.h"
#include "model/show/enginegeneration.h"
#include "model/show/group.h"
#include "model/show/patchplan.h"
#include "model/show/sceneplayer.h"
#include "model/ishowhost.h"

namespace {

// Set by the constructor and null outside the show's life, which is why callers of GetShow test
// the result.
CShow *g_pShow = nullptr;

// Answers every host call with its harmless default.
IShowHost *SilentHost()
{
    // Built on first use, so it exists by the time a CShow constructor asks for it.
    static IShowHost host;
    return &host;
}

std::array<QColor, CShow::kPaletteSize> g_palette;
bool g_bPaletteReady = false;

} // namespace

CShow *GetShow()
{
    return g_pShow;
}

CShow::CShow()
    : m_pHost(SilentHost())
    , m_pPatchPlan(std::make_unique<CPatchPlan>())
{
    // One show per process: everything that reaches the show through
    // GetShow() would otherwise talk to the wrong one.
    Q_ASSERT(!g_pShow);
    g_pShow = this;
}

CShow::~CShow()
{
    // Clear runs while the blocks still exist, since it empties channel slots and work buffers,
    // and while GetShow still returns this show.
    Clear();
    m_work.clear();
    m_output.clear();
    m_fadeTarget.clear();
    m_active.clear();
    m_channelTables.clear();
    m_nAllocated = 0;
    if (g_pShow == this)
        g_pShow = nullptr;
}

void CShow::SetHost(IShowHost *pHost)
{
    // Null brings the silent host back, so m_pHost can be called without a test.
    m_pHost = pHost ? pHost : SilentHost();
}

// Universes

void CShow::AllocUniverses(int nCount)
{
    // Once universes exist the count is fixed: a later call changes nothing and cannot move the
    // blocks under pointers already handed out. A count of 0 or less leaves m_nAllocated at 0, so
    // a later call can still allocate.
    if (m_nAllocated > 0)
        return;
    nCount = std::max(nCount, 0);
    nUniverses = nCount;
    m_nAllocated = nCount;
    const size_t nBytes = size_t(nCount) * kUniverseSize;
    m_work.assign(nBytes, 0);
    m_output.assign(nBytes, 0);
    // Every user of the fade targets clears them first.
    m_fadeTarget.resize(nBytes);
    m_holdProbe.resize(nBytes);
    m_planMarks.assign(nBytes, 0);
    m_universeMarks.assign(size_t(nCount), 0);
    m_active.assign(size_t(nCount), 0);
    m_channelTables.assign(nBytes, nullptr);
    InvalidateEngineCaches();
}

unsigned char *CShow::BufferOf(std::vector<unsigned char> &block, int nUniverse)
{
    if (!IsUniverseValid(nUniverse))
        return nullptr;
    // With 512 bytes per universe, universe 2 starts at byte 1024.
    return block.data() + size_t(nUniverse) * kUniverseSize;
}

unsigned char *CShow::WorkLevel(const CFixture *pFixture, const CProfileChannel *pChannel)
{
    if (!pFixture || !pChannel)
        return nullptr;
    unsigned char *pWork = WorkBuffer(pFixture->nUniverse);
    // A patch read from a file may reach past the universe; such bytes
    // belong to nobody.
    const int nOffset = pFixture->nAddress + pChannel->nNumber;
    // A fixture at address 510 and a channel number of 3 give 513, beyond the last address 511, so
    // the result is null.
    if (!pWork || !IsAddressValid(nOffset))
        return nullptr;
    return pWork + nOffset;
}

bool CShow::IsUniverseActive(int nUniverse) const
{
    return IsUniverseValid(nUniverse) && m_active[size_t(nUniverse)] != 0;
}

void CShow::SetUniverseActive(int nUniverse, bool bActive)
{
    if (IsUniverseValid(nUniverse))
        m_active[size_t(nUniverse)] = bActive ? 1 : 0;
}

CFixture *CShow::ChannelFixtureAt(int nUniverse, int nAddress) const
{
    if (!IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return nullptr;
    // Only looks the slot up: an empty one gives null, where GetChannelFixture would create the
    // fixture.
    return m_channelTables[size_t(nUniverse) * kUniverseSize + size_t(nAddress)];
}

// Show life

void CShow::DeletePlayers()
{
    // A project can be opened while a show plays (a second program start
    // hands its file over); the players must not outlive their scenes.
    delete m_pPlayer;
    // Nulled because Clear can run several times, at the latest in the destructor.
    m_pPlayer = nullptr;
    qDeleteAll(m_programPlayers);
    m_programPlayers.clear();
    m_stopQueue.clear();
    m_bStopPending = false;
    m_bStopProgramsToo = false;
    m_bPlaying = false;
    m_bPaused = false;
}

void CShow::Clear()
{
    DeletePlayers();
    // The summary points at fixtures and profiles deleted below.
    selectionKinds.Reset();

    // These lists and pointers own nothing; they are emptied before the objects they refer to are
    // deleted.
    selectedFixtures.clear();
    selectedMatrices.clear();
    pCurrentScene = nullptr;
    pStandAloneScene = nullptr;
    pDefaultStartScene = nullptr;

    // Records go before fixtures because their steps hold fixture pointers.
    DeleteSceneRecords();
    // The add-fixtures dialog puts each profile it makes into both lists:
    // a pending profile that is also loaded is deleted once, with the
    // loaded ones.
    for (CProfile *pProfile : std::as_const(pendingFixtures))
        if (!loadedProfiles.contains(pProfile))
            delete pProfile;
    pendingFixtures.clear();
    qDeleteAll(loadedProfiles);
    loadedProfiles.clear();
    qDeleteAll(fixtures);
    fixtures.clear();
    qDeleteAll(matrices);
    matrices.clear();
    qDeleteAll(groups);
    groups.clear();

    // Only the slots in use go back to empty: a sweep over every universe's
    // table costs more than all the rest of clearing a small show. A channel
    // fixture found anywhere but in its own slot asks for the full sweep.
    bool bSlotsCleared = true;
    for (const CFixture *pChannel : std::as_const(channelFixtures)) {
        if (pChannel && ChannelFixtureAt(pChannel->nUniverse, pChannel->nAddress) == pChannel)
            m_channelTables[size_t(pChannel->nUniverse) * kUniverseSize + size_t(pChannel->nAddress)] = nullptr;
        else
            bSlotsCleared = false;
    }
    if (!bSlotsCleared)
        std::fill(m_channelTables.begin(), m_channelTables.end(), nullptr);
    // Deleted only after the slots are emptied: the loop above still reads each fixture's universe
    // and address.
    qDeleteAll(channelFixtures);
    channelFixtures.clear();
    m_invertedFixtures.clear();
    m_bHasInvertedFixtures = false;

    deviceConfigRows.clear();
    m_channelOverrides.clear();
    m_nArtNetMode = 0;
    m_strArtNetAddress.clear();
    // The active flags still describe the old patch here, so the universes it used are the ones
    // zeroed. Recomputing the flags before this call would leave old levels behind.
    ClearWorkBuffers();
    InvalidateEngineCaches();
}

void CShow::NewShow()
{
    Clear();
    // With both fixture lists empty, this leaves every universe inactive.
    UpdateActiveUniverses(true);
    m_pHost->RefreshAllViews();
}

void CShow::UpdateActiveUniverses(bool bSort)
{
    // Every patch change ends here: the engine's flat tables follow it.
    InvalidateEngineCaches();
    // Drops the first-fixture and first-profile pointers, which may refer to something the patch
    // change removed.
    selectionKinds.ClearSummary();
    if (bSort)
        SortFixtures();
    // Rebuilt from nothing, so a universe that lost its last fixture becomes inactive. Fixtures
    // and channel fixtures both count, and a universe outside the allocated range is ignored by
    // SetUniverseActive.
    std::fill(m_active.begin(), m_active.end(), 0);
    for (const CFixture *pFixture : std::as_const(fixtures)) {
        if (pFixture)
            SetUniverseActive(pFixture->nUniverse, true);
    }
    for (const CFixture *pFixture : std::as_const(channelFixtures)) {
        if (pFixture)
            SetUniverseActive(pFixture->nUniverse, true);
    }
}

void CShow::SortFixtures()
{
    InvalidateEngineCaches();
    // Stable, so fixtures sharing a universe and address keep their order in the list.
    std::stable_sort(fixtures.begin(), fixtures.end(), [](const CFixture *a, const CFixture *b) {
        // Null entries sort to the end. Two nulls compare as equal, which the sort needs for a
        // consistent order.
        if (!a || !b)
            return a && !b;
        if (a->nUniverse != b->nUniverse)
            return a->nUniverse < b->nUniverse;
        return a->nAddress < b->nAddress;
    });
}

int CShow::GetUsedUniverseCount() const
{
    // Searches down from the top for the highest active universe and stops at the default count.
    // With a default of 4, active universes 1 and 6 give 7, while universe 1 alone gives 4.
    for (int u = m_nAllocated - 1; u >= kDefaultUniverseCount - 1; --u) {
        if (m_active[size_t(u)])
            return u + 1;
    }
    return kDefaultUniverseCount;
}

void CShow::ClearWorkBuffers()
{
    for (int u = 0; u < m_nAllocated; ++u) {
        // Inactive universes are skipped and keep whatever bytes they hold.
        if (m_active[size_t(u)])
            std::memset(WorkBuffer(u), 0, kUniverseSize);
    }
}

CFixture *CShow::GetChannelFixture(int nUniverse, int nAddress)
{
    if (!IsUniverseValid(nUniverse) || !IsAddressValid(nAddress))
        return nullptr;
    // A reference to the table slot: assigning to it below also registers the new fixture, so the
    // next call for this address returns the same one.
    CFixture *&pEntry = m_channelTables[size_t(nUniverse) * kUniverseSize + size_t(nAddress)];
    if (!pEntry) {
        pEntry = new CFixture(nAddress, nUniverse);
        // This list owns the fixture; the table only points at it.
        channelFixtures.append(pEntry);
        InvalidateEngineCaches();
        SetUniverseActive(nUniverse, true);
    }
    return pEntry;
}

void CShow::LockFixturesWindow()
{
    // Locks nest and the host hears only of the first one. After two locks, one unlock leaves
    // editing disabled and the second enables it again.
    if (m_nFixturesWindowLocks++ == 0)
        m_pHost->DisableFixturesEditing();
}

void CShow::UnlockFixturesWindow()
{
    // An unlock without a lock is ignored. A count below 0 would make the next lock miss the step
    // from 0 and leave editing enabled.
    if (m_nFixturesWindowLocks <= 0)
        return;
    if (--m_nFixturesWindowLocks == 0)
        m_pHost->EnableFixturesEditing();
}

// Palette

void CShow::InitPalette()
{
    if (g_bPaletteReady)
        return;
    static constexpr int kRgb[kPaletteSize][3] = {
        {138, 168, 228}, {186, 166, 225}, {240, 158, 159}, {216, 171, 192},
        {154, 191, 180}, {189, 205, 159}, {247, 182, 131},
    };
    for (int i = 0; i < kPaletteSize; ++i)
        g_palette[size_t(i)] = QColor(kRgb[i][0], kRgb[i][1], kRgb[i][2]);
    g_bPaletteReady = true;
}

QColor CShow::GetPaletteColor(int i)
{
    InitPalette();
    // Indexes wrap around and negative ones take the first colour: with seven colours, index 9
    // gives entry 2.
    return g_palette[size_t(i < 0 ? 0 : i % kPaletteSize)];
}

// Groups

std::pair<int, QString> CShow::FindGroupKey(const QString &strName)
{
    const int nCode = KeyNames::KeyCodeOf(strName);
    // A code of -1 tells StoreGroup that the name is no known key and nothing may be stored.
    if (nCode == -1)
        return {-1, QString()};
    return {nCode, strName};
}

void CShow::StoreGroup(const QString &strName)
{
    // An empty selection leaves a group already stored under this key as it was.
    if (selectedFixtures.isEmpty())
        return;
    const auto key = FindGroupKey(strName);
    if (key.first == -1)
        return;
    CGroup *pGroup = nullptr;
    for (CGroup *pExisting : std::as_const(groups)) {
        if (pExisting->strKey == strName) {
            pGroup = pExisting;
            break;
        }
    }
    if (pGroup) {
        // An existing group is refilled in place, so it keeps its position and pointers to it stay
        // valid.
        pGroup->fixtures.clear();
        pGroup->beamMasks.clear();
    } else {
        pGroup = new CGroup(key.first, key.second);
        // Plain string order, so "F10" comes before "F2".
        qsizetype nAt = 0;
        while (nAt < groups.size() && !(strName < groups[nAt]->strKey))
            ++nAt;
        groups.insert(nAt, pGroup);
    }
    pGroup->fixtures = selectedFixtures;
    // Masks run parallel to the fixtures. A null fixture still gets an empty mask, because
    // IsGroupSelected pairs the two lists by index.
    for (const CFixture *pFixture : std::as_const(selectedFixtures))
        pGroup->beamMasks.append(pFixture ? pFixture->beamMask : CBeamMask());
}

void CShow::DeleteGroup(const QString &strName)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups[i]->strKey == strName) {
            delete groups.takeAt(i);
            // StoreGroup keeps one group per key, so the search can end at the first match.
            return;
        }
    }
}

bool CShow::IsGroupSelected(const QList<CFixture *> &groupFixtures, const QList<CBeamMask> &groupMasks) const
{
    // The test is whether the selection contains the group, not whether they are equal: further
    // selected fixtures do not matter. Without this check an empty group would match an empty
    // selection.
    if (selectedFixtures.isEmpty())
        return false;
    for (qsizetype i = 0; i < groupFixtures.size(); ++i) {
        const CFixture *pFixture = groupFixtures[i];
        if (!pFixture || !selectedFixtures.contains(pFixture))
            return false;
        // A mask read from a file may be shorter or longer than the
        // fixture's: different lengths are different selections.
        if (i >= groupMasks.size() || pFixture->beamMask != groupMasks[i])
            return false;
    }
    return true;
}

// Patch

CFixture *CShow::AddFixture(int nAddress, int nUniverse, int nId, int nMatrixId, const QString &strName,
                            CProfile *pProfile, bool bInvPan, bool bInvTilt, IViewItem *pItem)
{
    auto *pFixture = new CFixture(nAddress, nUniverse, nId, nMatrixId, strName, pProfile, bInvPan, bInvTilt, pItem);
    // The list owns the fixture. Its universe is not marked active and the list is not sorted
    // here; UpdateActiveUniverses has to follow for both.
    fixtures.append(pFixture);
    InvalidateEngineCaches();
    if (bInvPan || bInvTilt) {
        // A second, non-owning reference: Clear empties this list without deleting and frees the
        // fixture through the main one.
        m_invertedFixtures.append(pFixture);
        m_bHasInvertedFixtures = true;
    }
    return pFixture;
}

CFixtureMatrix *CShow::AddMatrix(CProfile *pProfile, int nId, int nColumns, int nRows, IViewItem *pItem)
{
    auto *pMatrix = new CFixtureMatrix(pProfile, nId, nColumns, nRows, pItem);
    // Owned by the show from here on and deleted in Clear.
    matrices.append(pMatrix);
    return pMatrix;
}

CFixture *CShow::FindFixture(int nId) const
{
    for (CFixture *pFixture : fixtures) {
        // Null entries are skipped, and if two fixtures share an id the first in list order wins,
        // so sorting can change which one is found.
        if (pFixture && pFixture->nId == nId)
            return pFixture;
    }
    return nullptr;
}

CFixtureMatrix *CShow::FindMatrix(int nId) const
{
    for (CFixtureMatrix *pMatrix : matrices) {
        if (pMatrix && pMatrix->nId == nId)
            return pMatrix;
    }
    return nullptr;
}
