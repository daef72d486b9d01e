// gd_manualgen: turns one manual, written in Markdown, into the PDF file the
// Help menu opens. A4 pages: a title page with the program's name and
// version, a table of contents made from the second-level headings with
// their page numbers, then the text with the program's pictures, every page
// after the title numbered at its foot.
//
//   gd_manualgen <manual.md> <picture folder> <out.pdf> <program name> <version>
//
// Pictures are named in the source as ![caption](pictures/<file>.png) and
// read from the picture folder; a missing picture stops the build, so a
// manual never ships with a hole where a window should be.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The layout works in pixels of a 96-dpi page; text stays vector in the PDF
// and pictures keep their own resolution.
constexpr int kDpi = 96;
constexpr double kMarginMm = 20.0;

struct SHeading
{
    QString strText;
    int nPage = 0;
};

int Fail(const QString &strWhy)
{
    std::fprintf(stderr, "gd_manualgen: %s\n", qPrintable(strWhy));
    return 1;
}

QFont BodyFont(double dPoints)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(dPoints);
    return font;
}

void SetPictureFormat(QTextDocument &doc, const QTextFragment &fragment, const QTextImageFormat &format)
{
    QTextCursor cursor(&doc);
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

// Sizes every picture to the text width at most and loads it into the
// document; false (with the name) when one cannot be read.
bool LoadPictures(QTextDocument &doc, const QString &strPictureFolder, double dWidth, QString &strMissing)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString strName = format.name();
            const QString strFile = strPictureFolder + QLatin1Char('/') + QFileInfo(strName).fileName();
            QImage image(strFile);
            if (image.isNull()) {
                strMissing = strFile;
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(strName), image);
            const double dScale = image.width() > dWidth ? dWidth / image.width() : 1.0;
            format.setWidth(image.width() * dScale);
            format.setHeight(image.height() * dScale);
            SetPictureFormat(doc, fragment, format);
        }
    }
    return true;
}

// Code and command lines: the blocks Markdown fences or indents.
bool IsCode(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.nonBreakableLines() || format.hasProperty(QTextFormat::BlockCodeFence) ||
           format.hasProperty(QTextFormat::BlockCodeLanguage);
}

// Where the block's first line of text stands on the laid-out document.
double FirstLineTop(const QTextDocument &doc, const QTextBlock &block)
{
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout *pLayout = block.layout();
    if (!pLayout || pLayout->lineCount() == 0)
        return rect.top();
    return rect.top() + pLayout->lineAt(0).y();
}

// How far the block's widest line reaches past the text width, as the
// factor its font must shrink by to fit; 1 when it fits.
double OverflowFactor(const QTextDocument &doc, const QTextBlock &block, double dWidth)
{
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout *pLayout = block.layout();
    double dFactor = 1.0;
    for (int i = 0; pLayout && i < pLayout->lineCount(); ++i) {
        const QTextLine line = pLayout->lineAt(i);
        const double dRoom = dWidth - rect.left() - line.x();
        if (line.naturalTextWidth() > dRoom + 0.5 && line.naturalTextWidth() > 0)
            dFactor = std::min(dFactor, dRoom / line.naturalTextWidth());
    }
    return dFactor;
}

// A copied command must work, so code lines stay whole: a line wider than
// the text is set in a smaller font until it fits. Only below a readable
// size does it wrap, at its spaces, rather than run off the page.
constexpr double kSmallestCodePoints = 6.5;

void FitCodeBlocks(QTextDocument &doc, double dWidth)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!IsCode(block))
            continue;
        for (int nTry = 0; nTry < 8; ++nTry) {
            const double dFactor = OverflowFactor(doc, block, dWidth);
            if (dFactor >= 1.0)
                break;
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            const double dPoints = cursor.charFormat().font().pointSizeF();
            const double dSmaller = std::floor(dPoints * dFactor * 4.0 * 0.98) / 4.0;
            QTextCharFormat format;
            format.setFontPointSize(std::max(dSmaller, kSmallestCodePoints));
            cursor.mergeCharFormat(format);
            if (dSmaller < kSmallestCodePoints) {
                QTextBlockFormat wrap;
                wrap.setNonBreakableLines(false);
                cursor.mergeBlockFormat(wrap);
                break;
            }
        }
    }
}

