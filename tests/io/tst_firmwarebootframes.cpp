// The boot-loader frames on the wire and the host's handling of whatever the
// interface answers: exact frame bytes, acknowledgements, resends and their
// time-out on the injected clock, status frames good and hostile.
#include <QRandomGenerator>
#include <QtTest>

#include "firmwareprogressrecorder.h"
#include "io/device/devicecipher.h"
#include "io/device/devicepacket.h"
#include "io/firmware/firmwareuploader.h"
#include "testclock.h"

namespace {

// The handle the tests pass to the uploader. Purge, Write, GetQueueStatus and Read refuse any
// other value, so a call that loses or alters the handle fails instead of going unnoticed.
constexpr FtdiHandle kHandle = 0x42;

// A driver whose device answers each write with the next scripted bytes
// (the last one again for every further write when bRepeatLast), optionally
// followed by an endless stream of zeros. Each read takes a millisecond of
// the test clock, as a transfer would.
class CScriptedFtdi : public IFtdiApi
{
public:
    explicit CScriptedFtdi(CTestClock &clock)
        : m_clock(clock)
    {}

    // Write takes one entry per call, whatever was written. The host's own one-byte answers to a
    // status frame use up an entry too, so a script has to count them.
    QList<QByteArray> replies;
    bool bRepeatLast = false;
    bool bEndlessZeros = false;
    // Makes GetQueueStatus report an I/O error while writes still succeed, which separates a
    // broken link from a device that is merely silent.
    bool bFailStatus = false;
    QList<QByteArray> writes;
    int nPurges = 0;

    // The tests begin with a handle already in hand, so finding, opening and configuring a device
    // all report failure and leave their output arguments untouched.
    int SetVidPid(quint32, quint32) override { return kFtdiFailed; }
    int ListDevices(int *) override { return kFtdiFailed; }
    int OpenByIndex(int, FtdiHandle *) override { return kFtdiFailed; }
    int OpenBySerial(const QByteArray &, FtdiHandle *) override { return kFtdiFailed; }
    int SetTimeouts(FtdiHandle, int, int) override { return kFtdiFailed; }
    int SetUsbParameters(FtdiHandle, int, int) override { return kFtdiFailed; }
    int CreateDeviceInfoList(int *) override { return kFtdiFailed; }
    int GetDeviceInfoDetail(int, SFtdiDeviceInfo *) override { return kFtdiFailed; }
    int Close(FtdiHandle) override { return kFtdiOk; }

    int Purge(FtdiHandle hHandle, int) override
    {
        if (hHandle != kHandle)
            return kFtdiBadHandle;
        ++nPurges;
        // Drops only the bytes not yet read. The position in the script stays, so the write after
        // a purge gets the next reply, not the first one again.
        m_baIncoming.clear();
        return kFtdiOk;
    }
    int Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten) override
    {
        if (hHandle != kHandle)
            return kFtdiBadHandle;
        writes << QByteArray(reinterpret_cast<const char *>(pData), nCount);
        *pnWritten = nCount;
        // The reply is queued within the write itself, behind bytes still unread. Once the script
        // runs out, a write adds nothing unless bRepeatLast is set.
        if (m_nNextReply < replies.size())
            m_baIncoming += replies.at(m_nNextReply++);
        else if (bRepeatLast && !replies.isEmpty())
            m_baIncoming += replies.last();
        return kFtdiOk;
    }
    int GetQueueStatus(FtdiHandle hHandle, int *pnCount) override
    {
        if (hHandle != kHandle || bFailStatus)
            return kFtdiIoError;
        *pnCount = int(m_baIncoming.size()) + (bEndlessZeros ? 64 : 0);
        return kFtdiOk;
    }
    int Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead) override
    {
        if (hHandle != kHandle)
            return kFtdiBadHandle;
        // Time moves even when no byte is delivered. Without this, a host polling the endless
        // zeros would get no nearer to its time-out through its reads.
        m_clock.Advance(1);
        int nRead = 0;
        // Scripted bytes go out before any zeros, and a read may return fewer bytes than asked for
        // and still succeed, with the true count in pnRead.
        while (nRead < nCount && !m_baIncoming.isEmpty()) {
            pData[nRead++] = quint8(m_baIncoming.at(0));
            m_baIncoming.remove(0, 1);
        }
        while (nRead < nCount && bEndlessZeros)
            pData[nRead++] = 0;
        *pnRead = nRead;
        return kFtdiOk;
    }

private:
    CTestClock &m_clock;
    QByteArray m_baIncoming;
    int m_nNextReply = 0;
};

// An uploader on the scripted driver, the test clock and a recorder.
struct CFrameRig
{
    CTestClock clock;
    CScriptedFtdi ftdi{clock};
    CDeviceCipher cipher;
    CDevicePacket packet{cipher};
    CFirmwareProgressRecorder progress;
    CFirmwareUploader uploader{ftdi, packet, clock, &progress, QByteArray(16, '\x11')};
};

