/*
 * Drives the colour picker through synthetic mouse events, spin box entries and direct colour
 * loads, then checks that the wheel, the channel columns, the mode strips, the swatch and the
 * emitted signal agree on one colour. Colours enter through the wheel or a column, are carried to
 * the other parts, and leave as colorChanged unless the load was silent. The tests share one
 * settings object and one show; init() puts both back to a known state, because automatic white
 * and the editable state of the show alter what a picker does. The disc tests also hold the
 * picture resources against the colour arithmetic.
 */
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gdslider.h"
#include "widgets/presetmodectrl.h"
#include "widgets/sliderctrl.h"
#include "colormath/colormath.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "showstates.h"
#include "settings/settings.h"

namespace {

// The layouts the callers build: slider layout, CMY, white.
struct SFlags
{
    // True gives the layout with R, G and B columns and the wheel of radius 80; false gives the
    // compact one, with radius 120 and no such columns.
    bool bSlider;
    // Columns then show 255 minus the channel level, so a column at 55 stands for level 200. W is
    // not inverted.
    bool bCmy;
    // Without it the picker has no W column, no W mode strip and no automatic white box; their
    // getters return null.
    bool bWhite;
};

// The pointer as Qt delivers it while the left button is held.
void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt, Qt::MouseButton eButton = Qt::LeftButton)
{
    // Qt reports the buttons as they are after the event, so a release of the only button leaves
    // none held, while a press or move still has it.
    const Qt::MouseButtons held = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    // A move is caused by no button, so its button is NoButton and only the held set tells that a
    // drag is going on.
    QMouseEvent event(eType, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)),
                      eType == QEvent::MouseMove ? Qt::NoButton : eButton, held, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and callers can check the result at once.
    QCoreApplication::sendEvent(pWidget, &event);
}

void Click(QWidget *pWidget, const QPoint &pt)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt);
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt);
}

// Shows the picker at its natural size, so that its parts have their
// places (and have been told their sizes) as a user sees them.
void LayOut(CColorPicker &picker)
{
    picker.show();
}

// Narrows ints to the byte channels; the casts are needed because braces refuse a narrowing
// conversion. Values outside 0 to 255 wrap, so -1 becomes 255.
RgbwColor Rgbw(int r, int g, int b, int w)
{
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b),
            static_cast<unsigned char>(w)};
}

// Reads the four arguments of a recorded colorChanged in the order R, G, B, W, so that a signal
// can be compared with a colour as a whole.
RgbwColor EmittedColor(const QList<QVariant> &arguments)
{
    return Rgbw(arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt(), arguments.at(3).toInt());
}

QString Text(const RgbwColor &c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(c.ucR).arg(c.ucG).arg(c.ucB).arg(c.ucW);
}

// What the columns show, read back as the channel levels (R, G, B undone
// from CMY; -1 for an absent column).
RgbwColor ColumnsShow(const CColorPicker &picker, bool bCmy)
{
    // The -1 of an absent column turns into 255 when Rgbw narrows it, so callers must not compare
    // channels the layout lacks.
    int levels[4];
    for (int nChan = 0; nChan < 4; ++nChan) {
        const CSliderCtrl *pColumn = picker.GetColumn(nChan);
        levels[nChan] = pColumn ? pColumn->GetValue() : -1;
        // Only the first three columns are inverted: in CMY a column at 55 reads back as 200,
        // while W is taken as it stands.
        if (pColumn && bCmy && nChan < 3)
            levels[nChan] = 255 - levels[nChan];
    }
    return Rgbw(levels[0], levels[1], levels[2], levels[3]);
}

// Renders the wheel afresh and reads the middle of its swatch. The widget coordinates are used
// directly as image coordinates, which holds at a device pixel ratio of 1.
QColor SwatchPixel(CColorCircle &circle)
{
    return circle.grab().toImage().pixelColor(circle.GetSwatchRect().center());
}

// The point from which a row's pointer offsets are measured: the wheel's centre, or the lowest
// pixel row of the value bar at its middle column.
enum class EAnchor
{
    Centre,
    BarBottom
};

} // namespace

// Lets the enum travel through QVariant, as test data columns need. It stands at global scope
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(EAnchor)

class TestColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void newPicker_data();
    void newPicker();
    void targetChoice_data();
    void targetChoice();
    void wheelDragDrivesColumnsOnce();
    void cmyColumnAndModeOff();
    void automaticWhite();
    void autoWhiteBoxIsProgramWide();
    void loads_data();
    void loads();
    void setRgbIgnoredDuringSilentUpdate();
    void pickerWithoutWhite_data();
    void pickerWithoutWhite();
    void notifyTurnsStripsOn_data();
    void notifyTurnsStripsOn();
    void focusMovesAmongColumns();
    void discPictures_data();
    void discPictures();
    void discEndsAtTheRadius_data();
    void discEndsAtTheRadius();
    void reportsWhatItShows_data();
    void reportsWhatItShows();

