/*
 * Checks the printed patch at four levels: the page geometry as plain rectangles, the pixels of a
 * painted page, the PDF made through the print dialog, and the page count of the preview. The
 * print and preview tests patch the global show, queue a callback that acts in place of the user
 * on the dialog, then start the command; the callback sets up the printer and reports back through
 * captured locals. Expected page counts come from calling PatchPageLayout with the same printer
 * settings, so the layout test with its fixed numbers is what anchors the others.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "app/patchpagelayout.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "showbuilder.h"

// Lets QList<int> serve as a test data column; the macro specializes a Qt template and so has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The page count of a PDF written by Qt: its page tree's "/Count n".
int PdfPageCount(const QString &strPath)
{
    // Gives -1 when the file cannot be opened or holds no match, which can never equal an expected
    // page count.
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the binary parts of the PDF pass through without
    // decoding errors. The first match in the file is the one used.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Reads the printable area in dots at the printer's own resolution, so page size and resolution
// must be set before the call.
int LayoutPages(QPrinter &printer, int nFixtures)
{
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    return int(PatchPageLayout(page.width(), page.height(), nFixtures, printer.resolution()).size());
}

// Dark enough to be ink of a glyph or a line.
bool IsInk(const QImage &image, int x, int y)
{
    // qGray runs from 0 for black to 255 for white, so the pale fringe of smoothed edges does not
    // count. The point must lie inside the image.
    return qGray(image.pixel(x, y)) < 160;
}

// Ink on the row of pixels y between the columns x0 and x1 (exclusive).
int InkOnRow(const QImage &image, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0 + 1; x < x1; ++x)
        n += IsInk(image, x, y) ? 1 : 0;
    return n;
}

// Small pages, so that a few dozen fixtures need several.
void UseSmallPages(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A6));
}

} // namespace

class TestPatchPrint : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    static void Patch(int nFixtures)
    {
        CShowBuilder builder(*GetShow());
        CProfile *pProfile = builder.Profile(QStringLiteral("25 26 27"));
        // The profile has three channels, so the fixtures start at 0, 3, 6 and so on without
        // overlap; 60 of them use 180 of the 512 channels in a universe.
        for (int i = 0; i < nFixtures; ++i)
            builder.Patch(pProfile, 0, i * 3);
        builder.Finish();
    }

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void layout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fixtures");
        // Per page: the top of its first row, or -1 when it has none.
        QTest::addColumn<QList<int>>("firstRowTops");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // Six x positions that bound five columns, starting at the margin of 50. Each width is
        // truncated by itself, so the losses add up: at width 1237 the last edge is 1184, while 50
        // + 1137 would be 1187.
        QTest::addColumn<QList<int>>("edges");

        // w = 1000 - 100 = 900: 90, 540, 90, 90, 90.
        QTest::newRow("empty patch") << 1000 << 2000 << 0 << QList<int>{-1} << QList<int>{0}
                                     << QList<int>{50, 140, 680, 770, 860, 950};
        // Rows end at 650, 800, ..., 2000: ten rows fill a 2000-dot page exactly.
        QTest::newRow("ten rows end on the page edge")
            << 1000 << 2000 << 10 << QList<int>{500} << QList<int>{10} << QList<int>{50, 140, 680, 770, 860, 950};
        // An eleventh row on the first page would end at 2150, past 2000. It opens page two at
        // 200, right below the header that is repeated there.
        QTest::newRow("eleventh row moves on") << 1000 << 2000 << 11 << QList<int>{500, 200} << QList<int>{10, 1}
                                               << QList<int>{50, 140, 680, 770, 860, 950};
        // Later pages: rows end at 349, 499, ..., 1999: twelve per page.
        QTest::newRow("three pages") << 1000 << 2000 << 34 << QList<int>{500, 200, 200} << QList<int>{10, 12, 12}
                                     << QList<int>{50, 140, 680, 770, 860, 950};
        // w = 1237 - 100 = 1137: 113.7, 682.2, 113.7 ... each rounded down.
        QTest::newRow("odd width truncates")
            << 1237 << 2000 << 1 << QList<int>{500} << QList<int>{1} << QList<int>{50, 163, 845, 958, 1071, 1184};
        // A page too short for even one row still takes one row a page.
        QTest::newRow("tiny page") << 1000 << 300 << 2 << QList<int>{-1, 200, 200} << QList<int>{0, 1, 1}
                                   << QList<int>{50, 140, 680, 770, 860, 950};
    }

    void layout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fixtures);
        QFETCH(QList<int>, firstRowTops);
        QFETCH(QList<int>, rowsPerPage);
        QFETCH(QList<int>, edges);

        // No resolution is passed, so the expected numbers hold for the default of that parameter.
        const QList<SPatchPage> pages = PatchPageLayout(width, height, fixtures);
        QList<int> tops;
        QList<int> counts;
        // Counts the rows of the pages so far. Each page with rows must start at that fixture, so
        // none is skipped or printed twice: with 11 fixtures the second page starts at index 10.
        int nNext = 0;
        for (const SPatchPage &page : pages) {
            tops.append(page.rows.isEmpty() ? -1 : page.rows.first().top());
            counts.append(int(page.rows.size()));
            if (!page.rows.isEmpty())
                QCOMPARE(page.nFirstFixture, nNext);
            nNext += int(page.rows.size());
            for (int i = 1; i < page.rows.size(); ++i)
                QCOMPARE(page.rows[i].top(), page.rows[i - 1].top() + 150);
        }
        // The two list comparisons also fix the number of pages, at least one in each data row, so
        // first() below has a page to return.
        QCOMPARE(tops, firstRowTops);
        QCOMPARE(counts, rowsPerPage);

        // The bands of the first page and of a page after a break.
        QCOMPARE(pages.first().title, QRect(QPoint(50, 50), QPoint(width - 51, 349)));
        // A QRect built from two points includes both corners: at width 1000 it runs from 50 to
        // 949, the 900 dots of w. On the first page the header ends on the dot where the first row
        // begins, 500; on later pages it ends one dot before, at 199.
        QCOMPARE(pages.first().header, QRect(QPoint(50, 350), QPoint(width - 51, 500)));
        if (pages.first().rows.size() > 0)
            QCOMPARE(pages.first().rows.first(), QRect(QPoint(50, 500), QPoint(width - 51, 650)));
        for (int i = 1; i < pages.size(); ++i) {
            QVERIFY(pages[i].title.isNull());
            QCOMPARE(pages[i].header, QRect(QPoint(50, 50), QPoint(width - 51, 199)));
            QCOMPARE(pages[i].rows.first(), QRect(QPoint(50, 200), QPoint(width - 51, 349)));
        }
        // Every row ends on its page unless a fresh page cannot hold even one.
        for (const SPatchPage &page : pages) {
            // Equality is allowed: the tenth row ends at exactly 2000 on a page 2000 dots high.
            for (const QRect &row : page.rows)
                QVERIFY(row.bottom() <= height || page.rows.size() == 1);
        }

        const std::array<int, 6> columns = PatchColumnEdges(pages.first().header);
        QCOMPARE(QList<int>(columns.begin(), columns.end()), edges);
    }

    // The first page painted as the printer would, at its resolution: every
    // text stays inside its cell, so no glyph touches the grid line above or
    // below it, and each band holds text.
    void textClearsGridLines_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("1200 dpi") << 1200;
        QTest::newRow("300 dpi") << 300;
    }

    void textClearsGridLines()
    {
        QFETCH(int, dpi);
        GDProject &wnd = m_pRig->Start();
        {
            CShowBuilder builder(*GetShow());
            CProfile *pProfile = builder.Profile(QStringLiteral("25 26 27"));
            // Capitals with accents above and letters that reach below the
            // line, with ids, addresses and universes of several digits.
            const QStringList names{QStringLiteral("\u00c9quipe gypsy"), QStringLiteral("Bj\u00f6rk Qg"),
                                    QStringLiteral("Spot jpgy")};
            for (int i = 0; i < names.size(); ++i) {
                // Ids 100 to 102 and channels from 100 up give cells with three digits, which take
                // more width than single digits would.
                CFixture *pFixture = builder.Patch(pProfile, 0, 100 + i * 3, 100 + i);
                pFixture->strName = names.at(i);
            }
            builder.Finish();
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(dpi);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Depends on the page size and resolution set just above. The image below covers only this
        // printable area, so its coordinates start at 0.
        const QRect page = printer.pageLayout().paintRectPixels(dpi);
        const QList<SPatchPage> pages = PatchPageLayout(page.width(), page.height(), 3, dpi);
        QCOMPARE(pages.size(), 1);
        const SPatchPage &first = pages.first();
        QCOMPARE(first.rows.size(), 3);
        // Row height follows the resolution, so the step of 150 is converted with PatchDots
        // instead of being compared as it is.
        QCOMPARE(first.rows.at(1).top() - first.rows.at(0).top(), PatchDots(150, dpi));

        // Ends a little below the last row: far smaller than a whole page at 1200 dpi, yet with
        // room for the outline that runs below the band.
        QImage image(page.width(), first.rows.last().bottom() + PatchDots(50, dpi), QImage::Format_RGB32);
        // An inch is 0.0254 m, so 600 dpi gives 23622 dots per metre. Qt uses this figure to turn
        // point sizes into pixels; without it such text would come out at the image's default
        // scale.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        {
            // The block ends the painter before any pixel is read.
            QPainter painter(&image);
            wnd.PaintPatchPage(painter, first, dpi);
        }
        QList<QRect> bands{first.header};
        bands.append(first.rows);
        for (const QRect &band : bands) {
            const std::array<int, 6> edges = PatchColumnEdges(band);
            // The grid itself is there.
            QVERIFY(IsInk(image, (edges[1] + edges[2]) / 2, band.top()));
            // Samples the line between the first two columns at half height. Without the two grid
            // checks, a page painted with no lines at all would pass the clearance tests below.
            QVERIFY(IsInk(image, edges[1], (band.top() + band.bottom()) / 2));
            // Summed over all five columns, so a single blank cell is accepted but a blank band is
            // not.
            int nInside = 0;
            for (int i = 0; i < 5; ++i) {
                const QString where = QStringLiteral("band at %1, column %2").arg(band.top()).arg(i);
                // Just inside the lines: nothing of a glyph. (A band's outline
                // runs one dot below its bottom, so the line above a row is
                // two dots thick.)
                QVERIFY2(InkOnRow(image, band.top() + 2, edges[i] + 1, edges[i + 1] - 1) == 0, qPrintable(where));
                // InkOnRow leaves out both of its ends, so edges 50 and 140 make it look at 52 to
                // 138. The dots right beside the lines, 51 and 139, are tested in the loop below.
                QVERIFY2(InkOnRow(image, band.bottom() - 1, edges[i] + 1, edges[i + 1] - 1) == 0, qPrintable(where));
                // Covers the rows of pixels between the two just checked, top + 2 and bottom - 1.
                for (int y = band.top() + 3; y < band.bottom() - 1; ++y) {
                    // Nor beside the lines between the columns.
                    QVERIFY2(!IsInk(image, edges[i] + 1, y) && !IsInk(image, edges[i + 1] - 1, y), qPrintable(where));
                    nInside += InkOnRow(image, y, edges[i] + 1, edges[i + 1] - 1);
                }
            }
            QVERIFY(nInside > 0);
        }
    }

    void printToPdf()
    {
        GDProject &wnd = m_pRig->Start();
        Patch(60);
        const QString strPdf = m_pRig->env.FilePath(QStringLiteral("patch.pdf"));
        int nExpected = 0;
        // The callback runs while the action is being triggered, so capturing locals by reference
        // is sound, and its return value acts as the dialog's result.
        m_pRig->prompts.AnswerExec(GetTradString(kTextPrintPatch), [&](QDialog &dialog) {
            auto *pDialog = qobject_cast<QPrintDialog *>(&dialog);
            if (!pDialog)
                return int(QDialog::Rejected);
            QPrinter &printer = *pDialog->printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(strPdf);
            // Has to come before LayoutPages, which would otherwise count pages of the former
            // size.
            UseSmallPages(printer);
            nExpected = LayoutPages(printer, 60);
            return int(QDialog::Accepted);
        });

        wnd.Action(GDProject::ActPrint)->trigger();

        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        // Stays 0 if the callback gave up on the cast, and more than 1 proves that the print
        // really crossed a page break.
        QVERIFY(nExpected > 1);
        QCOMPARE(PdfPageCount(strPdf), nExpected);
    }

    // Cells of two matrices of the same profile carry the same kind of name;
    // the printed patch says which matrix each one belongs to, and a plain
    // fixture stays as it is.
    void matrixCellsNamed()
    {
        GDProject &wnd = m_pRig->Start();
        CShowBuilder builder(*GetShow());
        CProfile *pProfile = builder.Profile(QStringLiteral("25 26 27"));
        builder.Patch(pProfile, 0, 0);
        // Two cells of three channels fill 3 to 8, behind the plain fixture on 0 to 2; the second
        // matrix then starts at 9.
        CFixtureMatrix *pFirst = builder.Matrix(pProfile, 2, 1, 0, 3);
        CFixtureMatrix *pSecond = builder.Matrix(pProfile, 1, 2, 0, 9);
        // The id is set on the matrix and on each of its cells, so that both sides of the link
        // agree.
        pFirst->nId = 1;
        for (CFixture *pFixture : pFirst->fixtures)
            pFixture->nMatrixId = 1;
        pSecond->nId = 2;
        for (CFixture *pFixture : pSecond->fixtures)
            pFixture->nMatrixId = 2;
        const QString strPdf = m_pRig->env.FilePath(QStringLiteral("matrices.pdf"));
        m_pRig->prompts.AnswerExec(GetTradString(kTextPrintPatch), [&](QDialog &dialog) {
            auto *pDialog = qobject_cast<QPrintDialog *>(&dialog);
            if (!pDialog)
                return int(QDialog::Rejected);
            pDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            pDialog->printer()->setOutputFileName(strPdf);
            return int(QDialog::Accepted);
        });
        wnd.Action(GDProject::ActPrint)->trigger();

        QProcess process;
        // Needs the pdftotext program on the machine; if it cannot start, waitForFinished returns
        // false and the test fails. The -layout option keeps the cells of a table row on one text
        // line, which the search by line relies on, and the final dash sends the text to standard
        // output.
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), strPdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(60000));
        const QString strText = QString::fromUtf8(process.readAllStandardOutput());
        const struct
        {
            const char *pName;
            const char *pExpected;
        } rows[] = {{"F1", "F1 "},
                    {"F2", "F2 (Matrix #1)"},
                    {"F3", "F3 (Matrix #1)"},
                    {"F4", "F4 (Matrix #2)"},
                    {"F5", "F5 (Matrix #2)"}};
        for (const auto &row : rows) {
            // The word boundaries keep F1 from matching inside a longer name such as F10, and the
            // multiline option lets ^ and $ match at each line. If no line matches, the captured
            // text is empty and the check fails.
            const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(QLatin1String(row.pName)),
                                          QRegularExpression::MultilineOption);
            const QString strLine = line.match(strText).captured();
            QVERIFY2(strLine.contains(QLatin1String(row.pExpected)), qPrintable(strText));
        }
        // "F1 " alone would also be found in "F1 (Matrix #1)", so the bracket has to be ruled out
        // separately.
        QVERIFY2(!strText.contains(QStringLiteral("F1 (")), qPrintable(strText));
    }

    void rejectedPrintPaintsNothing()
    {
        GDProject &wnd = m_pRig->Start();
        Patch(5);
        const QString strPdf = m_pRig->env.FilePath(QStringLiteral("patch.pdf"));
        m_pRig->prompts.AnswerExec(GetTradString(kTextPrintPatch), [&](QDialog &dialog) {
            // The printer is set up completely before the refusal, so a print that ignored the
            // result would leave a file at strPdf.
            QPrinter &printer = *static_cast<QPrintDialog &>(dialog).printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(strPdf);
            return int(QDialog::Rejected);
        });
        wnd.Print();
        // Proves that the dialog did come up; otherwise the missing file would say nothing about
        // the refusal.
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QVERIFY(!QFile::exists(strPdf));
    }

    void previewPages()
    {
        GDProject &wnd = m_pRig->Start();
        Patch(60);
        int nExpected = 0;
        // Starts at a value other than nExpected, so a callback that returns early cannot make the
        // two look equal.
        int nShown = -1;
        m_pRig->prompts.AnswerExec(QString(), [&](QDialog &dialog) {
            auto *pPreview = dialog.findChild<QPrintPreviewWidget *>();
            auto *pDialog = qobject_cast<QPrintPreviewDialog *>(&dialog);
            if (!pPreview || !pDialog)
                return int(QDialog::Rejected);
            UseSmallPages(*pDialog->printer());
            // Has the pages painted again at the small size; pageCount() would otherwise still
            // give the count from before the change.
            pPreview->updatePreview();
            nExpected = LayoutPages(*pDialog->printer(), 60);
            nShown = pPreview->pageCount();
            return int(QDialog::Accepted);
        });

        wnd.Action(GDProject::ActPrintPreview)->trigger();

        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QVERIFY(nExpected > 1);
        QCOMPARE(nShown, nExpected);
    }
};

QTEST_MAIN(TestPatchPrint)
#include "tst_patchprint.moc"
