// The live board as a whole: its layout by the options, the start options,
// closing with and without the password, and the four trigger inputs (keys,
// MIDI, remote-control messages and interface inputs). The engine is ticked
// by the tests; what the board tells the clients is read from the server's
// recording transport.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdslider.h"
#include "widgets/sliderctrl.h"
#include "liveboardrig.h"
#include "show_ui/livecontrols.h"

namespace {

using Ints = QList<int>;

// Reads the stored bytes whether or not the override is switched on, widened to int so that they
// compare with plain lists. Callers check bColorOverride separately.
Ints OverrideColour(const CShow &show)
{
    const CLiveControl &live = show.liveControl;
    return {live.ucOverrideR, live.ucOverrideG, live.ucOverrideB, live.ucOverrideW};
}

// A message without "content" yields an empty object, so later value() calls return defaults and
// the comparisons fail in the normal way.
QJsonObject Content(const QJsonObject &message)
{
    return message.value(QStringLiteral("content")).toObject();
}

// A message with no "typ" counts as type 0. The tests use 8 for scenes, 9 for programs, 10 for the
// colour and 11 for the tool bar and master commands.
int Type(const QJsonObject &message)
{
    return message.value(QStringLiteral("typ")).toInt();
}

// The red, green, blue and white of a colour message's content.
Ints ColourOf(const QJsonObject &content)
{
    // A missing component reads as 0, so a check that expects 0 cannot tell a missing one from a
    // real zero.
    const QJsonObject colour = content.value(QStringLiteral("color")).toObject();
    return {colour.value(QStringLiteral("r")).toInt(), colour.value(QStringLiteral("g")).toInt(),
            colour.value(QStringLiteral("b")).toInt(), colour.value(QStringLiteral("w")).toInt()};
}

// The messages of one type among those sent.
QList<QJsonObject> OfType(const QList<QJsonObject> &sent, int nType)
{
    // Keeps the order of sending and returns the contents without their envelope. Tests can
    // therefore read fields directly, but the type is gone from the result.
    QList<QJsonObject> found;
    for (const QJsonObject &message : sent) {
        if (Type(message) == nType)
            found.append(Content(message));
    }
    return found;
}

// Every signal of the tool bar, as "bo 1", "next 1" ...
struct CToolBarLog
{
    // Records from the moment it is built, so tests create it after their setup steps to leave
    // those out. The lambdas hold this, so the object must not be copied or moved afterwards.
    explicit CToolBarLog(CLiveToolBarWnd *pToolBar)
    {
        QObject::connect(pToolBar, &CLiveToolBarWnd::boChanged, [this](bool b) { Log("bo", b); });
        QObject::connect(pToolBar, &CLiveToolBarWnd::whiteChanged, [this](bool b) { Log("white", b); });
        QObject::connect(pToolBar, &CLiveToolBarWnd::nextChanged, [this](bool b) { Log("next", b); });
        QObject::connect(pToolBar, &CLiveToolBarWnd::pauseChanged, [this](bool b) { Log("pause", b); });
    }
    void Log(const char *pszName, bool b) { log.append(QStringLiteral("%1 %2").arg(QLatin1String(pszName)).arg(b)); }
    QStringList log;
};

// Mixed case matters here: the password table answers with the same text in lower case and expects
// it to be refused.
const QString kPassword = QStringLiteral("Stage-Left 7");

} // namespace

class TestLiveWnd : public QObject
{
    Q_OBJECT

private slots:
    void areas_data();
    void areas();
    void partsFollowTheOptions_data();
    void partsFollowTheOptions();
    void whiteColumnFollowsTheShow();
    void halfDesktopRect();
    void restoreAndMaximise();
    void retranslate();
    void startOptions_data();
    void startOptions();
    void password_data();
    void password();
    void closeKeepsTheSceneIndex_data();
    void closeKeepsTheSceneIndex();
    void closeResetsTheLiveState();
    void closeButtonClosesTheMainWindow();
    void windowCloseLeavesLiveMode_data();
    void windowCloseLeavesLiveMode();
    void keys_data();
    void keys();
    void midi_data();
    void midi();
    void remote_data();
    void remote();
    void deviceTriggers_data();
    void deviceTriggers();
    void feedback();
};

// ---------------------------------------------------------------- layout

void TestLiveWnd::areas_data()
{
    // The counts are of live records; the test adds one scene and one program that are not live to
    // every row. The scene area stays up when there is nothing to show, but gives way when there
    // are just programs.
    QTest::addColumn<int>("liveScenes");
    QTest::addColumn<int>("livePrograms");
    QTest::addColumn<bool>("scenesShown");
    QTest::addColumn<bool>("programsShown");

    QTest::newRow("nothing live: an empty scene board") << 0 << 0 << true << false;
    QTest::newRow("scenes only") << 2 << 0 << true << false;
    QTest::newRow("programs only") << 0 << 2 << false << true;
    QTest::newRow("both") << 3 << 1 << true << true;
}

void TestLiveWnd::areas()
{
    // Opens a board for the given mix of records and checks the areas, their buttons and what
    // start option 1 has started.
    QFETCH(int, liveScenes);
    QFETCH(int, livePrograms);
    QFETCH(bool, scenesShown);
    QFETCH(bool, programsShown);

    CLiveBoardRig rig;
    // A record that is not live never gets a button.
    rig.live.Scene(QStringLiteral("Off stage"))->SetLiveEnabled(false);
    // Both records that are not live are added first, so they take position 0 in their lists and
    // the live ones start at 1.
    rig.live.Program(QStringLiteral("Off program"))->SetLiveEnabled(false);
    for (int n = 0; n < liveScenes; ++n)
        rig.live.Scene(QStringLiteral("S%1").arg(n));
    for (int n = 0; n < livePrograms; ++n)
        rig.live.Program(QStringLiteral("P%1").arg(n));
    rig.live.settings.nLiveStartMode = 1;

    CLiveWnd &board = rig.Open();
    QCOMPARE(board.ScenesShown(), scenesShown);
    QCOMPARE(board.ProgramsShown(), programsShown);
    QCOMPARE(board.ScenesArea()->isVisible(), scenesShown);
    QCOMPARE(board.ProgramsArea()->isVisible(), programsShown);
    // Items() counts buttons, so the record that is not live must not appear: three live scenes
    // give 3, although the show holds four.
    QCOMPARE(board.SceneButtons()->Items().size(), scenesShown ? liveScenes : 0);
    QCOMPARE(board.ProgramButtons()->Items().size(), programsShown ? livePrograms : 0);
    // Start option 1 starts the first live scene, never a program.
    QCOMPARE(rig.live.show.IsPlaying(), liveScenes > 0);
    // The first live scene has index 1, since the indices count the scene that is not live at 0.
    // With programs only, nothing is started.
    QCOMPARE(board.SceneButtons()->Active(), liveScenes > 0 ? Ints{1} : Ints{});
    QVERIFY(board.ProgramButtons()->Active().isEmpty());
    QVERIFY(rig.live.show.ProgramPlayers().isEmpty());
}

void TestLiveWnd::partsFollowTheOptions_data()
{
    // The column names the one option that departs from the normal setting; an empty string leaves
    // each part on and the lock off.
    QTest::addColumn<QString>("option");

    QTest::newRow("every part") << QString();
    QTest::newRow("colour part off") << QStringLiteral("colour");
    QTest::newRow("tool bar off") << QStringLiteral("bar");
    QTest::newRow("dimmer off") << QStringLiteral("dimmer");
    QTest::newRow("speed off") << QStringLiteral("speed");
    QTest::newRow("lock on") << QStringLiteral("lock");
}

