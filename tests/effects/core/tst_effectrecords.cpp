/*
 * Checks the values that colour effects hold straight after construction, and how the media effect
 * sizes and stores recorded frames. No generator takes part: each test makes an effect object and
 * reads its fields. MakeEffect() turns a type code into the matching object for the constructor
 * test, which checks the common fields first and then casts to the concrete type. The recording
 * tests depend on an order of calls, since StartRecording() sets the frame size and AddFrame()
 * scales to it.
 */
#include <QTest>
#include <memory>

#include "effects/core/defaultcolours.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixanimeffect.h"
#include "effects/core/matrixgifeffect.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/core/matrixtexteffect.h"
#include "effects/core/trichroeffect.h"
#include "framecheck.h"
#include "model/tradtable.h"

namespace {

// Every colour kind made the way its editor makes it: 3 x 5 matrices or 12
// targets, CMY off, white on, grey on, 120 ms.
std::unique_ptr<CEffect> MakeEffect(int nTypeCode)
{
    // The gradient and the sequencer take a number of targets, the matrix kinds take rows and
    // columns. The gradient's last argument is its duration, so it gets 10000 where the others are
    // given a period of 120.
    switch (nTypeCode) {
    case kEffectGradient:
        return std::make_unique<CGradientEffect>(12, false, true, true, 10000);
    case kEffectTrichro:
        return std::make_unique<CTrichroEffect>(12, 120, false, true, true);
    case kEffectMatrixAnim:
        return std::make_unique<CMatrixAnimEffect>(3, 5, 120, false, true, true);
    case kEffectMatrixGif:
        return std::make_unique<CMatrixGifEffect>(3, 5, 120, false, true, true);
    case kEffectMatrixMedia:
        return std::make_unique<CMatrixMediaEffect>(3, 5, 120, false, true, true);
    case kEffectMatrixText:
        return std::make_unique<CMatrixTextEffect>(3, 5, 120, false, true, true);
    }
    // A code without a case gives null, which the caller must test before use. A new colour effect
    // needs a case here as well as a row in constructors_data().
    return nullptr;
}

} // namespace

class TestEffectRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void constructors_data();
    void constructors();
    void defaultColours();
    void gradientDefaults();
    void textDefaults();
    void mediaDefaults();
    void startRecording_data();
    void startRecording();
    void addFrame();
};

void TestEffectRecords::initTestCase()
{
    // Runs once before the other slots, so folder and language are settled before any effect is
    // built. textDefaults() expects the English default text.
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

void TestEffectRecords::constructors_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("targetCount");
    QTest::addColumn<bool>("matrix");
    // The codes are cast to int to match the column, since Qt Test refuses a row value of another
    // type. A matrix row expects 3 x 5 = 15 targets, the other two expect the 12 they are given.
    QTest::newRow("gradient") << int(kEffectGradient) << 12 << false;
    QTest::newRow("sequencer") << int(kEffectTrichro) << 12 << false;
    QTest::newRow("matrix animation") << int(kEffectMatrixAnim) << 15 << true;
    QTest::newRow("GIF") << int(kEffectMatrixGif) << 15 << true;
    QTest::newRow("media") << int(kEffectMatrixMedia) << 15 << true;
    QTest::newRow("text") << int(kEffectMatrixText) << 15 << true;
}

