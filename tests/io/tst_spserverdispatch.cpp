// What the server does with one datagram, without a socket: the datagrams it
// sends, the signals it gives and the fields it stores.
#include "io/remote/spserver.h"
#include "remotecallscript.h"
#include "remoterecordingtransport.h"
#include "testclock.h"

#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// In Fixture kSender registers first and kOther second, while kStranger never does, so it plays
// the sender that is not a client.
const QString kSender = QStringLiteral("127.0.0.2");
const QString kOther = QStringLiteral("127.0.0.3");
const QString kStranger = QStringLiteral("127.0.0.9");

// A server with two registered clients (kSender, kOther) that records what it
// sends; the registrations themselves are already taken off the record.
struct Fixture
{
    CSPServer server{nullptr, 8094};
    CRemoteRecordingTransport transport;
    // The spies connect to the server when they are built, so they have to be declared after it.
    QSignalSpy initSpy{&server, &CSPServer::spserverinit};
    QSignalSpy messageSpy{&server, &CSPServer::spservermessage};

    Fixture()
    {
        server.SetTransport(&transport);
        server.DispatchMessage("{\"typ\":6}", kSender);
        server.DispatchMessage("{\"typ\":6}", kOther);
        transport.TakeSent();
        // Each registration gives the init signal. Clearing it here means that a later count of 0
        // says the tested datagram registered nobody.
        initSpy.clear();
    }

    QList<int> Messages() const
    {
        // The first argument of the signal is the message type; the list keeps the order in which
        // the signals came.
        QList<int> lstTypes;
        for (const QList<QVariant> &args : messageSpy)
            lstTypes.append(args.at(0).toInt());
        return lstTypes;
    }

    // Fields set far from every reader default, so a reader that forgets a
    // default shows.
    void Prime()
    {
        // Example: {"typ":8,"content":{}} must give id=0 s=0. A reader that leaves the fields
        // alone would show id=77 s=1 here.
        server.m_nSceneId = server.m_nProgramId = 77;
        server.m_bSceneState = server.m_bProgramState = true;
        server.m_bRgbw = server.m_bColorOverride = true;
        server.m_nRed = server.m_nGreen = server.m_nBlue = server.m_nWhite = 7;
        server.m_bBlackout = server.m_bNext = server.m_bPrev = server.m_bWhite = server.m_bHold = true;
        server.m_nDim = server.m_nSpeed = 7;
        server.m_nChannel = server.m_nChannelUniverse = server.m_nLevel = 7;
        server.m_bChannelHold = true;
    }
};

// Prints only the fields that belong to the given type, with truth values as 1 or 0. Other types
// give an empty text, which no row of readers_data expects.
QString Describe(const CSPServer &server, int nType)
{
    switch (nType) {
    case 8:
        return QStringLiteral("id=%1 s=%2").arg(server.m_nSceneId).arg(server.m_bSceneState);
    case 9:
        return QStringLiteral("id=%1 s=%2").arg(server.m_nProgramId).arg(server.m_bProgramState);
    case 10:
        return QStringLiteral("rgbw=%1 s=%2 r=%3 g=%4 b=%5 w=%6")
            .arg(server.m_bRgbw)
            .arg(server.m_bColorOverride)
            .arg(server.m_nRed)
            .arg(server.m_nGreen)
            .arg(server.m_nBlue)
            .arg(server.m_nWhite);
    case 11:
        return QStringLiteral("bo=%1 next=%2 prev=%3 white=%4 hold=%5 dim=%6 speed=%7")
            .arg(server.m_bBlackout)
            .arg(server.m_bNext)
            .arg(server.m_bPrev)
            .arg(server.m_bWhite)
            .arg(server.m_bHold)
            .arg(server.m_nDim)
            .arg(server.m_nSpeed);
    case 12:
        return QStringLiteral("chan=%1 univ=%2 level=%3 s=%4")
            .arg(server.m_nChannel)
            .arg(server.m_nChannelUniverse)
            .arg(server.m_nLevel)
            .arg(server.m_bChannelHold);
    default:
        return QString();
    }
}

// The marked channels of the current row as "channel:level:hold" words.
QString DescribeRow(const CSPServer &server)
{
    // A negative index means that no row is current. It has to be tested before the list is
    // indexed, and "none" keeps it apart from a current row without marked channels, which gives
    // an empty text.
    if (server.m_nCurrentUniverse < 0)
        return QStringLiteral("none");
    const SpChannelRow &row = server.m_lstRows.at(server.m_nCurrentUniverse);
    QStringList lstWords;
    for (int c = 0; c < SpChannelRow::kChannels; ++c) {
        // The mark decides, not the level, so a channel marked at level 0 still appears, as in
        // "4:0:0".
        if (row.aSet[c])
            lstWords.append(QStringLiteral("%1:%2:%3").arg(c).arg(row.aLevel[c]).arg(row.aHold[c]));
    }
    return lstWords.join(QLatin1Char(' '));
}

// A server that answers every registration with the full state, as the
// desktop's main window does, on a clock that moves only when told.
struct AnsweringServer
{
    CTestClock clock;
    CSPServer server{nullptr, 8094};
    CRemoteRecordingTransport transport;

    AnsweringServer()
    {
        // The clock goes in before the first datagram, so that silences and rates are measured on
        // test time from the start.
        server.SetClock(&clock);
        server.SetTransport(&transport);
        // Signal and receiver share a thread, so the connection is direct: the full state is
        // already on the record when DispatchMessage returns.
        QObject::connect(&server, &CSPServer::spserverinit, &server,
                         [this](const QString &strIp) { server.SendFullState(strIp); });
    }

