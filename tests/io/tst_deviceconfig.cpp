// The configuration commands of an interface: port directions, DMX speed
// bytes and the network settings, as the simulated interface decodes them.
#include <QtTest>

#include "devicefixture.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "sadevicerig.h"
#include "sentcommandcheck.h"
#include "testclock.h"

namespace {

// The values travel through int columns of the test tables, which is why the rows cast them with
// int(); Run turns them back into calls.
enum Command
{
    CmdDmxConfig,
    CmdReadSpeed,
    CmdWriteSpeed,
    CmdNetworkConfig,
    CmdNetworkFlagOn,
    CmdNetworkFlagOff
};

// Maps a table value to one manager call and hands back that call's success flag, so commandTable
// and noPauseAfterARefusal can share their body across commands. A value without its own case
// falls into the default branch and writes the network flag as off, so a new command needs a case
// here as well as an enum entry.
bool Run(CDeviceManager &manager, CDevice *pDevice, int nCommand)
{
    switch (nCommand) {
    case CmdDmxConfig:
        return manager.WriteDmxConfig(pDevice);
    case CmdReadSpeed:
        return manager.ReadSpeedConfig(pDevice);
    case CmdWriteSpeed:
        return manager.WriteSpeedConfig(pDevice);
    case CmdNetworkConfig:
        return manager.WriteNetworkConfig(pDevice, QStringLiteral("stage"), QStringLiteral("k3y"));
    case CmdNetworkFlagOn:
        return manager.WriteNetworkFlag(pDevice, true);
    default:
        return manager.WriteNetworkFlag(pDevice, false);
    }
}

// Builds a fixed-width field: left cuts text that is too long, resize fills the rest with zero
// bytes. Field("8011", 7) gives the four digits and three zeros. A text that fills the field
// exactly has no zero after it.
QByteArray Field(const QByteArray &baText, int nSize)
{
    QByteArray baField = baText.left(nSize);
    baField.resize(nSize, '\0');
    return baField;
}

// Builds the expected network block independently of the manager's encoder. The address fields
// start at 0, 16 and 32, the port at 48, the single character "1" sits at 55, the name starts at
// 56 and the key at 156, which makes 3 * 16 + 7 + 1 + 2 * 100 = 256 bytes.
QByteArray NetworkPayload(const QByteArray &baIp, const QByteArray &baMask, const QByteArray &baGateway,
                          const QByteArray &baPort, const QByteArray &baName, const QByteArray &baKey)
{
    return Field(baIp, 16) + Field(baMask, 16) + Field(baGateway, 16) + Field(baPort, 7) + "1" + Field(baName, 100) +
           Field(baKey, 100);
}

} // namespace

using IntList = QList<int>;

// QtTest runs the private slots as tests, in the order of declaration. A slot whose name ends in
// _data is not a test itself: it fills the table for the slot with the same name, which then runs
// once per row.
class TestDeviceConfig : public QObject
{
    Q_OBJECT

private slots:
    void dmxConfigByte_data();
    void dmxConfigByte();
    void commandTable_data();
    void commandTable();
    void noPauseAfterARefusal_data();
    void noPauseAfterARefusal();
    void speedRead_data();
    void speedRead();
    void shortSpeedAnswerKeepsTheBytes();
    void networkPayload_data();
    void networkPayload();
    void networkAddressesComeFromTheIni();
    void networkKeyIsNeverLogged();
};

// With port 2 off the byte is 0x30, plus 1 if port 1 is an input. With port 2 in use it is 0x40,
// plus 1 if port 2 is an input and plus 2 if port 1 is, so "in, in" gives 0x43. On port 1, off and
// output give the same byte.
void TestDeviceConfig::dmxConfigByte_data()
{
    QTest::addColumn<int>("port1");
    QTest::addColumn<int>("port2");
    QTest::addColumn<int>("byte");

    const int nOff = CDevice::DirectionOff;
    const int nIn = CDevice::DirectionInput;
    const int nOut = CDevice::DirectionOutput;
    QTest::newRow("out, off") << nOut << nOff << 0x30;
    QTest::newRow("out, in") << nOut << nIn << 0x41;
    QTest::newRow("out, out") << nOut << nOut << 0x40;
    QTest::newRow("in, off") << nIn << nOff << 0x31;
    QTest::newRow("in, in") << nIn << nIn << 0x43;
    QTest::newRow("in, out") << nIn << nOut << 0x42;
    QTest::newRow("off, off") << nOff << nOff << 0x30;
    QTest::newRow("off, in") << nOff << nIn << 0x41;
    QTest::newRow("off, out") << nOff << nOut << 0x40;
}

