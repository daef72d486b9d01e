#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "effects/core/matrixframes.h"
#include "framecheck.h"

namespace {

const RgbwColor kRed{255, 0, 0, 0};
const RgbwColor kBlue{0, 0, 255, 0};
const RgbwColor kGreen{0, 255, 0, 0};
const RgbwColor kFill{0, 0, 0, 9}; // its white byte shows where the fill is taken unchanged

// Draws without fonts: each word a solid block as wide as the matrix, three
// rows high at its exact height (at least the matrix high otherwise). A
// word starting with "a" is red, with "b" blue, anything else green.
class CBlockFrames : public CMatrixFrames
{
public:
    void RenderText(const QString &strText, const QFont &, const RgbwColor &, const RgbwColor &, QImage &image,
                    bool bExactHeight) override
    {
        if (bExactHeight && strText.isEmpty()) {
            image = QImage();
            return;
        }
        const QColor colour = strText.startsWith(QLatin1Char('a'))   ? QColor(Qt::red)
                              : strText.startsWith(QLatin1Char('b')) ? QColor(Qt::blue)
                                                                     : QColor(Qt::green);
        image = QImage(Columns(), bExactHeight ? 3 : std::max(Rows(), 3), QImage::Format_RGB32);
        image.fill(colour);
    }
};

// What a 5-6-5 picture filled with the colour reads back, white 0.
RgbwColor Quantised(const RgbwColor &colour)
{
    QImage picture(1, 1, QImage::Format_RGB16);
    picture.fill(QColor(colour.ucR, colour.ucG, colour.ucB));
    const QRgb rgb = picture.pixel(0, 0);
    return RgbwColor{static_cast<unsigned char>(qRed(rgb)), static_cast<unsigned char>(qGreen(rgb)),
                     static_cast<unsigned char>(qBlue(rgb)), 0};
}

// One row's cells as one letter each: r red, b blue, g green, . the fill.
QString Rows(const CMatrixFrames &frames, int nFrame)
{
    QString strText;
    for (int r = 0; r < frames.Rows(); ++r) {
        if (r > 0)
            strText += QLatin1Char('/');
        for (int c = 0; c < frames.Columns(); ++c) {
            const RgbwColor cell = frames.Frame(nFrame)[r * frames.Columns() + c];
            strText += cell == kRed ? 'r' : cell == kBlue ? 'b' : cell == kGreen ? 'g' : cell == kFill ? '.' : '?';
        }
    }
    return strText;
}

} // namespace

class TestTextFrames : public QObject
{
    Q_OBJECT
private slots:
    void emptyTextStill();
    void horizontalScroll();
    void staticOffsets_data();
    void staticOffsets();
    void horizontalOffsets();
    void verticalScroll_data();
    void verticalScroll();
    void verticalEmptyWords();
    void unknownDirectionIsStill();
    void boundRefusesLongTexts();
};

void TestTextFrames::emptyTextStill()
{
    const RgbwColor fill{200, 100, 50, 7};
    CMatrixFrames frames;
    QCOMPARE(frames.GenerateText(4, 6, QString(), QFont(QStringLiteral("Arial"), 8), 0, 0,
                                 CMatrixFrames::kDirectionCentre, RgbwColor{255, 255, 255, 0}, fill),
             1);
    const RgbwColor expected = Quantised(fill);
    QCOMPARE(int(expected.ucW), 0);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(frames.Frame(0)[i], expected);
}

void TestTextFrames::horizontalScroll()
{
    const QFont font(QStringLiteral("Arial"), 8);
    const RgbwColor text{255, 255, 255, 0};
    CMatrixFrames left;
    const int n =
        left.GenerateText(8, 16, QStringLiteral("Hello"), font, 0, 0, CMatrixFrames::kDirectionLeft, text, kFill);
    const int nWidth = left.MeasureText(QStringLiteral("Hello"), font).width();
    QVERIFY(nWidth > 0);
    QCOMPARE(n, 16 + std::max(16, nWidth));
    // The text has not entered yet: the fill colour, white byte and all.
    for (int i = 0; i < left.PixelCount(); ++i)
        QCOMPARE(left.Frame(0)[i], kFill);
    // ...and it shows up on the way.
    bool bShown = false;
    for (int f = 0; f < n && !bShown; ++f) {
        for (int i = 0; i < left.PixelCount(); ++i)
            bShown = bShown || left.Frame(f)[i] != Quantised(kFill);
    }
    QVERIFY(bShown);

    CMatrixFrames right;
    QCOMPARE(
        right.GenerateText(8, 16, QStringLiteral("Hello"), font, 0, 0, CMatrixFrames::kDirectionRight, text, kFill), n);
    for (int f = 0; f < n; ++f)
        QCOMPARE(FrameCells(right.Frame(f), 128), FrameCells(left.Frame(n - f - 1), 128));
}

void TestTextFrames::staticOffsets_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("rows");
    // The block is as wide and as high as the 3 x 4 matrix.
    QTest::newRow("none") << 0 << 0 << "gggg/gggg/gggg";
    QTest::newRow("right by 1") << 1 << 0 << ".ggg/.ggg/.ggg";
    QTest::newRow("left by 2") << -2 << 0 << "gg../gg../gg..";
    QTest::newRow("up by 1") << 0 << 1 << "gggg/gggg/....";
    QTest::newRow("down by 2") << 0 << -2 << "..../..../gggg";
    QTest::newRow("far away") << 2000000000 << -2000000000 << "..../..../....";
}

