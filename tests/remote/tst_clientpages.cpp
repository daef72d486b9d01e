// The scenes, programs and colour pages in a test window against the real
// network half on a recording transport: what the desktop reports is shown
// and never sent back; what the user does leaves as the desktop expects it.
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "clientrecordingtransport.h"
#include "clienttestconfig.h"
#include "clienttestwindow.h"
#include "scriptedclientprompt.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/commandwnd.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/tabrinosliderctrl.h"

#include <QtTest>

namespace {

// Drives the client core through a real window, with mouse clicks on one side and JSON delivered
// through the transport on the other. Each test builds its own fixture and first delivers this
// full state, since the lists have no entries to click or compare before it. Pages hand changes to
// the core, and what the core sends on a timer tick ends up as text in the call log. The tests
// compare that log tick by tick, so an expected message must match in key order as well as in
// values.
const QByteArray kFullState =
    R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"Intro","id":1,"l":0,"s":true},{"n":"Outro","id":3,"l":2,)"
    R"("s":false}]},)"
    R"("prg":{"typ":9,"content":[{"n":"Chase","id":2,"l":1,"s":false}]},)"
    R"("clr":{"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":255,"g":0,"b":0,"w":0}}},)"
    R"("cmd":{"typ":11,"content":{"bo":false,"next":false,"prev":false,"white":true,"hold":false,"dim":50,)"
    R"("speed":100}}}})";

// Members are built in this order and destroyed in reverse. The core takes references to the
// others, so it must stay last: built after them, gone before them.
struct Fixture
{
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CScriptedClientPrompt prompt{&log};
    CClientTestWindow window{prompt};
    CClientRecordingTransport transport{log};
    CClientFakeClock clock;
    CClientCore core{settings, window, prompt, transport, clock, ClientTestConfig(QStringLiteral("127.0.0.1"))};

    Fixture()
    {
        // The refresh and the first tick make the client send its request; clearing the log
        // afterwards leaves just what a test itself causes. The clock is not advanced here or in
        // the tests, so time does not bring in further messages.
        window.Connect(core);
        core.OnRefresh();
        core.OnTimer();
        log.Clear();
    }

    // What leaves on the next tick.
    QStringList Tick()
    {
        core.OnTimer();
        return log.Take();
    }

    CSceneList *Scenes() const { return window.ScenesPage()->List(); }
    CSceneList *Programs() const { return window.ProgramsPage()->List(); }
};

// Builds the log line for one datagram; address and port have to agree with the fixture's
// configuration.
QString Sent(const QByteArray &baText)
{
    return QStringLiteral("send 127.0.0.1:18093 ") + QString::fromUtf8(baText);
}

} // namespace

class TestClientPages : public QObject
{
    Q_OBJECT

private slots:
    void receivedStateIsShownAndNeverSent();
    void userActionsLeave();
};

void TestClientPages::receivedStateIsShownAndNeverSent()
{
    Fixture f;
    f.transport.Deliver(kFullState);
    f.transport.Deliver(R"({"typ":8,"content":{"id":3,"s":true}})");
    f.transport.Deliver(R"({"typ":10,"content":{"rgbw":true,"s":false,"color":{"r":0,"g":0,"b":255,"w":9}}})");
    f.transport.Deliver(R"({"typ":11,"content":{"bo":true,"dim":0,"speed":50}})");
    // The second tick would catch a message that the first had merely queued.
    QCOMPARE(f.Tick(), QStringList());
    QCOMPARE(f.Tick(), QStringList());

    QCOMPARE(f.Scenes()->Items().size(), 2);
    QCOMPARE(f.Scenes()->Items().at(0).sName, QStringLiteral("Intro"));
    // Intro was on in the full state. The message for id 3 does not mention it, yet it must go
    // off, although the two entries differ in "l".
    QVERIFY(!f.Scenes()->Items().at(0).bState);
    QVERIFY(f.Scenes()->Items().at(1).bState);
    QCOMPARE(f.Programs()->Items().size(), 1);
    tabrino::CColorPicker *pColor = f.window.ColorPage();
    QCOMPARE(pColor->Wheel()->Color(), QColor(0, 0, 255));
    QVERIFY(!pColor->Wheel()->IsColorOn());
    QCOMPARE(pColor->WhiteControl()->Level(), 9);
    QCOMPARE(pColor->DimmerControl()->Level(), 0);
    // Messages carry percent, the slider runs to 255: 50 * 255 / 100 = 127.5, rounded to 128.
    QCOMPARE(pColor->SpeedControl()->Level(), 128);
    QVERIFY(pColor->CommandButtons()->IsBlack());
    // The last message has no "white" key, but the white set by the full state must be off once
    // blackout is on.
    QVERIFY(!pColor->CommandButtons()->IsWhite());
    QCOMPARE(f.window.m_nFirstPages, 1);
}

