/*
 * Checks the address rules and the guarded datagram send with fixed tables and with real UDP
 * sockets on this machine. The filter tests work on text and injected host lists alone, so the
 * network setup of the machine does not matter to them. The send tests bind a receiver and a
 * sender to free ports, send through IoWriteDatagram, and look both at its return value and at
 * what reached the receiver. The guard switch, the refusal count and the pending failures are
 * shared by the whole process, so they are set again before each test.
 */
#include <QTest>
#include <QUdpSocket>

#include "io/net/hostaddress.h"
#include "io/net/iowritedatagram.h"
#include "io/net/privateaddressfilter.h"

// The address rules of the network link and the one send path of io/.
class TestNetAddress : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultPattern_data();
    void defaultPattern();
    void widenedPatternForTests();
    void invalidPatternMatchesNothing();
    void localIp_data();
    void localIp();

    void loopbackTest_data();
    void loopbackTest();
    void plainAddressText_data();
    void plainAddressText();
    void guardLetsLoopbackThrough();
    void guardRefusesAndCounts_data();
    void guardRefusesAndCounts();
    void injectedFailures();
};

// Runs before every test function and every data row. Without the reset, a refusal counted in one
// row would break the exact counts expected in the next.
void TestNetAddress::init()
{
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
    IoFailNextSends(0);
}

// A failed check leaves its test early, possibly with injected failures still pending. Clearing
// them here keeps them from hitting a later send.
void TestNetAddress::cleanup()
{
    IoFailNextSends(0);
}

void TestNetAddress::defaultPattern_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("matches");
    // The pattern works on text, not on numeric ranges: 299 passes as a second part although no
    // IPv4 address can hold it, while 300 below does not.
    QTest::newRow("172.299.1.5") << "172.299.1.5" << true;
    QTest::newRow("10.0.0.1") << "10.0.0.1" << true;
    QTest::newRow("192.168.0.20") << "192.168.0.20" << true;
    QTest::newRow("172.300.1.5") << "172.300.1.5" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("11.0.0.1") << "11.0.0.1" << false;
    QTest::newRow("five parts") << "10.1.2.3.4" << false;
    // From its second character on, this text reads 10.0.0.1. It has to fail because the match
    // must cover the whole text, not just a part of it.
    QTest::newRow("prefix inside") << "110.0.0.1" << false;
    QTest::newRow("trailing text") << "10.0.0.1x" << false;
    QTest::newRow("loopback") << "127.0.0.1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNetAddress::defaultPattern()
{
    QFETCH(QString, address);
    QFETCH(bool, matches);
    CPrivateAddressFilter filter;
    QVERIFY(filter.IsValid());
    QCOMPARE(filter.Matches(address), matches);
}

void TestNetAddress::widenedPatternForTests()
{
    // The extra alternative is simply appended after a bar. That works only if the filter anchors
    // the pattern as a whole; anchors bound to the first and last alternative alone would let one
    // of the two padded texts below through.
    const CPrivateAddressFilter filter(CPrivateAddressFilter::kDefaultPattern +
                                       QStringLiteral("|127\\.[0-9]+\\.[0-9]+\\.[0-9]+"));
    QVERIFY(filter.Matches("127.0.0.2"));
    QVERIFY(filter.Matches("10.0.0.1"));
    // The whole text still has to match, alternatives included.
    QVERIFY(!filter.Matches("127.0.0.2 "));
    QVERIFY(!filter.Matches("x127.0.0.2"));
}

void TestNetAddress::invalidPatternMatchesNothing()
{
    // The expected warning must be announced before the filter is built. Qt Test also fails the
    // test if the announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid address pattern"));
    const CPrivateAddressFilter filter("(10");
    QVERIFY(!filter.IsValid());
    QVERIFY(!filter.Matches("10.0.0.1"));
    // An invalid pattern must yield no own address even when the list holds one that the default
    // pattern accepts.
    QCOMPARE(filter.LocalIp({{"eth0", "10.0.0.1"}}, false), QString());
}

void TestNetAddress::localIp_data()
{
    QTest::addColumn<QList<CHostAddress>>("hosts");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("expected");

    const QList<CHostAddress> mixed = {
        {"lo", "127.0.0.1"},          {"lo", "::1"},        {"Ethernet", "fe80::1"},
        {"Ethernet", "192.168.0.20"}, {"Wi-Fi", "8.8.4.4"}, {"Wi-Fi", "10.1.2.3"},
    };
    QTest::newRow("first private") << mixed << false << "192.168.0.20";
    // Each line is the interface name, a spaced colon and the address. Lines are joined by a
    // newline, with none after the last.
    QTest::newRow("all private, system order") << mixed << true << "Ethernet : 192.168.0.20\nWi-Fi : 10.1.2.3";
    const QList<CHostAddress> none = {{"lo", "127.0.0.1"}, {"eth0", "8.8.8.8"}};
    QTest::newRow("none, first") << none << false << QString();
    QTest::newRow("none, all") << none << true << QString();
    QTest::newRow("empty list") << QList<CHostAddress>() << true << QString();
}

