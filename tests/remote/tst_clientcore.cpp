// The network half of Tabrino over a recording transport and a fake clock:
// what leaves on which tick, what the pages are told, the fall-back, the
// connection watch, and what malformed datagrams do (nothing).
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "clientrecordingtransport.h"
#include "clienttestconfig.h"
#include "recordingclientpages.h"
#include "scriptedclientprompt.h"
#include "remote/clientcore.h"
#include "remote/clientinterfaces.h"
#include "remote/clientsettings.h"

#include <QtTest>

namespace {

// Indexed with the value of State(), so the order has to follow the core's enum.
const QString kStateNames[] = {QStringLiteral("Closed"), QStringLiteral("Waiting"), QStringLiteral("FallBack"),
                               QStringLiteral("Connected"), QStringLiteral("Lost")};

// The values differ from the reset values (dim and speed 50, white colour), so a test can tell a
// state that was read from one that was reset. "prev" is true here and so comes back in the
// command texts expected below.
const QByteArray kFullState =
    R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"Intro","id":1,"l":0,"s":true},{"n":"Outro","id":3,"l":2,)"
    R"("s":false}]},)"
    R"("prg":{"typ":9,"content":[{"n":"Chase","id":2,"l":1,"s":false}]},)"
    R"("clr":{"typ":10,"content":{"rgbw":true,"s":false,"color":{"r":10,"g":20,"b":30,"w":40}}},)"
    R"("cmd":{"typ":11,"content":{"bo":false,"next":false,"prev":true,"white":false,"hold":false,"dim":70,)"
    R"("speed":30}}}})";

// The pages, prompt and transport write to one log, which lets a scenario check the order of
// events across them. The core is declared last, since it refers to the members above it.
struct Fixture
{
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientRecordingTransport transport{log};
    CClientFakeClock clock;
    CClientCore core{settings, pages, prompt, transport, clock, ClientTestConfig()};
};

// Runs one step of a scenario; false for a step it does not know.
bool Apply(Fixture &f, const QString &strStep)
{
    // The first word selects the step. The rest is kept untouched, because JSON texts and the
    // blanks around a typed address have to arrive as written.
    const QString strWord = strStep.section(QLatin1Char(' '), 0, 0);
    const QString strRest = strStep.section(QLatin1Char(' '), 1);
    const QStringList lstArgs = strRest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A missing argument reads as 0, so "tick" alone gives Arg(0) = 0.
    const auto Arg = [&lstArgs](int i) { return lstArgs.value(i).toInt(); };
    if (strWord == QLatin1String("refresh")) {
        f.core.OnRefresh();
    } else if (strWord == QLatin1String("tick")) {
        // At least one tick runs: "tick" gives qMax(1, 0) = 1 and "tick 3" gives 3.
        for (int i = 0; i < qMax(1, Arg(0)); ++i)
            f.core.OnTimer();
    } else if (strWord == QLatin1String("wait")) {
        // Time passes without a tick. The core notices an expired limit when a later "tick" step
        // runs.
        f.clock.Advance(Arg(0));
    } else if (strWord == QLatin1String("recv")) {
        f.transport.Deliver(strRest.toUtf8());
    } else if (strWord == QLatin1String("recvhex")) {
        // Hex carries bytes that would not survive as text in a step, such as a NUL or invalid
        // UTF-8.
        f.transport.Deliver(QByteArray::fromHex(strRest.toLatin1()));
    } else if (strWord == QLatin1String("recvfrom")) {
        // The first word is the sender's address and what follows is the datagram.
        f.transport.Deliver(strRest.section(QLatin1Char(' '), 1).toUtf8(), lstArgs.value(0));
    } else if (strWord == QLatin1String("connect")) {
        // Registered with the desktop at 127.0.0.1 and its full state read;
        // what that took is not part of the scenario.
        f.core.OnRefresh();
        // The tick has to come before the full state: until the request has left, a full state is
        // not taken as an answer.
        f.core.OnTimer();
        f.transport.Deliver(kFullState);
        f.log.Clear();
    } else if (strWord == QLatin1String("clear")) {
        f.log.Clear();
    } else if (strWord == QLatin1String("state")) {
        // Writes the state into the same log as the calls, so its place among them is checked too.
        f.log.Add(QStringLiteral("state ") + kStateNames[f.core.State()]);
    } else if (strWord == QLatin1String("where")) {
        f.log.Add(QStringLiteral("where %1 listen %2 send %3")
                      .arg(f.core.Target())
                      .arg(f.core.ListenPort())
                      .arg(f.core.SendPort()));
    } else if (strWord == QLatin1String("lists")) {
        QStringList lstWords{QStringLiteral("lists")};
        for (const CRemoteItem &item : f.core.Scenes())
            lstWords.append(CRecordingClientPages::Describe(item));
        lstWords.append(QStringLiteral("|"));
        for (const CRemoteItem &item : f.core.Programs())
            lstWords.append(CRecordingClientPages::Describe(item));
        f.log.Add(lstWords.join(QLatin1Char(' ')));
    } else if (strWord == QLatin1String("ip")) {
        // Changes the field only; the core takes the address up at the next refresh.
        f.pages.m_strIp = strRest;
    } else if (strWord == QLatin1String("popup")) {
        // The channel counts from 1 as in the pop-up, the universe from 0: "popup 5 2" leads to
        // "chan":4 and "univ":2 on the wire.
        f.pages.m_nPopupChannel = Arg(0);
        f.pages.m_nGridUniverse = Arg(1);
    } else if (strWord == QLatin1String("failbind")) {
        f.transport.FailNextBinds(1);
    } else if (strWord == QLatin1String("answer")) {
        // Has to stand before the step that opens the box. An answer left over fails the scenario
        // at its end.
        f.prompt.AnswerWarning();
    } else if (strWord == QLatin1String("answer-while-open")) {
        // The box stays open while Arg(0) copies of the rest arrive.
        const int nCount = Arg(0);
        const QByteArray baText = strRest.section(QLatin1Char(' '), 1).toUtf8();
        // The count and the text are captured by value, as the function runs in a later step when
        // these locals are gone. The fixture outlives the steps and is captured by reference.
        f.prompt.AnswerWarning([&f, nCount, baText] {
            for (int i = 0; i < nCount; ++i)
                f.transport.Deliver(baText);
        });
    } else if (strWord == QLatin1String("flag")) {
        f.log.Add(QStringLiteral("flag %1").arg(int(f.settings.m_bSceneParams[Arg(0)])));
    } else if (strWord == QLatin1String("scene")) {
        f.core.OnSceneStateChanged(Arg(0), Arg(1) != 0);
    } else if (strWord == QLatin1String("program")) {
        f.core.OnProgramStateChanged(Arg(0), Arg(1) != 0);
    } else if (strWord == QLatin1String("color")) {
        f.core.OnColorChanged(static_cast<unsigned char>(Arg(0)), static_cast<unsigned char>(Arg(1)),
                              static_cast<unsigned char>(Arg(2)), static_cast<unsigned char>(Arg(3)));
    } else if (strWord == QLatin1String("colorstate")) {
        f.core.OnColorStateChanged(Arg(0) != 0);
    } else if (strWord == QLatin1String("dimmer")) {
        f.core.OnDimmerValueChanged(Arg(0));
    } else if (strWord == QLatin1String("speed")) {
        f.core.OnSpeedValueChanged(Arg(0));
    } else if (strWord == QLatin1String("white")) {
        f.core.OnWhiteChanged(Arg(0) != 0);
    } else if (strWord == QLatin1String("black")) {
        f.core.OnBlackChanged(Arg(0) != 0);
    } else if (strWord == QLatin1String("next")) {
        f.core.OnNextChanged(Arg(0) != 0);
    } else if (strWord == QLatin1String("pause")) {
        f.core.OnPauseChanged(Arg(0) != 0);
    } else if (strWord == QLatin1String("chanoff")) {
        f.core.OnChannelOff();
    } else if (strWord == QLatin1String("chanvalue")) {
        f.core.OnChannelValueChanged(Arg(0));
    } else if (strWord == QLatin1String("enable")) {
        f.core.OnEnableParam(Arg(0), Arg(1) != 0);
    } else if (strWord == QLatin1String("quit")) {
        f.core.Quit();
    } else {
        // The caller turns this into a failure, so a misspelt step cannot pass unnoticed.
        return false;
    }
    return true;
}

