/*
 * Checks how a profile's channels are sorted into colour, pan/tilt, dimmer and other lists.
 * Several tests build a profile, let Analyse() file the channels of the current mode and compare
 * the one-line text from DescribeAnalysis() with an expected string. In a layout, 25@1 is a
 * channel of type 25 on beam 1, a plus adds a fine channel after it, braces hold presets as
 * kind:start-end, and a bar starts the next mode. In the result a group lists channel indexes,
 * with a dash for an absent member, and flags close the line.
 */
#include <QtTest>

#include "model/profile/preset.h"
#include "model/profile/preseticons.h"
#include "model/profile/profile.h"
#include "profilebuilder.h"
#include "profiledump.h"

// Qt Test finds the tests through the meta-object, so a new one has to be declared as a private
// slot here. A slot ending in _data runs first and supplies the rows for the slot it is named
// after.
class TestProfileAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void analysingTwiceGivesTheSameResult();
    void invalidBeamIndexesRemoved_data();
    void invalidBeamIndexesRemoved();
    void colorGroupPartners_data();
    void colorGroupPartners();
    void presetsRenumberedAndDimmerPresetFound();
    void modeOutsideTheListAnalysesNothing();
    void analysesTheCurrentMode();
};

void TestProfileAnalysis::groups_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    // Starts and ends with a space, because the rows join it directly between color[...] and the
    // flags.
    const QString none = QStringLiteral(" mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[] ");
    QTest::newRow("two per-beam RGB groups") << "beams=2 25@0 26@0 27@0 25@1 26@1 27@1"
                                             << "color[0/1/2/-,3/4/5/-]" + none + "cmy0 wh0 fine0";
    QTest::newRow("RGB without beams on four beams is master")
        << "beams=4 25 26 27"
        << "color[] mcolor[0/1/2/-] pt[] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0";
    // The first complete trio decides the colour kind: CMY takes 0/1/2, and channels 3 to 5 then
    // appear nowhere, not even in other[].
    QTest::newRow("CMY first, RGB not filed") << "28 29 30 25 26 27"
                                              << "color[0/1/2/-]" + none + "cmy1 wh0 fine0";
    QTest::newRow("RGB first, CMY not filed") << "25 26 27 28 29 30"
                                              << "color[0/1/2/-]" + none + "cmy0 wh0 fine0";
    QTest::newRow("two CMY groups") << "beams=2 28@0 29@0 30@0 28@1 29@1 30@1"
                                    << "color[0/1/2/-,3/4/5/-]" + none + "cmy1 wh0 fine0";
    QTest::newRow("16-bit pan, 8-bit tilt")
        << "1+ 2"
        << "color[] mcolor[] pt[0/1/2/-] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0";
    QTest::newRow("16-bit pan and tilt")
        << "1+ 2+"
        << "color[] mcolor[] pt[0/1/2/3] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine1";
    QTest::newRow("master fine pan and tilt")
        << "beams=2 1+ 2+"
        << "color[] mcolor[] pt[] mpt[0/1/2/3] dim[] mdim[] cdim[] other[] cmy0 wh0 fine1";
    // The per-beam groups decide the flag: set, though the master group has
    // no fine channels.
    QTest::newRow("per-beam fine beside master coarse")
        << "beams=2 1 2 1+@0 2+@0"
        << "color[] mcolor[] pt[2/3/4/5] mpt[0/-/1/-] dim[] mdim[] cdim[] other[] cmy0 wh0 fine1";
    QTest::newRow("master fine beside per-beam coarse")
        << "beams=2 1+ 2+ 1@0 2@0"
        << "color[] mcolor[] pt[4/-/5/-] mpt[0/1/2/3] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0";
    // One member bound to a beam makes the whole pair per-beam, so pan 0 and tilt 1 land in pt and
    // mpt stays empty.
    QTest::newRow("pan master, tilt per-beam")
        << "beams=2 1 2@0"
        << "color[] mcolor[] pt[0/-/1/-] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0";
    // Presets of kinds 0 and 6 do not make a type 7 channel a dimmer. In the next row kind 4 does,
    // and those channels are listed in other[] as well.
    QTest::newRow("dimmer without dimmer preset")
        << "7{0:0-127,6:128-255}"
        << "color[] mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[0] cmy0 wh0 fine0";
    QTest::newRow("master and per-beam dimmers")
        << "beams=2 7{4:0-255} 7@1{0:0-9,4:10-255}"
        << "color[] mcolor[] pt[] mpt[] dim[1] mdim[0] cdim[] other[0 1] cmy0 wh0 fine0";
    QTest::newRow("colour dimmer") << "32 5"
                                   << "color[] mcolor[] pt[] mpt[] dim[] mdim[] cdim[0] other[0 1] cmy0 wh0 fine0";
    QTest::newRow("per-beam whites in order") << "beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0 31@1"
                                              << "color[0/1/2/6,3/4/5/7]" + none + "cmy0 wh1 fine0";
    // Whites are handed out only when there are as many as groups. Three for two groups leave both
    // without one, and the flag stays 0.
    QTest::newRow("three whites for two groups") << "beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0 31@1 31@0"
                                                 << "color[0/1/2/-,3/4/5/-]" + none + "cmy0 wh0 fine0";
    QTest::newRow("master white, no per-beam whites")
        << "beams=2 25 26 27 31"
        << "color[] mcolor[0/1/2/3] pt[] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh1 fine0";
    // The white covers beams 1 and 2 but the group covers 0 and 1, so they are not joined.
    QTest::newRow("master white on other beams")
        << "beams=3 25@0,1 26@0,1 27@0,1 31@1,2"
        << "color[] mcolor[0/1/2/-] pt[] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0";
    QTest::newRow("incomplete groups go nowhere")
        << "1 25 26 8"
        << "color[] mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[3] cmy0 wh0 fine0";
    // Channel 0 is given up when the second red, channel 1, arrives before the trio is complete.
    QTest::newRow("a member met again replaces the pending one") << "25 25 26 27"
                                                                 << "color[1/2/3/-]" + none + "cmy0 wh0 fine0";
    QTest::newRow("members need not be adjacent")
        << "27 8 25 1 26 2"
        << "color[2/4/0/-] mcolor[] pt[3/-/5/-] mpt[] dim[] mdim[] cdim[] other[1] cmy0 wh0 fine0";
}