    // The full states sent to strIp (every address when empty) since the
    // last call.
    int TakeFullStates(const QString &strIp = QString())
    {
        int nCount = 0;
        for (const QString &strSent : transport.TakeSent()) {
            if (strSent.contains(QLatin1String("{\"typ\":7,")) &&
                (strIp.isEmpty() || strSent.startsWith(strIp + QLatin1Char(':'))))
                ++nCount;
        }
        return nCount;
    }
};

// n scenes (or programs) named by nNameLength letters and their number.
QList<SpSceneEntry> Entries(int nCount, int nNameLength)
{
    // Ids run from 1 without gaps, which lets oversizedStateIsCut recognise the first entries by
    // id alone. Entries(2, 3) gives xxx1 with state false and xxx2 with state true.
    QList<SpSceneEntry> lstEntries;
    for (int i = 1; i <= nCount; ++i)
        lstEntries.append({QByteArray(nNameLength, 'x') + QByteArray::number(i), i, 0, i % 2 == 0});
    return lstEntries;
}

} // namespace

class TestSpServerDispatch : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void readers_data();
    void readers();
    void universe_data();
    void universe();
    void registration();
    void pending_data();
    void pending();
    void allowedPeers_data();
    void allowedPeers();
    void forgedRegistrationsExpire();
    void keepAliveReadAfterAStallKeepsThePlace();
    void fullStatesAreBounded_data();
    void fullStatesAreBounded();
    void oversizedStateIsCut_data();
    void oversizedStateIsCut();
};