// Builds the line the transport logs for a write that went out. The defaults are the desktop
// pair's send port and the desktop's address. The text is filled in last, so nothing inside it can
// be taken for a placeholder.
QString Send(const QString &strText, quint16 nPort = 18093, const QString &strTarget = QStringLiteral("127.0.0.1"))
{
    return QStringLiteral("send %1:%2 %3").arg(strTarget).arg(nPort).arg(strText);
}

// The expected message carries the whole command state, so a change of one value is checked
// together with the values that must stay.
QString Commands(bool bBlackout, bool bNext, bool bPrev, bool bWhite, bool bHold, int nDim, int nSpeed)
{
    const auto B = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // The five flags go in with one call, which leaves %6 and %7 for the two numbers.
    return Send(
        QStringLiteral(R"({"typ":11,"content":{"bo":%1,"next":%2,"prev":%3,"white":%4,"hold":%5,"dim":%6,"speed":%7}})")
            .arg(B(bBlackout), B(bNext), B(bPrev), B(bWhite), B(bHold))
            .arg(nDim)
            .arg(nSpeed));
}

// What the pages show once kFullState has been read. The colour is off but has levels, so it is
// shown as received.
const QString kShowReceived =
    QStringLiteral("show rgbw=1 s=0 c=10,20,30,40 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30");

} // namespace

class TestClientCore : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void addressNormalised_data();
    void addressNormalised();
    void candidateTargets_data();
    void candidateTargets();
};

