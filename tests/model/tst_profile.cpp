/*
 * Checks the profile as a whole: paths and defaults, links between channels, copying, clearing,
 * saving and reading back. Channels refer to each other both by index (nPartner, nPresetSource,
 * nTarget) and by pointer. LinkChannels sets the pointers from the indexes, and
 * UpdateChannelIndexes renews the indexes from the pointers after the list has changed, so a test
 * that edits one side must call the matching method before relying on the other. DumpProfile and
 * DescribeAnalysis turn a profile and its analysis into text, which lets a test compare many
 * fields at once.
 */
#include <QtTest>

#include "model/profile/channelindexes.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "profilebuilder.h"
#include "profiledump.h"

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void setFilePath_data();
    void setFilePath();
    void name();
    void newProfileHasOneEmptyMode_data();
    void newProfileHasOneEmptyMode();
    void modeChannelOutsideTheModeIsNone();
    void loadMissingFileKeepsDefaultsAndPath();
    void linkIgnoresIndexesOutsideTheMode();
    void linkForgetsStaleLinks();
    void picturePath_data();
    void picturePath();
    void beamsRect_data();
    void beamsRect();
    void sameAs();
    void deepCopyOutlivesItsSource();
    void copyChannelListLinksIntoTheCopy();
    void clearForgetsTheAnalysis();
    void copyModesReplacesModes();
    void saveFailureReportsFalse();
    void indexesFollowTheLinksAfterAnInsert();
};

void TestProfile::setFilePath_data()
{
    // The path is cut after the last "Profiles/", so anything before it is dropped and subfolders
    // below it stay. The match is case-sensitive, and a path without a match is kept whole.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("last Profiles/") << "D:/a/Profiles/b/Profiles/c.vxp"
                                    << "c.vxp";
    QTest::newRow("subfolder kept") << "C:/x/Profiles/Spots/Spot 1.vxp"
                                    << "Spots/Spot 1.vxp";
    QTest::newRow("other case whole") << "D:/a/profiles/c.vxp"
                                      << "D:/a/profiles/c.vxp";
    QTest::newRow("no Profiles/") << "/tmp/c.vxp"
                                  << "/tmp/c.vxp";
}

void TestProfile::setFilePath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    CProfile profile;
    profile.SetFilePath(path);
    QCOMPARE(profile.strFilePath, expected);
}

void TestProfile::name()
{
    CProfile profile;
    profile.strFilePath = QStringLiteral("Spots/Moving.head.vxp");
    // Only the folder and the last suffix are removed, so a dot inside the name survives.
    QCOMPARE(profile.GetName(), QStringLiteral("Moving.head"));
}

void TestProfile::newProfileHasOneEmptyMode_data()
{
    QTest::addColumn<int>("currentMode");
    QTest::newRow("0") << 0;
    // -1 and 5 name no mode of the new profile. The channel count must then be 0 and the lookup
    // null, with no access outside the list.
    QTest::newRow("-1") << -1;
    QTest::newRow("5") << 5;
}

void TestProfile::newProfileHasOneEmptyMode()
{
    QFETCH(int, currentMode);
    CProfile profile;
    // Even a new profile holds one mode, so code may call modes.first() without testing for an
    // empty list.
    QCOMPARE(profile.modes.size(), 1);
    QVERIFY(profile.modes.first().isEmpty());
    QCOMPARE(profile.strImageFolder, QStringLiteral(":/GDProject/Images/Fixtures/"));
    profile.nCurrentMode = currentMode;
    QCOMPARE(profile.GetNbChannel(), 0);
    QVERIFY(!profile.GetModeChannel(0));
}

void TestProfile::modeChannelOutsideTheModeIsNone()
{
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("25 26 27"), false);
    QCOMPARE(p->GetNbChannel(), 3);
    QCOMPARE(p->GetModeChannel(2)->nType, 27);
    QVERIFY(!p->GetModeChannel(3));
    QVERIFY(!p->GetModeChannel(-1));
    // A current mode out of range hides every channel, even index 0, which was valid a moment ago.
    p->nCurrentMode = 7;
    QVERIFY(!p->GetModeChannel(0));
}

