/*
 * Runs the media editor against a scripted video source, so that loading, playing, recording and
 * stopping can be checked without a real player. A path's suffix decides between picture, GIF and
 * video; pictures and GIFs generate on loading, while a video generates when its recording ends.
 * Time is passed in by hand through PreviewTick, which makes the number of recorded frames exact.
 * Further tests cover the picture's fitting rectangle and painting, and the sampling of raw video
 * frames against Qt's own conversion.
 */
#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QToolBar>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QtTest>
#include <cstdlib>

#include "widgets/sliderctrl.h"
#include "widgets/timewidget.h"
#include "effects/core/effect.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pictureviewer.h"
#include "fakeframesource.h"
#include "fifowatchdog.h"
#include "matrixrig.h"
#include "model/profile/programfolder.h"
#include "scriptedprompts.h"

namespace {

// The factory's signature with a picker the media editor does not use.
struct SMediaWnd : CMediaEffectWnd
{
    // Takes the picker just to match the call the rig makes, and drops it.
    SMediaWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey)
        : CMediaEffectWnd(pGenerator, pMatrix, bGrey)
    {}
    // There are no colour swatches here, so a caller gets null and must not use the result
    // unchecked.
    CColorChooser *Chooser() const { return nullptr; }
};

// The media editor on the 8 x 4 matrix with scripted video sources.
struct SEditor
{
    // The factory is set before the window exists, so whatever source the window asks for is a
    // scripted one. That order is why the rig is a pointer filled in the body and not a plain
    // member.
    SEditor()
    {
        CMediaFrameSource::SetFactory([](QWidget *pParent) { return new CFakeFrameSource(pParent); });
        pRig = std::make_unique<CMatrixEditorRig<SMediaWnd>>();
    }
    // The window goes first, while its factory is still in place. Left to the member's own
    // destructor, it would go after the factory was cleared. The factory is shared by the whole
    // process, so clearing it keeps one test's script out of the next.
    ~SEditor()
    {
        pRig.reset();
        CMediaFrameSource::SetFactory({});
    }
    CMediaEffectWnd &Wnd() { return *pRig->pWnd; }
    CMatrixMediaEffect *Effect() { return Wnd().Effect(); }
    int Generations() { return pRig->Generations(); }
    // Skips the file dialog: the path is put into the effect, and LoadMedia reads it from there,
    // so the order of the two lines matters.
    void Load(const QString &strPath)
    {
        Effect()->mediaPath = strPath;
        Wnd().LoadMedia();
    }
    // The cast holds because the factory makes no other type. Without a video the result is null,
    // which callers use as a test.
    CFakeFrameSource *Video() { return static_cast<CFakeFrameSource *>(Wnd().VideoSource()); }
    // Ticks until n more frames are recorded (or recording ends).
    void Record(int nFrames)
    {
        // One tick of the grab period yields one frame. The second condition ends the loop as soon
        // as recording stops, so asking for more frames than the limit does no harm.
        for (int i = 0; i < nFrames && Wnd().IsRecording(); ++i)
            Wnd().PreviewTick(CMediaEffectWnd::kGrabPeriod);
    }
    bool ToolBarHolds(QWidget *pWidget) { return pWidget && Wnd().ToolBar()->isAncestorOf(pWidget); }

    std::unique_ptr<CMatrixEditorRig<SMediaWnd>> pRig;
};

// A video file the fake frame source plays: only a regular file is handed
// to a player at all.
QString ClipPath(const QString &strName = QStringLiteral("clip.avi"))
{
    // Static, so the directory and the paths handed out stay valid until the program ends; a local
    // one would delete the clip on return.
    static QTemporaryDir dir;
    const QString strPath = dir.filePath(strName);
    QFile file(strPath);
    // An empty file will do, since the scripted source never decodes it. It is created on the
    // first request and reused afterwards.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    return strPath;
}

} // namespace

class TestMediaEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensOnAnEmptyPicture();
    void kindBySuffix_data();
    void kindBySuffix();
    void fifoMediaIsNotOpened_data();
    void fifoMediaIsNotOpened();
    void gifAfterVideoDropsTheTransport();
    void openAnswersAndCancel();
    void fitKeepsTheAspect_data();
    void fitKeepsTheAspect();
    void frameSizeFollowsTheView_data();
    void frameSizeFollowsTheView();
    void recordingStopsAtTheLimit();
    void recordWhilePausedStaysPaused();
    void stopWhileStoppedDoesNothing();
    void playerErrorEndsTheRecording();
    void intensityAndSaturationReapply();
    void speedSetsThePeriod();
    void opensFromThePane();
    void sampleMatchesTheFullConversion_data();
    void sampleMatchesTheFullConversion();
};