// Each row holds the steps, the first words of the log lines to compare, and those lines in order.
void TestClientCore::scenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    // Only log lines whose first word is listed count (all when empty).
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("expected");

    // "unsent" lines count as well, so a write that failed cannot hide behind a filter for "send".
    const QStringList lstSends{"send", "unsent"};

    // The request goes to the typed address and to the broadcast target, and the second tick sends
    // nothing. The first "show" line has the new colour beside commands at their reset values,
    // because the colour is reported before the commands are.
    QTest::newRow("refresh binds, registers on the first tick, the full state connects")
        << QStringList{"state", "refresh", "state", "where", "tick", "tick", "recv " + QString::fromLatin1(kFullState),
                       "state", "lists"}
        << QStringList()
        << QStringList{"state Closed",
                       "bind 127.0.0.12:18094",
                       "repaint",
                       "state Waiting",
                       "where 127.0.0.1 listen 18094 send 18093",
                       Send(R"({"typ":6})"),
                       Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       "ip 127.0.0.1",
                       "show rgbw=1 s=0 c=10,20,30,40 bo=0 next=0 prev=0 white=0 hold=0 dim=50 speed=50",
                       kShowReceived,
                       "items scenes 1/Intro/0/on 3/Outro/2/off",
                       "items programs 2/Chase/1/off",
                       kShowReceived,
                       "firstpage",
                       "state Connected",
                       "lists 1/Intro/0/on 3/Outro/2/off | 2/Chase/1/off"};
    // The connect step clears its own log lines, so what remains comes from the second full state:
    // both lists again, but no "firstpage".
    QTest::newRow("only the first full state chooses the page")
        << QStringList{"connect", "recv " + QString::fromLatin1(kFullState)} << QStringList{"firstpage", "items"}
        << QStringList{"items scenes 1/Intro/0/on 3/Outro/2/off", "items programs 2/Chase/1/off"};
    // At 2000 ms the tick sends nothing; at 2001 ms the keep-alive is due and takes the whole
    // tick. The scene waits for the next one, and the last tick finds nothing left.
    QTest::newRow("a keep-alive tick sends nothing else; the queued message leaves next")
        << QStringList{"connect", "wait 2000", "tick", "wait 1", "scene 3 1", "tick", "tick", "tick"} << lstSends
        << QStringList{Send(R"({"typ":1})"), Send(R"({"typ":8,"content":{"id":3,"s":true}})")};
    // A waiting message is replaced by a newer one of its kind, so 9,9,9,9 does not leave.
    QTest::newRow("two colour changes in one tick send only the second")
        << QStringList{"connect", "color 9 9 9 9", "color 1 2 3 4", "tick", "tick"} << lstSends
        << QStringList{Send(R"({"typ":10,"content":{"rgbw":true,"s":true,"color":{"r":1,"g":2,"b":3,"w":4}}})")};
    // "colorstate 1" goes out as "s":false: the flag this slot takes is the reverse of the one on
    // the wire.
    QTest::newRow("colour off keeps the values")
        << QStringList{"connect", "color 1 2 3 4", "tick", "colorstate 1", "tick"} << lstSends
        << QStringList{Send(R"({"typ":10,"content":{"rgbw":true,"s":true,"color":{"r":1,"g":2,"b":3,"w":4}}})"),
                       Send(R"({"typ":10,"content":{"rgbw":true,"s":false,"color":{"r":1,"g":2,"b":3,"w":4}}})")};
    // Nothing answered yet: the colour goes nowhere, and the page shows the
    // state the client knows again.
    QTest::newRow("a colour before any full state is not sent")
        << QStringList{"refresh", "tick", "color 1 2 3 4", "tick", "tick"} << QStringList{"send", "unsent", "show"}
        << QStringList{Send(R"({"typ":6})"), Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       "show rgbw=0 s=0 c=255,255,255,255 bo=0 next=0 prev=0 white=0 hold=0 dim=50 speed=50"};
    // The pause message already has "next" false although no step released it: the flag is spent
    // with the message that carried it. The pause itself travels as "hold".
    QTest::newRow("next goes out true once, then false")
        << QStringList{"connect", "next 1", "tick", "pause 1", "tick"} << lstSends
        << QStringList{Commands(false, true, true, false, false, 70, 30),
                       Commands(false, false, true, false, true, 70, 30)};
    // Percentages are rounded down: 128 x 100 / 255 = 50.2 gives 50, and 2 x 100 / 255 = 0.8 gives
    // 0.
    QTest::newRow("dimmer 255, 128, 2 and speed 0 in percent")
        << QStringList{"connect", "dimmer 255", "tick", "dimmer 128", "tick", "dimmer 2", "tick", "speed 0", "tick"}
        << lstSends
        << QStringList{
               Commands(false, false, true, false, false, 100, 30), Commands(false, false, true, false, false, 50, 30),
               Commands(false, false, true, false, false, 0, 30), Commands(false, false, true, false, false, 0, 0)};
    // Switching one on clears the other within the same message, so no message has both set.
    // "white 0" then leaves both off.
    QTest::newRow("white and black exclude each other")
        << QStringList{"connect", "white 1", "tick", "black 1", "tick", "white 1", "tick", "white 0", "tick"}
        << lstSends
        << QStringList{
               Commands(false, false, true, true, false, 70, 30), Commands(true, false, true, false, false, 70, 30),
               Commands(false, false, true, true, false, 70, 30), Commands(false, false, true, false, false, 70, 30)};
    // Channel 5 of the pop-up is sent as 4. Program 12 is not in the received list and is sent all
    // the same. "chanoff" sends level 0 along with the false state.
    QTest::newRow("scene, program and channel texts")
        << QStringList{"connect", "popup 5 2",     "scene 3 0", "tick",    "program 12 1",
                       "tick",    "chanvalue 255", "tick",      "chanoff", "tick"}
        << lstSends
        << QStringList{Send(R"({"typ":8,"content":{"id":3,"s":false}})"),
                       Send(R"({"typ":9,"content":{"id":12,"s":true}})"),
                       Send(R"({"typ":12,"content":{"chan":4,"univ":2,"level":255,"s":true}})"),
                       Send(R"({"typ":12,"content":{"chan":4,"univ":2,"level":0,"s":false}})")};
    // With no kinds given the whole log counts, so quitting a closed client writes neither a
    // goodbye nor an "abort". The flag still changes, as it is a local setting.
    QTest::newRow("nothing is sent while closed")
        << QStringList{"scene 1 1", "color 1 2 3 4", "dimmer 10", "chanvalue 3", "quit", "tick", "enable 1 0", "flag 1"}
        << QStringList() << QStringList{"flag 0"};
    // The new request goes to the connected desktop alone, without the broadcast copy a refresh
    // sends. "enable 7 0" leads to no request.
    QTest::newRow("a button flag changes at once and asks for a new full state when bound")
        << QStringList{"connect", "enable 2 0", "flag 2", "tick", "enable 7 0", "tick"} << QStringList()
        << QStringList{"flag 0", Send(R"({"typ":6})")};
    // The goodbye comes before the "abort", since nothing can be written after it. The waiting
    // scene is dropped and does not delay the goodbye.
    QTest::newRow("quit writes the goodbye at once, then nothing leaves")
        << QStringList{"connect", "scene 3 1", "quit", "state", "tick", "wait 3000", "tick", "scene 1 1", "tick"}
        << QStringList() << QStringList{Send(R"({"typ":3})"), "abort", "state Closed"};
    // The limit has to be exceeded, so 1000 ms is not enough. The tick that falls back closes the
    // old socket and binds the other port; the request leaves on the tick after it, to the new
    // send port.
    QTest::newRow("no full state for 1000 ms stays; 1001 ms falls back")
        << QStringList{"refresh", "tick",  "wait 1000", "tick", "state", "wait 1",
                       "tick",    "state", "where",     "tick", "tick"}
        << QStringList()
        << QStringList{"bind 127.0.0.12:18094",
                       "repaint",
                       Send(R"({"typ":6})"),
                       Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       "state Waiting",
                       "abort",
                       "bind 127.0.0.12:18012",
                       "state FallBack",
                       "where 127.0.0.1 listen 18012 send 18011",
                       Send(R"({"typ":6})", 18011),
                       Send(R"({"typ":6})", 18011, "127.0.0.255")};
    // The keep-alive is due at 2501 ms although only 1500 ms have passed since the request on this
    // pair: falling back does not restart its interval. The scene then leaves on the next tick,
    // also to port 18011.
    QTest::newRow("a full state after the fall-back keeps the fall-back pair")
        << QStringList{"refresh", "tick",  "wait 1001", "tick", "tick",      "recv " + QString::fromLatin1(kFullState),
                       "state",   "where", "wait 1500", "tick", "scene 1 1", "tick"}
        << QStringList{"state", "where", "send"}
        << QStringList{Send(R"({"typ":6})"),        Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       Send(R"({"typ":6})", 18011), Send(R"({"typ":6})", 18011, "127.0.0.255"),
                       "state Connected",           "where 127.0.0.1 listen 18012 send 18011",
                       Send(R"({"typ":1})", 18011), Send(R"({"typ":8,"content":{"id":1,"s":true}})", 18011)};
    // In the second round, at 2002 ms, the three ticks are used up by the keep-alive, the bind and
    // the request. In the first and third round no keep-alive is due, so the last tick sends
    // nothing.
    QTest::newRow("a silent search alternates the pairs, asking the desktop pair every other attempt")
        << QStringList{"refresh",   "tick",   "clear", "wait 1001", "tick 3",
                       "wait 1001", "tick 3", "where", "wait 1001", "tick 3"}
        << QStringList{"bind", "send", "where"}
        << QStringList{"bind 127.0.0.12:18012",
                       Send(R"({"typ":6})", 18011),
                       Send(R"({"typ":6})", 18011, "127.0.0.255"),
                       Send(R"({"typ":1})", 18011),
                       "bind 127.0.0.12:18094",
                       Send(R"({"typ":6})"),
                       Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       "where 127.0.0.1 listen 18094 send 18093",
                       "bind 127.0.0.12:18012",
                       Send(R"({"typ":6})", 18011),
                       Send(R"({"typ":6})", 18011, "127.0.0.255")};
    // At 4999 ms the client is still searching, at 5001 ms it is lost. The first "repaint" belongs
    // to the refresh and the second to the loss; falling back repaints nothing, and neither does
    // staying lost.
    QTest::newRow("a silent search is lost 5000 ms after the refresh, and goes on asking")
        << QStringList{"refresh", "tick",  "wait 4999", "tick 4", "state", "wait 2",
                       "tick 4",  "state", "wait 1001", "tick 4", "state"}
        << QStringList{"state", "repaint"}
        << QStringList{"repaint", "state FallBack", "repaint", "state Lost", "state Lost"};
    // A full state with a scene the real desktop does not have, so that "lists" would show it if
    // it were read.
    const QString strForged =
        QStringLiteral(R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"Forged","id":9,"l":0,"s":true}]}}})");
    // The 3001 ms put the other sender's full state outside the time for answers, so it is not
    // even told goodbye. No warning is scripted, so a refusal that was heard would fail the test.
    // The two ticks send the keep-alive that is due and then the scene.
    QTest::newRow("once connected, another sender is not heard: no full state, refusal, address or scene")
        << QStringList{"connect",
                       "wait 3001",
                       "recvfrom 127.0.0.2 " + strForged,
                       "recvfrom 127.0.0.2 {\"typ\":2}",
                       "recvfrom 127.0.0.2 {\"typ\":5,\"content\":{\"ip\":\"127.0.0.2\"}}",
                       "recvfrom 127.0.0.2 {\"typ\":8,\"content\":{\"id\":3,\"s\":true}}",
                       "where",
                       "lists",
                       "scene 1 1",
                       "tick 2"}
        << QStringList()
        << QStringList{"where 127.0.0.1 listen 18094 send 18093", "lists 1/Intro/0/on 3/Outro/2/off | 2/Chase/1/off",
                       Send(R"({"typ":1})"), Send(R"({"typ":8,"content":{"id":1,"s":true}})")};
    // The same text is tried from both addresses, so the sender alone makes the difference.
    QTest::newRow("an echo from another sender does not end the lost state")
        << QStringList{"connect", "wait 5001",        "tick 2", "recvfrom 127.0.0.2 {\"typ\":1}",
                       "state",   "recv {\"typ\":1}", "state"}
        << QStringList{"state"} << QStringList{"state Lost", "state Connected"};
    // 2999 ms after the request the second answer still counts as one, which earns its sender the
    // goodbye. The repeated answer earns no other, and the lists are shown once, for the desktop
    // that was chosen.
    QTest::newRow("the first answer wins; another sender's answer is told goodbye once and changes nothing")
        << QStringList{"connect",
                       "wait 3001",
                       "refresh",
                       "tick",
                       "clear",
                       "recv " + QString::fromLatin1(kFullState),
                       "wait 2999",
                       "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState),
                       "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState),
                       "where",
                       "scene 3 1",
                       "tick 2"}
        << QStringList{"ip", "send", "where", "items"}
        << QStringList{"ip 127.0.0.1",
                       "items scenes 1/Intro/0/on 3/Outro/2/off",
                       "items programs 2/Chase/1/off",
                       Send(R"({"typ":3})", 18093, "127.0.0.7"),
                       "where 127.0.0.1 listen 18094 send 18093",
                       Send(R"({"typ":1})"),
                       Send(R"({"typ":8,"content":{"id":3,"s":true}})")};
    // The counterpart of the row above: at 3001 ms the datagram no longer counts as an answer to
    // the request.
    QTest::newRow("another sender's full state more than 3000 ms after the request gets no goodbye")
        << QStringList{"connect", "wait 3001", "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState), "where"}
        << QStringList{"ip", "send", "where"} << QStringList{"where 127.0.0.1 listen 18094 send 18093"};
    // The refresh only binds; the request leaves on the tick. What arrives in between leaves the
    // state at "Waiting", and the same text is accepted after the tick.
    QTest::newRow("a full state before the request left answers nothing")
        << QStringList{"refresh",
                       "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState),
                       "state",
                       "tick",
                       "recv " + QString::fromLatin1(kFullState),
                       "state",
                       "where"}
        << QStringList{"ip", "state", "where"}
        << QStringList{"state Waiting", "ip 127.0.0.1", "state Connected", "where 127.0.0.1 listen 18094 send 18093"};
    QTest::newRow("a refresh chooses anew: whoever answers it first, the old desktop is told goodbye")
        << QStringList{"connect",
                       "refresh",
                       "tick",
                       "clear",
                       "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState),
                       "recv " + QString::fromLatin1(kFullState),
                       "where"}
        << QStringList{"ip", "send", "where"}
        << QStringList{"ip 127.0.0.7", Send(R"({"typ":3})"), "where 127.0.0.7 listen 18094 send 18093"};
    // The target stays the same, so there is no old desktop to say goodbye to and no new request
    // to send.
    QTest::newRow("the desktop's own full state after a refresh registers nothing more")
        << QStringList{"connect", "refresh", "tick", "clear", "recv " + QString::fromLatin1(kFullState), "tick 2"}
        << QStringList{"send"} << QStringList();
    // An echo does not connect the client, as the state stays "FallBack", but it shows that
    // someone listens on this pair. No "bind" follows although more than 1000 ms pass twice.
    QTest::newRow("an echo on the fall-back pair keeps the client there")
        << QStringList{"refresh", "tick",      "wait 1001", "tick",  "tick", "recv {\"typ\":1}", "clear", "wait 1500",
                       "tick",    "wait 1500", "tick",      "state", "where"}
        << QStringList{"bind", "state", "where"}
        << QStringList{"state FallBack", "where 127.0.0.1 listen 18012 send 18011"};
    // The search keeps its socket while lost, so an answer is still heard and connects without a
    // new refresh.
    QTest::newRow("a full state ends a search that was lost")
        << QStringList{"refresh", "tick", "wait 5001", "tick 4", "state", "recv " + QString::fromLatin1(kFullState),
                       "state"}
        << QStringList{"state"} << QStringList{"state Lost", "state Connected"};
    // Keep-alives leave at 2001 and 4002 ms; at 5000 ms the client is still connected, at 5001 ms
    // it is lost and shows its scenes and programs as off. The returning echo repaints and sends a
    // request for the full state at once, before the next tick, so the lists can be filled again.
    QTest::newRow("no echo for 5001 ms is lost; presses meanwhile go nowhere; an echo returns")
        << QStringList{"connect",  "wait 2001", "tick",      "wait 2001", "tick",
                       "wait 998", "tick",      "state",     "wait 1",    "tick",
                       "state",    "scene 1 1", "scene 3 1", "tick",      "recv {\"typ\":1}",
                       "state",    "tick",      "tick"}
        << QStringList()
        << QStringList{Send(R"({"typ":1})"),
                       Send(R"({"typ":1})"),
                       "state Connected",
                       "items scenes 1/Intro/0/off 3/Outro/2/off",
                       "items programs 2/Chase/1/off",
                       "repaint",
                       "state Lost",
                       "repaint",
                       Send(R"({"typ":6})"),
                       "state Connected"};
    // The two waits lie on either side of the keep-alive interval.
    for (int nWait : {1000, 3000}) {
        // Lost; a press; the desktop answers again nWait ms later: the
        // press was shown as not sent, and it never leaves.
        QStringList lstExpected{Send(R"({"typ":1})")};
        // One keep-alive leaves at 5001 ms. After 3000 ms more another is due, after 1000 ms not
        // yet.
        if (nWait > CClientCore::kKeepAliveMs)
            lstExpected.append(Send(R"({"typ":1})"));
        // The returning echo asks for the full state; the three ticks after it must not bring out
        // the scene.
        lstExpected.append(Send(R"({"typ":6})"));
        QTest::newRow(qPrintable(
            QStringLiteral("a press made while lost is not sent when the link returns %1 ms later").arg(nWait)))
            << QStringList{"connect", "wait 5001",        "tick 2", "scene 3 1", QStringLiteral("wait %1").arg(nWait),
                           "tick",    "recv {\"typ\":1}", "tick 3"}
            << lstSends << lstExpected;
    }
    // The one write is the keep-alive on the fall-back pair, where the search stood. The full
    // state connects the client, and the three ticks after it show that the scene is not waiting
    // anywhere.
    QTest::newRow("a press is dropped while the search still finds nobody")
        << QStringList{"refresh",   "tick",  "wait 5001",
                       "tick 4",    "clear", "scene 3 1",
                       "wait 2001", "tick",  "recv " + QString::fromLatin1(kFullState),
                       "tick 3",    "state"}
        << QStringList{"send", "state"} << QStringList{Send(R"({"typ":1})", 18011), "state Connected"};
    // A desktop that restarted echoes nothing to a client it does not know.
    QTest::newRow("a keep-alive not echoed within 1000 ms registers again, once")
        << QStringList{"connect", "wait 2001", "tick", "wait 1000", "tick", "wait 1", "tick", "wait 500", "tick 2"}
        << lstSends << QStringList{Send(R"({"typ":1})"), Send(R"({"typ":6})")};
    // The tick comes 1500 ms after the keep-alive, which would be too late without the echo at 500
    // ms.
    QTest::newRow("an echo in time registers nothing")
        << QStringList{"connect", "wait 2001", "tick", "wait 500", "recv {\"typ\":1}", "wait 1000", "tick 2"}
        << lstSends << QStringList{Send(R"({"typ":1})")};
    // Keep-alives leave at 2001 and 4002 ms, requests at 3002 and 5003 ms: a new keep-alive allows
    // one new request.
    QTest::newRow("without echoes, one registration per keep-alive")
        << QStringList{"connect",   "wait 2001", "tick",      "wait 1001", "tick 2",
                       "wait 1000", "tick",      "wait 1001", "tick 2"}
        << lstSends
        << QStringList{Send(R"({"typ":1})"), Send(R"({"typ":6})"), Send(R"({"typ":1})"), Send(R"({"typ":6})")};
    // The "show" line has white=0, which takes the pressed button back to what the desktop last
    // reported.
    QTest::newRow("a white press while an echo is late is not sent and shows the known state")
        << QStringList{"connect", "wait 2001", "tick", "wait 1001", "tick", "clear", "white 1", "tick 2"}
        << QStringList{"send", "show"} << QStringList{kShowReceived};
    // The keep-alive due at 5001 ms leaves before the loss is reported. The next one follows 2001
    // ms later, which gives a desktop that comes back something to echo.
    QTest::newRow("keep-alives go on while lost")
        << QStringList{"connect", "wait 5001", "tick", "tick", "state", "wait 2001", "tick"} << QStringList()
        << QStringList{Send(R"({"typ":1})"),
                       "items scenes 1/Intro/0/off 3/Outro/2/off",
                       "items programs 2/Chase/1/off",
                       "repaint",
                       "state Lost",
                       Send(R"({"typ":1})")};
    // 6003 ms pass in total, more than the limit, but an echo starts the count again. The one
    // "state" line also shows that no repaint happened.
    QTest::newRow("echoes keep the connection") << QStringList{"connect",
                                                               "wait 2001",
                                                               "tick",
                                                               "recv {\"typ\":1}",
                                                               "wait 2001",
                                                               "tick",
                                                               "recv {\"typ\":1}",
                                                               "wait 2001",
                                                               "tick",
                                                               "tick",
                                                               "state"}
                                                << QStringList{"state", "repaint"} << QStringList{"state Connected"};
    QTest::newRow("full state adopts the sender while the target is a broadcast")
        << QStringList{"ip 127.0.0.255", "refresh",   "tick", "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState),
                       "where",          "scene 1 1", "tick"}
        << QStringList{"ip", "where", "send"}
        << QStringList{Send(R"({"typ":6})", 18093, "127.0.0.255"), "ip 127.0.0.7",
                       "where 127.0.0.7 listen 18094 send 18093",
                       Send(R"({"typ":8,"content":{"id":1,"s":true}})", 18093, "127.0.0.7")};
    QTest::newRow("the first desktop that answers becomes the target, whatever was typed")
        << QStringList{"refresh", "tick", "recvfrom 127.0.0.7 " + QString::fromLatin1(kFullState), "where"}
        << QStringList{"ip", "where"} << QStringList{"ip 127.0.0.7", "where 127.0.0.7 listen 18094 send 18093"};
    // The blanks around the address and the zeros in "000" are removed before it is used. A full
    // state without a content is enough to adopt its sender.
    QTest::newRow("the address field is normalised; the broadcast test runs on it")
        << QStringList{"ip  127.000.0.255 ", "refresh", "where", "tick", "recvfrom 127.0.0.7 {\"typ\":7}", "where"}
        << QStringList{"ip", "where"}
        << QStringList{"where 127.0.0.255 listen 18094 send 18093", "ip 127.0.0.7",
                       "where 127.0.0.7 listen 18094 send 18093"};
    // The broadcast copy still leaves, as the targets are written one by one. At 2001 ms the tick
    // is spent on the keep-alive, so the state is still "Waiting" although the 1000 ms for falling
    // back have passed.
    QTest::newRow("an invalid target makes every write fail silently")
        << QStringList{"ip not an address", "refresh", "tick", "wait 2001", "tick", "state"} << QStringList()
        << QStringList{"bind 127.0.0.12:18094",
                       "repaint",
                       "unsent not an address:18093 {\"typ\":6}",
                       Send(R"({"typ":6})", 18093, "127.0.0.255"),
                       "unsent not an address:18093 {\"typ\":1}",
                       "state Waiting"};
    // No "repaint" and no write follow: without a socket the ticks have nothing to do, even after
    // 5000 ms.
    QTest::newRow("a failed bind asks the user and stays closed")
        << QStringList{"failbind", "answer", "refresh", "state", "tick", "wait 5000", "tick"} << QStringList()
        << QStringList{"bindfail 127.0.0.12:18094", "warning Error: Cannot connect to the Network Interface",
                       "state Closed"};
    // The desktop pair's socket is already gone when the second bind fails, so the client closes
    // instead of returning to it.
    QTest::newRow("a failed fall-back bind asks the user and stays closed")
        << QStringList{"refresh", "tick", "clear", "failbind", "answer", "wait 1001", "tick", "state", "tick"}
        << QStringList()
        << QStringList{"abort", "bindfail 127.0.0.12:18012", "warning Error: Cannot connect to the Network Interface",
                       "state Closed"};
    // The refresh drops the fall-back pair and reads the field again, so both the ports and the
    // address change.
    QTest::newRow("a refresh goes back to the desktop pair and the address field")
        << QStringList{"refresh", "tick", "wait 1001", "tick", "ip 127.0.0.9", "refresh", "where", "state"}
        << QStringList{"where", "state"} << QStringList{"where 127.0.0.9 listen 18094 send 18093", "state Waiting"};
    // The second "id" replaces the first, so scene 1 is switched and not 3. The page gets the item
    // as it was sent, without a name, while the list keeps its own name and loops and takes the
    // state alone.
    QTest::newRow("scene and program switched on the desktop")
        << QStringList{"connect", "recv {\"typ\":8,\"content\":{\"id\":3,\"s\":true,\"id\":1}}",
                       "recv {\"typ\":9,\"content\":{\"s\":true,\"id\":2,\"n\":\"x\"}}", "lists"}
        << QStringList()
        << QStringList{"item scenes 1//0/on", "item programs 2/x/0/on",
                       "lists 1/Intro/0/on 3/Outro/2/off | 2/Chase/1/off"};
    // The page is still told about the item; it is the core's list that finds no entry to change.
    QTest::newRow("typ 8 for an unknown id changes no list")
        << QStringList{"connect", "recv {\"typ\":8,\"content\":{\"id\":99,\"s\":true}}", "lists"} << QStringList()
        << QStringList{"item scenes 99//0/on", "lists 1/Intro/0/on 3/Outro/2/off | 2/Chase/1/off"};
    // Members are read in the order they arrive, so a content can be understood only after its
    // type is known.
    QTest::newRow("content before typ is ignored")
        << QStringList{"connect", "recv {\"content\":{\"id\":1,\"s\":false},\"typ\":8}"} << QStringList()
        << QStringList();
    // Unlike other repeated members, the first content counts: item 1 is reported and item 3 is
    // not.
    QTest::newRow("a second content is ignored")
        << QStringList{"connect",
                       "recv {\"typ\":8,\"content\":{\"id\":1,\"s\":false},\"content\":{\"id\":3,\"s\":true}}"}
        << QStringList() << QStringList{"item scenes 1//0/off"};
    // The array does not use up the one content, so the object after it is read.
    QTest::newRow("a content that is no object is skipped")
        << QStringList{"connect", "recv {\"typ\":8,\"content\":[1],\"content\":{\"id\":3,\"s\":true}}"} << QStringList()
        << QStringList{"item scenes 3//0/on"};
    // A missing list means an empty one, not an unchanged one. Program 4 comes without loops and
    // state and gets 0 and off.
    QTest::newRow("a full state without scn empties the scenes")
        << QStringList{"connect",
                       "recv {\"typ\":7,\"content\":{\"prg\":{\"typ\":9,\"content\":[{\"n\":\"P\",\"id\":4}]}}}",
                       "lists"}
        << QStringList{"items", "lists"}
        << QStringList{"items scenes", "items programs 4/P/0/off", "lists | 4/P/0/off"};
    // The programs are missing from this text, so they become empty as well.
    QTest::newRow("a full state whose scenes are no array empties the scenes")
        << QStringList{"connect",
                       "recv {\"typ\":7,\"content\":{\"scn\":{\"typ\":8,\"content\":{\"n\":\"x\",\"id\":1}}}}", "lists"}
        << QStringList{"items", "lists"} << QStringList{"items scenes", "items programs", "lists |"};
    // The 7 still takes a place, as 0//0/off. In the second entry the name is a number, the id a
    // string and the state a number, so these keep their reset values; the loops are a real number
    // and give 3.
    QTest::newRow("a scene entry that is no object adds a default entry")
        << QStringList{"connect",
                       "recv "
                       "{\"typ\":7,\"content\":{\"scn\":{\"content\":[7,{\"n\":1,\"id\":\"2\",\"s\":1,\"l\":3}]}}}"}
        << QStringList{"items"} << QStringList{"items scenes 0//0/off 0//3/off", "items programs"};
    // The desktop reports a colour that is off as black; what shows, and
    // what the switch sends when on again, is the last colour that was on.
    QTest::newRow("an off colour reported as black shows the last colour that was on")
        << QStringList{"connect",
                       "color 255 0 0 7",
                       "tick",
                       "colorstate 0",
                       "tick",
                       "recv "
                       "{\"typ\":10,\"content\":{\"rgbw\":true,\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":0,\"w\":0}}"
                       "}",
                       "recv "
                       "{\"typ\":10,\"content\":{\"rgbw\":false,\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":0,\"w\":9}"
                       "}}"}
        << QStringList{"show"}
        << QStringList{"show rgbw=1 s=0 c=255,0,0,7 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30",
                       "show rgbw=0 s=0 c=255,0,0,7 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30"};
    // With rgbw set, 90 on the white channel is light, so the report is shown instead of the
    // remembered 255,0,0,0.
    QTest::newRow("an off colour with levels shows them; white alone is no black")
        << QStringList{"connect", "color 255 0 0 0", "tick",
                       "recv "
                       "{\"typ\":10,\"content\":{\"rgbw\":false,\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":90,\"w\":"
                       "0}}}",
                       "recv "
                       "{\"typ\":10,\"content\":{\"rgbw\":true,\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":0,\"w\":90}"
                       "}}"}
        << QStringList{"show"}
        << QStringList{"show rgbw=0 s=0 c=0,0,90,0 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30",
                       "show rgbw=1 s=0 c=0,0,0,90 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30"};
    // Choosing 0,0,0,0 switches the colour on as black, which is then remembered and replaces the
    // white the next row falls back to.
    QTest::newRow("black the user picked is the last colour")
        << QStringList{"connect",
                       "color 0 0 0 0",
                       "tick",
                       "colorstate 0",
                       "tick",
                       "recv {\"typ\":10,\"content\":{\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":0,\"w\":0}}}"}
        << QStringList{"show"}
        << QStringList{"show rgbw=0 s=0 c=0,0,0,0 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30"};
    // The full state brought 10,20,30,40 with the colour off, which does not make it the last
    // colour that was on. White is the reset value.
    QTest::newRow("an off black before any colour was on shows white")
        << QStringList{"connect",
                       "recv {\"typ\":10,\"content\":{\"s\":false,\"color\":{\"r\":0,\"g\":0,\"b\":0,\"w\":0}}}"}
        << QStringList{"show"}
        << QStringList{"show rgbw=0 s=0 c=255,255,255,255 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30"};
    // Missing colour channels become 255, so only green is 0. The dimmer 1.9 is cut to 1, the
    // string "20" leaves speed at 50, and the second "bo" wins. In the last text the colour is an
    // array and is skipped, which gives white.
    QTest::newRow("colour and commands read with their reset values")
        << QStringList{"connect", "recv {\"typ\":10,\"content\":{\"s\":true,\"color\":{\"g\":0}}}",
                       "recv "
                       "{\"typ\":11,\"content\":{\"bo\":true,\"dim\":1.9,\"speed\":\"20\",\"bo\":false,\"white\":true}"
                       "}",
                       "recv {\"typ\":10,\"content\":{\"color\":[1,2],\"rgbw\":true}}"}
        << QStringList()
        << QStringList{"show rgbw=0 s=1 c=255,0,255,255 bo=0 next=0 prev=1 white=0 hold=0 dim=70 speed=30",
                       "show rgbw=0 s=1 c=255,0,255,255 bo=0 next=0 prev=0 white=1 hold=0 dim=1 speed=50",
                       "show rgbw=1 s=0 c=255,255,255,255 bo=0 next=0 prev=0 white=1 hold=0 dim=1 speed=50"};
    // In the second text the last "level" is a string. It still replaces the 3 and, not being a
    // number, gives the reset value 0.
    QTest::newRow("the last of duplicate members counts")
        << QStringList{"connect",
                       "recv "
                       "{\"typ\":12,\"content\":{\"chan\":1,\"univ\":2,\"level\":3,\"s\":true,\"chan\":9,\"s\":false}}",
                       "recv {\"typ\":12,\"content\":{\"level\":3,\"level\":\"4\"}}"}
        << QStringList() << QStringList{"channel chan=9 univ=2 level=3 s=0", "channel chan=-1 univ=-1 level=0 s=0"};
    // The missing numbers become -1 and not 0, because 0 is a real channel and a real universe.
    QTest::newRow("a channel message without chan or univ names no channel")
        << QStringList{"connect", "recv {\"typ\":12,\"content\":{\"level\":200,\"s\":true}}",
                       "recv {\"typ\":12,\"content\":{\"chan\":4,\"level\":200,\"s\":true}}"}
        << QStringList()
        << QStringList{"channel chan=-1 univ=-1 level=200 s=1", "channel chan=4 univ=-1 level=200 s=1"};
    // Here the first "ip" counts. In the first text it is a number, so nothing is reported
    // although a string follows. The target stays as it was: only the field changes.
    QTest::newRow("the address reply fills the address field")
        << QStringList{"connect", "recv {\"typ\":5,\"content\":{\"ip\":7,\"ip\":\"127.0.0.3\"}}",
                       "recv {\"typ\":5,\"content\":{\"ip\":\"127.0.0.4\",\"ip\":\"127.0.0.5\"}}", "where"}
        << QStringList() << QStringList{"ip 127.0.0.4", "where 127.0.0.1 listen 18094 send 18093"};
    // Nine refusals arrive while the first one's box is open. One answer is scripted, so a second
    // box would fail the test.
    QTest::newRow("ten refusals in a row open one box")
        << QStringList{"connect", "answer-while-open 9 {\"typ\":2}", "recv {\"typ\":2}"} << QStringList()
        << QStringList{"warning Error: Number of users max exceeded"};
    // The mark that a box is open has to be cleared when it closes, or the second refusal would be
    // swallowed. A refusal does not end the search.
    QTest::newRow("a refusal after the box closed opens its own")
        << QStringList{"refresh", "tick", "clear", "answer", "recv {\"typ\":2}", "answer", "recv {\"typ\":2}", "state"}
        << QStringList()
        << QStringList{"warning Error: Number of users max exceeded", "warning Error: Number of users max exceeded",
                       "state Waiting"};
    // The box must not stop datagrams from being read. The tick after it sends the keep-alive that
    // was due at 2001 ms.
    QTest::newRow("an echo arriving while the box is open is read")
        << QStringList{"connect", "wait 2001", "answer-while-open 1 {\"typ\":1}", "recv {\"typ\":2}", "tick", "state"}
        << QStringList()
        << QStringList{"warning Error: Number of users max exceeded", Send(R"({"typ":1})"), "state Connected"};

    // 1e30 and -1e30 lie outside the range of an int and are treated like a missing number. A
    // state has to be a JSON boolean: both "true" as a string and 1 read as off.
    QTest::newRow("strings and 1e30 for numbers keep the reset values")
        << QStringList{"connect",
                       "recv {\"typ\":12,\"content\":{\"chan\":1e30,\"univ\":\"0\",\"level\":\"255\",\"s\":\"true\"}}",
                       "recv {\"typ\":8,\"content\":{\"id\":\"1\",\"s\":1,\"l\":-1e30}}"}
        << QStringList() << QStringList{"channel chan=-1 univ=-1 level=0 s=0", "item scenes 0//0/off"};

    // Covers broken JSON, invalid UTF-8, texts that are no object and types the client does not
    // act on. The explicit length of 10 keeps the leading NUL in the array. The nested arrays go
    // deeper than Qt's JSON parser accepts. 4294967304 is 2^32 + 8 and would turn into 8 if it
    // were cut to 32 bits.
    const QList<QByteArray> lstNothing{"not JSON",
                                       "{\"typ\":8,\"content\":{\"id\":1",
                                       "[{\"typ\":1}]",
                                       "\"typ\"",
                                       "",
                                       QByteArray("\0{\"typ\":1}", 10),
                                       QByteArray(10000, '[') + QByteArray(10000, ']'),
                                       "{\"typ\":8,\"content\":{\"id\":1,\"s\":false,\"n\":\"\xc3\x28\"}}",
                                       "{\"typ\":7,\"content\":{\"scn\":{\"content\":[{\"n\":\"\xff\"}]}}}",
                                       "{\"typ\":1e30}",
                                       "{\"typ\":\"1\"}",
                                       "{\"typ\":true}",
                                       "{\"typ\":6}",
                                       "{\"typ\":13,\"content\":{\"universe\":0}}",
                                       "{\"typ\":-8,\"content\":{}}",
                                       "{\"typ\":0,\"content\":{}}",
                                       "{\"typ\":4294967304,\"content\":{\"id\":1}}"};
    for (const QByteArray &baText : lstNothing) {
        // Percent-encoding keeps the row's name printable for NUL and non-ASCII bytes, and the cut
        // to 40 bytes keeps the deeply nested text short.
        QTest::newRow(qPrintable(QStringLiteral("ignored: ") +
                                 QString::fromLatin1(baText.left(40).toPercentEncoding("{}[]\":,"))))
            << QStringList{"connect", "recvhex " + QString::fromLatin1(baText.toHex()), "state", "lists"}
            << QStringList() << QStringList{"state Connected", "lists 1/Intro/0/on 3/Outro/2/off | 2/Chase/1/off"};
    }
}

