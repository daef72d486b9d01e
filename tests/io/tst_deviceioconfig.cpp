// DeviceIo.ini: defaults, overrides, malformed values, the device key and
// what happens without one.
#include <QTemporaryDir>
#include <QtTest>

#include "devicefixture.h"
#include "io/deviceioconfig.h"

namespace {

// Filled by CaptureMessage and read by keyIsNeverPrinted, which clears it before installing the
// handler.
QStringList g_messages;

void CaptureMessage(QtMsgType, const QMessageLogContext &, const QString &strMessage)
{
    g_messages.append(strMessage);
}

// Spelled in lower case because keyIsNeverPrinted converts each message to lower case before
// searching it. As a character pointer it also lets the search start at any digit with kSecretKey
// + i.
const char *const kSecretKey = "5eefa0e69efeebb0eeb1d3270e069592";

} // namespace

class TestDeviceIoConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void missingFile();
    void readBack_data();
    void readBack();
    void typedValues();
    void deviceKey_data();
    void deviceKey();
    void deviceOverrides();
    void loadFromFile();
    void withoutKeyNothingIsSent_data();
    void withoutKeyNothingIsSent();
    void keyIsNeverPrinted();
};

// A config that has neither loaded nor parsed anything must be usable as it stands, except for the
// device key, which has no default. ConfigError reports that gap even though no line was read.
void TestDeviceIoConfig::defaults()
{
    CDeviceIoConfig config;
    QCOMPARE(config.WifiName(), QStringLiteral("ltgj88"));
    QCOMPARE(config.WifiKey(), QStringLiteral("7a2c91e05b"));
    QCOMPARE(config.NetConfigIp(), QStringLiteral("192.168.1.111"));
    QCOMPARE(config.NetConfigMask(), QStringLiteral("255.255.255.0"));
    QCOMPARE(config.NetConfigGateway(), QStringLiteral("192.168.1.1"));
    QCOMPARE(config.NetConfigPort(), QStringLiteral("8011"));
    QCOMPARE(config.DeviceLocalPort(), quint16(8012));
    QCOMPARE(config.DevicePort(), quint16(8011));
    QCOMPARE(config.DiscoveryTargets(), QStringList{"192.168.0.255"});
    QCOMPARE(config.ArtNetPort(), quint16(6454));
    QCOMPARE(config.ArtNetPollTargets(), QStringList{"2.255.255.255"});
    QCOMPARE(config.RemoteServerPort(), quint16(8093));
    QCOMPARE(config.RemoteClientPort(), quint16(8094));
    QVERIFY(config.UpdateHost().isEmpty());
    QVERIFY(config.WebHost().isEmpty());
    QCOMPARE(config.UpdatePublicKey(), QStringLiteral("update-key.pem"));
    QVERIFY(!config.HasDeviceKey());
    QVERIFY(config.BootLoaderCode().isEmpty());
    QCOMPARE(config.ConfigError(),
             QStringLiteral(
                 "DeviceIo.ini has no valid DeviceKey (32 hexadecimal digits): the DMX interfaces cannot be used."));
}

// A Load that fails must not leave earlier settings behind: the port parsed as 9000 is back at
// 8011 afterwards. The missing file is shown by the return value and adds nothing to Errors, while
// ConfigError still reports that there is no device key.
void TestDeviceIoConfig::missingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CDeviceIoConfig config;
    config.Parse("DevicePort=9000\n");
    QVERIFY(!config.Load(dir.filePath(QStringLiteral("DeviceIo.ini"))));
    QCOMPARE(config.DevicePort(), quint16(8011));
    QVERIFY(config.Errors().isEmpty());
    QVERIFY(!config.ConfigError().isEmpty());
}

