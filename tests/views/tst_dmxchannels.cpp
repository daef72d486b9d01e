/*
 * Checks the window with one strip per channel against a patched show, in both directions. Towards
 * the show, moving a strip must set the work buffer, the level in the program's step, the
 * channel's use and the marks, and report one modification. Towards the window, a changed patch,
 * buffer or used mask is taken over by update calls that must record nothing. The tests share one
 * sample patch, and those that count modifications reset the host after the setup, so that the
 * count covers the action under test alone.
 */
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

#include "widgets/gdslider.h"
#include "widgets/slidermodectrl.h"
#include "enginerig.h"
#include "paintcounter.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "steplevels.h"
#include "views/channelswnd.h"
#include "views/dmxchannelswnd.h"
#include "views/dmxpresetctrl.h"
#include "views/dmxsliderctrl.h"
#include "showtestpeer.h"

// The channel strips over a patched show: which strip shows which channel
// in which tint and with which links, what moving a strip writes into the
// show and marks, and that following the work buffer writes nothing back.

namespace {

using Indexes = QList<int>;

QList<int> PartnerChannels(const CDmxSliderCtrl *pStrip)
{
    // Entries of the partner list may be null and are skipped. Sorting makes the result
    // independent of the order in which the strips were linked.
    QList<int> channels;
    for (const CDmxSliderCtrl *pOther : pStrip->ColorPartners()) {
        if (pOther)
            channels.append(pOther->Channel());
    }
    std::sort(channels.begin(), channels.end());
    return channels;
}

QList<int> MarkedStrips(const CDmxChannelsWnd &wnd)
{
    QList<int> marked;
    for (int i = 0; i < CDmxChannelsWnd::kStripCount; ++i) {
        if (wnd.Strip(i)->ActivMark())
            marked.append(i);
    }
    return marked;
}

// The level the program's first step keeps for a strip's channel; -1 when
// the step has none.
int StepLevel(CShow &show, const CScene *pProgram, const CDmxSliderCtrl *pStrip)
{
    // A fixture's strip is looked up by its offset in the fixture: strip 5 over the pan fixture at
    // address 4 has offset 1. A raw channel has no fixture on its strip, so the show is asked for
    // the one that stands for this channel, with offset 0. The program must have at least one
    // step.
    const CFixture *pFixture = pStrip->Fixture();
    const int nOffset = pFixture ? pStrip->Channel() - pFixture->nAddress : 0;
    if (!pFixture)
        pFixture = show.ChannelFixtureAt(pStrip->Universe(), pStrip->Channel());
    const CStepFixture *pStepFixture = pFixture ? pProgram->Steps().first()->FindStepFixture(pFixture) : nullptr;
    return Levels(pStepFixture).value(nOffset, -1);
}

void Press(QWidget *pWidget, Qt::MouseButton eButton)
{
    // sendEvent delivers at once, so a menu or a toggle has been dealt with when this returns.
    const QPointF pt(10, 10);
    QMouseEvent event(QEvent::MouseButtonPress, pt, pWidget->mapToGlobal(pt), eButton, eButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

void RightPress(QWidget *pWidget)
{
    Press(pWidget, Qt::RightButton);
}

} // namespace

class TestDmxChannels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void updateFixtures_data();
    void updateFixtures();
    void shrunkPatchClearsWithoutWriting();
    void constructionAndPane();
    void writePath_data();
    void writePath();
    void colourPartnersShowTheGroupColour();
    void updateLevelsWritesNothingBack();
    void activOff_data();
    void activOff();
    void updateActivModes_data();
    void updateActivModes();
    void marksRepaintOnlyOnChange();
    void universePastTheShow();
    void presetMenu();
    void noPresetsNoMenu();

private:
    // The sample patch of universe 0 (and one fixture in universes 1 and 2).
    void PatchSample();
    // A program with one selected step, current.
    CScene *ProgramWithStep();

    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    // Set by PatchSample and living in the rig's show, so they hold just within the test that
    // patched them.
    CFixture *m_pRgbw = nullptr;
    CFixture *m_pPan = nullptr;
    CFixture *m_pGobo = nullptr;
};

void TestDmxChannels::init()
{
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>();
    m_pMain->AttachTo(m_pRig->show);
    m_pPrompts = std::make_unique<CScriptedPrompts>();
}

void TestDmxChannels::cleanup()
{
    // The window was attached to the rig's show, so it goes after the rig, in the reverse order of
    // init.
    m_pPrompts.reset();
    m_pRig.reset();
    m_pMain.reset();
}

void TestDmxChannels::PatchSample()
{
    // The fixtures shown in a universe take tint pairs A and B in turn. Adding or moving a line
    // here changes the tints that updateFixtures_data expects for the fixtures after it.
    CShowBuilder &b = m_pRig->builder;
    m_pRgbw = b.Patch(QStringLiteral("25 26 27 31"), 0, 0); // 0-3, pair A
    // "1+" takes two channels, coarse on 4 and fine on 5, which puts the tilt on 6.
    m_pPan = b.Patch(QStringLiteral("1+ 2"), 0, 4);         // 4-6, B
    b.Patch(QStringLiteral("28 29 30"), 0, 7);              // 7-9, A
    b.Patch(QStringLiteral("7 32"), 0, 10);                 // 10-11, B
    // A profile read from a file may number a colour channel past the
    // universe: its group has no strips to link.
    CProfile *pBad = b.Profile(QStringLiteral("25 26 27"));
    // Changed on the profile before it is patched. Red and green stay within the universe, and
    // still the whole group loses its links.
    pBad->beamBlue.first()->nNumber = 600;
    b.Patch(pBad, 0, 20);                                                   // 20-22, A
    m_pGobo = b.Patch(QStringLiteral("8{7:0-9,7:10-19,7:20-29} 7"), 0, 40); // 40-41, B
    // Twelve channels from 500 end exactly on 511, the last strip; the next fixture, twelve from
    // 505, would end on 516.
    b.Patch(QStringLiteral("7 7 7 7 7 7 7 7 7 7 7 7"), 0, 500);             // 500-511, A
    // Would end past channel 512: shown nowhere.
    b.Patch(QStringLiteral("13 13 13 13 13 13 13 13 13 13 13 13"), 0, 505);
    // Seven fixtures shown in universe 0: the first of universe 1 still
    // takes pair A.
    b.Patch(QStringLiteral("7 14"), 1, 12);
    // The same address as the fixture that does not fit, but one channel long: the end decides,
    // not the start.
    b.Patch(QStringLiteral("7"), 2, 505);
}

CScene *TestDmxChannels::ProgramWithStep()
{
    CScene *pProgram = m_pRig->Program(QStringLiteral("P"));
    m_pRig->Step(pProgram, 0, 1000);
    pProgram->SelectStep(0);
    return pProgram;
}

void TestDmxChannels::updateFixtures_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("strip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<int>("partner");
    QTest::addColumn<QList<int>>("colourPartners");
    QTest::addColumn<Indexes>("presetIndexes"); // red, green, blue, white
    QTest::addColumn<bool>("invert");

    const QColor aStart(246, 226, 255), aEnd(186, 166, 225);
    const QColor bStart(204, 231, 240), bEnd(154, 191, 180);
    const QColor rawStart(240, 240, 255), rawEnd(200, 200, 215);
    // -1 stands for a colour that the strip's preset square does not have.
    const Indexes none{-1, -1, -1, -1};

    // Names are cut to six characters and not trimmed, which is why "White " and "Color " end in a
    // space.
    QTest::newRow("rgbw red") << 0 << 0 << "Red" << aStart << aEnd << -1 << QList<int>{1, 2, 3} << Indexes{0, 1, 2, 3}
                              << false;
    QTest::newRow("rgbw white") << 0 << 3 << "White " << aStart << aEnd << -1 << QList<int>{0, 1, 2}
                                << Indexes{0, 1, 2, 3} << false;
    QTest::newRow("16-bit pan coarse") << 0 << 4 << "Pan" << bStart << bEnd << 5 << QList<int>{} << none << false;
    QTest::newRow("16-bit pan fine") << 0 << 5 << QString::fromUtf8("µ Pan") << bStart << bEnd << 4 << QList<int>{}
                                     << none << false;
    QTest::newRow("8-bit tilt") << 0 << 6 << "Tilt" << bStart << bEnd << -1 << QList<int>{} << none << false;
    // Cyan, magenta and yellow take the red, green and blue places and are inverted; there is no
    // white.
    QTest::newRow("cmy magenta") << 0 << 8 << "Magent" << aStart << aEnd << -1 << QList<int>{7, 9}
                                 << Indexes{7, 8, 9, -1} << true;
    QTest::newRow("dimmer beside colour dimmer")
        << 0 << 10 << "Dimmer" << bStart << bEnd << -1 << QList<int>{} << none << false;
    // A colour dimmer stands alone: its own channel 11 goes in the red place, and it links to no
    // strip.
    QTest::newRow("colour dimmer") << 0 << 11 << "Color " << bStart << bEnd << -1 << QList<int>{}
                                   << Indexes{11, -1, -1, -1} << false;
    // Blue at offset 600 lies past 511, so the red strip gets neither partners nor indexes,
    // although green on 21 exists.
    QTest::newRow("colour index past 511") << 0 << 20 << "Red" << aStart << aEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("raw channel") << 0 << 30 << "" << rawStart << rawEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("gobo") << 0 << 40 << "Gobo w" << bStart << bEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("fixture at 500, first")
        << 0 << 500 << "Dimmer" << aStart << aEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("fixture at 500, last; the one at 505 gets none")
        << 0 << 511 << "Dimmer" << aStart << aEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("other universe starts with pair A")
        << 1 << 12 << "Dimmer" << aStart << aEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("other universe, second channel")
        << 1 << 13 << "Zoom" << aStart << aEnd << -1 << QList<int>{} << none << false;
    QTest::newRow("one channel at 505 alone fits")
        << 2 << 505 << "Dimmer" << aStart << aEnd << -1 << QList<int>{} << none << false;
}

void TestDmxChannels::updateFixtures()
{
    QFETCH(int, universe);
    QFETCH(int, strip);
    QFETCH(QString, name);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(int, partner);
    QFETCH(QList<int>, colourPartners);
    QFETCH(Indexes, presetIndexes);
    QFETCH(bool, invert);

    PatchSample();
    CDmxChannelsWnd wnd(0);
    // No UpdateFixtures follows, so after this call the strips must show the patch, also in the
    // rows where the universe stays 0.
    wnd.SetUniverse(universe);

    const CDmxSliderCtrl *pStrip = wnd.Strip(strip);
    QCOMPARE(pStrip->Name(), name);
    QCOMPARE(pStrip->StartColor(), start);
    QCOMPARE(pStrip->EndColor(), end);
    QCOMPARE(pStrip->Partner() ? pStrip->Partner()->Channel() : -1, partner);
    QCOMPARE(PartnerChannels(pStrip), colourPartners);
    const SPresetStripIndexes &indexes = pStrip->PresetStrip()->Indexes();
    QCOMPARE((Indexes{indexes.nRed, indexes.nGreen, indexes.nBlue, indexes.nWhite}), presetIndexes);
    QCOMPARE(indexes.bInvert, invert);
    QCOMPARE(pStrip->Fixture() != nullptr, !name.isEmpty());
}

void TestDmxChannels::shrunkPatchClearsWithoutWriting()
{
    PatchSample();
    CScene *pProgram = ProgramWithStep();
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    unsigned char *pWork = m_pRig->show.WorkBuffer(0);
    for (int i = 0; i < 12; ++i)
        pWork[i] = uchar(10 + i);
    wnd.UpdateLevels();
    QCOMPARE(wnd.Strip(3)->Value(), 13);
    // A copy of the bytes, since pWork points at the live buffer that is compared with it later.
    const QByteArray before(reinterpret_cast<const char *>(pWork), CShow::kUniverseSize);
    m_pRig->host.Reset();
    m_pMain->host.Reset();

    // Only the fixture at 4 is left.
    QList<CFixture *> gone = m_pRig->show.fixtures;
    gone.removeOne(m_pPan);
    m_pRig->show.DeleteFixtures(gone, true);
    wnd.UpdateFixtures();

    // The strips go to 0 while the buffer keeps its bytes: strip 3 shows 0, channel 3 still holds
    // 13. Moving a strip writes into the show, so clearing one has to go round that path.
    for (int i : {0, 3, 7, 11}) {
        QCOMPARE(wnd.Strip(i)->Name(), QString());
        QCOMPARE(wnd.Strip(i)->StartColor(), CDmxSliderCtrl::kDefaultStart);
        QCOMPARE(wnd.Strip(i)->EndColor(), CDmxSliderCtrl::kDefaultEnd);
        QCOMPARE(wnd.Strip(i)->Value(), 0);
        QVERIFY(!wnd.Strip(i)->Fixture());
        QCOMPARE(PartnerChannels(wnd.Strip(i)), QList<int>());
    }
    QCOMPARE(wnd.Strip(4)->Name(), QStringLiteral("Pan"));
    QCOMPARE(wnd.Strip(4)->Partner(), wnd.Strip(5));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(pWork), CShow::kUniverseSize), before);
    QCOMPARE(pProgram->Steps().first()->StepFixtures().size(), 0);
    QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);
}