void TestClientPages::userActionsLeave()
{
    Fixture f;
    f.transport.Deliver(kFullState);
    QCOMPARE(f.Tick(), QStringList());

    // Outro is off, so the click turns it on. One message leaves, with nothing separate for Intro
    // going off.
    QTest::mouseClick(f.Scenes(), Qt::LeftButton, {}, f.Scenes()->Items().at(1).rect.center());
    QCOMPARE(f.Tick(), QStringList{Sent(R"({"typ":8,"content":{"id":3,"s":true}})")});
    QTest::mouseClick(f.Programs(), Qt::LeftButton, {}, f.Programs()->Items().at(0).rect.center());
    QCOMPARE(f.Tick(), QStringList{Sent(R"({"typ":9,"content":{"id":2,"s":true}})")});

    tabrino::CColorCircle *pWheel = f.window.ColorPage()->Wheel();
    // Straight above the centre is a hue of about 90 degrees: green full, red half, blue none.
    QTest::mouseClick(pWheel, Qt::LeftButton, {}, pWheel->Centre() + QPoint(0, -190));
    QCOMPARE(f.Tick(), QStringList{Sent(
                           R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":127,"g":255,"b":0,"w":0}}})")});
    // Switching off keeps the picked colour in the message; just "s" changes.
    QTest::mouseClick(pWheel, Qt::LeftButton, {}, pWheel->SwitchRect().center());
    QCOMPARE(f.Tick(), QStringList{Sent(
                           R"({"typ":10,"content":{"rgbw":false,"s":false,"color":{"r":127,"g":255,"b":0,"w":0}}})")});

    CCommandWnd *pCommands = f.window.ColorPage()->CommandButtons();
    QTest::mouseClick(pCommands, Qt::LeftButton, {}, CCommandWnd::BlackRect().center());
    // Blackout clears white, while dim and speed keep the values the desktop reported.
    QCOMPARE(f.Tick(),
             QStringList{
                 Sent(R"({"typ":11,"content":{"bo":true,"next":false,"prev":false,"white":false,"hold":false,"dim":50,)"
                      R"("speed":100}})")});
    // Next is momentary: true in this message and false again in the one the dimmer sends below,
    // whereas blackout stays on.
    QTest::mouseClick(pCommands, Qt::LeftButton, {}, CCommandWnd::NextRect().center());
    QCOMPARE(f.Tick(),
             QStringList{
                 Sent(R"({"typ":11,"content":{"bo":true,"next":true,"prev":false,"white":false,"hold":false,"dim":50,)"
                      R"("speed":100}})")});
    tabrino::CSliderCtrl *pDimmer = f.window.ColorPage()->DimmerControl();
    // A press without a release is enough to send the new level.
    QTest::mousePress(pDimmer, Qt::LeftButton, {}, pDimmer->MaxArea().center());
    QCOMPARE(f.Tick(),
             QStringList{Sent(
                 R"({"typ":11,"content":{"bo":true,"next":false,"prev":false,"white":false,"hold":false,"dim":100,)"
                 R"("speed":100}})")});
}

QTEST_MAIN(TestClientPages)
#include "tst_clientpages.moc"
