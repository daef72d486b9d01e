#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

#include "enginerig.h"
#include "model/fixture/fixture.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/show/enginegeneration.h"

// The planned tick against the reference engine: a random show, built
// twice from one seed, is played once through each, and every byte of
// every universe must match after every tick. The random stream is drawn
// the same way in both runs (a fixed number of draws per tick, whatever
// the show does), so both runs see the same show and the same events.

namespace {

// The bytes of every universe after each tick: output, then working.
using Recording = std::vector<std::vector<unsigned char>>;

struct CMismatch
{
    int nTick = -1;
    int nUniverse = 0;
    int nAddress = 0;
    bool bOutput = true;
    int nReference = 0;
    int nPlanned = 0;
};

class CRandomShow
{
public:
    // bWide: many universes and many programs, each writing one, several
    // or every universe, all started at once, with edits that bring a
    // universe into a playing program and take one out of it.
    CRandomShow(quint32 nSeed, bool bLive, bool bWide = false)
        : m_random(nSeed)
        , m_bLive(bLive)
        , m_bWide(bWide)
    {}

    // Plays nTicks ticks; with a recording to compare against, stops at
    // the first difference, else records.
    void Play(bool bReference, int nTicks, Recording &recording, CMismatch &mismatch);

private:
    int Pick(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_random); }
    void Patch(CEngineRig &rig, int nUniverses);
    void Records(CEngineRig &rig);
    QList<CEngineRig::Levels> StepLevels(bool bProgram);
    void Event(CEngineRig &rig, const int *pDraws);
    CScene *PlayingRecord(CShow &show, int nDraw) const;
    // The wide show's programs, and its edits of a playing program.
    void WidePrograms(CEngineRig &rig);
    QList<CEngineRig::Levels> WideStepLevels(const QList<int> &universes, int nShare);
    void AddUniverse(CEngineRig &rig, const int *pDraws);
    void RemoveUniverse(CEngineRig &rig, const int *pDraws);
    CScene *PlayingProgram(CShow &show, int nDraw) const;

    std::mt19937 m_random;
    bool m_bLive = false;
    bool m_bWide = false;
    QList<CFixture *> m_targets;           // fixtures and raw channels steps may hold
    QList<QList<CFixture *>> m_byUniverse; // the same, per universe
};

// The universes a record's steps write, ascending.
QList<int> WrittenUniverses(const CScene &record)
{
    QList<int> universes;
    for (const CStep *pStep : record.Steps()) {
        for (const CStepFixture *pStepFixture : pStep->StepFixtures()) {
            const int u = pStepFixture->pFixture ? pStepFixture->pFixture->nUniverse : -1;
            if (u >= 0 && !universes.contains(u))
                universes.append(u);
        }
    }
    std::sort(universes.begin(), universes.end());
    return universes;
}

