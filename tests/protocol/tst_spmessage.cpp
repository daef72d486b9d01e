// The texts a remote-control client sends, byte for byte.
#include "protocol/spmessage.h"

#include <QtTest>

class TestSpMessage : public QObject
{
    Q_OBJECT

private slots:
    void clientMessages_data();
    void clientMessages();
};

void TestSpMessage::clientMessages_data()
{
    // Each row holds the finished message beside the literal text it must equal; the builders
    // already run while the table is filled.
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("keep-alive") << CSpMessage::KeepAlive() << QByteArray(R"({"typ":1})");
    QTest::newRow("leave") << CSpMessage::Leave() << QByteArray(R"({"typ":3})");
    QTest::newRow("register") << CSpMessage::Register() << QByteArray(R"({"typ":6})");
    // The arguments are channel, universe, level and the set flag, and the members follow in that
    // order.
    QTest::newRow("channel set") << CSpMessage::Channel(3, 1, 255, true)
                                 << QByteArray(R"({"typ":12,"content":{"chan":3,"univ":1,"level":255,"s":true}})");
    // Zeros and false are written out, not left out of the message.
    QTest::newRow("channel released") << CSpMessage::Channel(0, 0, 0, false)
                                      << QByteArray(R"({"typ":12,"content":{"chan":0,"univ":0,"level":0,"s":false}})");
}

void TestSpMessage::clientMessages()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, text);
    // Compares bytes, not parsed values, so a changed member order or an added space fails too.
    QCOMPARE(built, text);
}

QTEST_GUILESS_MAIN(TestSpMessage)
#include "tst_spmessage.moc"