private:
    // Declared before the settings so that it is destroyed after them: their file path lies in
    // this directory, which is removed with the object.
    QTemporaryDir m_dir;
    std::unique_ptr<CSettings> m_pSettings;
    std::unique_ptr<CShow> m_pShow;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
};

void TestColorPicker::initTestCase()
{
    // A failure here ends initTestCase, and Qt Test then runs none of the tests, so they do not
    // start without settings.
    QVERIFY(m_dir.isValid());
    SetTradFolder(QLatin1String(kTradResourceFolder));
    // newPicker compares the check box text literally, so the language chosen here has to stay the
    // one with that wording.
    SetLanguage(0);
    m_pShow = std::make_unique<CShow>();
    m_pSettings = std::make_unique<CSettings>(m_dir.filePath(QStringLiteral("ZIR.ini")));
    // Only the raw pointer is handed over; m_pSettings remains the owner and has to outlive its
    // use as the instance.
    SetSettingsInstance(m_pSettings.get());
    m_pPrompts = std::make_unique<CScriptedPrompts>();
}

// Runs before each test function and again before each data row, so a row that turns automatic
// white on or changes the show does not affect the next.
void TestColorPicker::init()
{
    m_pSettings->bWChanAuto = false;
    PrepareShowState(*m_pShow, EShowState::NoCurrent);
}

void TestColorPicker::cleanupTestCase()
{
    m_pPrompts.reset();
    // The shared pointer is cleared before the object is freed, so it does not dangle in between.
    SetSettingsInstance(nullptr);
    m_pSettings.reset();
}

// A new picker starts at white: RGB columns stand at 255, CMY columns at 255 - 255 = 0. Automatic
// white at full value and no saturation gives 255; without it W starts at 0.
void TestColorPicker::newPicker_data()
{
    QTest::addColumn<bool>("cmy");
    QTest::addColumn<bool>("autoWhite");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("white");
    QTest::newRow("RGB") << false << false << 255 << 0;
    QTest::newRow("CMY") << true << false << 0 << 0;
    QTest::newRow("RGB, automatic white") << false << true << 255 << 255;
}

void TestColorPicker::newPicker()
{
    QFETCH(bool, cmy);
    QFETCH(bool, autoWhite);
    QFETCH(int, column);
    QFETCH(int, white);
    // Set before the picker is built, since the constructor takes the box state, the W level and
    // the W column's enabled state from it.
    m_pSettings->bWChanAuto = autoWhite;
    CColorPicker picker(true, cmy, true, false);
    LayOut(picker);
    for (int nChan = 0; nChan < 3; ++nChan)
        QCOMPARE(picker.GetColumn(nChan)->GetValue(), column);
    QCOMPARE(picker.GetColumn(3)->GetValue(), white);
    // With automatic white the W level is calculated, so its column is closed to the user.
    QCOMPARE(picker.GetColumn(3)->isEnabled(), !autoWhite);
    QCOMPARE(picker.GetAutoWhiteBox()->isChecked(), autoWhite);
    QCOMPARE(picker.GetColor(), Rgbw(255, 255, 255, white));
    const CColorCircle *pCircle = picker.GetCircle();
    // White has saturation 0, and saturation is the distance from the centre, so the cursor must
    // sit exactly there.
    QCOMPARE(pCircle->GetCursor(), pCircle->GetCentre());
    const QRect bar = pCircle->GetValueBarRect();
    const QRect cursor = pCircle->GetValueCursorRect();
    // Value 255 belongs to the top of the bar, so the marker has to straddle the top edge instead
    // of lying wholly inside.
    QVERIFY(cursor.top() < bar.top() && cursor.bottom() > bar.top());
    // Strips hidden, check box text from the table.
    for (int nChan = 0; nChan < 4; ++nChan)
        QVERIFY(picker.GetModeStrip(nChan)->isHidden());
    QCOMPARE(picker.GetAutoWhiteBox()->text(), QStringLiteral("Automatic White channel"));
    QCOMPARE(picker.width(), 432);
    QVERIFY(picker.height() >= 238);
}

