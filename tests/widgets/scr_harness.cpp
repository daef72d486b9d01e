/*
 * Tests the screenshot helper and the scripted Exec on the xcb platform, so that other screen
 * tests can rely on them. A frameless patch with known colours is grabbed and compared pixel by
 * pixel, the font behind the name Arial is checked, and a dialog is grabbed from the callback that
 * Exec runs while the dialog is shown.
 */
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "screenshot.h"
#include "scriptedprompts.h"
#include "testpath.h"

// The screen-test harness itself: what a screen test grabs is exactly what
// the X screen shows, the text fonts are the ones every machine has, and a
// modal dialog can be captured while the scripted service runs it.

namespace {

const QColor kInk(12, 34, 56);
const QRect kBlock(10, 10, 60, 40);

class CPatch : public QWidget
{
public:
    CPatch()
    {
        // Without a frame the grabbed image has just the widget's own size, and pixel coordinates
        // equal widget coordinates.
        setWindowFlag(Qt::FramelessWindowHint);
        resize(300, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(kBlock, kInk);
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Arial"), 14));
        painter.drawText(QPoint(10, 90), QStringLiteral("GlimDeck 0123456789"));
    }
};

} // namespace

class ScrHarness : public QObject
{
    Q_OBJECT

private slots:
    void grabShowsThePaintedPixels();
    void arialIsLiberationSans();
    void dialogCapturedInsideExec();
};

void ScrHarness::grabShowsThePaintedPixels()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    CPatch patch;
    const QImage image = GdScreenShot(&patch, QStringLiteral("harness"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), patch.size());
    QVERIFY(QFile::exists(GdTestPath(GD_SCREENSHOT_DIR "/harness.png")));
    QCOMPARE(image.pixelColor(kBlock.center()), kInk);
    QCOMPARE(image.pixelColor(kBlock.topLeft()), kInk);
    QCOMPARE(image.pixelColor(kBlock.bottomRight()), kInk);
    // The block starts at (10, 10) and is 60 by 40, so its bottomRight is (69, 49), still ink, and
    // (70, 50) is the first white pixel on the diagonal.
    QCOMPARE(image.pixelColor(kBlock.bottomRight() + QPoint(1, 1)), QColor(Qt::white));
    // The line of text left dark pixels where it was drawn.
    int nInk = 0;
    // The baseline is at y = 90, so rows 70 to 99 hold the text and stay clear of the block, which
    // ends at row 49.
    for (int y = 70; y < 100; ++y)
        for (int x = 10; x < 290; ++x)
            nInk += qGray(image.pixel(x, y)) < 128;
    QVERIFY(nInk > 50);
}

void ScrHarness::arialIsLiberationSans()
{
    const QFontInfo info(QFont(QStringLiteral("Arial"), 14));
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
}

void ScrHarness::dialogCapturedInsideExec()
{
    CScriptedPrompts prompts;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Harness dialog"));
    dialog.setWindowFlag(Qt::FramelessWindowHint);
    dialog.setAutoFillBackground(true);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, kInk);
    dialog.setPalette(palette);
    dialog.resize(160, 90);
    QImage captured;
    // The image is captured by reference because the dialog is already hidden when Exec returns,
    // and the checks run after that.
    prompts.AnswerExec(QStringLiteral("Harness dialog"), [&captured](QDialog &d) {
        captured = GdScreenShot(&d, QStringLiteral("harnessdialog"));
        return int(QDialog::Accepted);
    });
    QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Accepted));
    QVERIFY(!captured.isNull());
    QCOMPARE(captured.size(), QSize(160, 90));
    QCOMPARE(captured.pixelColor(80, 45), kInk);
}

QTEST_MAIN(ScrHarness)
#include "scr_harness.moc"