// With no media yet, the transport actions are hidden and nothing has been generated, unlike the
// matrix animation editor, which generates on opening.
void TestMediaEditor::opensOnAnEmptyPicture()
{
    SEditor editor;
    QCOMPARE(editor.pRig->Generator().effect, static_cast<CEffect *>(editor.Effect()));
    QVERIFY(editor.Wnd().PictureViewer());
    QVERIFY(editor.Wnd().PictureViewer()->PicturePath().isEmpty());
    QCOMPARE(editor.Wnd().ToolBar()->width(), 382);
    QVERIFY(editor.Wnd().OpenAction()->isVisible());
    QVERIFY(!editor.Wnd().PlayAction()->isVisible());
    QVERIFY(!editor.Wnd().RecordAction()->isVisible());
    QVERIFY(editor.Wnd().RecordAction()->isCheckable());
    QVERIFY(!editor.Wnd().StopAction()->isVisible());
    // Speed 8 stands for a period of 120 if the pairs checked in speedSetsThePeriod are continued:
    // (11 - 8) * 40.
    QCOMPARE(editor.Wnd().SpeedCtrl()->GetValue(), 8);
    QCOMPARE(editor.Generations(), 0);
    QVERIFY(editor.pRig->rig.Show().IsFixturesWindowLocked());
}

// A FIFO named as a picture, GIF or video must not hold the editor.
void TestMediaEditor::fifoMediaIsNotOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "pipe.png";
    QTest::newRow("gif") << "pipe.gif";
    QTest::newRow("video") << "pipe.avi";
}

// Opening a FIFO for reading blocks until a writer appears, so a loader that trusts the suffix
// would hang here. The watchdog must not have fired by the end.
void TestMediaEditor::fifoMediaIsNotOpened()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CFifoWatchdog fifo(dir.filePath(name));
    // Without a real pipe the test would pass for the wrong reason.
    QVERIFY(fifo.Made());
    SEditor editor;
    editor.Load(dir.filePath(name));
    // A video source may have been created for the suffix, but then it must not have been given
    // the path. For the picture and GIF rows there is none.
    if (editor.Video())
        QVERIFY(editor.Video()->strFile.isEmpty());
    QVERIFY(!fifo.Fired());
}

// The kinds are 0 for a picture, 1 for a GIF and 2 for a video. Upper-case suffixes count the
// same, and an unknown one falls back to picture.
void TestMediaEditor::kindBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::newRow("upper-case JPG") << "a.JPG" << 0;
    QTest::newRow("png") << "b.png" << 0;
    QTest::newRow("bmp") << "c.bmp" << 0;
    QTest::newRow("gif") << "d.gif" << 1;
    QTest::newRow("upper-case AVI") << "e.AVI" << 2;
    QTest::newRow("anything else is a picture") << "f.txt" << 0;
}

void TestMediaEditor::kindBySuffix()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    SEditor editor;
    // A video needs an existing regular file to get as far as the player. For the other kinds the
    // name alone decides, so nothing is created.
    const QString strPath = kind == 2 ? ClipPath(name) : QDir::temp().filePath(name);
    editor.Load(strPath);
    QCOMPARE(editor.Effect()->mediaKind, kind);
    // Exactly one of the three views exists at a time; the others must be null.
    QCOMPARE(editor.Wnd().PictureViewer() != nullptr, kind == 0);
    QCOMPARE(editor.Wnd().GifLabel() != nullptr, kind == 1);
    QCOMPARE(editor.Wnd().VideoSource() != nullptr, kind == 2);
    QCOMPARE(editor.Wnd().PlayAction()->isVisible(), kind == 2);
    if (kind == 2) {
        // A video plays at once; frames come only from recording.
        QCOMPARE(editor.Video()->strFile, strPath);
        QVERIFY(editor.Video()->bRunning);
        QVERIFY(editor.Wnd().IsPlaying());
        QVERIFY(editor.Wnd().StopAction()->isEnabled());
        QCOMPARE(editor.Generations(), 0);
    } else {
        // A missing file generates nothing usable but must not fail.
        QCOMPARE(editor.Generations(), 1);
    }
}

