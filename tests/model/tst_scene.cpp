/*
 * Exercises CScene without a window: what a new or copied scene holds, how step times add up to
 * durations, when a scene counts as playable or scheduled, which texts it shows and which button
 * picture it ends up with. Most tests build a fresh scene per data row, give it steps through
 * AddSteps, change one or two settings and compare the result with the row's expected value. The
 * recurring rule is that the first step's fade belongs to the pass length but not to the duration,
 * and many expected numbers follow from it.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

#include "hostilerasters.h"

#include "model/keynames.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/tradtable.h"

using Times = QList<QPair<int, int>>; // (fade, wait) per step

namespace {

// Appends one step per (fade, wait) pair in list order and then has the scene work out its totals.
// The scene must outlive the steps, as each is built with a pointer to it.
void AddSteps(CScene &scene, const Times &times)
{
    for (const auto &[nFade, nWait] : times) {
        CStep *pStep = new CStep(&scene, false);
        pStep->SetFade(nFade);
        pStep->SetWait(nWait);
        scene.AppendStep(pStep);
    }
    // Runs after the loop so that the totals take in the last step. With an empty list it still
    // runs, and both totals must then be 0, as the "no steps" row expects.
    scene.ComputeDurations();
}

} // namespace

// Qt Test runs each slot once, or once per row where a slot of the same name ending in _data
// exists. A column name passed to QFETCH or QTEST must match the one added there, and so must its
// type, or the test fails at run time.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newRecord_data();
    void newRecord();
    void durations_data();
    void durations();
    void timeBeforeStep_data();
    void timeBeforeStep();
    void currentAndPreviousStep();
    void copyTakesAndLeaves();
    void conversionKeepsProgramInvariants();
    void scheduled_data();
    void scheduled();
    void shortcut_data();
    void shortcut();

    void loopText_data();
    void loopText();
    void durationText_data();
    void durationText();
    void durationTime_data();
    void durationTime();
    void fadeTexts();
    void formatTimeText_data();
    void formatTimeText();
    void triggerText_data();
    void triggerText();
    void jumpText();

    void highlightedPicture();
    void pictureFallsBackToBuiltIn_data();
    void pictureFallsBackToBuiltIn();
    void hostileButtonPicture_data();
    void hostileButtonPicture();
    void builtInImages();
};

// Runs once before the other tests. Expected words such as "Always loop" and "Next" hold for
// language 0, so the language must be fixed before any text is compared.
void TestScene::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

void TestScene::newRecord_data()
{
    QTest::addColumn<bool>("bProgram");
    QTest::addColumn<int>("nUniverses");
    QTest::newRow("scene, no show") << false << 0;
    QTest::newRow("program, 6 universes") << true << 6;
}

void TestScene::newRecord()
{
    QFETCH(bool, bProgram);
    QFETCH(int, nUniverses);
    std::unique_ptr<CShow> pShow;
    // The show is never handed to the scene, yet the scene must take its universe count from it.
    // It therefore has to exist, with nUniverses set, before the scene is constructed.
    if (nUniverses > 0) {
        pShow = std::make_unique<CShow>();
        pShow->nUniverses = nUniverses;
    }
    CScene scene(QStringLiteral("Intro"), bProgram);
    QCOMPARE(scene.GetName(), QStringLiteral("Intro"));
    QCOMPARE(scene.IsProgram(), bProgram);
    QCOMPARE(scene.Loops(), qint16(0));
    QVERIFY(scene.LiveEnabled());
    QVERIFY(scene.bDefaultPicture);
    QVERIFY(scene.bPictureMissing);
    QVERIFY(!scene.bPlaySound);
    QVERIFY(scene.ReleasePrograms());
    QVERIFY(!scene.HasShortcut());
    QCOMPARE(scene.nShortcutKey, -1);
    QCOMPARE(scene.MidiTrigger().nType, 0);
    QCOMPARE(scene.MidiTrigger().ucNumber, 68);
    QCOMPARE(scene.MidiTrigger().ucMin, 0);
    QCOMPARE(scene.MidiTrigger().ucMax, 127);
    QCOMPARE(scene.nPosition, -1);
    QCOMPARE(scene.JumpIndex(), -1);
    QCOMPARE(scene.JumpTarget(), nullptr);
    QCOMPARE(scene.nListIndex, -1);
    QCOMPARE(scene.trigger.nButton, -1);
    QCOMPARE(scene.trigger.nContact, -1);
    QVERIFY(scene.Steps().isEmpty());
    QVERIFY(!scene.CanPlay());
    // Masks cover the show's universes (4 when there is no show), zeroed.
    const int nExpected = nUniverses > 0 ? nUniverses : 4;
    QCOMPARE(scene.nUniverses, nExpected);
    // The last valid universe has a mask and the one after it answers null. With 6 universes,
    // index 5 gives a pointer and index 6 gives nullptr.
    QVERIFY(scene.UsedMask(nExpected - 1));
    QCOMPARE(scene.UsedMask(nExpected), nullptr);
    for (int u = 0; u < nExpected; ++u) {
        for (int a = 0; a < 512; ++a)
            QVERIFY(!scene.IsChannelUsed(u, a));
    }
}

void TestScene::durations_data()
{
    QTest::addColumn<Times>("times");
    QTest::addColumn<int>("nLoops");
    QTest::addColumn<int>("nDuration");
    QTest::addColumn<int>("nPassLength");
    QTest::addColumn<bool>("bCanPlay");
    QTest::newRow("no steps") << Times{} << 0 << 0 << 0 << false;
    // With one fade of 1000 and no wait, the duration is 0 and the pass is 1000. Looping for ever
    // (0) or twice makes the scene playable, because the fade counts from the second pass on; a
    // single loop leaves nothing to play.
    QTest::newRow("fade only, for ever") << Times{{1000, 0}} << 0 << 0 << 1000 << true;
    QTest::newRow("fade only, once") << Times{{1000, 0}} << 1 << 0 << 1000 << false;
    QTest::newRow("fade only, twice") << Times{{1000, 0}} << 2 << 0 << 1000 << true;
    // The duration is 1000 + (200 + 300) + (0 + 400) = 1900. The pass adds the first fade of 500
    // and comes to 2400.
    QTest::newRow("three steps, once") << Times{{500, 1000}, {200, 300}, {0, 400}} << 1 << 1900 << 2400 << true;
    QTest::newRow("zero times") << Times{{0, 0}, {0, 0}} << 0 << 0 << 0 << false;
}

void TestScene::durations()
{
    QFETCH(Times, times);
    QFETCH(int, nLoops);
    CScene scene(QStringLiteral("S"), false);
    scene.SetLoops(qint16(nLoops));
    AddSteps(scene, times);
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH of their own.
    QTEST(scene.Duration(), "nDuration");
    QTEST(scene.PassLength(), "nPassLength");
    QTEST(scene.CanPlay(), "bCanPlay");
}

void TestScene::timeBeforeStep_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("nTime");
    // Steps (fade, wait): (500, 1000), (200, 300), (50, 400).
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1: first wait, first fade skipped") << 1 << 1000;
    // The first wait of 1000 plus the whole second step, 200 + 300, gives 1500. The third step
    // then adds 50 + 400 for the 1950 at the end, and any larger index stays at that value.
    QTest::newRow("2") << 2 << 1500;
    QTest::newRow("3 = end") << 3 << 1950;
    QTest::newRow("past the end") << 9 << 1950;
}

void TestScene::timeBeforeStep()
{
    QFETCH(int, n);
    CScene scene(QStringLiteral("S"), false);
    AddSteps(scene, {{500, 1000}, {200, 300}, {50, 400}});
    QTEST(scene.GetTimeBeforeStep(n), "nTime");
}

void TestScene::currentAndPreviousStep()
{
    CScene scene(QStringLiteral("S"), false);
    AddSteps(scene, {{500, 1000}, {200, 300}, {50, 400}});
    // Appending steps selects none of them, so the index is -1, the time 0 and there is no
    // previous step either.
    QCOMPARE(scene.GetCurrentStepIndex(), -1);
    QCOMPARE(scene.GetTimeAtCurrentStep(), 0);
    QCOMPARE(scene.GetPreviousStep(), nullptr);

    scene.SelectStep(2);
    QCOMPARE(scene.GetCurrentStepIndex(), 2);
    // The time before step 2 is 1500. The first step's fade of 500, which that figure leaves out,
    // and the step's own fade of 50 are added, giving 2050: the moment at which step 2 is fully
    // faded in.
    QCOMPARE(scene.GetTimeAtCurrentStep(), 1500 + 500 + 50);
    QCOMPARE(scene.GetPreviousStep(), scene.Steps().at(1));
    scene.SelectStep(0);
    QCOMPARE(scene.GetPreviousStep(), scene.Steps().at(2)); // wraps to the last
    // The selection keeps the order of the calls, not the order of the steps: step 2 was selected
    // first, so it comes before step 0.
    QCOMPARE(scene.SelectedSteps(), (QList<CStep *>{scene.Steps().at(2), scene.Steps().at(0)}));

    scene.SelectStep(3); // outside: no current step, nothing appended
    QCOMPARE(scene.CurrentStep(), nullptr);
    QCOMPARE(scene.SelectedSteps().size(), 2);
    scene.SelectStep(1);
    scene.ClearStepSelection();
    QCOMPARE(scene.CurrentStep(), nullptr);
    QVERIFY(scene.SelectedSteps().isEmpty());
}

// Gives the source a value other than the default in nearly every field, since a field left at its
// default would look the same in the copy whether it was taken or not.
void TestScene::copyTakesAndLeaves()
{
    CShow show;
    // The source marks a channel in universe 1 further down, so the show needs at least two
    // universes before the scenes are made.
    show.AllocUniverses(2);
    CScene target(QStringLiteral("T"), false);
    CScene source(QStringLiteral("Src"), true);
    AddSteps(source, {{100, 900}, {300, 700}});
    source.SetSceneFade(2500);
    source.SetLoops(3);
    source.SetLiveEnabled(false);
    // SetJump sets all three jump values at once. Each call changes one and passes the current
    // values of the other two back in, so together they also show that no call disturbs what an
    // earlier one set.
    source.SetJump(source.AutoJump(), source.JumpTarget(), 4);
    source.SetJump(true, source.JumpTarget(), source.JumpIndex());
    source.SetJump(source.AutoJump(), &target, source.JumpIndex());
    source.SetInMemory(true);
    source.strPicture = QStringLiteral("pic.png");
    source.pixButton = QImage(4, 4, QImage::Format_ARGB32);
    source.bDefaultPicture = false;
    source.bPictureMissing = false;
    source.strSound = QStringLiteral("s.wav");
    source.bPlaySound = true;
    source.SetReleasePrograms(false);
    source.SetChannelUsed(1, 77);
    source.MakeForcedRow(0)[3] = 1;
    source.SetShortCut(QStringLiteral("F5"));
    CMidiTrigger midi = source.MidiTrigger();
    midi.nType = CMidiTrigger::Note;
    source.SetMidiTrigger(midi);
    // From here on the source gets its place, its selection and its playing state. These belong to
    // that one scene, and the copy must start without them.
    source.nPosition = 7;
    source.nListIndex = 2;
    source.trigger.nButton = 3;
    source.SelectStep(1);
    source.nElapsed = 1234;
    source.nLoopsDone = 2;

    CScene copy(source, QStringLiteral("Copy"));
    // Taken
    QCOMPARE(copy.strName, QStringLiteral("Copy"));
    // The first fade of 100 is left out: 900 + 300 + 700 = 1900. The pass length below includes it
    // and is 2000.
    QCOMPARE(copy.Duration(), 1900);
    QCOMPARE(copy.PassLength(), 2000);
    QCOMPARE(copy.SceneFade(), 2500);
    QCOMPARE(copy.Loops(), qint16(3));
    QVERIFY(!copy.LiveEnabled());
    QVERIFY(copy.IsProgram());
    QCOMPARE(copy.JumpIndex(), 4);
    QVERIFY(copy.AutoJump());
    QCOMPARE(copy.JumpTarget(), &target);
    QVERIFY(copy.InMemory());
    QCOMPARE(copy.strPicture, QStringLiteral("pic.png"));
    QCOMPARE(copy.pixButton.size(), QSize(4, 4));
    QVERIFY(!copy.bDefaultPicture);
    QVERIFY(!copy.bPictureMissing);
    QCOMPARE(copy.strSound, QStringLiteral("s.wav"));
    QVERIFY(copy.bPlaySound);
    QVERIFY(!copy.ReleasePrograms());
    QVERIFY(copy.IsChannelUsed(1, 77));
    // The forced row is the exception in this group: the source holds 1 in this place, but the
    // copy has to read 0.
    QCOMPARE(copy.ForcedMask(0)[3], 0);
    // Deep copies of the steps
    QCOMPARE(copy.Steps().size(), 2);
    // The pointers must differ although the times agree. If both scenes shared a step, an edit in
    // one would change the other.
    QVERIFY(copy.Steps().at(0) != source.Steps().at(0));
    QCOMPARE(copy.Steps().at(1)->Fade(), 300);
    QCOMPARE(copy.Steps().at(1)->Wait(), 700);
    // Not taken
    QCOMPARE(copy.nShortcutKey, -1);
    QVERIFY(copy.strShortcut.isEmpty());
    QCOMPARE(copy.MidiTrigger().nType, 0);
    QCOMPARE(copy.nPosition, -1);
    QCOMPARE(copy.nListIndex, -1);
    QCOMPARE(copy.trigger.nButton, -1);
    QCOMPARE(copy.CurrentStep(), nullptr);
    QVERIFY(copy.SelectedSteps().isEmpty());
    QCOMPARE(copy.nElapsed, 0);
    QCOMPARE(copy.nLoopsDone, qint16(0));
}

// A program has no jump, so turning a scene into one must drop the automatic jump, the index and
// the target together. On the way back it is the used channels that are dropped, so a plain scene
// holds no marks from its time as a program.
void TestScene::conversionKeepsProgramInvariants()
{
    CScene scene(QStringLiteral("S"), false);
    // The jump is built up in three calls, and the scene is its own target, which saves making a
    // second one.
    scene.SetJump(true, scene.JumpTarget(), scene.JumpIndex());
    scene.SetJump(scene.AutoJump(), scene.JumpTarget(), 3);
    scene.SetJump(scene.AutoJump(), &scene, scene.JumpIndex());
    scene.MakeProgram();
    QVERIFY(scene.IsProgram());
    QVERIFY(!scene.AutoJump());
    QCOMPARE(scene.JumpIndex(), -1);
    QCOMPARE(scene.JumpTarget(), nullptr);
    // No show exists here, so the scene has the default 4 universes and index 2 is within range.
    scene.SetChannelUsed(2, 10);
    scene.MakeScene();
    QVERIFY(!scene.IsProgram());
    QVERIFY(!scene.IsChannelUsed(2, 10));
}

void TestScene::scheduled_data()
{
    QTest::addColumn<bool>("bMemory");
    QTest::addColumn<bool>("bSteps");
    QTest::addColumn<bool>("bStart");
    QTest::addColumn<bool>("bEnd");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<bool>("bScheduled");
    // The start is 2024-05-10 at 20:00.
    const QDate day(2024, 5, 10);
    // Where the end is disabled, the end date and the invalid time are only fillers and must not
    // affect the result.
    QTest::newRow("no steps") << true << false << true << false << day << QTime() << false;
    QTest::newRow("not in memory") << false << true << true << false << day << QTime() << false;
    QTest::newRow("start disabled") << true << true << false << false << day << QTime() << false;
    // The start lies at a fixed past date and the scene still counts as scheduled, so the answer
    // depends on the settings alone and not on the clock.
    QTest::newRow("open end") << true << true << true << false << day << QTime() << true;
    QTest::newRow("same date, end earlier") << true << true << true << true << day << QTime(19, 0) << false;
    // The end must be strictly later than the start: 20:00 to 20:00 on the same day is no
    // schedule.
    QTest::newRow("same date, same time") << true << true << true << true << day << QTime(20, 0) << false;
    QTest::newRow("same date, end later") << true << true << true << true << day << QTime(21, 0) << true;
    // Date and time count together. 01:00 is earlier than 20:00, but on the next day it is a valid
    // end.
    QTest::newRow("later date, earlier time") << true << true << true << true << day.addDays(1) << QTime(1, 0) << true;
    QTest::newRow("earlier date") << true << true << true << true << day.addDays(-1) << QTime(23, 0) << false;
}

void TestScene::scheduled()
{
    QFETCH(bool, bMemory);
    QFETCH(bool, bSteps);
    QFETCH(bool, bStart);
    QFETCH(bool, bEnd);
    QFETCH(QDate, endDate);
    QFETCH(QTime, endTime);
    CScene scene(QStringLiteral("S"), false);
    scene.SetInMemory(bMemory);
    if (bSteps)
        AddSteps(scene, {{0, 1000}});
    scene.trigger.bStartEnabled = bStart;
    scene.trigger.bEndEnabled = bEnd;
    scene.trigger.startDate = QDate(2024, 5, 10);
    scene.trigger.startTime = QTime(20, 0);
    scene.trigger.endDate = endDate;
    scene.trigger.endTime = endTime;
    QTEST(scene.IsScheduled(), "bScheduled");
}

void TestScene::shortcut_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QString>("strText");
    QTest::newRow("F5") << "F5" << KeyNames::KeyCodeOf(QStringLiteral("F5")) << "F5";
    QTest::newRow("Space") << "Space" << 0x20 << "Space";
    QTest::newRow("empty") << "" << -1 << "";
    QTest::newRow("unknown") << "Ctrl" << -1 << "";
    QTest::newRow("lower case is another name") << "a" << -1 << "";
}

void TestScene::shortcut()
{
    QFETCH(QString, strName);
    CScene scene(QStringLiteral("S"), false);
    // Starting from a valid key shows that an empty or unknown name clears the old shortcut
    // instead of leaving "Q" in force.
    scene.SetShortCut(QStringLiteral("Q")); // replaced by every call
    scene.SetShortCut(strName);
    QTEST(scene.nShortcutKey, "nCode");
    QTEST(scene.GetShortcutText(), "strText");
    QFETCH(int, nCode);
    QCOMPARE(scene.HasShortcut(), nCode >= 0);
}

void TestScene::loopText_data()
{
    QTest::addColumn<int>("nLoops");
    QTest::addColumn<QString>("strText");
    QTest::newRow("0") << 0 << "Always loop";
    QTest::newRow("3") << 3 << "3 Loops";
    // A negative count reads like 0, that is, as endless looping.
    QTest::newRow("-1 from a file") << -1 << "Always loop";
}

void TestScene::loopText()
{
    QFETCH(int, nLoops);
    CScene scene(QStringLiteral("S"), false);
    scene.SetLoops(qint16(nLoops));
    QTEST(scene.GetLoopText(), "strText");
}

void TestScene::durationText_data()
{
    QTest::addColumn<int>("nDuration");
    QTest::addColumn<int>("nPassLength");
    QTest::addColumn<int>("nLoops");
    QTest::addColumn<QString>("strText");
    // 90061001 ms is one day, one hour, one minute, one second and 1 ms. Once days are shown the
    // milliseconds are dropped, while the hours row below still shows them.
    QTest::newRow("days") << 90061001 << 90061001 << 0 << "01d 01h 01m 01s";
    QTest::newRow("minutes") << 61001 << 61001 << 1 << "01m 01s 001";
    QTest::newRow("hours") << 3723004 << 3723004 << 0 << "01h 02m 03s 004";
    QTest::newRow("zero") << 0 << 0 << 0 << "00m 00s 000";
    // Only the last pass counts without the first fade: 2 x 1500 + 1000 = 4000 ms. With 0 loops
    // the text gives the duration of a single pass.
    QTest::newRow("loops: 2 x pass + duration") << 1000 << 1500 << 3 << "00m 04s 000";
    // 32766 passes of an hour and one more: far past 32 bits of ms.
    QTest::newRow("32767 loops of an hour") << 3600000 << 3600000 << 32767 << "1365d 07h 00m 00s";
}

void TestScene::durationText()
{
    QFETCH(int, nDuration);
    QFETCH(int, nPassLength);
    QFETCH(int, nLoops);
    CScene scene(QStringLiteral("S"), false);
    // The difference between the two lengths becomes the fade of the only step and the duration
    // its wait. For 1500 and 1000 that is a step of (500, 1000).
    AddSteps(scene, {{nPassLength - nDuration, nDuration}}); // the first fade makes the pass longer
    scene.SetLoops(qint16(nLoops));
    scene.SetSceneFade(5000); // not part of the text
    QTEST(scene.GetDurationText(), "strText");
}

void TestScene::durationTime_data()
{
    QTest::addColumn<int>("nDuration");
    QTest::addColumn<int>("nLoops");
    QTest::addColumn<int>("nFade");
    QTest::addColumn<QTime>("time");
    // Unlike the duration text, this time includes the scene fade: 3723004 + 1000 = 3724004 ms,
    // which is 01:02:04.004.
    QTest::newRow("one pass plus fade") << 3723004 << 1 << 1000 << QTime(1, 2, 4, 4);
    QTest::newRow("just under a day") << 86399000 << 0 << 999 << QTime(23, 59, 59, 999);
    // 86399000 + 1000 is exactly 86400000 ms, a full day. QTime ends at 23:59:59.999, so the
    // answer has to be an invalid time rather than one wrapped round to midnight.
    QTest::newRow("a day with the fade") << 86399000 << 0 << 1000 << QTime();
    QTest::newRow("many loops") << 3600000 << 32767 << 0 << QTime();
}

void TestScene::durationTime()
{
    QFETCH(int, nDuration);
    QFETCH(int, nLoops);
    QFETCH(int, nFade);
    QFETCH(QTime, time);
    CScene scene(QStringLiteral("S"), false);
    AddSteps(scene, {{0, nDuration}});
    scene.SetLoops(qint16(nLoops));
    scene.SetSceneFade(nFade);
    // Validity is compared first, so a wrapped time fails here even if it looks plausible.
    QCOMPARE(scene.GetDurationTime().isValid(), time.isValid());
    if (time.isValid())
        QCOMPARE(scene.GetDurationTime(), time);
}

void TestScene::fadeTexts()
{
    CScene scene(QStringLiteral("S"), false);
    scene.SetSceneFade(3723004); // past an hour: the minutes go on counting
    QCOMPARE(scene.GetFadeText(), QStringLiteral("62m 03s 004"));
    QCOMPARE(scene.GetFadeTextShort(), QStringLiteral("62:03:004"));
    scene.SetSceneFade(1500);
    QCOMPARE(scene.GetFadeText(), QStringLiteral("00m 01s 500"));
    QCOMPARE(scene.GetFadeTextShort(), QStringLiteral("00:01:500"));
}

void TestScene::formatTimeText_data()
{
    QTest::addColumn<qint64>("nMs");
    QTest::addColumn<QString>("strText");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("00m 00s 000");
    QTest::newRow("40 ms") << qint64(40) << QStringLiteral("00m 00s 040");
    // 65080 ms is 1 minute, 5 seconds and 80 ms. The milliseconds are padded to three digits, the
    // other parts to two.
    QTest::newRow("one minute five") << qint64(65080) << QStringLiteral("01m 05s 080");
    QTest::newRow("last below an hour") << qint64(3599999) << QStringLiteral("59m 59s 999");
    QTest::newRow("62 minutes") << qint64(3723004) << QStringLiteral("62m 03s 004");
    // Past the 32-bit range the minutes still count on.
    QTest::newRow("beyond int") << qint64(3000000000LL) << QStringLiteral("50000m 00s 000");
    QTest::newRow("negative reads zero") << qint64(-5) << QStringLiteral("00m 00s 000");
}

void TestScene::formatTimeText()
{
    QFETCH(qint64, nMs);
    QFETCH(QString, strText);
    QCOMPARE(CScene::FormatTimeText(nMs), strText);
    CScene scene(QStringLiteral("S"), false);
    // The scene's fade is an int, so only values that fit are also sent through GetFadeText.
    // 3000000000 would not survive the cast, and the negative row is checked on the static
    // function alone.
    if (nMs >= 0 && nMs <= INT_MAX) {
        scene.SetSceneFade(int(nMs));
        QCOMPARE(scene.GetFadeText(), strText);
    }
}

void TestScene::triggerText_data()
{
    QTest::addColumn<QString>("strKey");
    QTest::addColumn<int>("nType");
    QTest::addColumn<int>("nNumber");
    QTest::addColumn<QString>("strLabel");
    QTest::addColumn<QString>("strText");
    // With type 0 the number 68 must not show up: there is no label, and with no key either the
    // text is the placeholder.
    QTest::newRow("none") << "" << 0 << 68 << ""
                          << "[...]";
    QTest::newRow("key only") << "F2" << 0 << 68 << ""
                              << "[F2]";
    QTest::newRow("note") << "" << 1 << 60 << "N60"
                          << "[N60]";
    QTest::newRow("controller and key") << "A" << 2 << 7 << "C7"
                                        << "[A] [C7]";
    QTest::newRow("program change") << "" << 3 << 127 << "P127"
                                    << "[P127]";
    QTest::newRow("unknown type") << "" << 9 << 1 << ""
                                  << "[...]";
}

void TestScene::triggerText()
{
    QFETCH(QString, strKey);
    QFETCH(int, nType);
    QFETCH(int, nNumber);
    CScene scene(QStringLiteral("S"), false);
    scene.SetShortCut(strKey);
    CMidiTrigger midi = scene.MidiTrigger();
    // The old label must be replaced in every row, also by an empty one where the type is 0 or
    // unknown.
    midi.strLabel = QStringLiteral("stale");
    midi.nType = nType;
    midi.ucNumber = static_cast<unsigned char>(nNumber);
    scene.SetMidiTrigger(midi);
    scene.MakeMidiLabel();
    QTEST(scene.MidiTrigger().strLabel, "strLabel");
    QTEST(scene.GetTriggerText(), "strText");
}

void TestScene::jumpText()
{
    CScene target(QStringLiteral("Finale"), false);
    CScene scene(QStringLiteral("S"), false);
    QCOMPARE(scene.GetJumpText(), QString());
    scene.SetJump(scene.AutoJump(), &target, scene.JumpIndex());
    QCOMPARE(scene.GetJumpText(), QStringLiteral("Finale"));
    // The target is still set, but the automatic jump takes precedence, so the text changes from
    // "Finale" to "Next".
    scene.SetJump(true, scene.JumpTarget(), scene.JumpIndex());
    QCOMPARE(scene.GetJumpText(), QStringLiteral("Next"));
}

void TestScene::highlightedPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One opaque and one fully transparent pixel are enough to check both the blending and the
    // kept transparency. PNG stores them without loss, so the plain picture can be compared
    // exactly.
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, QColor(0, 0, 255));
    picture.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    const QString strPath = dir.filePath(QStringLiteral("button.png"));
    QVERIFY(picture.save(strPath));

    CScene scene(QStringLiteral("S"), false);
    scene.strPicture = strPath;
    scene.bDefaultPicture = false;
    scene.UpdateButtonPixmap();
    QVERIFY(!scene.bPictureMissing);
    QCOMPARE(scene.pixButton.size(), QSize(2, 1));
    QCOMPARE(scene.pixButtonSel.size(), QSize(2, 1));
    QCOMPARE(scene.pixButton.pixelColor(0, 0), QColor(0, 0, 255));

    // Half of (255, 190, 80) over blue; the transparent pixel stays so.
    const QColor lit = scene.pixButtonSel.pixelColor(0, 0);
    // The halves are (0 + 255) / 2 = 127.5, (0 + 190) / 2 = 95 and (255 + 80) / 2 = 167.5. A
    // tolerance of one accepts rounding either way.
    QVERIFY2(qAbs(lit.red() - 127) <= 1 && qAbs(lit.green() - 95) <= 1 && qAbs(lit.blue() - 167) <= 1 &&
                 lit.alpha() == 255,
             qPrintable(lit.name(QColor::HexArgb)));
    QCOMPARE(scene.pixButtonSel.pixelColor(1, 0).alpha(), 0);
}

void TestScene::pictureFallsBackToBuiltIn_data()
{
    QTest::addColumn<bool>("bDefault");
    QTest::addColumn<QString>("strFile");
    // The file is readable here, yet it must be ignored, because the choice of the default picture
    // comes before the path.
    QTest::newRow("default picture chosen") << true << "ok.png";
    QTest::newRow("missing file") << false << "absent.png";
    QTest::newRow("not a picture") << false << "text.png";
    QTest::newRow("no path") << false << "";
}

void TestScene::pictureFallsBackToBuiltIn()
{
    QFETCH(bool, bDefault);
    QFETCH(QString, strFile);
    QTemporaryDir dir;
    QImage ok(3, 3, QImage::Format_ARGB32);
    ok.fill(Qt::red);
    QVERIFY(ok.save(dir.filePath(QStringLiteral("ok.png"))));
    QFile text(dir.filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a png");
    text.close();

    CScene scene(QStringLiteral("S"), true);
    scene.bDefaultPicture = bDefault;
    scene.strPicture = strFile.isEmpty() ? QString() : dir.filePath(strFile);
    // Cleared first, so that the flag found set afterwards must come from UpdateButtonPixmap.
    scene.bPictureMissing = false;
    scene.UpdateButtonPixmap();
    QVERIFY(scene.bPictureMissing);

    // The built-in program picture is drawn at the rectangle's corner.
    QImage canvas(300, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    scene.DrawLiveButton(&painter, QRect(10, 20, 50, 50), CScene::ButtonNormal, false);
    // Painting has to be finished before the canvas is read.
    painter.end();
    const QImage expected = CScene::BuiltInButtonImage(CScene::ButtonNormal, true, false);
    // The built-in picture is 160 x 80, so its middle lands at (90, 60) on the canvas. That is
    // outside the 50 x 50 rectangle, which shows that the picture is neither scaled nor clipped to
    // it. The last check looks one pixel to the left of the corner, where nothing may be drawn.
    const QPoint mid(expected.width() / 2, expected.height() / 2);
    QCOMPARE(canvas.pixelColor(QPoint(10, 20) + mid), expected.pixelColor(mid));
    QCOMPARE(canvas.pixelColor(9, 20 + mid.y()).alpha(), 0);
}

// A button picture goes through the picture reader like every other: a
// PNG's text chunks are left out, a scan-bomb or CMYK JPEG is refused and the
// button keeps the built-in picture.
void TestScene::hostileButtonPicture_data()
{
    hostile::AddRows();
}

void TestScene::hostileButtonPicture()
{
    QFETCH(QByteArray, baData);
    QFETCH(bool, bDecodes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("button.png"));
    QVERIFY(hostile::Write(strPath, baData));
    CScene scene(QStringLiteral("S"), false);
    scene.strPicture = strPath;
    scene.bDefaultPicture = false;
    scene.UpdateButtonPixmap();
    // The flag is the exact opposite of what the row says about decoding. A refused picture also
    // leaves pixButton null, so no partly read image can be drawn.
    QCOMPARE(scene.bPictureMissing, !bDecodes);
    if (bDecodes) {
        QCOMPARE(scene.pixButton.size(), QSize(1, 1));
        QCOMPARE(scene.pixButton.pixelColor(0, 0), QColor(220, 20, 20));
    } else {
        QVERIFY(scene.pixButton.isNull());
    }
}

void TestScene::builtInImages()
{
    // Sizes are the live board's cells less a 4-pixel margin all round.
    const QSize sizes[3] = {QSize(160, 80), QSize(160, 40), QSize(200, 100)};
    const int modes[3] = {CScene::ButtonNormal, CScene::ButtonSmall, CScene::ButtonBig};
    for (int s = 0; s < 3; ++s) {
        // A set drops equal colours, so three entries at the end mean that the three pictures
        // differ at their centre. The fourth combination, a selected program, is left out because
        // it repeats the selected picture.
        QSet<QRgb> centres;
        for (const auto &[bProgram, bSelected] :
             {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
            const QImage image = CScene::BuiltInButtonImage(modes[s], bProgram, bSelected);
            QCOMPARE(image.size(), sizes[s]);
            centres.insert(image.pixel(image.width() / 2, image.height() / 2));
        }
        QCOMPARE(centres.size(), 3); // scene, program and selected differ
    }
    // A selected program shows the selection picture.
    QCOMPARE(CScene::BuiltInButtonImage(CScene::ButtonBig, true, true),
             CScene::BuiltInButtonImage(CScene::ButtonBig, false, true));
}

// Only a QCoreApplication is created, which is enough for QImage and for a QPainter on one. A
// QPixmap would need a GUI application.
QTEST_GUILESS_MAIN(TestScene)
#include "tst_scene.moc"
