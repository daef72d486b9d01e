// One Tabrino per machine: the real program started twice on loopback. The
// second copy asks the first to come forward, says so on standard error and
// ends within seconds, without a word to the desktop and without touching
// Tabrino.ini; a name left behind by a killed copy does not stop the next.
#include "remotefakeclient.h"
#include "childprocess.h"
#include "testpath.h"
#include "io/net/iowritedatagram.h"
#include "protocol/spmessage.h"
#include "remote/tabrinoinstance.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

namespace {

quint16 FreePort(const QString &strIp)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress(strIp), 0) ? probe.localPort() : 0;
}

QByteArray ReadFile(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// A slow start (sanitized, under load) can let a keep-alive leave before the
// registration: wait for the registration itself, not for any datagram.
bool WaitForRegistration(CRemoteFakeClient &desktop, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (!deadline.hasExpired()) {
        if (!desktop.WaitFor(1, int(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
        if (desktop.Take().contains(CSpMessage::Register()))
            return true;
    }
    return false;
}

} // namespace

class TestTabrinoInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondCopyIsRefused();
    void laterCopyAsksTheFirstToRaise();
    void startRuns_data();
    void startRuns();

private:
    QProcessEnvironment Environment(const QString &strHome, quint16 nListenPort, quint16 nDesktopPort) const;
    QString m_strKey;
};

void TestTabrinoInstance::initTestCase()
{
    IoSetLoopbackOnly(true);
    m_strKey = QStringLiteral("TabrinoTest%1").arg(QCoreApplication::applicationPid());
}

QProcessEnvironment TestTabrinoInstance::Environment(const QString &strHome, quint16 nListenPort,
                                                     quint16 nDesktopPort) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TABRINO_HOME"), strHome);
    environment.insert(QStringLiteral("TABRINO_INSTANCE_KEY"), m_strKey);
    environment.insert(QStringLiteral("TABRINO_TEST_NET"), QStringLiteral("127.0.0.21:%1:%2:%3:%4")
                                                               .arg(nListenPort)
                                                               .arg(nDesktopPort)
                                                               .arg(FreePort(QStringLiteral("127.0.0.21")))
                                                               .arg(nDesktopPort));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

void TestTabrinoInstance::secondCopyIsRefused()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString strIni = home.filePath(QStringLiteral("Tabrino.ini"));
    {
        QFile file(strIni);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("PwdState=0\nMenuVisible=1|0|1|1\nServerAddress=127.0.0.1\n");
    }
    CRemoteFakeClient desktop;
    QVERIFY(desktop.Bind(QStringLiteral("127.0.0.1"), 0));
    const quint16 nListenPort = FreePort(QStringLiteral("127.0.0.21"));
    const QProcessEnvironment environment = Environment(home.path(), nListenPort, desktop.Port());

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(GdTestPath(GD_TABRINO_PATH), {});
    QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
    // Running: its registration reaches the desktop.
    QVERIFY(WaitForRegistration(desktop, 30000));
    const QByteArray baIni = ReadFile(strIni);

    QProcess second;
    second.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    second.start(GdTestPath(GD_TABRINO_PATH), {});
    QVERIFY(second.waitForStarted(10000));
    const bool bEnded = second.waitForFinished(20000);
    const qint64 nMs = timer.elapsed();
    if (!bEnded)
        StopChild(second);
    QVERIFY2(bEnded, "the second copy kept running");
    // Sanitized builds start slowly; the copy itself waits for nothing.
    QVERIFY2(nMs < 15000, qPrintable(QString::number(nMs)));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(
        QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("Tabrino is already running.")));
    QTest::qWait(300);
    // No goodbye and nothing else from the second copy; the first still
    // has its port.
    const QList<QByteArray> lstReceived = desktop.Take();
    QVERIFY(!lstReceived.contains(CSpMessage::Leave()));
    QCOMPARE(ReadFile(strIni), baIni);
    QCOMPARE(first.state(), QProcess::Running);

    // A copy killed without cleaning up leaves its name behind; the next
    // copy runs all the same.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QProcess third;
    third.setProcessEnvironment(environment);
    third.setProcessChannelMode(QProcess::ForwardedChannels);
    third.start(GdTestPath(GD_TABRINO_PATH), {});
    QVERIFY(third.waitForStarted(10000));
    const bool bThirdEnded = third.waitForFinished(3000);
    StopChild(third);
    QVERIFY2(!bThirdEnded, "a name left by a killed copy refused the next start");
}

// The running copy answers a later copy's request and raises its window.
void TestTabrinoInstance::laterCopyAsksTheFirstToRaise()
{
    const QString strKey = m_strKey + QStringLiteral("raise");
    CTabrinoInstance first(strKey);
    QVERIFY(first.Claim());
    int nRaised = 0;
    connect(&first, &CTabrinoInstance::raiseRequested, this, [&nRaised] { ++nRaised; });

    // The later copy blocks while it asks, so it runs on its own thread.
    bool bClaimed = true;
    bool bConfirmed = false;
    QThread *pThread = QThread::create([&] {
        CTabrinoInstance later(strKey);
        bClaimed = later.Claim();
        bConfirmed = !bClaimed && later.AskToRaise(5000);
    });
    pThread->start();
    QTRY_VERIFY_WITH_TIMEOUT(pThread->isFinished(), 10000);
    delete pThread;
    QVERIFY(!bClaimed);
    QVERIFY(bConfirmed);
    QCOMPARE(nRaised, 1);
}

// A start runs (its registration reaches the desktop) with Qt's own options
// on the command line, and with a file of somebody else at its name.
void TestTabrinoInstance::startRuns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("foreignFile");
    // Without the option Qt would look for a display that is not there.
    QTest::newRow("platform option") << QStringList{"-platform", "offscreen", "-reverse"} << false;
    QTest::newRow("foreign file at the name") << QStringList{} << true;
}

void TestTabrinoInstance::startRuns()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, foreignFile);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    CRemoteFakeClient desktop;
    QVERIFY(desktop.Bind(QStringLiteral("127.0.0.1"), 0));
    const quint16 nListenPort = FreePort(QStringLiteral("127.0.0.21"));
    QProcessEnvironment environment = Environment(home.path(), nListenPort, desktop.Port());
    const QString strKey = m_strKey + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' '));
    environment.insert(QStringLiteral("TABRINO_INSTANCE_KEY"), strKey);
    if (!arguments.isEmpty()) {
        for (const char *pszName : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(pszName));
    }
    const QString strName = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + strKey;
    if (foreignFile) {
        QFile file(strName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("somebody else's");
        file.close();
        if (::getuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(strName).constData(), 65534, 65534), 0);
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(GdTestPath(GD_TABRINO_PATH), arguments);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    const bool bRegistered = WaitForRegistration(desktop, 30000);
    const QByteArray baErr = program.readAllStandardError();
    StopChild(program);
    QVERIFY2(bRegistered, baErr.constData());
    QVERIFY2(!baErr.contains("already running"), baErr.constData());
}

QTEST_MAIN(TestTabrinoInstance)
#include "tst_tabrinoinstance.moc"
