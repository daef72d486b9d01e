/*
 * Exercises the live control panels (tool bar, dimmer, speed and colour) against a test show. A
 * test builds a CLiveRig first and its panels afterwards; the panels are handed no reference to
 * the show, yet their effect is read back from rig.show, its players and its scene levels. Table
 * rows describe user actions as short strings, which CPanels::Run turns into clicks or calls,
 * while the signals of the tool bar and the two masters land in one ordered log. Tests of the
 * output tick the rig by hand before they read a level.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "widgets/titlewnd.h"
#include "liverig.h"
#include "model/show/composition.h"
#include "show_ui/livecontrols.h"

namespace {

// Renders the icon at 48 by 48 and converts it to the format LivePicture uses, because QImage
// equality compares the format as well: the same pixels in two formats would count as different.
QImage IconImage(const QPushButton *pButton)
{
    return pButton->icon().pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Loads the expected picture unscaled, so the file must itself match the size of the rendered
// icon. A wrong name gives a null image, which differs from a drawn icon and fails the comparison.
QImage LivePicture(const QString &strName)
{
    return QImage(QStringLiteral(":/GDProject/Images/Live/%1.png").arg(strName)).convertToFormat(QImage::Format_ARGB32);
}

// The four panels with every signal written into one log.
struct CPanels
{
    // The members exist before this body runs, so signals sent while the panels build themselves
    // stay out of the log. The lambdas keep this, so the object has to stay at the address where
    // it was built.
    CPanels()
    {
        QObject::connect(&toolbar, &CLiveToolBarWnd::boChanged, [this](bool b) { Log("bo", b); });
        QObject::connect(&toolbar, &CLiveToolBarWnd::whiteChanged, [this](bool b) { Log("white", b); });
        QObject::connect(&toolbar, &CLiveToolBarWnd::nextChanged, [this](bool b) { Log("next", b); });
        QObject::connect(&toolbar, &CLiveToolBarWnd::pauseChanged, [this](bool b) { Log("pause", b); });
        QObject::connect(&dimmer, &CDimmerWnd::dimmerChanged, [this](int n) { Log("dimmer", n); });
        QObject::connect(&speed, &CSpeedWnd::speedChanged, [this](int n) { Log("speed", n); });
    }
    void Log(const char *pszName, int nValue)
    {
        // Switch signals arrive here as bool converted to int, so a black-out going on is logged
        // as "bo 1" and going off as "bo 0".
        log.append(QStringLiteral("%1 %2").arg(QLatin1String(pszName)).arg(nValue));
    }
    // "blackout", "beamon", "next", "pause", "<dimmer|speed> <set N|up|down|default>".
    void Run(const QString &strOperation)
    {
        // "dimmer set 95" becomes the words "dimmer", "set" and "95". A tool bar operation must
        // match the whole string; anything else needs at least two words, since words.at(1) is
        // read below.
        const QStringList words = strOperation.split(QLatin1Char(' '));
        if (strOperation == QLatin1String("blackout"))
            toolbar.BlackOutButton()->click();
        else if (strOperation == QLatin1String("beamon"))
            toolbar.BeamOnButton()->click();
        else if (strOperation == QLatin1String("next"))
            toolbar.NextButton()->click();
        else if (strOperation == QLatin1String("pause"))
            toolbar.PauseButton()->click();
        else {
            // Any first word other than "dimmer" selects the speed panel. The cast gives the
            // conditional a common type, as the two panel classes differ.
            CMasterWnd *pMaster = words.at(0) == QLatin1String("dimmer") ? static_cast<CMasterWnd *>(&dimmer) : &speed;
            // An unlisted second word falls through to the default button, so a misspelt verb in a
            // row acts as "default" and does not fail by itself.
            if (words.at(1) == QLatin1String("set"))
                pMaster->SetLevel(words.at(2).toInt());
            else if (words.at(1) == QLatin1String("up"))
                pMaster->StepUp();
            else if (words.at(1) == QLatin1String("down"))
                pMaster->StepDown();
            else
                QTest::mouseClick(pMaster->DefaultButton(), Qt::LeftButton);
        }
    }

    CLiveToolBarWnd toolbar;
    CDimmerWnd dimmer;
    CSpeedWnd speed;
    QStringList log;
};

} // namespace

// QtTest runs the private slots as tests and takes the rows of a test from the slot with the same
// name plus "_data", so the two names must be changed together.
class TestLiveControls : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void nextMovesToTheNextLiveScene();
    void panelLayout();
    void colourOverride();
    void output_data();
    void output();
    void levelMasterDuringAFade();
    void retranslate();
};

// Each row gives the operations, the exact log they must leave and the final state. Masters that a
// row does not touch are expected at their starting value of 50.
void TestLiveControls::operations_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("signalLog");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("levelMaster");
    QTest::addColumn<int>("speedMaster");

    // The log holds no "white 0": beam on is cleared by black-out without a signal of its own. The
    // next row expects the same the other way round.
    QTest::newRow("black-out switches beam on off")
        << QStringList{"beamon", "blackout"} << QStringList{"white 1", "bo 1"} << true << false << false << 50 << 50;
    QTest::newRow("beam on switches black-out off")
        << QStringList{"blackout", "beamon"} << QStringList{"bo 1", "white 1"} << false << true << false << 50 << 50;
    QTest::newRow("black-out twice") << QStringList{"blackout", "blackout"} << QStringList{"bo 1", "bo 0"} << false
                                     << false << false << 50 << 50;
    QTest::newRow("pause") << QStringList{"pause"} << QStringList{"pause 1"} << false << false << true << 50 << 50;
    QTest::newRow("pause twice") << QStringList{"pause", "pause"} << QStringList{"pause 1", "pause 0"} << false << false
                                 << false << 50 << 50;
    QTest::newRow("next with nothing playing")
        << QStringList{"next"} << QStringList{"next 1"} << false << false << false << 50 << 50;
    // SetLevel logs once. A step that changes the level logs twice and a step at the limit once,
    // so 95 gives "95", then "100" twice for the first step and "100" once for the second.
    QTest::newRow("dimmer 95 up twice") << QStringList{"dimmer set 95", "dimmer up", "dimmer up"}
                                        << QStringList{"dimmer 95", "dimmer 100", "dimmer 100", "dimmer 100"} << false
                                        << false << false << 100 << 50;
    QTest::newRow("speed 5 down") << QStringList{"speed set 5", "speed down"}
                                  << QStringList{"speed 5", "speed 0", "speed 0"} << false << false << false << 50 << 0;
    QTest::newRow("level clamped high") << QStringList{"dimmer set 150"} << QStringList{"dimmer 100"} << false << false
                                        << false << 100 << 50;
    QTest::newRow("level clamped low") << QStringList{"dimmer set -5"} << QStringList{"dimmer 0"} << false << false
                                       << false << 0 << 50;
    QTest::newRow("default at 50") << QStringList{"dimmer default"} << QStringList{"dimmer 50"} << false << false
                                   << false << 50 << 50;
    // The default button follows the same pattern as a step: from 70 it logs 50 twice, while in
    // the row above, already at 50, it logs once.
    QTest::newRow("default from 70") << QStringList{"dimmer set 70", "dimmer default"}
                                     << QStringList{"dimmer 70", "dimmer 50", "dimmer 50"} << false << false << false
                                     << 50 << 50;
    QTest::newRow("speed default from 20")
        << QStringList{"speed set 20", "speed default"} << QStringList{"speed 20", "speed 50", "speed 50"} << false
        << false << false << 50 << 50;
}

void TestLiveControls::operations()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, signalLog);
    QFETCH(bool, black);
    QFETCH(bool, full);
    QFETCH(bool, paused);
    QFETCH(int, levelMaster);
    QFETCH(int, speedMaster);

    CLiveRig rig;
    CPanels panels;
    for (const QString &strOperation : operations)
        panels.Run(strOperation);
    // The list is compared as a whole, so an extra, missing or reordered signal fails the row even
    // if the final state is right.
    QCOMPARE(panels.log, signalLog);
    const CLiveControl &live = rig.show.liveControl;
    QCOMPARE(live.bBlack, black);
    QCOMPARE(live.bFull, full);
    QCOMPARE(rig.show.IsPaused(), paused);
    QCOMPARE(live.nLevelMaster, levelMaster);
    QCOMPARE(live.nSpeedMaster, speedMaster);
    // The sliders are checked beside the model, so a clamped value such as 150 must show as 100 in
    // both places.
    QCOMPARE(panels.dimmer.Slider()->GetValue(), levelMaster);
    QCOMPARE(panels.speed.Slider()->GetValue(), speedMaster);
    QVERIFY(!rig.show.Player());
    // The icons follow the flags.
    QCOMPARE(IconImage(panels.toolbar.BlackOutButton()), LivePicture(black ? "BlackOutSel" : "BlackOut"));
    QCOMPARE(IconImage(panels.toolbar.BeamOnButton()), LivePicture(full ? "BeamOnSel" : "BeamOn"));
    QCOMPARE(IconImage(panels.toolbar.PauseButton()), LivePicture(paused ? "PauseSel" : "Pause"));
}

// "Off" sits between A and C but is not live, so next must skip it. Active() gives positions in
// the show's full scene list, which is why C is 2 and not 1.
void TestLiveControls::nextMovesToTheNextLiveScene()
{
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"));
    CScene *pOff = rig.Scene(QStringLiteral("Off"));
    pOff->SetLiveEnabled(false);
    CScene *pC = rig.Scene(QStringLiteral("C"), 70);
    auto pBoard = rig.Board(false);
    CPanels panels;
    pBoard->ActivateItem(0);
    panels.Run(QStringLiteral("next"));
    QCOMPARE(rig.show.Player()->pScene, pC);
    QCOMPARE(pBoard->Active(), QList<int>{2});
    QCOMPARE(panels.log, QStringList{"next 1"});
    rig.Tick();
    QCOMPARE(rig.Level(pC), 70);
    // And round again, silently.
    panels.toolbar.NextSilently();
    // C is the last scene, so the step wraps round to A. The log still has its single entry from
    // the clicked button.
    QCOMPARE(rig.show.Player()->pScene, pA);
    QCOMPARE(panels.log, QStringList{"next 1"});
}

void TestLiveControls::panelLayout()
{
    CLiveRig rig;
    CPanels panels;
    QCOMPARE(panels.toolbar.height(), 80);
    for (QPushButton *pButton : {panels.toolbar.BlackOutButton(), panels.toolbar.BeamOnButton(),
                                 panels.toolbar.NextButton(), panels.toolbar.PauseButton()}) {
        QCOMPARE(pButton->size(), QSize(60, 60));
        QCOMPARE(pButton->iconSize(), QSize(48, 48));
        QVERIFY(pButton->text().isEmpty());
    }
    QCOMPARE(panels.dimmer.DefaultButton()->width(), 40);
    QVERIFY(!panels.dimmer.DefaultButton()->icon().isNull());
    QCOMPARE(panels.dimmer.Slider()->GetSpinBox()->maximum(), 100);
    QCOMPARE(panels.speed.Slider()->GetValue(), 50);
    QCOMPARE(panels.dimmer.Title()->Title(), QStringLiteral("Dimmer"));
    QCOMPARE(panels.speed.Title()->Title(), QStringLiteral("Speed"));
}

// The picker's signal is emitted directly, which drives the colour panel without changing the
// colour the picker itself holds. That is why the last part compares with GetColor() and not with
// 10, 20, 30, 40.
void TestLiveControls::colourOverride()
{
    CLiveRig rig;
    rig.show.liveControl.bLiveMode = false;
    CColorWnd colour;
    colour.bWChan = true;
    QSignalSpy spy(&colour, &CColorWnd::colorChanged);
    CLiveControl &live = rig.show.liveControl;

    // Outside Live mode the picker changes nothing.
    emit colour.Picker()->colorChanged(10, 20, 30, 40);
    QVERIFY(!live.bColorOverride);
    QVERIFY(!colour.CheckBox()->isChecked());
    QVERIFY(spy.isEmpty());

    live.bLiveMode = true;
    emit colour.Picker()->colorChanged(10, 20, 30, 40);
    QVERIFY(live.bColorOverride);
    QVERIFY(colour.CheckBox()->isChecked());
    QCOMPARE(QList<int>({live.ucOverrideR, live.ucOverrideG, live.ucOverrideB, live.ucOverrideW}),
             QList<int>({10, 20, 30, 40}));
    QVERIFY(!spy.isEmpty());
    // The arguments are red, green, blue and white, then the panel's bWChan, then whether the
    // override is on. The spy is checked for entries first because last() needs one.
    QCOMPARE(spy.last(), (QList<QVariant>{QVariant::fromValue<uchar>(10), QVariant::fromValue<uchar>(20),
                                          QVariant::fromValue<uchar>(30), QVariant::fromValue<uchar>(40), true, true}));

    colour.CheckBox()->setChecked(false);
    QVERIFY(!live.bColorOverride);
    QCOMPARE(spy.last(), (QList<QVariant>{QVariant::fromValue<uchar>(0), QVariant::fromValue<uchar>(0),
                                          QVariant::fromValue<uchar>(0), QVariant::fromValue<uchar>(0), true, false}));

    // Checking again applies the picker's own colour.
    colour.CheckBox()->setChecked(true);
    const RgbwColor picked = colour.Picker()->GetColor();
    QVERIFY(live.bColorOverride);
    QCOMPARE(live.ucOverrideR, picked.ucR);
    QCOMPARE(live.ucOverrideW, picked.ucW);
    QCOMPARE(spy.last().at(5).toBool(), true);
}

void TestLiveControls::output_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("level");
    QTest::newRow("black-out") << QStringLiteral("blackout") << 0;
    QTest::newRow("beam on") << QStringLiteral("beamon") << 255;
    // The expected value comes from ApplyLevelMaster itself, so this row proves that the master
    // reaches the scene's output, not that the function's arithmetic is right.
    QTest::newRow("level master 75") << QStringLiteral("dimmer set 75") << int(ApplyLevelMaster(120, 75));
    QTest::newRow("level master 0") << QStringLiteral("dimmer set 0") << 0;
    QTest::newRow("speed master leaves levels") << QStringLiteral("speed set 90") << 120;
}

void TestLiveControls::output()
{
    QFETCH(QString, operation);
    QFETCH(int, level);
    CLiveRig rig;
    CScene *pA = rig.Scene(QStringLiteral("A"), 120);
    auto pBoard = rig.Board(false);
    CPanels panels;
    pBoard->ActivateItem(0);
    // This tick establishes 120 as the level before the operation, so that a row expecting 0 or
    // 255 shows a real change.
    rig.Tick();
    QCOMPARE(rig.Level(pA), 120);
    panels.Run(operation);
    rig.Tick();
    QCOMPARE(rig.Level(pA), level);
}

// Each variant runs in a rig of its own, so all four go through the same 20 ticks and differ just
// in the operation that follows.
void TestLiveControls::levelMasterDuringAFade()
{
    // A scene fading its dimmer from 0 to 200 in a second, 500 ms in, then
    // one operation and one more tick.
    const auto run = [](const QString &strOperation, int nTicks) {
        CLiveRig rig;
        CScene *pA = rig.Scene(QStringLiteral("A"), 200, 1000, 1000);
        // A live start fades in by the scene fade.
        pA->SetSceneFade(1000);
        auto pBoard = rig.Board(false);
        CPanels panels;
        pBoard->ActivateItem(0);
        // Twenty ticks for 500 ms means 25 ms per tick.
        for (int i = 0; i < 20; ++i)
            rig.Tick();
        const int nBefore = rig.Level(pA);
        if (!strOperation.isEmpty())
            panels.Run(strOperation);
        for (int i = 0; i < nTicks; ++i)
            rig.Tick();
        return std::make_pair(nBefore, rig.Level(pA));
    };
    const auto plain = run(QString(), 1);
    // The comparisons below need a level strictly inside the fade; at 0 or at the full 200 the
    // fade would no longer be moving.
    QVERIFY(plain.first > 0 && plain.second < 200);
    QVERIFY(plain.second > plain.first);
    // The new master shows in the very next output: up for 75, down for 25.
    const auto raised = run(QStringLiteral("dimmer set 75"), 1);
    QCOMPARE(raised.first, plain.first);
    // Compared with the plain run's second level, because the fade alone already lifts the level
    // within that tick. For 25 the test is stricter: the level must fall below where it stood
    // before the tick.
    QVERIFY2(raised.second > plain.second, qPrintable(QStringLiteral("%1 %2").arg(raised.second).arg(plain.second)));
    const auto lowered = run(QStringLiteral("dimmer set 25"), 1);
    QVERIFY2(lowered.second < plain.first, qPrintable(QStringLiteral("%1 %2").arg(lowered.second).arg(plain.first)));
    // Pause holds the level however long it lasts.
    const auto paused = run(QStringLiteral("pause"), 8);
    QCOMPARE(paused.second, paused.first);
}

// The texts are emptied first, so finding them again proves that Retranslate() set them and not
// the constructor.
void TestLiveControls::retranslate()
{
    CLiveRig rig;
    CColorWnd colour;
    QCOMPARE(colour.Title()->Title(), QStringLiteral("Color"));
    QCOMPARE(colour.CheckBox()->text(), QStringLiteral("Live color"));
    colour.Title()->SetTitle(QString());
    colour.CheckBox()->setText(QString());
    colour.Retranslate();
    QCOMPARE(colour.Title()->Title(), QStringLiteral("Color"));
    QCOMPARE(colour.CheckBox()->text(), QStringLiteral("Live color"));
}

// The macro creates the QApplication that widgets need. The .moc include has to follow the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestLiveControls)
#include "tst_livecontrols.moc"
