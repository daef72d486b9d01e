/*
 * Makes a short AVI clip with gst-launch-1.0 and runs it through the media editor, to check that
 * playing, recording and step building work together. A timer drives the editor's preview and
 * copies the recorded frames while the recording lasts; the copies are then compared with the
 * generator's step count and the effect's frame size. The temporary directory is declared before
 * the editor, so the clip outlives the player that reads it.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "effects/core/effectgenerator.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/mediaeffectwnd.h"
#include "matrixrig.h"

namespace {

// The factory's signature with a picker the media editor does not use.
struct SMediaWnd : CMediaEffectWnd
{
    SMediaWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey)
        : CMediaEffectWnd(pGenerator, pMatrix, bGrey)
    {}
    CColorChooser *Chooser() const { return nullptr; }
};

// Stops at the first pixel whose grey value is above 16, so near-black noise still counts as
// black. An image without pixels counts as black too.
bool AllBlack(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) > 16)
                return false;
    return true;
}

} // namespace

// Real video through the program's own player: a clip made here with the
// GStreamer test source is played, recorded and turned into steps.
class TestMediaVideo : public QObject
{
    Q_OBJECT

private slots:
    void recordsARealClip();
};

void TestMediaVideo::recordsARealClip()
{
    const QString strLaunch = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (strLaunch.isEmpty())
        QSKIP("gst-launch-1.0 is missing: install gstreamer1.0-tools to make the test clip");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strClip = dir.filePath(QStringLiteral("clip.avi"));
    QProcess launch;
    // 50 buffers at 25 frames a second give two seconds of video.
    launch.start(strLaunch,
                 {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=50"),
                  QStringLiteral("!"), QStringLiteral("video/x-raw,width=160,height=120,framerate=25/1"),
                  QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"), QStringLiteral("avimux"),
                  QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + strClip});
    QVERIFY(launch.waitForFinished(60000));
    QCOMPARE(launch.exitCode(), 0);
    QVERIFY(QFileInfo(strClip).size() > 0);

    CMatrixEditorRig<SMediaWnd> rig;
    CMediaEffectWnd &editor = *rig.pWnd;
    editor.resize(800, 420);
    editor.show();
    // The path has to be set first: LoadMedia takes no argument.
    editor.Effect()->mediaPath = strClip;
    editor.LoadMedia();
    QVERIFY(editor.IsPlaying());
    editor.RecordAction()->trigger();
    QVERIFY(editor.IsRecording());

    // The show's tick, and what was recorded up to the last one.
    QList<QImage> captured;
    QTimer tick;
    connect(&tick, &QTimer::timeout, &editor, [&] {
        editor.PreviewTick(CMediaEffectWnd::kGrabPeriod);
        // Copied only while recording, so the last list survives if the recording ends by itself
        // between two ticks.
        if (editor.IsRecording())
            captured = editor.Effect()->recordedFrames;
    });
    tick.start(CMediaEffectWnd::kGrabPeriod);
    // Ends at ten frames or when the recording stops by itself, whichever comes first.
    QTRY_VERIFY_WITH_TIMEOUT(captured.size() >= 10 || !editor.IsRecording(), 30000);
    tick.stop();
    if (editor.IsRecording())
        editor.Stop();
    QVERIFY(!editor.IsRecording());
    QVERIFY(!editor.IsPlaying());

    QVERIFY2(!captured.isEmpty(), "no picture came through the video sink");
    // One step for each recorded frame.
    QCOMPARE(rig.Generator().stepCount, int(captured.size()));
    const QSize size(editor.Effect()->frameWidth, editor.Effect()->frameHeight);
    for (const QImage &image : std::as_const(captured))
        QCOMPARE(image.size(), size);
    QVERIFY(!std::all_of(captured.begin(), captured.end(), AllBlack));
    // A clip at 25 frames a second has 1000 / 25 = 40 ms a frame.
    QCOMPARE(editor.Effect()->period, 40);
}

QTEST_MAIN(TestMediaVideo)
#include "tst_mediavideo.moc"
