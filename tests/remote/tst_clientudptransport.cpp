// Tabrino's socket on loopback: it sends from the port it listens on, reads
// senders as plain IPv4 text, sends nothing while unbound and, in
// loopback-only mode, refuses and counts every other destination.
#include "remote/clientudptransport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

class TestClientUdpTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendsFromItsPortAndReadsPlainSenders();
    void nothingLeavesUnbound();
    void guardRefusesAndCounts_data();
    void guardRefusesAndCounts();
};

void TestClientUdpTransport::initTestCase()
{
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestClientUdpTransport::sendsFromItsPortAndReadsPlainSenders()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    CClientUdpTransport transport;
    int nReady = 0;
    transport.SetReadyRead([&nReady] { ++nReady; });
    QVERIFY(transport.Bind(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    const quint16 nPort = transport.LocalPort();
    QVERIFY(nPort != 0);

    QVERIFY(transport.Write("{\"typ\":6}", QStringLiteral("127.0.0.1"), peer.localPort()));
    QTRY_VERIFY(peer.hasPendingDatagrams());
    const QNetworkDatagram datagram = peer.receiveDatagram();
    QCOMPARE(datagram.data(), QByteArray("{\"typ\":6}"));
    QCOMPARE(datagram.senderPort(), int(nPort));
    QCOMPARE(datagram.senderAddress(), QHostAddress(QStringLiteral("127.0.0.12")));

    // An empty datagram comes through as one, for the reader to drop.
    peer.writeDatagram(QByteArray(), QHostAddress(QStringLiteral("127.0.0.12")), nPort);
    peer.writeDatagram("{\"typ\":1}", QHostAddress(QStringLiteral("127.0.0.12")), nPort);
    QTRY_VERIFY(nReady > 0);
    QByteArray baData;
    QString strSender;
    QStringList lstRead;
    QTRY_VERIFY([&] {
        while (transport.ReadDatagram(baData, strSender))
            lstRead.append(strSender + QLatin1Char(' ') + QString::fromLatin1(baData));
        return lstRead.size() == 2;
    }());
    QCOMPARE(lstRead, (QStringList{"127.0.0.1 ", "127.0.0.1 {\"typ\":1}"}));

    // Not an address: nothing is sent, nothing is counted.
    QVERIFY(!transport.Write("x", QStringLiteral("desk"), peer.localPort()));
    QCOMPARE(ClientRefusedCount(), 0);
}

void TestClientUdpTransport::nothingLeavesUnbound()
{
    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    CClientUdpTransport transport;
    // Writing through an unbound socket would bind it on a port of the
    // system's choosing; the client's messages leave from its port or not.
    QVERIFY(!transport.Write("a", QStringLiteral("127.0.0.1"), peer.localPort()));
    QVERIFY(transport.Bind(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    transport.Abort();
    QVERIFY(!transport.Write("b", QStringLiteral("127.0.0.1"), peer.localPort()));
    QByteArray baData;
    QString strSender;
    QVERIFY(!transport.ReadDatagram(baData, strSender));
    // Bound again, the same transport sends again.
    QVERIFY(transport.Bind(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    QVERIFY(transport.Write("c", QStringLiteral("127.0.0.1"), peer.localPort()));
    QTRY_VERIFY(peer.hasPendingDatagrams());
    QCOMPARE(peer.receiveDatagram().data(), QByteArray("c"));
    QTest::qWait(20);
    QVERIFY(!peer.hasPendingDatagrams());
}

void TestClientUdpTransport::guardRefusesAndCounts_data()
{
    // Destinations that cannot leave this machine even if the guard failed,
    // yet lie outside 127.0.0.0/8.
    QTest::addColumn<QString>("address");
    QTest::newRow("this host") << "0.0.0.0";
    QTest::newRow("IPv6 loopback") << "::1";
}

void TestClientUdpTransport::guardRefusesAndCounts()
{
    QFETCH(QString, address);
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::Any, 0));
    CClientUdpTransport transport;
    QVERIFY(transport.Bind(QHostAddress::Any, 0));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused a datagram"));
    QVERIFY(!transport.Write("x", address, receiver.localPort()));
    QCOMPARE(ClientRefusedCount(), 1);
    QTest::qWait(20);
    QVERIFY(!receiver.hasPendingDatagrams());

    ClientResetRefusedCount();
    QCOMPARE(ClientRefusedCount(), 0);
}

QTEST_GUILESS_MAIN(TestClientUdpTransport)
#include "tst_clientudptransport.moc"
