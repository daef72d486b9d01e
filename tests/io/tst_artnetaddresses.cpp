#include "io/artnet/artnetaddresses.h"

#include <QTest>

// Which addresses Art-Net may run on and where a search from the first of
// them goes, from interface lists written here (no real interface is read).
class TestArtNetAddresses : public QObject
{
    Q_OBJECT

private slots:
    void choicesAndPollTargets_data();
    void choicesAndPollTargets();
    void broadcastOfMask_data();
    void broadcastOfMask();
    void answerNetworks_data();
    void answerNetworks();
};

namespace {

using Hosts = QList<CHostAddress>;

CHostAddress Up(const char *pszName, const char *pszAddress, const char *pszMask)
{
    return CHostAddress(QString::fromLatin1(pszName), QString::fromLatin1(pszAddress), QString::fromLatin1(pszMask));
}

QList<QHostAddress> Addresses(const QStringList &texts)
{
    QList<QHostAddress> list;
    for (const QString &strText : texts)
        list.append(QHostAddress(strText));
    return list;
}

} // namespace

void TestArtNetAddresses::choicesAndPollTargets_data()
{
    QTest::addColumn<Hosts>("hosts");
    QTest::addColumn<QStringList>("configured"); // ArtNetPollTargets
    QTest::addColumn<QStringList>("choices");    // "name : address" in the offered order
    QTest::addColumn<QString>("broadcast");      // of the first choice; "" for none
    QTest::addColumn<QStringList>("polls");      // SendArtPoll's targets from the first choice

    const QStringList defaults{QStringLiteral("2.255.255.255")};
    const CHostAddress loopback(QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), true,
                                true);
    const CHostAddress ipv6(QStringLiteral("eth0"), QStringLiteral("fe80::1"));

    QTest::newRow("2.x: its broadcast is the default target")
        << Hosts{loopback, Up("art", "2.0.0.5", "255.0.0.0")} << defaults << QStringList{"art : 2.0.0.5"}
        << QStringLiteral("2.255.255.255") << QStringList{"2.255.255.255"};
    QTest::newRow("10.x on a /16") << Hosts{loopback, Up("eth0", "10.1.2.3", "255.255.0.0")} << defaults
                                   << QStringList{"eth0 : 10.1.2.3"} << QStringLiteral("10.1.255.255")
                                   << QStringList{"2.255.255.255", "10.1.255.255"};
    QTest::newRow("192.168.x on a /24") << Hosts{loopback, ipv6, Up("eth0", "192.168.1.20", "255.255.255.0")}
                                        << defaults << QStringList{"eth0 : 192.168.1.20"}
                                        << QStringLiteral("192.168.1.255")
                                        << QStringList{"2.255.255.255", "192.168.1.255"};
    QTest::newRow("ArtNetPollTargets replace the default, the broadcast joins them")
        << Hosts{Up("eth0", "192.168.1.20", "255.255.255.0")} << QStringList{"192.168.7.40", "192.168.1.255"}
        << QStringList{"eth0 : 192.168.1.20"} << QStringLiteral("192.168.1.255")
        << QStringList{"192.168.7.40", "192.168.1.255"};
    QTest::newRow("2.x, then 10.x, then the rest in host order")
        << Hosts{Up("wlan0", "192.168.1.20", "255.255.255.0"),
                 Up("eth1", "10.0.0.7", "255.0.0.0"),
                 ipv6,
                 Up("eth0", "172.16.4.2", "255.240.0.0"),
                 Up("eth2", "2.1.0.9", "255.0.0.0"),
                 Up("eth2", "10.200.0.1", "255.255.255.0")}
        << defaults
        << QStringList{"eth2 : 2.1.0.9", "eth1 : 10.0.0.7", "eth2 : 10.200.0.1", "wlan0 : 192.168.1.20",
                       "eth0 : 172.16.4.2"}
        << QStringLiteral("2.255.255.255") << QStringList{"2.255.255.255"};
    QTest::newRow("interfaces that are down are left out")
        << Hosts{CHostAddress(QStringLiteral("eth0"), QStringLiteral("10.0.0.7"), QStringLiteral("255.0.0.0"), false),
                 Up("eth1", "192.168.1.20", "255.255.255.0")}
        << defaults << QStringList{"eth1 : 192.168.1.20"} << QStringLiteral("192.168.1.255")
        << QStringList{"2.255.255.255", "192.168.1.255"};
    QTest::newRow("a point-to-point /32 has no broadcast")
        << Hosts{Up("tun0", "10.8.0.6", "255.255.255.255")} << defaults << QStringList{"tun0 : 10.8.0.6"}
        << QStringLiteral("") << QStringList{"2.255.255.255"};
    QTest::newRow("no netmask known, no broadcast")
        << Hosts{CHostAddress(QStringLiteral("eth0"), QStringLiteral("192.168.1.20"))} << defaults
        << QStringList{"eth0 : 192.168.1.20"} << QStringLiteral("") << QStringList{"2.255.255.255"};
    QTest::newRow("no IPv4 interface: nothing to choose")
        << Hosts{loopback, ipv6} << defaults << QStringList{} << QStringLiteral("") << QStringList{};
    QTest::newRow("no interface at all") << Hosts{} << defaults << QStringList{} << QStringLiteral("") << QStringList{};
}