void CRandomShow::Patch(CEngineRig &rig, int nUniverses)
{
    CShowBuilder &builder = rig.builder;
    // Dimmer, RGB, RGBW, CMY, a moving head with a shutter that opens to
    // 200 on full and 16-bit pan and tilt last (where an overlapping patch
    // meets them), a two-beam bar with a master dimmer and per-beam colour
    // groups, and a scanner (below).
    QList<CProfile *> profiles{
        builder.Profile(QStringLiteral("7{4:0-255}")),
        builder.Profile(QStringLiteral("25 26 27")),
        builder.Profile(QStringLiteral("7{4:0-255} 25 26 27 31")),
        builder.Profile(QStringLiteral("7{4:0-255} 28 29 30")),
        builder.Profile(QStringLiteral("7{4:0-255} 15{0:0-9,0:10-255} 25 26 27 13 5 1+ 2+")),
        builder.Profile(QStringLiteral("beams=2 7{4:0-255} 25@0 26@0 27@0 31@0 25@1 26@1 27@1 31@1 1@0 2@0")),
        builder.Profile(QStringLiteral("1 2 7{4:0-255} 25 26 27 5 5")),
    };
    // A scanner whose fine pan and tilt sit at the end, away from their
    // coarse halves.
    CProfile *pScanner = profiles[6];
    for (int nCoarse : {0, 1}) {
        CProfileChannel *pCoarse = pScanner->GetModeChannel(nCoarse);
        CProfileChannel *pFine = pScanner->GetModeChannel(6 + nCoarse);
        pFine->nType = pCoarse->nType;
        pCoarse->bMsb = true;
        pCoarse->nPartner = pFine->nNumber;
        pFine->bLsb = true;
        pFine->nPartner = pCoarse->nNumber;
    }
    pScanner->LinkChannels();
    pScanner->Analyse();
    CPreset *pOpen = profiles[4]->GetModeChannel(1)->presets.at(1);
    pOpen->bDefaultPreset = true;
    pOpen->ucDmxDefault = 200;
    int nId = 1;
    m_byUniverse.resize(nUniverses);
    for (int u = 0; u < nUniverses; ++u) {
        int nAt = Pick(0, 3);
        while (nAt < CShow::kUniverseSize) {
            const int nKind = Pick(0, 19);
            if (nKind < 2) {
                m_targets.append(rig.show.GetChannelFixture(u, nAt));
                m_byUniverse[u].append(m_targets.last());
                ++nAt;
                continue;
            }
            if (nKind < 4) {
                nAt += Pick(1, 9); // a gap nobody patched
                continue;
            }
            CProfile *pProfile = profiles[Pick(0, int(profiles.size()) - 1)];
            const bool bInvPan = Pick(0, 4) == 0;
            const bool bInvTilt = Pick(0, 4) == 0;
            // Now and then a fixture outside the masters (ID below -1).
            const int nFixtureId = Pick(0, 29) == 0 ? -7 : nId++;
            CFixture *pFixture =
                rig.show.AddFixture(nAt, u, nFixtureId, -1, QStringLiteral("F"), pProfile, bInvPan, bInvTilt, nullptr);
            m_targets.append(pFixture);
            m_byUniverse[u].append(pFixture);
            // Now and then a bad patch: what comes next overlaps this one.
            nAt += std::max(1, pProfile->GetNbChannel() - (Pick(0, 11) == 0 ? Pick(1, 3) : 0));
        }
    }
    builder.Finish();
}

QList<CEngineRig::Levels> CRandomShow::StepLevels(bool bProgram)
{
    QList<CEngineRig::Levels> levels;
    const int nShare = bProgram ? 8 : 70; // per cent of the fixtures in a step
    for (CFixture *pFixture : std::as_const(m_targets)) {
        if (Pick(0, 99) >= nShare)
            continue;
        // Levels only for the channels inside the universe: the others have
        // no address to take one (their level stays 0).
        const int nChannels = pFixture->pProfile ? pFixture->pProfile->GetNbChannel() : 1;
        const int nInside = std::min(nChannels, CShow::kUniverseSize - pFixture->nAddress);
        // A program sets only some channels, so others stay out of its mask.
        const int nSet = bProgram ? Pick(1, nInside) : nInside;
        QList<int> values;
        for (int i = 0; i < nSet; ++i)
            values.append(Pick(0, 3) == 0 ? 0 : Pick(0, 255));
        levels.append({pFixture, values});
    }
    return levels;
}

