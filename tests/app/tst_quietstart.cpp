#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "realprogram.h"
#include "testpath.h"

// The real program started where no MIDI system answers: no ALSA sequencer
// on this machine, and a JACK server name that nobody runs. The libraries
// under RtMidi would print a dozen lines of their own, and Qt one about a
// missing runtime folder; the start says at most one thing, about MIDI.
class TestQuietStart : public QObject
{
    Q_OBJECT

private slots:
    void atMostOneMidiLine_data()
    {
        QTest::addColumn<bool>("withRuntimeFolder");
        QTest::newRow("with a runtime folder") << true;
        QTest::newRow("without a runtime folder") << false;
    }

    void atMostOneMidiLine()
    {
        QFETCH(bool, withRuntimeFolder);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess program;
        QProcessEnvironment environment =
            RealProgramEnvironment(home.path(), QStringLiteral("GlimDeckQuietStart"), QStringLiteral("offscreen"));
        if (!withRuntimeFolder) {
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            // The instance folder's record and the folder itself stay in
            // this test's folder.
            environment.insert(QStringLiteral("HOME"), home.path());
            environment.insert(QStringLiteral("TMPDIR"), home.path());
        }
        environment.insert(QStringLiteral("JACK_DEFAULT_SERVER"),
                           QStringLiteral("gd_nobody_%1").arg(QCoreApplication::applicationPid()));
        environment.insert(QStringLiteral("GD_QUIT_AFTER_MS"), QStringLiteral("3000"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        program.setProcessEnvironment(environment);
        program.start(GdTestPath(GD_GLIMDECK_PATH), {});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QStringList seen = QString::fromLocal8Bit(program.readAllStandardError()).split(QLatin1Char('\n'));
        seen.removeAll(QString());
        // The offscreen platform's own remark, which a screen never shows.
        seen.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
        QVERIFY2(seen.size() <= 1, qPrintable(seen.join(QLatin1Char('\n'))));
        if (!seen.isEmpty())
            QCOMPARE(seen.first(), QStringLiteral("MIDI input: no MIDI system available"));
    }
};

QTEST_GUILESS_MAIN(TestQuietStart)
#include "tst_quietstart.moc"