void TestLiveWnd::partsFollowTheOptions()
{
    QFETCH(QString, option);

    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("A"));
    CSettings &settings = rig.live.settings;
    // Each part is on unless the row names it, whereas the lock is on just when it is named. One
    // string can therefore drive all five settings.
    settings.bLiveColor = option != QLatin1String("colour");
    settings.bLiveBar = option != QLatin1String("bar");
    settings.bLiveDimmer = option != QLatin1String("dimmer");
    settings.bLiveSpeed = option != QLatin1String("speed");
    settings.bLiveLock = option == QLatin1String("lock");

    CLiveWnd &board = rig.Open();
    QVERIFY(board.isVisible());
    QCOMPARE(board.ColorPart()->isVisible(), settings.bLiveColor);
    QCOMPARE(board.ToolBar()->isVisible(), settings.bLiveBar);
    QCOMPARE(board.DimmerPart()->isVisible(), settings.bLiveDimmer);
    QCOMPARE(board.SpeedPart()->isVisible(), settings.bLiveSpeed);
    // The close button belongs to the locked board, while the exit button below is expected in
    // locked and unlocked rows alike.
    QCOMPARE(board.CloseButton()->isVisible(), settings.bLiveLock);
    QVERIFY(board.ExitButton()->isVisible());

    // Options are read again at the next opening.
    board.CloseBoard(false);
    settings.bLiveColor = settings.bLiveBar = settings.bLiveDimmer = settings.bLiveSpeed = true;
    settings.bLiveLock = false;
    // The returned reference is dropped because the rig opens the same board object again; board
    // stays valid and must now show the changed options.
    rig.Open();
    for (QWidget *pPart : QList<QWidget *>{board.ColorPart(), board.ToolBar(), board.DimmerPart(), board.SpeedPart()})
        QVERIFY(pPart->isVisible());
    QVERIFY(!board.CloseButton()->isVisible());
}

void TestLiveWnd::whiteColumnFollowsTheShow()
{
    // The flag that shows the white column is worked out when the board opens. The test therefore
    // opens once without a white fixture, changes the show while the board is closed, and opens
    // again.
    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("A"));
    CLiveWnd &board = rig.Open();
    QVERIFY(!board.ColorPart()->bWChan);
    board.CloseBoard(false);

    // A fixture with a white component shows the W column at the next opening.
    CFixture *pFixture = rig.live.engine.builder.Patch(QStringLiteral("7"), 0, 100);
    QVERIFY(pFixture && pFixture->pProfile);
    // The patched fixture's profile is marked by hand, so the test does not depend on whether that
    // profile has a white component of its own.
    pFixture->pProfile->bWhites = true;
    rig.Open();
    QVERIFY(board.ColorPart()->bWChan);
}

// The result has half the width and height, with its left edge at a quarter of the width and its
// top at a sixth of the height. For 1920 by 1080 that is 480, 180, 960 and 540. Fractions are cut
// off: 767 / 6 gives 127 and 767 / 2 gives 383.
void TestLiveWnd::halfDesktopRect()
{
    QCOMPARE(CLiveWnd::HalfDesktopRect(QRect(0, 0, 1920, 1080)), QRect(480, 180, 960, 540));
    // Whole pixels, measured from the desktop's origin.
    QCOMPARE(CLiveWnd::HalfDesktopRect(QRect(0, 0, 1366, 767)), QRect(341, 127, 683, 383));
    QCOMPARE(CLiveWnd::HalfDesktopRect(QRect(0, 0, 3, 5)), QRect(0, 0, 1, 2));
}