// Changing from video to GIF must take down the seek slider, the time display and the source, and
// hide the actions that belong to them.
void TestMediaEditor::gifAfterVideoDropsTheTransport()
{
    SEditor editor;
    editor.Load(ClipPath());
    // A QPointer turns null when its object is destroyed. That shows the widgets are really
    // deleted, and by the time Load returns, where a plain pointer would dangle.
    QPointer<QSlider> pSeek = editor.Wnd().SeekSlider();
    QPointer<CTimeWidget> pTime = editor.Wnd().TimeDisplay();
    QVERIFY(editor.ToolBarHolds(pSeek));
    QVERIFY(editor.ToolBarHolds(pTime));
    QVERIFY(editor.Wnd().RecordAction()->isVisible());
    QVERIFY(editor.Wnd().StopAction()->isVisible());

    editor.Load(QStringLiteral("/nowhere/anim.gif"));
    QVERIFY(pSeek.isNull());
    QVERIFY(pTime.isNull());
    QVERIFY(!editor.Wnd().SeekSlider());
    QVERIFY(!editor.Wnd().TimeDisplay());
    QVERIFY(!editor.Wnd().VideoSource());
    QVERIFY(!editor.Wnd().PlayAction()->isVisible());
    QVERIFY(!editor.Wnd().RecordAction()->isVisible());
    QVERIFY(!editor.Wnd().StopAction()->isVisible());
    QVERIFY(editor.Wnd().GifLabel());
    QVERIFY(!editor.Wnd().IsPlaying());
}

// Two answers are queued and used in order: first a path, then a cancel. The cancel must leave
// path, view and generation count as the first answer made them.
void TestMediaEditor::openAnswersAndCancel()
{
    SEditor editor;
    CScriptedPrompts prompts;
    const QString strPath = QDir::temp().filePath(QStringLiteral("still.png"));
    prompts.AnswerOpenFileName(QStringLiteral("Open media"), strPath);
    prompts.AnswerCancel(EPromptKind::OpenFileName, QStringLiteral("Open media"));

    editor.Wnd().OpenAction()->trigger();
    QCOMPARE(editor.Effect()->mediaPath, strPath);
    QCOMPARE(editor.Wnd().PictureViewer()->PicturePath(), strPath);
    QCOMPARE(editor.Generations(), 1);
    // Kept to show that a cancel does not rebuild the view: the very same object must still be
    // there.
    CPictureViewer *pViewer = editor.Wnd().PictureViewer();

    editor.Wnd().OpenAction()->trigger();
    QCOMPARE(editor.Effect()->mediaPath, strPath);
    QCOMPARE(editor.Wnd().PictureViewer(), pViewer);
    QCOMPARE(editor.Generations(), 1);
    QCOMPARE(prompts.UnusedAnswers(), 0);
    QCOMPARE(prompts.Questions().size(), 2);
    // The start folder is the literal Media folder of the program folder.
    QCOMPARE(prompts.Questions().at(0).strText, CProgramFolder::Path() + QStringLiteral("/Media"));
    QCOMPARE(prompts.Questions().at(0).strDetail, QStringLiteral("Media files (*.jpg *.bmp *.png *.gif *.avi)"));
}

// The picture grows until one side fits, and the rest is split evenly with fractions dropped. A
// 100 x 50 picture in 382 x 286 becomes 191 high, and (286 - 191) / 2 = 47.5 gives top 47. A 50 x
// 100 one becomes 143 wide, and (382 - 143) / 2 = 119.5 gives left 119. An empty picture gives an
// empty rectangle.
void TestMediaEditor::fitKeepsTheAspect_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("wide picture") << QSize(382, 286) << QSize(100, 50) << QRect(0, 47, 382, 191);
    QTest::newRow("tall picture") << QSize(382, 286) << QSize(50, 100) << QRect(119, 0, 143, 286);
    QTest::newRow("same aspect") << QSize(200, 100) << QSize(20, 10) << QRect(0, 0, 200, 100);
    QTest::newRow("empty picture") << QSize(382, 286) << QSize(0, 0) << QRect();
}