void TestDmxChannels::constructionAndPane()
{
    PatchSample();
    CChannelsWnd wnd;
    QCOMPARE(wnd.objectName(), QStringLiteral("CChannelsWndClass"));
    QCOMPARE(wnd.minimumHeight(), 260);
    QCOMPARE(static_cast<IChannelsWnd &>(wnd).Widget(), &wnd);
    IDmxChannelsWnd *pStrips = wnd.DmxChannels();
    QVERIFY(pStrips);
    QCOMPARE(pStrips->Widget(), static_cast<QWidget *>(wnd.Strips()));
    // Strips start on universe 0; the main window's load makes them take
    // the patch.
    pStrips->UpdateFixtures();
    QCOMPARE(wnd.Strips()->Strip(0)->Name(), QStringLiteral("Red"));
    wnd.OnUniverseChanged(1);
    QCOMPARE(wnd.Strips()->Universe(), 1);
    QCOMPARE(wnd.Strips()->Strip(12)->Name(), QStringLiteral("Dimmer"));
    QCOMPARE(wnd.Strips()->Strip(0)->Name(), QString());

    wnd.resize(600, 300);
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    wnd.SetScrollPos(700);
    QCOMPARE(wnd.GetScrollPos(), 700);
}

void TestDmxChannels::writePath_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("strip");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QList<int>>("marked");

    // The marks follow the links of the moved strip: a raw channel marks itself, the coarse half
    // its pair, a colour its group. While the show is busy nothing is marked.
    QTest::newRow("raw channel 1") << 1 << 0 << false << QList<int>{0};
    QTest::newRow("coarse pan marks its fine half") << 0 << 4 << false << QList<int>{4, 5};
    QTest::newRow("red of rgbw marks its group") << 0 << 0 << false << QList<int>{0, 1, 2, 3};
    QTest::newRow("busy show") << 0 << 0 << true << QList<int>{};
    QTest::newRow("busy show, raw") << 1 << 0 << true << QList<int>{};
}