void TestSpServerDispatch::dispatch_data()
{
    // sent holds whole datagrams with their destination, and messages the types signalled to the
    // program. A row with both empty expects the datagram to be ignored entirely.
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QList<int>>("messages");

    const QByteArray baScene = R"({"typ":8,"content":{"id":3,"s":true}})";
    const QString strEcho = QStringLiteral("127.0.0.2:8094 ");

    // Members are taken in the order they stand in the text, so a content that comes before the
    // typ has no type to be read by, and the datagram does nothing.
    QTest::newRow("content before typ") << kSender << QByteArray(R"({"content":{"id":3,"s":true},"typ":8})")
                                        << QStringList() << QList<int>();
    // Not even the types that carry no content act after an early one: no
    // echo, no leaving, no address, no registration.
    QTest::newRow("content before keep-alive")
        << kSender << QByteArray(R"({"content":{},"typ":1})") << QStringList() << QList<int>();
    QTest::newRow("content before leaving")
        << kSender << QByteArray(R"({"content":{},"typ":3})") << QStringList() << QList<int>();
    QTest::newRow("content before an address request")
        << kStranger << QByteArray(R"({"content":{},"typ":4})") << QStringList() << QList<int>();
    QTest::newRow("content before a registration")
        << kStranger << QByteArray(R"({"content":{},"typ":6})") << QStringList() << QList<int>();
    QTest::newRow("content that is no object before keep-alive")
        << kSender << QByteArray(R"({"content":5,"typ":1})") << QStringList() << QList<int>();
    QTest::newRow("keep-alive in the normal order")
        << kSender << QByteArray(R"({"typ":1,"content":{}})") << QStringList{strEcho + R"({"typ":1,"content":{}})"}
        << QList<int>();
    // The relay carries the original text and leaves out the client that sent it.
    QTest::newRow("scene from a client is relayed to the others")
        << kSender << baScene << QStringList{"127.0.0.3:8094 " + QString::fromLatin1(baScene)} << QList<int>{8};
    // Content counts only from registered clients: nothing is stored for the program to hear
    // about, and nothing is relayed.
    QTest::newRow("content from an unregistered sender") << kStranger << baScene << QStringList() << QList<int>();
    // Once a keep-alive type has been read, a later typ no longer turns the datagram into a scene:
    // it is echoed, and the content is neither signalled nor relayed.
    QTest::newRow("keep-alive before a scene: echo only")
        << kSender << QByteArray(R"({"typ":1,"typ":8,"content":{"id":3,"s":true}})")
        << QStringList{strEcho + R"({"typ":1,"typ":8,"content":{"id":3,"s":true}})"} << QList<int>();
    // The other way round the later typ wins, as no content was read between the two.
    QTest::newRow("later keep-alive: echo") << kSender << QByteArray(R"({"typ":8,"typ":1})")
                                            << QStringList{strEcho + R"({"typ":8,"typ":1})"} << QList<int>();
    // The spaces and the extra member come back as sent, so the echo is the received text and not
    // one written anew.
    QTest::newRow("keep-alive from a client is echoed unchanged")
        << kOther << QByteArray(R"({ "typ" : 1 , "x" : [1,2] })")
        << QStringList{R"(127.0.0.3:8094 { "typ" : 1 , "x" : [1,2] })"} << QList<int>();
    // A desktop that restarted does not know its old clients: without an
    // echo they notice and register again.
    QTest::newRow("keep-alive from an unregistered sender is not echoed")
        << kStranger << QByteArray(R"({"typ":1})") << QStringList() << QList<int>();
    // The length is given because the text holds a zero byte, where a plain C string would end: 9
    // bytes of JSON, the zero and 4 letters make 14. Reading stops at the zero, the echo does not.
    QTest::newRow("keep-alive with text after a zero byte: the whole datagram comes back")
        << kSender << QByteArray("{\"typ\":1}\0tail", 14)
        << QStringList{strEcho + QString::fromLatin1(QByteArray("{\"typ\":1}\0tail", 14))} << QList<int>();
    // Answered even for a sender that is not registered. The address is empty because this server
    // was never started.
    QTest::newRow("address request without a start address")
        << kStranger << QByteArray(R"({"typ":4})") << QStringList{R"(127.0.0.9:8094 {"typ":5,"content":{"ip":""}})"}
        << QList<int>();
    // The first content after the typ is used up even when it is no object; the valid one behind
    // it is not tried.
    QTest::newRow("only the first content after the typ is read")
        << kSender << QByteArray(R"({"typ":8,"content":5,"content":{"id":3,"s":true}})") << QStringList()
        << QList<int>();
    QTest::newRow("content that is an array")
        << kSender << QByteArray(R"({"typ":9,"content":[{"id":3}]})") << QStringList() << QList<int>();
    QTest::newRow("typ as text") << kSender << QByteArray(R"({"typ":"8","content":{"id":3,"s":true}})") << QStringList()
                                 << QList<int>();
    // The text wipes out the earlier number, so the datagram ends up without a type. Content
    // members behave differently: there a later value of the wrong type is ignored.
    QTest::newRow("a text typ replaces a number")
        << kSender << QByteArray(R"({"typ":8,"typ":"x","content":{"id":3,"s":true}})") << QStringList() << QList<int>();
    // Handled as a program, type 9, but relayed with both typ members still in the text.
    QTest::newRow("a later number typ replaces an earlier one")
        << kSender << QByteArray(R"({"typ":7,"typ":9,"content":{"id":3,"s":true}})")
        << QStringList{R"(127.0.0.3:8094 {"typ":7,"typ":9,"content":{"id":3,"s":true}})"} << QList<int>{9};
    // A full state travels only from the server to its clients; one that comes in is neither
    // stored nor relayed.
    QTest::newRow("full state from a client")
        << kSender << QByteArray(R"({"typ":7,"content":{"scn":{}}})") << QStringList() << QList<int>();
    QTest::newRow("unknown type") << kSender << QByteArray(R"({"typ":14,"content":{}})") << QStringList()
                                  << QList<int>();
    QTest::newRow("no typ") << kSender << QByteArray(R"({"content":{"id":3}})") << QStringList() << QList<int>();
    QTest::newRow("not an object") << kSender << QByteArray(R"([{"typ":1}])") << QStringList() << QList<int>();
    QTest::newRow("a bare number") << kSender << QByteArray("1") << QStringList() << QList<int>();
    // The typ stands before the bad byte and still there is no echo: a datagram is acted on only
    // when its whole text is valid.
    QTest::newRow("invalid UTF-8") << kSender << QByteArray("{\"typ\":1,\"n\":\"\xff\"}") << QStringList()
                                   << QList<int>();
    // Ten bytes, the zero and nine of JSON. Text ends at the first zero byte, so what remains here
    // is empty; in the next row it is an object that was never closed.
    QTest::newRow("zero byte before the text")
        << kSender << QByteArray("\0{\"typ\":1}", 10) << QStringList() << QList<int>();
    QTest::newRow("zero byte inside the text")
        << kSender << QByteArray("{\"typ\":1\0}", 10) << QStringList() << QList<int>();
    // The brackets balance, so it is the depth and not the syntax that the server has to cope
    // with. It must neither crash nor relay the text.
    QTest::newRow("10000 nested arrays") << kSender
                                         << (QByteArray(R"({"typ":8,"content":{"id":)") + QByteArray(10000, '[') +
                                             QByteArray(10000, ']') + "}}")
                                         << QStringList() << QList<int>();
    // Without the nesting this would be an ordinary keep-alive and be echoed. The 10001 closing
    // braces match the 10000 inner objects and the outer one.
    QTest::newRow("10000 nested objects")
        << kSender
        << (QByteArray(R"({"typ":1,"x":)") + QByteArray("{\"a\":").repeated(10000) + "0" + QByteArray(10001, '}'))
        << QStringList() << QList<int>();
    // A complete typ does not help when the object is never closed: again no echo.
    QTest::newRow("truncated") << kSender << QByteArray(R"({"typ":1)") << QStringList() << QList<int>();
    QTest::newRow("empty") << kSender << QByteArray() << QStringList() << QList<int>();
}

void TestSpServerDispatch::dispatch()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, sent);
    QFETCH(QList<int>, messages);

    Fixture f;
    f.server.DispatchMessage(datagram, sender);
    // Compares the whole record, so a datagram to a further address or a second copy fails too.
    QCOMPARE(f.transport.Sent(), sent);
    QCOMPARE(f.Messages(), messages);
    QCOMPARE(f.initSpy.count(), 0);
    // The same two clients in the same order for every row: no datagram listed above registers or
    // removes anyone.
    QCOMPARE(f.server.Clients(), (QStringList{kSender, kOther}));
}

