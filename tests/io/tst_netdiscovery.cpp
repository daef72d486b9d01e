/*
 * Runs the network link against simulated interfaces on loopback addresses, from the discovery
 * packet to opened devices. A test usually builds a rig, sets what its simulators answer, opens
 * the socket, starts a search, lets events run and stops the search, which returns how many
 * addresses were found. Opening a device then takes an index into that found list. Other tests
 * replace the host address list or the private address pattern to reach the cases where no search
 * may start.
 */
#include <QTest>

#include "io/device/device.h"
#include "io/deviceioconfig.h"
#include "io/net/iowritedatagram.h"
#include "netrig.h"

// Finding network interfaces: the discovery packet, the answers that count,
// and the host's own addresses.
class TestNetDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void defaultEndpoints();
    void discoveryPacket();
    void twoInterfacesFoundAndOpened();
    void answers_data();
    void answers();
    void ownBroadcastIgnored();
    void nothingWithoutPrivateAddress();
    void nothingWithoutSocket();
    void localIpLinesFromInjectedList();
    void managerOperationsReachTheLink();
};

void TestNetDiscovery::initTestCase()
{
    IoSetLoopbackOnly(true);
    // The refusal count is cleared only here, while cleanup() demands zero after every test. One
    // refused datagram therefore fails its own test and those after it too.
    IoResetRefusedCount();
}

void TestNetDiscovery::cleanup()
{
    QCOMPARE(IoRefusedCount(), 0);
}

void TestNetDiscovery::defaultEndpoints()
{
    // Built and inspected only: nothing here opens a socket.
    CDeviceIoConfig config;
    config.Parse(QByteArray("DeviceKey=000102030405060708090a0b0c0d0e0f\n"));
    CTestClock clock;
    CDeviceManager manager(config, clock);
    // Install attaches the link to the manager, and Of must then find that same object.
    CNetworkLink *pLink = CNetworkLink::Install(manager);
    QCOMPARE(CNetworkLink::Of(manager), pLink);
    QCOMPARE(pLink->LocalPort(), quint16(8012));
    QCOMPARE(pLink->DevicePort(), quint16(8011));
    QCOMPARE(pLink->DiscoveryTargets(), QStringList{"192.168.0.255"});
    QVERIFY(pLink->IsPrivateAddress("192.168.0.20"));
    // The default pattern does not accept loopback addresses, which is why tests that need the
    // default rules set this pattern on the rig explicitly.
    QVERIFY(!pLink->IsPrivateAddress("127.0.0.1"));
    QVERIFY(!pLink->IsSocketOpen());
}

void TestNetDiscovery::discoveryPacket()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    // Zero answers keep the simulator silent, so the search below has to end with nothing found.
    rig.Sim(0).SetDiscoveryAnswer(QByteArray(), 0);
    rig.Link().SearchNetworkDevices();
    QVERIFY(rig.Link().IsSearching());
    QTRY_COMPARE(rig.Sim(0).Datagrams().size(), 1);

    // 29 bytes of frame plus the own address text in clear (9 < 16 bytes).
    const QByteArray datagram = rig.Sim(0).Datagrams().first();
    QCOMPARE(datagram.size(), 29 + 9);
    // 26 bytes come before the address text and 3 follow it: 26 + 9 + 3 = 38.
    QCOMPARE(datagram.mid(26, 9), QByteArray("127.0.0.1"));
    QCOMPARE(rig.Sim(0).Engine().Log().size(), 1);
    const CSimDeviceEngine::CCommand &command = rig.Sim(0).Engine().Log().first();
    // Bytes 14 and 15 form the pair 0x30, 0x91, by which managerOperationsReachTheLink() later
    // counts discovery commands.
    QCOMPARE(command.At(13), 0x10);
    QCOMPARE(command.At(14), 0x30);
    QCOMPARE(command.At(15), 0x91);
    QCOMPARE(command.baPayload, QByteArray("127.0.0.1"));
    // The answer goes back to the port we are bound to.
    QCOMPARE(rig.Sim(0).LastSourcePort(), rig.Link().BoundPort());
    QCOMPARE(rig.Link().StopNetworkSearch(), 0);
    QVERIFY(!rig.Link().IsSearching());
}