void TestDmxChannels::writePath()
{
    QFETCH(int, universe);
    QFETCH(int, strip);
    QFETCH(bool, busy);
    QFETCH(QList<int>, marked);

    PatchSample();
    CScene *pProgram = ProgramWithStep();
    // Set as if the programs tab were open; with another tab current, UpdateActivModes leaves the
    // marks alone.
    m_pMain->host.bProgramsTabCurrent = true;
    CDmxChannelsWnd wnd(universe);
    wnd.UpdateFixtures();
    QCOMPARE(MarkedStrips(wnd), QList<int>());
    m_pMain->host.Reset();

    // The show is busy just for the move, so the checks below read it in its normal state.
    CShowTestPeer::SetEditing(m_pRig->show, busy);
    wnd.Strip(strip)->Slider()->setValue(200);
    CShowTestPeer::SetEditing(m_pRig->show, false);

    const CDmxSliderCtrl *pStrip = wnd.Strip(strip);
    // The strip itself follows the hand even when the show is busy: it stands at 200 while the
    // work buffer stays 0.
    QCOMPARE(pStrip->Value(), 200);
    QCOMPARE(pStrip->PresetStrip()->Level(), 200);
    QCOMPARE(MarkedStrips(wnd), marked);
    QCOMPARE(m_pRig->Work(universe, strip), busy ? 0 : 200);
    if (busy) {
        QCOMPARE(StepLevel(m_pRig->show, pProgram, pStrip), -1);
        QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);
    } else {
        QCOMPARE(StepLevel(m_pRig->show, pProgram, pStrip), 200);
        QVERIFY(pProgram->IsChannelUsed(universe, strip));
        // One move is one modification, even where red marks four strips.
        QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 1);
    }
}

