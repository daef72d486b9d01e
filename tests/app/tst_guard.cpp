/*
 * Checks that a first start of the program takes a project path from a later start over a local
 * socket, and that each side copes when the other is slow, stopped, killed or sends malformed
 * data. The byte format is tested on its own first. Some tests then build guards in this process
 * and talk to them from a worker thread, while others start probe processes and read their output
 * and exit codes. All share one private runtime folder, so each test takes a new key to keep its
 * socket apart from the others.
 */
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <functional>
#include <memory>
#include <signal.h>
#include <unistd.h>

#include "app/handoverserver.h"
#include "app/instancestart.h"
#include "app/localmessage.h"
#include "app/singleapplication.h"
#include "instance/instancefolder.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "testpath.h"

namespace {

// The client side runs on a worker thread: its waits block, and the server
// answers from this (the GUI) thread's event loop meanwhile.
bool RunClient(const std::function<void()> &fn, int nLimitMs = 10000)
{
    // Client code only stores what it saw in the caller's variables; the checks follow on this
    // thread once the client has ended. Past the limit the thread is still joined, because the
    // function holds references to those variables. That last wait runs no event loop, so the
    // client's own waits need time limits.
    std::unique_ptr<QThread> pThread(QThread::create(fn));
    pThread->start();
    QDeadlineTimer deadline(nLimitMs);
    while (!pThread->isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    const bool bInTime = pThread->isFinished();
    pThread->wait();
    return bInTime;
}

// Connects to the server of strKey and reads its greeting; false when
// either does not happen.
bool ConnectAndGreet(QLocalSocket &socket, const QString &strKey, QString *pGreeting = nullptr)
{
    // The server speaks first. The greeting has to be read before anything else, or the first read
    // meant for an acknowledgement would return the greeting instead.
    socket.connectToServer(SingleApplication::SocketPath(strKey));
    if (!socket.waitForConnected(3000))
        return false;
    bool bComplete = false;
    const QString strGreeting = ReadLocalMessage(&socket, &bComplete, 3000);
    if (pGreeting)
        *pGreeting = strGreeting;
    return bComplete;
}

// Puts a 4-byte big-endian count before the body without checking that the two agree, so tests can
// announce more or less than they send: Block(100, ten bytes) is 14 bytes long.
QByteArray Block(qint32 nCount, const QByteArray &baBody)
{
    QByteArray ba(4, '\0');
    qToBigEndian<qint32>(nCount, ba.data());
    return ba + baBody;
}

// A child started like the program, by its own key, ended by its pid.
class Probe
{
public:
    // The environment comes in by value, so adding the key changes only this child's copy. The
    // folder and environment have to be set before start(), as they have no effect on a process
    // already running.
    Probe(const QString &strBaseKey, const QStringList &args = {}, const QString &strFolder = QString(),
          QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
    {
        if (!strFolder.isEmpty())
            m_process.setWorkingDirectory(strFolder);
        env.insert(QStringLiteral("GLIMDECK_INSTANCE_KEY"), strBaseKey);
        m_process.setProcessEnvironment(env);
        m_process.start(GdTestPath(GD_SA_PROBE), args);
    }
    ~Probe()
    {
        // Runs on early returns from failed checks too, so no child outlives its test. The child
        // may still be stopped by SIGSTOP at that point, which is why it is continued before the
        // kill.
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_process.processId()), SIGCONT);
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    qint64 Pid() const { return m_process.processId(); }
    bool WaitReady(int nMs = 10000)
    {
        // Err() gathers everything read so far, so "ready" is found even when it arrives in
        // pieces. The loop also ends when the child exits, which spares the full wait after a
        // failed start.
        QDeadlineTimer deadline(nMs);
        while (!Err().contains("ready\n") && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(50);
        return Err().contains("ready\n");
    }
    bool WaitFinished(int nMs = 10000) { return m_process.waitForFinished(nMs); }
    // -1 stands for a crash or a kill, so it cannot be mistaken for the codes 0 and 1 the tests
    // expect. It means something only once the process has finished.
    int ExitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }
    QByteArray Out()
    {
        // Reading empties the process buffer, so the bytes are added to what came before. This
        // lets QTRY_COMPARE call it again and again and always see the whole output.
        m_baOut += m_process.readAllStandardOutput();
        return m_baOut;
    }
    QByteArray Err()
    {
        m_baErr += m_process.readAllStandardError();
        return m_baErr;
    }
    void Kill()
    {
        // On Unix this is SIGKILL, which gives the child no chance to tidy up.
        // killedFirstInstanceIsReplaced() relies on that to leave a socket file behind.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QProcess &Process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_baOut;
    QByteArray m_baErr;
};

} // namespace

class TestGuard : public QObject
{
    Q_OBJECT

    int m_nKey = 0;
    // This run's runtime folder, which the probes inherit.
    QTemporaryDir m_runtime;

    QString UniqueAppKey()
    {
        // The process id keeps parallel runs apart and the counter keeps the tests of one run
        // apart. The x between them stops pid 12 with count 3 from reading like pid 1 with count
        // 23. Letters and digits are used because other characters may be dropped from a key.
        return QStringLiteral("gdguard%1x%2").arg(QCoreApplication::applicationPid()).arg(++m_nKey);
    }
    // The key a probe started with this base builds for itself.
    QString ProbeKey(const QString &strBase)
    {
        // The user id is joined to the base before the key is built, so base gdguard12x3 and user
        // 1000 give the id gdguard12x31000. The tests need this key to find the probe's socket
        // file.
        return SingleApplication::BuildKey(strBase + QString::number(::getuid()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // The folder is closed to everyone but the owner before the instance code is asked about
        // it. The variable is set before any probe is made, since each probe copies the
        // environment when it is constructed.
        QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QCOMPARE(CInstanceFolder::Path(), m_runtime.path());
    }

    void keys_data()
    {
        // Only the letters a-z and A-Z and the digits stay in the id, and an id left with nothing
        // becomes SADEFAULTKEY. The key puts the same prefix and suffix around the id in each row,
        // so two names with the same id share one instance.
        QTest::addColumn<QString>("appKey");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::newRow("GlimDeck") << "GlimDeck"
                                  << "GlimDeck"
                                  << "_sa_GlimDeck_75696b6a617462";
        QTest::newRow("spaces and marks") << "Glim Deck!"
                                          << "GlimDeck"
                                          << "_sa_GlimDeck_75696b6a617462";
        QTest::newRow("only marks") << "..."
                                    << "SADEFAULTKEY"
                                    << "_sa_SADEFAULTKEY_75696b6a617462";
        QTest::newRow("empty") << ""
                               << "SADEFAULTKEY"
                               << "_sa_SADEFAULTKEY_75696b6a617462";
        // The ü, the hyphen and the space are dropped, not replaced, which leaves Zrich1000.
        QTest::newRow("letters outside a-z") << "Zür-ich 1000"
                                             << "Zrich1000"
                                             << "_sa_Zrich1000_75696b6a617462";
    }

    void keys()
    {
        QFETCH(QString, appKey);
        QFETCH(QString, id);
        QFETCH(QString, key);
        QString strId;
        QCOMPARE(SingleApplication::BuildKey(appKey, &strId), key);
        QCOMPARE(strId, id);
    }

    void blockBytes_data()
    {
        // A block is a 4-byte count of what follows, a 4-byte string length in bytes, then the
        // text as big-endian UTF-16. For abc the string takes 6 bytes and the count is 4 + 6 = 10,
        // or 0a. An empty string has length 0, a null one has ffffffff and no text.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("abc") << QStringLiteral("abc") << QByteArray::fromHex("0000000a00000006006100620063");
        QTest::newRow("empty") << QStringLiteral("") << QByteArray::fromHex("0000000400000000");
        QTest::newRow("null") << QString() << QByteArray::fromHex("00000004ffffffff");
        QTest::newRow("non-latin") << QStringLiteral("é€") << QByteArray::fromHex("0000000800000004 00e9 20ac");
    }

    void blockBytes()
    {
        QFETCH(QString, message);
        QFETCH(QByteArray, bytes);
        QCOMPARE(MakeLocalBlock(message), bytes);
        qsizetype nConsumed = 0;
        // The starting text shows up a parser that reports success without setting the message,
        // which the empty and null rows could otherwise hide.
        QString strBack = QStringLiteral("unset");
        // Two bytes are added behind the block. They must not be counted as consumed, since they
        // would be the start of the next block.
        QCOMPARE(ParseLocalBlock(bytes + QByteArray("\0\0", 2), &nConsumed, &strBack), LocalBlock::Complete);
        QCOMPARE(nConsumed, bytes.size());
        QCOMPARE(strBack, message);
        // A null and an empty QString compare as equal, so the difference needs a check of its
        // own.
        QCOMPARE(strBack.isNull(), message.isNull());
    }

    void parseBlock_data()
    {
        QTest::addColumn<QByteArray>("buffer");
        QTest::addColumn<int>("result");
        const int complete = int(LocalBlock::Complete);
        const int incomplete = int(LocalBlock::Incomplete);
        const int invalid = int(LocalBlock::Invalid);
        // Incomplete means that more bytes could still finish the block; Invalid means that none
        // could. The difference matters to the server, which drops an unfinished block but keeps
        // the connection, and closes it on an impossible count.
        QTest::newRow("nothing") << QByteArray() << incomplete;
        QTest::newRow("three count bytes") << QByteArray::fromHex("000000") << incomplete;
        QTest::newRow("10 of 100") << Block(100, QByteArray(10, 'x')) << incomplete;
        // Six bytes have come of the ten announced. The string is short as well, but the missing
        // bytes are what counts, so the answer is to wait.
        QTest::newRow("string short") << QByteArray::fromHex("0000000a000000060061") << incomplete;
        QTest::newRow("negative count") << Block(-1, QByteArray()) << invalid;
        QTest::newRow("2 MiB") << Block(2 * 1024 * 1024, QByteArray()) << invalid;
        // A count of 1048577 is refused from the count alone, with no body sent, so the reader
        // does not wait for that much data.
        QTest::newRow("just over 1 MiB") << Block(1024 * 1024 + 1, QByteArray()) << invalid;
        // Even an empty string needs 4 bytes for its length, so a count of 0 can hold no message.
        QTest::newRow("count 0") << Block(0, QByteArray()) << invalid;
        // The count fits, 4 + 3 = 7, but 3 bytes cannot be whole UTF-16 units of 2 bytes each.
        QTest::newRow("odd string length") << Block(7, QByteArray::fromHex("00000003006100")) << invalid;
        // The string claims 8 bytes where the block has 6 - 4 = 2 left. As the block itself has
        // fully arrived, waiting would not help.
        QTest::newRow("string longer than block") << Block(6, QByteArray::fromHex("000000080061")) << invalid;
        // The string ends after 4 + 2 = 6 of 8 bytes. A block has to hold exactly one string, so
        // the two left over make it invalid.
        QTest::newRow("bytes after the string") << Block(8, QByteArray::fromHex("0000000200610000")) << invalid;
        QTest::newRow("one letter") << Block(6, QByteArray::fromHex("000000020061")) << complete;
    }

    void parseBlock()
    {
        QFETCH(QByteArray, buffer);
        QFETCH(int, result);
        // The -1 has to be still there after an incomplete or invalid block, so a caller never
        // skips bytes on such a result.
        qsizetype nConsumed = -1;
        QString strMessage;
        QCOMPARE(int(ParseLocalBlock(buffer, &nConsumed, &strMessage)), result);
        if (result != int(LocalBlock::Complete))
            QCOMPARE(nConsumed, qsizetype(-1));
    }

    void greetingMessageAcknowledgement()
    {
        QObject owner;
        SingleApplication guard(UniqueAppKey(), &owner);
        QVERIFY(!guard.isRunning());
        // The server hangs from the owner and not from the guard, which is how several guards in
        // one process can share it. The owner is declared first and so outlives the guard.
        auto *pServer = owner.findChild<CHandOverServer *>();
        QVERIFY(pServer);
        QSignalSpy spy(&guard, &SingleApplication::messageReceived);
        // The guard passes the message on later, not inside the server's call.
        int nSeenDuringServerSignal = -1;
        // This runs during the server's signal and notes how often the guard has emitted by then.
        // 0 is right, 1 would mean the guard emitted directly, and -1 that the server's signal
        // never came.
        connect(pServer, &CHandOverServer::messageReceived, this, [&] { nSeenDuringServerSignal = int(spy.count()); });

        QString strGreeting;
        QString strAck;
        bool bGreeting = false;
        bool bWritten = false;
        bool bAck = false;
        // The key is copied here so that the worker thread does not touch the guard, which lives
        // on this thread.
        const QString strKey = guard.Key();
        const QString strPath = QStringLiteral("/home/ana/Shows/Été 2025/club night.vx2");
        QVERIFY(RunClient([&] {
            QLocalSocket socket;
            bGreeting = ConnectAndGreet(socket, strKey, &strGreeting);
            bWritten = WriteLocalMessage(&socket, strPath, 3000);
            strAck = ReadLocalMessage(&socket, &bAck, 3000);
        }));
        QVERIFY(bGreeting);
        QCOMPARE(strGreeting, guard.Id());
        QVERIFY(bWritten);
        QVERIFY(bAck);
        QCOMPARE(strAck, guard.Id());
        // The acknowledgement can reach the client before the guard emits, so the count is waited
        // for. The further 50 ms after it would reveal a second emission of the same message.
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(nSeenDuringServerSignal, 0);
        QCOMPARE(spy.at(0).at(0).toString(), strPath);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void incompleteBlockIsDropped()
    {
        QObject owner;
        SingleApplication guard(UniqueAppKey(), &owner);
        QSignalSpy spy(&guard, &SingleApplication::messageReceived);
        bool bGreeting = false;
        // Starts as true so that a client that never gets as far as the wait fails the test and
        // does not look like silence.
        bool bEarlyAnswer = true;
        bool bAck = false;
        QString strAck;
        const QString strKey = guard.Key();
        QVERIFY(RunClient([&] {
            QLocalSocket socket;
            if (!(bGreeting = ConnectAndGreet(socket, strKey)))
                return;
            // The server gets 14 of 104 bytes. If it kept them, the 16-byte block for "next" would
            // bring it only to 30, still unfinished, and no acknowledgement would come.
            socket.write(Block(100, QByteArray(10, 'x')));
            socket.waitForBytesWritten(1000);
            // Longer than the drop delay: nothing may come back.
            bEarlyAnswer = socket.waitForReadyRead(600);
            // What follows is read as a block of its own.
            WriteLocalMessage(&socket, QStringLiteral("next"), 3000);
            strAck = ReadLocalMessage(&socket, &bAck, 3000);
        }));
        QVERIFY(bGreeting);
        QVERIFY(!bEarlyAnswer);
        QVERIFY(bAck);
        QCOMPARE(strAck, guard.Id());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("next"));
    }

    void foreignCountClosesTheConnection_data()
    {
        QTest::addColumn<qint32>("count");
        QTest::newRow("2 MiB") << qint32(2 * 1024 * 1024);
        QTest::newRow("negative") << qint32(-5);
    }

    void foreignCountClosesTheConnection()
    {
        QFETCH(qint32, count);
        QObject owner;
        SingleApplication guard(UniqueAppKey(), &owner);
        QVERIFY(!guard.isRunning());
        QSignalSpy spy(&guard, &SingleApplication::messageReceived);
        bool bGreeting = false;
        bool bClosed = false;
        qint64 nAnswerBytes = -1;
        const QString strKey = guard.Key();
        QVERIFY(RunClient([&] {
            QLocalSocket socket;
            if (!(bGreeting = ConnectAndGreet(socket, strKey)))
                return;
            // Unlike a block that is merely unfinished, a count that can never be right costs the
            // sender its connection.
            socket.write(Block(count, QByteArray(16, 'x')));
            socket.waitForBytesWritten(1000);
            // The close may already have been noticed during the write, and waitForDisconnected()
            // returns false on an unconnected socket, so the state is looked at first.
            bClosed = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(3000);
            // The greeting has been read by now, so 0 bytes left means the server closed without
            // acknowledging.
            nAnswerBytes = socket.bytesAvailable();
        }));
        QVERIFY(bGreeting);
        QVERIFY(bClosed);
        QCOMPARE(nAnswerBytes, qint64(0));
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
    }

    void twoGuardsOfOneKeyBothEmit()
    {
        QObject owner;
        const QString strAppKey = UniqueAppKey();
        SingleApplication first(strAppKey, &owner);
        SingleApplication second(strAppKey, &owner);
        QVERIFY(!first.isRunning());
        QVERIFY(!second.isRunning());
        // Both guards were given the same owner and key, so the second finds the server the first
        // made. It therefore does not take its own process for a running instance, and one message
        // is emitted by both.
        QCOMPARE(owner.findChildren<CHandOverServer *>().size(), 1);
        QSignalSpy spyFirst(&first, &SingleApplication::messageReceived);
        QSignalSpy spySecond(&second, &SingleApplication::messageReceived);
        bool bAck = false;
        const QString strKey = first.Key();
        QVERIFY(RunClient([&] {
            QLocalSocket socket;
            if (!ConnectAndGreet(socket, strKey))
                return;
            WriteLocalMessage(&socket, QStringLiteral("/shows/a.vx2"), 3000);
            ReadLocalMessage(&socket, &bAck, 3000);
        }));
        QVERIFY(bAck);
        QTRY_COMPARE(spyFirst.count(), 1);
        QTRY_COMPARE(spySecond.count(), 1);
        QCOMPARE(spySecond.at(0).at(0).toString(), QStringLiteral("/shows/a.vx2"));
    }

    void sendWithoutRunningInstanceFails()
    {
        QObject owner;
        SingleApplication guard(UniqueAppKey(), &owner);
        // This guard is itself the first instance for its key, so there is no other process to
        // take the message and the send must report failure.
        QVERIFY(!guard.sendMessage(QStringLiteral("/shows/a.vx2")));
    }

    // ---- across processes, each run with a key of its own

    void secondStartHandsThePathOver()
    {
        const QString strBase = UniqueAppKey();
        const QString strKey = ProbeKey(strBase);
        Probe first(strBase);
        QVERIFY(first.WaitReady());

        // Only this user may reach the running instance.
        const QFileInfo socketFile(SingleApplication::SocketPath(strKey));
        // The socket has to lie in the private runtime folder and not under its bare key in the
        // temporary folder, where Qt puts a local server that is given only a name.
        QCOMPARE(socketFile.path(), m_runtime.path());
        QVERIFY(!QFileInfo::exists(QDir(QDir::tempPath()).filePath(strKey)));
        QVERIFY(socketFile.exists());
        const QFile::Permissions perms = socketFile.permissions();
        QVERIFY(perms & QFile::ReadOwner);
        QVERIFY(perms & QFile::WriteOwner);
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup)));
        QVERIFY(!(perms & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));

        // The spaces and accented letters check that the path comes through the command line, the
        // socket and the probe's UTF-8 output unchanged.
        const QString strPath = QStringLiteral("/home/ana/Shows/Été 2025/club night.vx2");
        Probe second(strBase, {strPath});
        QVERIFY(second.WaitFinished());
        QCOMPARE(second.ExitCode(), 0);
        QTRY_COMPARE(first.Out(), (strPath + QLatin1Char('\n')).toUtf8());

        // Without an argument a later start sends nothing.
        Probe third(strBase);
        QVERIFY(third.WaitFinished());
        QCOMPARE(third.ExitCode(), 0);
        // Exit code 0 alone would not show which role the third start took. The missing "ready"
        // shows that it did not become an instance of its own.
        QVERIFY(!third.Err().contains("ready"));
        // Nothing signals that no message was sent, so the test allows 200 ms for a stray one
        // before comparing the output again.
        QTest::qWait(200);
        QCOMPARE(first.Out(), (strPath + QLatin1Char('\n')).toUtf8());
    }

    // A path relative to the folder the user started in means that folder's
    // file, on a first start and on a hand-over alike.
    void relativePathIsMadeAbsolute()
    {
        QTemporaryDir shows;
        QVERIFY(shows.isValid());
        const QString strExpected = QDir(shows.path()).filePath(QStringLiteral("club night.vx2"));
        const QString strBase = UniqueAppKey();
        // No folder named sub is created, so the expected path can only come from tidying the text
        // of the path, not from looking it up on disk.
        Probe first(strBase, {QStringLiteral("sub/../club night.vx2")}, shows.path());
        QVERIFY(first.WaitReady());
        QVERIFY2(first.Err().contains(("start: " + strExpected + "\n").toUtf8()), first.Err().constData());

        Probe second(strBase, {QStringLiteral("./club night.vx2")}, shows.path());
        QVERIFY(second.WaitFinished());
        QCOMPARE(second.ExitCode(), 0);
        QTRY_COMPARE(first.Out(), (strExpected + QLatin1Char('\n')).toUtf8());
    }

    // A socket another user put in its place is not ours: the start still
    // becomes the first instance and takes hand-overs.
    void foreignKeyFilesAreIgnored()
    {
        if (::getuid() != 0)
            QSKIP("making files of another user needs root");
        const QString strBase = UniqueAppKey();
        const QString strKey = ProbeKey(strBase);
        // A plain file is placed exactly where the first probe will want its socket, and is then
        // given to a different user. It has to be there before that probe starts.
        for (const QString &strPath : {SingleApplication::SocketPath(strKey)}) {
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QCOMPARE(::chown(QFile::encodeName(strPath).constData(), 65534, 65534), 0);
        }
        Probe first(strBase);
        QVERIFY2(first.WaitReady(), first.Err().constData());
        Probe second(strBase, {QStringLiteral("/shows/mine.vx2")});
        QVERIFY(second.WaitFinished());
        QCOMPARE(second.ExitCode(), 0);
        QTRY_COMPARE(first.Out(), QByteArray("/shows/mine.vx2\n"));
    }

    // Qt's own options before the project name are Qt's: the path is the
    // first argument Qt leaves, on a first start and on a hand-over alike.
    // Without a runtime folder the starts find their private fallback
    // folder, the same for both.
    void handOverWith_data()
    {
        QTest::addColumn<QStringList>("firstArgs");
        QTest::addColumn<QStringList>("laterArgs");
        QTest::addColumn<bool>("runtimeFolder");
        QTest::newRow("style") << QStringList{"-style", "fusion", "/shows/first.vx2"}
                               << QStringList{"-style", "fusion", "/shows/later.vx2"} << true;
        QTest::newRow("platform and reverse") << QStringList{"-platform", "offscreen", "-reverse", "/shows/first.vx2"}
                                              << QStringList{"-reverse", "/shows/later.vx2"} << true;
        QTest::newRow("no runtime folder")
            << QStringList{"/shows/first.vx2"} << QStringList{"/shows/later.vx2"} << false;
    }

    void handOverWith()
    {
        QFETCH(QStringList, firstArgs);
        QFETCH(QStringList, laterArgs);
        QFETCH(bool, runtimeFolder);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both starts get the same HOME and TMPDIR, so they arrive at the same fallback folder.
        // Pointing these at a temporary folder keeps the test out of the real home.
        if (!runtimeFolder) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("HOME"), home.path());
            env.insert(QStringLiteral("TMPDIR"), home.path());
        }
        const QString strBase = UniqueAppKey();
        Probe first(strBase, firstArgs, QString(), env);
        QVERIFY(first.WaitReady());
        QVERIFY2(first.Err().contains("start: /shows/first.vx2\n"), first.Err().constData());
        // A start without a usable folder would also become ready and print its path, so this
        // rules out that the first probe got this far unguarded.
        QVERIFY2(!first.Err().contains("unguarded"), first.Err().constData());
        Probe later(strBase, laterArgs, QString(), env);
        QVERIFY(later.WaitFinished());
        QCOMPARE(later.ExitCode(), 0);
        QTRY_COMPARE(first.Out(), QByteArray("/shows/later.vx2\n"));
    }

    // No private folder to be had: the start runs, and says so in a
    // message box.
    void unguardedStartSaysSo()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // HOME is about to point below a regular file, and no folder can be made there, not even
        // by root. This makes the failure independent of who runs the tests.
        QFile blocker(home.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray baHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.filePath(QStringLiteral("file/home"))));
        qunsetenv("XDG_RUNTIME_DIR");
        QObject owner;
        SingleApplication guard(UniqueAppKey(), &owner);
        // The guard settles its folder while being constructed, so the variables are needed only
        // up to here. They are restored before the first check, because a failing one would return
        // and leave the later tests without a runtime folder.
        qputenv("HOME", baHome);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(!guard.IsGuarded());
        // Being unguarded must not look like a second start, or the program would hand over its
        // path and quit with nobody to receive it.
        QVERIFY(!guard.isRunning());

        CScriptedPrompts prompts;
        prompts.AnswerMessage(QString(), QMessageBox::Ok);
        WarnWhenUnguarded(guard, nullptr);
        QCOMPARE(prompts.Questions().size(), 1);
        QCOMPARE(prompts.Questions().first().strText, GetTradString(kTextInstanceUnguarded));

        // A guarded start asks nothing.
        QObject guardedOwner;
        // It is built after the runtime folder is back, so it is guarded. The number of questions
        // stays at 1, which is the one from the unguarded start.
        SingleApplication guarded(UniqueAppKey(), &guardedOwner);
        QVERIFY(guarded.IsGuarded());
        WarnWhenUnguarded(guarded, nullptr);
        QCOMPARE(prompts.Questions().size(), 1);
    }

    void stoppedFirstInstanceFailsTheHandOver()
    {
        const QString strBase = UniqueAppKey();
        Probe first(strBase);
        QVERIFY(first.WaitReady());
        // A stopped process keeps its listening socket, so the kernel can still accept a
        // connection for it, but no greeting or acknowledgement follows. The later start has to
        // give up by its own time limits.
        QCOMPARE(::kill(pid_t(first.Pid()), SIGSTOP), 0);

        Probe second(strBase, {QStringLiteral("/shows/lost.vx2")});
        // The wait is longer than the usual 10 seconds because the second start ends only after
        // its waits for the stopped instance have run out.
        QVERIFY(second.WaitFinished(15000));
        QCOMPARE(second.ExitCode(), 1);
        QVERIFY2(second.Err().contains("GlimDeck is already running but did not accept the project /shows/lost.vx2."),
                 second.Err().constData());
        // Lets the first instance run again before it is ended. The Probe destructor does the same
        // for the case that a check above has already returned.
        QCOMPARE(::kill(pid_t(first.Pid()), SIGCONT), 0);
    }

    void killedFirstInstanceIsReplaced()
    {
        const QString strBase = UniqueAppKey();
        const QString strKey = ProbeKey(strBase);
        {
            // The inner block ends the first probe completely before the next one starts with the
            // same key.
            Probe first(strBase);
            QVERIFY(first.WaitReady());
            first.Kill();
        }
        // What it left behind does not make the next start a later one.
        QVERIFY(QFileInfo::exists(SingleApplication::SocketPath(strKey)));
        // Getting ready shows that the leftover socket file was taken as dead and replaced. The
        // hand-over after it shows that the new instance really listens under the same key.
        Probe next(strBase);
        QVERIFY2(next.WaitReady(), next.Err().constData());
        Probe later(strBase, {QStringLiteral("/shows/b.vx2")});
        QVERIFY(later.WaitFinished());
        QCOMPARE(later.ExitCode(), 0);
        QTRY_COMPARE(next.Out(), QByteArray("/shows/b.vx2\n"));
    }
};

// The application object made here supplies the event loop that RunClient() keeps turning, without
// which the guards in this process could not answer their clients.
QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