void TestDeviceConfig::dmxConfigByte()
{
    QFETCH(int, port1);
    QFETCH(int, port2);
    QFETCH(int, byte);
    QCOMPARE(int(CDeviceManager::DmxConfigByte(port1, port2)), byte);
}

void TestDeviceConfig::commandTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    // Fifteen bytes written as 30 hexadecimal digits. The command code is the fifth of them, at
    // packet offset 15, and the byte after it at offset 16 carries the port configuration where
    // there is one.
    QTest::addColumn<QByteArray>("block"); // packet offsets 11 to 25
    QTest::addColumn<QByteArray>("payload");

    const int nUsb = CDevice::LinkUsb;
    const int nNet = CDevice::LinkNetwork;
    // Four speed bytes followed by 24 zero digits, so the expected payload is 16 bytes long
    // although the manager holds four speed values.
    const QByteArray baSpeed = "01020304" + QByteArray(24, '0');
    const QByteArray baNetwork =
        NetworkPayload("192.168.1.111", "255.255.255.0", "192.168.1.1", "8011", "stage", "k3y").toHex();
    // The 0x42 after the code 0x60 is the DmxConfigByte result for input on port 1 and output on
    // port 2, which commandTable stores in the manager before sending.
    QTest::newRow("port configuration, USB")
        << nUsb << int(CmdDmxConfig) << QByteArray("000020306042000000000000000201") << QByteArray();
    QTest::newRow("port configuration, network")
        << nNet << int(CmdDmxConfig) << QByteArray("000020306042000000000000000201") << QByteArray();
    // A read sends no payload, and it differs from the write rows at offset 13 too: 0x10 here,
    // 0x20 there.
    QTest::newRow("read speed, USB") << nUsb << int(CmdReadSpeed) << QByteArray("000010305100000000000000000201")
                                     << QByteArray();
    QTest::newRow("write speed, USB") << nUsb << int(CmdWriteSpeed) << QByteArray("000020305000000000000000000201")
                                      << baSpeed;
    QTest::newRow("network configuration")
        << nNet << int(CmdNetworkConfig) << QByteArray("00002030a000000000000000000201") << baNetwork;
    // The payload is hexadecimal text like the block, so "31" stands for the one character "1" and
    // "30" in the next row for "0".
    QTest::newRow("network flag on") << nNet << int(CmdNetworkFlagOn) << QByteArray("00002030b000000000000000000201")
                                     << QByteArray("31");
    QTest::newRow("network flag off") << nNet << int(CmdNetworkFlagOff) << QByteArray("00002030b000000000000000000201")
                                      << QByteArray("30");
}

void TestDeviceConfig::commandTable()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, payload);

    CSaDeviceRig rig(kind, 2);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    // The port configuration and the speed bytes are state of the manager, not arguments of the
    // write calls, so both have to be in place before Run. They are set for each row, also for
    // commands that do not send them.
    manager.SetPortConfig(CDeviceManager::DmxConfigByte(CDevice::DirectionInput, CDevice::DirectionOutput));
    const unsigned char aucSpeed[4] = {1, 2, 3, 4};
    std::copy(aucSpeed, aucSpeed + 4, manager.SpeedBytes());

    QVERIFY(Run(manager, rig.Device(), command));
    CompareSentCommand(rig, block, payload);
}

void TestDeviceConfig::noPauseAfterARefusal_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("port configuration") << int(CmdDmxConfig);
    QTest::newRow("read speed") << int(CmdReadSpeed);
    QTest::newRow("write speed") << int(CmdWriteSpeed);
    QTest::newRow("network configuration") << int(CmdNetworkConfig);
    QTest::newRow("network flag") << int(CmdNetworkFlagOn);
}