// Follows one board through maximised, restored, closed, reopened and maximised again. Each state
// has its own window flags, picture, tooltip and minimise button, and the state must outlive
// closing.
void TestLiveWnd::restoreAndMaximise()
{
    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("A"));
    // This area fixes the restored geometry expected further down: 1600 / 4 = 400, 1280 / 6 = 213,
    // and half of each side gives 800 by 640.
    rig.live.main.rcDialogArea = QRect(0, 0, 1600, 1280);
    rig.live.settings.bLiveOnTop = true;
    CLiveWnd &board = rig.Open();
    QVERIFY(board.IsMaximised());
    QVERIFY(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(board.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(board.MinimizeButton()->isVisible());
    QVERIFY(board.MaximizeButton()->text().isEmpty());
    // The two picture buttons say what they do.
    QCOMPARE(board.MinimizeButton()->toolTip(), QStringLiteral("Minimize"));
    QCOMPARE(board.MaximizeButton()->toolTip(), QStringLiteral("Restore Down"));

    board.MaximizeButton()->click();
    QVERIFY(!board.IsMaximised());
    QCOMPARE(board.MaximizeButton()->toolTip(), QStringLiteral("Maximize"));
    // Qt hides a window when its flags are changed, so the board has to be shown again after the
    // switch. This check fails if that step is lost.
    QVERIFY(board.isVisible());
    // The restored window has a normal frame with its own minimise button, so the board's button
    // would be a second one.
    QVERIFY(!board.MinimizeButton()->isVisible());
    QVERIFY(!board.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(board.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(board.geometry(), QRect(400, 213, 800, 640));
    QCOMPARE(board.MaximizeButton()->icon().pixmap(32, 32).toImage(),
             QIcon(QStringLiteral(":/GDProject/Images/Icons/Maximize.png")).pixmap(32, 32).toImage());

    // The restored state survives closing and reopening.
    board.CloseBoard(false);
    // The on-top option is changed while the board is closed, which shows that an opening rebuilds
    // the flags even when the board stays restored.
    rig.live.settings.bLiveOnTop = false;
    rig.Open();
    QVERIFY(!board.IsMaximised());
    QVERIFY(!board.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(board.geometry(), QRect(400, 213, 800, 640));

    board.MaximizeButton()->click();
    QVERIFY(board.IsMaximised());
    QVERIFY(board.MinimizeButton()->isVisible());
    QVERIFY(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(board.MaximizeButton()->icon().pixmap(32, 32).toImage(),
             QIcon(QStringLiteral(":/GDProject/Images/Icons/Restore.png")).pixmap(32, 32).toImage());
}

void TestLiveWnd::retranslate()
{
    CLiveBoardRig rig;
    CLiveWnd &board = rig.Open();
    // Emptying the texts first makes sure that the ones found later come from Retranslate(). The
    // board has no parent, so it is a window of its own, and its title stays empty.
    board.ExitButton()->setText(QString());
    board.CloseButton()->setText(QString());
    board.Retranslate();
    QCOMPARE(board.ExitButton()->text(), QStringLiteral("Exit Live Board"));
    QCOMPARE(board.CloseButton()->text(), QStringLiteral("Close"));
    QVERIFY(board.windowTitle().isEmpty());
    QVERIFY(!board.parent());
}

// ---------------------------------------------------------------- opening and closing

void TestLiveWnd::startOptions_data()
{
    // "kept" is the scene index stored in the settings from an earlier session. The show has four
    // scenes, 0 to 3, with 0 not live, so 4 is the first index past the list.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kept");
    QTest::addColumn<Ints>("active");

    QTest::newRow("0 starts nothing") << 0 << 2 << Ints{};
    QTest::newRow("1 starts the first button") << 1 << 3 << Ints{1};
    QTest::newRow("2 starts the kept scene") << 2 << 3 << Ints{3};
    QTest::newRow("2 without a kept scene") << 2 << -1 << Ints{};
    QTest::newRow("2 with an index past the list") << 2 << 4 << Ints{};
    QTest::newRow("2 with a scene that is not live") << 2 << 0 << Ints{};
}

// Checks both the active button and the level each scene really puts out, then that opening has
// left the stored index alone.
void TestLiveWnd::startOptions()
{
    QFETCH(int, mode);
    QFETCH(int, kept);
    QFETCH(Ints, active);

    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("Not live"))->SetLiveEnabled(false);
    // The null entry stands in for the scene that is not live, so that positions in this list
    // equal the show's scene indices. The levels follow 100 + 10 * n: scene 3 is C with 130.
    QList<CScene *> scenes{nullptr, rig.live.Scene(QStringLiteral("A"), 110), rig.live.Scene(QStringLiteral("B"), 120),
                           rig.live.Scene(QStringLiteral("C"), 130)};
    rig.live.settings.nLiveStartMode = mode;
    rig.live.settings.nLiveLastScene = kept;

    CLiveWnd &board = rig.Open();
    rig.Tick();
    QCOMPARE(board.SceneButtons()->Active(), active);
    for (int n = 1; n < scenes.size(); ++n)
        QCOMPARE(rig.live.Level(scenes.at(n)), active.contains(n) ? 100 + 10 * n : 0);
    // With option 1 the board starts scene 1 while 3 is stored, and 3 must still be there:
    // starting a scene at opening does not overwrite the stored index.
    QCOMPARE(rig.live.settings.nLiveLastScene, kept);
}

void TestLiveWnd::password_data()
{
    // In these rows the password is asked for when the lock is on, a password is stored and Ctrl
    // is not held. If one of the three is missing, the board closes without a question.
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ctrl");
    // Null: cancelled.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");

    QTest::newRow("locked, cancelled") << true << kPassword << false << QString() << true << false;
    QTest::newRow("locked, wrong text") << true << kPassword << false << QStringLiteral("stage-left 7") << true
                                        << false;
    // An empty but non-null string means Enter on an empty entry, unlike the null QString() that
    // means cancelled. The test tells them apart with isNull(), so the two must not be swapped.
    QTest::newRow("locked, Enter on the empty entry")
        << true << kPassword << false << QStringLiteral("") << true << false;
    // The dialog shows the word "password" as a hint. Typing that word is an ordinary wrong answer
    // and must leave the board open.
    QTest::newRow("locked, the placeholder word")
        << true << kPassword << false << QStringLiteral("password") << true << false;
    QTest::newRow("locked, right text") << true << kPassword << false << kPassword << true << true;
    QTest::newRow("locked without a password") << true << QString() << false << QString() << false << true;
    QTest::newRow("locked, Ctrl held") << true << kPassword << true << QString() << false << true;
    QTest::newRow("not locked") << false << kPassword << false << QString() << false << true;
}

// Tries to leave a board on which a scene is playing, once per row, and checks that a refused exit
// changes nothing while an accepted one ends live mode.
void TestLiveWnd::password()
{
    QFETCH(bool, lock);
    QFETCH(QString, stored);
    QFETCH(bool, ctrl);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);

    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("A"));
    rig.live.settings.bLiveLock = lock;
    rig.live.settings.SetLivePassword(stored);
    rig.live.settings.nLiveStartMode = 1;
    CLiveWnd &board = rig.Open();
    rig.Tick();
    // Drops the calls recorded while the board opened, so the counts below belong to the exit
    // click.
    rig.live.main.host.Reset();
    // The answer has to be queued before the click, because the question is asked and answered
    // while click() is still running.
    if (asked) {
        if (answer.isNull())
            rig.live.prompts.AnswerCancel(EPromptKind::Text, QStringLiteral("Live Board"));
        else
            rig.live.prompts.AnswerText(QStringLiteral("Live Board"), answer);
    }

    // click() carries no modifiers, so Ctrl is sent to the board as a key press of its own
    // beforehand. It is released after the click so that the key does not stay down for later
    // rows.
    if (ctrl)
        QTest::keyPress(&board, Qt::Key_Control, Qt::ControlModifier);
    board.ExitButton()->click();
    if (ctrl)
        QTest::keyRelease(&board, Qt::Key_Control, Qt::NoModifier);

    // Counting the questions catches both a missing one and one asked without need.
    const QList<SPromptQuestion> &questions = rig.live.prompts.Questions();
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        const SPromptQuestion &question = questions.first();
        QVERIFY(question.eKind == EPromptKind::Text);
        QCOMPARE(question.strTitle, QStringLiteral("Live Board"));
        QCOMPARE(question.strText, QStringLiteral("Password:"));
        QCOMPARE(question.strDetail, QStringLiteral("password"));
        QCOMPARE(question.eEcho, QLineEdit::Password);
        QVERIFY(question.strInitial.isEmpty());
    }
    QCOMPARE(board.isVisible(), !closes);
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("EndLive")), closes ? 1 : 0);
    QCOMPARE(rig.live.show.IsPlaying(), !closes);
    QCOMPARE(board.SceneButtons()->IsInUse(), !closes);
    // Whether the show is playing is checked at once, but the player itself is looked at after a
    // tick, because the engine carries out the stop there.
    rig.Tick();
    QCOMPARE(rig.live.show.Player() != nullptr, !closes);
    if (!closes)
        QCOMPARE(board.SceneButtons()->Active(), Ints{0});
}

void TestLiveWnd::closeKeepsTheSceneIndex_data()
{
    // -1 means that no scene is started. The stored index starts at 5, so a result of 2 must come
    // from the closing board and a result of 5 shows that an idle close wrote nothing.
    QTest::addColumn<int>("playing");
    QTest::addColumn<int>("kept");

    QTest::newRow("closing while a scene plays stores it") << 2 << 2;
    QTest::newRow("closing idle keeps the old index") << -1 << 5;
}

// Stores the index by closing, then opens with start option 2 to show that the stored value is the
// one used.
void TestLiveWnd::closeKeepsTheSceneIndex()
{
    QFETCH(int, playing);
    QFETCH(int, kept);

    CLiveBoardRig rig;
    for (const char *pszName : {"A", "B", "C"})
        rig.live.Scene(QString::fromLatin1(pszName));
    rig.live.settings.nLiveLastScene = 5;
    CLiveWnd &board = rig.Open();
    if (playing >= 0)
        board.SceneButtons()->ActivateItem(playing);
    rig.Tick();
    board.CloseBoard(false);
    QCOMPARE(rig.live.settings.nLiveLastScene, kept);
    rig.Tick();
    QVERIFY(!rig.live.show.Player());

    // Start option 2 plays it again at the next opening.
    rig.live.settings.nLiveStartMode = 2;
    rig.Open();
    // In the idle row the stored index is still 5, past the three scenes, so option 2 starts
    // nothing.
    QCOMPARE(board.SceneButtons()->Active(), playing >= 0 ? Ints{playing} : Ints{});
}