void TestSpServerDispatch::readers_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("fields");

    QTest::newRow("scene") << QByteArray(R"({"typ":8,"content":{"id":4,"s":true}})") << "id=4 s=1";
    QTest::newRow("scene defaults") << QByteArray(R"({"typ":8,"content":{}})") << "id=0 s=0";
    // Text is not converted to a number. The member is treated as absent, and those after it are
    // still read.
    QTest::newRow("id as text keeps the default")
        << QByteArray(R"({"typ":8,"content":{"id":"3","s":true}})") << "id=0 s=1";
    // Fractions are cut off, not rounded, so 2.9 gives 2.
    QTest::newRow("id 2.9 is 2") << QByteArray(R"({"typ":8,"content":{"id":2.9}})") << "id=2 s=0";
    // 1e30 does not fit an int. The default stays, in place of a clamped or wrapped value.
    QTest::newRow("id 1e30 keeps the default")
        << QByteArray(R"({"typ":9,"content":{"id":1e30,"s":true}})") << "id=0 s=1";
    // Only true and false count for a truth value; the number 1 leaves s at false.
    QTest::newRow("s 1 is not a truth value") << QByteArray(R"({"typ":8,"content":{"id":4,"s":1}})") << "id=4 s=0";
    QTest::newRow("a later duplicate wins")
        << QByteArray(R"({"typ":8,"content":{"id":4,"s":true,"id":6}})") << "id=6 s=1";
    // Only a value of the right type can replace an earlier one, so id stays 4 and s stays false.
    QTest::newRow("a later duplicate of the wrong type is ignored")
        << QByteArray(R"({"typ":9,"content":{"id":4,"id":"x","s":false,"s":null}})") << "id=4 s=0";
    QTest::newRow("colour") << QByteArray(
                                   R"({"typ":10,"content":{"color":{"w":4,"b":3,"g":2,"r":1},"s":true,"rgbw":true}})")
                            << "rgbw=1 s=1 r=1 g=2 b=3 w=4";
    QTest::newRow("no colour: four 255s")
        << QByteArray(R"({"typ":10,"content":{"rgbw":true,"s":true}})") << "rgbw=1 s=1 r=255 g=255 b=255 w=255";
    // Each part has its own default: g is given as 0 and kept, and the other three read as 255.
    QTest::newRow("missing parts read as 255")
        << QByteArray(R"({"typ":10,"content":{"color":{"g":0}}})") << "rgbw=0 s=0 r=255 g=0 b=255 w=255";
    QTest::newRow("colour that is not an object")
        << QByteArray(R"({"typ":10,"content":{"color":[1,2,3,4]}})") << "rgbw=0 s=0 r=255 g=255 b=255 w=255";
    QTest::newRow("commands")
        << QByteArray(R"({"typ":11,"content":{"bo":true,"next":true,"prev":true,"white":true,"hold":true,"dim":0,)"
                      R"("speed":100}})")
        << "bo=1 next=1 prev=1 white=1 hold=1 dim=0 speed=100";
    QTest::newRow("no dim or speed: 50") << QByteArray(R"({"typ":11,"content":{"hold":true}})")
                                         << "bo=0 next=0 prev=0 white=0 hold=1 dim=50 speed=50";
    // dim is out of range and speed is text; each falls back to 50 on its own.
    QTest::newRow("dim -1e30 keeps 50") << QByteArray(R"({"typ":11,"content":{"dim":-1e30,"speed":"9"}})")
                                        << "bo=0 next=0 prev=0 white=0 hold=0 dim=50 speed=50";
    QTest::newRow("channel in any order")
        << QByteArray(R"({"typ":12,"content":{"s":true,"level":255,"univ":2,"chan":511}})")
        << "chan=511 univ=2 level=255 s=1";
    // The default is -1 because 0 is a real channel and a real universe, so an absent member
    // cannot be taken for one.
    QTest::newRow("no chan or univ: -1") << QByteArray(R"({"typ":12,"content":{"level":9,"s":true}})")
                                         << "chan=-1 univ=-1 level=9 s=1";
    // Stored as they come; the main window checks them against the show.
    QTest::newRow("channel values out of range are stored")
        << QByteArray(R"({"typ":12,"content":{"chan":600,"univ":-3,"level":300}})") << "chan=600 univ=-3 level=300 s=0";
}

void TestSpServerDispatch::readers()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, fields);

    Fixture f;
    // Runs after the registrations and before the datagram, so the values left in the fields can
    // only come from the reader.
    f.Prime();
    f.server.DispatchMessage(datagram, kSender);
    // Exactly one signal is required before First is used, since taking the first item of an empty
    // list is not allowed.
    QCOMPARE(f.Messages().size(), 1);
    QCOMPARE(Describe(f.server, f.Messages().first()), fields);
}

