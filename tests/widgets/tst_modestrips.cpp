/*
 * Checks the two kinds of mode strip: what they show when new, and when a click may change them. A
 * click counts only if IsEditableProgramStep() agrees, and that answer depends on the show, so
 * each test first puts the show into a known state. An accepted click changes the mode and sends
 * modeChanged; setting the mode from code sends nothing.
 */
#include <QSignalSpy>

#include <memory>
#include <QTest>

#include "widgets/editableprogramstep.h"
#include "widgets/presetmodectrl.h"
#include "widgets/slidermodectrl.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "showstates.h"
#include "showtestpeer.h"

namespace {

// Whether the strip's text shows in that colour somewhere.
bool ShowsTextIn(QWidget &strip, const QColor &colour)
{
    // Renders the strip without showing it. The colour must match exactly, so blended edge pixels
    // do not count and one fully coloured pixel is enough.
    const QImage image = strip.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

class TestModeStrips : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newStripsReadOff();
    void clickNeedsEditableProgramStep_data();
    void clickNeedsEditableProgramStep();
    void mixedBecomesOnAtFirstClick();
    // Qt Test runs the slots in the order of declaration, so this one has to stay last to run
    // after the tests that need the show.
    void noShowNoEdit();

private:
    // The executable's one show, emptied before every test (gone only for
    // the test of the show-less case, which runs last).
    void Prepare(EShowState eState);
    std::unique_ptr<CShow> m_pShow;
};

void TestModeStrips::init()
{
    // Kept between tests and built only when missing, since a second show beside the first is not
    // wanted.
    if (!m_pShow)
        m_pShow = std::make_unique<CShow>();
    m_pShow->Clear();
    // The editing and effect editor flags are set back as well, since they also decide whether a
    // step is editable.
    CShowTestPeer::SetEditing(*m_pShow, false);
    CShowTestPeer::SetEffectEditorOpen(*m_pShow, false);
}

void TestModeStrips::Prepare(EShowState eState)
{
    PrepareShowState(*m_pShow, eState);
}

void TestModeStrips::newStripsReadOff()
{
    CSliderModeCtrl slider;
    CPresetModeCtrl preset;
    slider.resize(40, 15);
    preset.resize(40, 15);
    QVERIFY(!slider.IsActive());
    QCOMPARE(preset.GetMode(), 1);
    QCOMPARE(slider.height(), 15);
    QCOMPARE(preset.height(), 15);
    // The casts give both pointers the common type that the braced list needs.
    for (QWidget *pStrip : {static_cast<QWidget *>(&slider), static_cast<QWidget *>(&preset)}) {
        // Dark grey is the colour of a strip that is off, green of one that is on.
        QVERIFY(ShowsTextIn(*pStrip, QColor(50, 50, 50)));
        QVERIFY(!ShowsTextIn(*pStrip, QColor(0, 255, 0)));
    }
    preset.SetMode(2);
    QVERIFY(ShowsTextIn(preset, QColor(247, 182, 131)));
}

// An open effect editor makes even a program without steps editable; otherwise a step is needed.
void TestModeStrips::clickNeedsEditableProgramStep_data()
{
    QTest::addColumn<EShowState>("state");
    QTest::addColumn<bool>("editable");
    QTest::newRow("no current record") << EShowState::NoCurrent << false;
    QTest::newRow("a scene current") << EShowState::SceneCurrent << false;
    QTest::newRow("show busy") << EShowState::Busy << false;
    QTest::newRow("program without steps") << EShowState::ProgramNoSteps << false;
    QTest::newRow("program without steps, effect editor open") << EShowState::ProgramNoStepsEditorOpen << true;
    QTest::newRow("program with one step") << EShowState::ProgramWithStep << true;
}

void TestModeStrips::clickNeedsEditableProgramStep()
{
    QFETCH(EShowState, state);
    QFETCH(bool, editable);
    Prepare(state);
    // The rule is checked by itself first, so a failure there is told apart from a strip that
    // ignores it.
    QCOMPARE(IsEditableProgramStep(), editable);

    CSliderModeCtrl slider;
    slider.resize(40, 15);
    QSignalSpy sliderSpy(&slider, &CSliderModeCtrl::modeChanged);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
    QCOMPARE(slider.IsActive(), editable);
    QCOMPARE(sliderSpy.size(), editable ? 1 : 0);
    if (editable)
        QCOMPARE(sliderSpy.first().at(0).toBool(), true);

    CPresetModeCtrl preset;
    preset.resize(40, 15);
    QSignalSpy presetSpy(&preset, &CPresetModeCtrl::modeChanged);
    QTest::mouseClick(&preset, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
    // The preset strip counts 0 as on and 1 as off, so an accepted first click goes from 1 to 0.
    QCOMPARE(preset.GetMode(), editable ? 0 : 1);
    QCOMPARE(presetSpy.size(), editable ? 1 : 0);
    if (editable) {
        // The second click turns it off again and reports false.
        QTest::mouseClick(&preset, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
        QCOMPARE(preset.GetMode(), 1);
        QCOMPARE(presetSpy.size(), 2);
        QCOMPARE(presetSpy.at(1).at(0).toBool(), false);
    }
}

void TestModeStrips::mixedBecomesOnAtFirstClick()
{
    Prepare(EShowState::ProgramWithStep);
    CPresetModeCtrl preset;
    preset.resize(40, 15);
    QSignalSpy spy(&preset, &CPresetModeCtrl::modeChanged);
    // Mode 2 is the mixed state. It is set from code, so no signal may follow.
    preset.SetMode(2);
    QCOMPARE(spy.size(), 0);
    // A click on mixed leads to on, not off.
    QTest::mouseClick(&preset, Qt::LeftButton, Qt::NoModifier, QPoint(20, 7));
    QCOMPARE(preset.GetMode(), 0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toBool(), true);
    QVERIFY(ShowsTextIn(preset, QColor(0, 255, 0)));
}

void TestModeStrips::noShowNoEdit()
{
    m_pShow.reset();
    // Destroying the show must also clear the global pointer, and the editable check has to answer
    // false when it is null.
    QCOMPARE(GetShow(), nullptr);
    QVERIFY(!IsEditableProgramStep());
}

QTEST_MAIN(TestModeStrips)
#include "tst_modestrips.moc"
