// The device packet: cipher, golden packets made outside our code, the
// counter, and the reply side's resynchronisation and checks.
#include <QFile>
#include <QtTest>

#include "io/device/device.h"
#include "io/device/devicecipher.h"
#include "io/device/devicemanager.h"
#include "io/device/devicepacket.h"
#include "devicefixture.h"
#include "testpath.h"

namespace {

// Yields the bytes 00 to 0f, which are the key of the AES-128 example in FIPS 197, so
// cipherFips197 can compare with the published result. The packets and the simulated engine use
// the same key and have to agree on it, or neither could read the other's blocks.
QByteArray TestKey()
{
    QByteArray baKey;
    for (int i = 0; i < 16; ++i)
        baKey.append(static_cast<char>(i));
    return baKey;
}

// An unreadable file gives an empty array instead of a failure here. Callers therefore compare the
// size before the bytes, so a missing file shows up as 0 against the expected size.
QByteArray Golden(const QString &strName)
{
    QFile file(GdTestPath(GD_TEST_DATA_DIR "/") + strName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // The files may be laid out in lines and columns: simplified() turns line breaks and runs of
    // blanks into single spaces, and replace() drops those before the hex digits are converted.
    return QByteArray::fromHex(file.readAll().simplified().replace(' ', QByteArray()));
}

// Takes a deep copy of SendSize() bytes, so the result keeps its content when the same packet
// object is built anew.
QByteArray Sent(const CDevicePacket &packet)
{
    return QByteArray(reinterpret_cast<const char *>(packet.SendBuffer()), packet.SendSize());
}

// nCount is not compared with Received(), so the caller must keep it inside the reply buffer.
// syncReply passes the length of the expected start, which is 4 or 0.
QByteArray Reply(const CDevicePacket &packet, int nCount)
{
    return QByteArray(reinterpret_cast<const char *>(packet.ReplyBuffer()), nCount);
}

// Each int is narrowed to its low eight bits, so values from 0 to 255 can be listed without a cast
// at the call.
QByteArray Block(std::initializer_list<int> bytes)
{
    QByteArray baBlock;
    for (int n : bytes)
        baBlock.append(static_cast<char>(n));
    return baBlock;
}

using FieldList = QList<QPair<int, int>>;
using ProgressList = QList<int>;

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot without that ending, so the two names have to be changed together.
class TestDevicePacket : public QObject
{
    Q_OBJECT

private slots:
    void cipherFips197();
    void cipherWithoutKeyLeavesBytes();
    void helloIsTheFirstPacket();
    void goldenPackets_data();
    void goldenPackets();
    void counter_data();
    void counter();
    void unsetPayloadBytesGoOutAsZero();
    void syncReply_data();
    void syncReply();
    void replyBufferTakesAtMost560Bytes();
    void lengthOutsideTheBufferIsRefused();
};

// Checks both directions on one buffer. EncryptBlock works in place, so DecryptBlock gets the
// cipher text just verified and has to bring back the plain text.
void TestDevicePacket::cipherFips197()
{
    const QByteArray baPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray baCipher = QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    CDeviceCipher cipher;
    // The key pointer refers to a temporary that dies at the end of this statement, so the later
    // calls rely on SetKey not needing that memory any more.
    QVERIFY(cipher.SetKey(reinterpret_cast<const unsigned char *>(TestKey().constData())));

    QByteArray baBlock = baPlain;
    cipher.EncryptBlock(reinterpret_cast<unsigned char *>(baBlock.data()));
    QCOMPARE(baBlock.toHex(), baCipher.toHex());
    cipher.DecryptBlock(reinterpret_cast<unsigned char *>(baBlock.data()));
    QCOMPARE(baBlock.toHex(), baPlain.toHex());
}

// A null key must be refused and leave the cipher without a key. EncryptBlock then has to be a
// no-op, so the block is compared with a copy taken before the call.
void TestDevicePacket::cipherWithoutKeyLeavesBytes()
{
    CDeviceCipher cipher;
    QVERIFY(!cipher.SetKey(nullptr));
    QVERIFY(!cipher.HasKey());
    QByteArray baBlock = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray baBefore = baBlock;
    cipher.EncryptBlock(reinterpret_cast<unsigned char *>(baBlock.data()));
    QCOMPARE(baBlock, baBefore);
}

void TestDevicePacket::helloIsTheFirstPacket()
{
    const QByteArray baGolden = Golden(QStringLiteral("golden_hello.hex"));
    // 29 bytes is the size of a packet without payload: 26 bytes before the payload position and 3
    // after it.
    QCOMPARE(baGolden.size(), 29);
    CDeviceFixture fixture;
    CDevice *pDevice = fixture.AddOpenDevice(CDevice::LinkUsb);
    QVERIFY(fixture.pManager->SendHello(pDevice));
    // The count comes before the content: exactly one write shows that the packet went out whole
    // and that opening the device had not already sent something.
    QCOMPARE(fixture.pUsbLink->Written().size(), 1);
    QCOMPARE(fixture.pUsbLink->Written().first().toHex(' '), baGolden.toHex(' '));
}

// Each row gives the number of headers to build, the bytes to set by packet offset, the payload,
// and how many bytes at its end stay unenciphered. That last number is the payload size modulo 16:
// 512 gives 0, 69 gives 5, and 11 gives 11.
void TestDevicePacket::goldenPackets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("counter");
    QTest::addColumn<FieldList>("fields");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("clearTail");

    QByteArray baDmx;
    // The values start 3, 10, 17 and wrap after 255 at i = 36, so i = 37 gives 6. As 7 is odd,
    // each run of 256 bytes holds every byte value once.
    for (int i = 0; i < 512; ++i)
        baDmx.append(static_cast<char>((7 * i + 3) & 0xFF));
    QTest::newRow("DMX frame, 541 bytes")
        << "golden_dmx.hex" << 2 << FieldList{{12, 2}, {13, 0x20}, {14, 0x10}} << baDmx << 0;

    QByteArray ba69;
    for (int i = 0; i < 69; ++i)
        ba69.append(static_cast<char>(i));
    QTest::newRow("69-byte payload, last 5 clear")
        << "golden_payload69.hex" << 3 << FieldList{{13, 0x20}, {14, 0x50}, {20, 0x20}} << ba69 << 5;

    QByteArray ba11;
    for (int i = 0; i < 11; ++i)
        ba11.append(static_cast<char>(0xA0 + i));
    QTest::newRow("11-byte payload, all clear")
        << "golden_payload11.hex" << 4 << FieldList{{13, 0x20}, {14, 0x50}, {20, 0x50}, {21, 5}, {22, 1}, {23, 2}}
        << ba11 << 11;
}

void TestDevicePacket::goldenPackets()
{
    QFETCH(QString, file);
    QFETCH(int, counter);
    // The type needs its alias here: QFETCH is a macro, and the comma inside QPair<int, int> would
    // split its arguments.
    QFETCH(FieldList, fields);
    QFETCH(QByteArray, payload);
    QFETCH(int, clearTail);

    const QByteArray baGolden = Golden(file);
    QCOMPARE(baGolden.size(), payload.size() + 29);

    CDeviceCipher cipher;
    QVERIFY(cipher.SetKey(reinterpret_cast<const unsigned char *>(TestKey().constData())));
    CDevicePacket packet(cipher);
    // The first header carries counter 1, so building as many headers as the row's counter gives
    // the last one that value. The earlier headers are not sent.
    for (int i = 0; i < counter; ++i)
        packet.BuildPacketHeader();
    // The fields go in after the last header, so building it cannot overwrite them, and before
    // EncryptPacket, because offsets 12 to 23 lie in the enciphered block at 10 to 25.
    for (const auto &field : fields)
        packet.SendBuffer()[field.first] = static_cast<unsigned char>(field.second);
    QVERIFY(packet.SetPayloadLength(static_cast<int>(payload.size())));
    memcpy(packet.SendPayload(), payload.constData(), static_cast<size_t>(payload.size()));
    packet.EncryptPacket();
    // The checksum comes last so that it is taken over the enciphered bytes, which are the ones
    // that travel.
    packet.AddChecksum();

    const QByteArray baSent = Sent(packet);
    QCOMPARE(baSent.toHex(' '), baGolden.toHex(' '));
    // The tail that does not fill a block travels as it was written.
    QCOMPARE(baSent.mid(26 + payload.size() - clearTail, clearTail), payload.right(clearTail));
}

void TestDevicePacket::counter_data()
{
    QTest::addColumn<int>("packets");
    QTest::addColumn<int>("counter");
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("255th") << 255 << 255;
    QTest::newRow("256th wraps") << 256 << 0;
    QTest::newRow("257th goes on") << 257 << 1;
}

// Compares the counter in the sent bytes with Counter(). It is one byte wide, so 256 headers bring
// it round to 0 and 257 to 1; zero is a valid value and is not skipped.
void TestDevicePacket::counter()
{
    QFETCH(int, packets);
    QFETCH(int, counter);
    CDeviceCipher cipher;
    QVERIFY(cipher.SetKey(reinterpret_cast<const unsigned char *>(TestKey().constData())));
    CDevicePacket packet(cipher);
    for (int i = 0; i < packets; ++i)
        packet.BuildPacketHeader();
    packet.EncryptPacket();
    packet.AddChecksum();

    // Read the counter the way an interface does: decipher the block.
    CSimDeviceEngine engine(TestKey());
    engine.SetSilent(true);
    engine.Receive(Sent(packet));
    QCOMPARE(engine.Log().size(), 1);
    QCOMPARE(int(engine.Log().first().At(10)), counter);
    QCOMPARE(int(packet.Counter()), counter);
}

// One packet object is used twice. The first packet fills 512 payload bytes, and its cipher text
// is still in the buffer when the second begins, so a short command would send remnants of it if
// the buffer were not cleared in between.
void TestDevicePacket::unsetPayloadBytesGoOutAsZero()
{
    CDeviceCipher cipher;
    QVERIFY(cipher.SetKey(reinterpret_cast<const unsigned char *>(TestKey().constData())));
    CDevicePacket packet(cipher);
    packet.BuildPacketHeader();
    QVERIFY(packet.SetPayloadLength(512));
    memset(packet.SendPayload(), 0xEE, 512);
    packet.EncryptPacket();
    packet.AddChecksum();

    // A 16-byte payload of which the command fills only the first four.
    packet.BuildPacketHeader();
    // Sixteen bytes make one full cipher block, so the zeros are checked after a round through the
    // cipher and not in an unenciphered tail.
    QVERIFY(packet.SetPayloadLength(16));
    memcpy(packet.SendPayload(), "\x01\x02\x03\x04", 4);
    packet.EncryptPacket();
    packet.AddChecksum();

    CSimDeviceEngine engine(TestKey());
    engine.SetSilent(true);
    engine.Receive(Sent(packet));
    QCOMPARE(engine.Log().size(), 1);
    QCOMPARE(engine.Log().first().baPayload.toHex(), QByteArray("01020304000000000000000000000000"));
}

// Rows feed one reply in different pieces. For each piece they give the expected FeedReply result,
// then the byte count and buffer start that must remain at the end.
void TestDevicePacket::syncReply_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<ProgressList>("progress"); // after each chunk
    QTest::addColumn<int>("received");
    QTest::addColumn<QByteArray>("start");   // first bytes of the reply buffer at the end
    QTest::addColumn<QByteArray>("payload"); // deciphered, for accepted replies