void TestMediaEditor::fitKeepsTheAspect()
{
    QFETCH(QSize, widget);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    QCOMPARE(CPictureViewer::FitRect(widget, picture), expected);
    if (picture.isEmpty())
        return;

    // Painted: the picture inside the rectangle, grey around it.
    QTemporaryDir dir;
    // PNG is lossless, so the red read back can be compared exactly.
    const QString strPath = dir.filePath(QStringLiteral("p.png"));
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(strPath));
    CPictureViewer viewer;
    viewer.resize(widget);
    viewer.SetPicture(strPath);
    const QImage shot = viewer.grab().toImage();
    QCOMPARE(shot.pixelColor(expected.center()), QColor(Qt::red));
    // The margin exists on one axis at most, so each check runs just where there is one. It looks
    // two pixels outside the picture to keep clear of the edge.
    if (expected.top() > 0)
        QCOMPARE(shot.pixelColor(widget.width() / 2, expected.top() - 2), QColor(100, 100, 100));
    if (expected.left() > 0)
        QCOMPARE(shot.pixelColor(expected.left() - 2, widget.height() / 2), QColor(100, 100, 100));
    // The right-hand edge has its own lighter grey. In the row where the picture fills the whole
    // widget this also shows that the edge is painted over the picture.
    QCOMPARE(shot.pixelColor(widget.width() - 1, 3), QColor(160, 160, 160));
}

// The longer side of the view becomes 100 and the other follows, rounded down: 286 * 100 / 382 =
// 74.8 gives 74, and 200 * 100 / 300 = 66.6 gives 66.
void TestMediaEditor::frameSizeFollowsTheView_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("wider than high") << QSize(382, 286) << QSize(100, 74);
    QTest::newRow("higher than wide") << QSize(200, 300) << QSize(66, 100);
}

void TestMediaEditor::frameSizeFollowsTheView()
{
    QFETCH(QSize, view);
    QFETCH(QSize, frame);
    SEditor editor;
    editor.Load(ClipPath());
    // The view gets its size before recording starts, so that the frames are grabbed in that
    // shape.
    editor.Video()->View()->setFixedSize(view);
    editor.Wnd().RecordAction()->trigger();
    QVERIFY(editor.Wnd().IsRecording());
    QVERIFY(editor.Wnd().RecordAction()->isChecked());
    editor.Record(3);
    QCOMPARE(editor.Effect()->recordedFrames.size(), 3);
    for (const QImage &image : editor.Effect()->recordedFrames)
        QCOMPARE(image.size(), frame);
}

// Reaching the limit has to act like a stop: the player halts, the frames are generated once, and
// buttons, speed and time display return to rest.
void TestMediaEditor::recordingStopsAtTheLimit()
{
    SEditor editor;
    editor.Load(ClipPath());
    editor.Wnd().RecordAction()->trigger();
    // Ticks shorter than the grab period add up to one frame.
    editor.Wnd().PreviewTick(25);
    // The first 25 is less than a grab period and must be remembered; the second brings the sum to
    // 50, enough for one frame.
    QCOMPARE(editor.Effect()->recordedFrames.size(), 0);
    editor.Wnd().PreviewTick(25);
    QCOMPARE(editor.Effect()->recordedFrames.size(), 1);

    const int nBefore = editor.Generations();
    editor.Record(CMediaEffectWnd::kMaxFrames + 10);
    QVERIFY(!editor.Wnd().IsRecording());
    QVERIFY(!editor.Wnd().IsPlaying());
    // One frame was taken above and up to ten more than the limit are asked for here, so an exact
    // match shows that grabbing ended at the limit.
    QCOMPARE(editor.Video()->nTaken, CMediaEffectWnd::kMaxFrames);
    QVERIFY(!editor.Video()->bRunning);
    QCOMPARE(editor.Generations(), nBefore + 1);
    QCOMPARE(editor.pRig->Generator().stepCount, CMediaEffectWnd::kMaxFrames);
    // Finished recordings play at 40 a step, and the slider follows: (11 - 10) * 40.
    QCOMPARE(editor.Effect()->period, 40);
    QCOMPARE(editor.Wnd().SpeedCtrl()->GetValue(), 10);
    QCOMPARE(editor.Wnd().Preview()->StepDuration(), 40);
    QVERIFY(!editor.Wnd().RecordAction()->isChecked());
    QVERIFY(!editor.Wnd().StopAction()->isEnabled());
    QCOMPARE(editor.Wnd().TimeDisplay()->Time(), 0);
}