// The page a position lies on. The layout works in 1/64 pixel, so a line
// moved to the next page may start a hair above the exact page height.
int PageOf(double dY, double dPageHeight)
{
    return int(std::floor((dY + 0.5) / dPageHeight));
}

// The fragment of a block's picture and the line it stands on.
struct SPicture
{
    QTextBlock block;
    QTextFragment fragment;
};

QList<SPicture> Pictures(const QTextDocument &doc)
{
    QList<SPicture> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid() && it.fragment().charFormat().isImageFormat())
                pictures.append({block, it.fragment()});
        }
    }
    return pictures;
}

void ResizePicture(QTextDocument &doc, const QTextFragment &fragment, double dFactor)
{
    QTextImageFormat format = fragment.charFormat().toImageFormat();
    format.setWidth(format.width() * dFactor);
    format.setHeight(format.height() * dFactor);
    SetPictureFormat(doc, fragment, format);
}

// Where the text before a line of a block ends: the line above it, or the
// block above.
double BottomBefore(const QTextDocument &doc, const QTextBlock &block, int nLine)
{
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    if (nLine > 0) {
        const QTextLine line = block.layout()->lineAt(nLine - 1);
        return rect.top() + line.y() + line.height();
    }
    const QTextBlock previous = block.previous();
    return previous.isValid() ? doc.documentLayout()->blockBoundingRect(previous).bottom() : 0.0;
}

// A picture stays inside its page. One inside a list item has less room than
// the text width (the item's indent), and is narrowed to it. One that does
// not fit below the text above it would move to the next page and leave a
// blank where it stood: when most of it fits, it shrinks into that room.
constexpr double kShrinkToFit = 0.6;

void FitPictures(QTextDocument &doc, double dWidth, double dPageHeight)
{
    for (int i = 0; i < Pictures(doc).size(); ++i) {
        const SPicture picture = Pictures(doc).at(i);
        // Laid out first: an earlier change leaves the block without lines.
        const QRectF rect = doc.documentLayout()->blockBoundingRect(picture.block);
        const QTextLayout *pLayout = picture.block.layout();
        if (!pLayout || pLayout->lineCount() == 0)
            continue;
        const int nLine = std::max(0, [&] {
            const QTextLine line = pLayout->lineForTextPosition(picture.fragment.position() - picture.block.position());
            return line.isValid() ? line.lineNumber() : 0;
        }());
        const QTextLine line = pLayout->lineAt(nLine);
        const QTextImageFormat format = picture.fragment.charFormat().toImageFormat();
        const double dRoom = dWidth - rect.left() - line.x() - 1.0;
        if (format.width() > dRoom && dRoom > 0) {
            ResizePicture(doc, picture.fragment, dRoom / format.width());
            continue;
        }
        const double dTop = rect.top() + line.y();
        const double dAbove = BottomBefore(doc, picture.block, nLine);
        const int nPageAbove = PageOf(dAbove, dPageHeight);
        if (PageOf(dTop, dPageHeight) <= nPageAbove)
            continue;
        // The line's own spacing around the picture goes with it.
        const double dExtra = line.height() - format.height();
        const double dLeft = (nPageAbove + 1) * dPageHeight - dAbove - dExtra - 2.0;
        if (dLeft >= kShrinkToFit * format.height() && dLeft < format.height())
            ResizePicture(doc, picture.fragment, dLeft / format.height());
    }
}