// Switches on a scene, a program, pause, black-out and the colour override, closes the board, and
// checks what the clients are told, in which order, and that the show is back at rest.
void TestLiveWnd::closeResetsTheLiveState()
{
    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("A"));
    rig.live.Program(QStringLiteral("P"));
    rig.live.main.bDmxLevelsOpen = true;
    CLiveWnd &board = rig.Open();
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("ReopenDmxLevels")), 1);
    // The argument is the window the levels view is reopened for. At opening it is the board; the
    // matching check after closing expects the main window.
    QCOMPARE(rig.live.main.host.Last(QStringLiteral("ReopenDmxLevels")).args,
             QVariantList{CRecordingHost::Ptr(&board)});

    board.SceneButtons()->ActivateItem(0);
    board.ProgramButtons()->ActivateItem(0);
    board.ToolBar()->OnPause();
    board.ToolBar()->OnBlackOut();
    board.ColorPart()->CheckBox()->setChecked(true);
    QVERIFY(rig.live.show.liveControl.bColorOverride);
    // Lets the engine take up the changes and empties the outgoing messages and recorded calls, so
    // that what is collected afterwards comes from closing alone.
    rig.Tick();
    rig.Sent();
    rig.live.main.host.Reset();

    // The server's timer runs between the switches, so each one goes out.
    QList<QJsonObject> sent;
    // Command messages carry the current state, and several changes before one run of the timer
    // are merged into a single message. Reading after each signal keeps the steps apart.
    const auto flush = [&] { sent += rig.Sent(); };
    for (auto signal : {&CLiveToolBarWnd::pauseChanged, &CLiveToolBarWnd::whiteChanged, &CLiveToolBarWnd::boChanged})
        connect(board.ToolBar(), signal, this, flush);
    board.CloseBoard(false);
    flush();

    const QList<QJsonObject> commands = OfType(sent, 11);
    // Two commands show the order of closing: the first has hold off with black-out still on, the
    // second has both off. Pause is therefore released before black-out.
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0).value(QStringLiteral("bo")).toBool(), true);
    QCOMPARE(commands.at(0).value(QStringLiteral("hold")).toBool(), false);
    QCOMPARE(commands.at(1).value(QStringLiteral("bo")).toBool(), false);
    QCOMPARE(commands.at(1).value(QStringLiteral("hold")).toBool(), false);
    const QList<QJsonObject> colours = OfType(sent, 10);
    QCOMPARE(colours.size(), 1);
    QCOMPARE(colours.first().value(QStringLiteral("s")).toBool(), false);
    // The colour message comes last, so clients hear that the override has ended after the
    // switches have been reported.
    QCOMPARE(Type(sent.last()), 10);

    const CShow &show = rig.live.show;
    QVERIFY(!show.IsPlaying());
    // These checks come before the next tick: flags, buttons and window must be reset by closing
    // itself, while the players are allowed to last until the engine runs.
    QVERIFY(!show.IsBusy());
    QVERIFY(!show.IsPaused());
    QVERIFY(!show.liveControl.bBlack);
    QVERIFY(!show.liveControl.bColorOverride);
    QVERIFY(!board.ColorPart()->CheckBox()->isChecked());
    QVERIFY(!board.SceneButtons()->IsInUse());
    QVERIFY(!board.ProgramButtons()->IsInUse());
    QVERIFY(!board.isVisible());
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("EndLive")), 1);
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("ReopenDmxLevels")), 1);
    QCOMPARE(rig.live.main.host.Last(QStringLiteral("ReopenDmxLevels")).args,
             QVariantList{CRecordingHost::Ptr(&rig.mainWidget)});

    // The next tick stops everything.
    rig.Tick();
    QVERIFY(!show.Player());
    QVERIFY(show.ProgramPlayers().isEmpty());
}

// The lock shows a close button that ends live mode and closes the main window as well, without
// asking for the password that the exit button would require.
void TestLiveWnd::closeButtonClosesTheMainWindow()
{
    CLiveBoardRig rig;
    rig.live.settings.bLiveLock = true;
    rig.live.settings.SetLivePassword(kPassword);
    CLiveWnd &board = rig.Open();
    // The main window is shown first; otherwise the later check that it is not visible would hold
    // without any closing.
    rig.mainWidget.show();
    // No password question: the close button is the locked board's own way out.
    board.CloseButton()->click();
    QVERIFY(!board.isVisible());
    QVERIFY(!rig.mainWidget.isVisible());
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("EndLive")), 1);
    QVERIFY(rig.live.prompts.Questions().isEmpty());
}

void TestLiveWnd::windowCloseLeavesLiveMode_data()
{
    // The window manager's close must take the same path as the exit button, so a locked board may
    // refuse it.
    QTest::addColumn<bool>("lock");
    QTest::addColumn<bool>("closes");

    QTest::newRow("not locked") << false << true;
    QTest::newRow("locked: the password is asked") << true << false;
}

void TestLiveWnd::windowCloseLeavesLiveMode()
{
    QFETCH(bool, lock);
    QFETCH(bool, closes);

    CLiveBoardRig rig;
    rig.live.settings.bLiveLock = lock;
    rig.live.settings.SetLivePassword(kPassword);
    CLiveWnd &board = rig.Open();
    // An answer is queued just for the locked row, as the other row asks nothing. Cancelling means
    // that the close is refused and the board stays visible.
    if (lock)
        rig.live.prompts.AnswerCancel(EPromptKind::Text, QStringLiteral("Live Board"));
    // As the window manager's close does it.
    board.close();
    QCOMPARE(board.isVisible(), !closes);
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("EndLive")), closes ? 1 : 0);
    QCOMPARE(rig.live.prompts.Questions().size(), lock ? 1 : 0);
}

// ---------------------------------------------------------------- keys

void TestLiveWnd::keys_data()
{
    // "liveKeys" lists the six live keys in the order of the settings: black-out, beam on, next,
    // pause, focus dimmer, focus speed; -1 leaves an entry without a key. "playing" is the scene
    // started beforehand, or -1 for none.
    QTest::addColumn<Ints>("liveKeys");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<bool>("dimmer");
    QTest::addColumn<int>("playing");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<Ints>("scenes");
    QTest::addColumn<Ints>("programs");
    // "black", "full", "paused", "focus dimmer", "focus speed", "closed", or "".
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QStringList>("signalLog");

    // For the shared F1, both scenes are toggled in turn. Scene 0 starts and is then replaced by
    // scene 1, so {1} is expected; programs can run side by side, so F3 leaves both on.
    const Ints keys{Qt::Key_B, Qt::Key_W, Qt::Key_N, Qt::Key_P, Qt::Key_D, Qt::Key_S};
    // Scenes 0 and 1 share F1, scene 2 has F2; programs 0 and 1 share F3.
    QTest::newRow("a key of two scenes toggles both")
        << keys << true << true << -1 << int(Qt::Key_F1) << false << Ints{1} << Ints{} << QString() << QStringList{};
    QTest::newRow("a program key toggles every such program")
        << keys << true << true << -1 << int(Qt::Key_F3) << false << Ints{} << Ints{0, 1} << QString() << QStringList{};
    QTest::newRow("a scene key stops its playing scene")
        << keys << true << true << 2 << int(Qt::Key_F2) << false << Ints{} << Ints{} << QString() << QStringList{};
    QTest::newRow("auto-repeat does nothing")
        << keys << true << true << -1 << int(Qt::Key_F1) << true << Ints{} << Ints{} << QString() << QStringList{};
    // F2 is also given to black-out here. The scene starts and the log stays empty, so the search
    // ends at the scenes when one of them has the key.
    QTest::newRow("a scene key wins over a live key")
        << Ints{Qt::Key_F2, -1, -1, -1, -1, -1} << true << true << -1 << int(Qt::Key_F2) << false << Ints{2} << Ints{}
        << QString() << QStringList{};
    QTest::newRow("black-out") << keys << true << true << -1 << int(Qt::Key_B) << false << Ints{} << Ints{}
                               << QStringLiteral("black") << QStringList{"bo 1"};
    QTest::newRow("beam on") << keys << true << true << -1 << int(Qt::Key_W) << false << Ints{} << Ints{}
                             << QStringLiteral("full") << QStringList{"white 1"};
    QTest::newRow("next") << keys << true << true << 0 << int(Qt::Key_N) << false << Ints{1} << Ints{} << QString()
                          << QStringList{"next 1"};
    QTest::newRow("pause") << keys << true << true << -1 << int(Qt::Key_P) << false << Ints{} << Ints{}
                           << QStringLiteral("paused") << QStringList{"pause 1"};
    QTest::newRow("focus dimmer") << keys << true << true << -1 << int(Qt::Key_D) << false << Ints{} << Ints{}
                                  << QStringLiteral("focus dimmer") << QStringList{};
    QTest::newRow("focus speed") << keys << true << true << -1 << int(Qt::Key_S) << false << Ints{} << Ints{}
                                 << QStringLiteral("focus speed") << QStringList{};
    QTest::newRow("focus dimmer with the dimmer hidden")
        << keys << true << false << -1 << int(Qt::Key_D) << false << Ints{} << Ints{} << QString() << QStringList{};
    // With the tool bar hidden its pause key does nothing: no signal and no change of state.
    QTest::newRow("the tool bar's keys without the tool bar")
        << keys << false << true << -1 << int(Qt::Key_P) << false << Ints{} << Ints{} << QString() << QStringList{};
    // X is set for black-out, pause and focus dimmer. The search stops at the first match even
    // though the hidden tool bar cannot act on it, so the dimmer does not get the focus despite
    // being visible.
    QTest::newRow("black-out hidden: the keys after it are not tried")
        << Ints{Qt::Key_X, -1, -1, Qt::Key_X, Qt::Key_X, -1} << false << true << -1 << int(Qt::Key_X) << false << Ints{}
        << Ints{} << QString() << QStringList{};
    QTest::newRow("Escape") << keys << true << true << -1 << int(Qt::Key_Escape) << false << Ints{} << Ints{}
                            << QStringLiteral("closed") << QStringList{};
    QTest::newRow("an unknown key") << keys << true << true << -1 << int(Qt::Key_Q) << false << Ints{} << Ints{}
                                    << QString() << QStringList{};
}