QByteArray Hex(const char *pHex)
{
    return QByteArray::fromHex(pHex);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestFirmwareBootFrames : public QObject
{
    Q_OBJECT

private slots:
    void frameBytes_data();
    void frameBytes();
    void acknowledgement_data();
    void acknowledgement();
    void readErrorEndsAtOnce();
    void statusFrame_data();
    void statusFrame();
    void hostileStreams();
};

void TestFirmwareBootFrames::frameBytes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");

    // A frame is a size byte, a sum byte and the data. The size counts the two leading bytes as
    // well: 9 data bytes give 0x0b. The sum covers the data only: 0x21 + 0x28 + 0x28 = 0x71.
    QTest::newRow("download 0x2800, 40 bytes") << Hex("210000280000000028") << Hex("0b71210000280000000028");
    // The sum keeps its low eight bits: 0x24 + 16 * 0xFF = 0x1014, sent as 0x14. The size is 17 +
    // 2 = 0x13.
    QTest::newRow("data, sum wraps") << Hex("24") + QByteArray(16, '\xFF')
                                     << Hex("1314") + Hex("24") + QByteArray(16, '\xFF');
    QTest::newRow("get status") << Hex("23") << Hex("032323");
    QTest::newRow("reset") << Hex("25") << Hex("032525");
    QTest::newRow("nothing") << QByteArray() << Hex("0200");
}

void TestFirmwareBootFrames::frameBytes()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);

    CFrameRig rig;
    // The last argument is false, so no acknowledgement is awaited: the call succeeds although the
    // script holds no reply.
    QVERIFY(rig.uploader.WriteBootFrame(kHandle, reinterpret_cast<const unsigned char *>(data.constData()),
                                        int(data.size()), false));
    QCOMPARE(rig.ftdi.writes, QList<QByteArray>({frame}));
    QVERIFY(rig.progress.events.isEmpty());
}

void TestFirmwareBootFrames::acknowledgement_data()
{
    QTest::addColumn<QByteArray>("reply"); // to every send
    QTest::addColumn<bool>("endlessZeros");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("sends");
    QTest::addColumn<int>("timeouts");

    QTest::newRow("acknowledged") << Hex("00cc") << false << true << 1 << 0;
    // A definite answer other than 00cc ends the attempt at once, with no resend and no progress
    // event. Only a missing answer leads to a resend.
    QTest::newRow("refused") << Hex("0033") << false << false << 1 << 0;
    QTest::newRow("other byte") << Hex("1234") << false << false << 1 << 0;
    // Answers are taken in pairs of bytes. Three 0000 pairs are passed over before 00cc is
    // accepted, all within the first send.
    QTest::newRow("zero pairs first") << Hex("00000000000000cc") << false << true << 1 << 0;
    // Four sends in all, the first and three resends. The last one also times out, so there are
    // four events and four purges, and about 8000 ms pass on the test clock.
    QTest::newRow("silence") << QByteArray() << false << false << 4 << 4;
    QTest::newRow("half an answer") << Hex("00") << false << false << 4 << 4;
    QTest::newRow("zeros without end") << QByteArray() << true << false << 4 << 4;
}

void TestFirmwareBootFrames::acknowledgement()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, endlessZeros);
    QFETCH(bool, ok);
    QFETCH(int, sends);
    QFETCH(int, timeouts);

    CFrameRig rig;
    rig.ftdi.replies << reply;
    // Each resend has to meet the same answer as the first send, or the later attempts would test
    // silence instead of the row's reply.
    rig.ftdi.bRepeatLast = true;
    rig.ftdi.bEndlessZeros = endlessZeros;
    const unsigned char ucStatus = 0x23;

    QCOMPARE(rig.uploader.WriteBootFrame(kHandle, &ucStatus, 1, true), ok);
    QCOMPARE(rig.ftdi.writes.size(), sends);
    for (const QByteArray &baWrite : std::as_const(rig.ftdi.writes))
        QCOMPARE(baWrite, Hex("032323"));
    QCOMPARE(rig.progress.events, QStringList(timeouts, QStringLiteral("Timeout Error - Retrying")));
    QCOMPARE(rig.ftdi.nPurges, timeouts);
    // Each wait ends by the 2000 ms read time-out on our clock, however the
    // interface babbles.
    QVERIFY(rig.clock.ElapsedMs() >= qint64(timeouts) * 2000);
    QVERIFY(rig.clock.ElapsedMs() <= qint64(timeouts) * 2000 + 50);
}

void TestFirmwareBootFrames::readErrorEndsAtOnce()
{
    CFrameRig rig;
    rig.ftdi.bFailStatus = true;
    const unsigned char ucStatus = 0x23;

    // An error from the queue status is final: one write and no time-out event, where a silent
    // device would have got four sends.
    QVERIFY(!rig.uploader.WriteBootFrame(kHandle, &ucStatus, 1, true));
    QCOMPARE(rig.ftdi.writes.size(), 1);
    QVERIFY(rig.progress.events.isEmpty());
}