void TestSpServerDispatch::universe_data()
{
    // rows is the number of stored rows afterwards, and marked is what DescribeRow prints for the
    // current one.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("marked");

    // Rows are created up to the universe asked for: universe 2 gives the three rows 0, 1 and 2.
    // An entry without s is stored with hold off.
    QTest::newRow("two channels") << QByteArray(R"({"universe":2,"channels":[{"c":5,"l":200,"s":true},{"c":6,"l":7}]})")
                                  << 3 << "5:200:1 6:7:0";
    // A universe outside 0 to 31 creates no row and leaves none current, so its channels go
    // nowhere.
    QTest::newRow("universe 40") << QByteArray(R"({"universe":40,"channels":[{"c":1,"l":2}]})") << 0 << "none";
    QTest::newRow("universe -1") << QByteArray(R"({"universe":-1,"channels":[{"c":1,"l":2}]})") << 0 << "none";
    QTest::newRow("universe as text") << QByteArray(R"({"universe":"1","channels":[{"c":1,"l":2}]})") << 0 << "none";
    QTest::newRow("no universe") << QByteArray(R"({"channels":[{"c":1,"l":2}]})") << 0 << "none";
    // The largest accepted values together: the last universe, channel 511 and level 255.
    QTest::newRow("universe 31 is the last row")
        << QByteArray(R"({"universe":31,"channels":[{"c":511,"l":255}]})") << 32 << "511:255:0";
    QTest::newRow("universe 32") << QByteArray(R"({"universe":32})") << 0 << "none";
    // No row 1 is left behind, so the channels are not applied until the final value of universe
    // is known.
    QTest::newRow("a later bad universe wins")
        << QByteArray(R"({"universe":1,"channels":[{"c":1,"l":2}],"universe":40})") << 0 << "none";
    // The order of the two members does not matter, unlike that of c and l inside an entry.
    QTest::newRow("channels before the universe")
        << QByteArray(R"({"channels":[{"c":1,"l":1}],"universe":1})") << 2 << "1:1:0";
    // A bad channel stops the whole list, not just its entry: channel 2 is not read, while channel
    // 1, handled before it, stays.
    QTest::newRow("c 600 ends the reading")
        << QByteArray(R"({"universe":0,"channels":[{"c":1,"l":10},{"c":600,"l":5},{"c":2,"l":3}]})") << 1 << "1:10:0";
    QTest::newRow("c as text ends the reading")
        << QByteArray(R"({"universe":0,"channels":[{"c":1,"l":10},{"c":"2","l":5},{"c":3}]})") << 1 << "1:10:0";
    // A level belongs to the channel named before it in the same entry. Here there is none yet, so
    // the reading ends and channel 3 is not reached.
    QTest::newRow("l before c ends the reading")
        << QByteArray(R"({"universe":0,"channels":[{"c":1,"l":10},{"l":5,"c":2},{"c":3,"l":3}]})") << 1 << "1:10:0";
    // The second entry names no channel. It must not fall back on channel 1 from the entry before,
    // whose hold therefore stays 0.
    QTest::newRow("each entry starts with no channel")
        << QByteArray(R"({"universe":0,"channels":[{"c":1},{"s":true},{"c":3}]})") << 1 << "1:0:0";
    // Reading c already marks the channel, with level 0 and hold off, before l turns out to lie
    // above 255.
    QTest::newRow("l 256 ends the reading, c stays marked")
        << QByteArray(R"({"universe":0,"channels":[{"c":4,"l":256},{"c":5}]})") << 1 << "4:0:0";
    QTest::newRow("l -1 ends the reading")
        << QByteArray(R"({"universe":0,"channels":[{"c":4,"l":-1}]})") << 1 << "4:0:0";
    // Stricter than the s of a scene, where a wrong type only keeps the default and the reading
    // goes on.
    QTest::newRow("s of the wrong type ends the reading")
        << QByteArray(R"({"universe":0,"channels":[{"c":4,"s":1},{"c":5}]})") << 1 << "4:0:0";
    // Unlike a bad member inside an entry, an element that is no object does not end the list.
    QTest::newRow("entries that are not objects are skipped")
        << QByteArray(R"({"universe":0,"channels":[5,null,{"c":4,"l":9}]})") << 1 << "4:9:0";
    // l and s apply to the latest c: level 5 goes to channel 1, level 6 and the hold to channel 2.
    QTest::newRow("two channels in one entry")
        << QByteArray(R"({"universe":0,"channels":[{"c":1,"l":5,"c":2,"l":6,"s":true}]})") << 1 << "1:5:0 2:6:1";
    // The universe is valid, so its row becomes current with no channel marked. That is why the
    // expected text is empty and not "none".
    QTest::newRow("channels that is not an array")
        << QByteArray(R"({"universe":1,"channels":{"c":1,"l":1}})") << 2 << "";
}

void TestSpServerDispatch::universe()
{
    QFETCH(QByteArray, content);
    QFETCH(int, rows);
    QFETCH(QString, marked);

    Fixture f;
    // Starts from an index that a refused universe has to reset. Were it left at 5 with no rows
    // stored, DescribeRow would index past the end.
    f.server.m_nCurrentUniverse = 5;
    f.server.DispatchMessage(R"({"typ":13,"content":)" + content + "}", kSender);
    // The signal is given even when the universe was refused, so a handler has to expect that no
    // row is current.
    QCOMPARE(f.Messages(), QList<int>{13});
    QCOMPARE(f.server.m_lstRows.size(), rows);
    QCOMPARE(DescribeRow(f.server), marked);
    // Only the current row is ever written.
    for (int u = 0; u < f.server.m_lstRows.size(); ++u) {
        if (u == f.server.m_nCurrentUniverse)
            continue;
        // Compared with a freshly made row, so a mark or level written into the wrong universe is
        // noticed.
        const SpChannelRow &row = f.server.m_lstRows.at(u);
        QVERIFY(row.aSet == SpChannelRow().aSet && row.aLevel == SpChannelRow().aLevel);
    }
}

void TestSpServerDispatch::registration()
{
    CSPServer server(nullptr, 8094);
    CRemoteRecordingTransport transport;
    server.SetTransport(&transport);
    QSignalSpy initSpy(&server, &CSPServer::spserverinit);

    for (int i = 0; i < CSPServer::kMaxClients; ++i)
        server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.%1").arg(i + 2));
    QCOMPARE(server.Clients().size(), 10);
    QCOMPARE(initSpy.count(), 10);
    // The server itself sends nothing on a registration; the full state comes from whoever handles
    // the init signal, and no one does here.
    QVERIFY(transport.TakeSent().isEmpty());

    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.12"));
    // When all places are taken, the newcomer alone gets a {"typ":2}, and the program is not told
    // of it.
    QCOMPARE(transport.TakeSent(), QStringList{R"(127.0.0.12:8094 {"typ":2})"});
    QCOMPARE(server.Clients().size(), 10);
    QCOMPARE(initSpy.count(), 10);

    // A registered client asking again is told to the main window again.
    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.5"));
    QCOMPARE(initSpy.count(), 11);
    QCOMPARE(initSpy.last().at(0).toString(), QStringLiteral("127.0.0.5"));
    QCOMPARE(server.Clients().size(), 10);

    // Leaving frees a place; leaving twice or as a stranger changes nothing.
    server.DispatchMessage("{\"typ\":3}", QStringLiteral("127.0.0.5"));
    // The second leaving and the one from a stranger must not remove anybody else, so nine of the
    // ten remain.
    server.DispatchMessage("{\"typ\":3}", QStringLiteral("127.0.0.5"));
    server.DispatchMessage("{\"typ\":3}", QStringLiteral("127.0.0.99"));
    QCOMPARE(server.Clients().size(), 9);
    QVERIFY(!server.Clients().contains(QStringLiteral("127.0.0.5")));
    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.12"));
    QCOMPARE(server.Clients().size(), 10);
    // The address turned away before is accepted now that a place is free, and the empty record
    // below shows that it gets no {"typ":2} this time.
    QCOMPARE(initSpy.last().at(0).toString(), QStringLiteral("127.0.0.12"));
    QVERIFY(transport.TakeSent().isEmpty());
}