void TestArtNetAddresses::choicesAndPollTargets()
{
    QFETCH(Hosts, hosts);
    QFETCH(QStringList, configured);
    QFETCH(QStringList, choices);
    QFETCH(QString, broadcast);
    QFETCH(QStringList, polls);

    const Hosts offered = CArtNetAddresses::Choices(hosts);
    QStringList shown;
    for (const CHostAddress &host : offered)
        shown << host.sName + QStringLiteral(" : ") + host.sAddress;
    QCOMPARE(shown, choices);
    if (offered.isEmpty())
        return;

    const QString strFirst = offered.first().sAddress;
    const QHostAddress directed = CArtNetAddresses::DirectedBroadcast(hosts, strFirst);
    QCOMPARE(directed.isNull() ? QString() : directed.toString(), broadcast);
    QCOMPARE(CArtNetAddresses::PollTargets(Addresses(configured), directed), Addresses(polls));
}

void TestArtNetAddresses::broadcastOfMask_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("broadcast");
    QTest::newRow("/8") << QStringLiteral("2.3.4.5") << QStringLiteral("255.0.0.0") << QStringLiteral("2.255.255.255");
    QTest::newRow("/20") << QStringLiteral("172.16.4.2") << QStringLiteral("255.255.240.0")
                         << QStringLiteral("172.16.15.255");
    QTest::newRow("/30") << QStringLiteral("10.0.0.5") << QStringLiteral("255.255.255.252")
                         << QStringLiteral("10.0.0.7");
    QTest::newRow("/31") << QStringLiteral("10.0.0.5") << QStringLiteral("255.255.255.254") << QStringLiteral("");
    QTest::newRow("/32") << QStringLiteral("10.0.0.5") << QStringLiteral("255.255.255.255") << QStringLiteral("");
    QTest::newRow("/0 is no network") << QStringLiteral("10.0.0.5") << QStringLiteral("0.0.0.0") << QStringLiteral("");
    QTest::newRow("holes in the mask") << QStringLiteral("10.0.0.5") << QStringLiteral("255.0.255.0")
                                       << QStringLiteral("");
    QTest::newRow("IPv6 address") << QStringLiteral("fe80::1") << QStringLiteral("255.255.255.0") << QStringLiteral("");
    QTest::newRow("no mask") << QStringLiteral("10.0.0.5") << QStringLiteral("") << QStringLiteral("");
}