void CRandomShow::Records(CEngineRig &rig)
{
    auto time = [this](int nLongest) {
        const int nKind = Pick(0, 9);
        return nKind == 0 ? 0 : nKind == 1 ? 25 : Pick(1, nLongest);
    };
    const int nScenes = Pick(1, 4);
    const int nPrograms = Pick(0, 6);
    for (int r = 0; r < nScenes + nPrograms; ++r) {
        const bool bProgram = r >= nScenes;
        CScene *pRecord =
            bProgram ? rig.Program(QStringLiteral("P%1").arg(r)) : rig.Scene(QStringLiteral("S%1").arg(r));
        const int nSteps = Pick(1, 4);
        for (int s = 0; s < nSteps; ++s)
            rig.Step(pRecord, time(2500), time(1500), StepLevels(bProgram));
        pRecord->SetLoops(qint16(Pick(0, 3)));
        pRecord->SetSceneFade(Pick(0, 2) == 0 ? Pick(1, 1200) : 0);
        pRecord->SetReleasePrograms(Pick(0, 1) == 1);
    }
    // Jumps after every record exists: to the next record or a chosen one.
    for (QList<CScene *> *pList : {&rig.show.scenes, &rig.show.programs}) {
        for (CScene *pRecord : std::as_const(*pList)) {
            const int nJump = Pick(0, 3);
            pRecord->SetJump(nJump == 1, pRecord->JumpTarget(), pRecord->JumpIndex());
            if (nJump == 2)
                pRecord->SetJump(pRecord->AutoJump(), pList->at(Pick(0, int(pList->size()) - 1)), pRecord->JumpIndex());
        }
    }
}

QList<CEngineRig::Levels> CRandomShow::WideStepLevels(const QList<int> &universes, int nShare)
{
    QList<CEngineRig::Levels> levels;
    for (int u : universes) {
        const QList<CFixture *> &fixtures = m_byUniverse.at(u);
        for (qsizetype i = 0; i < fixtures.size(); ++i) {
            // At least one fixture in each of its universes, so that the
            // step really writes every universe it was given.
            if (i > 0 && Pick(0, 99) >= nShare)
                continue;
            CFixture *pFixture = fixtures.at(Pick(0, int(fixtures.size()) - 1));
            if (std::any_of(levels.cbegin(), levels.cend(),
                            [&](const CEngineRig::Levels &l) { return l.first == pFixture; }))
                continue;
            const int nChannels = pFixture->pProfile ? pFixture->pProfile->GetNbChannel() : 1;
            const int nInside = std::min(nChannels, CShow::kUniverseSize - pFixture->nAddress);
            QList<int> values;
            for (int c = Pick(1, nInside); c > 0; --c)
                values.append(Pick(0, 3) == 0 ? 0 : Pick(0, 255));
            levels.append({pFixture, values});
        }
    }
    return levels;
}

void CRandomShow::WidePrograms(CEngineRig &rig)
{
    const int nUniverses = rig.show.nUniverses;
    const int nPrograms = Pick(16, 32);
    for (int r = 0; r < nPrograms; ++r) {
        CScene *pProgram = rig.Program(QStringLiteral("W%1").arg(r));
        // One universe, several, or every one.
        QList<int> universes;
        const int nKind = Pick(0, 2);
        if (nKind == 2) {
            for (int u = 0; u < nUniverses; ++u)
                universes.append(u);
        } else {
            const int nCount = nKind == 0 ? 1 : Pick(2, 5);
            while (universes.size() < nCount) {
                const int u = Pick(0, nUniverses - 1);
                if (!universes.contains(u))
                    universes.append(u);
            }
        }
        const int nShare = nKind == 0 ? 25 : nKind == 1 ? 10 : 3;
        const int nSteps = Pick(1, 4);
        for (int s = 0; s < nSteps; ++s) {
            // Not every step writes every universe of the program.
            QList<int> stepUniverses;
            for (int u : std::as_const(universes)) {
                if (stepUniverses.isEmpty() || Pick(0, 3) != 0)
                    stepUniverses.append(u);
            }
            rig.Step(pProgram, Pick(0, 4) == 0 ? 0 : Pick(25, 1500), Pick(0, 800),
                     WideStepLevels(stepUniverses, nShare));
        }
        // Most run for ever, so that many play at once.
        pProgram->SetLoops(qint16(Pick(0, 3) == 0 ? Pick(1, 3) : 0));
        pProgram->SetSceneFade(Pick(0, 2) == 0 ? Pick(1, 1200) : 0);
        pProgram->SetReleasePrograms(Pick(0, 5) == 0);
        pProgram->SetJump(Pick(0, 5) == 0, pProgram->JumpTarget(), pProgram->JumpIndex());
    }
}