// Each row parses an ini text and reads one key back as text. Where a value is rejected, the
// expected result is the default, together with one error that names the line.
void TestDeviceIoConfig::readBack_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("default") << QByteArray() << "DevicePort"
                             << "8011" << QStringList();
    QTest::newRow("given") << QByteArray("DevicePort=9000\n") << "DevicePort"
                           << "9000" << QStringList();
    QTest::newRow("blanks trimmed") << QByteArray("  DevicePort =  9001  \n") << "DevicePort"
                                    << "9001" << QStringList();
    // The carriage return has to be taken off with the line end; otherwise the port would read
    // "9002\r" and be rejected.
    QTest::newRow("CR LF lines") << QByteArray("A=1\r\nDevicePort=9002\r\n") << "DevicePort"
                                 << "9002" << QStringList();
    QTest::newRow("last duplicate wins") << QByteArray("DevicePort=1\nDevicePort=2\n") << "DevicePort"
                                         << "2" << QStringList();
    // A line that starts with # is skipped with or without a blank after it, and neither of these
    // is reported as malformed.
    QTest::newRow("comment ignored") << QByteArray("# DevicePort=5\n#DevicePort=6\n") << "DevicePort"
                                     << "8011" << QStringList();
    // The line is split at its first equals sign, so later ones belong to the value.
    QTest::newRow("value with an equals sign") << QByteArray("WifiKey=a=b\n") << "WifiKey"
                                               << "a=b" << QStringList();
    QTest::newRow("UTF-8 text") << QByteArray("WifiName=Caf\xC3\xA9 \xE6\x9D\xB1\n") << "WifiName"
                                << QString::fromUtf8("Caf\xC3\xA9 \xE6\x9D\xB1") << QStringList();
    // A key the reader does not know is stored and can be read back, without an error. A
    // misspelled key therefore goes unreported.
    QTest::newRow("unknown key kept") << QByteArray("Colour=blue\n") << "Colour"
                                      << "blue" << QStringList();
    QTest::newRow("update host kept as text") << QByteArray("UpdateHost=update-host:81\n") << "UpdateHost"
                                              << "update-host:81" << QStringList();
    QTest::newRow("update host address") << QByteArray("UpdateHost=127.0.0.1:8443\n") << "UpdateHost"
                                         << "127.0.0.1:8443" << QStringList();
    // One value for each way to be wrong: a scheme, a path, a user name, an inner blank, an empty
    // port, port 0, a port above 65535, an address part above 255 and a leading hyphen. Port 0 is
    // refused here although DeviceLocalPort accepts it. The result is the empty default.
    for (const char *pBad :
         {"https://x", "a/b", "user@host", "up date", "host:", "host:0", "host:70000", "10.0.0.300", "-host"}) {
        QTest::newRow(qPrintable(QStringLiteral("update host %1").arg(QLatin1String(pBad))))
            << (QByteArray("UpdateHost=") + pBad + "\n") << "UpdateHost"
            << ""
            << QStringList{
                   "DeviceIo.ini line 1: UpdateHost is not a host name or IPv4 address with an optional \":port\""};
    }
    QTest::newRow("web host with port kept") << QByteArray("WebHost=example.org:8443\n") << "WebHost"
                                             << "example.org:8443" << QStringList();
    // The last value is a single blank. It is trimmed to nothing and still reported, unlike a
    // WebHost line that is simply absent.
    for (const char *pBad : {"http://x", "a/b", "user@host", "web host", " "}) {
        QTest::newRow(qPrintable(QStringLiteral("web host %1").arg(QLatin1String(pBad))))
            << (QByteArray("WebHost=") + pBad + "\n") << "WebHost"
            << ""
            << QStringList{
                   "DeviceIo.ini line 1: WebHost is not a host name or IPv4 address with an optional \":port\""};
    }
    QTest::newRow("update key given") << QByteArray("UpdatePublicKey=keys/release.pem\n") << "UpdatePublicKey"
                                      << "keys/release.pem" << QStringList();
    QTest::newRow("port out of range") << QByteArray("\n\nDevicePort=70000\n") << "DevicePort"
                                       << "8011"
                                       << QStringList{"DeviceIo.ini line 3: DevicePort is not a port number (0-65535)"};
    // The last line for a key decides even when it is malformed: the result is the default 8011,
    // not the valid 9000 from the line before.
    QTest::newRow("malformed duplicate after a good one")
        << QByteArray("DevicePort=9000\nDevicePort=x\n") << "DevicePort"
        << "8011" << QStringList{"DeviceIo.ini line 2: DevicePort is not a port number (0-65535)"};
    QTest::newRow("address part above 255")
        << QByteArray("NetConfigIp=192.168.1.300\n") << "NetConfigIp"
        << "192.168.1.111" << QStringList{"DeviceIo.ini line 1: NetConfigIp is not an IPv4 address"};
    QTest::newRow("target list with a name")
        << QByteArray("ArtNetPollTargets=127.0.0.1,some-host\n") << "ArtNetPollTargets"
        << "2.255.255.255"
        << QStringList{"DeviceIo.ini line 1: ArtNetPollTargets is not a comma-separated list of IPv4 addresses"};
    QTest::newRow("line without equals sign") << QByteArray("# settings\nDevicePort\n") << "DevicePort"
                                              << "8011" << QStringList{"DeviceIo.ini line 2: not a \"Key=value\" line"};
}