void TestProfileAnalysis::groups()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(layout);
    QCOMPARE(DescribeAnalysis(*p), expected);
    // An empty string means the cross-check of the lists found no contradiction.
    QCOMPARE(AnalysisInconsistency(*p), QString());
    QCOMPARE(p->nChannelCount, p->GetNbChannel());
}

void TestProfileAnalysis::analysingTwiceGivesTheSameResult()
{
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(
        QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0 31@1 1+ 2+ 7{4:0-255} 32 5{1:0-9,2:10-255}"));
    const QString first = DescribeAnalysis(*p);
    const qsizetype icons = p->presetIcons.size();
    // A list or counter that was not reset would show here: nMasterDimmers would reach 2 and
    // presetIcons would grow.
    p->Analyse();
    QCOMPARE(DescribeAnalysis(*p), first);
    QCOMPARE(p->presetIcons.size(), icons);
    QCOMPARE(p->nMasterDimmers, 1);
    QCOMPARE(AnalysisInconsistency(*p), QString());
    p->Refresh();
    QCOMPARE(DescribeAnalysis(*p), first);
}

void TestProfileAnalysis::invalidBeamIndexesRemoved_data()
{
    QTest::addColumn<QByteArray>("beams");
    QTest::addColumn<QByteArray>("kept");
    // The lengths are spelled out because the data contains zero bytes, which would otherwise end
    // the string. With two beams, index 5 goes and 0 and 1 stay in order.
    QTest::newRow("past the count") << QByteArray("\x00\x05\x01", 3) << QByteArray("\x00\x01", 2);
    // 0xc8 is -56 as a signed byte, so a check against the beam count alone would let it through.
    QTest::newRow("negative as a signed byte") << QByteArray("\xc8\x01", 2) << QByteArray("\x01", 1);
    QTest::newRow("all valid") << QByteArray("\x01\x00", 2) << QByteArray("\x01\x00", 2);
}

void TestProfileAnalysis::invalidBeamIndexesRemoved()
{
    QFETCH(QByteArray, beams);
    QFETCH(QByteArray, kept);
    CProfileBuilder b;
    b.Beams(2).Channel(8);
    b.LastChannel()->baBeams = beams;
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    QCOMPARE(p->GetModeChannel(0)->baBeams, kept);
}

void TestProfileAnalysis::colorGroupPartners_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("partners");
    const QString whites = QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0 31@1");
    const QString plain = QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1 8");
    // Partners come in the order red, green, blue, white, without the channel asked about. Channel
    // 3 is the red of group 3/4/5/7, which gives 4 5 7; a missing white gives -1.
    QTest::newRow("red, white") << whites << 3 << "4 5 7";
    QTest::newRow("green, white") << whites << 4 << "3 5 7";
    QTest::newRow("blue, white") << whites << 2 << "0 1 6";
    QTest::newRow("white") << whites << 7 << "3 4 5";
    QTest::newRow("red") << plain << 0 << "1 2 -1";
    QTest::newRow("green") << plain << 1 << "0 2 -1";
    QTest::newRow("blue") << plain << 5 << "3 4 -1";
    QTest::newRow("other type") << plain << 6 << "-1 -1 -1";
    QTest::newRow("cyan") << "28 29 30" << 0 << "1 2 -1";
    QTest::newRow("unmatched white") << "beams=2 25@0 26@0 27@0 25@1 26@1 27@1 31@0" << 6 << "-1 -1 -1";
    QTest::newRow("master member") << "beams=2 25 26 27 31" << 0 << "-1 -1 -1";
    QTest::newRow("master white") << "beams=2 25 26 27 31" << 3 << "-1 -1 -1";
    QTest::newRow("red outside any group") << "25 26" << 0 << "-1 -1 -1";
}