CScene *CRandomShow::PlayingProgram(CShow &show, int nDraw) const
{
    if (show.ProgramPlayers().isEmpty())
        return nullptr;
    return show.ProgramPlayers().at(nDraw % show.ProgramPlayers().size())->pScene;
}

void CRandomShow::AddUniverse(CEngineRig &rig, const int *pDraws)
{
    CScene *pProgram = PlayingProgram(rig.show, pDraws[1]);
    if (!pProgram || pProgram->Steps().isEmpty())
        return;
    const QList<int> written = WrittenUniverses(*pProgram);
    const int nUniverses = rig.show.nUniverses;
    int u = pDraws[2] % nUniverses;
    for (int n = 0; n < nUniverses && written.contains(u); ++n)
        u = (u + 1) % nUniverses;
    if (written.contains(u) || m_byUniverse.at(u).isEmpty())
        return;
    // Mostly into the step that plays (maybe fading) now.
    CStep *pStep = pDraws[3] % 3 != 0 && pProgram->CurrentStep()
                       ? pProgram->CurrentStep()
                       : pProgram->Steps().at(pDraws[3] % pProgram->Steps().size());
    CFixture *pFixture = m_byUniverse.at(u).at(pDraws[4] % m_byUniverse.at(u).size());
    CStepFixture *pStepFixture = pStep->AddStepFixture(pFixture, pProgram);
    const int nInside = std::min(pStepFixture->nChannels, CShow::kUniverseSize - pFixture->nAddress);
    for (int i = 0; i < nInside; i += 1 + pDraws[1] % 2)
        pStepFixture->SetChannel(i, uchar(pDraws[4] + 37 * i));
}

void CRandomShow::RemoveUniverse(CEngineRig &rig, const int *pDraws)
{
    CScene *pProgram = PlayingProgram(rig.show, pDraws[1]);
    const QList<int> written = pProgram ? WrittenUniverses(*pProgram) : QList<int>();
    if (written.isEmpty())
        return;
    const int u = written.at(pDraws[2] % written.size());
    for (CStep *pStep : std::as_const(pProgram->Steps())) {
        for (qsizetype i = pStep->StepFixtures().size() - 1; i >= 0; --i) {
            CStepFixture *pStepFixture = pStep->StepFixtures().at(i);
            if (pStepFixture->pFixture && pStepFixture->pFixture->nUniverse == u) {
                delete pStep->TakeStepFixture(i);
            }
        }
    }
    InvalidateEngineCaches(); // step fixtures taken out by hand
}

CScene *CRandomShow::PlayingRecord(CShow &show, int nDraw) const
{
    QList<CScene *> playing;
    if (show.Player() && show.Player()->pScene)
        playing.append(show.Player()->pScene);
    for (const CScenePlayer *pProgram : std::as_const(show.ProgramPlayers()))
        playing.append(pProgram->pScene);
    return playing.isEmpty() ? nullptr : playing.at(nDraw % playing.size());
}