// The expected warning is announced before Parse, because ignoreMessage acts on messages that come
// later. QtTest also fails the row if the warning does not appear, so the text is checked both as
// output and in Errors. Rows have at most one error, hence first().
void TestDeviceIoConfig::readBack()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, errors);
    CDeviceIoConfig config;
    if (!errors.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(errors.first()));
    config.Parse(ini);
    QCOMPARE(config.Value(key), value);
    QCOMPARE(config.Errors(), errors);
}

void TestDeviceIoConfig::typedValues()
{
    CDeviceIoConfig config;
    // Covers both ends of the port range, 0 and 65535, and a target list with a blank after the
    // comma, which must not end up in the second address.
    config.Parse("DeviceLocalPort=0\nDevicePort=18011\nDiscoveryTargets=127.0.0.1, 127.0.0.2\n"
                 "ArtNetPollTargets=127.0.0.9\nRemoteServerPort=0\nRemoteClientPort=65535\n"
                 "BootLoaderCode=00112233445566778899AABBCCDDEEFF\n");
    QCOMPARE(config.DeviceLocalPort(), quint16(0));
    QCOMPARE(config.DevicePort(), quint16(18011));
    // The extra parentheses keep the comma inside the braces from being taken as a separator of
    // the macro's arguments.
    QCOMPARE(config.DiscoveryTargets(), (QStringList{"127.0.0.1", "127.0.0.2"}));
    QCOMPARE(config.ArtNetPollTargets(), QStringList{"127.0.0.9"});
    QCOMPARE(config.RemoteServerPort(), quint16(0));
    QCOMPARE(config.RemoteClientPort(), quint16(65535));
    // The code was given in upper case; it is held as decoded bytes, so its hexadecimal form comes
    // back in lower case.
    QCOMPARE(config.BootLoaderCode().toHex(), QByteArray("00112233445566778899aabbccddeeff"));

    // The manager takes its ports from here.
    CTestClock clock;
    CDeviceManager manager(config, clock);
    QCOMPARE(manager.LocalPort(), quint16(0));
    QCOMPARE(manager.DevicePort(), quint16(18011));
}