// Targets are 0 for nothing, 1 for the wheel and 2 for the value bar. Rows expecting 0 also move
// onto the disc afterwards, showing that a drag begun outside picks nothing even when it enters.
void TestColorPicker::targetChoice_data()
{
    QTest::addColumn<QList<QPoint>>("earlierDrag");
    QTest::addColumn<EAnchor>("anchor");
    QTest::addColumn<QList<QPoint>>("pointer");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");
    // Every row starts from blue at value 200, (240, 255, 200) in HSV; the
    // wheel's radius is 80. The first pointer point is the press, the others
    // are moves with the button held.
    const QList<QPoint> none;
    QTest::newRow("the rim selects the wheel")
        << none << EAnchor::Centre << QList<QPoint>{{-80, 0}} << 1 << 180 << 255 << 200;
    QTest::newRow("past the rim inside the picture selects nothing")
        << none << EAnchor::Centre << QList<QPoint>{{81, 0}, {-40, 0}} << 0 << 240 << 255 << 200;
    // The earlier click at the top rim sets hue 90, and that is what must remain. Target 0 also
    // shows that the wheel target of that click is not carried over.
    QTest::newRow("outside the picture after a wheel drag selects nothing")
        << QList<QPoint>{{0, -80}} << EAnchor::Centre << QList<QPoint>{{-81, 0}, {40, 0}} << 0 << 90 << 255 << 200;
    // Equal offsets left and up give hue 135, as angles run counterclockwise from the right. The
    // distance is far beyond 80, so saturation stops at 255.
    QTest::newRow("far outside the disc keeps saturation and follows the angle")
        << none << EAnchor::Centre << QList<QPoint>{{0, -40}, {-500, -500}} << 1 << 135 << 255 << 200;
    QTest::newRow("above the bar gives 255")
        << none << EAnchor::BarBottom << QList<QPoint>{{0, -50}, {0, -500}} << 2 << 240 << 255 << 255;
    QTest::newRow("below the bar gives 0")
        << none << EAnchor::BarBottom << QList<QPoint>{{0, -50}, {0, 40}} << 2 << 240 << 255 << 0;
    // At value 0 the RGB colour is black and holds no hue, so hue 240 can come back only if the
    // wheel keeps its HSV triple itself and does not rebuild it from RGB.
    QTest::newRow("value to 0 and back keeps the hue")
        << none << EAnchor::BarBottom << QList<QPoint>{{0, -50}, {0, 40}, {0, -500}} << 2 << 240 << 255 << 255;
}

void TestColorPicker::targetChoice()
{
    QFETCH(QList<QPoint>, earlierDrag);
    QFETCH(EAnchor, anchor);
    QFETCH(QList<QPoint>, pointer);
    QFETCH(int, target);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, value);
    CColorPicker picker(true, false, true, false);
    LayOut(picker);
    CColorCircle *pCircle = picker.GetCircle();
    QCOMPARE(pCircle->GetRadius(), 80);
    // Loaded silently through the wheel, because a new picker is white and has no hue to preserve.
    // Blue at 200 becomes (240, 255, 200).
    pCircle->SetColor(0, 0, 200, 0, true);
    QCOMPARE(pCircle->GetHsv(), (HsvTriple{240, 255, 200}));
    const QPoint centre = pCircle->GetCentre();
    for (const QPoint &offset : earlierDrag) {
        SendMouse(pCircle, QEvent::MouseButtonPress, centre + offset);
        SendMouse(pCircle, QEvent::MouseButtonRelease, centre + offset);
    }
    const QRect bar = pCircle->GetValueBarRect();
    // QRect::bottom() is the last row inside the bar, so an offset of -50 presses within the bar
    // and +40 lies below it.
    const QPoint origin = anchor == EAnchor::Centre ? centre : QPoint(bar.center().x(), bar.bottom());
    SendMouse(pCircle, QEvent::MouseButtonPress, origin + pointer.first());
    // Checked before the moves, since the press alone decides the target and the rest of the drag
    // keeps it.
    QCOMPARE(pCircle->GetTarget(), target);
    for (qsizetype i = 1; i < pointer.size(); ++i)
        SendMouse(pCircle, QEvent::MouseMove, origin + pointer.at(i));
    // Released at the last pointer position, so the release itself brings no new place to pick
    // from.
    SendMouse(pCircle, QEvent::MouseButtonRelease, origin + pointer.last());
    QCOMPARE(pCircle->GetHsv(), (HsvTriple{hue, saturation, value}));
    // Expected RGB comes from the expected HSV: (240, 255, 0) gives black, for instance. Picker
    // and columns must both show it, with W still 0.
    const RgbTriple rgb = HsvToRgb(hue, saturation, value);
    QCOMPARE(picker.GetColor(), Rgbw(rgb.nRed, rgb.nGreen, rgb.nBlue, 0));
    QCOMPARE(ColumnsShow(picker, false), Rgbw(rgb.nRed, rgb.nGreen, rgb.nBlue, 0));
}