void TestProfileAnalysis::colorGroupPartners()
{
    QFETCH(QString, layout);
    QFETCH(int, channel);
    QFETCH(QString, partners);
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(layout);
    // 99 is neither an index used here nor -1, so an output left unwritten shows up in the
    // comparison.
    int a = 99, b = 99, c = 99;
    p->GetColorGroupPartners(p->GetModeChannel(channel), a, b, c);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(c), partners);
}

void TestProfileAnalysis::presetsRenumberedAndDimmerPresetFound()
{
    CProfileBuilder b;
    b.Channel(7).Preset(0, 0, 9).Preset(4, 10, 200).Preset(4, 201, 255);
    std::unique_ptr<CProfile> p = b.Build();
    CProfileChannel *pDimmer = p->GetModeChannel(0);
    // Wrong numbers are planted so that the renumbering in Analyse() can be seen.
    for (CPreset *pr : pDimmer->presets)
        pr->nIndex = 42;
    p->Analyse();
    QCOMPARE(pDimmer->presets[2]->nIndex, 2);
    QCOMPARE(p->beamDimmers, CChannelList{pDimmer});
    // The presets are of kinds 0, 4 and 4; the first of kind 4 is taken, not the last.
    QCOMPARE(p->beamDimmerPresets.first(), pDimmer->presets[1]);
    QCOMPARE(p->presetIcons.size(), 1);
    QCOMPARE(p->presetIcons.first()->count, 3);
}

void TestProfileAnalysis::modeOutsideTheListAnalysesNothing()
{
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 8"), false);
    // The layout has one mode, so index 4 lies outside the list.
    p->nCurrentMode = 4;
    p->Analyse();
    QCOMPARE(p->nChannelCount, 0);
    QCOMPARE(DescribeAnalysis(*p),
             QStringLiteral("color[] mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0"));
}

void TestProfileAnalysis::analysesTheCurrentMode()
{
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 | 8 1 2"), false);
    p->nCurrentMode = 1;
    p->Analyse();
    QCOMPARE(p->nChannelCount, 3);
    // Indexes count within the mode, so types 8, 1 and 2 are channels 0, 1 and 2. Analysing mode 0
    // instead would have given a colour group.
    QCOMPARE(DescribeAnalysis(*p),
             QStringLiteral("color[] mcolor[] pt[1/-/2/-] mpt[] dim[] mdim[] cdim[] other[0] cmy0 wh0 fine0"));
}

// The generated moc file is included below because the Q_OBJECT class is defined in this .cpp file
// and not in a header.
QTEST_GUILESS_MAIN(TestProfileAnalysis)
#include "tst_profileanalysis.moc"