// Recording and playing are separate states. Frames are grabbed on ticks even from a paused
// player, and starting to record must not set it running, which the unchanged play count proves.
void TestMediaEditor::recordWhilePausedStaysPaused()
{
    SEditor editor;
    editor.Load(ClipPath());
    editor.Wnd().PlayAction()->trigger(); // pause
    QVERIFY(editor.Wnd().IsPaused());
    QVERIFY(!editor.Video()->bRunning);
    const int nPlays = editor.Video()->nPlays;

    editor.Wnd().RecordAction()->trigger();
    QVERIFY(editor.Wnd().IsRecording());
    QVERIFY(editor.Wnd().IsPaused());
    QVERIFY(!editor.Video()->bRunning);
    QCOMPARE(editor.Video()->nPlays, nPlays);
    editor.Record(2);
    QCOMPARE(editor.Effect()->recordedFrames.size(), 2);

    // Recording again while recording changes nothing.
    editor.Wnd().RecordAction()->trigger();
    QCOMPARE(editor.Effect()->recordedFrames.size(), 2);
    // Triggering a checkable action flips its check mark, so the button must be put back to match
    // the recording that goes on.
    QVERIFY(editor.Wnd().RecordAction()->isChecked());
}

void TestMediaEditor::stopWhileStoppedDoesNothing()
{
    SEditor editor;
    editor.Load(ClipPath());
    editor.Wnd().StopAction()->trigger();
    QVERIFY(!editor.Wnd().IsPlaying());
    // Read after the real stop, so a second one that reached the player or generated again would
    // raise a count.
    const int nStops = editor.Video()->nStops;
    const int nGenerations = editor.Generations();
    editor.Wnd().Stop();
    QCOMPARE(editor.Video()->nStops, nStops);
    QCOMPARE(editor.Generations(), nGenerations);

    // Without a video, Play and Record do nothing either.
    editor.Load(QStringLiteral("/nowhere/still.png"));
    // With a picture loaded there is no source to drive, so this must return without touching one.
    editor.Wnd().Play();
    editor.Wnd().RecordAction()->trigger();
    QVERIFY(!editor.Wnd().IsPlaying());
    QVERIFY(!editor.Wnd().IsRecording());
    QVERIFY(!editor.Wnd().RecordAction()->isChecked());
}

// A failing player ends the recording the way a stop does: the five frames taken so far are kept
// and generated, not thrown away.
void TestMediaEditor::playerErrorEndsTheRecording()
{
    SEditor editor;
    editor.Load(ClipPath());
    editor.Wnd().RecordAction()->trigger();
    editor.Record(5);
    const int nBefore = editor.Generations();
    editor.Video()->Fail();
    QVERIFY(!editor.Wnd().IsRecording());
    QVERIFY(!editor.Wnd().IsPlaying());
    QCOMPARE(editor.Generations(), nBefore + 1);
    QCOMPARE(editor.pRig->Generator().stepCount, 5);
    // Nothing more is recorded.
    editor.Record(3);
    // Record finds recording over and makes no tick, so the source has still handed out five.
    QCOMPARE(editor.Video()->nTaken, 5);
}

void TestMediaEditor::intensityAndSaturationReapply()
{
    SEditor editor;
    editor.Load(ClipPath());
    editor.Wnd().RecordAction()->trigger();
    editor.Record(4);
    editor.Wnd().Stop();
    // Read after Stop, which generates from the four frames. From here on both sliders work on
    // those frames, without a new generation and with the step count unchanged.
    const int nBefore = editor.Generations();
    editor.Wnd().IntensityCtrl()->SetValue(40);
    QCOMPARE(editor.Effect()->intensity, 40);
    editor.Wnd().SaturationCtrl()->SetValue(30);
    QCOMPARE(editor.Effect()->saturation, 30);
    QCOMPARE(editor.Generations(), nBefore);
    QCOMPARE(editor.pRig->Generator().stepCount, 4);
}

// Needs no media: the period goes straight to effect and preview. The slider's ends give (11 - 1)
// * 40 = 400 and (11 - 10) * 40 = 40.
void TestMediaEditor::speedSetsThePeriod()
{
    SEditor editor;
    const int nBefore = editor.Generations();
    editor.Wnd().SpeedCtrl()->SetValue(1);
    QCOMPARE(editor.Effect()->period, 400);
    QCOMPARE(editor.Wnd().Preview()->StepDuration(), 400);
    editor.Wnd().SpeedCtrl()->SetValue(10);
    QCOMPARE(editor.Effect()->period, 40);
    QCOMPARE(editor.Generations(), nBefore);
}