void TestNetDiscovery::twoInterfacesFoundAndOpened()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    // The last four bytes are the serial number, high byte first: 0x04d2 is 4 * 256 + 210 = 1234.
    rig.Sim(0).Engine().SetIdentity(QByteArray::fromHex("2201000004d2")); // 0x22, port 2, serial 1234
    rig.Sim(1).Engine().SetIdentity(QByteArray::fromHex("100000000007")); // 0x10, serial 7
    QVERIFY(rig.OpenSocket());

    QCOMPARE(rig.Discover(), 2);
    QStringList found = rig.Link().FoundAddresses();
    // Two interfaces may answer in either order, so the list is sorted before it is compared.
    found.sort();
    QCOMPARE(found, (QStringList{"127.0.0.2", "127.0.0.3"}));

    const QList<CDevice *> devices = rig.DiscoverAndOpen();
    QCOMPARE(devices.size(), 2);
    // Opening the devices uses up the found list, so an old index cannot open the same interface
    // again.
    QVERIFY(rig.Link().FoundAddresses().isEmpty());
    QCOMPARE(rig.Manager().NetworkDevices().size(), 2);
    // Sorted by product code (equal here), then serial number.
    QCOMPARE(rig.Manager().Devices().size(), 2);
    QCOMPARE(rig.Manager().Devices().at(0)->strIp, QString("127.0.0.3"));
    QCOMPARE(rig.Manager().Devices().at(1)->strIp, QString("127.0.0.2"));

    for (CDevice *pDevice : devices) {
        QVERIFY(pDevice->bConnected);
        QVERIFY(pDevice->IsOpen());
        QCOMPARE(pDevice->nLinkKind, int(CDevice::LinkNetwork));
        QCOMPARE(pDevice->nClass, 1);
        QVERIFY(pDevice->bFirmwareKnown);
    }
    // Index 1 is serial 1234, the interface with two ports. Its mode 0x22 is expected to make port
    // 1 an input and port 2 an output.
    const CDevice *pA = rig.Manager().Devices().at(1);
    QCOMPARE(pA->nSerial, 1234);
    QCOMPARE(int(pA->ucMode), 0x22);
    QVERIFY(pA->bPort2);
    QCOMPARE(pA->nDirection1, int(CDevice::DirectionInput));
    QCOMPARE(pA->nDirection2, int(CDevice::DirectionOutput));
    QVERIFY(pA->strName.endsWith(" (127.0.0.2)"));
    const CDevice *pB = rig.Manager().Devices().at(0);
    QCOMPARE(pB->nSerial, 7);
    QCOMPARE(int(pB->ucMode), 0x10);

    // Each interface saw its hello and a version read.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(rig.Sim(i).CountCommands(0x30, 0x80) >= 1);
        QCOMPARE(rig.Sim(i).CountCommands(0x40), 1);
    }
}

void TestNetDiscovery::answers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("times");
    QTest::addColumn<QByteArray>("trailing");
    QTest::addColumn<QStringList>("found");

    // The length 10 counts the nine characters and the closing zero, which is part of the answer.
    QTest::newRow("address and zero") << QByteArray("127.0.0.2\0", 10) << 1 << QByteArray() << QStringList{"127.0.0.2"};
    QTest::newRow("answered twice, listed once")
        << QByteArray("127.0.0.2\0", 10) << 2 << QByteArray() << QStringList{"127.0.0.2"};
    QTest::newRow("no answer") << QByteArray("127.0.0.2\0", 10) << 0 << QByteArray() << QStringList();
    // An answer naming the address the program itself uses must not be listed as an interface.
    QTest::newRow("the program's own address") << QByteArray("127.0.0.1\0", 10) << 1 << QByteArray() << QStringList();
    QTest::newRow("text failing the pattern") << QByteArray("11.0.0.1\0", 9) << 1 << QByteArray() << QStringList();
    QTest::newRow("text without zero ends at the end")
        << QByteArray("127.0.0.2") << 1 << QByteArray() << QStringList{"127.0.0.2"};
    // 20 bytes without a zero: the first 16 are the address.
    QTest::newRow("16 bytes and no zero")
        << QByteArray("127.0.0.00000002xxxx") << 1 << QByteArray() << QStringList{"127.0.0.00000002"};
    // L says 5; the rest of the text follows the packet.
    QTest::newRow("L shorter than the text") << QByteArray("127.0") << 1 << QByteArray(".0.2\0", 5) << QStringList();
    // Reading stops at the first zero, so the two characters after it do not become part of the
    // address.
    QTest::newRow("zero inside") << QByteArray("127.0.0.2\0"
                                               "99",
                                               12)
                                 << 1 << QByteArray() << QStringList{"127.0.0.2"};
}

// Each row gives the payload inside the answer, how often it is sent, and bytes appended after the
// packet. Those trailing bytes must not be read as payload: with "127.0" inside and ".0.2" behind,
// the address is just "127.0", which fails the pattern.
void TestNetDiscovery::answers()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, times);
    QFETCH(QByteArray, trailing);
    QFETCH(QStringList, found);

    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    // Set before the search starts, since the simulator replies as soon as the discovery packet
    // reaches it.
    rig.Sim(0).SetDiscoveryAnswer(payload, times, trailing);
    QVERIFY(rig.OpenSocket());
    // The count returned by the search and the list of addresses must agree, so both are checked.
    QCOMPARE(rig.Discover(), int(found.size()));
    QCOMPARE(rig.Link().FoundAddresses(), found);
}

void TestNetDiscovery::ownBroadcastIgnored()
{
    // The discovery comes back to our own socket, as a broadcast does.
    CNetRig rig(0);
    QVERIFY(rig.IsReady());
    QVERIFY(rig.OpenSocket());
    rig.Link().SetDiscoveryTargets({CNetRig::kProgramAddress});
    // The bound port is known only once the socket is open, so this redirection has to come after
    // OpenSocket().
    rig.Link().SetDevicePort(rig.Link().BoundPort());
    rig.Link().SearchNetworkDevices();
    CNetRig::Pump();
    QCOMPARE(rig.Link().StopNetworkSearch(), 0);
}

