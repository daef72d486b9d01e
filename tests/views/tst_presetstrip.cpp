/*
 * Checks PresetStripLook against a table of channel types, levels and channel indexes. Each row
 * builds a channel with three presets and a two-colour range, puts four levels at the start of a
 * zeroed universe and asks for the look once. The answer is a fill colour, a pointer to one of the
 * channel's presets, or neither. The same call is then repeated without a universe and without a
 * channel.
 */
#include <QTest>

#include <array>

#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "views/presetstriplook.h"

// The colour or picture a preset strip shows, from the channel's type, the
// work levels of its group and its own level.

namespace {

using Levels = QList<int>;
using Indexes = QList<int>;

} // namespace

class TestPresetStrip : public QObject
{
    Q_OBJECT

private slots:
    void look_data();
    void look();
};

void TestPresetStrip::look_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Levels>("work");     // bytes 0-3 of the universe
    QTest::addColumn<int>("level");       // the strip's own level
    QTest::addColumn<Indexes>("indexes"); // red, green, blue, white
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QColor>("fill"); // invalid: none
    QTest::addColumn<int>("preset");  // -1: none

    const Levels work{10, 20, 30, 100};
    const Indexes rgb{0, 1, 2, -1};
    const QColor none;
    QTest::newRow("rgb levels") << 25 << work << 10 << rgb << false << QColor(10, 20, 30) << -1;
    // Same group seen from another strip: the fill comes from all three levels, so it equals the
    // row above although the strip's own level differs.
    QTest::newRow("rgb from the blue strip") << 27 << work << 30 << rgb << false << QColor(10, 20, 30) << -1;
    // Inversion takes each level from 255, so 10, 20 and 30 become 245, 235 and 225.
    QTest::newRow("cmy inverted") << 29 << work << 20 << rgb << true << QColor(245, 235, 225) << -1;
    QTest::newRow("rgbw lit by the white level")
        << 31 << work << 100 << Indexes{0, 1, 2, 3} << false << QColor(116, 120, 123) << -1;
    QTest::newRow("rgbw past full keeps the hue")
        << 25 << Levels{255, 100, 0, 200} << 255 << Indexes{0, 1, 2, 3} << false << QColor(255, 185, 158) << -1;
    // Indexes 600 and -7 lie outside the 512 bytes and must not be read; only red, at index 0,
    // adds its 10.
    QTest::newRow("index outside the universe reads 0")
        << 26 << work << 20 << Indexes{0, 600, -7, -1} << false << QColor(10, 0, 0) << -1;
    // Colour dimmer from (200, 0, 100) to (0, 100, 255) by the level at its
    // red index.
    QTest::newRow("colour dimmer at 0") << 32 << Levels{0, 0, 0, 0} << 0 << Indexes{0, -1, -1, -1} << false
                                        << QColor(200, 0, 100) << -1;
    // Each component moves 128/255 of the way and is cut to a whole number: red 200 - 100.4 gives
    // 99, green 50 and blue 100 + 77.8 gives 177.
    QTest::newRow("colour dimmer at 128")
        << 32 << Levels{0, 128, 0, 0} << 128 << Indexes{1, -1, -1, -1} << false << QColor(99, 50, 177) << -1;
    QTest::newRow("colour dimmer at 255")
        << 32 << Levels{0, 0, 255, 0} << 255 << Indexes{2, -1, -1, -1} << false << QColor(0, 100, 255) << -1;
    QTest::newRow("pan shows nothing") << 1 << work << 15 << rgb << false << none << -1;
    QTest::newRow("tilt shows nothing") << 2 << work << 15 << rgb << false << none << -1;
    // Gobo presets 0-9, 10-19, 40-49.
    QTest::newRow("gobo inside a preset") << 8 << work << 15 << rgb << false << none << 1;
    QTest::newRow("gobo on a range end") << 8 << work << 49 << rgb << false << none << 2;
    // Level 30 falls in the gap between 19 and 40, so there is no preset, not the nearest one.
    QTest::newRow("gobo outside any preset") << 8 << work << 30 << rgb << false << none << -1;
}

void TestPresetStrip::look()
{
    QFETCH(int, type);
    QFETCH(Levels, work);
    QFETCH(int, level);
    QFETCH(Indexes, indexes);
    QFETCH(bool, invert);
    QFETCH(QColor, fill);
    QFETCH(int, preset);

    CProfileChannel channel;
    channel.nType = type;
    channel.colorMin = QColor(200, 0, 100);
    channel.colorMax = QColor(0, 100, 255);
    // Appended in this order so that the row's preset value is the index in this list; both ends
    // of a range belong to it.
    for (auto range : {std::pair{0, 9}, std::pair{10, 19}, std::pair{40, 49}}) {
        auto *pPreset = new CPreset;
        pPreset->ucDmxStart = uchar(range.first);
        pPreset->ucDmxEnd = uchar(range.second);
        channel.presets.append(pPreset);
    }
    std::array<unsigned char, 512> universe{};
    for (int i = 0; i < work.size(); ++i)
        universe[size_t(i)] = uchar(work.at(i));
    SPresetStripIndexes strip;
    strip.nRed = indexes.at(0);
    strip.nGreen = indexes.at(1);
    strip.nBlue = indexes.at(2);
    strip.nWhite = indexes.at(3);
    strip.bInvert = invert;

    const SPresetStripLook look = PresetStripLook(&channel, universe.data(), uchar(level), strip);
    QCOMPARE(look.fill, fill);
    // Compares pointers, so the look must refer to the channel's own preset and not to a copy.
    QCOMPARE(look.pPreset, preset < 0 ? nullptr : channel.presets.at(preset));

    // Without a universe every level reads 0.
    const SPresetStripLook empty = PresetStripLook(&channel, nullptr, uchar(level), strip);
    // Whether there is a fill depends on the channel's type, so a missing universe may change the
    // colour but not remove it.
    if (fill.isValid())
        QVERIFY(empty.fill.isValid());
    QCOMPARE(PresetStripLook(nullptr, universe.data(), uchar(level), strip).fill, QColor());
}

QTEST_MAIN(TestPresetStrip)
#include "tst_presetstrip.moc"
