#include "io/artnet/artnetmanager.h"
#include "io/net/iowritedatagram.h"

#include "artnetnodesim.h"
#include "artnetpcapwriter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The ArtPoll and ArtDmx we send, read back by an outside decoder: tshark's
// own Art-Net dissector, either from a live capture on the loopback interface
// or from a pcap file made of what the simulated node received.
class TestArtNetTshark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { IoSetLoopbackOnly(false); }
    void decodedByTshark_data();
    void decodedByTshark();

private:
    QString m_strTshark;
};

void TestArtNetTshark::initTestCase()
{
    IoSetLoopbackOnly(true);
    m_strTshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (m_strTshark.isEmpty())
        QSKIP("tshark is not installed (scripts/test installs the 'tshark' package): no outside decoder to check the "
              "Art-Net bytes");
}

void TestArtNetTshark::decodedByTshark_data()
{
    QTest::addColumn<bool>("liveCapture");
    QTest::newRow("live capture on lo") << true;
    QTest::newRow("pcap written from the received datagrams") << false;
}

void TestArtNetTshark::decodedByTshark()
{
    QFETCH(bool, liveCapture);
    IoResetRefusedCount();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPcap = dir.filePath(QStringLiteral("artnet.pcap"));

    CArtNetNodeSim sim;
    sim.m_eMode = CArtNetNodeSim::ReplyNever; // two packets only: our ArtPoll and ArtDmx
    QVERIFY(sim.Bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    const quint16 nPort = sim.GetPort();
    CArtNetManager manager(nullptr, 0, nPort, {QHostAddress(QStringLiteral("127.0.0.2"))});
    QVERIFY(manager.Open(QStringLiteral("127.0.0.1"), true));

    QProcess capture;
    if (liveCapture) {
        // Only our simulator's port: other tests talk to 127.0.0.2 meanwhile.
        capture.start(m_strTshark, {QStringLiteral("-i"), QStringLiteral("lo"), QStringLiteral("-f"),
                                    QStringLiteral("udp and host 127.0.0.2 and udp port %1").arg(nPort),
                                    QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-a"),
                                    QStringLiteral("duration:15"), QStringLiteral("-w"), strPcap});
        QByteArray stderrText;
        QElapsedTimer timer;
        timer.start();
        while (!stderrText.contains("Capturing on") && capture.state() != QProcess::NotRunning &&
               timer.elapsed() < 15000) {
            capture.waitForReadyRead(200);
            stderrText += capture.readAllStandardError();
        }
        if (!stderrText.contains("Capturing on")) {
            capture.kill();
            capture.waitForFinished();
            QSKIP(qPrintable(QStringLiteral("live capture is not permitted here: ") +
                             QString::fromLocal8Bit(stderrText).simplified()));
        }
    }

    const QByteArray levels(512, '\x2a');
    // Each search starts a new node list; the node's answer is handed over
    // directly, since the simulator stays silent.
    auto sendPair = [&]() {
        manager.SendArtPoll();
        manager.ParseArtPollReply(
            CArtNetNodeSim::MakePollReply(0x03, 1, QByteArray::fromHex("01"), QStringLiteral("Decoder"), 1),
            QStringLiteral("127.0.0.2"));
        manager.SendArtDmx(0, 0, reinterpret_cast<const uchar *>(levels.constData()));
    };
    sendPair();
    QTRY_COMPARE(sim.m_received.size(), 2);

    if (liveCapture) {
        // "Capturing on" can come a moment before the filter is really live.
        // Until tshark has its two packets, send the pair again: the first
        // two it sees are then one ArtPoll and one ArtDmx, in either order.
        bool bDone = capture.waitForFinished(2000);
        for (int nTry = 0; !bDone && nTry < 6; ++nTry) {
            sendPair();
            bDone = capture.waitForFinished(2000);
        }
        QVERIFY2(bDone || capture.waitForFinished(20000), "tshark did not stop after two packets");
    } else {
        QList<CArtNetPcapWriter::SPacket> packets;
        for (const CArtNetNodeSim::SDatagram &datagram : std::as_const(sim.m_received))
            packets.append({datagram.from, datagram.nFromPort, sim.GetAddress(), nPort, datagram.bytes});
        QVERIFY(CArtNetPcapWriter::Write(strPcap, packets));
    }

    QProcess decode;
    decode.start(m_strTshark, {QStringLiteral("-r"), strPcap,
                               QStringLiteral("-d"), QStringLiteral("udp.port==%1,artnet").arg(nPort),
                               QStringLiteral("-T"), QStringLiteral("fields"),
                               QStringLiteral("-e"), QStringLiteral("artnet.header.opcode"),
                               QStringLiteral("-e"), QStringLiteral("artnet.header.protver"),
                               QStringLiteral("-e"), QStringLiteral("artnet.poll.talktome"),
                               QStringLiteral("-e"), QStringLiteral("artnet.output.sequence"),
                               QStringLiteral("-e"), QStringLiteral("artnet.output.physical"),
                               QStringLiteral("-e"), QStringLiteral("artnet.output.universe"),
                               QStringLiteral("-e"), QStringLiteral("artnet.output.length")});
    QVERIFY(decode.waitForFinished(30000));
    const QString strOut = QString::fromLocal8Bit(decode.readAllStandardOutput());
    QStringList lines = strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    lines.sort(); // ArtPoll (0x2000) before ArtDmx (0x5000)

    // opcode, protver, talktome, sequence, physical, universe, length
    QCOMPARE(lines.at(0).split(QLatin1Char('\t')), (QStringList{"0x2000", "14", "0x06", "", "", "", ""}));
    QCOMPARE(lines.at(1).split(QLatin1Char('\t')), (QStringList{"0x5000", "14", "", "0", "0", "49", "512"}));
    QCOMPARE(IoRefusedCount(), 0);
}

QTEST_GUILESS_MAIN(TestArtNetTshark)
#include "tst_artnet_tshark.moc"