void TestNetDiscovery::nothingWithoutPrivateAddress()
{
    CNetRig rig(2);
    QVERIFY(rig.IsReady());
    // None of these addresses is private under the default pattern: one is loopback, one public
    // and one IPv6.
    rig.Link().SetHostAddressSource([] {
        return QList<CHostAddress>{{"lo", "127.0.0.1"}, {"eth0", "8.8.8.8"}, {"eth0", "fe80::1"}};
    });
    rig.Link().SetPrivateAddressPattern(CPrivateAddressFilter::kDefaultPattern);
    const QString strOwn = rig.Link().GetLocalIp(false);
    QCOMPARE(strOwn, QString());
    // The main window binds on every address with that (empty) own address.
    QVERIFY(rig.Link().OpenNetworkSocket(strOwn, false));
    // The socket is open, so the missing own address alone must keep the search from starting. The
    // discovery packet carries that address as its payload.
    rig.Link().SearchNetworkDevices();
    QVERIFY(!rig.Link().IsSearching());
    // Gives a packet sent by mistake time to reach the simulators before they are checked for
    // silence.
    CNetRig::Pump();
    QCOMPARE(rig.Link().StopNetworkSearch(), 0);
    QVERIFY(rig.Sim(0).Datagrams().isEmpty());
    QVERIFY(rig.Sim(1).Datagrams().isEmpty());
}

void TestNetDiscovery::nothingWithoutSocket()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    // The search is refused in both states without a socket: before it was ever opened and after
    // it was closed again.
    rig.Link().SearchNetworkDevices();
    QVERIFY(!rig.Link().IsSearching());
    QVERIFY(rig.OpenSocket());
    rig.Link().CloseNetworkSocket();
    QVERIFY(!rig.Link().IsSocketOpen());
    rig.Link().SearchNetworkDevices();
    CNetRig::Pump();
    QVERIFY(rig.Sim(0).Datagrams().isEmpty());
    // Nothing was found, so index 0 is out of range and gives a null pointer.
    QCOMPARE(rig.Link().OpenNetworkDevice(0), nullptr);
}

void TestNetDiscovery::localIpLinesFromInjectedList()
{
    CNetRig rig(0);
    rig.Link().SetPrivateAddressPattern(CPrivateAddressFilter::kDefaultPattern);
    rig.Link().SetHostAddressSource([] {
        return QList<CHostAddress>{
            {"lo", "127.0.0.1"}, {"Wired", "10.0.0.5"}, {"Wired", "fe80::2"}, {"Wireless", "192.168.1.30"}};
    });
    // No socket has been opened here; the own address comes from the host list alone.
    QCOMPARE(rig.Link().GetLocalIp(false), QString("10.0.0.5"));
    QCOMPARE(rig.Link().GetLocalIp(true), QString("Wired : 10.0.0.5\nWireless : 192.168.1.30"));
}

void TestNetDiscovery::managerOperationsReachTheLink()
{
    CNetRig rig(1);
    QVERIFY(rig.IsReady());
    CDeviceManager &manager = rig.Manager();
    QCOMPARE(manager.GetLocalIp(false), CNetRig::kProgramAddress);

    QVERIFY(manager.OpenNetworkSocket(CNetRig::kProgramAddress, true));
    manager.SearchNetworkDevices();
    // First wait until the simulator has seen the search, then pump so that its answer gets back.
    // Stopping sooner could miss the answer and return 0.
    QTRY_COMPARE(rig.Sim(0).CountCommands(0x30, 0x91), 1);
    CNetRig::Pump();
    QCOMPARE(manager.StopNetworkSearch(), 1);
    CDevice *pDevice = manager.OpenNetworkDevice(0);
    QVERIFY(pDevice);
    QCOMPARE(manager.NetworkDevices(), QList<CDevice *>{pDevice});

    const QByteArray baLevels(512, '\x3c');
    // The buffer must hold all 512 levels, because the call takes a bare pointer without a length.
    QVERIFY(manager.SendDmxUniverse(pDevice, 1, false, reinterpret_cast<const unsigned char *>(baLevels.constData())));
    QTRY_COMPARE(rig.Sim(0).CountCommands(0x10), 1);
    QCOMPARE(int(rig.Sim(0).Engine().Log().last().At(12)), 2);
    QCOMPARE(rig.Sim(0).Engine().Log().last().baPayload, baLevels);

    QVERIFY(manager.CloseNetworkDevice(pDevice));
    // Checked without waiting, so the closing command must have reached the simulator by the time
    // CloseNetworkDevice() returns.
    QCOMPARE(rig.Sim(0).CountCommands(0x30, 0x82), 1);
    QVERIFY(manager.NetworkDevices().isEmpty());
    manager.CloseNetworkSocket();
    QVERIFY(!rig.Link().IsSocketOpen());
}

QTEST_GUILESS_MAIN(TestNetDiscovery)
#include "tst_netdiscovery.moc"
