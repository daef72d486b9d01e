/*
 * Checks two windows by what a screenshot of them shows. For the print preview, a handler
 * registered with the rig fills the patch while the dialog is open, then leaves a page count and a
 * picture in locals that are checked after PrintPreview() returns. The pages in the picture are
 * counted by flood-filling white areas and dropping the small ones. The progress window needs no
 * handler: its fields are set, UpdateProgress() is called, and the bar's pixels are measured.
 */
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/patchpagelayout.h"
#include "app/textprogressbarwnd.h"
#include "mainwindowrig.h"
#include "screenshot.h"
#include "showbuilder.h"

namespace {

// Near-white counts too: (250, 252, 255) passes, (249, 255, 255) does not.
bool IsWhite(QRgb rgb)
{
    return qRed(rgb) >= 250 && qGreen(rgb) >= 250 && qBlue(rgb) >= 250;
}

// The white areas of an image as bounding boxes of 4-connected white pixels.
QList<QRect> WhiteAreas(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // One flag per pixel, row by row. The index is widened to qsizetype before the multiplication,
    // so it cannot overflow an int.
    QList<bool> seen(qsizetype(w) * h, false);
    QList<QRect> areas;
    QList<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A white pixel that no earlier fill reached starts a new area, so each area is listed
            // once.
            if (seen[qsizetype(y) * w + x] || !IsWhite(image.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            stack.append(QPoint(x, y));
            // Pixels are marked when pushed, not when popped; otherwise several neighbours could
            // push the same one.
            seen[qsizetype(y) * w + x] = true;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // This must come before the index is built: x = -1 would give the last pixel
                    // of the row above.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    const qsizetype i = qsizetype(q.y()) * w + q.x();
                    if (!seen[i] && IsWhite(image.pixel(q))) {
                        seen[i] = true;
                        stack.append(q);
                    }
                }
            }
            areas.append(box);
        }
    }
    return areas;
}

// The page-sized white areas: those at least half as wide and as high as
// the largest one (the cells inside a page are far flatter).
int PageCount(const QImage &image)
{
    const QList<QRect> areas = WhiteAreas(image);
    // The two maxima may come from different areas. With areas of 200x280, 200x280 and 180x12, the
    // flat one fails on height (24 < 280) and the result is 2.
    int nMaxW = 0;
    int nMaxH = 0;
    for (const QRect &r : areas) {
        nMaxW = std::max(nMaxW, r.width());
        nMaxH = std::max(nMaxH, r.height());
    }
    int nPages = 0;
    for (const QRect &r : areas) {
        // The fixed minimum width matters when there are only specks, since the largest speck
        // would otherwise pass as a page.
        if (r.width() * 2 >= nMaxW && r.height() * 2 >= nMaxH && r.width() > 20)
            ++nPages;
    }
    return nPages;
}

} // namespace

// The print preview of a patch three pages long, and the download's
// progress window half way.
class ScrPrint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void previewOfThreePages()
    {
        GDProject &wnd = m_pRig->Start();
        CShowBuilder builder(*GetShow());
        CProfile *pProfile = builder.Profile(QStringLiteral("25 26 27"));
        int nPages = 0;
        int nFixtures = 0;
        QImage shot;
        m_pRig->prompts.AnswerExec(QString(), [&](QDialog &dialog) {
            auto *pPreview = dialog.findChild<QPrintPreviewWidget *>();
            auto *pDialog = qobject_cast<QPrintPreviewDialog *>(&dialog);
            // Leaving here keeps nPages at 0 and shot null, so the checks after PrintPreview()
            // fail.
            if (!pPreview || !pDialog)
                return int(QDialog::Rejected);
            QPrinter &printer = *pDialog->printer();
            // Set before the paint rectangle is read, because the number of fixtures per page
            // follows from it.
            printer.setPageSize(QPageSize(QPageSize::A6));
            // Enough fixtures for exactly three pages of this printer.
            const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
            // The layout is tried with one fixture more before that fixture is patched, so the
            // loop ends with the most that three pages hold. The last argument runs 0, 3, 6 and so
            // on.
            while (PatchPageLayout(page.width(), page.height(), nFixtures + 1, printer.resolution()).size() <= 3)
                builder.Patch(pProfile, 0, (nFixtures++) * 3);
            builder.Finish();
            dialog.resize(1000, 700);
            pPreview->setViewMode(QPrintPreviewWidget::FacingPagesView);
            // PageCount() needs all the pages in one picture, which this mode gives.
            pPreview->setViewMode(QPrintPreviewWidget::AllPagesView);
            // Has the pages painted again, now with the new paper size and fixtures; the page
            // count is read only after that.
            pPreview->updatePreview();
            pPreview->fitInView();
            nPages = pPreview->pageCount();
            QTest::qWait(200);
            shot = GdScreenShot(pPreview, QStringLiteral("print-preview"));
            return int(QDialog::Accepted);
        });

        wnd.PrintPreview();

        QCOMPARE(nPages, 3);
        QVERIFY(!shot.isNull());
        QCOMPARE(PageCount(shot), 3);
    }

    void progressWindowHalfWay()
    {
        CTextProgressBarWnd wnd;
        wnd.nReceived = 512;
        wnd.nTotal = 1024;
        wnd.strText = QStringLiteral("1.5 kB/s");
        wnd.UpdateProgress();
        const QImage shot = GdScreenShot(&wnd, QStringLiteral("progress-window"));
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.size(), QSize(300, 130));
        // The Cancel button sits below the bar, inside the window.
        const QRect cancel(wnd.CancelButton()->mapTo(&wnd, QPoint(0, 0)), wnd.CancelButton()->size());
        QVERIFY(wnd.CancelButton()->isVisible());
        QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(cancel));
        // The subtraction gives the bar's last row: a bar at y 40 that is 20 high ends at 59, so
        // the button may start at 60.
        QVERIFY(cancel.top() > wnd.Bar()->mapTo(&wnd, QPoint(0, 0)).y() + wnd.Bar()->height() - 1);

        // Along the bar's middle line the filled colour covers about half
        // of its inside.
        QProgressBar *pBar = wnd.Bar();
        const QRect bar(pBar->mapTo(&wnd, QPoint(0, 0)), pBar->size());
        const int y = bar.center().y();
        // The samples lie at one and seven eighths of the width, well away from the middle where a
        // half-filled bar changes colour.
        const QRgb filled = shot.pixel(bar.left() + bar.width() / 8, y);
        const QRgb empty = shot.pixel(bar.left() + bar.width() * 7 / 8, y);
        QVERIFY(filled != empty);
        int nFilled = 0;
        for (int x = bar.left(); x <= bar.right(); ++x)
            nFilled += shot.pixel(x, y) == filled ? 1 : 0;
        // Whole-number percentages of the full width: for a bar 240 wide, 96 to 132 pixels pass.
        // Only exact matches of the sampled colour count, so frame pixels of another colour lower
        // the result.
        QVERIFY2(nFilled * 100 >= bar.width() * 40 && nFilled * 100 <= bar.width() * 55,
                 qPrintable(QStringLiteral("%1 of %2").arg(nFilled).arg(bar.width())));
    }
};

QTEST_MAIN(ScrPrint)
#include "scr_print.moc"