void TestDmxChannels::colourPartnersShowTheGroupColour()
{
    PatchSample();
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    wnd.Strip(0)->Slider()->setValue(255);
    wnd.Strip(2)->SpinBox()->setValue(64);
    // The green strip's square shows the group's colour: red 255, blue 64.
    const QImage image = wnd.Strip(1)->PresetStrip()->grab().toImage();
    QCOMPARE(QColor(image.pixel(16, 16)), QColor(255, 0, 64));
    // The green strip shows the group's colour but keeps its own level: partners share the
    // picture, not the value.
    QCOMPARE(wnd.Strip(1)->Value(), 0);
}

void TestDmxChannels::updateLevelsWritesNothingBack()
{
    PatchSample();
    CScene *pProgram = ProgramWithStep();
    m_pMain->host.bProgramsTabCurrent = true;
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    m_pMain->host.Reset();

    // Written straight into the work buffer, past the strips, so that UpdateLevels is what has to
    // move them.
    unsigned char *pWork = m_pRig->show.WorkBuffer(0);
    pWork[0] = 255; // rgbw red
    pWork[4] = 90;  // pan coarse
    pWork[30] = 17; // raw
    pWork[511] = 1;
    const QByteArray before(reinterpret_cast<const char *>(pWork), CShow::kUniverseSize);
    wnd.UpdateLevels();

    QCOMPARE(wnd.Strip(0)->Value(), 255);
    // A slider moved by setValue writes into the show, as writePath checks. Here the slider
    // reaches 255 too, yet the step, the used mask, the marks and the modified count must stay as
    // they were.
    QCOMPARE(wnd.Strip(0)->Slider()->value(), 255);
    QCOMPARE(wnd.Strip(0)->PresetStrip()->Level(), 255);
    QCOMPARE(wnd.Strip(4)->Value(), 90);
    QCOMPARE(wnd.Strip(30)->Value(), 17);
    QCOMPARE(wnd.Strip(511)->Value(), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(pWork), CShow::kUniverseSize), before);
    QCOMPARE(pProgram->Steps().first()->StepFixtures().size(), 0);
    QCOMPARE(Used(*pProgram, 0), QList<int>());
    QCOMPARE(MarkedStrips(wnd), QList<int>());
    QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);

    // Back to 0 the same way.
    pWork[0] = 0;
    wnd.UpdateLevels();
    QCOMPARE(wnd.Strip(0)->Value(), 0);
    QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);
}