void TestProfile::loadMissingFileKeepsDefaultsAndPath()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Profiles/Spots/Missing.vxp"));
    // The constructor loads the file at once. The file does not exist, yet its path is stored,
    // shortened in the same way as by SetFilePath.
    CProfile profile(path);
    QCOMPARE(profile.strFilePath, QStringLiteral("Spots/Missing.vxp"));
    QCOMPARE(profile.nBeamOpening, 16);
    QCOMPARE(profile.nAmpliPan, 360);
    QCOMPARE(profile.nAmpliTilt, 220);
    QCOMPARE(profile.nTimePan, 0);
    QCOMPARE(profile.nTimeTilt, 0);
    QCOMPARE(int(profile.ucPanCenter), 127);
    QCOMPARE(int(profile.ucTiltCenter), 127);
    QCOMPARE(profile.modes.size(), 1);

    // A loaded profile that then fails to load again is cleared.
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("beams=2 25 26 27"));
    // 40 differs from the default 16, so the check after the failed Load shows a real reset and
    // not a value that was never touched.
    p->nBeamOpening = 40;
    QVERIFY(!p->Load(path));
    QCOMPARE(p->nBeamOpening, 16);
    QCOMPARE(p->modes.size(), 1);
    QCOMPARE(p->GetNbChannel(), 0);
    QVERIFY(p->beams.isEmpty());
    QCOMPARE(p->nBeamColorGroups, 0);
}

void TestProfile::linkIgnoresIndexesOutsideTheMode()
{
    CProfileBuilder builder;
    // Four channels take the indexes 0 to 3, so the 4 used below is the first index past the end,
    // and 7 is well beyond it.
    builder.Channel(1).Channel(2).Channel(7).Channel(5).Preset(8, 0, 255);
    CProfileChannel *pColorWheel = builder.LastChannel();
    std::unique_ptr<CProfile> p = builder.Build();
    CProfileChannel *pPan = p->GetModeChannel(0);
    pPan->bMsb = true;
    pPan->nPartner = 7;
    pColorWheel->bUsesOtherPresets = true;
    pColorWheel->nPresetSource = 4;
    pColorWheel->presets.first()->nTarget = 4;
    p->LinkChannels();
    QVERIFY(!pPan->pPartner);
    QVERIFY(!pColorWheel->pPresetSource);
    QVERIFY(!pColorWheel->presets.first()->pFineChannel);
    QVERIFY(!pColorWheel->presets.first()->pTargetChannel);

    // The same preset now names an existing channel and does get linked, so the null pointer
    // before came from the index and not from the preset's kind.
    pColorWheel->presets.first()->nTarget = 2;
    p->LinkChannels();
    QCOMPARE(pColorWheel->presets.first()->pTargetChannel, p->GetModeChannel(2));
}

void TestProfile::linkForgetsStaleLinks()
{
    // Links that came from elsewhere must not survive a relink when the
    // indexes do not name a channel of this mode.
    CProfileChannel stranger;
    CProfileBuilder builder;
    // The channels are pan at 0, its fine channel at 1 and tilt at 2. Tilt asks for the presets of
    // channel 9, which does not exist.
    builder.Channel(1).Fine().Preset(3, 0, 255).Channel(2).UsesPresetsOf(9, {{0, 255}});
    std::unique_ptr<CProfile> p = builder.Build();
    CProfileChannel *pPan = p->GetModeChannel(0);
    CProfileChannel *pTilt = p->GetModeChannel(2);
    // The links are checked first, so that finding them null after the relink proves they were
    // removed.
    QCOMPARE(pPan->pPartner, p->GetModeChannel(1));
    QCOMPARE(pPan->presets.first()->pFineChannel, p->GetModeChannel(1));
    // -1 stands for no partner. The fine channel link of the coarse preset must vanish together
    // with the partner.
    pPan->nPartner = -1;
    pTilt->pPresetSource = &stranger;
    pTilt->bPresetsShared = true;
    // The second preset set hangs on a nested channel that is not in the mode's list, so
    // LinkChannels has to visit it separately to clear its targets.
    pTilt->pPresets2 = new CProfileChannel;
    pTilt->pPresets2->presets.append(new CPreset);
    pTilt->pPresets2->presets.first()->pTargetChannel = &stranger;
    p->LinkChannels();
    QVERIFY(!pPan->pPartner);
    QVERIFY(!pPan->presets.first()->pFineChannel);
    QVERIFY(!pTilt->pPresetSource);
    QVERIFY(!pTilt->bPresetsShared);
    QVERIFY(!pTilt->pPresets2->presets.first()->pTargetChannel);
}