    CSimDeviceEngine engine(TestKey());
    // The sixteen values land at packet offsets 10 to 25. The tenth, 0x41, therefore sits at
    // offset 19, where syncReply looks for it after deciphering.
    const QByteArray baBlock = Block({9, 0, 0, 0x10, 0x40, 0, 0, 0, 0, 0x41, 0, 0, 0, 0, 2, 1});
    QByteArray baPayload;
    // Twenty payload bytes are one whole cipher block and a tail of four, so an accepted reply
    // exercises both. The packet is 20 + 29 = 49 bytes.
    for (int i = 0; i < 20; ++i)
        baPayload.append(static_cast<char>(0x30 + i));
    const QByteArray baReply = engine.MakePacket(baBlock, baPayload); // 49 bytes
    const QByteArray baPre = QByteArray::fromHex("55aa5511");
    const int go = CDevicePacket::ReplyGoOn;
    const int ok = CDevicePacket::ReplyAccepted;
    const int bad = CDevicePacket::ReplyRejected;

    QTest::newRow("stray 12 34 before a reply")
        << QList<QByteArray>{QByteArray("\x12\x34", 2) + baReply} << ProgressList{ok} << 49 << baPre << baPayload;
    QTest::newRow("10 bytes, then the rest")
        << QList<QByteArray>{baReply.left(10), baReply.mid(10)} << ProgressList{go, ok} << 49 << baPre << baPayload;
    // The first piece has 13 bytes, 9 stray and 4 of the reply. The stray ones must go while the 4
    // are kept for the next call.
    QTest::newRow("stray bytes and half a preamble, then the rest")
        << QList<QByteArray>{QByteArray(9, '\x01') + baReply.left(4), baReply.mid(4)} << ProgressList{go, ok} << 49
        << baPre << baPayload;
    // The last byte of the first piece may be the start of a preamble, so it has to survive the
    // clean-up: dropping it would lose the reply that follows.
    QTest::newRow("stray bytes ending in a lone 55, then the rest")
        << QList<QByteArray>{QByteArray(10, '\x02') + baReply.left(1), baReply.mid(1)} << ProgressList{go, ok} << 49
        << baPre << baPayload;
    // The buffer begins 55 55 aa. The search must try again from the second 55 after the first one
    // fails to match.
    QTest::newRow("a stray 55 before a reply")
        << QList<QByteArray>{QByteArray("\x55", 1) + baReply} << ProgressList{ok} << 49 << baPre << baPayload;