void TestColorPicker::wheelDragDrivesColumnsOnce()
{
    CColorPicker picker(true, false, true, false);
    LayOut(picker);
    CColorCircle *pCircle = picker.GetCircle();
    QList<RgbwColor> emitted;
    QList<RgbwColor> shown;
    // Records the wheel's own colour at the moment of each signal. Comparing the pairs later shows
    // that listeners are told only once the wheel is up to date.
    connect(&picker, &CColorPicker::colorChanged, &picker,
            [&](unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW) {
                emitted.append({ucR, ucG, ucB, ucW});
                shown.append(pCircle->GetColor());
            });
    const QPoint centre = pCircle->GetCentre();
    const QList<QPoint> path = {{30, -10}, {50, -40}, {-20, -60}, {-70, 10}, {5, 75}};
    SendMouse(pCircle, QEvent::MouseButtonPress, centre + path.first());
    for (qsizetype i = 1; i < path.size(); ++i) {
        SendMouse(pCircle, QEvent::MouseMove, centre + path.at(i));
        // The columns follow the wheel, and their echo does not move it back.
        const HsvTriple picked = WheelColorAt(centre + path.at(i), centre, 80);
        // Value is 255 throughout, because a new picker starts at full value and a drag on the
        // wheel changes only hue and saturation.
        const RgbTriple rgb = HsvToRgb(picked.nHue, picked.nSaturation, 255);
        QCOMPARE(ColumnsShow(picker, false), Rgbw(rgb.nRed, rgb.nGreen, rgb.nBlue, 0));
        // The columns hold rounded RGB levels. If their change signals were fed back into the
        // wheel, the rounding could shift hue or saturation and this exact comparison would fail.
        QCOMPARE(pCircle->GetHsv(), picked);
    }
    SendMouse(pCircle, QEvent::MouseButtonRelease, centre + path.last());
    // Five points make one press and four moves, so five signals. The release adds none, and
    // neither do the column updates caused by the wheel.
    QCOMPARE(emitted.size(), path.size());
    for (qsizetype i = 0; i < emitted.size(); ++i)
        QVERIFY2(emitted.at(i) == shown.at(i), qPrintable(Text(emitted.at(i))));
    QCOMPARE(emitted.last(), picker.GetColor());
}

// Follows a change that starts at a column, then one that starts at a mode strip. The first
// reports a colour and turns the strips on; the second reports only a mode, even though switching
// off also resets the level.
void TestColorPicker::cmyColumnAndModeOff()
{
    // The strips react to a click, and are turned on by a notification, only while the current
    // program has an editable step.
    PrepareShowState(*m_pShow, EShowState::ProgramWithStep);
    CColorPicker picker(true, true, true, false);
    LayOut(picker);
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    QSignalSpy modes(&picker, &CColorPicker::modeChanged);

    // Cyan at 55 means red at 255 - 55 = 200; the other two columns stay at 0 and keep their
    // channels at 255.
    picker.GetColumn(0)->GetSpinBox()->setValue(55);
    QCOMPARE(picker.GetColor(), Rgbw(200, 255, 255, 0));
    QCOMPARE(colours.size(), 1);
    QCOMPARE(EmittedColor(colours.first()), Rgbw(200, 255, 255, 0));
    // The notification showed every channel "on".
    QCOMPARE(picker.GetModeStrip(0)->GetMode(), 0);

    picker.ShowModes();
    QVERIFY(!picker.GetModeStrip(0)->isHidden());
    // Drops the signal of the column change, so that the later count of 0 speaks for the clicks on
    // the strip alone.
    colours.clear();
    Click(picker.GetModeStrip(0), QPoint(10, 5));
    QCOMPARE(picker.GetModeStrip(0)->GetMode(), 1);
    // Turning the channel off puts the column back to 0, which in CMY is red at 255, not at 0.
    QCOMPARE(picker.GetColor(), Rgbw(255, 255, 255, 0));
    QCOMPARE(picker.GetColumn(0)->GetValue(), 0);
    QCOMPARE(modes.size(), 1);
    // The signal carries the channel index and then whether the channel is now on.
    QCOMPARE(modes.first().at(0).toInt(), 0);
    QCOMPARE(modes.first().at(1).toBool(), false);
    QCOMPARE(colours.size(), 0);

    // Switching it on again changes no level.
    Click(picker.GetModeStrip(0), QPoint(10, 5));
    QCOMPARE(modes.size(), 2);
    QCOMPARE(modes.last().at(1).toBool(), true);
    QCOMPARE(picker.GetColor(), Rgbw(255, 255, 255, 0));
    QCOMPARE(colours.size(), 0);
}