// Sends one key event to a prepared board and compares every possible effect, so that a key which
// does more than its row names also fails.
void TestLiveWnd::keys()
{
    QFETCH(Ints, liveKeys);
    QFETCH(bool, toolBar);
    QFETCH(bool, dimmer);
    QFETCH(int, playing);
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(Ints, scenes);
    QFETCH(Ints, programs);
    QFETCH(QString, effect);
    QFETCH(QStringList, signalLog);

    CLiveBoardRig rig;
    const QList<int> sceneKeys{Qt::Key_F1, Qt::Key_F1, Qt::Key_F2};
    for (int n = 0; n < sceneKeys.size(); ++n)
        rig.live.Scene(QStringLiteral("S%1").arg(n))->nShortcutKey = sceneKeys.at(n);
    // A scene that is not live never answers its key.
    CScene *pOff = rig.live.Scene(QStringLiteral("Off"));
    // Shares F1 with scenes 0 and 1 and comes after them. If it answered, it would show up in the
    // active list of the F1 row.
    pOff->nShortcutKey = Qt::Key_F1;
    pOff->SetLiveEnabled(false);
    for (int n = 0; n < 2; ++n)
        rig.live.Program(QStringLiteral("P%1").arg(n))->nShortcutKey = Qt::Key_F3;
    for (int n = 0; n < liveKeys.size(); ++n)
        rig.live.settings.nLiveKey[n] = liveKeys.at(n);
    rig.live.settings.bLiveBar = toolBar;
    rig.live.settings.bLiveDimmer = dimmer;

    CLiveWnd &board = rig.Open();
    if (playing >= 0)
        board.SceneButtons()->ActivateItem(playing);
    rig.Tick();
    board.activateWindow();
    // Built after the optional start of a scene, so the log holds just what the key causes.
    CToolBarLog log(board.ToolBar());
    rig.live.main.host.Reset();

    // The event is made by hand because the auto-repeat flag has to be set. sendEvent() delivers
    // it at once, so the board has dealt with it when the call returns.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&board, &event);
    // Expected in each row, including the unknown key and the auto-repeat: the board accepts a key
    // even when it does nothing with it.
    QVERIFY(event.isAccepted());
    rig.Tick();

    QCOMPARE(board.SceneButtons()->Active(), scenes);
    QCOMPARE(board.ProgramButtons()->Active(), programs);
    QCOMPARE(log.log, signalLog);
    const CShow &show = rig.live.show;
    QCOMPARE(show.liveControl.bBlack, effect == QLatin1String("black"));
    QCOMPARE(show.liveControl.bFull, effect == QLatin1String("full"));
    QCOMPARE(show.IsPaused(), effect == QLatin1String("paused"));
    // Both focus checks compare two conditions, so in rows without a focus effect the sliders must
    // not hold the focus either.
    QCOMPARE(board.focusWidget() == board.DimmerPart()->Slider()->GetSlider(), effect == QLatin1String("focus dimmer"));
    QCOMPARE(board.focusWidget() == board.SpeedPart()->Slider()->GetSlider(), effect == QLatin1String("focus speed"));
    QCOMPARE(rig.live.main.host.Count(QStringLiteral("EndLive")), effect == QLatin1String("closed") ? 1 : 0);
    QCOMPARE(board.isVisible(), effect != QLatin1String("closed"));
}

// ---------------------------------------------------------------- MIDI

void TestLiveWnd::midi_data()
{
    // Each call "kind channel number value"; the engine ticks after each.
    QTest::addColumn<QStringList>("calls");
    // The kinds in the calls are 1 for a note, 2 for a controller and 3 for a program change. For
    // a note, the value 0 means note off.
    QTest::addColumn<Ints>("scenes");
    QTest::addColumn<Ints>("programs");

    // Scenes: 0 note 60 toggling, 1 note 61 with auto release, 2 controller 7
    // from 20 to 100, 3 program change 5, 4 note 60 again. Programs 0 and 1
    // both note 70.
    QTest::newRow("note on toggles on") << QStringList{"1 0 60 1"} << Ints{0} << Ints{};
    QTest::newRow("note on again toggles off") << QStringList{"1 0 60 1", "1 0 60 1"} << Ints{} << Ints{};
    // Scene 0 accepts from 0 upwards, and its note off is ignored: the scene keeps playing until
    // the next note on toggles it.
    QTest::newRow("note off without auto release") << QStringList{"1 0 60 1", "1 0 60 0"} << Ints{0} << Ints{};
    QTest::newRow("auto release: on") << QStringList{"1 0 61 1"} << Ints{1} << Ints{};
    // A trigger with auto release follows the key instead of toggling, so a second note on leaves
    // it running. Its lower limit of 1 puts the note off value 0 outside the range.
    QTest::newRow("auto release: on twice stays on") << QStringList{"1 0 61 1", "1 0 61 1"} << Ints{1} << Ints{};
    QTest::newRow("auto release: off switches off") << QStringList{"1 0 61 1", "1 0 61 0"} << Ints{} << Ints{};
    QTest::newRow("auto release: off alone") << QStringList{"1 0 61 0"} << Ints{} << Ints{};
    // Both ends of the range count as inside: 20 and 100 switch the scene on, 19 and 101 switch it
    // off.
    QTest::newRow("controller at 20") << QStringList{"2 0 7 20"} << Ints{2} << Ints{};
    QTest::newRow("controller at 100") << QStringList{"2 0 7 100"} << Ints{2} << Ints{};
    QTest::newRow("controller at 19 switches off") << QStringList{"2 0 7 50", "2 0 7 19"} << Ints{} << Ints{};
    QTest::newRow("controller at 101 switches off") << QStringList{"2 0 7 50", "2 0 7 101"} << Ints{} << Ints{};
    QTest::newRow("controller at 101 alone") << QStringList{"2 0 7 101"} << Ints{} << Ints{};
    QTest::newRow("program change toggles on") << QStringList{"3 0 5 -1"} << Ints{3} << Ints{};
    QTest::newRow("program change toggles off") << QStringList{"3 0 5 -1", "3 0 5 -1"} << Ints{} << Ints{};
    // Scenes 0 and 4 share the note, but the first match ends the search. This differs from the
    // keyboard, where a shared key toggles each of its scenes; programs sharing a note all react.
    QTest::newRow("two scenes, one note: the first") << QStringList{"1 0 60 1"} << Ints{0} << Ints{};
    QTest::newRow("two programs, one note: both") << QStringList{"1 0 70 1"} << Ints{} << Ints{0, 1};
    // The number 60 matches, so the different channel alone must keep scene 0 from starting.
    QTest::newRow("another channel") << QStringList{"1 1 60 1"} << Ints{} << Ints{};
    // The number 60 belongs to a note trigger, so a controller with the same number must not reach
    // it: kind and number have to match together.
    QTest::newRow("a controller number with a note trigger") << QStringList{"2 0 60 64"} << Ints{} << Ints{};
    QTest::newRow("kind 4") << QStringList{"4 0 60 1"} << Ints{} << Ints{};
    QTest::newRow("kind 0") << QStringList{"0 0 68 1"} << Ints{} << Ints{};
}