    QList<QByteArray> byteByByte;
    ProgressList byteProgress;
    // The first 48 bytes must each report that more is needed, and the 49th must complete the
    // reply.
    for (int i = 0; i < baReply.size(); ++i) {
        byteByByte.append(baReply.mid(i, 1));
        byteProgress.append(i + 1 < baReply.size() ? go : ok);
    }
    QTest::newRow("one byte at a time") << byteByByte << byteProgress << 49 << baPre << baPayload;

    // Damage inside the preamble leaves nothing to align to, so the buffer is emptied. A failed
    // sum, in the last row, is rejected as well but leaves the 49 bytes in place.
    QByteArray baBadPreamble = baReply;
    baBadPreamble[3] = 0x12;
    QTest::newRow("bad preamble empties the buffer")
        << QList<QByteArray>{baBadPreamble} << ProgressList{bad} << 0 << QByteArray() << QByteArray();
    QTest::newRow("no preamble at all") << QList<QByteArray>{QByteArray(40, '\x07')} << ProgressList{bad} << 0
                                        << QByteArray() << QByteArray();

    // Offsets 8 and 9 hold the length, low byte first: 14 02 is 0x0214 = 532. With the 29 other
    // bytes that makes 561, one more than the reply buffer holds, so it is refused at once instead
    // of waited for.
    QByteArray baLong = baReply.left(8) + QByteArray("\x14\x02", 2) + QByteArray(30, '\0');
    QTest::newRow("L = 532 is refused") << QList<QByteArray>{baLong} << ProgressList{bad} << 0 << QByteArray()
                                        << QByteArray();
    // 13 02 is 531, and 531 + 29 = 560 just fits. Only 40 bytes have arrived, so the packet keeps
    // waiting with them in the buffer.
    QByteArray baMax = baReply.left(8) + QByteArray("\x13\x02", 2) + QByteArray(30, '\0');
    QTest::newRow("L = 531 waits for the rest")
        << QList<QByteArray>{baMax} << ProgressList{go} << 40 << baPre << QByteArray();