// White follows from (255 - saturation) * value / 255, so a saturated colour gets none and a full
// white gets 255. The W passed to SetColor is replaced by that result.
void TestColorPicker::automaticWhite()
{
    m_pSettings->bWChanAuto = true;
    CColorPicker picker(true, false, true, false);
    LayOut(picker);
    QVERIFY(!picker.GetColumn(3)->isEnabled());
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    // Red has saturation 255, so the 77 passed in has to give way to 0, in the column and in the
    // signal alike.
    picker.GetCircle()->SetColor(255, 0, 0, 77, false);
    QCOMPARE(picker.GetColumn(3)->GetValue(), 0);
    QCOMPARE(EmittedColor(colours.last()), Rgbw(255, 0, 0, 0));
    picker.GetCircle()->SetColor(255, 255, 255, 0, false);
    QCOMPARE(picker.GetColumn(3)->GetValue(), 255);
    QCOMPARE(EmittedColor(colours.last()), Rgbw(255, 255, 255, 255));
    // Saturation is 255 * 55 / 255 = 55 and value is 255, which leaves 255 - 55 = 200 for W.
    picker.GetCircle()->SetColor(255, 200, 200, 0, false);
    QCOMPARE(picker.GetColumn(3)->GetValue(), 200);
}

void TestColorPicker::autoWhiteBoxIsProgramWide()
{
    CColorPicker before(true, false, true, false);
    LayOut(before);
    // W is loaded as 9 by hand while automatic white is off, so the 200 after the click can only
    // come from the calculation.
    before.GetCircle()->SetColor(255, 200, 200, 9, true);
    QSignalSpy colours(&before, &CColorPicker::colorChanged);
    before.GetAutoWhiteBox()->click();
    QVERIFY(m_pSettings->bWChanAuto);
    QVERIFY(!before.GetColumn(3)->isEnabled());
    QCOMPARE(before.GetColumn(3)->GetValue(), 200);
    // Ticking the box changes the colour when W is recalculated, so listeners hear of it, exactly
    // once.
    QCOMPARE(colours.size(), 1);
    QCOMPARE(EmittedColor(colours.first()), Rgbw(255, 200, 200, 200));

    CColorPicker after(true, false, true, false);
    QVERIFY(after.GetAutoWhiteBox()->isChecked());
    QVERIFY(!after.GetColumn(3)->isEnabled());
    QCOMPARE(after.GetColumn(3)->GetValue(), 255);
    // The compact layout obeys the setting too: its W column is closed and starts at 255 like the
    // others.
    CColorPicker compact(false, false, true, false);
    QVERIFY(!compact.GetColumn(3)->isEnabled());
    QCOMPARE(compact.GetColumn(3)->GetValue(), 255);

    // Off again: the setting follows, pickers already open keep their state,
    // the W column is free again and keeps its level.
    before.GetAutoWhiteBox()->click();
    QVERIFY(!m_pSettings->bWChanAuto);
    QVERIFY(before.GetColumn(3)->isEnabled());
    QCOMPARE(before.GetColumn(3)->GetValue(), 200);
    QVERIFY(after.GetAutoWhiteBox()->isChecked());
    // A picker built now reads the cleared setting, so its W column starts at 0 again.
    CColorPicker later(true, false, true, false);
    QVERIFY(!later.GetAutoWhiteBox()->isChecked());
    QCOMPARE(later.GetColumn(3)->GetValue(), 0);
}

void TestColorPicker::loads_data()
{
    QTest::addColumn<bool>("cmy");
    QTest::addColumn<bool>("autoWhite");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("expectedWhite");
    QTest::newRow("RGB silent") << false << false << true << 99;
    QTest::newRow("RGB") << false << false << false << 99;
    QTest::newRow("CMY silent") << true << false << true << 99;
    QTest::newRow("CMY") << true << false << false << 99;
    // (12, 200, 180): saturation 239, value 200, white trunc(255 * 16 * 200 / 65025).
    QTest::newRow("automatic white") << false << true << false << 12;
    QTest::newRow("automatic white silent") << false << true << true << 12;
}

// Loads one colour through the wheel and compares picker, columns and HSV with it. Only the signal
// may differ between a silent and a loud load; the parts must be updated in both.
void TestColorPicker::loads()
{
    QFETCH(bool, cmy);
    QFETCH(bool, autoWhite);
    QFETCH(bool, silent);
    QFETCH(int, expectedWhite);
    m_pSettings->bWChanAuto = autoWhite;
    CColorPicker picker(true, cmy, true, false);
    LayOut(picker);
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    picker.GetCircle()->SetColor(12, 200, 180, 99, silent);
    const RgbwColor loaded = Rgbw(12, 200, 180, expectedWhite);
    QCOMPARE(picker.GetColor(), loaded);
    QCOMPARE(ColumnsShow(picker, cmy), loaded);
    QCOMPARE(picker.GetCircle()->GetHsv(), RgbToHsv(12, 200, 180));
    if (silent) {
        QCOMPARE(colours.size(), 0);
        return;
    }
    // The content of the signals is checked before their number, so a signal sent with
    // half-updated channels fails with its colour printed.
    QVERIFY(!colours.isEmpty());
    for (const QList<QVariant> &arguments : colours)
        QVERIFY2(EmittedColor(arguments) == loaded, qPrintable(Text(EmittedColor(arguments))));
    QCOMPARE(colours.size(), 1);
}

