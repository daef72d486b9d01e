/*
 * Checks the summary a show keeps of its selected fixtures: which controls the selection offers,
 * and whether the current program uses the channels behind them. The tests patch fixtures from
 * short layout texts, select them and run the analysis. It fills the capability flags and, while
 * the host reports the programs tab as current, the state of each kind as well; tests without such
 * a host ask for the states with a separate call. Two related questions, about matrices and white
 * fixtures, are put to the show directly.
 */
#include <QtTest>

#include <QHash>

#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/scene.h"
#include "model/show/selectionkinds.h"
#include "model/show/show.h"
#include "recordinghost.h"
#include "showbuilder.h"
#include "showtestpeer.h"

namespace {

// The ten summary flags as one text, in field order: per-beam colour,
// master colour, per-beam pan/tilt, master pan/tilt, uniform, subtractive,
// white, fine, per-beam dimmers, master dimmers.
QString Flags(const CSelectionKinds &k)
{
    QString s;
    for (bool b : {k.bHasBeamColor, k.bHasMasterColor, k.bHasBeamPanTilt, k.bHasMasterPanTilt, k.bUniform,
                   k.bSubtractive, k.bHasWhite, k.bHasFine, k.bHasBeamDimmers, k.bHasMasterDimmers})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// A host that also notes whether the show was busy while the panels rebuilt.
class CBusyHost : public CRecordingHost
{
public:
    explicit CBusyHost(CShow &s)
        : show(s)
    {}
    void UpdateEffectAndPresetPanels() override
    {
        // Busy has to be read inside the callback, because the show has cleared it again by the
        // time the analysis returns.
        bBusyDuringPanels = show.IsBusy();
        CRecordingHost::UpdateEffectAndPresetPanels();
    }
    CShow &show;
    bool bBusyDuringPanels = false;
};

QList<int> States(const CSelectionKinds &k)
{
    return QList<int>(std::begin(k.states), std::end(k.states));
}

} // namespace

class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void summaryHostCalls();
    void statesOfProgram();
    void statesWithoutAssignedWhites();
    void whiteStatesFollowFirstFixture_data();
    void whiteStatesFollowFirstFixture();
    void statesOnlyOnProgramsTab();
    void statesNeedRecordAndSelection();
    void allSelectedInMatrix();
    void hasWhiteFixture();
};

void TestSelection::summary_data()
{
    // Each fixture: "layout" or "layout#mode". Equal layouts with equal
    // modes share one profile; another mode is another profile of the same
    // file.
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<QString>("flags");

    const QString rgb = QStringLiteral("25 26 27");
    const QString cmy = QStringLiteral("28 29 30");
    // One RGB fixture is enough to clear subtractive, even though the first fixture mixes in CMY.
    QTest::newRow("CMY then RGB: colour, not subtractive") << QStringList{cmy, rgb} << "1000000000";
    QTest::newRow("CMY pair: subtractive") << QStringList{cmy, cmy} << "1000010000";
    // White and fine work the other way round: a single fixture that has them sets the flag,
    // wherever it stands in the selection.
    QTest::newRow("RGBW + RGB: white") << QStringList{"25 26 27 31", rgb} << "1000001000";
    QTest::newRow("RGB + RGBW: white from a later one") << QStringList{rgb, "25 26 27 31"} << "1000001000";
    QTest::newRow("16-bit + 8-bit pan/tilt: fine") << QStringList{"1+ 2+", "1 2"} << "0010000100";
    QTest::newRow("8-bit + 16-bit pan/tilt: fine") << QStringList{"1 2", "1+ 2+"} << "0010000100";
    QTest::newRow("8-bit pan/tilt only: no fine") << QStringList{"1 2", "1 2"} << "0010000000";
    // Colour and pan/tilt must be present in both profiles to count. Here each is missing from one
    // of them, and white and subtractive go along with the colour.
    QTest::newRow("no per-beam colour clears colour, white, subtractive")
        << QStringList{"28 29 30 31", "1 2"} << "0000000000";
    // With two beams and no beam list the colours act on the whole fixture and count as master
    // colour. The second profile's pan/tilt is dropped because the first has none.
    QTest::newRow("master colour groups") << QStringList{"beams=2 25 26 27", "beams=2 25 26 27 1 2"} << "0100000000";

    // Other channels, a master dimmer (no beam list on two beams) and a
    // per-beam dimmer.
    const QString dimmers = QStringLiteral("beams=2 25@0 26@0 27@0 7{4:0-255} 7@0{4:0-255} 14");
    // The profile has a master dimmer too, but with one profile in one mode the flags report only
    // the per-beam kind.
    QTest::newRow("one profile and mode: uniform, no master dimmers") << QStringList{dimmers, dimmers} << "1000100010";
    // Mode 0 has both dimmer kinds, mode 1 only the master one.
    const QString twoModes = QStringLiteral("beams=2 7{4:0-255} 7@0{4:0-255} 14 | 7{4:0-255} 14");
    // Mode 1 lacks the per-beam dimmer, so only the master kind is common to both. Sharing a file
    // does not make the selection uniform; the mode counts too.
    QTest::newRow("one profile in two modes: dimmers of every profile")
        << QStringList{twoModes, twoModes + "#1"} << "0000000001";
    QTest::newRow("one profile without other channels is not uniform") << QStringList{rgb, rgb} << "1000000000";
    QTest::newRow("single fixture with dimmers") << QStringList{"7{4:0-255} 1 2"} << "0010100010";
    QTest::newRow("empty selection") << QStringList{} << "0000000000";
}