void TestClientCore::scenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, expected);

    Fixture f;
    // Stops at the first unknown step, before the log is compared.
    for (const QString &strStep : steps)
        QVERIFY2(Apply(f, strStep), qPrintable(QStringLiteral("unknown step ") + strStep));
    // QCOMPARE reports just the first difference between two lists, so the whole filtered log is
    // printed beforehand.
    if (f.log.Filtered(kinds) != expected)
        qInfo().noquote() << "actual:\n" + f.log.Filtered(kinds).join(QLatin1Char('\n'));
    QCOMPARE(f.log.Filtered(kinds), expected);
    // A scripted answer still waiting means that an expected question was not asked.
    QCOMPARE(f.prompt.Unused(), 0);
}

void TestClientCore::addressNormalised_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");

    QTest::newRow("plain") << "192.168.0.255"
                           << "192.168.0.255";
    // Numeric fields are written anew as numbers: "000" gives 0 and "001" gives 1.
    QTest::newRow("leading zeros") << "192.168.000.001"
                                   << "192.168.0.1";
    // The blanks inside a field are dropped as well, so "  0" gives 0.
    QTest::newRow("blanks of an input mask") << "192.168.  0.255"
                                             << "192.168.0.255";
    QTest::newRow("all zeros") << "000.000.000.000"
                               << "0.0.0.0";
    // With fewer than four fields only the blanks at both ends go.
    QTest::newRow("three fields stay") << " 10.0.1 "
                                       << "10.0.1";
    // An empty field is not read as 0, which would turn a half-typed address into a different one.
    QTest::newRow("an empty field stays") << "10..0.1"
                                          << "10..0.1";
    QTest::newRow("letters stay") << "10.0.a.1"
                                  << "10.0.a.1";
    QTest::newRow("a host name stays") << "desk.local"
                                       << "desk.local";
}