void TestColorPicker::setRgbIgnoredDuringSilentUpdate()
{
    CColorPicker picker(true, false, true, false);
    LayOut(picker);
    CColorCircle *pCircle = picker.GetCircle();
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    // Someone answering a column's change while the wheel loads silently.
    int nCalls = 0;
    // Column changes still reach listeners during a silent load, so this one calls back into the
    // wheel in the middle of the update. SetRgb must be ignored there, or the half-loaded colour
    // would be overwritten.
    connect(picker.GetColumn(1), &CSliderCtrl::valueChanged, &picker, [&] {
        ++nCalls;
        pCircle->SetRgb(QColor(1, 2, 3), false);
    });
    pCircle->SetColor(40, 50, 60, 7, true);
    // Without this the test would also pass if the listener had not run at all.
    QVERIFY(nCalls > 0);
    QCOMPARE(picker.GetColor(), Rgbw(40, 50, 60, 7));
    QCOMPARE(colours.size(), 0);
    // Outside a silent update SetRgb loads and keeps the white.
    pCircle->SetRgb(QColor(1, 2, 3), true);
    QCOMPARE(picker.GetColor(), Rgbw(1, 2, 3, 7));
    QCOMPARE(colours.size(), 0);
}

void TestColorPicker::pickerWithoutWhite_data()
{
    QTest::addColumn<bool>("slider");
    QTest::addColumn<int>("width");
    QTest::newRow("slider layout") << true << 380;
    QTest::newRow("compact") << false << 320;
}

// Automatic white is on in the settings, yet a picker without W must ignore it. Asking such a
// picker to show white must change neither its width nor its columns.
void TestColorPicker::pickerWithoutWhite()
{
    QFETCH(bool, slider);
    QFETCH(int, width);
    m_pSettings->bWChanAuto = true;
    CColorPicker picker(slider, false, false, false);
    LayOut(picker);
    QCOMPARE(picker.GetColumn(3), nullptr);
    QCOMPARE(picker.GetModeStrip(3), nullptr);
    QCOMPARE(picker.GetAutoWhiteBox(), nullptr);
    QCOMPARE(picker.width(), width);
    picker.ShowWhite(true);
    QCOMPARE(picker.width(), width);
    QCOMPARE(picker.findChildren<CSliderCtrl *>().size(), slider ? 3 : 0);
    // No automatic white without a W column: the loaded white stays.
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    // If white were calculated here, (255, 255, 255) would give 255, so a W of 0 shows that the
    // calculation is skipped.
    picker.GetCircle()->SetColor(255, 255, 255, 0, false);
    QCOMPARE(EmittedColor(colours.last()), Rgbw(255, 255, 255, 0));
}

// Mode 0 is on, 1 is off and 2 is mixed. Only a state with an editable step lets a notification
// turn the strips from 1 to 0.
void TestColorPicker::notifyTurnsStripsOn_data()
{
    QTest::addColumn<EShowState>("state");
    QTest::addColumn<int>("mode");
    QTest::newRow("no current record") << EShowState::NoCurrent << 1;
    QTest::newRow("a scene current") << EShowState::SceneCurrent << 1;
    QTest::newRow("a program with a step") << EShowState::ProgramWithStep << 0;
}

void TestColorPicker::notifyTurnsStripsOn()
{
    QFETCH(EShowState, state);
    QFETCH(int, mode);
    PrepareShowState(*m_pShow, state);
    CColorPicker picker(true, false, true, false);
    picker.SetModes(1, 1, 1, 1);
    // A silent load sends no notification, so the strips stay off whatever state the show is in.
    picker.GetCircle()->SetColor(1, 2, 3, 4, true);
    for (int nChan = 0; nChan < 4; ++nChan)
        QCOMPARE(picker.GetModeStrip(nChan)->GetMode(), 1);
    picker.GetCircle()->SetColor(10, 20, 30, 40, false);
    for (int nChan = 0; nChan < 4; ++nChan)
        QCOMPARE(picker.GetModeStrip(nChan)->GetMode(), mode);
    // The arguments go to the strips in channel order, and setting modes directly does not depend
    // on the show.
    picker.SetModes(2, 1, 0, 2);
    QCOMPARE(picker.GetModeStrip(0)->GetMode(), 2);
    QCOMPARE(picker.GetModeStrip(2)->GetMode(), 0);
    QCOMPARE(picker.GetModeStrip(3)->GetMode(), 2);
}