void TestSelection::summary()
{
    QFETCH(QStringList, fixtures);
    QFETCH(QString, flags);
    CShow show;
    CShowBuilder builder(show);
    QHash<QString, CProfile *> profiles;
    QList<CFixture *> selection;
    int nAddress = 0;
    for (const QString &entry : std::as_const(fixtures)) {
        // This is a reference into the hash: a new entry starts as null, and the profile made
        // below is stored through it for later equal entries.
        CProfile *&pProfile = profiles[entry];
        if (!pProfile) {
            const QString strLayout = entry.section(QLatin1Char('#'), 0, 0);
            pProfile = builder.Profile(strLayout);
            // Both modes of a layout get the same path, so they look like one file opened in two
            // modes.
            pProfile->strFilePath = strLayout;
            const int nMode = entry.section(QLatin1Char('#'), 1, 1).toInt();
            if (nMode != 0) {
                // The builder has already made the profile, so a change of mode has to be followed
                // by a new analysis.
                pProfile->nCurrentMode = nMode;
                pProfile->Analyse();
            }
        }
        selection.append(builder.Patch(pProfile, 0, nAddress));
        nAddress += 20;
    }
    builder.Select(selection);
    // Leftovers of an earlier summary must go.
    show.selectionKinds.bHasMasterDimmers = true;
    show.selectionKinds.bHasFine = true;

    show.AnalyseSelection();

    const CSelectionKinds &k = show.selectionKinds;
    QCOMPARE(Flags(k), flags);
    CFixture *pFirst = selection.isEmpty() ? nullptr : selection.first();
    QCOMPARE(k.pFirstFixture, pFirst);
    QCOMPARE(k.pFirstProfile, pFirst ? pFirst->pProfile : nullptr);
}

void TestSelection::summaryHostCalls()
{
    CShow show;
    CBusyHost host(show);
    show.SetHost(&host);
    CShowBuilder builder(show);
    builder.Select({builder.Patch("25 26 27", 0, 0)});
    show.AnalyseSelection();
    QCOMPARE(host.Names(), (QStringList{"IsProgramsTabCurrent", "UpdateEffectAndPresetPanels"}));
    QVERIFY(host.bBusyDuringPanels);
    QVERIFY(!show.IsBusy());

    // Busy that was already set (something plays) stays set.
    CShowTestPeer::SetEditing(show, true);
    show.AnalyseSelection();
    QVERIFY(show.IsBusy());
    // The host was declared after the show and is destroyed before it, so it is detached first.
    show.SetHost(nullptr);
}