void TestFirmwareBootFrames::statusFrame_data()
{
    QTest::addColumn<QByteArray>("status"); // after the get-status acknowledgement
    QTest::addColumn<bool>("endlessZeros");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("answer"); // what we wrote back, if anything

    // The largest size a single byte can hold: 2 + 1 + 252 = 255 = 0xff. The data sum is 0x40 +
    // 252 * 0x7F = 32068, whose low byte is 0x44.
    QByteArray baLongest = Hex("ff");
    QByteArray baLongestData = Hex("40") + QByteArray(252, '\x7F');
    quint8 ucSum = 0;
    for (char c : std::as_const(baLongestData))
        ucSum = quint8(ucSum + quint8(c));
    baLongest += char(ucSum) + baLongestData;

    QTest::newRow("success") << Hex("034040") << false << true << QString() << Hex("cc");
    QTest::newRow("zeros before the frame") << Hex("0000034040") << false << true << QString() << Hex("cc");
    QTest::newRow("longest frame") << baLongest << false << true << QString() << Hex("cc");
    // The frame itself is sound, so the host acknowledges it with cc even though the status makes
    // the command fail. The text shows the code in decimal, 0x41 = 65.
    QTest::newRow("status 0x41") << Hex("034141") << false << false << "Failed to get download command Return Code: 65"
                                 << Hex("cc");
    QTest::newRow("wrong sum") << Hex("034140") << false << false << "Failed to Get Packet" << Hex("33");
    QTest::newRow("size 1") << Hex("014040") << false << false << "Failed to Get Packet" << Hex("33");
    // The sum of no data is 0 and matches, yet the frame is refused because it has no room for a
    // status byte.
    QTest::newRow("size 2") << Hex("0200") << false << false << "Failed to Get Packet" << Hex("33");
    // The size promises four bytes and three arrive. The host gives up without writing cc or 33,
    // as it does when no frame comes at all.
    QTest::newRow("frame cut short") << Hex("044040") << false << false << "Failed to Get Packet" << QByteArray();
    QTest::newRow("nothing") << QByteArray() << false << false << "Failed to Get Packet" << QByteArray();
    QTest::newRow("zeros without end") << QByteArray() << true << false << "Failed to Get Packet" << QByteArray();
}

void TestFirmwareBootFrames::statusFrame()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, endlessZeros);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(QByteArray, answer);

    CFrameRig rig;
    // Scripted bytes are read before the zeros, so the two acknowledgements
    // still come through.
    rig.ftdi.replies << Hex("00cc") << Hex("00cc") + status;
    rig.ftdi.bEndlessZeros = endlessZeros;
    const unsigned char aucCommand[2] = {0x24, 0x5A};

    QCOMPARE(rig.uploader.SendBootCommand(kHandle, aucCommand, 2), ok);
    QCOMPARE(rig.progress.events, text.isEmpty() ? QStringList() : QStringList{text});
    QCOMPARE(rig.ftdi.writes.mid(0, 2), QList<QByteArray>({Hex("047e245a"), Hex("032323")}));
    // Comparing all that follows the first two writes also shows that neither of them was resent.
    QCOMPARE(rig.ftdi.writes.mid(2), answer.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{answer});
    // Room for one read time-out only: both acknowledgements arrive at once, so just the wait for
    // the status frame can run out.
    QVERIFY(rig.clock.ElapsedMs() <= 2000 + 50);
}

void TestFirmwareBootFrames::hostileStreams()
{
    // Whatever follows the acknowledgement of the status request, the host
    // neither reads past its buffer nor hangs, and takes a status only from a
    // frame it acknowledged.
    QRandomGenerator random(20240517);
    for (int nRound = 0; nRound < 400; ++nRound) {
        CFrameRig rig;
        QByteArray baStream;
        const int nLength = int(random.bounded(12));
        for (int i = 0; i < nLength; ++i)
            baStream.append(char(random.bounded(5) == 0 ? 0x40 : random.bounded(256)));
        rig.ftdi.replies << Hex("00cc") << Hex("00cc") + baStream;
        const unsigned char ucGetStatus = 0x23;

        const bool bOk = rig.uploader.SendBootCommand(kHandle, &ucGetStatus, 1);

        QVERIFY(rig.clock.ElapsedMs() <= 2 * 2000 + 50);
        // The check runs one way only. A last write of cc does not imply success, since a sound
        // frame with another status is acknowledged too.
        if (bOk)
            QCOMPARE(rig.ftdi.writes.last(), Hex("cc"));
    }
}

// The tests need no window system, so the main function sets up a core application only. The moc
// output is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestFirmwareBootFrames)
#include "tst_firmwarebootframes.moc"