void TestEffectRecords::constructors()
{
    QFETCH(int, typeCode);
    QFETCH(int, targetCount);
    QFETCH(bool, matrix);
    const std::unique_ptr<CEffect> effect = MakeEffect(typeCode);
    // Ends the test here on null, before the pointer is followed.
    QVERIFY(effect);
    QCOMPARE(effect->typeCode, typeCode);
    QCOMPARE(effect->targetCount, targetCount);
    QCOMPARE(effect->phasing, 0);
    QCOMPARE(effect->is16Bit, false);
    QVERIFY(effect->IsColorEffect());
    QCOMPARE(effect->IsMatrixEffect(), matrix);

    // A static_cast checks nothing at run time. It relies on IsColorEffect() having been verified
    // just above, and the casts further down rely on the matrix flag or the type code in the same
    // way.
    const auto *colour = static_cast<const CColorEffect *>(effect.get());
    QCOMPARE(colour->cmy, false);
    QCOMPARE(colour->hasWhite, true);
    QCOMPARE(colour->grey, true);
    QCOMPARE(colour->intensity, 100);
    QCOMPARE(colour->saturation, 0);
    if (matrix) {
        const auto *pixels = static_cast<const CMatrixColorEffect *>(effect.get());
        QCOMPARE(pixels->rows, 3);
        QCOMPARE(pixels->columns, 5);
        QCOMPARE(pixels->period, 120);
        // No target count is passed to a matrix effect; it has to follow from rows and columns.
        QCOMPARE(pixels->targetCount, pixels->rows * pixels->columns);
    }
    // Only the fields this type adds are compared here, the shared ones having been covered above.
    if (typeCode == kEffectTrichro) {
        const auto *chase = static_cast<const CTrichroEffect *>(effect.get());
        QCOMPARE(chase->period, 120);
        QCOMPARE(chase->mode, 0);
        QCOMPARE(chase->num, 8);
        QCOMPARE(chase->size, 2);
        QCOMPARE(chase->direction, false);
        QCOMPARE(chase->fade, true);
        QCOMPARE(chase->comeBack, false);
        QCOMPARE(chase->continueMode, false);
        QCOMPARE(chase->colours, DefaultEffectColours());
    }
    if (typeCode == kEffectMatrixAnim) {
        const auto *anim = static_cast<const CMatrixAnimEffect *>(effect.get());
        QCOMPARE(anim->kind, 0);
        QCOMPARE(anim->num, 8);
        QCOMPARE(anim->size, 2);
        QCOMPARE(anim->direction, false);
        QCOMPARE(anim->fade, true);
        QCOMPARE(anim->comeBack, false);
        QCOMPARE(anim->vertical, false);
        QCOMPARE(anim->colours, DefaultEffectColours());
    }
    if (typeCode == kEffectMatrixGif)
        QVERIFY(static_cast<const CMatrixGifEffect *>(effect.get())->filePath.isEmpty());
}

void TestEffectRecords::defaultColours()
{
    const QList<RgbwColor> &colours = DefaultEffectColours();
    QCOMPARE(colours.size(), 10);
    QCOMPARE(colours.at(0), (RgbwColor{0, 57, 229, 0}));
    QCOMPARE(colours.at(5), (RgbwColor{255, 25, 25, 0}));
    QCOMPARE(colours.at(9), (RgbwColor{76, 121, 254, 0}));
    // Two entries hold the same colour, so a colour does not identify its position in the list.
    QCOMPARE(colours.at(2), colours.at(8));
    // The cast gives both sides of the comparison the same type, which QCOMPARE needs.
    for (const RgbwColor &colour : colours)
        QCOMPARE(int(colour.ucW), 0);
}

void TestEffectRecords::gradientDefaults()
{
    // CMY is on here, yet the default pegs below are still black and white: the flag does not
    // invert the stored colours.
    const CGradientEffect gradient(4, true, false, false, 10000);
    QCOMPARE(gradient.cmy, true);
    QCOMPARE(gradient.mode, 0);
    QCOMPARE(gradient.duration, 10000);
    // Colours and positions are parallel lists, one position per peg: black at 0.0, the start, and
    // white at 1.0, the end.
    QCOMPARE(gradient.pegColours, (QList<RgbwColor>{{0, 0, 0, 0}, {255, 255, 255, 0}}));
    QCOMPARE(gradient.pegPositions, (QList<double>{0.0, 1.0}));
    QVERIFY(gradient.frameDurations.isEmpty());
}

void TestEffectRecords::textDefaults()
{
    const CMatrixTextEffect text(8, 16, 120, false, false, false);
    QCOMPARE(text.text, QStringLiteral("Enter your text here"));
    // family() returns the name that was asked for, not the font found, so this holds on a machine
    // without Arial.
    QCOMPARE(text.font.family(), QStringLiteral("Arial"));
    QCOMPARE(text.font.pointSize(), 8);
    // Compared with a default QFont because the effect is expected to leave the weight alone.
    QCOMPARE(text.font.weight(), QFont().weight());
    QCOMPARE(text.font.italic(), false);
    QCOMPARE(text.horizontalOffset, 0);
    QCOMPARE(text.verticalOffset, 0);
    QCOMPARE(text.direction, 0);
    QCOMPARE(text.textColour, (RgbwColor{255, 255, 255, 0}));
    QCOMPARE(text.fillColour, (RgbwColor{0, 0, 0, 0}));

    // Different values for each argument show up any two that get swapped. The negative offset
    // must be kept as it is, and so must the white parts 4 and 8.
    const CMatrixTextEffect given(8, 16, 120, false, false, false, QStringLiteral("Go"), QFont(), 2, -1, 3,
                                  RgbwColor{1, 2, 3, 4}, RgbwColor{5, 6, 7, 8});
    QCOMPARE(given.text, QStringLiteral("Go"));
    QCOMPARE(given.horizontalOffset, 2);
    QCOMPARE(given.verticalOffset, -1);
    QCOMPARE(given.direction, 3);
    QCOMPARE(given.textColour, (RgbwColor{1, 2, 3, 4}));
    QCOMPARE(given.fillColour, (RgbwColor{5, 6, 7, 8}));
}