    QByteArray baFlipped = baReply;
    // Byte 30 is the fifth payload byte, past the preamble and the length, so the checksum is what
    // has to catch the change.
    baFlipped[30] = static_cast<char>(baFlipped.at(30) ^ 0x01);
    QTest::newRow("a flipped byte fails the sum")
        << QList<QByteArray>{baFlipped} << ProgressList{bad} << 49 << baPre << QByteArray();
}

// Feeds the pieces to one packet after a single ResetReply, so bytes kept from one call must join
// those of the next. The result is checked after each piece, not just at the end.
void TestDevicePacket::syncReply()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(ProgressList, progress);
    QFETCH(int, received);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, payload);

    CDeviceCipher cipher;
    QVERIFY(cipher.SetKey(reinterpret_cast<const unsigned char *>(TestKey().constData())));
    CDevicePacket packet(cipher);
    packet.ResetReply();
    for (int i = 0; i < chunks.size(); ++i) {
        const int nResult = packet.FeedReply(reinterpret_cast<const unsigned char *>(chunks.at(i).constData()),
                                             static_cast<int>(chunks.at(i).size()));
        QCOMPARE(nResult, progress.at(i));
    }
    QCOMPARE(packet.Received(), received);
    QCOMPARE(Reply(packet, static_cast<int>(start.size())).toHex(), start.toHex());
    QCOMPARE(packet.IsComplete(), progress.last() == CDevicePacket::ReplyAccepted);
    // The reply is deciphered only once it is complete; the payload length and the firmware byte
    // are then read from the deciphered buffer.
    if (packet.IsComplete()) {
        packet.DecryptReply();
        QCOMPARE(packet.ReplyPayloadLength(), payload.size());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(packet.ReplyPayload()), payload.size()).toHex(),
                 payload.toHex());
        QCOMPARE(int(packet.ReplyBuffer()[CDevicePacket::kOffFirmwareCode]), 0x41);
    }
}