// The two flags are separate because a key can be absent without being malformed: the "missing"
// row is neither valid nor reported, whereas an empty DeviceKey line is reported.
void TestDeviceIoConfig::deviceKey_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("reported");

    // The text has no line break at the end, so the last line must be read without one.
    QTest::newRow("lower case") << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0f") << true << false;
    QTest::newRow("upper case") << QByteArray("DeviceKey=000102030405060708090A0B0C0D0E0F") << true << false;
    // The literal is in two parts because a hexadecimal escape takes in as many digits as follow:
    // joined up, the "De" of DeviceKey would become part of \xBF. The mark itself must be skipped,
    // or the key name would not match.
    QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                           "DeviceKey=000102030405060708090a0b0c0d0e0f\n")
                                             << true << false;
    QTest::newRow("missing") << QByteArray("DevicePort=8011\n") << false << false;
    QTest::newRow("31 digits") << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0\n") << false << true;
    QTest::newRow("33 digits") << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0f0\n") << false << true;
    QTest::newRow("not hexadecimal") << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0g\n") << false << true;
    QTest::newRow("with 0x") << QByteArray("DeviceKey=0x000102030405060708090a0b0c0d0e0f\n") << false << true;
    // Holds 32 digits once the blank is left out, but blanks are trimmed at the ends of a value,
    // not inside it.
    QTest::newRow("inner blanks") << QByteArray("DeviceKey=00010203 0405060708090a0b0c0d0e0f\n") << false << true;
    QTest::newRow("empty") << QByteArray("DeviceKey=\n") << false << true;
    // As with the ports, the last line decides: the short key cancels the good one before it, and
    // the config ends up without a key.
    QTest::newRow("a bad one after a good one")
        << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0f\nDeviceKey=00\n") << false << true;
}

void TestDeviceIoConfig::deviceKey()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, valid);
    QFETCH(bool, reported);
    CDeviceIoConfig config;
    if (reported)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^DeviceIo.ini line \\d+: DeviceKey is not 32 hexadecimal digits$")));
    config.Parse(ini);
    QCOMPARE(config.HasDeviceKey(), valid);
    QCOMPARE(config.Errors().size(), reported ? 1 : 0);
    // ConfigError is empty exactly when there is a valid key, for absent and malformed keys alike.
    QCOMPARE(config.ConfigError().isEmpty(), valid);
    // The valid rows must spell the same bytes as CDeviceFixture::TestKey(); a new valid row with
    // another key would fail here.
    if (valid)
        QCOMPARE(config.DeviceKey(), CDeviceFixture::TestKey());
}

// Overrides are written as Device.<identifier>.<setting>. The identifier may contain dots itself,
// as the IP address does, so it does not end at the first dot. The getters return whether a usable
// value exists and write to their second argument only then.
void TestDeviceIoConfig::deviceOverrides()
{
    CDeviceIoConfig config;
    // Both warnings are announced before Parse; they belong to the value 300, which does not fit a
    // byte, and to the "yes" given for Port2.
    QTest::ignoreMessage(QtWarningMsg,
                         "DeviceIo.ini line 3: Device.192.168.1.20.Mode is not a byte (0-255 or 0x00-0xFF)");
    QTest::ignoreMessage(QtWarningMsg, "DeviceIo.ini line 4: Device.FT01.Port2 is not 0 or 1");
    config.Parse("Device.192.168.1.20.Class=2\n"
                 "Device.192.168.1.20.Model=Wall unit\n"
                 "Device.192.168.1.20.Mode=300\n"
                 "Device.FT01.Port2=yes\n"
                 "Device.FT01.StandAlone=true\n"
                 "Device.FT01.Mode=0x24\n"
                 "Device.FT01.ProductCode=P9\n");
    int nClass = 0;
    QVERIFY(config.DeviceClass(QStringLiteral("192.168.1.20"), nClass));
    QCOMPARE(nClass, 2);
    QString strText;
    QVERIFY(config.DeviceModel(QStringLiteral("192.168.1.20"), strText));
    QCOMPARE(strText, QStringLiteral("Wall unit"));
    // A recognisable start value shows that the failed lookup below leaves the variable alone.
    unsigned char ucMode = 7;
    QVERIFY(!config.DeviceMode(QStringLiteral("192.168.1.20"), ucMode));
    QCOMPARE(int(ucMode), 7);
    // The 0x prefix is accepted for a mode, though it is refused in a DeviceKey.
    QVERIFY(config.DeviceMode(QStringLiteral("FT01"), ucMode));
    QCOMPARE(int(ucMode), 0x24);
    bool bFlag = false;
    QVERIFY(!config.DevicePort2(QStringLiteral("FT01"), bFlag));
    QVERIFY(config.DeviceStandAlone(QStringLiteral("FT01"), bFlag));
    QVERIFY(bFlag);
    QVERIFY(config.DeviceProductCode(QStringLiteral("FT01"), strText));
    QCOMPARE(strText, QStringLiteral("P9"));
    // FT01 has other overrides but no Class line, so one setting does not imply the rest. An empty
    // identifier finds nothing either.
    QVERIFY(!config.DeviceClass(QStringLiteral("FT01"), nClass));
    QVERIFY(!config.DeviceClass(QString(), nClass));
}