void TestSelection::statesOfProgram()
{
    CShow show;
    CRecordingHost host;
    host.bProgramsTabCurrent = true;
    show.SetHost(&host);
    CShowBuilder builder(show);
    // RGB, 16-bit pan, tilt, dimmer: channels R0 G1 B2 Pan3 fine4 Tilt5 Dim6.
    CProfile *pProfile = builder.Profile("25 26 27 1+ 2 7{4:0-255} 14");
    CFixture *pFirst = builder.Patch(pProfile, 1, 10);
    CFixture *pSecond = builder.Patch(pProfile, 1, 30);
    CFixture *pThird = builder.Patch(pProfile, 1, 50);
    CScene program(QStringLiteral("P"), true);
    show.pCurrentScene = &program;
    // The fixtures start at 10, 30 and 50, so channel 35 is the second one's tilt (30 + 5) and 56
    // the third one's dimmer (50 + 6).
    program.SetChannelUsed(1, 10); // first's red
    program.SetChannelUsed(1, 11); // green of all three
    program.SetChannelUsed(1, 31);
    program.SetChannelUsed(1, 51);
    program.SetChannelUsed(1, 35); // second's tilt only
    program.SetChannelUsed(1, 16); // dimmer of first and third
    program.SetChannelUsed(1, 56);
    builder.Select({pFirst, pSecond, pThird});

    show.AnalyseSelection();

    using K = CSelectionKinds;
    // A kind is Used when all three fixtures use it, Mixed when some do and Unused when none does.
    // Starting from a full list of Unused makes the comparison also catch kinds that should not
    // have been marked.
    QList<int> expected(K::KindCount, K::Unused);
    expected[K::BeamRed] = K::Mixed;
    expected[K::BeamGreen] = K::Used;
    expected[K::BeamTilt] = K::Mixed;
    expected[K::BeamDimmer] = K::Mixed;
    QCOMPARE(States(show.selectionKinds), expected);
    show.SetHost(nullptr);
    // The program is destroyed before the show, which must not keep pointing to it.
    show.pCurrentScene = nullptr;
}

void TestSelection::statesWithoutAssignedWhites()
{
    CShow show;
    CShowBuilder builder(show);
    // Two colour groups but one white: the white is not assigned.
    CFixture *pFixture = builder.Patch("25 26 27 25 26 27 31", 0, 0);
    QVERIFY(!pFixture->pProfile->bWhites);
    CScene program(QStringLiteral("P"), true);
    for (int a = 0; a < 7; ++a)
        program.SetChannelUsed(0, a);
    show.pCurrentScene = &program;
    builder.Select({pFixture});
    show.AnalyseSelection();
    // No host is set, and the built-in one does not report the programs tab as current, so the
    // states have to be asked for.
    show.UpdateSelectionKinds();
    const CSelectionKinds &k = show.selectionKinds;
    QCOMPARE(k.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Used));
    QCOMPARE(k.states[CSelectionKinds::BeamWhite], int(CSelectionKinds::Unused));
    QCOMPARE(k.states[CSelectionKinds::MasterWhite], int(CSelectionKinds::Unused));
    show.pCurrentScene = nullptr;
}

void TestSelection::whiteStatesFollowFirstFixture_data()
{
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<QString>("whitesUsed"); // per fixture: its last channel (the white) used
    QTest::addColumn<int>("state");

    const QString rgb = QStringLiteral("25 26 27");
    const QString rgbw = QStringLiteral("25 26 27 31");
    // The first fixture decides whether whites are looked at. With RGB in front, the used white of
    // the second is passed over, although the selection still counts as having white.
    QTest::newRow("RGB first: a later used white stays unused")
        << QStringList{rgb, rgbw} << "11" << int(CSelectionKinds::Unused);
    // The RGB fixture has no white to compare, so it does not turn Used into Mixed.
    QTest::newRow("RGBW first, white used") << QStringList{rgbw, rgb} << "11" << int(CSelectionKinds::Used);
    QTest::newRow("RGBW pair, one white used") << QStringList{rgbw, rgbw} << "10" << int(CSelectionKinds::Mixed);
}