void TestDmxChannels::activOff_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("strip");
    QTest::addColumn<QList<int>>("markedAfter");
    QTest::addColumn<QList<int>>("usedAfter");

    // The pan pair goes as a whole; the tilt mark stays.
    QTest::newRow("fixture strip") << 0 << 4 << QList<int>{6} << QList<int>{6};
    // Channels 0 and 6 of universe 1 have no fixture, so both strips are raw here.
    QTest::newRow("raw strip") << 1 << 0 << QList<int>{6} << QList<int>{6};
}

void TestDmxChannels::activOff()
{
    QFETCH(int, universe);
    QFETCH(int, strip);
    QFETCH(QList<int>, markedAfter);
    QFETCH(QList<int>, usedAfter);

    PatchSample();
    CScene *pProgram = ProgramWithStep();
    m_pMain->host.bProgramsTabCurrent = true;
    CDmxChannelsWnd wnd(universe);
    wnd.UpdateFixtures();
    wnd.ShowActivModes();
    CDmxSliderCtrl *pStrip = wnd.Strip(strip);
    pStrip->Slider()->setValue(100);
    // A second mark as a control: in the fixture row strips 4, 5 and 6 are marked before the press
    // and just 6 after it.
    wnd.Strip(6)->Slider()->setValue(30);
    QVERIFY(pStrip->ActivMark());
    QVERIFY(pProgram->IsChannelUsed(universe, strip));
    QCOMPARE(StepLevel(m_pRig->show, pProgram, pStrip), 100);
    m_pMain->host.Reset();

    // Switching the mark off sets the strip and its work byte to 0 and takes the channel out of
    // the used mask. In the pan row 4 and 5 leave the mask together, so {6} is left.
    Press(pStrip->ActivToggle(), Qt::LeftButton);

    QVERIFY(!pStrip->ActivMark());
    QCOMPARE(pStrip->Value(), 0);
    QCOMPARE(m_pRig->Work(universe, strip), 0);
    // Reset silently: the step keeps its level, only the channel's use goes.
    QCOMPARE(StepLevel(m_pRig->show, pProgram, pStrip), 100);
    QCOMPARE(MarkedStrips(wnd), markedAfter);
    QCOMPARE(Used(*pProgram, universe), usedAfter);
}