void TestSpServerDispatch::pending_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("texts");

    // Matches the call "color 1 2 3 4 0 1": the four levels, then rgbw off and s on.
    const QString strColor1 = R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":1,"g":2,"b":3,"w":4}}})";
    const QString strColor2 = R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":9,"g":8,"b":7,"w":6}}})";
    // Matches "commands 1 0 0 0 50 50", whose flags are blackout, white, next and hold, followed
    // by dim and speed.
    const QString strCmd1 =
        R"({"typ":11,"content":{"bo":true,"next":false,"prev":false,"white":false,"hold":false,"dim":50,"speed":50}})";
    const QString strCmd2 =
        R"({"typ":11,"content":{"bo":false,"next":false,"prev":false,"white":true,"hold":false,"dim":20,"speed":80}})";
    const QString strScene = R"({"typ":8,"content":{"id":2,"s":true}})";

    // Colours and commands are only stored by the call; sending is left to the tick.
    QTest::newRow("nothing waits before a tick") << QStringList{"color 1 2 3 4 0 1"} << QStringList();
    QTest::newRow("colour then commands: both")
        << QStringList{"color 1 2 3 4 0 1", "commands 1 0 0 0 50 50", "tick"} << QStringList{strColor1, strCmd1};
    QTest::newRow("commands then colour: both, in that order")
        << QStringList{"commands 1 0 0 0 50 50", "color 1 2 3 4 0 1", "tick"} << QStringList{strCmd1, strColor1};
    // A colour still waiting is replaced by a newer one, so clients see the latest state and not
    // each step on the way.
    QTest::newRow("two colours: the later")
        << QStringList{"color 1 2 3 4 0 1", "color 9 8 7 6 0 1", "tick"} << QStringList{strColor2};
    // Replacing keeps the place in the queue: the second colour takes over the first one's
    // position and still goes out ahead of the commands.
    QTest::newRow("each kind keeps its first place")
        << QStringList{"color 1 2 3 4 0 1", "commands 1 0 0 0 50 50", "color 9 8 7 6 0 1", "commands 0 1 0 0 20 80",
                       "tick"}
        << QStringList{strColor2, strCmd2};
    // Sending empties what waits, so the second tick in a row has nothing to repeat.
    QTest::newRow("a tick sends each message once")
        << QStringList{"color 1 2 3 4 0 1", "tick", "tick", "commands 1 0 0 0 50 50", "tick", "tick"}
        << QStringList{strColor1, strCmd1};
    QTest::newRow("a scene goes out before any tick")
        << QStringList{"color 1 2 3 4 0 1", "scene 2 1"} << QStringList{strScene};
    // The scene is sent at the call, so it overtakes a colour that was set before it but waits for
    // the tick.
    QTest::newRow("a scene does not wait behind a colour")
        << QStringList{"color 1 2 3 4 0 1", "scene 2 1", "tick"} << QStringList{strScene, strColor1};
}

void TestSpServerDispatch::pending()
{
    QFETCH(QStringList, calls);
    QFETCH(QStringList, texts);

    CSPServer server(nullptr, 8094);
    CRemoteRecordingTransport transport;
    server.SetTransport(&transport);
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    // A single client, so each message shows up as exactly one datagram.
    server.DispatchMessage("{\"typ\":6}", kSender);
    for (const QString &strCall : calls)
        QVERIFY2(CRemoteCallScript::Apply(server, strCall), qPrintable(strCall));

    QStringList lstExpected;
    for (const QString &strText : texts)
        lstExpected.append("127.0.0.2:8094 " + strText);
    QCOMPARE(transport.Sent(), lstExpected);
}

void TestSpServerDispatch::allowedPeers_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("answered");

    QTest::newRow("inside the subnet") << QStringLiteral("10.1.2.3") << true;
    QTest::newRow("the single allowed host") << QStringLiteral("127.0.0.2") << true;
    QTest::newRow("outside") << QStringLiteral("127.0.0.9") << false;
    // A sender that cannot be read as an address is in no subnet and is turned away like any other
    // outsider.
    QTest::newRow("not an address") << QStringLiteral("somewhere") << false;
}