void TestDeviceIoConfig::loadFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("DeviceIo.ini"));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Combines a byte-order mark, a comment, blanks around the equals sign, CR LF and UTF-8. If
    // the mark were not skipped, the first line would not start with # and would be reported as
    // not being a "Key=value" line, which the check of Errors below would catch.
    file.write("\xEF\xBB\xBF# DMX interfaces\r\nDeviceKey = 000102030405060708090a0b0c0d0e0f\r\n"
               "WifiName=Salle \xC3\xA0 manger\r\nRemoteServerPort=18093\r\n");
    // Closing writes out the buffered text before Load opens the same path.
    file.close();

    CDeviceIoConfig config;
    QVERIFY(config.Load(strPath));
    QVERIFY(config.HasDeviceKey());
    QCOMPARE(config.WifiName(), QString::fromUtf8("Salle \xC3\xA0 manger"));
    QCOMPARE(config.RemoteServerPort(), quint16(18093));
    QVERIFY(config.Errors().isEmpty());
    QVERIFY(CDeviceIoConfig::DefaultPath().endsWith(QLatin1String("/DeviceIo.ini")));
}

void TestDeviceIoConfig::withoutKeyNothingIsSent_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("no key") << QByteArray("DevicePort=8011\n");
    QTest::newRow("malformed key") << QByteArray("DeviceKey=000102030405060708090a0b0c0d0e\n");
}