void TestDmxChannels::updateActivModes_data()
{
    QTest::addColumn<bool>("programsTab");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QList<int>>("marked");

    // The test sets a mark on 7, which is not in the mask, so the three outcomes cannot be
    // mistaken for each other: replaced by {2, 5, 300}, left as {7}, or cleared.
    QTest::newRow("programs tab follows the mask") << true << true << QList<int>{2, 5, 300};
    QTest::newRow("other tab leaves the marks") << false << true << QList<int>{7};
    QTest::newRow("no current record clears every mark") << true << false << QList<int>{};
}

void TestDmxChannels::updateActivModes()
{
    QFETCH(bool, programsTab);
    QFETCH(bool, record);
    QFETCH(QList<int>, marked);

    PatchSample();
    CScene *pProgram = ProgramWithStep();
    for (int i : {2, 5, 300})
        pProgram->SetChannelUsed(0, i);
    pProgram->SetChannelUsed(1, 9);
    CDmxChannelsWnd wnd(0);
    wnd.Strip(7)->SetActivMark(true);
    m_pMain->host.bProgramsTabCurrent = programsTab;
    if (!record)
        m_pRig->show.pCurrentScene = nullptr;

    wnd.UpdateActivModes();
    QCOMPARE(MarkedStrips(wnd), marked);
}

