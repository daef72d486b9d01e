/*
 * Drives the application's update path from the Update action to the started installer, and tests
 * its parts alone: save names, speed text, manifest parsing and signature checks. One local HTTPS
 * server lives for the whole run, while a fresh window rig with its own prompts, clock and
 * recorded starts is built before each test and dropped after it. A typical test sets the server's
 * answers, calls StartConfigured, queues the prompt answers it expects and triggers the action. It
 * then checks the requests, questions, starts and folder contents. The order matters: the spy on
 * finished and the queued answers must be in place before the step that uses them up.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/desktopservices.h"
#include "app/downloadmanager.h"
#include "app/gdproject.h"
#include "app/textprogressbarwnd.h"
#include "app/updatemanifest.h"
#include "app/updatesignature.h"
#include "widgets/gdversion.h"
#include "widgets/versiontext.h"
#include "mainwindowrig.h"
#include "model/profile/programfolder.h"
#include "scriptedprompts.h"
#include "testupdateserver.h"
#include "testpath.h"

namespace {

const QString kInstaller = QStringLiteral("dmx_zinto_setup.run");
const QString kInstallerPath = QStringLiteral("/Update/dmx_zinto_setup.run");
const QString kTitle = QStringLiteral("GlimDeck");
const QByteArray kScript = "#!/bin/sh\necho installing\n";
// The release number of the running build is the reference for the update tests: a manifest with
// this value plus 1 counts as newer, one with the same value or less is turned down.
const int kOwnRelease = CUpdateManifest::ReleaseNumber(GD_VERSION_MAJOR, GD_VERSION_MINOR, GD_VERSION_PATCH);

// An existing file is overwritten. The QVERIFY inside returns from this helper only, so after a
// failed write the calling test is marked as failed but still runs on.
void WriteFile(const QString &strPath, const QByteArray &baData)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(baData), baData.size());
}

// Sorted by name so that two snapshots can be compared directly, and with hidden files so that a
// leftover dot file shows up too. Only names are compared, not contents.
QStringList FolderFiles()
{
    return QDir(CProgramFolder::Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// File > Update against an HTTPS server on 127.0.0.1: only a verified
// installer is kept and started; every failure leaves the window usable and
// no unverified file under the installer's name.
class TestUpdate : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests. Between tests init() clears only the request list, so a test has to set
    // the answers it relies on itself.
    CTestUpdateServer m_server;
    // Holds the window, its environment and the scripted prompts of the current test. References
    // such as wnd or the result of Starts() are valid only until cleanup() resets it.
    std::unique_ptr<CMainWindowRig> m_pRig;

    // A window whose DeviceIo.ini points at the test server, with the
    // release key in the program folder and the server's authority trusted.
    GDProject &StartConfigured(const QByteArray &baDeviceIo = QByteArray())
    {
        // The environment is filled in before Start(), so the window finds host, authority, proxy
        // and key in place from its beginning.
        CAppEnvironment &environment = m_pRig->env.environment;
        // The test is for null, not empty: leaving out the argument gives the line with the test
        // server's host and port, while any text passed in replaces the configuration as a whole.
        environment.deviceIoConfig.Parse(baDeviceIo.isNull() ? "UpdateHost=" + m_server.HostAndPort().toLatin1() + "\n"
                                                             : baDeviceIo);
        environment.updateCaCertificates = {m_server.Authority()};
        // A proxy set up on the machine must not get between the application and 127.0.0.1.
        environment.updateProxy = QNetworkProxy(QNetworkProxy::NoProxy);
        WriteFile(CProgramFolder::Path() + QStringLiteral("/update-key.pem"), m_server.PublicKeyPem());
        return m_pRig->Start();
    }

    // Runs Update and waits until the download handed over.
    static bool RunUpdate(GDProject &wnd)
    {
        // The spy has to exist before the action is triggered, or a finished signal sent early
        // would be lost.
        QSignalSpy finished(&wnd.DownloadManager(), &CDownloadManager::finished);
        wnd.Action(GDProject::ActUpdate)->trigger();
        // A running update disables the window. If it is still enabled here, no download began and
        // waiting for the signal would only use up the 30 s.
        if (wnd.isEnabled())
            return false;
        // wait() counts only signals that arrive while it waits, so a finished sent during
        // trigger() also gives false. The size check refuses a second signal.
        return finished.wait(30000) && finished.size() == 1;
    }

    // The manifest scripts/sign-update writes for these installer bytes.
    QByteArray Manifest(const QByteArray &baInstaller, int nRelease = kOwnRelease + 1) const
    {
        // The signed part is the release line and the sha256 line, each with its newline. The
        // signature covers exactly these bytes, so a change to either line breaks it.
        const QByteArray baSigned =
            CUpdateManifest::SignedPart(nRelease, QCryptographicHash::hash(baInstaller, QCryptographicHash::Sha256));
        return baSigned + "signature=" + m_server.Sign(baSigned).toBase64() + "\n";
    }

    const QList<CRecordingDesktopServices::Start> &Starts() const { return m_pRig->env.desktop.starts; }

private slots:
    // When this check fails Qt Test runs none of the test functions, so they need not check the
    // server themselves.
    void initTestCase() { QVERIFY2(m_server.Start(), qPrintable(m_server.Error())); }
    void init()
    {
        // A new rig for each test and each data row, so no queued answer, recorded start or clock
        // setting carries over.
        m_pRig = std::make_unique<CMainWindowRig>();
        // Cleared so that index 0 is the first request of the current test.
        m_server.requests.clear();
    }
    // Runs after a failed test as well, so the window is gone before the next rig is made.
    void cleanup() { m_pRig.reset(); }

    void saveFileName_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("free") << QStringList() << "https://h/Update/dmx_zinto_setup.run"
                              << "dmx_zinto_setup.run";
        // The plain name and number 1 are both taken, so the counter goes on to 2 and is placed
        // before the suffix.
        QTest::newRow("third") << QStringList{"dmx_zinto_setup.run", "dmx_zinto_setup.1.run"}
                               << "https://h/Update/dmx_zinto_setup.run"
                               << "dmx_zinto_setup.2.run";
        // Only the last part of the URL path gives the name: the folder /a/ leads to the same
        // result as /Update/ would.
        QTest::newRow("gap is not filled") << QStringList{"dmx_zinto_setup.run"} << "https://h/a/dmx_zinto_setup.run"
                                           << "dmx_zinto_setup.1.run";
        // A path that ends in a slash has no file name, so the fixed name "download" stands in.
        QTest::newRow("no file in the path") << QStringList() << "https://h/Update/"
                                             << "download";
        // Without a suffix there is no dot to put the number before, so it goes at the end.
        QTest::newRow("no suffix") << QStringList{"setup"} << "https://h/setup"
                                   << "setup.1";
    }

    void saveFileName()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, url);
        QFETCH(QString, name);
        for (const QString &strFile : present)
            WriteFile(m_pRig->env.FilePath(strFile), "old");
        QCOMPARE(CDownloadManager::SaveFileName(QUrl(url)), name);
    }

    void speedText_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        // The speed is received * 1000 / elapsedMs, here 500 * 1000 / 1000 = 500 bytes per second.
        QTest::newRow("bytes") << qint64(500) << qint64(1000) << "500.0 bytes/sec";
        // Units step by 1024, not 1000: 1536 / 1024 = 1.5.
        QTest::newRow("kilobytes") << qint64(1536) << qint64(1000) << "1.5 kB/s";
        // 1572864 / (1024 * 1024) = 1.5.
        QTest::newRow("megabytes") << qint64(1572864) << qint64(1000) << "1.5 MB/s";
        QTest::newRow("just below a kilobyte") << qint64(1023) << qint64(1000) << "1023.0 bytes/sec";
        // Taking 0 ms as 1 ms avoids a division by zero: 2 bytes in 1 ms are 2000 bytes per
        // second, and 2000 / 1024 = 1.95 is shown as 2.0.
        QTest::newRow("elapsed 0 counts as 1 ms") << qint64(2) << qint64(0) << "2.0 kB/s";
        QTest::newRow("nothing yet") << qint64(0) << qint64(0) << "0.0 bytes/sec";
    }

    void speedText()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(CDownloadManager::SpeedText(received, elapsedMs), text);
    }

    // UpdateProgress must not process events itself. If it did, a click or network event could run
    // in the middle of a progress update. A queued call serves as the probe: it is delivered only
    // when the event loop turns.
    void updateProgressLeavesEventsQueued()
    {
        CTextProgressBarWnd wnd;
        bool bDelivered = false;
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver, [&bDelivered]() { bDelivered = true; }, Qt::QueuedConnection);
        wnd.nReceived = 50;
        wnd.nTotal = 200;
        wnd.strText = QStringLiteral("50.0 bytes/sec");
        wnd.UpdateProgress();
        QVERIFY(!bDelivered);
        // 50 of 200 bytes are 50 * 100 / 200 = 25 percent.
        QCOMPARE(wnd.Bar()->value(), 25);
        QCOMPARE(wnd.Label()->text(), QStringLiteral("50.0 bytes/sec"));
        // Shows that the probe really was waiting in the queue; without this the check above would
        // also pass for a call that never arrives.
        QCoreApplication::processEvents();
        QVERIFY(bDelivered);
    }

    // An empty warning marks the row that must succeed. In the others %1 stands for the
    // installer's URL, and the text is only the beginning of the message, because the network or
    // starter error that follows is not fixed here.
    void endToEnd_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("warning");
        QTest::newRow("good") << "good" << QString();
        QTest::newRow("other installer's manifest")
            << "bad signature"
            << "The downloaded installer could not be verified; it was not started.";
        QTest::newRow("signed by another key") << "foreign key"
                                               << "The downloaded installer could not be verified; it was not started.";
        // A server handing out an older signed release.
        QTest::newRow("same release") << "same release"
                                      << "This update is not newer than the installed version.";
        QTest::newRow("older release") << "older release"
                                       << "This update is not newer than the installed version.";
        QTest::newRow("404") << "404"
                             << "Download of %1 failed: ";
        QTest::newRow("signature 404") << "signature 404"
                                       << "Download of %1.sig failed: ";
        QTest::newRow("redirect elsewhere") << "redirect"
                                            << "Download of %1 failed: ";
        QTest::newRow("starter fails") << "starter fails"
                                       << "The installer could not be started: ";
    }

    void endToEnd()
    {
        QFETCH(QString, mode);
        QFETCH(QString, warning);
        // The good answers are set first for every mode; the branches below then replace just the
        // part that their mode spoils.
        const QByteArray baManifest = Manifest(kScript);
        // Guards the position arithmetic of the foreign key branch, where indexOf must not return
        // -1.
        QVERIFY(baManifest.contains("signature="));
        m_server.ServeInstaller(kScript, baManifest);
        // The signature is valid here, but the sha256 line belongs to other bytes than those
        // served as the installer.
        if (mode == QLatin1String("bad signature"))
            m_server.ServeInstaller(kScript, Manifest("something else"));
        if (mode == QLatin1String("foreign key")) {
            // Right lines, but the signature is of other bytes.
            QByteArray baForeign = baManifest;
            // Replaces only the base64 text: 10 skips "signature=", and 11 leaves out that word
            // and the final newline. If the word starts at 90 in a manifest of 197 bytes, the text
            // is 197 - 90 - 11 = 96 characters long and the newline stays.
            baForeign.replace(baForeign.indexOf("signature=") + 10,
                              baManifest.size() - baManifest.indexOf("signature=") - 11,
                              m_server.Sign("release=1\n").toBase64());
            m_server.ServeInstaller(kScript, baForeign);
        }
        // An equal release number is not an update, even with a correct hash and signature.
        if (mode == QLatin1String("same release"))
            m_server.ServeInstaller(kScript, Manifest(kScript, kOwnRelease));
        if (mode == QLatin1String("older release"))
            m_server.ServeInstaller(kScript, Manifest(kScript, kOwnRelease - 100));
        if (mode == QLatin1String("404"))
            m_server.Serve(kInstallerPath, {404, "gone", {}, false, 1});
        if (mode == QLatin1String("signature 404"))
            m_server.Serve(kInstallerPath + QStringLiteral(".sig"), {404, "gone", {}, false, 1});
        // The target has the same port and differs from the configured address only in the host
        // name, localhost instead of 127.0.0.1. That is enough for the download to fail.
        if (mode == QLatin1String("redirect"))
            m_server.Serve(kInstallerPath,
                           {302,
                            QByteArray(),
                            {"Location: https://localhost:" + QByteArray::number(m_server.Port()) + "/Update/x.run"},
                            false,
                            1});

        GDProject &wnd = StartConfigured();
        wnd.show();
        m_pRig->env.desktop.bStartAnswer = mode != QLatin1String("starter fails");
        // With the plain name and number 1 taken, the download must be saved as number 2.
        WriteFile(m_pRig->env.FilePath(kInstaller), "earlier");
        WriteFile(m_pRig->env.FilePath(QStringLiteral("dmx_zinto_setup.1.run")), "earlier");
        // Taken after the key and the two earlier files were written, so any difference later
        // comes from the update itself.
        const QStringList before = FolderFiles();
        // The answer is queued before the run. If the warning does not appear, the answer stays
        // behind and the UnusedAnswers check fails.
        if (!warning.isEmpty())
            m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);

        QVERIFY(RunUpdate(wnd));

        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        // The installer is requested before its signature. value(0) gives an empty string when
        // nothing was requested, so the test then fails on the comparison instead of reading past
        // the end.
        QCOMPARE(m_server.requests.value(0), kInstallerPath);
        const QString strNew = m_pRig->env.FilePath(QStringLiteral("dmx_zinto_setup.2.run"));
        if (warning.isEmpty()) {
            QCOMPARE(Starts().size(), 1);
            QCOMPARE(Starts().first().strProgram, QStringLiteral("/bin/sh"));
            // The script is handed to the shell as an argument, by absolute path, so the start
            // does not depend on the folder it runs in.
            QCOMPARE(Starts().first().arguments, QStringList{QFileInfo(strNew).absoluteFilePath()});
            QCOMPARE(Starts().first().strFolder, CProgramFolder::Path());
            QCOMPARE(ReadAll(strNew), kScript);
            // After a successful start the window closes, so the checks for a usable window below
            // are for the failing rows only.
            QVERIFY(!wnd.isVisible());
            return;
        }
        QVERIFY(wnd.isEnabled());
        QVERIFY(wnd.isVisible());
        // The list cannot be empty here: a row with a warning queued one answer, and the check
        // above showed that it was used.
        const SPromptQuestion &question = m_pRig->prompts.Questions().constLast();
        QCOMPARE(question.strTitle, kTitle);
        const QString strExpected =
            warning.contains(QLatin1String("%1")) ? warning.arg(m_server.Url(kInstallerPath)) : warning;
        QVERIFY2(question.strText.startsWith(strExpected), qPrintable(question.strText));
        // The recorder notes the attempt even when it answers that the start failed, so one start
        // is expected here too.
        if (mode == QLatin1String("starter fails")) {
            // Verified and kept under its name; only the start failed.
            QCOMPARE(Starts().size(), 1);
            QCOMPARE(ReadAll(strNew), kScript);
            return;
        }
        // For the remaining modes nothing was started, and the partial or refused download is gone
        // again.
        QVERIFY(Starts().isEmpty());
        QCOMPARE(FolderFiles(), before);
    }

    // Drives the manager directly, without the window's action. The refusal comes inside
    // execute(), so finished has already been sent when the call returns.
    void httpIsRefused()
    {
        GDProject &wnd = StartConfigured();
        // The server is shared, so earlier tests have already added to the counter; only its
        // change tells something here.
        const int nConnections = m_server.nConnections;
        CDownloadManager &manager = wnd.DownloadManager();
        const QString strUrl = QStringLiteral("http://") + m_server.HostAndPort() + kInstallerPath;
        QSignalSpy finished(&manager, &CDownloadManager::finished);
        manager.SetTarget(strUrl);
        manager.execute();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!manager.IsSuccess());
        QCOMPARE(manager.errorString(), QStringLiteral("Download of %1 failed: only HTTPS is allowed\n").arg(strUrl));
        // Gives a connection made against the rule time to reach the server before the counter is
        // read again.
        QTest::qWait(50);
        QCOMPARE(m_server.nConnections, nConnections);
        QVERIFY(m_server.requests.isEmpty());
    }

    // Without a known total no percentage can be worked out, so the speed text has to change while
    // the bar keeps its value.
    void unknownLengthKeepsTheBar()
    {
        m_server.ServeInstaller(kScript, Manifest(kScript));
        // Replaces only the installer and leaves the signature answer in place. The bytes no
        // longer match the manifest's hash, so the run ends with a warning, which the answer
        // queued below takes.
        m_server.Serve(kInstallerPath, {200, QByteArray(4000, 'x'), {}, true, 4, 150});
        GDProject &wnd = StartConfigured();
        m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        CDownloadManager &manager = wnd.DownloadManager();
        wnd.Action(GDProject::ActUpdate)->trigger();
        QSet<QString> labels;
        QSet<int> bars;
        // Polls while events are processed and collects each distinct text and bar value seen. The
        // window is disabled while the update runs, so the condition does not hold too early.
        const bool bDone = QTest::qWaitFor(
            [&]() {
                // There is no progress window before and after the download, so the pointer may be
                // null.
                if (CTextProgressBarWnd *pProgress = manager.ProgressWindow()) {
                    labels.insert(pProgress->Label()->text());
                    bars.insert(pProgress->Bar()->value());
                }
                return manager.IsIdle() && wnd.isEnabled();
            },
            30000);
        QVERIFY(bDone);
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QVERIFY(wnd.isEnabled());
        // The "..." text is not a speed and must not count towards the two different texts
        // required next.
        labels.remove(QStringLiteral("..."));
        QVERIFY2(labels.size() >= 2, qPrintable(QStringList(labels.values()).join(QLatin1Char('|'))));
        // Once the installer is all there its size is known and the bar is
        // full while the window waits for the signature.
        bars.remove(100);
        // Exactly one value left means that the bar never moved before the size was known.
        QCOMPARE(bars.size(), 1);
    }

    // A server that answers and then falls silent: nothing for 30 s on the
    // clock ends the download with its text, and the window is usable again.
    void stalledServerEnds()
    {
        m_server.ServeInstaller(kScript, Manifest(kScript));
        m_server.Serve(kInstallerPath, {200, QByteArray(4000, 'x'), {}, false, 4, 20, true});
        GDProject &wnd = StartConfigured();
        wnd.show();
        const QStringList before = FolderFiles();
        CDownloadManager &manager = wnd.DownloadManager();
        QSignalSpy finished(&manager, &CDownloadManager::finished);
        wnd.Action(GDProject::ActUpdate)->trigger();
        QVERIFY(!wnd.isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requests.contains(kInstallerPath), 30000);
        // The head and the first piece are on their way.
        QTest::qWait(300);

        // The rig's clock moves only by Advance, so 30 s pass without waiting. The last data must
        // have arrived before this step, otherwise the silence would be measured from a later
        // moment. One millisecond short of the limit is not yet a stall.
        m_pRig->env.clock.Advance(CDownloadManager::kStallMs - 1);
        // Real time for several of the periodic checks to run, so that "not finished" below is a
        // decision and not just a check that had no turn.
        QTest::qWait(4 * CDownloadManager::kStallCheckMs);
        QVERIFY(finished.isEmpty());
        QVERIFY(!wnd.isEnabled());

        m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        // The silence is now exactly kStallMs long, which already counts as a stall.
        m_pRig->env.clock.Advance(1);
        QVERIFY(finished.wait(10000));
        QTRY_VERIFY(wnd.isEnabled());
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QCOMPARE(m_pRig->prompts.Questions().constLast().strText,
                 QStringLiteral("The download stopped: no data from 127.0.0.1 for 30 s."));
        QVERIFY(manager.IsIdle());
        QCOMPARE(FolderFiles(), before);
        QVERIFY(Starts().isEmpty());
    }

    // Cancel on the progress window ends the download without a warning.
    void cancelEnds()
    {
        m_server.ServeInstaller(kScript, Manifest(kScript));
        m_server.Serve(kInstallerPath, {200, QByteArray(4000, 'x'), {}, false, 4, 20, true});
        GDProject &wnd = StartConfigured();
        wnd.show();
        const QStringList before = FolderFiles();
        CDownloadManager &manager = wnd.DownloadManager();
        QSignalSpy finished(&manager, &CDownloadManager::finished);
        wnd.Action(GDProject::ActUpdate)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requests.contains(kInstallerPath), 30000);
        // A QPointer turns null when the window is destroyed, so the test can see that the
        // progress window really goes away.
        QPointer<CTextProgressBarWnd> pProgress = manager.ProgressWindow();
        QVERIFY(pProgress->CancelButton()->isVisible());
        QTest::mouseClick(pProgress->CancelButton(), Qt::LeftButton);
        // Checked right after the click without waiting: cancelling sends finished synchronously.
        QCOMPARE(finished.size(), 1);
        QVERIFY(manager.IsCanceled());
        QVERIFY(wnd.isEnabled());
        // The window may be destroyed only once control is back in the event loop, hence the
        // repeated check.
        QTRY_VERIFY(!pProgress);
        QVERIFY(m_pRig->prompts.Questions().isEmpty());
        QCOMPARE(FolderFiles(), before);
    }

    void slowSignature_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("past the deadline") << false;
        QTest::newRow("cancelled") << true;
    }

    // A server that sends the signature one byte at a time, each well inside
    // the stall time: the progress window and its Cancel stay up for it, the
    // whole must come within the deadline, and either end leaves the window
    // usable and nothing in the folder.
    void slowSignature()
    {
        QFETCH(bool, cancel);
        const QByteArray baManifest = Manifest(kScript);
        m_server.ServeInstaller(kScript, baManifest);
        const QString strSignaturePath = kInstallerPath + QStringLiteral(".sig");
        // As many pieces as the manifest has bytes, so each piece is a single byte.
        m_server.Serve(strSignaturePath, {200, baManifest, {}, false, int(baManifest.size()), 50});
        GDProject &wnd = StartConfigured();
        wnd.show();
        const QStringList before = FolderFiles();
        CDownloadManager &manager = wnd.DownloadManager();
        QSignalSpy finished(&manager, &CDownloadManager::finished);
        if (!cancel)
            m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        wnd.Action(GDProject::ActUpdate)->trigger();
        // The first signature byte proves that the installer is complete and the second stage is
        // running; only from here do the cancel and deadline cases test what they should.
        QTRY_VERIFY_WITH_TIMEOUT(!manager.Signature().isEmpty(), 30000);
        QPointer<CTextProgressBarWnd> pProgress = manager.ProgressWindow();
        QVERIFY(pProgress);
        QVERIFY(pProgress->CancelButton()->isVisible());
        QVERIFY(!wnd.isEnabled());

        if (cancel) {
            // Cancelling in the signature stage must behave as it does while the installer is
            // loading: one finished signal, at once, and no question.
            QTest::mouseClick(pProgress->CancelButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            QVERIFY(manager.IsCanceled());
            QVERIFY(m_pRig->prompts.Questions().isEmpty());
        } else {
            // Each step waits for a new byte, then moves the clock by half
            // the stall time: never a stall, but the deadline passes.
            for (int nStep = 0; finished.isEmpty() && nStep < 8; ++nStep) {
                const qsizetype nHave = manager.Signature().size();
                // The download may also end during this wait, and then no further byte comes, so
                // either event ends it.
                QTRY_VERIFY_WITH_TIMEOUT(manager.Signature().size() > nHave || !finished.isEmpty(), 10000);
                // With a stall time of 30 s each step is 15 s, too short for a stall. After three
                // steps the clock has moved 45 s, past the 35 s deadline, so the limit of 8 steps
                // is only a stop for a download that never ends.
                m_pRig->env.clock.Advance(CDownloadManager::kStallMs / 2);
            }
            QTRY_COMPARE(finished.size(), 1);
            // The signature was still incomplete, so it was the deadline that ended the download
            // and not the last byte.
            QVERIFY(manager.Signature().size() < baManifest.size());
            QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
            QCOMPARE(m_pRig->prompts.Questions().constLast().strText,
                     QStringLiteral("The download stopped: the signature from 127.0.0.1 did not arrive within 35 s."));
        }
        QVERIFY(!manager.IsSuccess());
        QVERIFY(manager.IsIdle());
        QTRY_VERIFY(wnd.isEnabled());
        QTRY_VERIFY(!pProgress);
        QCOMPARE(FolderFiles(), before);
        QVERIFY(Starts().isEmpty());
    }

    // The installer started, but the close is refused (the project changed
    // meanwhile and the user cancels its save): the window stays usable.
    void refusedCloseLeavesTheWindowUsable()
    {
        m_server.ServeInstaller(kScript, Manifest(kScript));
        GDProject &wnd = StartConfigured();
        wnd.show();
        // Connected before the window's own slot, so it runs first.
        connect(&wnd.DownloadManager(), &CDownloadManager::finished, &wnd, [&wnd] { wnd.SetModified(); });
        // The save question carries the product name as its title, unlike the update warnings with
        // kTitle, so this answer fits only the question asked on closing.
        m_pRig->prompts.AnswerMessage(ProductName(), QMessageBox::Cancel);
        QVERIFY(RunUpdate(wnd));
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        // The installer is started before the window tries to close, so a refused close does not
        // undo the start.
        QCOMPARE(Starts().size(), 1);
        QVERIFY(wnd.isVisible());
        QVERIFY(wnd.isEnabled());
    }

    // Runs two failing updates in the same window. If the first run left its connection to
    // finished behind, the second failure would be handled twice and bring an extra warning.
    void secondUpdateAfterFailure()
    {
        GDProject &wnd = StartConfigured();
        m_server.Serve(kInstallerPath, {404, "gone", {}, false, 1});
        m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        QVERIFY(RunUpdate(wnd));
        m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        QVERIFY(RunUpdate(wnd));
        // Time for a surplus warning to appear before the questions are counted.
        QTest::qWait(50);
        // One warning per run: InstallDownloaded ran once each time.
        QCOMPARE(m_pRig->prompts.Questions().size(), 2);
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
    }

    void nothingRequested_data()
    {
        QTest::addColumn<QByteArray>("deviceIo");
        QTest::addColumn<bool>("keyPresent");
        QTest::addColumn<bool>("cancelSave");
        QTest::newRow("save question cancelled") << QByteArray() << true << true;
        QTest::newRow("no update host") << QByteArray("DevicePort=8011\n") << true << false;
        QTest::newRow("no key file") << QByteArray() << false << false;
        // A good key still lies in the program folder, so this row also shows that the update does
        // not fall back to it.
        QTest::newRow("key outside the folder") << QByteArray("UpdatePublicKey=/etc/update-key.pem\n") << true << false;
    }

    void nothingRequested()
    {
        QFETCH(QByteArray, deviceIo);
        QFETCH(bool, keyPresent);
        QFETCH(bool, cancelSave);
        QByteArray baIni = deviceIo;
        // Only the DevicePort row goes without a host. The others get the server's host line
        // first, followed by their own text, which may be empty.
        if (!deviceIo.startsWith("DevicePort"))
            baIni = "UpdateHost=" + m_server.HostAndPort().toLatin1() + "\n" + deviceIo;
        GDProject &wnd = StartConfigured(baIni);
        // The key is removed after the window has started, so its absence has to be noticed when
        // Update is triggered.
        if (!keyPresent)
            QVERIFY(QFile::remove(CProgramFolder::Path() + QStringLiteral("/update-key.pem")));
        // A modified project brings up the save question first. Cancelling it ends the update
        // there, so the message about the configuration must not follow.
        if (cancelSave) {
            wnd.SetModified();
            m_pRig->prompts.AnswerMessage(ProductName(), QMessageBox::Cancel);
        } else {
            m_pRig->prompts.AnswerMessage(kTitle, QMessageBox::Ok);
        }
        // Triggered directly instead of through RunUpdate, because no download and therefore no
        // finished signal is expected.
        wnd.Action(GDProject::ActUpdate)->trigger();
        QTest::qWait(100);
        QVERIFY(wnd.isEnabled());
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        if (!cancelSave)
            QCOMPARE(
                m_pRig->prompts.Questions().constFirst().strText,
                QStringLiteral("Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini)."));
    }

    // Of the elliptic curve keys P-256 is usable and P-384 is not; for RSA 2048 bits are too few
    // and 3072 are enough.
    void keyKinds_data()
    {
        QTest::addColumn<QStringList>("generate");
        QTest::addColumn<bool>("usable");
        QTest::newRow("P-256") << QStringList{"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "k.pem"}
                               << true;
        QTest::newRow("P-384") << QStringList{"ecparam", "-name", "secp384r1", "-genkey", "-noout", "-out", "k.pem"}
                               << false;
        QTest::newRow("RSA 2048") << QStringList{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                                                 "-out",    "k.pem"}
                                  << false;
        QTest::newRow("RSA 3072") << QStringList{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:3072",
                                                 "-out",    "k.pem"}
                                  << true;
    }

    // scripts/sign-update's signature is accepted with every usable key, and
    // a refused key refuses even a good signature.
    void keyKinds()
    {
        QFETCH(QStringList, generate);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        // True only if the program started, ended within 120 s and returned 0. The relative file
        // names in the arguments work because it runs inside the temporary folder.
        auto run = [&dir](const QString &strProgram, const QStringList &arguments) {
            QProcess process;
            process.setWorkingDirectory(dir.path());
            process.start(strProgram, arguments);
            return process.waitForFinished(120000) && process.exitCode() == 0;
        };
        QVERIFY(run(QStringLiteral("openssl"), generate));
        QVERIFY(run(QStringLiteral("openssl"), {"pkey", "-in", "k.pem", "-pubout", "-out", "pub.pem"}));
        WriteFile(dir.filePath(QStringLiteral("setup.run")), kScript);
        const QString strRelease = QString::number(kOwnRelease + 1);
        // A version such as 1.4 is no release number, and the script must refuse it. The next
        // call, which differs only in that argument, shows that the refusal is not a script that
        // cannot run at all.
        QVERIFY(!run(GdTestPath(GD_SOURCE_DIR "/scripts/sign-update"), {"setup.run", "k.pem", "1.4"}));
        QVERIFY(run(GdTestPath(GD_SOURCE_DIR "/scripts/sign-update"), {"setup.run", "k.pem", strRelease}));
        const QByteArray baManifest = ReadAll(dir.filePath(QStringLiteral("setup.run.sig")));
        CUpdateManifest manifest;
        QVERIFY(manifest.Parse(baManifest));
        QCOMPARE(manifest.nRelease, kOwnRelease + 1);
        QCOMPARE(manifest.baSha256, QCryptographicHash::hash(kScript, QCryptographicHash::Sha256));
        const QString strKey = dir.filePath(QStringLiteral("pub.pem"));
        const QString strFile = dir.filePath(QStringLiteral("setup.run"));
        QCOMPARE(IsUsableUpdateKey(strKey), usable);
        // With a refused key the result is the same as for a bad signature, although this
        // signature is good.
        const EUpdateCheck eGood = usable ? EUpdateCheck::Verified : EUpdateCheck::NotVerified;
        QCOMPARE(CheckUpdate(strFile, baManifest, strKey, kOwnRelease), eGood);
        // The installed release now equals the one in the manifest. NotNewer appears only with a
        // usable key: for a refused key the answer stays NotVerified, so a manifest that fails
        // verification is never judged by its release.
        QCOMPARE(CheckUpdate(strFile, baManifest, strKey, kOwnRelease + 1),
                 usable ? EUpdateCheck::NotNewer : EUpdateCheck::NotVerified);
        // One changed byte of the file, of the release number or of the signature.
        WriteFile(dir.filePath(QStringLiteral("changed.run")), QByteArray(kScript).replace("echo", "eval"));
        QCOMPARE(CheckUpdate(dir.filePath(QStringLiteral("changed.run")), baManifest, strKey, kOwnRelease),
                 EUpdateCheck::NotVerified);
        QByteArray baRaised = baManifest;
        baRaised.replace("release=" + strRelease.toLatin1(), "release=" + QByteArray::number(kOwnRelease + 2));
        // The raised number would be newer than the installed release passed here, so only the
        // signature, made over the old number, can stop it.
        QCOMPARE(CheckUpdate(strFile, baRaised, strKey, kOwnRelease + 1), EUpdateCheck::NotVerified);
        QByteArray baSignature = manifest.baSignature;
        // Flips the lowest bit of the middle byte. The result is encoded as base64 again, so the
        // manifest keeps its form and the refusal has to come from the signature check.
        baSignature[baSignature.size() / 2] = char(baSignature[baSignature.size() / 2] ^ 0x01);
        const QByteArray baFlipped = manifest.baSigned + "signature=" + baSignature.toBase64() + "\n";
        QCOMPARE(CheckUpdate(strFile, baFlipped, strKey, kOwnRelease), EUpdateCheck::NotVerified);
    }

    // Only exactly the three lines pass.
    void manifestParse_data()
    {
        // 64 hex digits stand for the 32 bytes of a SHA-256 hash; "aa" repeated gives the bytes
        // 0xAA that manifestParse expects.
        const QByteArray baHex(64, 'a');
        const QByteArray baSig = QByteArray("sig").toBase64();
        QTest::addColumn<QByteArray>("text");
        // A release of -1 marks a text that must be refused; 0 or more is the number that Parse
        // must deliver.
        QTest::addColumn<int>("release");
        QTest::newRow("good") << "release=10400\nsha256=" + baHex + "\nsignature=" + baSig + "\n" << 10400;
        QTest::newRow("no last newline") << "release=10400\nsha256=" + baHex + "\nsignature=" + baSig << -1;
        QTest::newRow("a fourth line") << "release=1\nsha256=" + baHex + "\nsignature=" + baSig + "\nx\n" << -1;
        QTest::newRow("crlf") << "release=1\r\nsha256=" + baHex + "\r\nsignature=" + baSig + "\r\n" << -1;
        QTest::newRow("order") << "sha256=" + baHex + "\nrelease=1\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("negative") << "release=-1\nsha256=" + baHex + "\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("plus") << "release=+1\nsha256=" + baHex + "\nsignature=" + baSig + "\n" << -1;
        // 2147483648 is one more than a 32-bit int can hold, so it must be refused and not wrap to
        // a negative number.
        QTest::newRow("ten digits") << "release=2147483648\nsha256=" + baHex + "\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("empty release") << "release=\nsha256=" + baHex + "\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("short hash") << "release=1\nsha256=" + baHex.left(63) + "\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("upper hex") << "release=1\nsha256=" + baHex.toUpper() + "\nsignature=" + baSig + "\n" << -1;
        QTest::newRow("bad base64") << "release=1\nsha256=" + baHex + "\nsignature=@@@@\n" << -1;
        QTest::newRow("empty signature") << "release=1\nsha256=" + baHex + "\nsignature=\n" << -1;
        // 5000 letters A are well-formed base64, 1250 groups of four, so it is the size that has
        // to be refused here.
        QTest::newRow("huge") << "release=1\nsha256=" + baHex + "\nsignature=" + QByteArray(5000, 'A') + "\n" << -1;
    }

    void manifestParse()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, release);
        CUpdateManifest manifest;
        QString strWhy;
        // Parse must also explain a refusal through its second argument, which is checked for the
        // failing rows.
        QCOMPARE(manifest.Parse(text, &strWhy), release >= 0);
        if (release < 0) {
            QVERIFY(!strWhy.isEmpty());
            return;
        }
        QCOMPARE(manifest.nRelease, release);
        QCOMPARE(manifest.baSha256, QByteArray(32, char(0xAA)));
        // The signed bytes are kept exactly as received, up to and including the newline before
        // "signature=", because the signature is checked over them.
        QCOMPARE(manifest.baSigned, text.left(text.indexOf("signature=")));
        QCOMPARE(manifest.baSignature, QByteArray("sig"));
    }

    // The real starter runs a verified script, which leaves its marker.
    void realStartRunsTheScript()
    {
        QTemporaryDir dir;
        const QString strMarker = dir.filePath(QStringLiteral("marker"));
        // The single quotes keep the shell from splitting the marker's path at a space.
        const QByteArray baScript = "#!/bin/sh\necho started > '" + strMarker.toLocal8Bit() + "'\n";
        const QString strScript = dir.filePath(kInstaller);
        WriteFile(strScript, baScript);
        const QString strKey = dir.filePath(QStringLiteral("update-key.pem"));
        WriteFile(strKey, m_server.PublicKeyPem());
        QCOMPARE(CheckUpdate(strScript, Manifest(baScript), strKey, kOwnRelease), EUpdateCheck::Verified);
        // The real class is used in place of the rig's recorder, so a process is truly started. It
        // runs detached, so the test can learn of its work only through the marker file.
        CDesktopServices desktop;
        QVERIFY(desktop.StartDetached(QStringLiteral("/bin/sh"), {strScript}, dir.path()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(strMarker), 10000);
        // The shell creates the file before echo writes to it, so the content is polled as well
        // and not read just once.
        QTRY_COMPARE(ReadAll(strMarker), QByteArray("started\n"));
    }

private:
    // A file that cannot be opened reads as empty, so a missing file shows up as a failed
    // comparison with the expected content.
    static QByteArray ReadAll(const QString &strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Supplies main() with the application object that the windows need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