// A paragraph is not cut by the page (no single line alone at the foot or
// the head of a page), and the last page is not one line by itself: such a
// paragraph starts on the next page.
void KeepLinesTogether(QTextDocument &doc, double dPageHeight)
{
    const auto breakBefore = [&doc](const QTextBlock &block) {
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).mergeBlockFormat(format);
    };
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Asking for the block's place lays it out again after an earlier
        // break: until then its lines are gone.
        const double dTop = doc.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout *pLayout = block.layout();
        if (!pLayout || pLayout->lineCount() < 2 || block.blockFormat().headingLevel() > 0)
            continue;
        const int nFirstPage = PageOf(dTop + pLayout->lineAt(0).y(), dPageHeight);
        int nOnFirst = 0;
        for (int i = 0; i < pLayout->lineCount(); ++i)
            nOnFirst += PageOf(dTop + pLayout->lineAt(i).y(), dPageHeight) == nFirstPage ? 1 : 0;
        // A paragraph cut by the page would also leave its last line on the
        // first page drawn a second time, hidden, on the next: the PDF's text
        // would hold it twice.
        const int nOnNext = pLayout->lineCount() - nOnFirst;
        const double dHeight = doc.documentLayout()->blockBoundingRect(block).height();
        if (nOnNext > 0 && dHeight < dPageHeight / 3)
            breakBefore(block);
    }
    // The last page: one line of a one-line paragraph takes the paragraph
    // above with it.
    const QTextBlock last = doc.lastBlock();
    const QTextBlock previous = last.previous();
    const double dLastTop = FirstLineTop(doc, last);
    if (!previous.isValid() || !last.layout() || last.layout()->lineCount() != 1)
        return;
    const QRectF above = doc.documentLayout()->blockBoundingRect(previous);
    if (PageOf(dLastTop, dPageHeight) > PageOf(above.bottom() - 1.0, dPageHeight))
        breakBefore(previous);
}

// A heading never ends a page: when the text after it starts on the next
// page (a picture or a table that did not fit), the heading goes there too.
void KeepHeadingsWithText(QTextDocument &doc, double dPageHeight)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() == 0 || !next.isValid())
            continue;
        if (PageOf(FirstLineTop(doc, next), dPageHeight) <= PageOf(FirstLineTop(doc, block), dPageHeight))
            continue;
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).mergeBlockFormat(format);
        // The text now follows its heading on the new page: a break of its
        // own would leave the heading alone there.
        QTextBlockFormat follow;
        follow.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor(next).mergeBlockFormat(follow);
    }
}

void DrawFooter(QPainter &painter, const QRectF &page, const QString &strText)
{
    painter.save();
    painter.setFont(BodyFont(8));
    painter.setPen(QColor(90, 90, 90));
    const double dMargin = kMarginMm / 25.4 * kDpi;
    const QRectF footer(page.left() + dMargin, page.bottom() - dMargin * 0.75, page.width() - 2 * dMargin,
                        dMargin * 0.5);
    painter.drawText(footer, Qt::AlignCenter, strText);
    painter.restore();
}