void TestProfile::picturePath_data()
{
    QTest::addColumn<int>("fixtType");
    QTest::addColumn<int>("pictureIndex");
    QTest::addColumn<QString>("picture");
    // The picture index counts from 0 and the file names from 1, so index 6 gives LED7.png.
    QTest::newRow("LED") << 0 << 6 << "LED/LED7.png";
    QTest::newRow("Trad") << 1 << 0 << "TRAD/TRAD1.png";
    QTest::newRow("Scan") << 2 << 1 << "SCAN/SCAN2.png";
    QTest::newRow("M.Head") << 3 << 4 << "MH/MH5.png";
    // Types 4 and 5 share the OTHER folder and differ only in the file name. An unknown type is
    // treated like type 5.
    QTest::newRow("Laser") << 4 << 0 << "OTHER/LASER1.png";
    QTest::newRow("Other") << 5 << 3 << "OTHER/OTHER4.png";
    QTest::newRow("unknown type") << -2 << 0 << "OTHER/OTHER1.png";
}

void TestProfile::picturePath()
{
    QFETCH(int, fixtType);
    QFETCH(int, pictureIndex);
    QFETCH(QString, picture);
    CProfile profile;
    profile.nFixtType = fixtType;
    profile.nPictureIndex = pictureIndex;
    // The method leaves its result in strPicture, with strImageFolder in front.
    profile.GetFixturePicturePath();
    QCOMPARE(profile.strPicture, QStringLiteral(":/GDProject/Images/Fixtures/") + picture);
}

void TestProfile::beamsRect_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QRect>("rect");
    // A QRect made from two points includes both, so four cells of 100 pixels end at 399, not 400.
    // No beams and one beam both give a single cell.
    QTest::newRow("four in a row") << "beams=4" << QRect(QPoint(0, 0), QPoint(399, 99));
    QTest::newRow("no beams") << "" << QRect(QPoint(0, 0), QPoint(99, 99));
    QTest::newRow("one beam") << "beams=1" << QRect(QPoint(0, 0), QPoint(99, 99));
}

void TestProfile::beamsRect()
{
    QFETCH(QString, layout);
    QFETCH(QRect, rect);
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(layout, false);
    QCOMPARE(p->GetBeamsRect(100, 100), rect);
}

void TestProfile::sameAs()
{
    CProfileBuilder builder;
    builder.Channel(25).Mode().Channel(7);
    std::unique_ptr<CProfile> p = builder.Build();
    p->strFilePath = QStringLiteral("LED/Par.vxp");
    CProfile a(*p), b(*p);
    QVERIFY(a.IsSameAs(&b));
    // Two copies of one profile count as different while they show different modes, so the
    // comparison covers the current mode as well as the file path.
    b.nCurrentMode = 1;
    QVERIFY(!a.IsSameAs(&b));
    QVERIFY(!a.IsSameAs(nullptr));
    b.nCurrentMode = 0;
    b.strFilePath = QStringLiteral("Other/Par.vxp"); // same name, other file
    QVERIFY(!a.IsSameAs(&b));

    // Beams laid out at negative places never give a negative size.
    CProfileBuilder hostile;
    hostile.BeamAt(-3.0f, -2.0f).BeamAt(-1.0f, -5.0f);
    std::unique_ptr<CProfile> h = hostile.Build();
    // Both beams lie at negative positions, and the result is the same single cell as for a
    // profile without beams.
    QCOMPARE(h->GetBeamsRect(100, 100), QRect(QPoint(0, 0), QPoint(99, 99)));
}

