// "Save in Memory": the show written into every stand-alone device, and the
// memory it needs there.
#include "standalone/standalonewnd.h"

#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "io/device/device.h"
#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "io/device/saconfig.h"
#include "io/ioclock.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/livecontrol.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/tradtable.h"

namespace {

constexpr int kUniverseSize = 512;
// Bound on the pair table: the fine-channel walk stops at this count, so at most 256 entries of it
// are filled.
constexpr int kMaxPairs = 128;
constexpr int kSplashNameLength = 10;

// Channel types that the maps describe.
enum
{
    TypeDimmer = 7,
    TypeRed = 25,
    TypeGreen = 26,
    TypeBlue = 27,
    TypeCyan = 28,
    TypeMagenta = 29,
    TypeYellow = 30,
    TypeWhite = 31,
    TypeColorDimmer = 32
};

// Both dimmer types share class 1. A type without a class gives 0, the same value as an unpatched
// channel in the cleared map.
int ClassOfType(int nType)
{
    switch (nType) {
    case TypeDimmer:
    case TypeColorDimmer:
        return 1;
    case TypeRed:
        return 2;
    case TypeGreen:
        return 3;
    case TypeBlue:
        return 4;
    case TypeCyan:
        return 5;
    case TypeMagenta:
        return 6;
    case TypeYellow:
        return 7;
    case TypeWhite:
        return 8;
    default:
        return 0;
    }
}

// Narrower than ClassOfType: cyan, magenta and yellow have classes 5 to 7 but set no bit here.
bool InBitmap(int nType)
{
    return nType == TypeDimmer || nType == TypeRed || nType == TypeGreen || nType == TypeBlue || nType == TypeWhite ||
           nType == TypeColorDimmer;
}

// Each channel of the current mode of every fixture on universe 0, in
// fixture-list and mode order, with its 1-based number; numbers outside
// 1-512 are skipped.
template <typename Visit> void ForEachUniverse0Channel(const CShow &show, Visit visit)
{
    for (const CFixture *pFixture : show.fixtures) {
        if (!pFixture || pFixture->nUniverse != 0 || !pFixture->pProfile)
            continue;
        const CProfile *pProfile = pFixture->pProfile;
        const int nCount = pProfile->GetNbChannel();
        for (int i = 0; i < nCount; ++i) {
            const CProfileChannel *pChannel = pProfile->GetModeChannel(i);
            // nAddress counts from 0 and channel numbers from 1: address 10 with mode index 2
            // gives channel 13.
            const int nNumber = pFixture->nAddress + i + 1;
            if (!pChannel || nNumber < 1 || nNumber > kUniverseSize)
                continue;
            // A visitor returning false ends the whole walk, not just this fixture; the pair
            // writer uses that when its table is full.
            if (!visit(*pFixture, *pChannel, nNumber))
                return;
        }
    }
}

// A time in ms as the units count it: 40 ms units, at most 64500.
int Time40(int nMs)
{
    // Integer division drops the remainder: 1000 ms gives 25 units, 39 ms gives 0. The ceiling of
    // 64500 units is 2,580,000 ms, or 43 minutes.
    return std::clamp(nMs / 40, 0, CStandAloneWnd::kMaxTime40);
}

// Memory scenes in show order, leaving out those without steps. The write loop in ApplyScenes
// picks scenes by the same test, so the two must change together.
QList<CScene *> MemoryScenes(const CShow &show)
{
    QList<CScene *> scenes;
    for (CScene *pScene : show.scenes) {
        if (pScene && pScene->InMemory() && !pScene->Steps().isEmpty())
            scenes.append(pScene);
    }
    return scenes;
}

} // namespace

// The result indexes the level block, hence the range check. A scene write fails on -1 here, while
// -1 from Port2Universe only means that no second port is written.
int CStandAloneWnd::Port1Universe(const CDevice *pDevice) const
{
    const CShow *pShow = GetShow();
    if (!pShow || !pDevice || !pDevice->pSaConfig)
        return -1;
    const int nUniverse = pDevice->pSaConfig->nUniverse1;
    return nUniverse >= 0 && nUniverse < pShow->nUniverses ? nUniverse : -1;
}

int CStandAloneWnd::Port2Universe(const CDevice *pDevice) const
{
    const CShow *pShow = GetShow();
    if (!pShow || !pDevice || !pDevice->pSaConfig || !pDevice->bPort2)
        return -1;
    const int nUniverse = pDevice->pSaConfig->nUniverse2;
    return nUniverse >= 0 && nUniverse < pShow->nUniverses ? nUniverse : -1;
}

// ---------------------------------------------------------------- memory