void CRandomShow::Event(CEngineRig &rig, const int *pDraws)
{
    CShow &show = rig.show;
    CLiveControl &live = show.liveControl;
    const bool bLive = live.bLiveMode;
    const int nEvent = pDraws[0];
    if (nEvent < 10) {
        live.nLevelMaster = pDraws[1] % 101;
        if (pDraws[2] % 2) // the live board restarts running fades; not every writer does
            show.ReapplyMasters();
    } else if (nEvent < 18) {
        live.nSpeedMaster = pDraws[1] % 101;
    } else if (nEvent < 24) {
        live.bBlack = !live.bBlack;
        show.ReapplyMasters();
    } else if (nEvent < 30) {
        live.bFull = !live.bFull;
    } else if (nEvent < 38) {
        live.bColorOverride = !live.bColorOverride;
        live.ucOverrideR = uchar(pDraws[1]);
        live.ucOverrideG = uchar(pDraws[2]);
        live.ucOverrideB = uchar(pDraws[3]);
        live.ucOverrideW = uchar(pDraws[4]);
    } else if (nEvent < 50) {
        show.SetChannelOverride(pDraws[1] % show.nUniverses, pDraws[2] % CShow::kUniverseSize, uchar(pDraws[3]), true);
    } else if (nEvent < 56) {
        if (!show.ChannelOverrides().isEmpty()) {
            const CChannelOverride &override = show.ChannelOverrides().at(pDraws[1] % show.ChannelOverrides().size());
            show.SetChannelOverride(override.nUniverse, override.nAddress, 0, false);
        }
    } else if (nEvent < 70) {
        // Start a record: in live mode a scene or a program beside what
        // plays, while editing one record in place of the other.
        const bool bProgram = pDraws[1] % 3 == 0 && !show.programs.isEmpty();
        const QList<CScene *> &records = bProgram ? show.programs : show.scenes;
        show.pCurrentScene = records.at(pDraws[2] % records.size());
        if (bLive || !show.IsPlaying())
            show.PlayCurrent(bProgram, bLive);
    } else if (nEvent < 76) {
        if (CScene *pFrom = PlayingRecord(show, pDraws[1])) {
            if (pDraws[2] % 2)
                show.PlayNext(pFrom, pFrom->IsProgram(), bLive);
            else
                show.PlayPrevious(pFrom, pFrom->IsProgram(), bLive);
        }
    } else if (nEvent < 82) {
        if (CScene *pStopped = PlayingRecord(show, pDraws[1]))
            show.QueueStop(bLive ? pStopped : nullptr, bLive);
    } else if (nEvent < 84) {
        show.SetPaused(!show.IsPaused());
    } else if (nEvent < 85) {
        live.bLiveMode = !live.bLiveMode;
    } else if (m_bWide && nEvent < 110) {
        AddUniverse(rig, pDraws);
    } else if (m_bWide && nEvent < 130) {
        RemoveUniverse(rig, pDraws);
    }
}

void CRandomShow::Play(bool bReference, int nTicks, Recording &recording, CMismatch &mismatch)
{
    CEngineRig rig(m_bWide ? Pick(20, 40) : Pick(1, 16));
    rig.show.SetHost(nullptr); // nothing to follow: only the bytes count
    rig.show.SetReferenceEngine(bReference);
    Patch(rig, rig.show.nUniverses);
    Records(rig);
    if (m_bWide)
        WidePrograms(rig);
    CShow &show = rig.show;
    show.liveControl.bLiveMode = m_bLive;
    show.pCurrentScene = show.scenes.first();
    show.PlayCurrent(false, m_bLive);
    if (m_bWide && m_bLive) {
        for (CScene *pProgram : std::as_const(show.programs)) {
            show.pCurrentScene = pProgram;
            show.PlayCurrent(true, true);
        }
    }

    const bool bCompare = !recording.empty();
    const size_t nBytes = size_t(show.nUniverses) * CShow::kUniverseSize;
    for (int nTick = 0; nTick < nTicks; ++nTick) {
        int draws[6];
        for (int &nDraw : draws)
            nDraw = Pick(0, 999);
        // About one tick in six changes something.
        if (draws[5] < 170)
            Event(rig, draws);
        const int nMs = draws[5] % 40 == 0 ? draws[4] : 25;
        rig.Tick(nMs);

        std::vector<unsigned char> bytes(2 * nBytes);
        for (int u = 0; u < show.nUniverses; ++u) {
            std::memcpy(bytes.data() + size_t(u) * CShow::kUniverseSize, show.OutputBuffer(u), CShow::kUniverseSize);
            std::memcpy(bytes.data() + nBytes + size_t(u) * CShow::kUniverseSize, show.WorkBuffer(u),
                        CShow::kUniverseSize);
        }
        if (!bCompare) {
            recording.push_back(std::move(bytes));
            continue;
        }
        const std::vector<unsigned char> &expected = recording.at(size_t(nTick));
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == expected[i])
                continue;
            mismatch.nTick = nTick;
            mismatch.bOutput = i < nBytes;
            mismatch.nUniverse = int((i % nBytes) / CShow::kUniverseSize);
            mismatch.nAddress = int(i % CShow::kUniverseSize);
            mismatch.nReference = expected[i];
            mismatch.nPlanned = bytes[i];
            return;
        }
    }
}

} // namespace

