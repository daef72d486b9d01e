/*
 * Drives the GIF editor with clicks and slider values and checks the channel levels at the far
 * end. A click selects a thumbnail, the selection signal carries its path, the effect takes that
 * path, the generator turns the GIF into steps, and a preview tick writes the current step to the
 * buffer that the tests read. The library is filled on disk before an editor opens over it. Ticks
 * are called by hand, so the checks do not wait for real time.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/sliderctrl.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixgifeffect.h"
#include "effects/gifeffectswnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/core/gifwriter.h"
#include "giflibrary.h"
#include "hostilepictures.h"
#include "matrixrig.h"

namespace {

// The GIF editor opened on the 8 x 4 matrix, over a library whose Particles
// folder holds six GIFs whose names sort differently by case.
struct SGifEditor
{
    // The files are added out of order, so a grid in name order cannot come from the order of
    // creation. A case-sensitive sort would give B, E, a, c, d, f.
    SGifEditor()
    {
        const QList<std::pair<QString, QColor>> files{
            {QStringLiteral("f.gif"), Qt::yellow}, {QStringLiteral("B.gif"), Qt::green},
            {QStringLiteral("a.gif"), Qt::red},    {QStringLiteral("c.gif"), Qt::blue},
            {QStringLiteral("E.gif"), Qt::cyan},   {QStringLiteral("d.gif"), Qt::magenta}};
        for (const auto &file : files)
            library.AddGif(QStringLiteral("Particles"), file.first, file.second);
        pRig = std::make_unique<CMatrixEditorRig<SGifWnd>>();
    }
    // The factory's signature with a picker the GIF editor does not use.
    struct SGifWnd : CGifEffectWnd
    {
        SGifWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey)
            : CGifEffectWnd(pGenerator, pMatrix, bGrey)
        {}
        CColorChooser *Chooser() const { return nullptr; }
    };
    CGifEffectWnd &Wnd() { return *pRig->pWnd; }
    CGifEffectsWnd *Particles() { return Wnd().LibraryTabs().at(0)->EffectsWnd(); }
    // The index is the place in name order, not in the list of files above: 0 is a.gif, 1 is
    // B.gif, 2 is c.gif and 4 is E.gif.
    CGifViewerCtrl *Thumb(int i) { return Particles()->Viewers().at(i); }
    int Generations() { return pRig->Generations(); }
    // Reads one channel of buffer 0. Pixel p of the matrix starts at 3 * p with red, then green
    // and blue, so the 32 pixels use addresses 0 to 95.
    int Work(int nAddress) { return pRig->rig.rig.Work(0, nAddress); }

    // Declared before the rig, so it is destroyed after it and the files outlast the editor that
    // plays them.
    CGifLibrary library;
    std::unique_ptr<CMatrixEditorRig<SGifWnd>> pRig;
};

// The frame colour of a thumbnail as it paints itself.
QColor FrameColour(CGifViewerCtrl *pThumb)
{
    // The thumbnail is 4 pixels larger each way than its 60 x 80 label, so x = 1 at half height
    // falls on the frame and not on the picture.
    return pThumb->grab().toImage().pixelColor(1, pThumb->height() / 2);
}

} // namespace

class TestGifEditor : public QObject
{
    Q_OBJECT

private slots:
    void libraryGridInNameOrder();
    void missingAndOddFoldersGiveEmptyTabs();
    void secondClickDoesNothing();
    void anotherThumbnailTakesTheFrame();
    void pickingGeneratesAndPlays();
    void beforeAPickNothingPlays();
    void thumbnailsWithinBounds_data();
    void thumbnailsWithinBounds();
    void saturationAndIntensityReapply();
    void speed_data();
    void speed();
    void opensFromThePane();
};

// Six thumbnails fill five columns and start a second row: f.gif at index 5 goes to row 5 / 5 = 1,
// column 5 % 5 = 0.
void TestGifEditor::libraryGridInNameOrder()
{
    SGifEditor editor;
    QTabWidget *pTabs = editor.Wnd().Tabs();
    QCOMPARE(pTabs->count(), 5);
    QCOMPARE(pTabs->width(), 382);
    const QStringList titles{"Particles", "Spirals", "Anim", "Neon", "Other"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(pTabs->tabText(i), titles.at(i));

    CGifEffectsWnd *pWnd = editor.Particles();
    const QStringList names{"a.gif", "B.gif", "c.gif", "d.gif", "E.gif", "f.gif"};
    QCOMPARE(pWnd->Viewers().size(), names.size());
    auto *pGrid = qobject_cast<QGridLayout *>(pWnd->layout());
    QVERIFY(pGrid);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(QFileInfo(pWnd->Paths().at(i)).fileName(), names.at(i));
        QVERIFY(QFileInfo(pWnd->Paths().at(i)).isAbsolute());
        CGifViewerCtrl *pThumb = pWnd->Viewers().at(i);
        QCOMPARE(pThumb->Index(), i);
        QCOMPARE(pThumb->size(), QSize(64, 84));
        QCOMPARE(pThumb->Label()->size(), QSize(60, 80));
        QVERIFY(!pThumb->IsSelected());
        // Qt leaves these untouched for an item that is not in the grid, so the -1 values make the
        // comparison fail instead of passing for row 0.
        int nRow = -1, nColumn = -1, nRowSpan = 0, nColumnSpan = 0;
        pGrid->getItemPosition(pGrid->indexOf(pThumb), &nRow, &nColumn, &nRowSpan, &nColumnSpan);
        QCOMPARE(nRow, i / 5);
        QCOMPARE(nColumn, i % 5);
    }
}

void TestGifEditor::missingAndOddFoldersGiveEmptyTabs()
{
    CGifLibrary library;
    // Files only, no links: a folder named like a GIF, a link to a real GIF
    // and a file of another kind are left out.
    const QString strReal = library.AddGif(QStringLiteral("Neon"), QStringLiteral("real.gif"), Qt::red);
    QVERIFY(!strReal.isEmpty());
    QDir().mkpath(library.Folder(QStringLiteral("Anim")) + QStringLiteral("/folder.gif"));
    QVERIFY(QFile::link(strReal, library.Folder(QStringLiteral("Anim")) + QStringLiteral("/link.gif")));
    QFile text(library.Folder(QStringLiteral("Anim")) + QStringLiteral("/notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();

    CMatrixEditorRig<SGifEditor::SGifWnd> rig;
    const QList<CGifEffectsTab *> &tabs = rig.pWnd->LibraryTabs();
    QCOMPARE(tabs.size(), 5);
    QCOMPARE(tabs.at(0)->EffectsWnd()->Viewers().size(), 0); // missing
    QCOMPARE(tabs.at(2)->EffectsWnd()->Viewers().size(), 0); // odd entries only
    // The real file is listed in its own folder, so the empty Anim tab comes from filtering and
    // not from a scan that finds nothing.
    QCOMPARE(tabs.at(3)->EffectsWnd()->Paths(), QStringList{strReal});
}

// Clicking the selected thumbnail again neither emits selChanged nor clears the selection, so two
// clicks leave one signal with the path of c.gif.
void TestGifEditor::secondClickDoesNothing()
{
    SGifEditor editor;
    QSignalSpy spy(editor.Particles(), &CGifEffectsWnd::selChanged);
    QTest::mouseClick(editor.Thumb(2), Qt::LeftButton);
    QTest::mouseClick(editor.Thumb(2), Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), editor.Particles()->Paths().at(2));
    QCOMPARE(editor.Particles()->Current(), editor.Thumb(2));
}

// Red marks the chosen thumbnail and grey 50 the others. Both are looked at after the second
// click, as the old frame has to be repainted as well as the new one.
void TestGifEditor::anotherThumbnailTakesTheFrame()
{
    SGifEditor editor;
    QTest::mouseClick(editor.Thumb(1), Qt::LeftButton);
    QCOMPARE(FrameColour(editor.Thumb(1)), QColor(255, 0, 0));
    QCOMPARE(FrameColour(editor.Thumb(4)), QColor(50, 50, 50));
    QTest::mouseClick(editor.Thumb(4), Qt::LeftButton);
    QCOMPARE(FrameColour(editor.Thumb(1)), QColor(50, 50, 50));
    QCOMPARE(FrameColour(editor.Thumb(4)), QColor(255, 0, 0));
    QVERIFY(!editor.Thumb(1)->IsSelected());
    QCOMPARE(editor.Particles()->Current(), editor.Thumb(4));
}

// Follows a pick to the channels. The click alone stores the path, generates once and starts the
// preview; the two GIF frames become two steps.
void TestGifEditor::pickingGeneratesAndPlays()
{
    SGifEditor editor;
    const int nBefore = editor.Generations();
    QTest::mouseClick(editor.Thumb(0), Qt::LeftButton); // a.gif, red then black
    QCOMPARE(editor.Wnd().Effect()->filePath, editor.Particles()->Paths().at(0));
    QCOMPARE(editor.Generations(), nBefore + 1);
    QCOMPARE(editor.pRig->Generator().stepCount, 2);
    QVERIFY(editor.Wnd().Preview()->IsRunning());

    // A tick of 0 ms writes the current step without moving on, so the loop finds the first frame,
    // all red, on the 32 pixels.
    editor.Wnd().PreviewTick(0);
    for (int p = 0; p < 8 * 4; ++p) {
        QCOMPARE(editor.Work(3 * p), 255);
        QCOMPARE(editor.Work(3 * p + 1), 0);
        QCOMPARE(editor.Work(3 * p + 2), 0);
    }

    // Another file replaces the steps: c.gif is blue.
    QTest::mouseClick(editor.Thumb(2), Qt::LeftButton);
    QCOMPARE(editor.Generations(), nBefore + 2);
    editor.Wnd().PreviewTick(0);
    QCOMPARE(editor.Work(0), 0);
    QCOMPARE(editor.Work(2), 255);
}

namespace {

// A GIF of one red 60 x 80 picture, its logical screen set to nWidth x
// nHeight afterwards: small on disk, large once decoded.
QByteArray GifOnScreen(int nWidth, int nHeight)
{
    QTemporaryDir dir;
    CGifWriter writer(60, 80, true);
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    writer.AddFrame(picture, 10);
    QFile file(dir.filePath(QStringLiteral("g.gif")));
    if (!writer.Save(file.fileName()) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray baGif = file.readAll();
    // In a GIF header, bytes 6 to 9 hold the logical screen's width and height, low byte first:
    // 5600 is 0x15E0, stored as E0 15. The picture inside keeps its own 60 x 80 size.
    baGif[6] = char(nWidth & 0xFF);
    baGif[7] = char(nWidth >> 8);
    baGif[8] = char(nHeight & 0xFF);
    baGif[9] = char(nHeight >> 8);
    return baGif;
}

} // namespace

// A library thumbnail never decodes more than it shows for as long as it
// plays: a GIF whose screen is larger than the thumbnail shows its first
// picture at the thumbnail's size, one above the bound or a file that is no
// GIF shows nothing.
void TestGifEditor::thumbnailsWithinBounds_data()
{
    QTest::addColumn<QByteArray>("baFile");
    QTest::addColumn<bool>("bPlays");
    // The size expected of a still picture; a default QSize means that the label has no pixmap.
    QTest::addColumn<QSize>("still");
    QTest::newRow("screen of the thumbnail's size plays") << GifOnScreen(60, 80) << true << QSize();
    QTest::newRow("matrix animation plays") << GifOnScreen(32, 16) << true << QSize();
    // Fitted into 60 x 80 with its shape kept, a square becomes 60 x 60.
    QTest::newRow("screen 5600 x 5600 shows a still") << GifOnScreen(5600, 5600) << false << QSize(60, 60);
    // At 60 wide the height would be 60 * 100 / 8192, about 0.7; the still is expected to keep 1
    // pixel rather than none.
    QTest::newRow("screen 8192 x 100 shows a still") << GifOnScreen(8192, 100) << false << QSize(60, 1);
    QTest::newRow("screen 9000 x 9000 shows nothing") << GifOnScreen(9000, 9000) << false << QSize();
    QTest::newRow("gzip SVG named .gif shows nothing")
        << Gzipped("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"80\"><rect width=\"60\" "
                   "height=\"80\" fill=\"red\"/></svg>")
        << false << QSize();
    // At 60 x 80 it would fit, so its format alone keeps it out.
    QTest::newRow("PNG named .gif shows nothing") << [] {
        QByteArray baPng;
        QBuffer buffer(&baPng);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(&buffer, "PNG");
        return baPng;
    }() << false << QSize();
}

void TestGifEditor::thumbnailsWithinBounds()
{
    QFETCH(QByteArray, baFile);
    QFETCH(bool, bPlays);
    QFETCH(QSize, still);
    QVERIFY(!baFile.isEmpty());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("thumb.gif")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(baFile), baFile.size());
    file.close();

    CGifViewerCtrl thumb(0, file.fileName());
    thumb.show();
    QCOMPARE(thumb.Movie() != nullptr, bPlays);
    if (bPlays) {
        QCOMPARE(thumb.Movie()->state(), QMovie::Running);
        QVERIFY(thumb.Movie()->scaledSize().width() <= 60 && thumb.Movie()->scaledSize().height() <= 80);
    }
    const QPixmap pixmap = thumb.Label()->pixmap();
    // A null pixmap measures 0 x 0 while a default QSize is -1 x -1, so the two are matched by
    // hand.
    QCOMPARE(pixmap.isNull() ? QSize() : pixmap.size(), still);
    // Hidden and shown again without a movie does nothing.
    thumb.hide();
    thumb.show();
}

// Without a file there are no steps. Ticks have to cope with a count of 0 and leave the 96
// channels dark, while the fixtures window is locked already.
void TestGifEditor::beforeAPickNothingPlays()
{
    SGifEditor editor;
    QCOMPARE(editor.pRig->Generator().stepCount, 0);
    QCOMPARE(editor.Generations(), 0);
    for (int i = 0; i < 5; ++i)
        editor.Wnd().PreviewTick(40);
    for (int a = 0; a < 8 * 4 * 3; ++a)
        QCOMPARE(editor.Work(a), 0);
    QVERIFY(editor.pRig->rig.Show().IsFixturesWindowLocked());
}

// Both sliders act on the steps that exist: the generation count taken after the click stays the
// same.
void TestGifEditor::saturationAndIntensityReapply()
{
    SGifEditor editor;
    QTest::mouseClick(editor.Thumb(0), Qt::LeftButton);
    const int nBefore = editor.Generations();
    editor.Wnd().IntensityCtrl()->SetValue(50);
    QCOMPARE(editor.Wnd().Effect()->intensity, 50);
    editor.Wnd().PreviewTick(0);
    // Half of 255 is 127.5, cut to 127.
    QCOMPARE(editor.Work(0), 127);
    editor.Wnd().SaturationCtrl()->SetValue(40);
    QCOMPARE(editor.Wnd().Effect()->saturation, 40);
    QCOMPARE(editor.Generations(), nBefore);
}

// Both rows fit 400 / speed: 400 / 10 = 40 and 400 / 1 = 400 ms for a step.
void TestGifEditor::speed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("period");
    QTest::newRow("fastest") << 10 << 40;
    QTest::newRow("slowest") << 1 << 400;
}

// The start value 8 differs from both rows, so each makes a real change. The new period has to
// reach the preview that is already running as well as the effect.
void TestGifEditor::speed()
{
    QFETCH(int, speed);
    QFETCH(int, period);
    SGifEditor editor;
    QCOMPARE(editor.Wnd().SpeedCtrl()->GetValue(), 8);
    QTest::mouseClick(editor.Thumb(0), Qt::LeftButton);
    const int nBefore = editor.Generations();
    editor.Wnd().SpeedCtrl()->SetValue(speed);
    QCOMPARE(editor.Wnd().Effect()->period, period);
    QCOMPARE(editor.Wnd().Preview()->StepDuration(), period);
    QCOMPARE(editor.Generations(), nBefore);
}

// Opens the editor from the pane's list instead of constructing it. The pane's generator must
// point at the very effect the editor changes, or edits would go to a different object.
void TestGifEditor::opensFromThePane()
{
    CGifLibrary library;
    // The folder is Others although the tab is titled Other; it is the last tab, number 4.
    library.AddGif(QStringLiteral("Others"), QStringLiteral("one.gif"), Qt::green);
    CEffectsRig rig;
    CShowBuilder &b = rig.Builder();
    rig.rig.Scene(QStringLiteral("S"));
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 8, 4, 0, 0);
    rig.Select(pMatrix->fixtures, pMatrix);
    CEffectsWnd pane;
    pane.UpdateEffectsList();
    pane.OnSelChanged(pane.ItemOfCode(kEffectMatrixGif));
    auto *pEditor = qobject_cast<CGifEffectWnd *>(pane.Editor());
    QVERIFY(pEditor);
    QCOMPARE(pane.Generator().effect, static_cast<CEffect *>(pEditor->Effect()));
    QCOMPARE(pEditor->LibraryTabs().at(4)->EffectsWnd()->Viewers().size(), 1);
}

QTEST_MAIN(TestGifEditor)
#include "tst_gifeditor.moc"