void TestColorPicker::focusMovesAmongColumns()
{
    CColorPicker picker(true, false, true, false);
    picker.show();
    picker.activateWindow();
    // Qt reports a focus widget only for the active window, so the calls below would see none
    // before activation.
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    // Gives the index of the column whose slider has the focus, or -1 when none of the four has
    // it.
    const auto focused = [&picker]() -> int {
        for (int nChan = 0; nChan < 4; ++nChan)
            if (QApplication::focusWidget() == picker.GetColumn(nChan)->GetSlider())
                return nChan;
        return -1;
    };
    picker.FocusNextChannel();
    QCOMPARE(focused(), 0);
    picker.FocusNextChannel();
    QCOMPARE(focused(), 1);
    picker.FocusNextChannel();
    QCOMPARE(focused(), 2);
    // From B the focus goes back to R and passes over W; the step from a focused W further down
    // also leads to R.
    picker.FocusNextChannel();
    QCOMPARE(focused(), 0);
    picker.GetColumn(3)->GetSlider()->setFocus();
    picker.FocusNextChannel();
    QCOMPARE(focused(), 0);
}

// The picture is 2r pixels wide and high, so it covers offsets from -r to r - 1. The straight rim
// rows therefore use the left and top edges; an offset of +r would fall on pixel 2r, outside the
// image.
void TestColorPicker::discPictures_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("centre") << false << QPoint(0, 0);
    QTest::newRow("near the centre") << false << QPoint(3, -2);
    QTest::newRow("half way up-left") << false << QPoint(-28, -29);
    QTest::newRow("just under the right axis") << false << QPoint(50, 1);
    QTest::newRow("down") << false << QPoint(1, 60);
    QTest::newRow("on the rim, left") << false << QPoint(-80, 0);
    QTest::newRow("on the rim, diagonal") << false << QPoint(56, 56);
    QTest::newRow("wide centre") << true << QPoint(0, 0);
    QTest::newRow("wide up-right") << true << QPoint(70, -33);
    QTest::newRow("wide down-left") << true << QPoint(-90, 41);
    QTest::newRow("wide on the rim, top") << true << QPoint(0, -120);
    QTest::newRow("wide near the rim, down-right") << true << QPoint(84, 84);
}

void TestColorPicker::discPictures()
{
    QFETCH(bool, wide);
    QFETCH(QPoint, offset);
    // The slider layout has the narrow wheel, the compact one the wide.
    CColorPicker picker(!wide, false, false, false);
    LayOut(picker);
    CColorCircle *pCircle = picker.GetCircle();
    const int r = pCircle->GetRadius();
    QCOMPARE(r, wide ? 120 : 80);
    const QImage picture(wide ? QStringLiteral(":/GDProject/Images/ColorPicker/ColorPickerWide.png")
                              : QStringLiteral(":/GDProject/Images/ColorPicker/ColorPicker.png"));
    QCOMPARE(picture.size(), QSize(2 * r, 2 * r));
    // With the picture placed r left of and r above the centre, an offset from the centre is pixel
    // (r, r) + offset: (-80, 0) is column 0, row 80.
    QCOMPARE(pCircle->GetPictureRect().topLeft(), pCircle->GetCentre() - QPoint(r, r));

    SendMouse(pCircle, QEvent::MouseButtonPress, pCircle->GetCentre() + offset);
    SendMouse(pCircle, QEvent::MouseButtonRelease, pCircle->GetCentre() + offset);
    QCOMPARE(pCircle->GetTarget(), 1);
    const HsvTriple picked = pCircle->GetHsv();
    // The picture is painted at full value, so the picked hue and saturation are converted with
    // 255 and must match the pixel exactly.
    const RgbTriple rgb = HsvToRgb(picked.nHue, picked.nSaturation, 255);
    const QColor pixel = picture.pixelColor(QPoint(r, r) + offset);
    QCOMPARE(pixel, QColor(rgb.nRed, rgb.nGreen, rgb.nBlue));
    // What the wheel draws there is the picture's pixel (a point beside the
    // cursor ring, where the disc is).
    const QPoint beside = offset + QPoint(0, offset.y() > 0 ? -10 : 10);
    QCOMPARE(pCircle->grab().toImage().pixelColor(pCircle->GetCentre() + beside),
             picture.pixelColor(QPoint(r, r) + beside));
}

void TestColorPicker::discEndsAtTheRadius_data()
{
    QTest::addColumn<bool>("wide");
    QTest::newRow("narrow") << false;
    QTest::newRow("wide") << true;
}