void TestArtNetAddresses::broadcastOfMask()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, broadcast);
    const QHostAddress result = CArtNetAddresses::BroadcastOf(QHostAddress(address), QHostAddress(mask));
    QCOMPARE(result.isNull() ? QString() : result.toString(), broadcast);
}

void TestArtNetAddresses::answerNetworks_data()
{
    QTest::addColumn<Hosts>("hosts");
    QTest::addColumn<QString>("address"); // "" for every address
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QStringList>("networks");

    const CHostAddress loopback(QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0"), true,
                                true);
    const Hosts hosts{loopback, Up("eth0", "192.168.1.20", "255.255.252.0"), Up("art", "2.0.0.5", "255.0.0.0")};
    const QStringList defaults{QStringLiteral("2.255.255.255")};

    QTest::newRow("on an address: its interface's network, then every network polled")
        << hosts << "192.168.1.20" << QStringList{"2.255.255.255", "192.168.3.255"}
        << QStringList{"192.168.0.0/22", "2.0.0.0/8"};
    QTest::newRow("on an address: a routed unicast target is heard")
        << hosts << "192.168.1.20" << QStringList{"10.9.8.7", "192.168.3.255"}
        << QStringList{"192.168.0.0/22", "10.9.8.7/32"};
    QTest::newRow("on an address of a /32 interface: the networks polled")
        << Hosts{Up("tun0", "10.8.0.6", "255.255.255.255")} << "10.8.0.6" << defaults
        << QStringList{"10.8.0.6/32", "2.0.0.0/8"};
    QTest::newRow("on a loopback address the interface holds")
        << hosts << "127.0.0.9" << QStringList{"127.0.0.255"} << QStringList{"127.0.0.0/8"};
    QTest::newRow("on an address without a netmask: the poll targets'")
        << Hosts{CHostAddress(QStringLiteral("eth0"), QStringLiteral("10.0.0.7"))} << "10.0.0.7" << defaults
        << QStringList{"2.0.0.0/8"};
    QTest::newRow("every address: the default target on its interface")
        << hosts << "" << defaults << QStringList{"2.0.0.0/8"};
    QTest::newRow("every address: a broadcast on no interface names its network")
        << Hosts{loopback} << "" << QStringList{"2.255.255.255", "10.1.255.255", "192.168.7.255"}
        << QStringList{"2.0.0.0/8", "10.1.0.0/16", "192.168.7.0/24"};
    QTest::newRow("every address: a target on an interface's network takes the whole network")
        << hosts << "" << QStringList{"192.168.2.40"} << QStringList{"192.168.0.0/22"};
    QTest::newRow("every address: a unicast target elsewhere is itself alone")
        << hosts << "" << QStringList{"10.9.8.7"} << QStringList{"10.9.8.7/32"};
    QTest::newRow("every address: the limited broadcast reaches every interface's network")
        << hosts << "" << QStringList{"255.255.255.255"} << QStringList{"127.0.0.0/8", "192.168.0.0/22", "2.0.0.0/8"};
    QTest::newRow("every address: interfaces that are down hold nothing")
        << Hosts{CHostAddress(QStringLiteral("eth0"), QStringLiteral("192.168.1.20"), QStringLiteral("255.255.0.0"),
                              false)}
        << "" << QStringList{"192.168.1.30"} << QStringList{"192.168.1.30/32"};
    QTest::newRow("every address: no target, no network") << hosts << "" << QStringList{} << QStringList{};
}

void TestArtNetAddresses::answerNetworks()
{
    QFETCH(Hosts, hosts);
    QFETCH(QString, address);
    QFETCH(QStringList, targets);
    QFETCH(QStringList, networks);
    QStringList texts;
    for (const CArtNetAddresses::SNetwork &network :
         CArtNetAddresses::AnswerNetworks(hosts, address, !address.isEmpty(), Addresses(targets)))
        texts.append(network.ToText());
    QCOMPARE(texts, networks);
}

QTEST_GUILESS_MAIN(TestArtNetAddresses)
#include "tst_artnetaddresses.moc"