// A device that refuses a command must make the call fail after a single attempt, with no sleep of
// 40 afterwards and with the manager's speed bytes as they were. The last point matters for the
// read command, which would otherwise overwrite them.
void TestDeviceConfig::noPauseAfterARefusal()
{
    QFETCH(int, command);
    CSaDeviceRig rig(CDevice::LinkUsb, 2);
    QVERIFY(rig.IsReady());
    rig.State().refuse = [](const CSimDeviceEngine::CCommand &) { return true; };
    // This QByteArray constructor copies the four bytes. A view of the manager's buffer would
    // change along with it, and the comparison at the end would then pass whatever happened.
    const QByteArray baSpeedBefore(reinterpret_cast<const char *>(rig.Manager().SpeedBytes()), 4);
    QVERIFY(!Run(rig.Manager(), rig.Device(), command));
    QCOMPARE(rig.Log().size(), 1);
    // Rules out a sleep of exactly 40; other waits would not fail the test.
    QVERIFY(!rig.Clock().Sleeps().contains(40));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.Manager().SpeedBytes()), 4), baSpeedBefore);
}

// The second byte is raised to at least 85 (0x55) and the others pass through unchanged, even when
// they are 0. So 0x10 and 0x54 become 0x55, while 0x55 and 0x60 stay.
void TestDeviceConfig::speedRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("mark after break 0x10 raised to 85") << QByteArray("b0100c01") << QByteArray("b0550c01");
    QTest::newRow("84 raised") << QByteArray("00540000") << QByteArray("00550000");
    QTest::newRow("85 kept") << QByteArray("00550000") << QByteArray("00550000");
    QTest::newRow("0x60 kept") << QByteArray("11602233") << QByteArray("11602233");
    QTest::newRow("a longer answer gives its first four") << QByteArray("1160223344") << QByteArray("11602233");
}

void TestDeviceConfig::speedRead()
{
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, bytes);
    CSaDeviceRig rig(CDevice::LinkUsb, 1);
    QVERIFY(rig.IsReady());
    rig.State().baSpeedAnswer = QByteArray::fromHex(answer);
    QVERIFY(rig.Manager().ReadSpeedConfig(rig.Device()));
    // toHex writes lower-case digits, so the expected column has to be lower case as well.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(rig.Manager().SpeedBytes()), 4).toHex(), bytes);
}

void TestDeviceConfig::shortSpeedAnswerKeepsTheBytes()
{
    CSaDeviceRig rig(CDevice::LinkUsb, 1);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    // The second byte, 0x58 or 88, is already above the minimum of 85, so these four bytes are
    // stored unaltered and serve as the reference for the final check.
    rig.State().baSpeedAnswer = QByteArray::fromHex("b0580c00");
    QVERIFY(manager.ReadSpeedConfig(rig.Device()));
    // The firmware read that follows leaves its four bytes in the reply
    // buffer; a three-byte speed answer must not pick up the fourth.
    QVERIFY(manager.ReadFirmwareVersion(rig.Device()));
    // Differs from the stored bytes in each position, so even a partial copy of the shortened
    // answer would show.
    rig.State().baSpeedAnswer = QByteArray::fromHex("01020304");
    rig.Engine().SetSpoil(CSimDeviceEngine::SpoilShortLength, 3);
    // Drops the two earlier exchanges from the log, so that the size of 1 below counts the failing
    // read alone and shows that it was not repeated.
    rig.Clear();
    QVERIFY(!manager.ReadSpeedConfig(rig.Device()));
    QCOMPARE(rig.Log().size(), 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(manager.SpeedBytes()), 4).toHex(), QByteArray("b0580c00"));
}

// The name and the key each have 100 bytes of UTF-8. A text that is too long is cut at a character
// boundary, never inside a character. The expected columns hold the bytes that remain, and
// NetworkPayload adds the zero padding.
void TestDeviceConfig::networkPayload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("nameField");
    QTest::addColumn<QByteArray>("keyField");

    QTest::newRow("short texts") << QStringLiteral("ltgj88") << QStringLiteral("7a2c91e05b") << QByteArray("ltgj88")
                                 << QByteArray("7a2c91e05b");
    const QString strLong = QString(120, QLatin1Char('n'));
    QTest::newRow("120-byte name cut to 100")
        << strLong << QStringLiteral("k") << QByteArray(100, 'n') << QByteArray("k");
    // 99 ASCII bytes and a two-byte character on bytes 100 and 101.
    const QString strAcross = QString(99, QLatin1Char('a')) + QChar(0x00E9) + QStringLiteral("zz");
    // The same text goes into both fields, so the key is shown to follow the same cutting rule as
    // the name. Byte 100 ends up as a zero, and the "zz" behind the dropped character does not
    // move up.
    QTest::newRow("two-byte character across byte 100")
        << strAcross << strAcross << QByteArray(99, 'a') << QByteArray(99, 'a');
    // A two-byte character that ends exactly on byte 100 stays.
    const QString strEnds = QString(98, QLatin1Char('b')) + QChar(0x00E9) + QStringLiteral("z");
    // 98 + 2 bytes fill the field completely, so it ends without a zero; the "z" that follows is
    // cut.
    QTest::newRow("two-byte character ending on byte 100")
        << strEnds << QString() << QByteArray(98, 'b') + QByteArray("\xC3\xA9") << QByteArray();
    // A four-byte character starting on byte 98.
    const QString strFour = QString(97, QLatin1Char('c')) + QString::fromUcs4(U"\U0001F3B5");
    // The text has 97 + 4 = 101 bytes but 99 UTF-16 units, so a limit counted in QChar would let
    // it through. The whole character goes and three zero bytes follow the 97 letters.
    QTest::newRow("four-byte character across byte 100") << strFour << QString() << QByteArray(97, 'c') << QByteArray();
}