// Draws page nPage (0-based) of a document laid out in pages of the
// content rectangle's size.
void DrawDocumentPage(QPainter &painter, QTextDocument &doc, const QRectF &content, int nPage)
{
    painter.save();
    painter.translate(content.left(), content.top() - nPage * content.height());
    QAbstractTextDocumentLayout::PaintContext context;
    const QRectF page(0, nPage * content.height(), content.width(), content.height());
    painter.setClipRect(page);
    // The layout draws every line that touches the clip. A line that starts
    // exactly at the page's edge (the layout rounds to 1/64 pixel) would be
    // written, clipped but still there as text, on both pages: the PDF's
    // text would hold it twice.
    context.clip = page.adjusted(0, 0.05, 0, -0.05);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return Fail(QStringLiteral("usage: gd_manualgen <manual.md> <picture folder> <out.pdf> <name> <version>"));
    const QString strSource = args.at(1);
    const QString strPictures = args.at(2);
    const QString strOut = args.at(3);
    const QString strProgram = args.at(4);
    const QString strVersion = args.at(5);

    QFile source(strSource);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(strSource));
    QString strMarkdown = QString::fromUtf8(source.readAll());
    // The first line is the manual's title; it goes on the title page.
    const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("^#\\s+(.+)\\n")).match(strMarkdown);
    if (!title.hasMatch())
        return Fail(QStringLiteral("%1 does not start with '# Title'").arg(strSource));
    const QString strTitle = title.captured(1).trimmed();
    strMarkdown.remove(0, title.capturedLength());

    QPdfWriter writer(strOut);
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(strTitle);
    writer.setCreator(strProgram);
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const double dMargin = kMarginMm / 25.4 * kDpi;
    const QRectF content = page.adjusted(dMargin, dMargin, -dMargin, -dMargin * 1.3);

    QTextDocument body;
    body.setDefaultFont(BodyFont(10.5));
    body.setDocumentMargin(0);
    body.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
    body.setMarkdown(strMarkdown, QTextDocument::MarkdownDialectGitHub);
    QString strMissing;
    if (!LoadPictures(body, strPictures, content.width(), strMissing))
        return Fail(QStringLiteral("picture %1 cannot be read").arg(strMissing));
    body.setPageSize(content.size());
    FitCodeBlocks(body, content.width());
    FitPictures(body, content.width(), content.height());
    KeepLinesTogether(body, content.height());
    KeepHeadingsWithText(body, content.height());
    const int nBodyPages = body.pageCount();

    // The contents list: every second-level heading with its page.
    QList<SHeading> headings;
    for (QTextBlock block = body.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        // The page its text stands on: a heading moved to a new page starts
        // a hair above that page's top.
        headings.append({block.text(), PageOf(FirstLineTop(body, block), content.height())});
    }
    QTextDocument contents;
    contents.setDefaultFont(BodyFont(11));
    contents.setDocumentMargin(0);
    QString strContents = QStringLiteral("<h2>Contents</h2><table width=\"100%\" cellpadding=\"3\">");
    // The title page and the contents page(s) come before the text.
    contents.setPageSize(content.size());
    int nFirstBodyPage = 3;
    for (int nPass = 0; nPass < 2; ++nPass) {
        QString strRows;
        for (const SHeading &heading : std::as_const(headings)) {
            strRows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                           .arg(heading.strText.toHtmlEscaped())
                           .arg(heading.nPage + nFirstBodyPage);
        }
        contents.setHtml(strContents + strRows + QStringLiteral("</table>"));
        nFirstBodyPage = 2 + contents.pageCount();
    }

    QPainter painter;
    if (!painter.begin(&writer))
        return Fail(QStringLiteral("cannot write %1").arg(strOut));

    // Title page.
    painter.setPen(QColor(30, 30, 30));
    painter.setFont(BodyFont(12));
    painter.drawText(QRectF(content.left(), content.top() + content.height() * 0.22, content.width(), 40),
                     Qt::AlignHCenter | Qt::AlignVCenter, strProgram);
    QFont titleFont = BodyFont(24);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRectF(content.left(), content.top() + content.height() * 0.3, content.width(), 160),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, strTitle);
    painter.setFont(BodyFont(12));
    painter.drawText(QRectF(content.left(), content.top() + content.height() * 0.55, content.width(), 40),
                     Qt::AlignHCenter | Qt::AlignVCenter, strVersion);

    int nPageNumber = 1;
    const QString strFooter = strProgram + QStringLiteral(" \u2014 ") + strTitle + QStringLiteral(" \u2014 %1");
    for (int i = 0; i < contents.pageCount(); ++i) {
        writer.newPage();
        ++nPageNumber;
        DrawDocumentPage(painter, contents, content, i);
        DrawFooter(painter, page, strFooter.arg(nPageNumber));
    }
    for (int i = 0; i < nBodyPages; ++i) {
        writer.newPage();
        ++nPageNumber;
        DrawDocumentPage(painter, body, content, i);
        DrawFooter(painter, page, strFooter.arg(nPageNumber));
    }
    if (!painter.end())
        return Fail(QStringLiteral("cannot finish %1").arg(strOut));
    return 0;
}