void TestMediaEditor::opensFromThePane()
{
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 8, 4, 0, 0);
    rig.Select(pMatrix->fixtures, pMatrix);
    CEffectsWnd pane;
    pane.UpdateEffectsList();
    pane.OnSelChanged(pane.ItemOfCode(kEffectMatrixMedia));
    auto *pEditor = qobject_cast<CMediaEffectWnd *>(pane.Editor());
    QVERIFY(pEditor);
    QCOMPARE(pane.Generator().effect, static_cast<CEffect *>(pEditor->Effect()));
    QCOMPARE(pEditor->Effect()->rows, 4);
    QCOMPARE(pEditor->Effect()->columns, 8);
}

// Chroma 128 is neutral and gives greys; 90 and 200 move away from it and give colour, where a
// wider difference is allowed. The format is carried as an int and cast back in the test.
void TestMediaEditor::sampleMatchesTheFullConversion_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("planar grey ramp") << int(QVideoFrameFormat::Format_YUV420P) << 128 << 128 << 6;
    QTest::newRow("semi-planar grey ramp") << int(QVideoFrameFormat::Format_NV12) << 128 << 128 << 6;
    QTest::newRow("planar colour ramp") << int(QVideoFrameFormat::Format_YUV420P) << 90 << 200 << 30;
    QTest::newRow("semi-planar colour ramp") << int(QVideoFrameFormat::Format_NV12) << 90 << 200 << 30;
}

void TestMediaEditor::sampleMatchesTheFullConversion()
{
    QFETCH(int, format);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(int, tolerance);
    // 640 x 480 with a horizontal ramp of light and one chroma everywhere.
    QVideoFrame frame(QVideoFrameFormat(QSize(640, 480), QVideoFrameFormat::PixelFormat(format)));
    // The planes can be written only while the frame is mapped; bits() has no memory to point to
    // otherwise.
    QVERIFY(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 480; ++y) {
        // Lines are found by bytesPerLine and not by the width, as a line may be padded at its
        // end.
        uchar *pLine = frame.bits(0) + y * frame.bytesPerLine(0);
        // The ramp runs over the video range of luma: x = 0 gives 16, x = 320 gives 16 + 109 =
        // 125, and x = 639 gives 235.
        for (int x = 0; x < 640; ++x)
            pLine[x] = static_cast<uchar>(16 + x * 219 / 639);
    }
    // Both formats store chroma at half the width and half the height, hence 320 x 240.
    for (int y = 0; y < 240; ++y) {
        uchar *pU = frame.bits(1) + y * frame.bytesPerLine(1);
        for (int x = 0; x < 320; ++x) {
            // NV12 holds U and V as alternating bytes in one plane, while YUV420P has a plane for
            // each.
            if (format == QVideoFrameFormat::Format_NV12) {
                pU[2 * x] = static_cast<uchar>(u);
                pU[2 * x + 1] = static_cast<uchar>(v);
            } else {
                pU[x] = static_cast<uchar>(u);
                frame.bits(2)[y * frame.bytesPerLine(2) + x] = static_cast<uchar>(v);
            }
        }
    }
    // Writing ends here, before the frame is read by the two conversions.
    frame.unmap();

    const QImage sampled = CMediaFrameSource::Sample(frame, QSize(100, 74));
    QCOMPARE(sampled.size(), QSize(100, 74));
    // The aspect is ignored because 640 x 480 would scale to 100 x 75, and the pixels can be
    // compared only at equal size.
    const QImage full = frame.toImage().scaled(100, 74, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A grid of 11 rows by 34 columns is compared, from edge to edge across the ramp.
    for (int y = 0; y < 74; y += 7) {
        for (int x = 0; x < 100; x += 3) {
            const QColor a = sampled.pixelColor(x, y);
            const QColor b = full.pixelColor(x, y);
            QVERIFY2(std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
                         std::abs(a.blue() - b.blue()) <= tolerance,
                     qPrintable(QStringLiteral("(%1, %2): %3 against %4").arg(x).arg(y).arg(a.name(), b.name())));
        }
    }
    // An invalid frame gives no picture.
    QVERIFY(CMediaFrameSource::Sample(QVideoFrame(), QSize(100, 74)).isNull());
}

QTEST_MAIN(TestMediaEditor)
#include "tst_mediaeditor.moc"
