/*
 * Builds the channel strips and the DMX levels window over one patched show, once per language
 * row, and checks both the widgets' own answers and that a screenshot comes out. The language is
 * set before any widget exists, the fixture is patched before the strips are updated, and the
 * output levels are written before the levels window opens. The row's tag goes into the picture
 * names, so the rows do not overwrite each other's pictures.
 */
#include <QLabel>
#include <QTest>

#include "enginerig.h"
#include "model/tradtable.h"
#include "recordingmainwindow.h"
#include "screenshot.h"
#include "textfit.h"
#include "views/channelswnd.h"
#include "views/dmxchannelswnd.h"
#include "views/dmxlevelsdlg.h"
#include "views/dmxlevelswnd.h"
#include "views/dmxsliderctrl.h"

// The channel strips and the DMX levels window as a first user sees them,
// in English, German and Japanese: every strip's header shows its text
// whole (a longer channel name in its tool tip), and the levels window
// opens large enough for the channel numbers.
class ScrFirstUse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, also when a failed check has left the test body
    // early, so one row's language does not carry over to the next.
    void cleanup() { SetLanguage(0); }

    void stripsAndLevels_data()
    {
        QTest::addColumn<int>("nLanguage");
        QTest::newRow("English") << 0;
        QTest::newRow("German") << 2;
        QTest::newRow("Japanese") << 11;
    }

    void stripsAndLevels()
    {
        QFETCH(int, nLanguage);
        SetLanguage(nLanguage);
        CRecordingMainWindow main;
        CEngineRig rig;
        main.AttachTo(rig.show);
        // Dimmer, shutter, gobo wheel, then RGB.
        rig.builder.Patch(QStringLiteral("7 15 8 25 26 27"), 0, 0);

        CChannelsWnd channels;
        channels.setWindowFlag(Qt::FramelessWindowHint);
        channels.resize(720, 330);
        channels.move(0, 0);
        channels.show();
        channels.Strips()->UpdateFixtures();
        QVERIFY(QTest::qWaitForWindowExposed(&channels));
        // The window being exposed does not mean that layouts and paints still queued are done;
        // the extra turn of the event loop lets them settle before the labels are measured.
        QTest::qWait(50);
        const QStringList expected{"Dimmer", "Shutte", "Gobo w", "Red", "Green", "Blue"};
        for (int i = 0; i < expected.size(); ++i) {
            const CDmxSliderCtrl *pStrip = channels.Strips()->Strip(i);
            QCOMPARE(pStrip->Name(), expected.at(i));
            QVERIFY(pStrip->width() >= CDmxSliderCtrl::kWidth);
            const QStringList cut = CutTexts(pStrip->NameLabel());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        }
        // "Gobo wheel" is cut to six characters in the strip, so its tool tip holds the full name.
        // "Dimmer" has exactly six and gets no tool tip.
        QCOMPARE(channels.Strips()->Strip(2)->NameLabel()->toolTip(), QStringLiteral("Gobo wheel"));
        QVERIFY(channels.Strips()->Strip(0)->NameLabel()->toolTip().isEmpty());
        const QString strTag = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(!GdScreenShot(&channels, QStringLiteral("firstuse_channels_%1").arg(strTag)).isNull());

        unsigned char *pOutput = rig.show.OutputBuffer(0);
        pOutput[0] = 255;
        pOutput[1] = 128;
        CDMXLevelsDlg levels;
        levels.setWindowFlag(Qt::FramelessWindowHint);
        levels.move(0, 0);
        levels.show();
        QVERIFY(QTest::qWaitForWindowExposed(&levels));
        levels.UpdateLevels();
        QTest::qWait(50);
        QVERIFY(levels.LevelsWnd()->HasLabels());
        QVERIFY(!GdScreenShot(&levels, QStringLiteral("firstuse_levels_%1").arg(strTag)).isNull());
    }
};

QTEST_MAIN(ScrFirstUse)
#include "scr_firstuse.moc"
