// The colour page: what a press on the wheel picks, the switch, the R, G, B
// and W controls, the command buttons, the view icons, and that colours and
// commands from the desktop (SetState) never emit anything. Also the wheel
// picture against the arithmetic that picks colours.
#include "clientcalllog.h"
#include "colormath/colormath.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/commandwnd.h"
#include "remote/slider.h"
#include "remote/tabrinosliderctrl.h"

#include <QtTest>

namespace {

// The page with every signal of it, its wheel, command buttons and
// controls in one log.
struct Fixture
{
    // The log is declared before the page, so it is destroyed after it and still exists if a
    // signal arrives while the page is being torn down. The two references below are initialised
    // from the page and therefore have to stay after it.
    CClientCallLog log;
    tabrino::CColorPicker picker;
    tabrino::CColorCircle &wheel = *picker.Wheel();
    CCommandWnd &commands = *picker.CommandButtons();

    Fixture()
    {
        // The page gets a size but is not shown. Scenarios send their events straight to the child
        // widgets, so no window has to appear first.
        picker.resize(800, 480);
        // These connections name no receiver object, so Qt calls the lambdas directly during the
        // emit. The order of the log lines is therefore the order of the signals, and the expected
        // lists depend on that.
        QObject::connect(&picker, &tabrino::CColorPicker::colorChanged,
                         [this](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW) {
                             log.Add(QStringLiteral("color %1 %2 %3 %4").arg(ucR).arg(ucG).arg(ucB).arg(ucW));
                         });
        QObject::connect(&picker, &tabrino::CColorPicker::mousePressed,
                         [this] { log.Add(QStringLiteral("page pressed")); });
        QObject::connect(&wheel, &tabrino::CColorCircle::mousePressed,
                         [this] { log.Add(QStringLiteral("wheel pressed")); });
        QObject::connect(&wheel, &tabrino::CColorCircle::colorStateChanged,
                         [this](bool bState) { log.Add(QStringLiteral("colorstate %1").arg(int(bState))); });
        QObject::connect(&commands, &CCommandWnd::mousePressed,
                         [this] { log.Add(QStringLiteral("commands pressed")); });
        QObject::connect(&commands, &CCommandWnd::whiteChanged,
                         [this](bool b) { log.Add(QStringLiteral("white %1").arg(int(b))); });
        QObject::connect(&commands, &CCommandWnd::blackChanged,
                         [this](bool b) { log.Add(QStringLiteral("black %1").arg(int(b))); });
        QObject::connect(&commands, &CCommandWnd::nextChanged,
                         [this](bool b) { log.Add(QStringLiteral("next %1").arg(int(b))); });
        QObject::connect(&commands, &CCommandWnd::pauseChanged,
                         [this](bool b) { log.Add(QStringLiteral("pause %1").arg(int(b))); });
        QObject::connect(picker.DimmerControl(), &tabrino::CSliderCtrl::valueChanged,
                         [this](int v) { log.Add(QStringLiteral("dimmer %1").arg(v)); });
        QObject::connect(picker.SpeedControl(), &tabrino::CSliderCtrl::valueChanged,
                         [this](int v) { log.Add(QStringLiteral("speed %1").arg(v)); });
    }