void TestSelection::whiteStatesFollowFirstFixture()
{
    QFETCH(QStringList, profiles);
    QFETCH(QString, whitesUsed);
    QFETCH(int, state);
    CShow show;
    CShowBuilder builder(show);
    CScene program(QStringLiteral("P"), true);
    QList<CFixture *> selection;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        CFixture *pFixture = builder.Patch(profiles.at(i), 0, int(i) * 10);
        const int nChannels = pFixture->pProfile->GetNbChannel();
        for (int c = 0; c < nChannels; ++c) {
            // Fixture i starts at i * 10. With "10" the first RGBW fixture uses channels 0 to 3
            // and the second only 10 to 12, which leaves its white at 13 unused.
            if (c < nChannels - 1 || whitesUsed.at(i) == QLatin1Char('1'))
                program.SetChannelUsed(0, pFixture->nAddress + c);
        }
        selection.append(pFixture);
    }
    show.pCurrentScene = &program;
    builder.Select(selection);
    show.AnalyseSelection();
    QVERIFY(show.selectionKinds.bHasWhite);
    show.UpdateSelectionKinds();
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Used));
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamWhite], state);
    show.pCurrentScene = nullptr;
}

void TestSelection::statesOnlyOnProgramsTab()
{
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch("25 26 27", 0, 0);
    CScene program(QStringLiteral("P"), true);
    program.SetChannelUsed(0, 0);
    show.pCurrentScene = &program;
    builder.Select({pFixture});

    show.AnalyseSelection();
    // The capability flags are worked out on any tab; only the states wait for the programs tab.
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Unused));
    QVERIFY(show.selectionKinds.bHasBeamColor);

    host.bProgramsTabCurrent = true;
    show.AnalyseSelection();
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Used));
    show.SetHost(nullptr);
    show.pCurrentScene = nullptr;
}

void TestSelection::statesNeedRecordAndSelection()
{
    CShow show;
    CShowBuilder builder(show);
    CFixture *pFixture = builder.Patch("25 26 27", 0, 0);
    CScene program(QStringLiteral("P"), true);
    // Mixed serves as a marker. The program uses no channels, so a recount would replace it with
    // Unused; if it survives, the call left the states alone.
    show.selectionKinds.states[CSelectionKinds::BeamRed] = CSelectionKinds::Mixed;
    builder.Select({pFixture});
    show.UpdateSelectionKinds(); // no current record
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Mixed));
    show.pCurrentScene = &program;
    builder.Select({});
    show.UpdateSelectionKinds(); // no selection
    QCOMPARE(show.selectionKinds.states[CSelectionKinds::BeamRed], int(CSelectionKinds::Mixed));
    show.pCurrentScene = nullptr;
}

void TestSelection::allSelectedInMatrix()
{
    CShow show;
    CShowBuilder builder(show);
    CProfile *pProfile = builder.Profile("25 26 27");
    CFixtureMatrix *pMatrix = builder.Matrix(pProfile, 2, 1, 0, 0);
    CFixture *pLoose = builder.Patch(pProfile, 0, 100);
    // With nothing selected, no fixture lies outside a matrix, so the answer is yes.
    QVERIFY(show.AllSelectedInMatrix());
    builder.Select(pMatrix->fixtures);
    QVERIFY(show.AllSelectedInMatrix());
    // One loose fixture is enough for a no, even next to a matrix cell.
    builder.Select({pMatrix->fixtures.first(), pLoose});
    QVERIFY(!show.AllSelectedInMatrix());
}

void TestSelection::hasWhiteFixture()
{
    CShow show;
    CShowBuilder builder(show);
    // The question covers all patched fixtures; nothing is selected in this test.
    QVERIFY(!show.HasWhiteFixture());
    builder.Patch("25 26 27", 0, 0);
    builder.Patch("25 26 27 25 26 27 31", 0, 10); // white not assigned
    QVERIFY(!show.HasWhiteFixture());
    builder.Patch("25 26 27 31", 0, 20);
    QVERIFY(show.HasWhiteFixture());
}

QTEST_GUILESS_MAIN(TestSelection)
#include "tst_selection.moc"