void TestNetAddress::localIp()
{
    QFETCH(QList<CHostAddress>, hosts);
    QFETCH(bool, all);
    QFETCH(QString, expected);
    QCOMPARE(CPrivateAddressFilter().LocalIp(hosts, all), expected);
}

void TestNetAddress::loopbackTest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("127.255.255.254") << "127.255.255.254" << true;
    // An IPv4 address mapped into IPv6 counts as its IPv4 part, so this is judged as 127.0.0.3.
    QTest::newRow("mapped 127.0.0.3") << "::ffff:127.0.0.3" << true;
    QTest::newRow("broadcast") << "192.168.0.255" << false;
    QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
    QTest::newRow("126.255.255.255") << "126.255.255.255" << false;
    QTest::newRow("any") << "0.0.0.0" << false;
    QTest::newRow("IPv6 loopback") << "::1" << false;
    QTest::newRow("invalid") << "" << false;
}

void TestNetAddress::loopbackTest()
{
    QFETCH(QString, address);
    QFETCH(bool, loopback);
    QCOMPARE(IoIsLoopbackDestination(QHostAddress(address)), loopback);
}

void TestNetAddress::plainAddressText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "127.0.0.2"
                           << "127.0.0.2";
    // The mapped form is reduced to dotted IPv4 text, so one peer has the same text whichever way
    // the socket reports it. Genuine IPv6 text is left alone.
    QTest::newRow("mapped") << "::ffff:192.168.0.7"
                            << "192.168.0.7";
    QTest::newRow("IPv6 stays") << "fe80::1"
                                << "fe80::1";
}

void TestNetAddress::plainAddressText()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QCOMPARE(IoPlainAddressText(QHostAddress(address)), text);
}

void TestNetAddress::guardLetsLoopbackThrough()
{
    QUdpSocket receiver;
    // Port 0 lets the system pick a free port, which localPort() then reports. Tests running in
    // parallel therefore do not collide.
    QVERIFY(receiver.bind(QHostAddress("127.0.0.1"), 0));
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress("127.0.0.1"), 0));

    // The length is given because the third byte is zero; without it the array would end after two
    // bytes.
    const QByteArray datagram("\x01\x02\x00\x03", 4);
    QCOMPARE(IoWriteDatagram(&sender, datagram, QHostAddress("127.0.0.1"), receiver.localPort()), qint64(4));
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    QByteArray got(16, '\0');
    QHostAddress from;
    // The buffer is larger than the datagram, so extra bytes would show. It is cut to the size
    // actually read before the comparison.
    got.resize(int(receiver.readDatagram(got.data(), got.size(), &from)));
    QCOMPARE(got, datagram);
    QCOMPARE(IoPlainAddressText(from), QString("127.0.0.1"));
    QCOMPARE(IoRefusedCount(), 0);
}

void TestNetAddress::guardRefusesAndCounts_data()
{
    // Destinations that cannot leave this machine even if the guard failed,
    // yet lie outside 127.0.0.0/8.
    QTest::addColumn<QString>("address");
    QTest::newRow("this host") << "0.0.0.0";
    QTest::newRow("IPv6 loopback") << "::1";
}

void TestNetAddress::guardRefusesAndCounts()
{
    QFETCH(QString, address);
    QUdpSocket receiver;
    // Bound to every address, so that a datagram the guard let through by mistake could arrive
    // here and be noticed.
    QVERIFY(receiver.bind(QHostAddress::Any, 0));
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress::Any, 0));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a datagram"));
    QCOMPARE(IoWriteDatagram(&sender, QByteArray("x"), QHostAddress(address), receiver.localPort()), qint64(-1));
    QCOMPARE(IoRefusedCount(), 1);
    // A leaked datagram could take a moment to arrive, so the check that nothing came waits
    // briefly first.
    QTest::qWait(20);
    QVERIFY(!receiver.hasPendingDatagrams());

    IoResetRefusedCount();
    QCOMPARE(IoRefusedCount(), 0);
}

void TestNetAddress::injectedFailures()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress("127.0.0.1"), 0));
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress("127.0.0.1"), 0));
    const QHostAddress to("127.0.0.1");

    // The count goes down by one per send: "a" and "b" return -1, then "c" goes out and returns
    // its one byte.
    IoFailNextSends(2);
    QCOMPARE(IoWriteDatagram(&sender, QByteArray("a"), to, receiver.localPort()), qint64(-1));
    QCOMPARE(IoWriteDatagram(&sender, QByteArray("b"), to, receiver.localPort()), qint64(-1));
    QCOMPARE(IoWriteDatagram(&sender, QByteArray("c"), to, receiver.localPort()), qint64(1));
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    char c = 0;
    QCOMPARE(receiver.readDatagram(&c, 1), qint64(1));
    // Reading "c" first shows that "a" and "b" were really held back, not sent and then reported
    // as failed.
    QCOMPARE(c, 'c');
    QTest::qWait(20);
    QVERIFY(!receiver.hasPendingDatagrams());
    // Injected failures are not refusals.
    QCOMPARE(IoRefusedCount(), 0);
}

QTEST_GUILESS_MAIN(TestNetAddress)
#include "tst_netaddress.moc"