void TestClientCore::addressNormalised()
{
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    QCOMPARE(CClientCore::NormalizeAddress(text), normalised);
}

namespace {

// "up|down lo|if a.b.c.d/prefix [broadcast]"
CClientInterface Interface(const QString &strText)
{
    const QStringList lstWords = strText.split(QLatin1Char(' '));
    CClientInterface item;
    item.bUp = lstWords.value(0) == QLatin1String("up");
    item.bLoopback = lstWords.value(1) == QLatin1String("lo");
    item.ip = QHostAddress(lstWords.value(2).section(QLatin1Char('/'), 0, 0));
    item.nPrefix = lstWords.value(2).section(QLatin1Char('/'), 1).toInt();
    // Without a fourth word the broadcast stays a null address, and the core has to work it out
    // from the address and the prefix.
    if (lstWords.size() > 3)
        item.broadcast = QHostAddress(lstWords.value(3));
    return item;
}

} // namespace

void TestClientCore::candidateTargets_data()
{
    QTest::addColumn<QStringList>("interfaces");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");
    // Loopback-range addresses stand in for every network here.
    QTest::newRow("the field, the broadcast target, then each up interface's broadcast")
        << QStringList{"up if 127.1.2.3/16", "up if 127.9.0.7/24 127.9.0.255", "down if 127.5.0.1/24",
                       "up lo 127.0.0.1/8"}
        << "127.0.0.1" << QStringList{"127.0.0.1", "127.0.0.255", "127.1.255.255", "127.9.0.255"};
    // The interface that is down does not count. The prefix 8 leaves the last three bytes for
    // hosts, which gives 127.255.255.255.
    QTest::newRow("loopback counts when it is the only interface up")
        << QStringList{"down if 127.5.0.1/24", "up lo 127.0.0.1/8"} << "127.0.0.1"
        << QStringList{"127.0.0.1", "127.0.0.255", "127.255.255.255"};
    QTest::newRow("no repeats; a /31 and a /32 have no broadcast")
        << QStringList{"up if 127.0.0.9/24", "up if 127.3.0.1/31", "up if 127.4.0.1/32"} << "127.0.0.255"
        << QStringList{"127.0.0.255"};
    // The empty text is left out of the list, so no write goes to an empty address.
    QTest::newRow("an empty field leaves the broadcast target and the interfaces")
        << QStringList{"up if 127.7.7.7/8"} << "" << QStringList{"127.0.0.255", "127.255.255.255"};
}