void TestTextFrames::staticOffsets()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QString, rows);
    CBlockFrames frames;
    QCOMPARE(frames.GenerateText(3, 4, QStringLiteral("x"), QFont(), horizontal, vertical,
                                 CMatrixFrames::kDirectionCentre, kGreen, kFill),
             1);
    QCOMPARE(Rows(frames, 0), rows);
}

void TestTextFrames::horizontalOffsets()
{
    // Scrolling sideways only the vertical offset applies.
    CBlockFrames frames;
    QCOMPARE(
        frames.GenerateText(3, 4, QStringLiteral("x"), QFont(), 3, 1, CMatrixFrames::kDirectionLeft, kGreen, kFill), 8);
    QCOMPARE(Rows(frames, 0), QStringLiteral("..../..../...."));
    QCOMPARE(Rows(frames, 1), QStringLiteral("...g/...g/...."));
    QCOMPARE(Rows(frames, 4), QStringLiteral("gggg/gggg/...."));
    QCOMPARE(Rows(frames, 7), QStringLiteral("g.../g.../...."));
}

void TestTextFrames::verticalScroll_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<QStringList>("frames");
    // "a b" on 4 rows x 2 columns: two lines of 3 rows, 4 + 6 frames.
    QTest::newRow("up: red rises first from the bottom")
        << int(CMatrixFrames::kDirectionUp) << 0
        << QStringList{"../../../..", "../../../rr", "../../rr/rr", "../rr/rr/rr", "rr/rr/rr/bb",
                       "rr/rr/bb/bb", "rr/bb/bb/bb", "bb/bb/bb/..", "bb/bb/../..", "bb/../../.."};
    QTest::newRow("down: red comes first from the top")
        << int(CMatrixFrames::kDirectionDown) << 0
        << QStringList{"rr/../../..", "rr/rr/../..", "rr/rr/rr/..", "bb/rr/rr/rr", "bb/bb/rr/rr",
                       "bb/bb/bb/rr", "../bb/bb/bb", "../../bb/bb", "../../../bb", "../../../.."};
    QTest::newRow("up, moved right") << int(CMatrixFrames::kDirectionUp) << 1
                                     << QStringList{"../../../..", "../../../.r", "../../.r/.r", "../.r/.r/.r",
                                                    ".r/.r/.r/.b", ".r/.r/.b/.b", ".r/.b/.b/.b", ".b/.b/.b/..",
                                                    ".b/.b/../..", ".b/../../.."};
}

void TestTextFrames::verticalScroll()
{
    QFETCH(int, direction);
    QFETCH(int, horizontal);
    QFETCH(QStringList, frames);
    CBlockFrames blocks;
    // The vertical offset does not apply while scrolling up or down.
    QCOMPARE(blocks.GenerateText(4, 2, QStringLiteral("a b"), QFont(), horizontal, 7, direction, kGreen, kFill), 4 + 6);
    for (int f = 0; f < frames.size(); ++f)
        QCOMPARE(Rows(blocks, f), frames.at(f));
}

void TestTextFrames::verticalEmptyWords()
{
    // Two spaces make an empty word in between: a line without a picture,
    // shown as fill. A text without a word at all scrolls nothing past.
    CBlockFrames blocks;
    QCOMPARE(
        blocks.GenerateText(4, 2, QStringLiteral("a  b"), QFont(), 0, 0, CMatrixFrames::kDirectionUp, kGreen, kFill),
        4 + 6);
    QCOMPARE(Rows(blocks, 4), QStringLiteral("rr/rr/rr/.."));
    QCOMPARE(Rows(blocks, 9), QStringLiteral("../bb/bb/bb"));
    QCOMPARE(blocks.GenerateText(4, 2, QString(), QFont(), 0, 0, CMatrixFrames::kDirectionDown, kGreen, kFill), 4);
    for (int f = 0; f < 4; ++f)
        QCOMPARE(Rows(blocks, f), QStringLiteral("../../../.."));
    // A trailing space ends the last word with an empty one.
    QCOMPARE(blocks.GenerateText(4, 2, QStringLiteral("a "), QFont(), 0, 0, CMatrixFrames::kDirectionUp, kGreen, kFill),
             4 + 3);
}

void TestTextFrames::unknownDirectionIsStill()
{
    CBlockFrames blocks;
    QCOMPARE(blocks.GenerateText(2, 2, QStringLiteral("x"), QFont(), 0, 0, 9, kGreen, kFill), 1);
    QCOMPARE(Rows(blocks, 0), QStringLiteral("gg/gg"));
}

void TestTextFrames::boundRefusesLongTexts()
{
    // 64 x 64 pixels: more than 4,096 frames pass 2^24 cells.
    const QRegularExpression warning(QStringLiteral("nothing built"));
    CMatrixFrames frames;
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(frames.GenerateText(64, 64, QString(2000, QLatin1Char('W')), QFont(QStringLiteral("Arial"), 8), 0, 0,
                                 CMatrixFrames::kDirectionLeft, kGreen, kFill),
             0);
    QCOMPARE(frames.FrameCount(), 0);

    CBlockFrames blocks;
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(blocks.GenerateText(64, 64, QStringLiteral("a ").repeated(1400), QFont(), 0, 0,
                                 CMatrixFrames::kDirectionUp, kGreen, kFill),
             0);
    // Just inside the bound: 4,096 frames of 4,096 pixels.
    QCOMPARE(blocks.GenerateText(64, 64, QStringLiteral("a ").repeated(1344), QFont(), 0, 0,
                                 CMatrixFrames::kDirectionUp, kGreen, kFill),
             4096);
}

QTEST_MAIN(TestTextFrames)
#include "tst_textframes.moc"