void TestLiveWnd::midi()
{
    QFETCH(QStringList, calls);
    QFETCH(Ints, scenes);
    QFETCH(Ints, programs);

    CLiveBoardRig rig;
    struct STrigger
    {
        int nType, nNumber, nMin, nMax;
    };
    // The order of this list gives the scene indices used in the table. The last entry repeats the
    // first one to make the shared note.
    for (const STrigger &trigger : {STrigger{1, 60, 0, 127}, STrigger{1, 61, 1, 127}, STrigger{2, 7, 20, 100},
                                    STrigger{3, 5, 0, 127}, STrigger{1, 60, 0, 127}}) {
        CScene *pScene = rig.live.Scene(QStringLiteral("S"));
        // The trigger is fetched, changed and set again, so fields not named here, such as the
        // channel, keep the values a new scene has.
        CMidiTrigger midi = pScene->MidiTrigger();
        midi.nType = trigger.nType;
        midi.ucNumber = uchar(trigger.nNumber);
        midi.ucMin = uchar(trigger.nMin);
        midi.ucMax = uchar(trigger.nMax);
        pScene->SetMidiTrigger(midi);
    }
    for (int n = 0; n < 2; ++n) {
        CScene *pProgram = rig.live.Program(QStringLiteral("P"));
        CMidiTrigger midi = pProgram->MidiTrigger();
        midi.nType = CMidiTrigger::Note;
        midi.ucNumber = 70;
        pProgram->SetMidiTrigger(midi);
    }
    CLiveWnd &board = rig.Open();
    for (const QString &strCall : calls) {
        const QStringList parts = strCall.split(QLatin1Char(' '));
        board.OnMidiInput(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
        // A tick after each call lets the engine carry out one input before the next, so a second
        // note on meets a scene that is already playing.
        rig.Tick();
    }
    QCOMPARE(board.SceneButtons()->Active(), scenes);
    QCOMPARE(board.ProgramButtons()->Active(), programs);
}

// ---------------------------------------------------------------- remote control

void TestLiveWnd::remote_data()
{
    // Before: "scene N", "program N", "blackout", "override" (each optional).
    QTest::addColumn<QStringList>("before");
    // Types 8 and 9 switch a scene or a program, 10 sets the colour and 11 carries the commands.
    QTest::addColumn<int>("type");
    // The server's stored fields by their message names.
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("server");
    QTest::addColumn<Ints>("scenes");
    QTest::addColumn<Ints>("programs");
    // "black full paused override", each 0 or 1, then level and speed master.
    QTest::addColumn<QString>("state");
    QTest::addColumn<Ints>("colour");

    // The override colour is expected at zero as long as no step or message has set it.
    const Ints none{0, 0, 0, 0};
    // The state of an untouched board: four flags off and both masters at 50.
    const QString idle = QStringLiteral("0 0 0 0 50 50");
    // Clients count from 1: id 2 is scene index 1. Id 0 and ids past the list therefore match
    // nothing.
    QTest::newRow("scene on") << QStringList{} << 8 << QVariantMap{{"id", 2}, {"s", true}} << true << Ints{1} << Ints{}
                              << idle << none;
    QTest::newRow("scene off") << QStringList{"scene 1"} << 8 << QVariantMap{{"id", 2}, {"s", false}} << true << Ints{}
                               << Ints{} << idle << none;
    // The message carries the wanted state and is not a toggle, so asking for a scene that already
    // plays leaves it running.
    QTest::newRow("scene on while it plays") << QStringList{"scene 1"} << 8 << QVariantMap{{"id", 2}, {"s", true}}
                                             << true << Ints{1} << Ints{} << idle << none;
    QTest::newRow("scene id 0 starts nothing")
        << QStringList{} << 8 << QVariantMap{{"id", 0}, {"s", true}} << true << Ints{} << Ints{} << idle << none;
    QTest::newRow("scene id past the list")
        << QStringList{} << 8 << QVariantMap{{"id", 9}, {"s", true}} << true << Ints{} << Ints{} << idle << none;
    QTest::newRow("program on") << QStringList{} << 9 << QVariantMap{{"id", 2}, {"s", true}} << true << Ints{}
                                << Ints{1} << idle << none;
    QTest::newRow("program off") << QStringList{"program 0"} << 9 << QVariantMap{{"id", 1}, {"s", false}} << true
                                 << Ints{} << Ints{} << idle << none;
    // Components are limited to 0 to 255: 300 becomes 255 and -4 becomes 0.
    QTest::newRow("colour on, clamped") << QStringList{} << 10
                                        << QVariantMap{{"s", true}, {"r", 300}, {"g", -4}, {"b", 128}, {"w", 0}} << true
                                        << Ints{} << Ints{} << QStringLiteral("0 0 0 1 50 50") << Ints{255, 0, 128, 0};
    // Switching the override off clears the flag but keeps the stored bytes, hence 10, 20, 30, 40
    // beside a state with the override at 0.
    QTest::newRow("colour off") << QStringList{"override"} << 10 << QVariantMap{{"s", false}} << true << Ints{}
                                << Ints{} << idle << Ints{10, 20, 30, 40};
    // Black-out is already on and the message says on. Treating the field as a button press would
    // switch it off, so the board must compare it with the show first.
    QTest::newRow("commands: bo equal to the show's")
        << QStringList{"blackout"} << 11 << QVariantMap{{"bo", true}} << true << Ints{} << Ints{}
        << QStringLiteral("1 0 0 0 50 50") << none;
    QTest::newRow("commands: bo differs") << QStringList{} << 11 << QVariantMap{{"bo", true}} << true << Ints{}
                                          << Ints{} << QStringLiteral("1 0 0 0 50 50") << none;
    QTest::newRow("commands: white and hold") << QStringList{} << 11 << QVariantMap{{"white", true}, {"hold", true}}
                                              << true << Ints{} << Ints{} << QStringLiteral("0 1 1 0 50 50") << none;
    // The message has no "bo", which the test stores as false. Black-out has to end and beam on
    // has to start, whichever of the two fields is handled first.
    QTest::newRow("commands: white clears black-out")
        << QStringList{"blackout"} << 11 << QVariantMap{{"white", true}} << true << Ints{} << Ints{}
        << QStringLiteral("0 1 0 0 50 50") << none;
    QTest::newRow("commands: next") << QStringList{"scene 0"} << 11 << QVariantMap{{"next", true}} << true << Ints{1}
                                    << Ints{} << idle << none;
    // The level master is limited to 100, so 130 ends as 100, while speed 20 is taken as it is.
    QTest::newRow("commands: dim 130, speed 20")
        << QStringList{} << 11 << QVariantMap{{"dim", 130}, {"speed", 20}} << true << Ints{} << Ints{}
        << QStringLiteral("0 0 0 0 100 20") << none;
    QTest::newRow("without a server: scene")
        << QStringList{} << 8 << QVariantMap{{"id", 2}, {"s", true}} << false << Ints{} << Ints{} << idle << none;
    QTest::newRow("without a server: commands")
        << QStringList{} << 11 << QVariantMap{{"bo", true}, {"dim", 0}} << false << Ints{} << Ints{} << idle << none;
    QTest::newRow("without a server: colour")
        << QStringList{} << 10 << QVariantMap{{"s", true}, {"r", 9}, {"g", 9}, {"b", 9}, {"w", 9}} << false << Ints{}
        << Ints{} << idle << none;
}

// Brings the board into the starting state, fills the server's fields as a received message would,
// and then tells the board which type has arrived.
void TestLiveWnd::remote()
{
    QFETCH(QStringList, before);
    QFETCH(int, type);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, server);
    QFETCH(Ints, scenes);
    QFETCH(Ints, programs);
    QFETCH(QString, state);
    QFETCH(Ints, colour);

    CLiveBoardRig rig;
    for (int n = 0; n < 3; ++n)
        rig.live.Scene(QStringLiteral("S%1").arg(n));
    for (int n = 0; n < 2; ++n)
        rig.live.Program(QStringLiteral("P%1").arg(n));
    // With server false the board opens without a server, and the same fields and call must have
    // no effect.
    CLiveWnd &board = rig.Open(server);
    for (const QString &strStep : before) {
        const QStringList words = strStep.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("scene"))
            board.SceneButtons()->ActivateItem(words.at(1).toInt());
        else if (words.first() == QLatin1String("program"))
            board.ProgramButtons()->ActivateItem(words.at(1).toInt());
        else if (words.first() == QLatin1String("blackout"))
            board.ToolBar()->ToggleBlackOut();
        else
            board.ColorPart()->Picker()->GetCircle()->SetColor(10, 20, 30, 40, false);
    }
    // The tick and the emptied messages keep the preparing steps out of the results; the log is
    // created after them for the same reason.
    rig.Tick();
    rig.Sent();
    CToolBarLog log(board.ToolBar());

    CSPServer &spServer = rig.server;
    // Scene and program fields get the same values, since the message type decides which of them
    // the board uses. An absent id becomes -1 and an absent switch false.
    spServer.m_nSceneId = spServer.m_nProgramId = fields.value("id", -1).toInt();
    spServer.m_bSceneState = spServer.m_bProgramState = spServer.m_bColorOverride = fields.value("s").toBool();
    spServer.m_nRed = fields.value("r", 255).toInt();
    spServer.m_nGreen = fields.value("g", 255).toInt();
    spServer.m_nBlue = fields.value("b", 255).toInt();
    spServer.m_nWhite = fields.value("w", 255).toInt();
    spServer.m_bBlackout = fields.value("bo").toBool();
    spServer.m_bWhite = fields.value("white").toBool();
    spServer.m_bHold = fields.value("hold").toBool();
    spServer.m_bNext = fields.value("next").toBool();
    // An absent "dim" or "speed" becomes 50, the value both masters already have, so rows that do
    // not name them expect no change.
    spServer.m_nDim = fields.value("dim", 50).toInt();
    spServer.m_nSpeed = fields.value("speed", 50).toInt();
    // Just the type is passed; the values are read from the server, so they must be stored before
    // this call.
    board.OnRemoteMessage(type);
    rig.Tick();

    QCOMPARE(board.SceneButtons()->Active(), scenes);
    QCOMPARE(board.ProgramButtons()->Active(), programs);
    const CShow &show = rig.live.show;
    const CLiveControl &live = show.liveControl;
    // The flags print as 0 or 1, so one string shows the whole state when a row fails.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(live.bBlack)
                 .arg(live.bFull)
                 .arg(show.IsPaused())
                 .arg(live.bColorOverride)
                 .arg(live.nLevelMaster)
                 .arg(live.nSpeedMaster),
             state);
    QCOMPARE(OverrideColour(show), colour);
    QCOMPARE(board.ColorPart()->CheckBox()->isChecked(), live.bColorOverride);
    // The board's own changes from a client's message are silent.
    QCOMPARE(log.log, QStringList{});

    const QList<QJsonObject> sent = rig.Sent();
    if (!server) {
        // The transport is asked directly as well, so a message in either place fails the row.
        QVERIFY(rig.transport.Sent().isEmpty());
        QVERIFY(sent.isEmpty());
    } else if (type == 10) {
        // The colour part reports what it did.
        const QList<QJsonObject> colours = OfType(sent, 10);
        QCOMPARE(colours.size(), 1);
        QCOMPARE(colours.first().value(QStringLiteral("s")).toBool(), live.bColorOverride);
        // The bytes are compared only while the override is on. After switching off, the show
        // keeps the old colour, which the report need not repeat.
        if (live.bColorOverride)
            QCOMPARE(ColourOf(colours.first()), colour);
    }
}