void CStandAloneWnd::ComputeMemoryNeeded(CDevice *pDevice)
{
    const CShow *pShow = GetShow();
    if (!pShow || !pDevice || !pDevice->pSaConfig)
        return;
    CSaConfig &config = *pDevice->pSaConfig;
    // The count for port 2 is passed as -1 when the port plays nothing, so a count left in the
    // configuration is not used for it.
    const int b = Port2Universe(pDevice) >= 0 ? config.nChannels2 : -1;
    QList<int> stepCounts;
    for (const CScene *pScene : MemoryScenes(*pShow))
        stepCounts.append(int(pScene->Steps().size()));
    // The floor of 0 comes before the cast; a negative result would otherwise turn into a huge
    // unsigned need.
    config.nMemoryNeeded = quint32(qMax(m_manager.ComputeSaMemoryNeeded(pDevice, config.nChannels1, b, stepCounts), 0));
}

// Runs over the devices before anything is written, so a show too large for one of them stops the
// save while their memory is still untouched. It returns at the first device that falls short,
// leaving the figures of later ones as they were.
bool CStandAloneWnd::CheckDeviceMemory()
{
    const QList<CDevice *> devices = m_manager.Devices();
    for (CDevice *pDevice : devices) {
        // The loop walks a copy of the list, so a pointer is looked up in the live list before it
        // is used, and again after the read, in case the device went away meanwhile.
        if (!m_manager.Devices().contains(pDevice) || !IsSaDevice(pDevice))
            continue;
        // When the read fails, the size already in the configuration stays and is the one compared
        // below.
        if (m_manager.ReadSaMemorySize(pDevice) && m_manager.Devices().contains(pDevice) && pDevice->pSaConfig)
            pDevice->pSaConfig->nMemorySize = m_manager.SaMemorySize();
        if (!m_manager.Devices().contains(pDevice) || !pDevice->pSaConfig)
            continue;
        ComputeMemoryNeeded(pDevice);
        if (pDevice->pSaConfig->nMemoryNeeded > pDevice->pSaConfig->nMemorySize)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- the write

void CStandAloneWnd::RepaintSaveButton(bool bEnabled)
{
    m_pSave->setEnabled(bEnabled);
    // An immediate repaint, since the write that follows may hold up the event loop and a queued
    // one would show late.
    m_pSave->repaint();
}

void CStandAloneWnd::EndWrite()
{
    RepaintSaveButton(true);
    // Both flags drop before the reload, because a reload asked for during a write is only noted
    // for later.
    m_bBusy = false;
    m_bWriting = false;
    if (m_bReloadPending)
        ReloadShow();
}

// Checks memory on all devices, then writes them one after another: header, channel maps on class
// 2, then the scenes, between BeginSaWrite and EndSaWrite. A failed write step ends the whole run
// through AbortDeviceWrite. Every way out after the flags are set must pass through EndWrite, or
// the window stays locked.
void CStandAloneWnd::ApplyScenes()
{
    CShow *pShow = GetShow();
    IMainWindow *pMain = GetMainWindow();
    // Also stops re-entry: events are processed inside the loop below, so this slot could be
    // called again during a write.
    if (m_bBusy || m_bWriting || !pShow)
        return;
    m_bBusy = true;
    m_bWriting = true;
    RepaintSaveButton(false);

    if (!CheckDeviceMemory()) {
        if (IPrompts *pPrompts = Prompts()) {
            pPrompts->Message(this, QMessageBox::Warning, GetTradString(kTextWarning),
                              tr("Not enough memory to write the entire show"), QMessageBox::Ok, QMessageBox::Ok);
        }
        EndWrite();
        return;
    }

    m_nSlave = 1;
    if (pMain)
        pMain->ShowSplashMessage(QStringLiteral("Writting Memory..."));
    // The floor of 0 keeps a negative universe count from becoming an enormous size in the
    // conversion to size_t.
    m_levels.assign(size_t(qMax(pShow->nUniverses, 0)) * kUniverseSize, 0);

    const QList<CDevice *> devices = m_manager.Devices();
    for (CDevice *pDevice : devices) {
        // Looked up in the live list, which both shows that the device is still there and gives
        // the number for the splash text.
        const int nPosition = int(m_manager.Devices().indexOf(pDevice));
        if (nPosition < 0 || !IsSaDevice(pDevice))
            continue;
        // A device that cannot be opened for writing is skipped and the others still get the show;
        // failures after this point stop everything.
        if (!m_manager.BeginSaWrite(pDevice))
            continue;
        if (!WriteDeviceHeader(pDevice)) {
            AbortDeviceWrite(pDevice);
            return;
        }
        // Only class 2 takes channel maps: one class byte per channel over a network link, one bit
        // per channel otherwise. The fine-channel pairs follow in both cases.
        if (pDevice->nClass == 2) {
            const bool bMap = pDevice->nLinkKind == CDevice::LinkNetwork ? WriteChannelClassMap(pDevice)
                                                                         : WriteChannelBitmap(pDevice);
            if (!bMap || !WriteFineChannelPairs(pDevice)) {
                AbortDeviceWrite(pDevice);
                return;
            }
        }
        // Scene number in the unit, from 1, advanced only for scenes written: if the second of
        // three scenes is not in memory, the third becomes number 2.
        int j = 1;
        const int nCapacity = pDevice->GetSaMaxScenes();
        // The scene list may not change during a write (the main window asks
        // IsWriting), but the loop works on its own copy all the same.
        const QList<CScene *> scenes = pShow->scenes;
        for (CScene *pScene : scenes) {
            if (pScene && pScene->InMemory() && !pScene->Steps().isEmpty()) {
                QString strName = pScene->GetName();
                if (strName.size() > kSplashNameLength)
                    strName = strName.left(kSplashNameLength) + QStringLiteral("...");
                if (pMain)
                    pMain->ShowSplashMessage(
                        QStringLiteral("Writting Scene '%1' in Device #%2").arg(strName).arg(nPosition + 1));
                if (!WriteSceneToDevice(pDevice, pScene, j)) {
                    AbortDeviceWrite(pDevice);
                    return;
                }
                ++j;
            }
            // Lets the window and splash update between scenes. User input can arrive here too,
            // which is why both flags stay set.
            m_manager.Clock().ProcessEvents();
            // With a capacity of 64, j reaches 65 after the 64th scene and the rest are left out,
            // matching the count sent in the header.
            if (j > nCapacity)
                break;
        }
        m_manager.EndSaWrite(pDevice);
    }

    if (pMain)
        pMain->CloseSplash();
    EndWrite();
}

// Closes the device's write first, then keeps the error on the splash for a pause. EndWrite comes
// last so the flags still hold during that pause; since it ends the whole write, callers must
// return at once.
void CStandAloneWnd::AbortDeviceWrite(CDevice *pDevice)
{
    m_manager.EndSaWrite(pDevice);
    if (IMainWindow *pMain = GetMainWindow()) {
        pMain->ShowSplashMessage(QStringLiteral("!! Error while writting memory !!"));
        pMain->Pause(2000);
        pMain->CloseSplash();
    }
    EndWrite();
}

// Fills the header record shared through the manager. The start scene is not set here: it is read
// from that record as it stands and only adjusted for this device.
bool CStandAloneWnd::WriteDeviceHeader(CDevice *pDevice)
{
    const CShow *pShow = GetShow();
    if (!pShow || !pDevice || !pDevice->pSaConfig)
        return false;
    const CSaConfig &config = *pDevice->pSaConfig;
    CSaScratch::CHeader &header = m_manager.SaScratch().header;
    // Capped like the write loop, so the unit is not told of more scenes than it can be sent.
    const int nScenes = qMin(pShow->CountMemoryScenes(), pDevice->GetSaMaxScenes());
    header.nChannels1 = config.nChannels1;
    // No records follow for a second port without a universe the show has.
    header.nChannels2 = Port2Universe(pDevice) >= 0 ? config.nChannels2 : 0;
    header.nScenes = nScenes;
    header.nPort2Value = pDevice->bPort2 ? config.nPort2Value : 0;
    header.nMasterSlave = config.nMode;
    // Devices in mode 1 are numbered 1, 2, 3 in list order across one save; other modes send 0 and
    // use up no number.
    header.nRunning = config.nMode == 1 ? m_nSlave++ : 0;
    header.nSummer = config.bSummerTime ? 1 : 0;
    // A start scene past those written would start nothing: none, or the
    // first scene on a class-1 unit, which always starts one.
    const int nKept = header.nStartScene;
    // With 64 scenes written, a start scene of 70 goes out as 0 on class 2 and as 1 on class 1.
    if (header.nStartScene > nScenes || header.nStartScene < 0)
        header.nStartScene = pDevice->nClass == 2 ? 0 : 1;
    const bool bOk = m_manager.WriteSaHeader(pDevice);
    // The record serves the next device too. Without this, a start scene replaced for a small unit
    // would also be lost for a larger one that can hold it.
    header.nStartScene = nKept;
    return bOk;
}

bool CStandAloneWnd::WriteChannelBitmap(CDevice *pDevice)
{
    const CShow *pShow = GetShow();
    CSaScratch &scratch = m_manager.SaScratch();
    // Cleared for each device, and sent even when nothing is set, so no bits of the previous
    // device's map remain.
    std::memset(scratch.aucBitmap, 0, sizeof scratch.aucBitmap);
    // The walk covers universe 0 only, so a device whose port 1 plays another universe gets an
    // empty map.
    if (pShow && pDevice && pDevice->pSaConfig && pDevice->pSaConfig->nUniverse1 == 0) {
        ForEachUniverse0Channel(*pShow, [&](const CFixture &, const CProfileChannel &channel, int nNumber) {
            // Lowest bit first: channel 10 sets bit 1 of byte 1. Fine channels (bLsb) set no bit
            // of their own.
            if (!channel.bLsb && InBitmap(channel.nType))
                scratch.aucBitmap[(nNumber - 1) / 8] |= static_cast<unsigned char>(1 << ((nNumber - 1) % 8));
            return true;
        });
    }
    return m_manager.WriteSaChannelBitmap(pDevice);
}

bool CStandAloneWnd::WriteChannelClassMap(CDevice *pDevice)
{
    const CShow *pShow = GetShow();
    CSaScratch &scratch = m_manager.SaScratch();
    std::memset(scratch.aucClassMap, 0, sizeof scratch.aucClassMap);
    if (pShow && pDevice && pDevice->pSaConfig && pDevice->pSaConfig->nUniverse1 == 0) {
        ForEachUniverse0Channel(*pShow, [&](const CFixture &, const CProfileChannel &channel, int nNumber) {
            // One byte per channel, channel 10 at index 9. Where fixtures overlap, the last one
            // visited decides the class, whereas the bitmap merges them.
            if (!channel.bLsb)
                scratch.aucClassMap[nNumber - 1] = static_cast<unsigned char>(ClassOfType(channel.nType));
            return true;
        });
    }
    return m_manager.WriteSaChannelTypes(pDevice);
}

bool CStandAloneWnd::WriteFineChannelPairs(CDevice *pDevice)
{
    const CShow *pShow = GetShow();
    CSaScratch &scratch = m_manager.SaScratch();
    std::fill(std::begin(scratch.anPairs), std::end(scratch.anPairs), quint16(0));
    if (pShow && pDevice && pDevice->pSaConfig && pDevice->pSaConfig->nUniverse1 == 0 &&
        pDevice->pSaConfig->b16BitPairs) {
        int nPairs = 0;
        ForEachUniverse0Channel(*pShow, [&](const CFixture &fixture, const CProfileChannel &channel, int nNumber) {
            // Pairs are built from the coarse channel alone, so each is entered once; returning
            // true moves on to the next channel.
            if (!channel.bMsb || !channel.pPartner)
                return true;
            // The partner's index in the mode comes first, its own number when that index is
            // negative. Both count from 0 within the fixture: at address 0, a coarse channel at
            // index 0 with partner 1 gives the pair (1, 2).
            const int nFineIndex = channel.nPartner >= 0 ? channel.nPartner : channel.pPartner->nNumber;
            const int nFine = fixture.nAddress + nFineIndex + 1;
            if (nFine < 1 || nFine > kUniverseSize)
                return true;
            scratch.anPairs[2 * nPairs] = static_cast<quint16>(nNumber);
            scratch.anPairs[2 * nPairs + 1] = static_cast<quint16>(nFine);
            // Stops after the 128th pair; one more would be stored at entries 256 and 257.
            return ++nPairs < kMaxPairs;
        });
    }
    return m_manager.WriteSaChannelPairs(pDevice);
}

// Sends the scene header, then the trigger options, then the steps in order. A false at any point
// makes the caller abort the whole save, with the records sent so far already out.
bool CStandAloneWnd::WriteSceneToDevice(CDevice *pDevice, CScene *pScene, int nScene)
{
    CShow *pShow = GetShow();
    if (!pShow || !pDevice || !pScene || !pDevice->pSaConfig)
        return false;
    const bool bClass2 = pDevice->nClass == 2;
    const bool bTriggerModel = pDevice->strModel == QLatin1String(CDeviceManager::kTriggerModel);
    const int nScenesWritten = qMin(pShow->CountMemoryScenes(), pDevice->GetSaMaxScenes());
    const int nCapacity = bClass2 ? kClass2MaxSteps : kClass1MaxSteps;
    // Steps past the class's limit are dropped, and the header carries the reduced count so that
    // it agrees with the records that follow.
    const int nSteps = qMin(int(pScene->Steps().size()), nCapacity);

    // The start and end fields below are filled only when enabled, so they rely on this reset to
    // not repeat the previous scene's values.
    m_manager.ClearSaSceneRecord();
    CSaScratch &scratch = m_manager.SaScratch();
    CSaScratch::CScene &record = scratch.scene;
    record.nScene = nScene;
    record.strName = pScene->GetName();
    record.nFade = Time40(pScene->SceneFade());
    // 0 loops for ever; above 255 the unit plays its most.
    record.nLoops = std::clamp(int(pScene->Loops()), 0, 255);
    // Jump targets are numbered among memory scenes, with 0 for no jump. A target beyond the
    // scenes this unit receives is dropped: number 70 with 64 written becomes 0.
    int nJump = pScene->JumpTarget() ? pShow->GetMemorySceneIndex(pScene->JumpTarget()) : 0;
    if (nJump > nScenesWritten)
        nJump = 0;
    record.nJump = nJump;
    record.nAutoJump = pScene->AutoJump() ? 1 : 0;
    record.nSteps = nSteps;
    const CSceneTrigger &trigger = pScene->trigger;
    record.nRepeatTime = trigger.bRepeat ? PackDeviceTime(trigger.repeatTime) : 0;
    // Monday first here, while the window's weekday boxes start with Sunday.
    record.nWeekDays = PackWeekDays({trigger.bMonday, trigger.bTuesday, trigger.bWednesday, trigger.bThursday,
                                     trigger.bFriday, trigger.bSaturday, trigger.bSunday});
    if (!m_manager.WriteSaSceneHeader(pDevice))
        return false;

    // A value the unit cannot hold is sent as none rather than as another
    // button or contact.
    record.nButton = trigger.nButton >= 0 && trigger.nButton <= 9 ? trigger.nButton + 1 : 0;
    const int nLastContact = bTriggerModel ? 30 : 14;
    record.nContact = trigger.nContact >= 0 && trigger.nContact <= nLastContact ? trigger.nContact + 1 : 0;
    // Channel in the high byte, level in the low one: channel 3 at level 128 gives 896.
    record.nDmxInput = (int(trigger.ucDmxInChannel) << 8) | trigger.ucDmxInLevel;
    record.nRemote = trigger.ucRemote >= 1 && trigger.ucRemote <= 10 ? trigger.ucRemote : 0;
    if (trigger.bStartEnabled) {
        record.nStartDate = PackDeviceDate(trigger.startDate);
        record.nStartTime = PackDeviceTime(trigger.startTime);
    }
    if (trigger.bEndEnabled) {
        record.nEndDate = PackDeviceDate(trigger.endDate);
        record.nEndTime = PackDeviceTime(trigger.endTime);
    }
    if (!m_manager.WriteSaSceneOptions(pDevice))
        return false;

    const int nU1 = Port1Universe(pDevice);
    // Port 1 must have a universe the show can give; port 2 is optional and its records are simply
    // left out.
    if (nU1 < 0)
        return false;
    const int nU2 = Port2Universe(pDevice);
    const int nUniverses = pShow->nUniverses;
    // ApplyScenes has normally sized the block already; this covers a call made without it, since
    // the pointers below index straight into the data.
    if (m_levels.size() < size_t(nUniverses) * kUniverseSize)
        m_levels.assign(size_t(nUniverses) * kUniverseSize, 0);
    // Neutral masters and no override: the stored levels come out unchanged.
    const CLiveControl live;
    for (int i = 0; i < nSteps; ++i) {
        const CStep *pStep = pScene->Steps().at(i);
        if (!pStep)
            return false;
        // Steps are numbered from 0, unlike scenes.
        scratch.step.nStep = i;
        scratch.step.nFade = Time40(pStep->Fade());
        scratch.step.nWait = Time40(pStep->Wait());
        unsigned char *pU1 = m_levels.data() + size_t(nU1) * kUniverseSize;
        unsigned char *pU2 = nU2 >= 0 ? m_levels.data() + size_t(nU2) * kUniverseSize : nullptr;
        // The block is reused for all steps and devices, so old levels are cleared first. Only the
        // universes sent to this unit need it. If both ports play the same one, pU1 and pU2 are
        // the same address and its levels are sent twice.
        std::memset(pU1, 0, kUniverseSize);
        if (pU2)
            std::memset(pU2, 0, kUniverseSize);
        pStep->ComputeLevels(m_levels.data(), nUniverses, live);
        if (!m_manager.WriteSaStep(pDevice, 0, pU1, kUniverseSize))
            return false;
        if (pU2 && !m_manager.WriteSaStep(pDevice, 1, pU2, kUniverseSize))
            return false;
    }
    return true;
}