void TestProfile::deepCopyOutlivesItsSource()
{
    CProfileBuilder builder;
    // Indexes in the built mode: 0 pan, 1 its fine channel, 2 the type 5 channel, 3 a user of its
    // presets, 4 to 6 the colour components of beam 0, 7 the dimmer. The expected texts and
    // lookups below use these numbers.
    builder.Beams(2)
        .Channel(1)
        .Fine()
        .Preset(3, 0, 255)
        .Channel(5)
        .Preset(1, 0, 99)
        .Preset(2, 100, 255)
        .Channel(6)
        .UsesPresetsOf(2, {{0, 49}, {50, 255}})
        .Channel(25)
        .OnBeams({0})
        .Channel(26)
        .OnBeams({0})
        .Channel(27)
        .OnBeams({0})
        .Channel(7)
        .Preset(4, 0, 255);
    std::unique_ptr<CProfile> source = builder.Build();
    CProfileChannel *pUser = source->GetModeChannel(3);
    pUser->pPresets2 = new CProfileChannel;
    pUser->pPresets2->presets.append(new CPreset);
    source->GetModeChannel(0)->presets.first()->nTarget = 3;
    // The target was set by index only, so the pointers must be renewed before the analysis and
    // the dump.
    source->LinkChannels();
    source->Analyse();
    const QStringList before = DumpProfile(*source);

    CProfile *pCopy = new CProfile(*source);
    // The source is destroyed before anything is compared, so a pointer still leading into it
    // would not go unnoticed by the membership checks below.
    source.reset();

    QCOMPARE(DumpProfile(*pCopy), before);
    // Every link lands inside the copy.
    const CChannelList &mode = pCopy->modes.first();
    for (const CProfileChannel *c : mode) {
        QVERIFY(!c->pPartner || mode.contains(c->pPartner));
        QVERIFY(!c->pPresetSource || mode.contains(c->pPresetSource));
        for (const CPreset *pr : c->presets) {
            QVERIFY(!pr->pFineChannel || mode.contains(pr->pFineChannel));
            QVERIFY(!pr->pTargetChannel || mode.contains(pr->pTargetChannel));
        }
    }
    QCOMPARE(pCopy->nOtherChannels, 0); // the copy starts unanalysed
    pCopy->Analyse();
    // The analysis is made anew from the copied channels: 4/5/6 are the colour components, and
    // channel 7 is the one master dimmer.
    QCOMPARE(DescribeAnalysis(*pCopy),
             QStringLiteral("color[4/5/6/-] mcolor[] pt[] mpt[] dim[] mdim[7] cdim[] other[2 3 7] cmy0 wh0 fine0"));
    QVERIFY(pCopy->GetModeChannel(3)->pPresets2);
    QCOMPARE(pCopy->GetModeChannel(3)->pPresetSource, pCopy->GetModeChannel(2));
    // A copy of a copy must stand on its own too. Once the first copy is deleted, Refresh has to
    // find the master dimmer among its own channels.
    CProfile second(*pCopy);
    delete pCopy;
    second.Refresh();
    QCOMPARE(second.nMasterDimmers, 1);
}

void TestProfile::copyChannelListLinksIntoTheCopy()
{
    CProfileBuilder builder;
    builder.Channel(2).Fine().Channel(8).Preset(7, 0, 255).Channel(9).UsesPresetsOf(2, {{0, 255}});
    std::unique_ptr<CProfile> p = builder.Build();
    // The list holds plain pointers that belong to the caller, so it must be released with
    // DeleteChannelList, which also empties it.
    CChannelList copy = CopyChannelList(p->modes.first());
    p.reset();
    QCOMPARE(copy.size(), 4);
    QCOMPARE(copy[0]->pPartner, copy[1]);
    QCOMPARE(copy[1]->pPartner, copy[0]);
    QCOMPARE(copy[3]->pPresetSource, copy[2]);
    // Sharing is linked in both directions: channel 3 points to the owner of the presets, and the
    // owner, marked as shared, points back to its user.
    QCOMPARE(copy[2]->pPresetSource, copy[3]);
    QVERIFY(copy[2]->bPresetsShared);
    QCOMPARE(copy[2]->presets.size(), 1);
    DeleteChannelList(copy);
    QVERIFY(copy.isEmpty());
}

void TestProfile::clearForgetsTheAnalysis()
{
    // The layout text lists channel types in order. Braces hold a channel's presets as
    // kind:start-end, so 7{4:0-255} is a type 7 channel with one kind 4 preset over the full
    // range.
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 7{4:0-255} 5{1:0-255}"));
    QCOMPARE(p->nBeamColorGroups, 1);
    p->Clear(true);
    QCOMPARE(p->nBeamColorGroups, 0);
    QVERIFY(p->beamRed.isEmpty());
    QVERIFY(p->presetIcons.isEmpty());
    QVERIFY(p->otherChannels.isEmpty());
    QCOMPARE(p->modes.size(), 1);
}

void TestProfile::copyModesReplacesModes()
{
    CProfileBuilder builder;
    builder.Channel(25).Mode().Channel(7).Channel(8);
    std::unique_ptr<CProfile> source = builder.Build();
    source->nCurrentMode = 1;
    CProfile target;
    target.CopyModes(*source);
    target.LinkChannels();
    QCOMPARE(target.modes.size(), source->modes.size());
    // The first mode has one channel and the second has two, so a count of 2 shows that the
    // current mode was copied along with the modes.
    QCOMPARE(target.GetNbChannel(), 2);
}