// ---------------------------------------------------------------- interface inputs

void TestLiveWnd::deviceTriggers_data()
{
    // Each poll "button remote contact"; the engine ticks after each.
    QTest::addColumn<QStringList>("polls");
    // Program columns are missing because these inputs are not meant for programs; the test checks
    // for each row that none runs.
    QTest::addColumn<Ints>("scenes");
    // "paused speed level", then the tool bar's signals.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("signalLog");

    // Scenes: 0 button 4 (code 5), 1 remote 7, 2 contact 2 (code 3), 3 button
    // 15 (code 16), 4 button 2 (code 3). The program has button 4 too.
    const QString idle = QStringLiteral("0 50 50");
    QTest::newRow("button 5") << QStringList{"5 0 0"} << Ints{0} << idle << QStringList{};
    // Remote 17 stops the scene between the two polls with button 5. The button has not been
    // released by an all-zero poll, so the second 5 does nothing and no scene is active.
    QTest::newRow("button 5 held acts once")
        << QStringList{"5 0 0", "0 17 0", "5 0 0"} << Ints{} << idle << QStringList{};
    // The poll "0 0 0" counts as a release, after which the same button acts again. The row above,
    // without it, ends with nothing playing.
    QTest::newRow("button 5 again after a zero poll")
        << QStringList{"5 0 0", "0 17 0", "0 0 0", "5 0 0"} << Ints{0} << idle << QStringList{};
    // Remote 7 acts although button 5 is still remembered as held, and the second button 5 stays
    // without effect, so scene 1 keeps playing.
    QTest::newRow("button 5, remote 7, button 5")
        << QStringList{"5 0 0", "0 7 0", "5 0 0"} << Ints{1} << idle << QStringList{};
    // One poll triggers one action: button 3 starts scene 4, and remote 7 in the same poll is
    // passed over.
    QTest::newRow("button 3 with remote 7: only the button")
        << QStringList{"3 7 0"} << Ints{4} << idle << QStringList{};
    QTest::newRow("button 16 stops the playing scene")
        << QStringList{"5 0 0", "16 0 0"} << Ints{} << idle << QStringList{};
    // Button codes 16, 17 and 18 are taken for stop, previous and next. Scene 3 has button 15,
    // which would be code 16, and must still not start.
    QTest::newRow("button 16 never starts the scene with button 15")
        << QStringList{"16 0 0"} << Ints{} << idle << QStringList{};
    QTest::newRow("button 17 plays the previous scene")
        << QStringList{"0 7 0", "17 0 0"} << Ints{0} << idle << QStringList{};
    QTest::newRow("button 17 with nothing playing") << QStringList{"17 0 0"} << Ints{} << idle << QStringList{};
    QTest::newRow("button 18 plays the next scene")
        << QStringList{"5 0 0", "18 0 0"} << Ints{1} << idle << QStringList{"next 1"};
    // The remote's codes are laid out differently from the buttons': 16 is pause, 17 stop, 18 next
    // and 19 previous.
    QTest::newRow("remote 16 pauses") << QStringList{"0 16 0"} << Ints{} << QStringLiteral("1 50 50")
                                      << QStringList{"pause 1"};
    QTest::newRow("remote 17 stops") << QStringList{"0 7 0", "0 17 0"} << Ints{} << idle << QStringList{};
    QTest::newRow("remote 18 next") << QStringList{"0 7 0", "0 18 0"} << Ints{2} << idle << QStringList{"next 1"};
    QTest::newRow("remote 19 previous") << QStringList{"0 7 0", "0 19 0"} << Ints{0} << idle << QStringList{};
    // The masters move by 10 a step: 50, 60, 70 and back to 60. The zero poll is needed because
    // the same code twice in a row would count as held; 21 is a new code and acts without one.
    QTest::newRow("remote 20 and 21: speed")
        << QStringList{"0 20 0", "0 0 0", "0 20 0", "0 21 0"} << Ints{} << QStringLiteral("0 60 50") << QStringList{};
    // Here 23 lowers and 22 raises: 50, 40, 30 and back to 40.
    QTest::newRow("remote 22 and 23: level")
        << QStringList{"0 23 0", "0 0 0", "0 23 0", "0 22 0"} << Ints{} << QStringLiteral("0 50 40") << QStringList{};
    QTest::newRow("remote 7") << QStringList{"0 7 0"} << Ints{1} << idle << QStringList{};
    // Contact 2 and button 2 are both code 3, but each input is matched with its own field: the
    // contact starts scene 2 and the button starts scene 4.
    QTest::newRow("contact 3 starts the scene of contact 2")
        << QStringList{"0 0 3"} << Ints{2} << idle << QStringList{};
    QTest::newRow("contact 3 held acts once")
        << QStringList{"0 0 3", "0 17 0", "0 0 3"} << Ints{} << idle << QStringList{};
    QTest::newRow("a code no scene has") << QStringList{"9 0 0", "0 9 0", "0 0 9"} << Ints{} << idle << QStringList{};
}