    // Wheel coordinates, not page coordinates, because presses and moves are sent to the wheel
    // itself.
    QPoint Centre() const { return wheel.Centre(); }
};

// Sends a move as part of a drag: no button caused the event, but the left one is reported as
// held. That stays so even after a release step, so a widget that goes by the button state alone
// would go on picking. The event may live on the stack because sendEvent handles it before
// returning.
void Move(QWidget *pWidget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), pWidget->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

// Reads the position of a press, move or release step. The parts are separated by spaces, so with
// the centre at 210,210 "c 0 -190" becomes 210,20, while "25 370" is taken as it stands. A part
// that is absent or no number counts as 0.
QPoint ParsePoint(const QString &strText, const QPoint &centre)
{
    // "c+dx+dy" or "c-dx+dy": relative to the wheel's centre; else "x y".
    const QStringList lstParts = strText.split(QLatin1Char(' '));
    if (lstParts.value(0) == QLatin1String("c"))
        return centre + QPoint(lstParts.value(1).toInt(), lstParts.value(2).toInt());
    return QPoint(lstParts.value(0).toInt(), lstParts.value(1).toInt());
}

// Carries out one step of a scenario. The first word chooses the action and the rest are its
// arguments. Some steps act on the widgets, others (wheel, levels, buttons, view) write the
// current state into the same log, so state and signals can be compared in one sequence. Returns
// false for an unknown word, which makes a mistyped step fail the test instead of passing
// unnoticed.
bool Apply(Fixture &f, const QString &strStep)
{
    const QString strWord = strStep.section(QLatin1Char(' '), 0, 0);
    const QString strRest = strStep.section(QLatin1Char(' '), 1);
    const QStringList lstArgs = strRest.split(QLatin1Char(' '));
    // An argument that is absent reads as 0, because value() gives an empty string beyond the end
    // of the list.
    const auto Arg = [&lstArgs](int i) { return lstArgs.value(i).toInt(); };
    if (strWord == QLatin1String("press")) {
        // Press, move and release are separate steps so that a scenario can look at the page in
        // the middle of a drag, or move without having pressed.
        QTest::mousePress(&f.wheel, Qt::LeftButton, {}, ParsePoint(strRest, f.Centre()));
    } else if (strWord == QLatin1String("move")) {
        Move(&f.wheel, ParsePoint(strRest, f.Centre()));
    } else if (strWord == QLatin1String("release")) {
        QTest::mouseRelease(&f.wheel, Qt::LeftButton, {}, ParsePoint(strRest, f.Centre()));
    } else if (strWord == QLatin1String("switch")) {
        // The place is asked from the wheel, so the step follows the switch if the layout changes;
        // geometry() holds the fixed numbers.
        QTest::mousePress(&f.wheel, Qt::LeftButton, {}, f.wheel.SwitchRect().center());
        QTest::mouseRelease(&f.wheel, Qt::LeftButton, {}, f.wheel.SwitchRect().center());
    } else if (strWord == QLatin1String("colorview")) {
        QTest::mouseClick(&f.wheel, Qt::LeftButton, {}, f.wheel.ColorViewRect().center());
    } else if (strWord == QLatin1String("commandsview")) {
        QTest::mouseClick(&f.wheel, Qt::LeftButton, {}, f.wheel.CommandsViewRect().center());
    } else if (strWord.startsWith(QLatin1String("cmd"))) {
        // cmd <button>: a tap; cmdpress, cmdmove and cmdrelease <button>
        // [dx dy]: one part of it, dx, dy away from the button's centre.
        const QRect rects[] = {CCommandWnd::WhiteRect(), CCommandWnd::BlackRect(), CCommandWnd::NextRect(),
                               CCommandWnd::PauseRect()};
        // The names stand in the same order as the rectangles above, since the index found here
        // picks the rectangle. Change both lists together.
        const QStringList lstNames{"white", "black", "next", "pause"};
        const QStringList lstArgs = strRest.split(QLatin1Char(' '));
        const QString &strName = lstArgs.value(0);
        // A name outside the list, such as "none", gives the point 5,5, which the scenarios use as
        // a place on the widget that hits no button. The offset is added afterwards: "white 0 9"
        // is 9 pixels below the centre of white, and without offsets it is the centre itself.
        const QPoint pos = (lstNames.contains(strName) ? rects[lstNames.indexOf(strName)].center() : QPoint(5, 5)) +
                           QPoint(lstArgs.value(1).toInt(), lstArgs.value(2).toInt());
        if (strWord == QLatin1String("cmd")) {
            QTest::mouseClick(&f.commands, Qt::LeftButton, {}, pos);
        } else if (strWord == QLatin1String("cmdpress")) {
            QTest::mousePress(&f.commands, Qt::LeftButton, {}, pos);
        } else if (strWord == QLatin1String("cmdmove")) {
            // Like Move(), this reports the left button as held during the move.
            QMouseEvent move(QEvent::MouseMove, pos, f.commands.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&f.commands, &move);
        } else if (strWord == QLatin1String("cmdrelease")) {
            QTest::mouseRelease(&f.commands, Qt::LeftButton, {}, pos);
        } else {
            return false;
        }
    } else if (strWord == QLatin1String("rslider") || strWord == QLatin1String("wslider")) {
        // What a finger on the slider does: it stands at the value and says so.
        tabrino::CSliderCtrl *pControl =
            strWord.startsWith(QLatin1Char('r')) ? f.picker.RedControl() : f.picker.WhiteControl();
        // The value is set first, so whoever reads the slider while handling the signal finds the
        // new one. The signal is then emitted from here, which works because Qt signals are public
        // members.
        pControl->Slider()->SetValue(Arg(0));
        emit pControl->Slider()->valueChanged(Arg(0));
    } else if (strWord == QLatin1String("dimmermax")) {
        // The press alone is enough for the max button; the scenario expects its value without a
        // release.
        QTest::mousePress(f.picker.DimmerControl(), Qt::LeftButton, {}, f.picker.DimmerControl()->MaxArea().center());
    } else if (strWord == QLatin1String("state")) {
        // state rgbw on r g b w dim speed white black pause
        CRemoteColor color;
        // The eleven numbers are used by position. One left out shifts those after it and leaves
        // the last at 0, without an error.
        color.bRgbw = Arg(0) != 0;
        color.bOn = Arg(1) != 0;
        color.nRed = Arg(2);
        color.nGreen = Arg(3);
        color.nBlue = Arg(4);
        color.nWhite = Arg(5);
        CRemoteCommands remote;
        // Dimmer and speed arrive as percentages, while the controls show levels up to 256: 50 is
        // shown as 128 and 100 as 256.
        remote.nDimmer = Arg(6);
        remote.nSpeed = Arg(7);
        remote.bWhite = Arg(8) != 0;
        remote.bBlackout = Arg(9) != 0;
        remote.bPause = Arg(10) != 0;
        // Set in every state step on purpose. The expected lines show next=0 after such a step
        // when nobody holds the button, which proves that the page does not take this field over.
        remote.bNext = true;
        f.picker.SetState(color, remote);
    } else if (strWord == QLatin1String("wheel")) {
        // Reads hue, saturation and value as well as the resulting colour, so a scenario can tell
        // a wrong position on the wheel from a wrong conversion.
        f.log.Add(QStringLiteral("wheel h=%1 s=%2 v=%3 rgb=%4,%5,%6 on=%7")
                      .arg(f.wheel.Hue())
                      .arg(f.wheel.Saturation())
                      .arg(f.wheel.Value())
                      .arg(f.wheel.Color().red())
                      .arg(f.wheel.Color().green())
                      .arg(f.wheel.Color().blue())
                      .arg(int(f.wheel.IsColorOn())));
    } else if (strWord == QLatin1String("levels")) {
        f.log.Add(QStringLiteral("levels r=%1 g=%2 b=%3 w=%4 dim=%5 speed=%6")
                      .arg(f.picker.RedControl()->Level())
                      .arg(f.picker.GreenControl()->Level())
                      .arg(f.picker.BlueControl()->Level())
                      .arg(f.picker.WhiteControl()->Level())
                      .arg(f.picker.DimmerControl()->Level())
                      .arg(f.picker.SpeedControl()->Level()));
    } else if (strWord == QLatin1String("buttons")) {
        // For next this is whether the button is held down at the moment, not a lasting state as
        // with the other three.
        f.log.Add(QStringLiteral("buttons white=%1 black=%2 next=%3 pause=%4")
                      .arg(int(f.commands.IsWhite()))
                      .arg(int(f.commands.IsBlack()))
                      .arg(int(f.commands.IsNext()))
                      .arg(int(f.commands.IsPause())));
    } else if (strWord == QLatin1String("view")) {
        // isHidden() asks whether the widget itself was hidden. isVisible() would be false for
        // every control here, because the page is not shown.
        const bool bColorShown = !f.picker.RedControl()->isHidden() && !f.picker.WhiteControl()->isHidden();
        const bool bCommandsShown =
            !f.commands.isHidden() && !f.picker.DimmerControl()->isHidden() && !f.picker.SpeedControl()->isHidden();
        // The two flags are printed side by side, commands view first: 01 is the colour view and
        // 10 the commands view. They are logged next to what is really hidden so that a flag and
        // the widgets cannot drift apart unnoticed.
        f.log.Add(QStringLiteral("view colour=%1 commands=%2 flags=%3%4")
                      .arg(int(bColorShown))
                      .arg(int(bCommandsShown))
                      .arg(int(f.picker.IsCommandsView()))
                      .arg(int(f.wheel.IsColorView())));
    } else {
        return false;
    }
    return true;
}

} // namespace