void TestClientCore::candidateTargets()
{
    QFETCH(QStringList, interfaces);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    QList<CClientInterface> lstInterfaces;
    for (const QString &strText : interfaces)
        lstInterfaces.append(Interface(strText));
    CClientNetConfig config = ClientTestConfig();
    // The list is captured by value, so the copy of the configuration in the core does not depend
    // on this local.
    config.fnInterfaces = [lstInterfaces] { return lstInterfaces; };
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CRecordingClientPages pages{log};
    CScriptedClientPrompt prompt{&log};
    CClientRecordingTransport transport{log};
    CClientFakeClock clock;
    CClientCore core{settings, pages, prompt, transport, clock, config};
    // Set before the refresh, which is when the core reads the field.
    pages.m_strIp = field;
    core.OnRefresh();
    QCOMPARE(core.CandidateTargets(), expected);
    // One attempt asks every candidate.
    log.Clear();
    // The first tick after the refresh is the one that sends the requests.
    core.OnTimer();
    QStringList lstSent;
    for (const QString &strTarget : expected)
        lstSent.append(QStringLiteral("send %1:18093 {\"typ\":6}").arg(strTarget));
    // The order counts too: the typed address is asked first, then the broadcast addresses as
    // listed.
    QCOMPARE(log.Filtered({QStringLiteral("send")}), lstSent);
}

QTEST_MAIN(TestClientCore)
#include "tst_clientcore.moc"