// Sends the polls one after another to an open board and compares the active scene, the pause and
// master values, and the tool bar's signals.
void TestLiveWnd::deviceTriggers()
{
    QFETCH(QStringList, polls);
    QFETCH(Ints, scenes);
    QFETCH(QString, state);
    QFETCH(QStringList, signalLog);

    CLiveBoardRig rig;
    for (int n = 0; n < 5; ++n)
        rig.live.Scene(QStringLiteral("S%1").arg(n));
    QList<CScene *> &list = rig.live.show.scenes;
    // Buttons and contacts are stored one lower than the code that is polled: 4 answers to code 5.
    // The remote's number is used unchanged.
    list[0]->trigger.nButton = 4;
    list[1]->trigger.ucRemote = 7;
    list[2]->trigger.nContact = 2;
    list[3]->trigger.nButton = 15;
    list[4]->trigger.nButton = 2;
    CScene *pProgram = rig.live.Program(QStringLiteral("P"));
    // The program has the same button, remote and contact as some scenes, so it would start in
    // several rows if these inputs reached programs.
    pProgram->trigger.nButton = 4;
    pProgram->trigger.ucRemote = 7;
    pProgram->trigger.nContact = 2;
    CLiveWnd &board = rig.Open();
    CToolBarLog log(board.ToolBar());

    for (const QString &strPoll : polls) {
        const QStringList parts = strPoll.split(QLatin1Char(' '));
        board.OnDeviceTrigger(uchar(parts.at(0).toInt()), uchar(parts.at(1).toInt()), uchar(parts.at(2).toInt()));
        rig.Tick();
    }
    QCOMPARE(board.SceneButtons()->Active(), scenes);
    // Checked on the buttons and on the players, so a program started without its button showing
    // it is found too.
    QVERIFY(board.ProgramButtons()->Active().isEmpty());
    QVERIFY(rig.live.show.ProgramPlayers().isEmpty());
    const CShow &show = rig.live.show;
    QCOMPARE(QStringLiteral("%1 %2 %3")
                 .arg(show.IsPaused())
                 .arg(show.liveControl.nSpeedMaster)
                 .arg(show.liveControl.nLevelMaster),
             state);
    QCOMPARE(log.log, signalLog);
}

// ---------------------------------------------------------------- feedback

void TestLiveWnd::feedback()
{
    CLiveBoardRig rig;
    rig.live.Scene(QStringLiteral("S0"));
    rig.live.Scene(QStringLiteral("S1"));
    rig.live.Program(QStringLiteral("P0"));
    CLiveWnd &board = rig.Open();

    // Scenes and programs by index + 1, at once.
    board.SceneButtons()->ActivateItem(1);
    board.ProgramButtons()->ActivateItem(0);
    // Taken straight from the transport, so these two lines went out without waiting for the
    // server's timer. The empty Sent() that follows shows that nothing was held back.
    QStringList lines = rig.transport.TakeSent();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("127.0.0.2:")));
    QList<QJsonObject> sent = rig.Sent();
    QVERIFY(sent.isEmpty());

    board.SceneButtons()->ActivateItem(0);
    board.ToolBar()->OnPause();
    board.DimmerPart()->SetLevel(70);
    board.ToolBar()->OnNext();
    sent = rig.Sent();
    const QList<QJsonObject> commands = OfType(sent, 11);
    // Pause, the level and next come before one run of the timer, so they are merged into one
    // message with the final state.
    QCOMPARE(commands.size(), 1);
    const QJsonObject &last = commands.first();
    QCOMPARE(last.value("hold").toBool(), true);
    QCOMPARE(last.value("dim").toInt(), 70);
    QCOMPARE(last.value("speed").toInt(), 50);
    // Next is an action and not a lasting state, so the merged message reports it as false
    // although the button was used.
    QCOMPARE(last.value("next").toBool(), false);
    QCOMPARE(last.value("bo").toBool(), false);

    // The colour as the colour part reports it, with its W flag.
    board.ColorPart()->bWChan = true;
    // ApplyColor() also switches the override on, which clients see as "s"; the panel's bWChan
    // travels as "rgbw".
    board.ColorPart()->ApplyColor(1, 2, 3, 4);
    const QList<QJsonObject> colours = OfType(rig.Sent(), 10);
    QCOMPARE(colours.size(), 1);
    QCOMPARE(ColourOf(colours.first()), (Ints{1, 2, 3, 4}));
    QCOMPARE(colours.first().value("rgbw").toBool(), true);
    QCOMPARE(colours.first().value("s").toBool(), true);

    // Without a server every slot is silent.
    board.CloseBoard(false);
    // Empties what closing has sent, so the empty results below are about the board that was
    // opened without a server.
    rig.Sent();
    rig.Open(false);
    board.SceneButtons()->ActivateItem(1);
    board.ToolBar()->OnBlackOut();
    board.ColorPart()->ApplyColor(5, 6, 7, 8);
    QVERIFY(rig.Sent().isEmpty());
    QVERIFY(rig.transport.Sent().isEmpty());
}

QTEST_MAIN(TestLiveWnd)
#include "tst_livewnd.moc"