// Without a usable key the manager must refuse each operation before it touches a link. The test
// tries a USB device, a network device and one without a link, then checks that the engines and
// links saw no bytes and that no wait took place.
void TestDeviceIoConfig::withoutKeyNothingIsSent()
{
    QFETCH(QByteArray, ini);
    // Announced for the malformed row alone, since QtTest would fail the other row for a warning
    // that never came. It must precede the fixture, which reads the ini text while it is being
    // built.
    if (ini.contains("DeviceKey"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DeviceKey is not")));
    CDeviceFixture fixture(ini);
    CDeviceManager &manager = *fixture.pManager;
    QVERIFY(!manager.HasDeviceKey());
    QCOMPARE(manager.ConfigError(),
             QStringLiteral(
                 "DeviceIo.ini has no valid DeviceKey (32 hexadecimal digits): the DMX interfaces cannot be used."));

    CSimDeviceEngine *pUsbEngine = nullptr;
    CSimDeviceEngine *pNetEngine = nullptr;
    CDevice *pUsb = fixture.AddOpenDevice(CDevice::LinkUsb, &pUsbEngine);
    CDevice *pNet = fixture.AddOpenDevice(CDevice::LinkNetwork, &pNetEngine);
    CDevice *pNone = fixture.AddOpenDevice(CDevice::LinkNone);
    for (CDevice *pDevice : {pUsb, pNet, pNone}) {
        QVERIFY(!manager.SendHello(pDevice));
        QVERIFY(!manager.SendClose(pDevice));
        QVERIFY(!manager.ReadFirmwareVersion(pDevice));
        QVERIFY(!manager.ReadValue(pDevice, 0x51, CDevicePacket::kOffConfigCode, 0x30, true));
        // SendPacket returns a result code rather than a bool, and SendNotSent tells this case
        // from a failed exchange.
        QCOMPARE(manager.SendPacket(pDevice, false, false), int(CDeviceManager::SendNotSent));
        manager.IdentifyDevice(pDevice, QByteArray(), nullptr);
    }
    manager.CloseAllDevices();

    QCOMPARE(pUsbEngine->BytesReceived(), qint64(0));
    QCOMPARE(pNetEngine->BytesReceived(), qint64(0));
    QVERIFY(fixture.pUsbLink->Written().isEmpty());
    QVERIFY(fixture.pNetworkLink->Written().isEmpty());
    QVERIFY(fixture.clock.Sleeps().isEmpty());
}

// Runs a complete session with the key, from loading to closing, and then searches the collected
// messages for pieces of it.
void TestDeviceIoConfig::keyIsNeverPrinted()
{
    const QByteArray baKey = QByteArray::fromHex(kSecretKey);
    // A valid key first, then a bad port so that at least one warning appears. The key's digits
    // are repeated under BootLoaderCode, cut to 30, and as a device class, so that a message
    // quoting the value of such a line would be found.
    const QByteArray baIni = QByteArray("DeviceKey=") + kSecretKey + "\nDevicePort=99999\n" +
                             "BootLoaderCode=" + QByteArray(kSecretKey).left(30) + "\nDevice.FT9.Class=" + kSecretKey +
                             "\n";

    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    {
        CTestClock clock;
        CSimDeviceEngine engine(baKey);
        // The length is given because the identity contains zero bytes, at which a C string would
        // end. Its last byte is the serial number 9 checked below.
        engine.SetIdentity(QByteArray("\x21\x03\x00\x00\x00\x09", 6));
        CDeviceIoConfig config;
        QVERIFY(config.Load(QStringLiteral("/nonexistent-folder-for-the-test/DeviceIo.ini")) == false);
        config.Parse(baIni);
        // A malformed key as well, in a second reader.
        CDeviceIoConfig badConfig;
        // One digit short, so this line is rejected while its text is nearly the whole key.
        badConfig.Parse(QByteArray("DeviceKey=") + QByteArray(kSecretKey).left(31) + "\n");

        CDeviceManager manager(config, clock);
        // The manager takes over the link, so the plain pointer is fetched before the move; it is
        // needed afterwards to attach the engine.
        auto pOwnedLink = std::make_unique<CScriptedLink>(manager, CDevice::LinkUsb);
        CScriptedLink *pLink = pOwnedLink.get();
        manager.SetLink(std::move(pOwnedLink));
        auto *pDevice = new CDevice(CDevice::LinkUsb);
        // A USB device counts as open when its state is 0 or more.
        pDevice->nState = 0;
        pDevice->nProductId = CDeviceManager::kUsbProductStandAlone;
        manager.AddDevice(pDevice);
        pLink->Attach(pDevice, &engine);

        QVERIFY(manager.SendHello(pDevice));
        // Copied out of the manager's packet first, because IdentifyDevice reads the firmware
        // version and that exchange uses the same reply buffer.
        const QByteArray baHello(reinterpret_cast<const char *>(manager.Packet().ReplyPayload()),
                                 manager.Packet().ReplyPayloadLength());
        manager.IdentifyDevice(pDevice, baHello, nullptr);
        QVERIFY(pDevice->bFirmwareKnown);
        QCOMPARE(pDevice->nSerial, 9);
        QVERIFY(manager.SendClose(pDevice));
        manager.CloseAllDevices();
        QCOMPARE(engine.Log().size(), 4); // hello, version, close, close of all
        // The engine was built with the same key, so it must have accepted each of the four
        // packets.
        QCOMPARE(engine.BadPackets(), 0);
    }
    qInstallMessageHandler(previous);

    QVERIFY(!g_messages.isEmpty()); // the malformed lines were reported
    for (const QString &strMessage : std::as_const(g_messages)) {
        const QString strLower = strMessage.toLower();
        // Searches for seven overlapping pieces of eight digits, starting at 0, 4 and so on up to
        // 24. Any 11 consecutive digits of the key contain one of them whole, so a partly printed
        // key is found too.
        for (int i = 0; i + 8 <= 32; i += 4)
            QVERIFY2(!strLower.contains(QLatin1String(kSecretKey + i, 8)), qPrintable(strMessage));
    }
}

QTEST_GUILESS_MAIN(TestDeviceIoConfig)
#include "tst_deviceioconfig.moc"