void TestSpServerDispatch::allowedPeers()
{
    QFETCH(QString, sender);
    QFETCH(bool, answered);

    CSPServer server(nullptr, 8094);
    CRemoteRecordingTransport transport;
    server.SetTransport(&transport);
    QSignalSpy initSpy(&server, &CSPServer::spserverinit);
    server.SetAllowedPeers({QHostAddress::parseSubnet(QStringLiteral("10.1.0.0/16")),
                            QHostAddress::parseSubnet(QStringLiteral("127.0.0.2/32"))});
    server.DispatchMessage("{\"typ\":6}", sender);
    // Only a registered client gets its keep-alive echoed, so the echo proves that the
    // registration before it was accepted.
    server.DispatchMessage("{\"typ\":1}", sender);
    // A refused sender gets no answer at all, not even the {"typ":2} of a full server.
    QCOMPARE(transport.Sent(), answered ? QStringList{sender + ":8094 {\"typ\":1}"} : QStringList());
    QCOMPARE(initSpy.count(), answered ? 1 : 0);
    QCOMPARE(server.Clients().size(), answered ? 1 : 0);
}

// Ten forged registrations take every place, but only until they fall
// silent: a real client that keeps sending its keep-alives keeps its place
// meanwhile, and the next real client is let in once the forged ones expire.
void TestSpServerDispatch::forgedRegistrationsExpire()
{
    AnsweringServer f;
    const QString strTablet = QStringLiteral("127.0.0.2");
    f.server.DispatchMessage("{\"typ\":6}", strTablet);
    // Nine more clients, 150 ms apart, fill the ten places. The last one registers 1350 ms after
    // the tablet.
    for (int i = 0; i < CSPServer::kMaxClients - 1; ++i) {
        f.clock.Advance(150);
        f.server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.%1").arg(100 + i));
    }
    QCOMPARE(f.server.Clients().size(), CSPServer::kMaxClients);
    f.transport.TakeSent();

    const QString strLate = QStringLiteral("127.0.0.50");
    f.server.DispatchMessage("{\"typ\":6}", strLate);
    QCOMPARE(f.transport.TakeSent(), QStringList{R"(127.0.0.50:8094 {"typ":2})"});

    // The tablet keeps talking every two seconds; the forgers say nothing.
    for (int nSecond = 0; nSecond < 10; nSecond += 2) {
        f.clock.Advance(2000);
        f.server.DispatchMessage("{\"typ\":1}", strTablet);
        QCOMPARE(f.transport.TakeSent(), QStringList{R"(127.0.0.2:8094 {"typ":1})"});
        // Runs after the tablet's keep-alive, so only clients that stayed silent can be dropped in
        // this step.
        f.server.OnTimer();
    }
    QCOMPARE(f.server.Clients(), QStringList{strTablet});
    // An expired forger is a stranger again: its keep-alive is not echoed,
    // its content not stored, and the tablet's presses are relayed to it no
    // more.
    f.server.DispatchMessage("{\"typ\":1}", QStringLiteral("127.0.0.100"));
    f.server.DispatchMessage(R"({"typ":8,"content":{"id":3,"s":true}})", QStringLiteral("127.0.0.100"));
    // Still the value from before any scene was stored, so the content of the expired client was
    // ignored.
    QCOMPARE(f.server.m_nSceneId, -1);
    f.server.DispatchMessage(R"({"typ":8,"content":{"id":4,"s":true}})", strTablet);
    QCOMPARE(f.server.m_nSceneId, 4);
    // One check for three things: no echo to the expired client, no relay of its scene, and none
    // of the tablet's scene, since no other client is left to receive it.
    QCOMPARE(f.transport.TakeSent(), QStringList());

    f.server.DispatchMessage("{\"typ\":6}", strLate);
    QCOMPARE(f.TakeFullStates(strLate), 1);
    QCOMPARE(f.server.Clients(), (QStringList{strTablet, strLate}));
}

void TestSpServerDispatch::keepAliveReadAfterAStallKeepsThePlace()
{
    // The desktop's event loop stood still for longer than the silence
    // allowed (a long load, a busy machine): the keep-alive that waited
    // meanwhile still counts, and the tablet keeps its place.
    AnsweringServer f;
    const QString strTablet = QStringLiteral("127.0.0.2");
    f.server.DispatchMessage("{\"typ\":6}", strTablet);
    f.transport.TakeSent();
    // Three times the allowed silence passes without any datagram or timer call, as when the event
    // loop stands still.
    f.clock.Advance(3 * CSPServer::kClientSilenceMs);
    // Read before the timer runs, the keep-alive renews the client. OnTimer then counts the
    // silence from this moment and not from the registration.
    f.server.DispatchMessage("{\"typ\":1}", strTablet);
    QCOMPARE(f.transport.TakeSent(), QStringList{R"(127.0.0.2:8094 {"typ":1})"});
    f.server.OnTimer();
    QCOMPARE(f.server.Clients(), QStringList{strTablet});
}

void TestSpServerDispatch::fullStatesAreBounded_data()
{
    // How many addresses ask, how often each asks within one second, and
    // the full states that go out to each and in all.
    QTest::addColumn<int>("senders");
    QTest::addColumn<int>("asks");
    QTest::addColumn<int>("perSender");
    QTest::addColumn<int>("total");
    QTest::newRow("a start and a refresh are both answered") << 1 << 2 << 2 << 2;
    QTest::newRow("one address asking a hundred times") << 1 << 100 << 2 << 2;
    // The limit is per address, so ten addresses get two states each, 20 in all, out of 100
    // requests.
    QTest::newRow("ten addresses asking ten times each") << 10 << 10 << 2 << 20;
}

