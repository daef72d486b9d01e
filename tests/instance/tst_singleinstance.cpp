// The one-copy check: starts at the same moment as real processes, what a
// killed copy or somebody else left at the name, and the name's end.
#include <QDateTime>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <array>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "childprocess.h"
#include "instance/singleinstance.h"
#include "testpath.h"

namespace {

// A socket file with nobody listening, as a killed copy leaves it.
bool MakeDeadSocket(const QString &strPath)
{
    const QByteArray baPath = QFile::encodeName(strPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(baPath.size()) >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, baPath.constData(), size_t(baPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bBound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bBound;
}

// One start of the probe program.
class Start
{
public:
    explicit Start(const QString &strName) { m_process.start(GdTestPath(GD_INSTANCE_PROBE), {strName}); }
    ~Start() { StopChild(m_process); }
    // The next line it says, without the newline; empty when none came.
    QByteArray Line(int nMs = 20000)
    {
        QDeadlineTimer deadline(nMs);
        while (!m_process.canReadLine() && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
        }
        return m_process.canReadLine() ? m_process.readLine().trimmed() : QByteArray();
    }
    // Claims at that moment of the real-time clock.
    void Go(qint64 nAtMs)
    {
        m_process.write(QByteArray::number(nAtMs) + '\n');
        // Out now, not when the test next waits on this process.
        m_process.waitForBytesWritten(5000);
    }
    void Release() { m_process.closeWriteChannel(); }
    bool WaitFinished() { return m_process.waitForFinished(20000); }
    QProcess &Process() { return m_process; }

private:
    QProcess m_process;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    int m_nName = 0;

    QString UniqueName()
    {
        return QStringLiteral("gdinstance%1x%2").arg(QCoreApplication::applicationPid()).arg(++m_nName);
    }
    QString SocketOf(const QString &strName) const { return m_runtime.filePath(strName); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // Two starts that claim at the same moment, 200 times over: exactly one
    // runs each time. Every other first copy is killed and leaves its
    // socket behind, which must not let a pair through either.
    void simultaneousStartsRunOnce()
    {
        const QString strName = UniqueName();
        for (int nRound = 0; nRound < 200; ++nRound) {
            std::array<std::unique_ptr<Start>, 2> starts = {std::make_unique<Start>(strName),
                                                            std::make_unique<Start>(strName)};
            for (auto &pStart : starts)
                QCOMPARE(pStart->Line(), QByteArray("waiting"));
            // A moment both have surely reached by then.
            const qint64 nAtMs = QDateTime::currentMSecsSinceEpoch() + 30;
            for (auto &pStart : starts)
                pStart->Go(nAtMs);
            const std::array<QByteArray, 2> verdicts = {starts[0]->Line(), starts[1]->Line()};
            const int nFirst = int(std::count(verdicts.begin(), verdicts.end(), QByteArray("first")));
            const int nRunning = int(std::count(verdicts.begin(), verdicts.end(), QByteArray("running")));
            QVERIFY2(nFirst == 1 && nRunning == 1,
                     qPrintable(QStringLiteral("round %1: %2 and %3")
                                    .arg(nRound)
                                    .arg(QString::fromLatin1(verdicts[0]), QString::fromLatin1(verdicts[1]))));
            Start &first = verdicts[0] == "first" ? *starts[0] : *starts[1];
            Start &later = verdicts[0] == "first" ? *starts[1] : *starts[0];
            QVERIFY(later.WaitFinished());
            if (nRound % 2 == 0) {
                first.Release();
                QVERIFY(first.WaitFinished());
                QCOMPARE(first.Process().exitCode(), 0);
                // It took its name with it.
                QVERIFY(!QFile::exists(SocketOf(strName)));
            } else {
                first.Process().kill();
                QVERIFY(first.WaitFinished());
                QVERIFY(QFile::exists(SocketOf(strName)));
            }
        }
    }

    // Whatever sits at the name without a copy listening does not stop the
    // start, and is replaced by a name that answers.
    void leftoverAtTheNameIsTakenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("socket of a killed copy") << "dead socket";
        QTest::newRow("plain file") << "file";
        QTest::newRow("file of another user") << "foreign file";
        QTest::newRow("link to a file elsewhere") << "link";
    }

    void leftoverAtTheNameIsTakenOver()
    {
        QFETCH(QString, kind);
        const QString strName = UniqueName();
        const QString strSocket = SocketOf(strName);
        QTemporaryDir elsewhere;
        const QString strTarget = elsewhere.filePath(QStringLiteral("target"));
        if (kind == QLatin1String("dead socket")) {
            QVERIFY(MakeDeadSocket(strSocket));
        } else if (kind == QLatin1String("link")) {
            QFile target(strTarget);
            QVERIFY(target.open(QIODevice::WriteOnly));
            target.close();
            QVERIFY(QFile::link(strTarget, strSocket));
        } else {
            QFile file(strSocket);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a socket");
            file.close();
            if (kind == QLatin1String("foreign file")) {
                if (::getuid() != 0)
                    QSKIP("making a file of another user needs root");
                QCOMPARE(::chown(QFile::encodeName(strSocket).constData(), 65534, 65534), 0);
            }
        }

        CSingleInstance instance(strName);
        QCOMPARE(instance.Claim(), CSingleInstance::EClaim::First);
        QVERIFY(instance.Server());
        QLocalSocket client;
        client.connectToServer(strSocket);
        QVERIFY(client.waitForConnected(3000));
        // A link is replaced, never followed.
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::exists(strTarget));
    }

    // Only a copy that answers counts as running; it stops counting once it
    // has closed its name.
    void runningCopyAnswers()
    {
        const QString strName = UniqueName();
        auto pFirst = std::make_unique<CSingleInstance>(strName);
        QCOMPARE(pFirst->Claim(), CSingleInstance::EClaim::First);
        {
            CSingleInstance later(strName);
            QCOMPARE(later.Claim(), CSingleInstance::EClaim::Running);
            QVERIFY(!later.Server());
        }
        // The later copy's look left the name in place.
        QVERIFY(QFile::exists(SocketOf(strName)));
        pFirst.reset();
        QVERIFY(!QFile::exists(SocketOf(strName)));
        CSingleInstance next(strName);
        QCOMPARE(next.Claim(), CSingleInstance::EClaim::First);
    }

    // A start that holds the lock is in the middle of its claim: a copy
    // that ends meanwhile waits with the removal of its name until the
    // claim is over.
    void closingWaitsForTheLock()
    {
        const QString strName = UniqueName();
        const QString strSocket = SocketOf(strName);
        auto pFirst = std::make_unique<CSingleInstance>(strName);
        QCOMPARE(pFirst->Claim(), CSingleInstance::EClaim::First);
        QSemaphore locked;
        bool bPresentBeforeRelease = false;
        std::unique_ptr<QThread> pClaim(QThread::create([&] {
            QLockFile lock(strSocket + QStringLiteral(".lock"));
            if (!lock.tryLock(5000))
                return;
            locked.release();
            QThread::msleep(300);
            bPresentBeforeRelease = QFile::exists(strSocket);
            lock.unlock();
        }));
        pClaim->start();
        QVERIFY(locked.tryAcquire(1, 10000));
        pFirst.reset();
        QVERIFY(pClaim->wait(15000));
        QVERIFY(bPresentBeforeRelease);
        QVERIFY(!QFile::exists(strSocket));
    }

    void noPrivateFolderRunsUnguarded()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray baRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray baHome = qgetenv("HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        // Below a plain file: nothing can be made there, not even by root.
        QFile blocker(home.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("HOME", QFile::encodeName(home.filePath(QStringLiteral("file/home"))));
        CSingleInstance instance(UniqueName());
        const CSingleInstance::EClaim eClaim = instance.Claim();
        qputenv("HOME", baHome);
        qputenv("XDG_RUNTIME_DIR", baRuntime);
        QCOMPARE(eClaim, CSingleInstance::EClaim::Unguarded);
        QVERIFY(!instance.Server());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