// AppendReply returns how many bytes it took. Of 600 offered it takes 560 and leaves 40, and a
// full buffer takes 0. No key is set, as storing raw bytes does not need one.
void TestDevicePacket::replyBufferTakesAtMost560Bytes()
{
    CDeviceCipher cipher;
    CDevicePacket packet(cipher);
    packet.ResetReply();
    const QByteArray baFlood(600, '\x55');
    QCOMPARE(packet.AppendReply(reinterpret_cast<const unsigned char *>(baFlood.constData()), 600), 560);
    QCOMPARE(packet.Received(), 560);
    QCOMPARE(packet.AppendReply(reinterpret_cast<const unsigned char *>(baFlood.constData()), 10), 0);
    QCOMPARE(packet.Received(), 560);
}

// 531 is the largest payload, since 531 + 29 = 560. A refused length, too large or negative, must
// leave the last accepted one in force.
void TestDevicePacket::lengthOutsideTheBufferIsRefused()
{
    CDeviceCipher cipher;
    CDevicePacket packet(cipher);
    packet.BuildPacketHeader();
    QVERIFY(packet.SetPayloadLength(531));
    QCOMPARE(packet.SendSize(), 560);
    QVERIFY(!packet.SetPayloadLength(532));
    QVERIFY(!packet.SetPayloadLength(-1));
    QCOMPARE(packet.PayloadLength(), 531);
}

QTEST_GUILESS_MAIN(TestDevicePacket)
#include "tst_devicepacket.moc"