void TestDeviceConfig::networkPayload()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QByteArray, nameField);
    QFETCH(QByteArray, keyField);

    CSaDeviceRig rig(CDevice::LinkNetwork, 1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.Manager().WriteNetworkConfig(rig.Device(), name, key));
    const QByteArray baExpected =
        NetworkPayload("192.168.1.111", "255.255.255.0", "192.168.1.1", "8011", nameField, keyField);
    // Checks the helper itself: were its field widths wrong, the comparison below would blame the
    // manager.
    QCOMPARE(baExpected.size(), 256);
    QCOMPARE(rig.State().baNetworkConfig.toHex(), baExpected.toHex());
}

// Encodes straight into a local buffer, so no device or link is involved. The five-digit port is
// the longest valid one and still leaves two zero bytes in its field of seven.
void TestDeviceConfig::networkAddressesComeFromTheIni()
{
    CDeviceFixture fixture(CDeviceFixture::TestIni() +
                           "NetConfigIp=10.20.30.40\nNetConfigMask=255.255.0.0\nNetConfigGateway=10.20.0.1\n"
                           "NetConfigPort=65535\n");
    unsigned char aucPayload[CDeviceManager::kNetworkConfigSize];
    // Filling with a non-zero value exposes padding that the encoder leaves unwritten, since the
    // expected block has zeros there.
    std::fill(std::begin(aucPayload), std::end(aucPayload), 0xEE);
    fixture.pManager->EncodeNetworkConfig(QStringLiteral("n"), QStringLiteral("k"), aucPayload);
    // The length is passed because the block contains zero bytes, at which a plain C string would
    // end.
    const QByteArray baPayload(reinterpret_cast<const char *>(aucPayload), sizeof aucPayload);
    QCOMPARE(baPayload.toHex(), NetworkPayload("10.20.30.40", "255.255.0.0", "10.20.0.1", "65535", "n", "k").toHex());
}

namespace {

// Global because a Qt message handler is a plain function and cannot carry a pointer to its list.
QStringList g_messages;

void CollectMessage(QtMsgType, const QMessageLogContext &, const QString &strMessage)
{
    g_messages.append(strMessage);
}

} // namespace

// The handler stays installed while the rig is built, used and destroyed, so messages from its
// destructor are collected too. Results are copied to locals and checked after the old handler is
// back: a failing QVERIFY returns from the function at once and would leave CollectMessage
// installed.
void TestDeviceConfig::networkKeyIsNeverLogged()
{
    const QString strKey = QStringLiteral("s3cr3t-w1f1-k3y");
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectMessage);
    bool bSent = false;
    QByteArray baPayload;
    {
        CSaDeviceRig rig(CDevice::LinkNetwork, 1);
        if (rig.IsReady()) {
            bSent = rig.Manager().WriteNetworkConfig(rig.Device(), QStringLiteral("stage"), strKey);
            baPayload = rig.State().baNetworkConfig;
        }
    }
    qInstallMessageHandler(previous);
    QVERIFY(bSent);
    // Shows that the key really went out. Without this, a run that sent nothing would pass the
    // search through the messages.
    QVERIFY(baPayload.contains(strKey.toUtf8()));
    for (const QString &strMessage : std::as_const(g_messages))
        QVERIFY2(!strMessage.contains(strKey), qPrintable(strMessage));
}

QTEST_GUILESS_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