void TestSpServerDispatch::fullStatesAreBounded()
{
    QFETCH(int, senders);
    QFETCH(int, asks);
    QFETCH(int, perSender);
    QFETCH(int, total);

    AnsweringServer f;
    // 300 names of more than 60 characters make each state large, which gives the bound on bytes
    // below something to measure.
    f.server.m_lstScenes = Entries(300, 60);
    for (int nAsk = 0; nAsk < asks; ++nAsk) {
        for (int i = 0; i < senders; ++i)
            f.server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.%1").arg(10 + i));
        // Spreads the requests over at most 900 ms whatever their number: 2 asks step 450 ms, 10
        // step 90 ms and 100 step 9 ms. All of them fall within one second.
        f.clock.Advance(900 / asks);
    }
    const QStringList lstSent = f.transport.TakeSent();
    qsizetype nBytes = 0;
    QHash<QString, int> perAddress;
    for (const QString &strSent : std::as_const(lstSent)) {
        // Nothing but full states may go out: a request beyond the limit is dropped without a
        // reply.
        QVERIFY(strSent.contains(QLatin1String("{\"typ\":7,")));
        nBytes += strSent.size();
        // The address is the part of the record before the first colon; a new key starts counting
        // from 0.
        ++perAddress[strSent.section(QLatin1Char(':'), 0, 0)];
    }
    QCOMPARE(lstSent.size(), total);
    for (auto it = perAddress.cbegin(); it != perAddress.cend(); ++it)
        QCOMPARE(it.value(), perSender);
    // What a flood of 9-byte requests buys is bounded by the places, not by
    // the requests.
    QVERIFY(nBytes <= qsizetype(CSPServer::kFullStatesPerSecond) * CSPServer::kMaxDatagramBytes);

    // A second later each address is answered again.
    f.clock.Advance(1000);
    f.server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.10"));
    QCOMPARE(f.TakeFullStates(QStringLiteral("127.0.0.10")), 1);
}

void TestSpServerDispatch::oversizedStateIsCut_data()
{
    // Scenes and programs (count, name length) and how many of each arrive;
    // -1: all of them.
    QTest::addColumn<int>("scenes");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("whole");
    // About 97 bytes for each entry, some 29000 in all, which fits one datagram.
    QTest::newRow("300 scenes fit whole") << 300 << 20 << 60 << true;
    // The names alone take more than 70000 bytes, beyond the 65507 that a UDP datagram can carry
    // over IPv4.
    QTest::newRow("700 scenes of 100 characters") << 700 << 0 << 100 << false;
    QTest::newRow("700 scenes and 700 programs of 100 characters") << 700 << 700 << 100 << false;
    // A short list beside a long one: the cut must fall on the programs and leave the five scenes
    // whole.
    QTest::newRow("few scenes and many programs") << 5 << 2000 << 40 << false;
}

void TestSpServerDispatch::oversizedStateIsCut()
{
    QFETCH(int, scenes);
    QFETCH(int, programs);
    QFETCH(int, nameLength);
    QFETCH(bool, whole);

    AnsweringServer f;
    f.server.m_lstScenes = Entries(scenes, nameLength);
    f.server.m_lstPrograms = Entries(programs, nameLength);
    // Qt also fails the test if an announced message does not come, so this requires the warning
    // as well as hiding it. For a state that fits, none is announced.
    if (!whole)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("do not fit one datagram")));
    f.server.DispatchMessage("{\"typ\":6}", kSender);
    const QStringList lstSent = f.transport.TakeSent();
    QCOMPARE(lstSent.size(), 1);
    // Takes everything after the first space of the record. The names are plain ASCII, so the
    // length in bytes is that of the datagram.
    const QByteArray baText = lstSent.at(0).section(QLatin1Char(' '), 1).toUtf8();
    QVERIFY(baText.size() <= CSPServer::kMaxDatagramBytes);
    // With exceptions switched off a bad text gives a discarded value, which the next line tests:
    // a cut state must still be valid JSON.
    const nlohmann::ordered_json state = nlohmann::ordered_json::parse(baText.toStdString(), nullptr, false);
    QVERIFY(!state.is_discarded());
    // state is const, so looking up a key cannot add it; the path has to exist in the text.
    const nlohmann::ordered_json &lstScn = state["content"]["scn"]["content"];
    const nlohmann::ordered_json &lstPrg = state["content"]["prg"]["content"];
    const int nScenes = int(lstScn.size());
    const int nPrograms = int(lstPrg.size());
    if (whole) {
        QCOMPARE(nScenes, scenes);
        QCOMPARE(nPrograms, programs);
        return;
    }
    // The first entries of each list, in order, as many as fit; not a
    // handful when hundreds fit.
    QVERIFY(nScenes + nPrograms < scenes + programs);
    // The space has to be used up to within about two entries: for names of 100 characters, at
    // most 280 bytes may stay free.
    QVERIFY(baText.size() > CSPServer::kMaxDatagramBytes - 2 * (nameLength + 40));
    // Entries() numbers from 1, so ids equal to the position plus one prove that the beginning of
    // the list was sent in order and without gaps.
    for (int i = 0; i < nScenes; ++i)
        QCOMPARE(lstScn[size_t(i)]["id"].get<int>(), i + 1);
    for (int i = 0; i < nPrograms; ++i)
        QCOMPARE(lstPrg[size_t(i)]["id"].get<int>(), i + 1);
    // Both lists are cut at the same count unless one is shorter. With 5 scenes and 2000 programs,
    // if n programs fit, the scenes must number min(5, n) and the programs n.
    QCOMPARE(nScenes, qMin(scenes, qMax(nScenes, nPrograms)));
    QCOMPARE(nPrograms, qMin(programs, qMax(nScenes, nPrograms)));
    // Colour and commands come whole.
    QVERIFY(state["content"].contains("clr") && state["content"].contains("cmd"));
}

QTEST_GUILESS_MAIN(TestSpServerDispatch)
#include "tst_spserverdispatch.moc"