// QTest calls the private slots as test functions. A slot ending in _data fills the table for the
// one with the same name, which then runs once per row.
class TestColorPage : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void geometry();
    void wheelPicture_data();
    void wheelPicture();
};

// Every row is a list of steps for Apply() and the complete log they have to produce. To add a
// row, list the signals as well as the state lines, in the order they happen.
void TestColorPage::scenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // Level 128 is the middle of the 0 to 256 range. Reading the state must not add a signal line
    // of its own.
    QTest::newRow("the page starts white, off, in the colour view")
        << QStringList{"wheel", "levels", "buttons", "view"}
        << QStringList{"wheel h=0 s=0 v=255 rgb=255,255,255 on=0", "levels r=255 g=255 b=255 w=0 dim=128 speed=128",
                       "buttons white=0 black=0 next=0 pause=0", "view colour=1 commands=0 flags=01"};
    // y grows downwards, so -190 is up. The distance equals the radius of the wheel, which gives
    // saturation 255. Hue 90 is halfway between yellow (255,255,0) and green (0,255,0), so red is
    // 127.5, cut to 127. The press also turns the colour on and moves the R, G and B controls.
    QTest::newRow("190 pixels above the centre: hue 90, full saturation")
        << QStringList{"press c 0 -190", "wheel", "levels"}
        << QStringList{"wheel pressed", "color 127 255 0 0", "wheel h=90 s=255 v=255 rgb=127,255,0 on=1",
                       "levels r=127 g=255 b=0 w=0 dim=128 speed=128"};
    QTest::newRow("190 pixels left of the centre: hue 180")
        << QStringList{"press c -190 0", "wheel"}
        << QStringList{"wheel pressed", "color 0 255 255 0", "wheel h=180 s=255 v=255 rgb=0,255,255 on=1"};
    // Hue 270 is halfway between blue at 240 and magenta at 300, so red is again cut to 127.
    QTest::newRow("190 pixels below the centre: hue 270")
        << QStringList{"press c 0 190", "wheel"}
        << QStringList{"wheel pressed", "color 127 0 255 0", "wheel h=270 s=255 v=255 rgb=127,0,255 on=1"};
    // At distance 0 there is no direction. The page reports hue 0 with saturation 0, and still
    // sends the colour and switches on.
    QTest::newRow("the centre: white") << QStringList{"press c 0 0", "wheel", "levels"}
                                       << QStringList{"wheel pressed", "color 255 255 255 0",
                                                      "wheel h=0 s=0 v=255 rgb=255,255,255 on=1",
                                                      "levels r=255 g=255 b=255 w=0 dim=128 speed=128"};
    // 25,370 is 185 left of and 160 below the centre, about 245 pixels away and so beyond the
    // radius of 190. The press is announced, but no drag begins, and the move into the circle that
    // follows picks nothing.
    QTest::newRow("a corner of the wheel rectangle outside the circle does nothing")
        << QStringList{"press 25 370", "move c 0 -100", "release c 0 -100", "press 395 100", "wheel"}
        << QStringList{"wheel pressed", "wheel pressed", "wheel h=0 s=0 v=255 rgb=255,255,255 on=0"};
    // 100 of 190 pixels give saturation 134, hence 255,121,121. Once the drag has begun inside,
    // points 300 pixels out keep their hue and are held at saturation 255. The release sends no
    // further colour, and the move after it is ignored although it still reports the left button
    // as held.
    QTest::newRow("a drag from inside to outside keeps full saturation")
        << QStringList{"press c 100 0", "move c 0 -300", "move c -300 0", "release c -300 0", "move c 0 100", "wheel"}
        << QStringList{"wheel pressed", "color 255 121 121 0", "color 127 255 0 0", "color 0 255 255 0",
                       "wheel h=180 s=255 v=255 rgb=0,255,255 on=1"};
    // Switching on is told by the colour signal alone; there is no "colorstate 1". Switching off
    // sends no colour, and the wheel keeps the one it had.
    QTest::newRow("switch on sends the colour, off only says off")
        << QStringList{"switch", "wheel", "switch", "wheel"}
        << QStringList{"wheel pressed", "color 255 255 255 0", "wheel h=0 s=0 v=255 rgb=255,255,255 on=1",
                       "wheel pressed", "colorstate 0",        "wheel h=0 s=0 v=255 rgb=255,255,255 on=0"};
    QTest::newRow("picking while off switches on without a state signal")
        << QStringList{"press c 190 0", "wheel"}
        << QStringList{"wheel pressed", "color 255 0 0 0", "wheel h=0 s=255 v=255 rgb=255,0,0 on=1"};
    // The show has no white channels: W shows the 0 that goes out, and a
    // finger on it changes nothing.
    QTest::newRow("without white, W stays at 0 and sends nothing")
        << QStringList{"press c 190 0", "release c 190 0", "wslider 100", "wheel", "levels"}
        << QStringList{"wheel pressed", "color 255 0 0 0", "wheel h=0 s=255 v=255 rgb=255,0,0 on=1",
                       "levels r=255 g=0 b=0 w=0 dim=128 speed=128"};
    QTest::newRow("a show that loses its white channels shows and sends W 0")
        << QStringList{"state 1 1 10 20 30 40 50 50 0 0 0", "levels", "state 0 1 10 20 30 40 50 50 0 0 0", "levels",
                       "rslider 50"}
        << QStringList{"levels r=10 g=20 b=30 w=40 dim=128 speed=128", "levels r=10 g=20 b=30 w=0 dim=128 speed=128",
                       "color 50 20 30 0"};
    // The largest part is 30 and the smallest 10, so the saturation is 20/30 of 255 = 170 and the
    // hue 240 - 30 = 210. R, G and B go out exactly as received, with the white byte changed to
    // 100.
    QTest::newRow("with white, W sends the unchanged colour with the white byte")
        << QStringList{"state 1 1 10 20 30 40 50 50 0 0 0", "wslider 100", "wheel", "levels"}
        << QStringList{"color 10 20 30 100", "wheel h=210 s=170 v=30 rgb=10,20,30 on=1",
                       "levels r=10 g=20 b=30 w=100 dim=128 speed=128"};
    // The value 9 arrives while the wheel is pressed, so it sends nothing and the wheel stays
    // white. The first move, with nothing held, goes out at once.
    QTest::newRow("R, G or B moved sends the new colour; ignored while the wheel is held")
        << QStringList{"rslider 0", "press c 0 0", "rslider 9", "release c 0 0", "wheel"}
        << QStringList{"color 0 255 255 0", "wheel pressed", "color 255 255 255 0",
                       "wheel h=0 s=0 v=255 rgb=255,255,255 on=1"};
    // White 77 is shown as 0 because the first state has no white channels, while 33 appears in
    // the second, which has them. Speed 7 percent is 17.92 of 256, shown as 18. An emitted signal
    // would show up as an extra line between the state lines.
    QTest::newRow("SetState emits nothing")
        << QStringList{"state 0 1 255 0 0 77 0 50 1 0 1",  "wheel", "levels", "buttons",
                       "state 1 0 0 0 255 33 100 7 0 1 0", "wheel", "levels", "buttons"}
        << QStringList{"wheel h=0 s=255 v=255 rgb=255,0,0 on=1",     "levels r=255 g=0 b=0 w=0 dim=0 speed=128",
                       "buttons white=1 black=0 next=0 pause=1",     "wheel h=240 s=255 v=255 rgb=0,0,255 on=0",
                       "levels r=0 g=0 b=255 w=33 dim=256 speed=18", "buttons white=0 black=1 next=0 pause=0"};
    // The second number is the largest int, so the limit has to be applied before scaling:
    // multiplying it by 256 would overflow an int.
    QTest::newRow("percentages outside 0-100 take the nearest end")
        << QStringList{"state 0 0 1 2 3 4 -5 2147483647 0 0 0", "levels"}
        << QStringList{"levels r=1 g=2 b=3 w=0 dim=0 speed=256"};
    // 300 becomes 255, -4 becomes 0 and 999 becomes 255 before the hue is worked out. For
    // 255,0,128 that is 329.88, cut to 329.
    QTest::newRow("colour values outside 0-255 are shown at the nearest end")
        << QStringList{"state 1 1 300 -4 128 999 50 50 0 0 0", "wheel", "levels"}
        << QStringList{"wheel h=329 s=255 v=255 rgb=255,0,128 on=1", "levels r=255 g=0 b=128 w=255 dim=128 speed=128"};
    // When black goes on, white goes out without a "white 0" signal, and the other way round. A
    // receiver has to draw that conclusion itself. Only a second tap on the lit button says 0.
    QTest::newRow("white and black exclude each other")
        << QStringList{"cmd white", "buttons", "cmd black", "buttons", "cmd white", "cmd white", "buttons"}
        << QStringList{"commands pressed",
                       "white 1",
                       "buttons white=1 black=0 next=0 pause=0",
                       "commands pressed",
                       "black 1",
                       "buttons white=0 black=1 next=0 pause=0",
                       "commands pressed",
                       "white 1",
                       "commands pressed",
                       "white 0",
                       "buttons white=0 black=0 next=0 pause=0"};
    // Pressing next lights it but does not send anything yet. "next 1" comes with the release, and
    // no "next 0" follows. The last tap, on no button, is still announced as a press.
    QTest::newRow("next shows pressed while held and goes out on release; pause toggles")
        << QStringList{"cmdpress next", "buttons",   "cmdrelease next", "buttons",
                       "cmd pause",     "cmd pause", "cmd none",        "buttons"}
        << QStringList{"commands pressed", "buttons white=0 black=0 next=1 pause=0",
                       "next 1",           "buttons white=0 black=0 next=0 pause=0",
                       "commands pressed", "pause 1",
                       "commands pressed", "pause 0",
                       "commands pressed", "buttons white=0 black=0 next=0 pause=0"};
    // The button is held while the state arrives, and it has to stay lit until the finger lifts.
    // White, which the state does carry, changes at the same time.
    QTest::newRow("a received state leaves next alone")
        << QStringList{"cmdpress next", "state 0 0 0 0 0 0 50 50 1 0 0", "buttons"}
        << QStringList{"commands pressed", "buttons white=1 black=0 next=1 pause=0"};
    // The first release is back on the centre of white and still does nothing: moving 9 pixels
    // cancels the tap for good. For next, the light goes out at the move already, before the
    // release. Pressing white and releasing on black triggers neither.
    QTest::newRow("a finger that moves 9 pixels or slides to another button does nothing")
        << QStringList{"cmdpress white",  "cmdmove white 0 9", "cmdrelease white",
                       "cmdpress next",   "cmdmove next 0 9",  "buttons",
                       "cmdrelease next", "cmdpress white",    "cmdrelease black",
                       "buttons"}
        << QStringList{"commands pressed", "commands pressed", "buttons white=0 black=0 next=0 pause=0",
                       "commands pressed", "buttons white=0 black=0 next=0 pause=0"};
    // 6 across and 6 down make about 8.5 pixels in a straight line, which is below 9. Adding the
    // two distances would give 12 and cancel the tap.
    QTest::newRow("a finger that wobbles less than 9 pixels taps")
        << QStringList{"cmdpress black", "cmdmove black 6 6", "cmdrelease black 6 6", "buttons"}
        << QStringList{"commands pressed", "black 1", "buttons white=0 black=1 next=0 pause=0"};
    // The icons toggle: the same icon tapped twice leads back to the view it started from, so
    // neither one stands for a fixed view.
    QTest::newRow("either view icon swaps the views")
        << QStringList{"colorview", "view", "colorview", "view", "commandsview", "view", "commandsview", "view"}
        << QStringList{"wheel pressed", "view colour=0 commands=1 flags=10",
                       "wheel pressed", "view colour=1 commands=0 flags=01",
                       "wheel pressed", "view colour=0 commands=1 flags=10",
                       "wheel pressed", "view colour=1 commands=0 flags=01"};
    // The button gives 255, one below the 256 that a received 100 percent shows.
    QTest::newRow("the dimmer's max button sends 255")
        << QStringList{"commandsview", "dimmermax", "levels"}
        << QStringList{"wheel pressed", "dimmer 255", "levels r=255 g=255 b=255 w=0 dim=255 speed=128"};
}