class TestEngineDiff : public QObject
{
    Q_OBJECT
private slots:
    void plannedTickMatchesReference_data();
    void plannedTickMatchesReference();
    void manyProgramsMatchReference_data();
    void manyProgramsMatchReference();
};

namespace {

QString Describe(quint32 nSeed, const CMismatch &mismatch)
{
    return QStringLiteral("seed %1, tick %2, universe %3, channel %4 (%5): reference %6, planned %7")
        .arg(nSeed)
        .arg(mismatch.nTick)
        .arg(mismatch.nUniverse)
        .arg(mismatch.nAddress + 1)
        .arg(mismatch.bOutput ? QStringLiteral("output") : QStringLiteral("working level"))
        .arg(mismatch.nReference)
        .arg(mismatch.nPlanned);
}

} // namespace

void TestEngineDiff::plannedTickMatchesReference_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("live");
    for (quint32 nSeed = 1; nSeed <= 12; ++nSeed) {
        const bool bLive = nSeed % 3 != 0;
        QTest::addRow("seed %u, %s", nSeed, bLive ? "live" : "editing") << nSeed << bLive;
    }
}

void TestEngineDiff::plannedTickMatchesReference()
{
    QFETCH(quint32, seed);
    QFETCH(bool, live);
    constexpr int kTicks = 3000;
    Recording recording;
    CMismatch mismatch;
    CRandomShow(seed, live).Play(true, kTicks, recording, mismatch);
    QCOMPARE(int(recording.size()), kTicks);
    CRandomShow(seed, live).Play(false, kTicks, recording, mismatch);
    if (mismatch.nTick >= 0)
        QFAIL(qPrintable(QStringLiteral("seed %1, tick %2, universe %3, channel %4 (%5): reference %6, planned %7")
                             .arg(seed)
                             .arg(mismatch.nTick)
                             .arg(mismatch.nUniverse)
                             .arg(mismatch.nAddress + 1)
                             .arg(mismatch.bOutput ? QStringLiteral("output") : QStringLiteral("working level"))
                             .arg(mismatch.nReference)
                             .arg(mismatch.nPlanned)));
}

void TestEngineDiff::manyProgramsMatchReference_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 nSeed = 101; nSeed <= 106; ++nSeed)
        QTest::addRow("seed %u", nSeed) << nSeed;
}

void TestEngineDiff::manyProgramsMatchReference()
{
    // The planned engine's program players hold only the universes their
    // steps write; the reference engine's hold every one.
    QFETCH(quint32, seed);
    constexpr int kTicks = 1500;
    Recording recording;
    CMismatch mismatch;
    CRandomShow(seed, true, true).Play(true, kTicks, recording, mismatch);
    QCOMPARE(int(recording.size()), kTicks);
    CRandomShow(seed, true, true).Play(false, kTicks, recording, mismatch);
    if (mismatch.nTick >= 0)
        QFAIL(qPrintable(Describe(seed, mismatch)));
}

QTEST_GUILESS_MAIN(TestEngineDiff)
#include "tst_enginediff.moc"