void TestColorPicker::discEndsAtTheRadius()
{
    QFETCH(bool, wide);
    const int r = wide ? 120 : 80;
    const QImage picture(wide ? QStringLiteral(":/GDProject/Images/ColorPicker/ColorPickerWide.png")
                              : QStringLiteral(":/GDProject/Images/ColorPicker/ColorPicker.png"));
    // Up the left edge of the picture from its middle: opaque while the
    // distance is r, transparent from the first pixel at r + 1 on.
    const QPoint centre(r, r);
    int nChecked = 0;
    // In column 0 the distance grows from r at the middle row to about 1.41 r at the corner, so
    // the scan crosses the rim once.
    for (int y = r; y >= 0; --y) {
        const QPoint pt(0, y);
        const int nDistance = PointDistance(pt, centre);
        QCOMPARE(picture.pixelColor(pt).alpha(), nDistance <= r ? 255 : 0);
        if (nDistance == r + 1)
            ++nChecked;
    }
    // Makes sure the scan met the first ring outside the disc. For r = 80 that is row 67, where
    // the offset (80, 13) has a distance of about 81.
    QVERIFY(nChecked > 0);
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
}

void TestColorPicker::reportsWhatItShows_data()
{
    QTest::addColumn<bool>("slider");
    QTest::addColumn<bool>("cmy");
    QTest::addColumn<bool>("white");
    QTest::newRow("slider RGB with white (presets panel, live colour)") << true << false << true;
    QTest::newRow("slider CMY (subtractive fixtures)") << true << true << false;
    QTest::newRow("compact with white (live board)") << false << false << true;
    QTest::newRow("slider RGB without white (colour dimmer)") << true << false << false;
}

// After each kind of input the last signal, GetColor(), the columns and the painted swatch must
// all tell the same colour, in the layouts the callers use.
void TestColorPicker::reportsWhatItShows()
{
    QFETCH(bool, slider);
    QFETCH(bool, cmy);
    QFETCH(bool, white);
    CColorPicker picker(slider, cmy, white, false);
    LayOut(picker);
    CColorCircle *pCircle = picker.GetCircle();
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    // The verify macros return from the lambda only, so a failed step marks the test as failed
    // while the later steps still run.
    const auto check = [&](const char *pszStep) {
        QVERIFY2(!colours.isEmpty(), pszStep);
        const RgbwColor reported = EmittedColor(colours.last());
        QVERIFY2(reported == picker.GetColor(), pszStep);
        const RgbwColor shown = ColumnsShow(picker, cmy);
        // The compact layout has no R, G and B columns, and ColumnsShow would give 255 for them,
        // so only the slider layout is compared.
        if (slider) {
            QVERIFY2(shown.ucR == reported.ucR && shown.ucG == reported.ucG && shown.ucB == reported.ucB, pszStep);
        }
        if (white)
            QVERIFY2(shown.ucW == reported.ucW, pszStep);
        const QColor rgb(reported.ucR, reported.ucG, reported.ucB);
        // With a W channel the swatch shows the colour mixed with a grey of the W level; without
        // one it shows the plain RGB colour.
        const QColor expected = white ? MixColors(rgb, QColor(reported.ucW, reported.ucW, reported.ucW), true) : rgb;
        QCOMPARE(SwatchPixel(*pCircle), expected);
        // Emptied so that the next step has to send a signal of its own.
        colours.clear();
    };
    SendMouse(pCircle, QEvent::MouseButtonPress, pCircle->GetCentre() + QPoint(-30, 22));
    SendMouse(pCircle, QEvent::MouseButtonRelease, pCircle->GetCentre() + QPoint(-30, 22));
    check("wheel click");
    const QRect bar = pCircle->GetValueBarRect();
    // A third of the way down lies well inside the bar and gives a value below 255, so the click
    // changes the colour.
    SendMouse(pCircle, QEvent::MouseButtonPress, QPoint(bar.center().x(), bar.top() + bar.height() / 3));
    SendMouse(pCircle, QEvent::MouseButtonRelease, QPoint(bar.center().x(), bar.top() + bar.height() / 3));
    check("value bar click");
    if (white) {
        picker.GetColumn(3)->GetSpinBox()->setValue(140);
        check("W column");
        // Converted to int so that the byte is compared and printed as a number and not as a
        // character.
        QCOMPARE(int(picker.GetColor().ucW), 140);
    }
    if (slider) {
        picker.GetColumn(1)->GetSpinBox()->setValue(33);
        check("G column");
        // The same entry of 33 means green 33 in RGB but 255 - 33 = 222 in CMY.
        QCOMPARE(int(picker.GetColor().ucG), cmy ? 222 : 33);
    }
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestColorPicker)
#include "tst_colorpicker.moc"