void TestProfile::saveFailureReportsFalse()
{
    QTemporaryDir dir;
    // A file stands where the folder should be: nothing can be written.
    const QString blocker = dir.filePath(QStringLiteral("Profiles"));
    {
        // The inner block closes the file, and so writes its contents to disk, before Save is
        // tried on a path below it.
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("25 26 27"), false);
    QVERIFY(!p->Save(blocker + QStringLiteral("/Par.vxp")));
    // The path is still remembered, relative to the profiles folder.
    QCOMPARE(p->strFilePath, QStringLiteral("Par.vxp"));
    // A folder as the target stays a folder.
    QVERIFY(!p->Save(dir.path()));
    QVERIFY(QFileInfo(dir.path()).isDir());
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The failed attempts must leave the existing file as it was, with its old bytes.
    QCOMPARE(f.readAll(), QByteArray("old"));
    // Writing to a null device reports false like any other failure.
    QVERIFY(!p->Write(nullptr));
}

void TestProfile::indexesFollowTheLinksAfterAnInsert()
{
    // A dimmer, a 16-bit pan whose coarse preset (of a kind that names a
    // target channel) targets the dimmer, and a gobo wheel showing the
    // presets of a colour wheel.
    CProfileBuilder builder;
    // Indexes before the insert: 0 dimmer, 1 pan, 2 its fine channel, 3 colour wheel, 4 gobo
    // wheel. Each of them moves up by one below.
    builder.Channel(7).Channel(1).Fine().Preset(3, 0, 255).Channel(5).Preset(1, 0, 127).Channel(8).UsesPresetsOf(
        3, {{0, 127}});
    std::unique_ptr<CProfile> p = builder.Build();
    CChannelList &mode = p->modes.first();
    mode[1]->presets.first()->nTarget = 0;
    p->LinkChannels();
    QCOMPARE(mode[1]->presets.first()->pTargetChannel, mode[0]);

    // A new channel goes in front of everything, as the editor inserts it.
    CProfileChannel *pNew = new CProfileChannel;
    pNew->nType = 24;
    // After the insert the pointers are still right, but each stored index is one too low.
    // UpdateChannelIndexes must run before anything reads the indexes again, for example
    // LinkChannels.
    mode.insert(0, pNew);
    UpdateChannelIndexes(mode);
    // Pan moved from 1 to 2 and its fine channel from 2 to 3, so each names the other's new place.
    // The target, the dimmer, went from 0 to 1.
    QCOMPARE(mode[2]->nPartner, 3);
    QCOMPARE(mode[3]->nPartner, 2);
    QCOMPARE(mode[5]->nPresetSource, 4);
    QCOMPARE(mode[2]->presets.first()->nTarget, 1);
    // The inserted channel has no links, and its indexes say so with -1 instead of a number that
    // could be taken for a channel.
    QCOMPARE(mode[0]->nPartner, -1);
    QCOMPARE(mode[0]->nPresetSource, -1);
    for (int i = 0; i < mode.size(); ++i)
        QCOMPARE(mode[i]->nNumber, i);

    // The copy must be linked in the same way as the edited list, so an index left at its old
    // value would show up as a link to the neighbouring channel.
    CChannelList copy = CopyChannelList(mode);
    QCOMPARE(copy[2]->pPartner, copy[3]);
    QCOMPARE(copy[3]->pPartner, copy[2]);
    QCOMPARE(copy[2]->presets.first()->pFineChannel, copy[3]);
    QCOMPARE(copy[2]->presets.first()->pTargetChannel, copy[1]);
    QCOMPARE(copy[5]->pPresetSource, copy[4]);
    QCOMPARE(copy[4]->pPresetSource, copy[5]);
    DeleteChannelList(copy);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Moved.vxp"));
    QVERIFY(p->Save(path));
    // The saved file holds the new indexes, and reading it builds the pointers from them again.
    // This shows that the edit survives a round trip and not only in memory.
    CProfile read(path);
    const CChannelList &readMode = read.modes.first();
    QCOMPARE(readMode.size(), 6);
    QVERIFY(readMode[2]->bMsb);
    QVERIFY(readMode[3]->bLsb);
    QCOMPARE(readMode[2]->pPartner, readMode[3]);
    QCOMPARE(readMode[3]->pPartner, readMode[2]);
    QCOMPARE(readMode[5]->pPresetSource, readMode[4]);
    QCOMPARE(readMode[2]->presets.first()->pTargetChannel, readMode[1]);
    // Every channel, preset and link reads back (the header line gains the
    // picture the reader derives).
    QCOMPARE(DumpProfile(read).mid(1), DumpProfile(*p).mid(1));
}

// These tests use no pixmaps or windows, so they run without a GUI application object.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
