/*
 * Checks the GIF editor's thumbnails and preview by the pixels of its screenshots. The first case
 * uses a small library of plain colours, where picking one thumbnail has a known result in the
 * frames and in the preview. The second runs the generator program and looks at every tab of the
 * library it writes. In both, the GIF files must be in place before the rig builds the editor.
 */
#include <QtTest>

#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include "effects/core/effectgenerator.h"
#include "effects/gifeffectswnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/matrixpreviewwnd.h"
#include "giflibrary.h"
#include "matrixrig.h"
#include "model/profile/programfolder.h"
#include "screenshot.h"
#include "testpath.h"

namespace {

// The factory's signature with a picker the GIF editor does not use.
struct SGifWnd : CGifEffectWnd
{
    SGifWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey)
        : CGifEffectWnd(pGenerator, pMatrix, bGrey)
    {}
};

} // namespace

class ScrGifEditor : public QObject
{
    Q_OBJECT

private slots:
    void libraryWithOnePicked();
    void shippedLibraryInEveryTab();
};

void ScrGifEditor::libraryWithOnePicked()
{
    // Declared ahead of the rig, so the library is there when the editor is built and, as locals
    // die in reverse order, is still there when the editor goes.
    CGifLibrary library;
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white};
    for (int i = 0; i < colours.size(); ++i)
        QVERIFY(
            !library.AddGif(QStringLiteral("Particles"), QStringLiteral("gif%1.gif").arg(i), colours.at(i)).isEmpty());
    CMatrixEditorRig<SGifWnd> rig;
    CGifEffectWnd &editor = *rig.pWnd;
    editor.resize(760, 420);
    CGifEffectsWnd *pParticles = editor.LibraryTabs().at(0)->EffectsWnd();
    // gif2 is blue, then black.
    QTest::mouseClick(pParticles->Viewers().at(2), Qt::LeftButton);
    // The tick passes 0 and the checks expect the first picture, blue. The black second picture
    // would not add a single pixel to nBlue.
    editor.PreviewTick(0);
    QApplication::processEvents();

    const QImage shot = GdScreenShot(&editor, QStringLiteral("scr_gifeditor"));
    QVERIFY(!shot.isNull());
    const QPoint frame = editor.geometry().topLeft() - editor.frameGeometry().topLeft();
    // Takes the widget as well, because both the thumbnails and the preview are sampled: the point
    // goes from that widget to the editor, then past the window's frame into the shot.
    auto at = [&](QWidget *pWidget, const QPoint &pt) { return shot.pixelColor(pWidget->mapTo(&editor, pt) + frame); };

    // The picked thumbnail is framed in red, its neighbour in grey.
    CGifViewerCtrl *pPicked = pParticles->Viewers().at(2);
    CGifViewerCtrl *pOther = pParticles->Viewers().at(3);
    QCOMPARE(at(pPicked, QPoint(1, 40)), QColor(255, 0, 0));
    QCOMPARE(at(pOther, QPoint(1, 40)), QColor(50, 50, 50));

    // The preview's cells carry the GIF's first picture.
    CMatrixPreviewWnd *pPreview = editor.Preview();
    const QRect area = pPreview->CellArea();
    QVERIFY(!area.isEmpty());
    int nBlue = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y)
        for (int x = area.left() + 1; x < area.right(); ++x) {
            const QColor c = at(pPreview, QPoint(x, y));
            // Clearly blue pixels count, with some room in each channel. A quarter of the area is
            // enough, so the cells need not fill it without gaps.
            nBlue += c.blue() > 200 && c.red() < 60 && c.green() < 60 ? 1 : 0;
        }
    QVERIFY2(nBlue > area.width() * area.height() / 4, qPrintable(QString::number(nBlue)));
}

// The library the build ships: every tab offers its animations, and each
// thumbnail shows a picture of its own.
void ScrGifEditor::shippedLibraryInEveryTab()
{
    QTemporaryDir home;
    QProcess gifgen;
    gifgen.start(GdTestPath(GD_GIFGEN), {home.path() + QStringLiteral("/System/Effects")});
    // Waits up to two minutes. The result is also false when the program could not be started, so
    // the exit code is read only after a real run.
    QVERIFY(gifgen.waitForFinished(120000));
    QCOMPARE(gifgen.exitCode(), 0);
    CProgramFolder::Set(home.path());
    // A failing QVERIFY or QCOMPARE returns from the function at once, so the reset sits in a
    // guard that runs on every way out. The rig is declared later and dies first; the temporary
    // folder is declared earlier and is removed last.
    const auto restore = qScopeGuard([] { CProgramFolder::Set(QString()); });

    CMatrixEditorRig<SGifWnd> rig;
    CGifEffectWnd &editor = *rig.pWnd;
    editor.resize(760, 420);
    QCOMPARE(editor.LibraryTabs().size(), 5);
    // In the order of the tabs; the names label the screenshots and the failure messages.
    const QStringList names{QStringLiteral("particles"), QStringLiteral("spirals"), QStringLiteral("anim"),
                            QStringLiteral("neon"), QStringLiteral("others")};
    for (int nTab = 0; nTab < 5; ++nTab) {
        editor.Tabs()->setCurrentIndex(nTab);
        CGifEffectsWnd *pWnd = editor.LibraryTabs().at(nTab)->EffectsWnd();
        QVERIFY2(pWnd->Viewers().size() >= 4, qPrintable(names.at(nTab)));
        // Runs the event loop for 150 ms, so that the newly chosen tab can be laid out and painted
        // before the shot.
        QTest::qWait(150);
        const QImage shot = GdScreenShot(&editor, QStringLiteral("scr_gifeditor_") + names.at(nTab));
        QVERIFY(!shot.isNull());
        const QPoint frame = editor.geometry().topLeft() - editor.frameGeometry().topLeft();
        for (CGifViewerCtrl *pViewer : pWnd->Viewers()) {
            // Inside the thumbnail's frame: more than one colour.
            QSet<QRgb> colours;
            // Three pixels are cut off each side so that the frame's own colour does not count.
            // Every second pixel both ways is enough: a viewer of 86 x 66 leaves 80 x 60, which
            // makes 40 x 30 = 1,200 samples.
            const QRect inside = QRect(QPoint(0, 0), pViewer->size()).adjusted(3, 3, -3, -3);
            for (int y = inside.top(); y <= inside.bottom(); y += 2)
                for (int x = inside.left(); x <= inside.right(); x += 2)
                    colours.insert(shot.pixel(pViewer->mapTo(&editor, QPoint(x, y)) + frame));
            QVERIFY2(colours.size() > 3, qPrintable(names.at(nTab)));
        }
    }
}

QTEST_MAIN(ScrGifEditor)
#include "scr_gifeditor.moc"