void TestEffectRecords::mediaDefaults()
{
    const CMatrixMediaEffect media(8, 16, 120, false, false, false);
    // The size used until StartRecording() sets another, and also its fallback for a view without
    // a usable size.
    QCOMPARE(media.frameWidth, 100);
    QCOMPARE(media.frameHeight, 100);
    QCOMPARE(media.mediaKind, 0);
    QVERIFY(media.mediaPath.isEmpty());
    QVERIFY(media.recordedFrames.isEmpty());
}

void TestEffectRecords::startRecording_data()
{
    QTest::addColumn<int>("videoWidth");
    QTest::addColumn<int>("videoHeight");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");
    // The longer side becomes 100 and the other keeps the proportion, rounded down: 286 x 100 /
    // 382 = 74.87 gives 74.
    QTest::newRow("wide view") << 382 << 286 << 100 << 74;
    QTest::newRow("tall view") << 286 << 382 << 74 << 100;
    // Small views are scaled up too, so 50 becomes 100.
    QTest::newRow("square view") << 50 << 50 << 100 << 100;
    QTest::newRow("hidden view") << 0 << 0 << 100 << 100;
    // One side at zero or below is enough to fall back to 100 x 100; no proportion can be worked
    // out from it.
    QTest::newRow("no width") << 0 << 286 << 100 << 100;
    QTest::newRow("negative height") << 382 << -5 << 100 << 100;
    // 1 x 100 / 1000 rounds down to 0, which would be an empty image, so a side is kept at 1 or
    // more.
    QTest::newRow("thin line stays a pixel") << 1000 << 1 << 100 << 1;
    // 1000000000 x 100 does not fit in 32 bits, so this row fails if the product is computed in a
    // plain int.
    QTest::newRow("huge view") << 2000000000 << 1000000000 << 100 << 50;
}

void TestEffectRecords::startRecording()
{
    QFETCH(int, videoWidth);
    QFETCH(int, videoHeight);
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeight);
    CMatrixMediaEffect media(8, 16, 120, false, false, false);
    QImage earlier(4, 4, QImage::Format_RGB32);
    earlier.fill(Qt::red);
    // Added before recording starts, so that the empty list at the end proves that a new recording
    // drops earlier frames.
    media.AddFrame(earlier);
    media.StartRecording(videoWidth, videoHeight);
    QCOMPARE(media.frameWidth, frameWidth);
    QCOMPARE(media.frameHeight, frameHeight);
    QVERIFY(media.recordedFrames.isEmpty());
}

void TestEffectRecords::addFrame()
{
    CMatrixMediaEffect media(8, 16, 120, false, false, false);
    // Makes the stored size 100 x 74, the size checked below.
    media.StartRecording(382, 286);
    // Left column red, the rest blue: nearest scaling keeps the pixels pure.
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 3; ++y)
        picture.setPixel(0, y, qRgb(255, 0, 0));
    media.AddFrame(picture);
    // A null image is ignored: it adds no frame, so the count stays at 1.
    media.AddFrame(QImage());
    QCOMPARE(media.recordedFrames.size(), 1);
    const QImage &frame = media.recordedFrames.first();
    // The 7 x 3 picture is stretched to the full size without keeping its own proportions.
    QCOMPARE(frame.size(), QSize(100, 74));
    // Each source column covers about 14 of the 100 stored ones, so red ends near column 14.
    // Column 50 comes from source column 3 and column 99 from column 6, both blue.
    QCOMPARE(frame.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(frame.pixel(99, 73), qRgb(0, 0, 255));
    QCOMPARE(frame.pixel(50, 37), qRgb(0, 0, 255));
}

// Starts without a GUI application, so no display is needed. That is enough because QImage and
// QFont serve only as values here and no text is drawn.
QTEST_GUILESS_MAIN(TestEffectRecords)
#include "tst_effectrecords.moc"