void TestColorPage::scenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    // A new page per row, so rows do not depend on each other or on their order.
    Fixture f;
    for (const QString &strStep : steps)
        QVERIFY2(Apply(f, strStep), qPrintable(QStringLiteral("unknown step ") + strStep));
    // The whole log is compared, so a signal too many fails just like one that is missing.
    QCOMPARE(f.log.Lines(), expected);
}

// Pins the layout in numbers. Most scenarios take their places from the widgets and would follow a
// shifted layout without failing, so a change of position shows here.
void TestColorPage::geometry()
{
    Fixture f;
    QCOMPARE(f.wheel.size(), QSize(420, 420));
    QCOMPARE(f.wheel.Centre(), QPoint(210, 210));
    QCOMPARE(f.wheel.WheelRect().topLeft(), QPoint(20, 20));
    // A QRect made of two points includes both of them: 10 to 79 and 10 to 35 is 70 by 26 pixels.
    QCOMPARE(f.wheel.SwitchRect(), QRect(QPoint(10, 10), QPoint(79, 35)));
    QCOMPARE(f.wheel.PreviewRect(), QRect(QPoint(349, 10), QPoint(408, 69)));
    QCOMPARE(f.wheel.ColorViewRect(), QRect(QPoint(10, 374), QPoint(69, 408)));
    QCOMPARE(f.wheel.CommandsViewRect(), QRect(QPoint(349, 374), QPoint(408, 408)));
    QCOMPARE(f.commands.size(), QSize(110, 320));
    QCOMPARE(f.picker.DimmerControl()->Level(), 128);
    QCOMPARE(f.picker.SpeedControl()->Level(), 128);
    // The corners the scenarios press lie inside the wheel rectangle, outside
    // the circle and outside every other area.
    for (const QPoint &corner : {QPoint(25, 370), QPoint(395, 100)}) {
        // These conditions keep the corner scenario meaningful. If a corner fell into the circle
        // or on an icon, that scenario would test something else. The two points are repeated
        // there and have to be changed together.
        QVERIFY(f.wheel.WheelRect().contains(corner));
        QVERIFY(PointDistance(corner, f.wheel.Centre()) > tabrino::CColorCircle::kRadius);
        QVERIFY(!f.wheel.SwitchRect().contains(corner) && !f.wheel.PreviewRect().contains(corner) &&
                !f.wheel.ColorViewRect().contains(corner) && !f.wheel.CommandsViewRect().contains(corner));
    }
}

