#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "interfacerig.h"
#include "io/artnet/artnetmanager.h"
#include "io/net/iowritedatagram.h"
#include "model/show/show.h"
#include "projectfiles.h"
#include "showsource.h"

// A project's Art-Net choice belongs to the project: what its file holds
// comes back from every save, whatever Art-Net could open or found in this
// run, and none of it reaches the next project opened in the same run.

namespace {

// The Art-Net attributes of a parameters block as the file has them.
QString ArtNetParams(int nMode, const QString &strIp)
{
    QString strParams = QStringLiteral("GDArtNetMode=\"%1\"").arg(nMode);
    if (!strIp.isEmpty())
        strParams += QStringLiteral(" GDArtNetIp=\"%1\"").arg(strIp);
    return strParams;
}

// A project of two fixtures with that Art-Net choice, written without our
// writer.
bool WriteProject(const QString &strPath, int nMode, const QString &strIp)
{
    const QString strDoc = QStringLiteral("<GDFile Version=\"1.0\"><GDParams ") + ArtNetParams(nMode, strIp) +
                           QStringLiteral("/><GDPatch><GDFixtures>"
                                          "<GDLibrary GDName=\"LED/Par.vxp\" GDMatrixId=\"-1\"><GDProfile>"
                                          "<GDProperties GDFixtPath=\"LED/Par.vxp\"/><GDModes GDNbMode=\"1\"><GDMode>"
                                          "<GDChannel GDChannelType=\"7\" GDChannelName=\"C1\"/>"
                                          "</GDMode></GDModes></GDProfile></GDLibrary>"
                                          "<GDFixture GDName=\"F1\" GDId=\"1\" GDUniverse=\"0\" GDAddress=\"0\"/>"
                                          "<GDFixture GDName=\"F2\" GDId=\"2\" GDUniverse=\"0\" GDAddress=\"1\"/>"
                                          "</GDFixtures></GDPatch></GDFile>");
    return WriteBytes(strPath, EncodeProject(strDoc, CShow::StorageModeForPath(strPath)));
}

// The Art-Net attributes of the parameters block of a saved file.
QString SavedArtNetParams(const QString &strPath)
{
    const QString strText = SavedText(ReadBytes(strPath));
    static const QRegularExpression params(QStringLiteral("<GDParams [^>]*>"));
    const QString strBlock = params.match(strText).captured(0);
    static const QRegularExpression artNet(QStringLiteral("GDArtNet\\w+=\"[^\"]*\""));
    QStringList found;
    for (QRegularExpressionMatchIterator it = artNet.globalMatch(strBlock); it.hasNext();)
        found << it.next().captured(0);
    return found.join(QLatin1Char(' '));
}

} // namespace

class TestProjectArtNet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CInterfaceRig> m_pRig;

    CInterfaceRig &Rig() { return *m_pRig; }

    // Lets answers arrive; with a node present, until Art-Net is on.
    static void Settle(GDProject &window, bool bNodes)
    {
        for (int i = 0; i < 50 && bNodes && !window.IsArtNetActive(); ++i)
            CInterfaceRig::Pump(10);
        CInterfaceRig::Pump(30);
    }

private slots:
    void init() { m_pRig = std::make_unique<CInterfaceRig>(); }

    void cleanup()
    {
        const int nRefused = IoRefusedCount();
        m_pRig.reset();
        QCOMPARE(nRefused, 0);
    }

    void savesKeepTheProjectsChoice_data()
    {
        QTest::addColumn<int>("nMode");
        QTest::addColumn<QString>("address");
        // An Art-Net node answers on the loopback.
        QTest::addColumn<bool>("bNodes");
        // Art-Net cannot open on the address: the box each opening shows.
        QTest::addColumn<bool>("bFails");

        // A documentation address: never one of this machine's.
        const QString absent = QStringLiteral("192.0.2.50");
        const QString present = QStringLiteral("127.0.0.1");
        QTest::newRow("interfaces only") << 0 << QString() << true << false;
        QTest::newRow("interfaces, absent address kept") << 0 << absent << false << false;
        QTest::newRow("interfaces, present address kept") << 0 << present << true << false;
        QTest::newRow("Art-Net, every address, no node answers") << 1 << QString() << false << false;
        QTest::newRow("Art-Net, every address, a node answers") << 1 << QString() << true << false;
        QTest::newRow("Art-Net, absent address") << 1 << absent << false << true;
        QTest::newRow("both, absent address") << 2 << absent << false << true;
        QTest::newRow("both, present address, no node answers") << 2 << present << false << false;
        QTest::newRow("both, present address, a node answers") << 2 << present << true << false;
    }

    void savesKeepTheProjectsChoice()
    {
        QFETCH(int, nMode);
        QFETCH(QString, address);
        QFETCH(bool, bNodes);
        QFETCH(bool, bFails);
        if (bNodes)
            QVERIFY(Rig().AddArtNetNodes({QByteArray("\x00", 1)}));
        const QString strVenue = Rig().env.FilePath(QStringLiteral("venue.vx2"));
        const QString strOther = Rig().env.FilePath(QStringLiteral("other.vx2"));
        QVERIFY(WriteProject(strVenue, nMode, address));
        QVERIFY(WriteProject(strOther, 0, QString()));
        const QString strExpected = ArtNetParams(nMode, address);
        if (bFails)
            Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);

        GDProject &window = Rig().Start(true, strVenue);
        Settle(window, bNodes && nMode != 0);
        QCOMPARE(Rig().prompts.Questions().size(), bFails ? 1 : 0);
        QCOMPARE(GetShow()->fixtures.size(), 2);
        QVERIFY(window.Save());
        QCOMPARE(SavedArtNetParams(strVenue), strExpected);
        QVERIFY(window.Save());
        QCOMPARE(SavedArtNetParams(strVenue), strExpected);

        // A second project in the same run has its own choice, output
        // included.
        QVERIFY(window.OpenProject(strOther));
        Settle(window, false);
        QCOMPARE(window.OutputMode(), 0);
        QVERIFY(window.Save());
        QCOMPARE(SavedArtNetParams(strOther), ArtNetParams(0, QString()));
        window.New();
        QCOMPARE(GetShow()->ArtNetMode(), 0);
        QCOMPARE(GetShow()->ArtNetAddress(), QString());

        // And the first one, opened again, still has its own.
        if (bFails)
            Rig().prompts.AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
        QVERIFY(window.OpenProject(strVenue));
        Settle(window, bNodes && nMode != 0);
        QVERIFY(!window.IsModified());
        QVERIFY(window.Save());
        QCOMPARE(SavedArtNetParams(strVenue), strExpected);
        QCOMPARE(Rig().prompts.UnusedAnswers(), 0);
        if (bNodes && nMode != 0)
            QCOMPARE(window.OutputMode(), nMode);
    }
};

QTEST_MAIN(TestProjectArtNet)
#include "tst_projectartnet.moc"