void TestDmxChannels::marksRepaintOnlyOnChange()
{
    PatchSample();
    CScene *pProgram = ProgramWithStep();
    // Channel 3 is the one the update has to mark; channel 4 is not used and serves as the
    // control.
    pProgram->SetChannelUsed(0, 3);
    m_pMain->host.bProgramsTabCurrent = true;
    CChannelsWnd channels;
    channels.resize(400, 300);
    CDmxChannelsWnd *pWnd = channels.Strips();
    // A hidden toggle gets no paint events, so the modes are switched on and the window is shown
    // before anything is counted.
    pWnd->ShowActivModes();
    channels.show();
    QVERIFY(QTest::qWaitForWindowExposed(&channels));
    CPaintCounter changed;
    CPaintCounter unchanged;
    pWnd->Strip(3)->ActivToggle()->installEventFilter(&changed);
    pWnd->Strip(4)->ActivToggle()->installEventFilter(&unchanged);
    // Paints still pending from showing the window are worked off before the counters go to zero.
    QCoreApplication::processEvents();
    changed.nPaints = 0;
    unchanged.nPaints = 0;

    pWnd->UpdateActivModes();
    // The repaint may arrive through the event loop after the call, so the check waits for it. The
    // second update below finds the mark already set and must cause none.
    QTRY_VERIFY(changed.nPaints > 0);
    QCOMPARE(unchanged.nPaints, 0);
    changed.nPaints = 0;
    pWnd->UpdateActivModes();
    QCoreApplication::processEvents();
    QCOMPARE(changed.nPaints, 0);
    QCOMPARE(unchanged.nPaints, 0);
}

void TestDmxChannels::universePastTheShow()
{
    PatchSample();
    CScene *pProgram = ProgramWithStep();
    m_pMain->host.bProgramsTabCurrent = true;
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    m_pRig->show.WorkBuffer(0)[0] = 40;
    wnd.UpdateLevels();
    m_pMain->host.Reset();

    // A selector left on a universe the show no longer has.
    wnd.SetUniverse(m_pRig->show.nUniverses);
    for (int i : {0, 4, 511}) {
        QCOMPARE(wnd.Strip(i)->Value(), 0);
        QCOMPARE(wnd.Strip(i)->Name(), QString());
    }
    // Neither way of setting a strip may reach the show here, nor fall back on universe 0, whose
    // channel 0 has to keep its 40.
    wnd.Strip(0)->Slider()->setValue(77);
    wnd.Strip(0)->ApplyLevel(90);
    QCOMPARE(MarkedStrips(wnd), QList<int>());
    QCOMPARE(pProgram->Steps().first()->StepFixtures().size(), 0);
    QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);
    QCOMPARE(m_pRig->Work(0, 0), 40);
}

void TestDmxChannels::presetMenu()
{
    PatchSample();
    CProfileChannel *pGobo = m_pGobo->pProfile->GetModeChannel(0);
    // The second of the three ranges, 10 to 19, gets 15 as its default; choosing the preset must
    // send this value and not the start of the range.
    pGobo->presets[1]->ucDmxDefault = 15;
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    CDmxPresetCtrl *pPreset = wnd.Strip(40)->PresetStrip();
    QSignalSpy changed(pPreset, &CDmxPresetCtrl::presetChanged);
    // Queued before the press, because the menu opens and is answered inside it.
    m_pPrompts->AnswerMenuText(QString(), QStringLiteral("P1"));

    RightPress(pPreset);

    QCOMPARE(m_pPrompts->Questions().size(), 1);
    QCOMPARE(m_pPrompts->Questions().first().eKind, EPromptKind::PopupMenu);
    // The menu lists the presets from the highest range down.
    QCOMPARE(m_pPrompts->Questions().first().strText, QStringLiteral("P2\nP1\nP0"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), 15);
    // The chosen level has to arrive everywhere: in the preset square, the strip, its slider and
    // the work buffer.
    QCOMPARE(pPreset->Level(), 15);
    QCOMPARE(wnd.Strip(40)->Value(), 15);
    QCOMPARE(wnd.Strip(40)->Slider()->value(), 15);
    QCOMPARE(m_pRig->Work(0, 40), 15);
}

void TestDmxChannels::noPresetsNoMenu()
{
    PatchSample();
    CDmxChannelsWnd wnd(0);
    wnd.UpdateFixtures();
    // A fixture's dimmer without presets, and a raw channel.
    RightPress(wnd.Strip(41)->PresetStrip());
    RightPress(wnd.Strip(30)->PresetStrip());
    // A menu that opened would have been recorded as a question, so an empty list means that
    // neither press opened one.
    QCOMPARE(m_pPrompts->Questions().size(), 0);
}

QTEST_MAIN(TestDmxChannels)
#include "tst_dmxchannels.moc"