// Picks hues around the whole circle, with strong and weak saturations and the centre. The highest
// saturation is 240, about 179 pixels out, which stays clear of the rim at 190.
void TestColorPage::wheelPicture_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");

    const QList<QPair<int, int>> lstPoints{{0, 240},   {30, 240},  {45, 200},  {60, 240},  {90, 240},  {120, 240},
                                           {150, 128}, {180, 240}, {200, 180}, {240, 240}, {270, 240}, {300, 240},
                                           {330, 100}, {359, 240}, {10, 64},   {135, 32},  {225, 16},  {0, 0}};
    for (const QPair<int, int> &point : lstPoints)
        QTest::newRow(qPrintable(QStringLiteral("H %1 S %2").arg(point.first).arg(point.second)))
            << point.first << point.second;
}

// The wheel is a finished picture, while picked colours are calculated. This test checks that the
// pixel under a finger has the colour that a press there would send.
void TestColorPage::wheelPicture()
{
    QFETCH(int, hue);
    QFETCH(int, saturation);

    const QImage picture(QStringLiteral(":/Tabrino/Images/ColorPicker.png"));
    // An image that could not be loaded has size 0 by 0, so the test stops here, before any pixel
    // is read.
    QCOMPARE(picture.size(), QSize(380, 380));
    const QPoint centre(210, 210);
    const QPoint corner(20, 20);
    // PolarOffset gets the centre in wheel coordinates. Taking off the top left corner of the
    // picture turns the result into a pixel of the image, so 210,210 becomes 190,190.
    const QPoint pixel = PolarOffset(hue, saturation, tabrino::CColorCircle::kRadius, centre) - corner;
    const QColor shown = picture.pixelColor(pixel);
    const RgbTriple expected = HsvToRgb(hue, saturation, 255);
    QCOMPARE(shown.alpha(), 255);
    // One step per channel is allowed for rounding; more means that picture and arithmetic
    // disagree.
    QVERIFY2(qAbs(shown.red() - expected.nRed) <= 1 && qAbs(shown.green() - expected.nGreen) <= 1 &&
                 qAbs(shown.blue() - expected.nBlue) <= 1,
             qPrintable(QStringLiteral("pixel %1,%2 is %3, arithmetic says %4,%5,%6")
                            .arg(pixel.x())
                            .arg(pixel.y())
                            .arg(shown.name())
                            .arg(expected.nRed)
                            .arg(expected.nGreen)
                            .arg(expected.nBlue)));
    // Outside the circle the wheel is see-through.
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    // The last pixel of the 380 by 380 picture. Its corners are about 268 pixels from the centre,
    // well beyond the radius.
    QCOMPARE(picture.pixelColor(379, 379).alpha(), 0);
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestColorPage)
#include "tst_colorpage.moc"
