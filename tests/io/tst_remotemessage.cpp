// The texts the desktop sends to remote-control clients, byte for byte.
#include "io/remote/spserver.h"
#include "remotecallscript.h"
#include "remoterecordingtransport.h"

#include <QtTest>

// Both tests run a CSPServer on a recording transport and compare whole texts, so a changed order
// of members or an extra space fails just as a wrong value does.
class TestRemoteMessage : public QObject
{
    Q_OBJECT

private slots:
    void builders_data();
    void builders();
    void fullState_data();
    void fullState();
};

// Two registered clients; every call's datagrams go to both.
static void RegisterTwo(CSPServer &server, CRemoteRecordingTransport &transport)
{
    // A {"typ":6} datagram registers its sender. Taking the record afterwards leaves the tests
    // with only the datagrams their own calls cause.
    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.2"));
    server.DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.3"));
    transport.TakeSent();
}

void TestRemoteMessage::builders_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QByteArray>("text");

    // The numbers are red, green, blue and white, then the rgbw and s flags. A colour is held back
    // until the next tick, so the row needs both calls.
    QTest::newRow("colour") << QStringList{"color 1 2 3 4 1 0", "tick"}
                            << QByteArray(
                                   R"({"typ":10,"content":{"rgbw":true,"s":false,"color":{"r":1,"g":2,"b":3,"w":4}}})");
    QTest::newRow("colour override on, no white")
        << QStringList{"color 255 0 128 0 0 1", "tick"}
        << QByteArray(R"({"typ":10,"content":{"rgbw":false,"s":true,"color":{"r":255,"g":0,"b":128,"w":0}}})");
    // The arguments come as blackout, white, next, hold; the members as
    // bo, next, prev, white, hold.
    QTest::newRow("commands blackout and next")
        << QStringList{"commands 1 0 1 0 40 60", "tick"}
        << QByteArray(R"({"typ":11,"content":{"bo":true,"next":true,"prev":false,"white":false,"hold":false,"dim":40,)"
                      R"("speed":60}})");
    // The second and fourth arguments are 1, which sets white and hold; 0 and 100 are passed
    // through as dim and speed.
    QTest::newRow("commands white and hold")
        << QStringList{"commands 0 1 0 1 0 100", "tick"}
        << QByteArray(R"({"typ":11,"content":{"bo":false,"next":false,"prev":false,"white":true,"hold":true,"dim":0,)"
                      R"("speed":100}})");
    // Scenes and programs go out at once, so these rows need no tick.
    QTest::newRow("scene") << QStringList{"scene 3 1"} << QByteArray(R"({"typ":8,"content":{"id":3,"s":true}})");
    QTest::newRow("program") << QStringList{"program 12 0"} << QByteArray(R"({"typ":9,"content":{"id":12,"s":false}})");
}

void TestRemoteMessage::builders()
{
    QFETCH(QStringList, calls);
    QFETCH(QByteArray, text);

    CSPServer server(nullptr, 8094);
    CRemoteRecordingTransport transport;
    server.SetTransport(&transport);
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    RegisterTwo(server, transport);
    for (const QString &strCall : calls)
        QVERIFY2(CRemoteCallScript::Apply(server, strCall), qPrintable(strCall));

    const QString strText = QString::fromLatin1(text);
    // One datagram per client, in the order of registration, recorded as address, port, a space
    // and the text.
    QCOMPARE(transport.Sent(), (QStringList{"127.0.0.2:8094 " + strText, "127.0.0.3:8094 " + strText}));
}

void TestRemoteMessage::fullState_data()
{
    QTest::addColumn<QList<SpSceneEntry>>("scenes");
    QTest::addColumn<QList<SpSceneEntry>>("programs");
    QTest::addColumn<QByteArray>("text");

    // An entry is name, id, l and s, so {"Chase", 2, 1, true} becomes "id":2,"l":1,"s":true. The
    // names are bytes, and the é has to arrive as its two UTF-8 bytes c3 a9.
    const QList<SpSceneEntry> lstScenes{{QStringLiteral("Intro é").toUtf8(), 1, 0, true},
                                        {QByteArray("Say \"hi\""), 3, 2, false}};
    const QList<SpSceneEntry> lstPrograms{{QByteArray("Chase"), 2, 1, true}};
    // Shared by the rows and tied to the values fullState() sets, so both places have to change
    // together. It also closes the content and the message opened by the first part.
    const QByteArray baTail =
        R"("clr":{"typ":10,"content":{"rgbw":true,"s":true,"color":{"r":10,"g":20,"b":30,"w":40}}},)"
        R"("cmd":{"typ":11,"content":{"bo":false,"next":false,"prev":false,"white":true,"hold":true,"dim":70,)"
        R"("speed":30}}}})";

    QTest::newRow("two scenes, one program")
        << lstScenes << lstPrograms
        << QByteArray(R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"Intro )"
                      "\xc3\xa9"
                      R"(","id":1,"l":0,"s":true},{"n":"Say \"hi\"","id":3,"l":2,"s":false}]},)"
                      R"("prg":{"typ":9,"content":[{"n":"Chase","id":2,"l":1,"s":true}]},)") +
               baTail;
    // Empty lists are written as [] and their members stay in the text.
    QTest::newRow("empty lists")
        << QList<SpSceneEntry>() << QList<SpSceneEntry>()
        << QByteArray(R"({"typ":7,"content":{"scn":{"typ":8,"content":[]},"prg":{"typ":9,"content":[]},)") + baTail;
    // A name that is not UTF-8 must not stop the state from going out.
    QTest::newRow("invalid UTF-8 and a control character in names")
        << QList<SpSceneEntry>{{QByteArray("A\xff"
                                           "B"),
                                1, 0, false}}
        << QList<SpSceneEntry>{{QByteArray("x\ny"), 4, 0, false}}
        << QByteArray(
               R"({"typ":7,"content":{"scn":{"typ":8,"content":[{"n":"A)"
               "\xef\xbf\xbd"
               R"(B","id":1,"l":0,"s":false}]},"prg":{"typ":9,"content":[{"n":"x\ny","id":4,"l":0,"s":false}]},)") +
               baTail;
}

void TestRemoteMessage::fullState()
{
    QFETCH(QList<SpSceneEntry>, scenes);
    QFETCH(QList<SpSceneEntry>, programs);
    QFETCH(QByteArray, text);

    // No Start and no registration here: SendFullState writes to the address it is given, whether
    // or not that is a client.
    CSPServer server(nullptr, 8094);
    CRemoteRecordingTransport transport;
    server.SetTransport(&transport);
    server.m_lstScenes = scenes;
    server.m_lstPrograms = programs;
    // Set directly instead of by datagrams. The numbers all differ, so two swapped members would
    // show; bo, next and prev are left alone and come out as false.
    server.m_bRgbw = true;
    server.m_bColorOverride = true;
    server.m_nRed = 10;
    server.m_nGreen = 20;
    server.m_nBlue = 30;
    server.m_nWhite = 40;
    server.m_bWhite = true;
    server.m_bHold = true;
    server.m_nDim = 70;
    server.m_nSpeed = 30;

    server.SendFullState(QStringLiteral("127.0.0.7"));
    // fromLatin1 turns each byte into one character, so names outside ASCII are compared byte by
    // byte as well.
    QCOMPARE(transport.Sent(), QStringList{"127.0.0.7:8094 " + QString::fromLatin1(text)});
}

QTEST_GUILESS_MAIN(TestRemoteMessage)
#include "tst_remotemessage.moc"
