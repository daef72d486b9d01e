// Project files: a full show survives a save and a load, the written form
// follows the format's rules, and hostile files fail cleanly or load safely.
#include <QBuffer>
#include <QSet>
#include <QTest>

#include <zlib.h>

#include "model/file/projectopen.h"
#include "model/file/showfile.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/iviewitem.h"
#include "model/xml/xmlfile.h"
#include "profilebuilder.h"
#include "recordinghost.h"
#include "showbuilder.h"
#include "showdump.h"
#include "showsource.h"

namespace {

// ---- Hand-written pieces of project sources

QString Channels(int nCount, int nType = 7)
{
    QString s;
    // Names count from 1, so Channels(3) gives C1, C2 and C3, which the dump shows as
    // [7:C1,7:C2,7:C3]. With a count of 0 the string stays empty, which the row for address 512
    // without channels uses.
    for (int i = 0; i < nCount; ++i)
        s += QStringLiteral("<GDChannel GDChannelType=\"%1\" GDChannelName=\"C%2\"/>").arg(nType).arg(i + 1);
    return s;
}

// Writes strPath twice, as the library name and as the fixture path, because the dump shows the
// path as profile=. A matrix ID of -1 stands for plain fixtures; strMatrix, if given, goes behind
// the profile but inside the library. The caller has to wrap the result in GDFixtures and append
// the fixtures that belong to the group.
QString Library(const QString &strPath, int nMatrixId, int nChannels, const QString &strMatrix = QString())
{
    return QStringLiteral("<GDLibrary GDName=\"%1\" GDMatrixId=\"%2\"><GDProfile><GDProperties GDFixtPath=\"%1\"/>"
                          "<GDModes GDNbMode=\"1\"><GDMode>%3</GDMode></GDModes></GDProfile>%4</GDLibrary>")
        .arg(strPath)
        .arg(nMatrixId)
        .arg(Channels(nChannels))
        .arg(strMatrix);
}

// The ID also makes the name, so Fixture(7, 0, 3) is dumped as "fixture #7 name=F7 at=0/3".
// Universe and address count from 0. strExtra lands in the tag as it is and must therefore be
// whole attributes.
QString Fixture(int nId, int nUniverse, int nAddress, const QString &strExtra = QString())
{
    return QStringLiteral("<GDFixture GDName=\"F%1\" GDId=\"%1\" GDUniverse=\"%2\" GDAddress=\"%3\" %4/>")
        .arg(nId)
        .arg(nUniverse)
        .arg(nAddress)
        .arg(strExtra);
}

// Fixtures 3 and 7, three channels each, on universe 0 from address 0.
QString PlainPatch()
{
    return QStringLiteral("<GDPatch><GDFixtures>") + Library(QStringLiteral("LED/Par.vxp"), -1, 3) + Fixture(3, 0, 0) +
           Fixture(7, 0, 3) + QStringLiteral("</GDFixtures></GDPatch>");
}

// The IDs are pairs of fixture ID and byte count, such as "3|3|7|3", or triples of -1, universe
// and address for a single channel. The levels are decimal numbers behind an "@", which Compressed
// hands to ExpandLevels before encoding; a document that goes straight to EncodeProject must carry
// finished level text instead.
QString Step(const QString &strIds, const QString &strLevels)
{
    // A null strIds leaves the attribute out, so the step falls back on the layout of the step
    // before it in the same record. An empty but non-null string would still write SIds="", which
    // is a different case for the reader.
    const QString strIdAttr = strIds.isNull() ? QString() : QStringLiteral(" SIds=\"%1\"").arg(strIds);
    return QStringLiteral("<GDStep GDFade=\"0\" GDWait=\"1000\"><SData%1 SLvl=\"@ %2\"/></GDStep>")
        .arg(strIdAttr, strLevels);
}

QString Scenes(const QString &strScenes)
{
    return QStringLiteral("<GDScenes>%1</GDScenes>").arg(strScenes);
}

// The name is fixed to "S" because the expected damage messages quote it, as in step 1 of "S".
// strAttributes goes into the scene's own tag; an empty strSteps gives a scene with an empty step
// list.
QString Scene(const QString &strSteps, const QString &strAttributes = QString())
{
    return QStringLiteral("<GDScene GDName=\"S\" %1><GDSteps>%2</GDSteps></GDScene>").arg(strAttributes, strSteps);
}

QString Doc(const QString &strBody)
{
    return QStringLiteral("<GDFile Version=\"1.0\">") + strBody + QStringLiteral("</GDFile>");
}

// Expansion has to come before the encoding, since the "@" level texts can no longer be reached
// once the document is compressed. Rows that bring their own compressed level text skip this
// helper and call EncodeProject themselves.
QByteArray Compressed(const QString &strDocument)
{
    return EncodeProject(ExpandLevels(strDocument), CXmlFile::ModeCompressed);
}

// Text as an attribute value in a hand-written source.
QString EscapedAttribute(const QString &strValue)
{
    QString strOut;
    // Line breaks and tabs need numeric references: an XML reader turns the bare characters inside
    // an attribute value into spaces, and the compressed level text would come back changed. '>'
    // may stand as it is in an attribute value.
    for (QChar c : strValue) {
        strOut += c == QLatin1Char('&')    ? QStringLiteral("&amp;")
                  : c == QLatin1Char('<')  ? QStringLiteral("&lt;")
                  : c == QLatin1Char('"')  ? QStringLiteral("&quot;")
                  : c == QLatin1Char('\n') ? QStringLiteral("&#xA;")
                  : c == QLatin1Char('\r') ? QStringLiteral("&#xD;")
                  : c == QLatin1Char('\t') ? QStringLiteral("&#x9;")
                                           : QString(c);
    }
    return strOut;
}

// A project of a few kilobytes: nSteps steps whose layouts place six bytes,
// each with a level text that inflates to the most a text may hold.
QByteArray AmplifiedProject(int nSteps)
{
    // The text inflates to exactly kMaxTextBytes, so the limit on a single text does not stop it;
    // the refusal has to come from comparing it with the six bytes the layout places. The steps
    // all repeat the same text, so the outer compression shrinks the document once more.
    const QString strBomb = EscapedAttribute(CompressToText(QByteArray(CXmlFile::kMaxTextBytes, '\0')));
    QString strSteps;
    for (int i = 0; i < nSteps; ++i)
        strSteps +=
            QStringLiteral("<GDStep><SData SIds=\"3|3|7|3\" SLvl=\"") + strBomb + QStringLiteral("\"/></GDStep>");
    return EncodeProject(Doc(PlainPatch() + Scenes(Scene(strSteps))), CXmlFile::ModeCompressed);
}

// A compressed document that inflates to more than the container accepts,
// made in pieces so the test never holds the inflated bytes.
QByteArray ProjectBomb()
{
    // One mebibyte past the limit, so the document is too large whether the reader goes by the
    // announced length or by what it has really inflated.
    const qsizetype nInflated = CXmlFile::kMaxDocumentBytes + 1024 * 1024;
    // The container starts with the inflated length in four bytes, highest byte first, as
    // qCompress writes it: a length of 0x01020304 would give 01 02 03 04. The deflate stream is
    // appended right behind these bytes.
    QByteArray out(4, '\0');
    out[0] = char((nInflated >> 24) & 0xFF);
    out[1] = char((nInflated >> 16) & 0xFF);
    out[2] = char((nInflated >> 8) & 0xFF);
    out[3] = char(nInflated & 0xFF);
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    QByteArray chunk(1024 * 1024, ' ');
    // The bytes are a UTF-16 little-endian byte order mark followed by "<GD". The length is passed
    // explicitly because the text holds zero bytes that would otherwise end it, and eight bytes
    // replace eight, so the chunk keeps its size of one mebibyte.
    chunk.replace(qsizetype(0), qsizetype(8), "\xFF\xFE<\0G\0D\0", qsizetype(8)); // a start that looks like a document
    QByteArray buffer(64 * 1024, '\0');
    // Input goes in as whole chunks, so the stream holds at least nInflated bytes, rounded up to a
    // full chunk. The same chunk and the same 64 KiB output buffer serve for all rounds.
    for (qsizetype nDone = 0; nDone < nInflated; nDone += chunk.size()) {
        zs.next_in = reinterpret_cast<Bytef *>(chunk.data());
        zs.avail_in = uInt(chunk.size());
        // Z_FINISH may come only with the last chunk, the one that reaches nInflated; given
        // earlier it would end the stream and the rest of the input would be lost.
        const int nFlush = nDone + chunk.size() >= nInflated ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may have more to give, so it is called again with the
        // same flush value. Space left over (avail_out above 0) shows that this chunk has been
        // taken in completely.
        do {
            zs.next_out = reinterpret_cast<Bytef *>(buffer.data());
            zs.avail_out = uInt(buffer.size());
            deflate(&zs, nFlush);
            // avail_out counts the unused tail, so the difference is what this call produced. With
            // 64 KiB of room and 65000 bytes left unused, 536 bytes are appended.
            out.append(buffer.constData(), buffer.size() - zs.avail_out);
        } while (zs.avail_out == 0);
        // Wipes the document start out of the chunk after the first round; from then on the
        // content is plain spaces, which compress to almost nothing.
        chunk.fill(' ');
    }
    deflateEnd(&zs);
    return out;
}

// "<name attr=...>" counts in a saved document.
int CountOf(const QString &strText, const QString &strNeedle)
{
    // Plain substring counting, so a needle must carry enough punctuation to be exact:
    // GDMatrixId="1" with its quotes does not match GDMatrixId="-1", and "<GDFixture " with its
    // blank does not match "<GDFixtures>".
    return int(strText.count(strNeedle));
}

// 'I' for a step whose data names its layout, 'L' for levels only.
QString StepForms(const QString &strText)
{
    // Goes line by line and gives one letter per line with step data, so it relies on the saved
    // text having at most one SData element on a line. "ILI" means: layout named, layout reused,
    // layout named again.
    QString s;
    for (const QString &line : strText.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<SData")))
            s += line.contains(QLatin1String("SIds=")) ? QLatin1Char('I') : QLatin1Char('L');
    }
    return s;
}

// Fills the fixtures with one running count, so a misplaced byte shows up in the dump. Two
// three-channel fixtures and a single channel from first level 1 get 1 2 3, 4 5 6 and 7. The count
// is an int cut to a byte on storing, so it starts over after 255. Durations are not computed
// here; callers that want them do so after their last step.
CStep *AddStep(CScene *pScene, const QList<CFixture *> &fixtures, int nFirstLevel, int nFade = 0, int nWait = 1000)
{
    auto *pStep = new CStep(pScene, false);
    pStep->SetFade(nFade);
    pStep->SetWait(nWait);
    int nLevel = nFirstLevel;
    for (CFixture *pFixture : fixtures) {
        auto *pStepFixture = new CStepFixture(pFixture, pScene, false);
        for (qsizetype i = 0; i < pStepFixture->levels.size(); ++i)
            pStepFixture->levels[i] = char(nLevel++);
        pStep->AppendStepFixture(pStepFixture);
    }
    pScene->AppendStep(pStep);
    return pStep;
}

// bProgram picks both the kind of the record and the list it joins, so the two cannot disagree.
// The order of the calls matters: jumps and the default start scene are saved as positions in the
// scene list, counted from 0.
CScene *AddRecord(CShow &show, const QString &strName, bool bProgram)
{
    auto *pScene = new CScene(strName, bProgram);
    (bProgram ? show.programs : show.scenes).append(pScene);
    return pScene;
}

// The path is what the saved library and the dump identify a profile by. In the layout text "|"
// separates modes, so "25 26 27 | 7 25 26 27" has one mode of three channels and one of four.
CProfile *NamedProfile(CShowBuilder &builder, const QString &strLayout, const QString &strPath)
{
    CProfile *pProfile = builder.Profile(strLayout);
    pProfile->strFilePath = strPath;
    return pProfile;
}

// A show with every kind of content the project file carries.
void BuildFullShow(CShow &show, CRecordingHost &host)
{
    // Spreads the content over four universes and uses values unlike the defaults, so that a field
    // lost on the way shows in the round trip. A failing QVERIFY in here returns from this
    // function alone; the caller then goes on with the part built so far, with the test already
    // marked as failed.
    CShowBuilder b(show, 4);
    CProfile *pParA = NamedProfile(b, QStringLiteral("25 26 27 | 7 25 26 27"), QStringLiteral("LED/Par.vxp"));
    auto pCopy = std::make_unique<CProfile>(*pParA);
    // The copy keeps the path but uses the second mode, so p3 takes four channels where p1 and p2
    // take three. In the file one path with two modes must come out as two fixture groups, and the
    // round trip checks that these are not merged.
    pCopy->nCurrentMode = 1;
    pCopy->Refresh();
    CProfile *pParB = b.Adopt(std::move(pCopy));
    CProfile *pSpot = NamedProfile(b, QStringLiteral("1+ 2 7"), QStringLiteral("Heads/Spot.vxp"));
    CProfile *pBar =
        NamedProfile(b, QStringLiteral("beams=2 25@0 26@0 27@0 25@1 26@1 27@1"), QStringLiteral("LED/Bar.vxp"));

    CFixture *p1 = b.Patch(pParA, 0, 0);
    CFixture *p2 = b.Patch(pParA, 0, 3);
    CFixture *p3 = b.Patch(pParB, 1, 0);
    p1->nPosX = 15;
    p1->nPosY = 25;
    p2->bDrawPicture = true;
    p3->bDrawFull = true;
    // Added directly at the show instead of through the builder, to choose the ID (20) and the two
    // flags itself. The ID leaves a gap in the numbering, which a save and a load must keep; -1
    // says the fixture belongs to no matrix.
    CFixture *pSpotFixture = show.AddFixture(20, 0, 40, -1, QStringLiteral("Spot"), pSpot, true, false, nullptr);
    // The bar has six channels, three for each of its two beams. The 2 x 2 matrix therefore holds
    // 24 channels on universe 2, and the 3 x 1 matrix holds 18 on universe 3, starting at address
    // 100.
    CFixtureMatrix *pM1 = b.Matrix(pBar, 2, 2, 2, 0);
    CFixtureMatrix *pM2 = b.Matrix(pBar, 3, 1, 3, 100);
    pM1->nPosX = 300;
    pM1->nPosY = 40;
    pM1->bDrawPicture = true;
    pM2->bDrawFull = true;
    b.Finish();
    // A single channel without a patched fixture: universe 3, address 99, just below the second
    // matrix. It adds one level to a step, and step layouts name it by -1, universe and address
    // instead of by a fixture ID.
    CFixture *pChannel = show.GetChannelFixture(3, 99);

    // The 2-D view hands over its values and the matrix cells their
    // corners when the show is saved.
    host.bHasView = true;
    host.viewSettings.rect = QRect(0, 0, 640, 480);
    host.viewSettings.bMoveLock = true;
    host.viewSettings.bMagnetGrid = true;
    host.viewSettings.backgroundColor = QColor(10, 20, 30);
    host.viewSettings.bDrawPicture = true;
    host.viewSettings.strPicturePath = QStringLiteral("Pictures/back.png");
    host.viewSettings.nPictureMode = 1;
    show.deviceConfigRows = {CDeviceConfigRow{2, 1, 0, 3, -1, -1}, CDeviceConfigRow{0, 2, 1, 1, 2, 3}};
    QVERIFY(show.SetArtNetMode(2));
    QVERIFY(show.SetArtNetAddress(QStringLiteral("127.0.0.1")));

    // All three scenes are made before any jump is set, because a jump holds a pointer to its
    // target scene, and Intro jumps forward to End.
    CScene *pIntro = AddRecord(show, QStringLiteral("Intro"), false);
    CScene *pMiddle = AddRecord(show, QStringLiteral("Middle"), false);
    CScene *pEnd = AddRecord(show, QStringLiteral("End"), false);
    pIntro->SetSceneFade(700);
    pIntro->SetLoops(-2);
    pIntro->SetInMemory(true);
    pIntro->nPosition = 1;
    pIntro->SetShortCut(QStringLiteral("Q"));
    // The trigger is changed on a copy and handed back whole with SetMidiTrigger. The label has to
    // be made after that, since it is derived from the trigger: readForm expects N60 for type 1
    // with number 60 and C7 for type 2 with number 7.
    CMidiTrigger midi = pIntro->MidiTrigger();
    midi.nType = CMidiTrigger::Controller;
    midi.ucChannel = 3;
    midi.ucNumber = 21;
    midi.ucMin = 5;
    midi.ucMax = 99;
    pIntro->SetMidiTrigger(midi);
    pIntro->MakeMidiLabel();
    pIntro->bDefaultPicture = false;
    pIntro->strPicture = QStringLiteral("Pictures/none.png");
    // SetJump takes auto-jump, target and index together, so the two values that are to stay are
    // read from the scene and passed back. Only the target changes here; for Middle further down
    // only the auto-jump does.
    pIntro->SetJump(pIntro->AutoJump(), pEnd, pIntro->JumpIndex());
    pIntro->bPlaySound = true;
    pIntro->strSound = QStringLiteral("Sounds/a.wav");
    // Taken by reference, so the assignments below act on the scene at once, unlike the MIDI
    // trigger above. Contact 0 is a real value and must not be lost in the file: a trigger without
    // a contact reads back as -1.
    CSceneTrigger &t = pIntro->trigger;
    t.nButton = 2;
    t.nContact = 0;
    t.ucRemote = 4;
    t.ucDmxInChannel = 12;
    t.ucDmxInLevel = 128;
    t.bRepeat = true;
    t.repeatTime = QTime(1, 15);
    t.bStartEnabled = true;
    t.bEndEnabled = true;
    t.startTime = QTime(19, 30);
    t.startDate = QDate(2024, 12, 24);
    t.endTime = QTime(23, 59);
    t.endDate = QDate(2025, 1, 2);
    t.bSunday = t.bWednesday = true;
    // The layout changes and changes back.
    AddStep(pIntro, {p1, p2, pChannel}, 1, 100, 900);
    AddStep(pIntro, {p1, p2, pChannel}, 11, 0, 500);
    AddStep(pIntro, {pSpotFixture, p3}, 21, 250, 250);
    AddStep(pIntro, {p1, p2, pChannel}, 31, 0, 1000);
    pMiddle->SetJump(true, pMiddle->JumpTarget(), pMiddle->JumpIndex());
    pMiddle->SetLiveEnabled(false);
    // A start without an end, in contrast to Intro, which has both. Weekdays are written only
    // along with a start, so Friday survives here because the start is enabled.
    pMiddle->trigger.bStartEnabled = true;
    pMiddle->trigger.startTime = QTime(6, 0);
    pMiddle->trigger.startDate = QDate(2025, 3, 1);
    pMiddle->trigger.bFriday = true;
    // Four cells of six channels take the levels 41 to 64. The second matrix gets 61 to 78 in the
    // next step, and since its fixtures are others, that step has to name a new layout.
    AddStep(pMiddle, pM1->fixtures, 41, 40, 80);
    AddStep(pMiddle, pM2->fixtures, 61, 40, 80);
    AddStep(pEnd, {p1, p2, pChannel}, 91);
    show.pDefaultStartScene = pMiddle;

    CScene *pChase = AddRecord(show, QStringLiteral("Chase"), true);
    pChase->SetReleasePrograms(false);
    pChase->SetShortCut(QStringLiteral("F9"));
    // Channels at both ends of universe 0 plus one on universe 3. Both universes hold fixtures,
    // which matters: the mask of a universe without any is not written, so a flag there would not
    // come back.
    pChase->SetChannelUsed(0, 0);
    pChase->SetChannelUsed(0, 1);
    pChase->SetChannelUsed(0, 511);
    pChase->SetChannelUsed(3, 99);
    AddStep(pChase, {p1, pChannel}, 101, 0, 200);
    AddStep(pChase, {p1, pChannel}, 111, 0, 200);
    AddRecord(show, QStringLiteral("Empty program"), true);

    // A mask has one entry per beam: one for the par, two for the bar, where only the second beam
    // is picked. Both fixtures then go into group F1, so the group string carries masks of
    // different lengths.
    p1->beamMask = {true};
    pM1->fixtures[1]->beamMask = {false, true};
    b.Group(QStringLiteral("F1"), {p1, pM1->fixtures[1]});
    b.Group(QStringLiteral("F2"), {pSpotFixture});
    // Comes last, once all steps are in place, and covers scenes and programs alike. A step added
    // after this would not be part of the computed durations.
    for (CScene *pScene : show.scenes + show.programs)
        pScene->ComputeDurations();
}

} // namespace

// The tests work in memory: a show is built by CShowBuilder or written by hand as XML, goes
// through SaveBytes or OpenBytes, and is judged by the saved text or by the lines of DumpShow.
// Tests that need a show make their own, so their order does not matter. A slot named with _data
// fills the rows for the test of the same name.
class TestShowFile : public QObject
{
    Q_OBJECT
private slots:
    void fullShowRoundTrips();
    void storageModeBySuffix_data();
    void storageModeBySuffix();
    void writtenForm_data();
    void writtenForm();
    void readForm_data();
    void readForm();
    void hostileFiles_data();
    void hostileFiles();
    void failedOpensWaitOverAWholeShow_data();
    void failedOpensWaitOverAWholeShow();
    void negativeIdsRenumbered_data();
    void negativeIdsRenumbered();
    void orphanMatrixIdSavesEveryFixtureOnce();
    void duplicateIdsKeepFirstAndWarnOnSave();
    void failedWriteIsReported();
    void viewSettingsTakenBeforeSave();
    void amplifiedLevelsAreRefused();
    void largeRealStepsLoad();
};

// Saves a full show, loads it into a second one and compares the two dumps, then compares the text
// of a second save with the first. The first show is gone before the load starts, so nothing can
// be shared by pointer. Comparing lists of lines makes a failure point at the first line that
// differs.
void TestShowFile::fullShowRoundTrips()
{
    QStringList before;
    QByteArray saved;
    {
        CShow show;
        CRecordingHost host;
        show.SetHost(&host);
        BuildFullShow(show, host);
        // The save must come before the dump: saving fetches the 2-D view's values and the corners
        // of the matrix cells into the show. A dump taken earlier would lack them and could not
        // match the loaded show.
        saved = SaveBytes(show);
        QVERIFY(!saved.isEmpty());
        QCOMPARE(host.Count(QStringLiteral("StoreDeviceConfigs")), 1);
        before = DumpShow(show);
    }
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    // No builder sets up this show, so the universes are allocated by hand. The file uses
    // universes 0 to 3; with fewer than four the open would stop at the question for more
    // universes instead of loading.
    show.AllocUniverses(4);
    QCOMPARE(OpenBytes(show, saved, QStringLiteral("Projects/Round.vx2")), QStringLiteral("Projects/Round.vx2"));
    QCOMPARE(DumpShow(show), before);
    // A second save writes the same document: the reloaded one-mode copies
    // of one profile in two modes still make two groups.
    QCOMPARE(SavedText(SaveBytes(show)).split(QLatin1Char('\n')), SavedText(saved).split(QLatin1Char('\n')));
}

void TestShowFile::storageModeBySuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("mode");
    // The numbers are the storage modes: 1 for .gds, 2 for .vx1 and 3 for .vx2, for no suffix and
    // for a suffix unknown here. The two rows in capitals show that case does not matter.
    QTest::newRow("gds") << QStringLiteral("Projects/a.gds") << 1;
    QTest::newRow("GDS") << QStringLiteral("B.GDS") << 1;
    QTest::newRow("X.VX1 in capitals") << QStringLiteral("X.VX1") << 2;
    QTest::newRow("vx2") << QStringLiteral("c.vx2") << 3;
    QTest::newRow("no suffix") << QStringLiteral("show") << 3;
    QTest::newRow("other") << QStringLiteral("show.xml") << 3;
}

void TestShowFile::storageModeBySuffix()
{
    QFETCH(QString, path);
    QFETCH(int, mode);
    QCOMPARE(CShow::StorageModeForPath(path), mode);
}

// Data rows can carry plain values but hardly a built show, so a row names its recipe and
// writtenForm builds the show for it. The values travel through an int column, hence the casts in
// the rows. A new recipe needs a row and a case in the switch.
enum Recipe
{
    RecipeStepLayouts,
    RecipeEmpty,
    RecipeTwoModes,
    RecipeTwoMatrices,
    RecipeMatrixFlags,
    RecipeUsedMask,
    RecipeStartOnly,
    RecipeNoStart,
    RecipeShortcutOnly,
    RecipeJumpToFourth,
};

// A count of 0 says that something must not be written at all, which is how most of the rules
// about left-out defaults are checked. A null stepForms switches the check of the step letters off
// for that row.
void TestShowFile::writtenForm_data()
{
    QTest::addColumn<int>("recipe");
    QTest::addColumn<QStringList>("counts"); // "needle=N"
    QTest::addColumn<QString>("stepForms");
    // Scene A gives I L I I: first step, same layout, fixtures swapped, swapped back. B and D each
    // start with I, and C has no steps, which makes ILIIII. The layout 1|3|2|3 stands in A's first
    // and fourth step, in B and in D, so four times; the swapped step writes 2|3|1|3.
    QTest::newRow("layout on first step, on change, on change back, first of next record")
        << int(RecipeStepLayouts) << QStringList{QStringLiteral("SIds=\"1|3|2|3\"=4")} << QStringLiteral("ILIIII");
    QTest::newRow("empty project saves only the parameters")
        << int(RecipeEmpty) << QStringList{QStringLiteral("<GDParams=1"),   QStringLiteral("<GDPatch=0"),
                                           QStringLiteral("<GDScenes=0"),   QStringLiteral("<GDPrograms=0"),
                                           QStringLiteral("<GDGroups=0"),   QStringLiteral("GDDefaultStartScene=0"),
                                           QStringLiteral("GDDmxConfig=0"), QStringLiteral("GDArtNetIp=0")}
        << QString();
    // The fixtures are patched in the order A, B, A, yet only two groups result: the third fixture
    // joins the first. Each library holds just the mode in use, so GDNbMode is 1 twice, once with
    // three channels and once with four.
    QTest::newRow("one profile in two modes gives two groups")
        << int(RecipeTwoModes)
        << QStringList{QStringLiteral("<GDFixtures>=2"), QStringLiteral("GDNbMode=\"1\"=2"),
                       QStringLiteral("<GDMode GDNbChannel=\"3\"=1"), QStringLiteral("<GDMode GDNbChannel=\"4\"=1")}
        << QString();
    // The profile is the same throughout, but each matrix needs its own group, and the plain
    // fixture goes into one with matrix ID -1. The matrices themselves are numbered from 0.
    QTest::newRow("two matrices of one profile and a plain fixture")
        << int(RecipeTwoMatrices)
        << QStringList{QStringLiteral("<GDFixtures>=3"), QStringLiteral("<GDMatrix =2"),
                       QStringLiteral("GDMatrixId=\"-1\"=1"), QStringLiteral("GDMatrixId=\"0\"=1"),
                       QStringLiteral("GDMatrixId=\"1\"=1")}
        << QString();
    QTest::newRow("matrix draw flags") << int(RecipeMatrixFlags)
                                       << QStringList{QStringLiteral(
                                              "<GDMatrix GDMatrixSizeX=\"2\" GDMatrixSizeY=\"1\" GDMatrixPosX=\"0\" "
                                              "GDMatrixPosY=\"0\" GDDrawPicture=\"0\" GDDrawFull=\"1\"/>=1")}
                                       << QString();
    // The mask text has one digit per channel: a 1, 510 zeros and a 1 make 512. The universe count
    // is 4, but only one mask is written, because universe 2 has a used channel and no fixture. As
    // a program the record also writes neither a jump nor a trigger.
    QTest::newRow("used mask with channels 1 and 512")
        << int(RecipeUsedMask)
        << QStringList{QStringLiteral("GDActivBuffer=\"1") + QString(510, QLatin1Char('0')) + QStringLiteral("1\"=1"),
                       QStringLiteral("<GDActivUniverses GDNumber=\"4\"=1"), QStringLiteral("<GDActivUniverse =1"),
                       QStringLiteral("GDJump=0"), QStringLiteral("<GDTrigger=0")}
        << QString();
    // "<GDTEnd" is cut short on purpose so that it covers both the end time and the end date. With
    // a start enabled, weekdays are written even when they are 0, as Sunday shows, while button
    // and remote at their defaults are left out. The date is a leap day.
    QTest::newRow("start without end")
        << int(RecipeStartOnly)
        << QStringList{QStringLiteral("<GDTStartTime GDTHour=\"20\" GDTMin=\"5\"/>=1"),
                       QStringLiteral("<GDTStartDate GDTYear=\"2024\" GDTMonth=\"2\" GDTDay=\"29\"/>=1"),
                       QStringLiteral("<GDTEnd=0"),
                       QStringLiteral("GDTSunday=\"0\"=1"),
                       QStringLiteral("GDTMonday=\"1\"=1"),
                       QStringLiteral("GDTButton=0"),
                       QStringLiteral("GDTRemote=0")}
        << QString();
    // Monday is set in the recipe, but without an enabled start it has no effect on the file: the
    // trigger element is there and stays empty.
    QTest::newRow("no start writes no weekdays")
        << int(RecipeNoStart) << QStringList{QStringLiteral("<GDTrigger/>=1"), QStringLiteral("GDTMonday=0")}
        << QString();
    QTest::newRow("short-cut without MIDI trigger")
        << int(RecipeShortcutOnly)
        << QStringList{QStringLiteral("GDShortCut=\"A\"=1"), QStringLiteral("GDMidiTrigger=0"),
                       QStringLiteral("GDButPic=0"), QStringLiteral("GDSound=0")}
        << QString();
    // Positions count from 0, so the fourth scene is 3 and the fifth, the default start scene, is
    // 4. The four scenes without a jump write -1, which is why that count is 4.
    QTest::newRow("jump to the fourth scene")
        << int(RecipeJumpToFourth)
        << QStringList{QStringLiteral("GDJump=\"3\"=1"), QStringLiteral("GDJump=\"-1\"=4"),
                       QStringLiteral("GDDefaultStartScene=\"4\"=1")}
        << QString();
}

void TestShowFile::writtenForm()
{
    QFETCH(int, recipe);
    QFETCH(QStringList, counts);
    QFETCH(QString, stepForms);

    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    CShowBuilder b(show, 4);
    // Each case changes just what its row is about. The builder hands out fixture IDs from 1 in
    // the order of patching, and the expected layouts such as 1|3|2|3 depend on that order.
    switch (recipe) {
    case RecipeStepLayouts: {
        CProfile *pPar = b.Profile(QStringLiteral("25 26 27"));
        CFixture *p1 = b.Patch(pPar, 0, 0);
        CFixture *p2 = b.Patch(pPar, 0, 3);
        CScene *pA = AddRecord(show, QStringLiteral("A"), false);
        AddStep(pA, {p1, p2}, 0);
        AddStep(pA, {p1, p2}, 10);
        // The same two fixtures in the other order. A layout is a sequence, since levels are
        // assigned by position, so the swap must count as a change and be written out.
        AddStep(pA, {p2, p1}, 20);
        AddStep(pA, {p1, p2}, 30);
        AddStep(AddRecord(show, QStringLiteral("B"), false), {p1, p2}, 40);
        // A record without steps still starts afresh: the next one names its layout.
        AddRecord(show, QStringLiteral("C"), true);
        AddStep(AddRecord(show, QStringLiteral("D"), true), {p1, p2}, 50);
        break;
    }
    case RecipeEmpty:
        break;
    case RecipeTwoModes: {
        CProfile *pA = NamedProfile(b, QStringLiteral("25 26 27 | 7 25 26 27"), QStringLiteral("LED/Par.vxp"));
        auto pCopy = std::make_unique<CProfile>(*pA);
        pCopy->nCurrentMode = 1;
        pCopy->Refresh();
        CProfile *pB = b.Adopt(std::move(pCopy));
        b.Patch(pA, 0, 0);
        b.Patch(pB, 0, 3);
        // Address 7 follows the four-channel fixture on 3 to 6. It uses pA again to show that
        // grouping goes by profile and mode and not by neighbouring fixtures.
        b.Patch(pA, 0, 7);
        break;
    }
    case RecipeTwoMatrices: {
        CProfile *pPar = NamedProfile(b, QStringLiteral("25 26 27"), QStringLiteral("LED/Par.vxp"));
        b.Matrix(pPar, 2, 1, 0, 0);
        b.Patch(pPar, 0, 100);
        b.Matrix(pPar, 1, 2, 0, 200);
        break;
    }
    case RecipeMatrixFlags: {
        CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 2, 1, 0, 0);
        pMatrix->bDrawPicture = false;
        pMatrix->bDrawFull = true;
        break;
    }
    case RecipeUsedMask: {
        // Without a fixture on universe 0 the mask would be left out and the row would have
        // nothing to find.
        b.Patch(b.Profile(QStringLiteral("7")), 0, 0);
        CScene *pProgram = AddRecord(show, QStringLiteral("P"), true);
        pProgram->SetChannelUsed(0, 0);
        pProgram->SetChannelUsed(0, 511);
        pProgram->SetChannelUsed(2, 5); // universe 2 holds no fixture: not written
        break;
    }
    case RecipeStartOnly: {
        CScene *pScene = AddRecord(show, QStringLiteral("S"), false);
        pScene->trigger.bStartEnabled = true;
        pScene->trigger.bEndEnabled = false;
        pScene->trigger.startTime = QTime(20, 5);
        pScene->trigger.startDate = QDate(2024, 2, 29);
        pScene->trigger.bMonday = true;
        break;
    }
    case RecipeNoStart: {
        CScene *pScene = AddRecord(show, QStringLiteral("S"), false);
        pScene->trigger.bMonday = true;
        break;
    }
    case RecipeShortcutOnly:
        AddRecord(show, QStringLiteral("S"), false)->SetShortCut(QStringLiteral("A"));
        break;
    case RecipeJumpToFourth: {
        QList<CScene *> list;
        for (int i = 0; i < 5; ++i)
            list.append(AddRecord(show, QStringLiteral("S%1").arg(i), false));
        list[0]->SetJump(list[0]->AutoJump(), list[3], list[0]->JumpIndex());
        show.pDefaultStartScene = list[4];
        break;
    }
    }

    const QString strText = SavedText(SaveBytes(show));
    for (const QString &strCount : std::as_const(counts)) {
        // A needle may itself hold equals signs, so the split is at the last one: GDJump="3"=1
        // gives the needle GDJump="3" and the count 1.
        const qsizetype nAt = strCount.lastIndexOf(QLatin1Char('='));
        const QString strNeedle = strCount.left(nAt);
        QVERIFY2(CountOf(strText, strNeedle) == strCount.mid(nAt + 1).toInt(),
                 qPrintable(strCount + QStringLiteral(" in\n") + strText));
    }
    // isNull and not isEmpty: a row may ask for an empty string, meaning that no step data is
    // written, while a null string asks for no check at all.
    if (!stepForms.isNull())
        QCOMPARE(StepForms(strText), stepForms);
}

// A row gives a document and some lines of the dump it must produce. The lines are matched whole,
// so trailing blanks count: a step without fixtures ends in "wait=1000 " with the blank.
void TestShowFile::readForm_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("lines"); // each must be a line of the dump

    const QString strSteps = Step(QStringLiteral("3|3"), QStringLiteral("1 2 3"));
    auto midi = [&](const char *pszText) {
        return Doc(PlainPatch() +
                   Scenes(Scene(QString(), QStringLiteral("GDMidiTrigger=\"%1\"").arg(QLatin1String(pszText)))));
    };
    // The five values are type, channel, number, lowest and highest value. The older form below
    // has no channel, so "2|7|10|100" means number 7 with the range 10 to 100, and the channel
    // becomes 0. Any other number of values tried here puts the trigger back to its defaults.
    QTest::newRow("MIDI five values") << midi("1|5|60|0|127")
                                      << QStringList{
                                             QStringLiteral("  midi type=1 channel=5 number=60 range=0-127 label=N60")};
    QTest::newRow("MIDI older four values")
        << midi("2|7|10|100") << QStringList{QStringLiteral("  midi type=2 channel=0 number=7 range=10-100 label=C7")};
    QTest::newRow("MIDI two values reset the trigger")
        << midi("1|2") << QStringList{QStringLiteral("  midi type=0 channel=0 number=68 range=0-127 label=")};

    // The first scene has both a jump and GDAutoJump="1", and four bare scenes follow. As soon as
    // GDJump is present, auto-jump comes out as 0, even if the position lies outside the list as 9
    // does and the jump becomes -1. The row without GDJump shows that auto-jump is read on its
    // own.
    auto fiveScenes = [&](const char *pszJump) {
        QString s = Scene(QString(), QStringLiteral("GDJump=\"%1\" GDAutoJump=\"1\"").arg(QLatin1String(pszJump)));
        for (int i = 0; i < 4; ++i)
            s += Scene(QString());
        return Doc(Scenes(s));
    };
    QTest::newRow("jump 3 of five scenes")
        << fiveScenes("3") << QStringList{QStringLiteral("  jump=3 autojump=0 sound=0/")};
    QTest::newRow("jump 9 of five scenes")
        << fiveScenes("9") << QStringList{QStringLiteral("  jump=-1 autojump=0 sound=0/")};
    QTest::newRow("auto-jump read without jump") << Doc(Scenes(Scene(QString(), QStringLiteral("GDAutoJump=\"1\""))))
                                                 << QStringList{QStringLiteral("  jump=-1 autojump=1 sound=0/")};

    // The days stand with Sunday first, so Monday alone gives 0100000. The missing end does not
    // harm the start.
    QTest::newRow("start without end")
        << Doc(Scenes(QStringLiteral(
               "<GDScene GDName=\"S\"><GDTrigger GDTMonday=\"1\"><GDTStartTime GDTHour=\"7\" GDTMin=\"45\"/>"
               "<GDTStartDate GDTYear=\"2024\" GDTMonth=\"3\" GDTDay=\"9\"/></GDTrigger></GDScene>")))
        << QStringList{QStringLiteral("  trigger repeat=0  start=1 07:45:00 2024-03-09 end=0   days=0100000")};
    // Start and end each need both a time and a date. Here the start has only a time and is
    // switched off, while the complete end stays on; the other trigger fields, such as button 4,
    // are still read.
    QTest::newRow("start time without date disables start")
        << Doc(Scenes(QStringLiteral(
               "<GDScene GDName=\"S\"><GDTrigger GDTButton=\"4\"><GDTStartTime GDTHour=\"7\" GDTMin=\"45\"/>"
               "<GDTEndTime GDTHour=\"8\" GDTMin=\"0\"/><GDTEndDate GDTYear=\"2024\" GDTMonth=\"3\" GDTDay=\"9\"/>"
               "</GDTrigger></GDScene>")))
        << QStringList{QStringLiteral("  trigger button=4 contact=-1 remote=0 in=0/0"),
                       QStringLiteral("  trigger repeat=0  start=0   end=1   days=0000000")};

    // Entries whose fixture does not exist drop out of a group, so "3;1|9;1" leaves #3;1. 16777264
    // is Qt's key code for F1. A short-cut name that is not known gives a group with key -1, which
    // keeps its fixtures.
    QTest::newRow("group with a removed fixture, group with all gone")
        << Doc(PlainPatch() + QStringLiteral("<GDGroups><GDGroup GDShortCut=\"F1\" GDBeams=\"3;1|9;1\"/>"
                                             "<GDGroup GDShortCut=\"F2\" GDBeams=\"9;1|11;0\"/>"
                                             "<GDGroup GDShortCut=\"F3\" GDBeams=\"7\"/>"
                                             "<GDGroup GDShortCut=\"Nope\" GDBeams=\"7;1\"/>"
                                             "<GDGroup GDBeams=\"7;1\"/></GDGroups>"))
        << QStringList{QStringLiteral("group key=16777264/F1 #3;1"), QStringLiteral("group key=-1/ #7;1")};

    QTest::newRow("fixture group without library is skipped")
        << Doc(QStringLiteral("<GDPatch><GDFixtures>") + Fixture(1, 0, 0) +
               QStringLiteral("</GDFixtures><GDFixtures>") + Library(QStringLiteral("A.vxp"), -1, 1) +
               Fixture(2, 0, 9) + QStringLiteral("</GDFixtures></GDPatch>"))
        << QStringList{QStringLiteral(
               "fixture #2 name=F2 at=0/9 matrix=-1 pos=0,0 inv=00 draw=00 profile=A.vxp beams=0 [7:C1]")};
    QTest::newRow("matrix of 0 columns loads plain fixtures")
        << Doc(QStringLiteral("<GDPatch><GDFixtures>") +
               Library(QStringLiteral("A.vxp"), 4, 1,
                       QStringLiteral("<GDMatrix GDMatrixSizeX=\"0\" GDMatrixSizeY=\"5\"/>")) +
               Fixture(2, 0, 9) + QStringLiteral("</GDFixtures></GDPatch>"))
        << QStringList{QStringLiteral(
               "fixture #2 name=F2 at=0/9 matrix=-1 pos=0,0 inv=00 draw=00 profile=A.vxp beams=0 [7:C1]")};
    // The second library names neither a matrix ID nor a path; its matrix takes over ID 2 from the
    // group before. Both matrices exist side by side with the same ID, each with its own position
    // and its own cell.
    QTest::newRow("matrix id carried to a group that omits it")
        << Doc(QStringLiteral("<GDPatch><GDFixtures>") +
               Library(QStringLiteral("A.vxp"), 2, 1,
                       QStringLiteral("<GDMatrix GDMatrixSizeX=\"1\" GDMatrixSizeY=\"1\"/>")) +
               Fixture(1, 0, 0) + QStringLiteral("</GDFixtures><GDFixtures>") +
               QStringLiteral("<GDLibrary><GDProfile><GDProperties/></GDProfile>"
                              "<GDMatrix GDMatrixSizeX=\"1\" GDMatrixSizeY=\"1\" GDMatrixPosX=\"7\"/></GDLibrary>") +
               Fixture(2, 0, 1) + QStringLiteral("</GDFixtures></GDPatch>"))
        << QStringList{QStringLiteral("matrix 2 size=1x1 pos=0,0 draw=00 cells=#1@0,0,20x20"),
                       QStringLiteral("matrix 2 size=1x1 pos=7,0 draw=00 cells=#2@0,0,20x20")};

    // A row must have six fields; one with five is dropped without harming its neighbours. In the
    // last row the third value, 7, is pulled back to 3, the highest index with four universes.
    QTest::newRow("device rows, a five-field row skipped")
        << Doc(QStringLiteral("<GDParams GDDmxConfig=\"2;2;0;1;-1;-1|1;2;3;4;5|2;0;7;0;-1;-1\"/>"))
        << QStringList{QStringLiteral("dmx row 2;2;0;1;-1;-1"), QStringLiteral("dmx row 2;0;3;0;-1;-1")};
    // The flag is set but there is no picture path, so picture reads 0. The sizes 1 and 2 appear
    // as 0,0,0,1 because the right and bottom edges of a QRect lie one less than its width and
    // height from the corner.
    QTest::newRow("background picture flag needs a path")
        << Doc(QStringLiteral("<GDParams GDSceneDrawImageBack=\"1\" GDSceneRectX=\"1\" GDSceneRectY=\"2\"/>"))
        << QStringList{QStringLiteral("view rect=0,0,0,1 lock=0 grid=0 magnet=0 back=#ffffff picture=0")};
    QTest::newRow("default start scene outside the list")
        << Doc(QStringLiteral("<GDParams GDDefaultStartScene=\"1\"/>") + Scenes(Scene(QString())))
        << QStringList{QStringLiteral("start scene=-1")};
    // The second step names no layout and takes the one of the first, so 4 5 6 go to fixture 3
    // again. The next record starts with no layout; as its step brings no levels either, it loads
    // as an empty step. With levels it would be refused, see hostileFiles_data.
    QTest::newRow("layout kept across steps and records start afresh")
        << Doc(PlainPatch() +
               Scenes(Scene(strSteps + Step(QString(), QStringLiteral("4 5 6"))) + Scene(Step(QString(), QString()))))
        << QStringList{QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03"),
                       QStringLiteral("  step[1] fade=0 wait=1000 #3=04 05 06"),
                       QStringLiteral("  step[0] fade=0 wait=1000 ")};
    // Without level text the layout alone places nothing, so the step has no fixtures. The missing
    // wait time reads as 1000.
    QTest::newRow("step data without levels")
        << Doc(PlainPatch() + Scenes(Scene(QStringLiteral("<GDStep GDFade=\"5\"><SData SIds=\"3|3\"/></GDStep>"))))
        << QStringList{QStringLiteral("  step[0] fade=5 wait=1000 ")};
}

// Opens the document under a .vx2 path and looks for the expected lines anywhere in the dump,
// regardless of order. On a miss the message prints the whole dump, so the line that came instead
// can be found.
void TestShowFile::readForm()
{
    QFETCH(QString, document);
    QFETCH(QStringList, lines);
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    QCOMPARE(OpenBytes(show, Compressed(document), QStringLiteral("a.vx2")), QStringLiteral("a.vx2"));
    const QStringList dump = DumpShow(show);
    for (const QString &line : std::as_const(lines))
        QVERIFY2(dump.contains(line), qPrintable(line + QStringLiteral("\nnot in\n") + dump.join(QLatin1Char('\n'))));
}

// Three outcomes are possible: a splash text means the file is refused, askedUniverses above 0
// means the user is asked for more universes, and neither means it loads and the lines must be in
// the dump. The limits assume the four universes that hostileFiles allocates.
void TestShowFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("splash"); // empty: the file loads
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("askedUniverses"); // 0: no question

    const QString strDamaged = QStringLiteral("The file is damaged: fixture %1 does not fit its universe.");
    auto patch = [](int nChannels, const QString &strFixtures) {
        return QStringLiteral("<GDPatch><GDFixtures>") + Library(QStringLiteral("A.vxp"), -1, nChannels) + strFixtures +
               QStringLiteral("</GDFixtures></GDPatch>");
    };
    // Adds a row that must be refused with a message naming fixture nId. The document also has a
    // scene, and some rows put a good fixture before the bad one, so the test can see that parts
    // already read are dropped again.
    auto failing = [&](const char *pszName, const QString &strPatch, int nId) {
        QTest::newRow(pszName) << Compressed(Doc(strPatch + Scenes(Scene(QString())))) << QStringLiteral("a.vx2")
                               << strDamaged.arg(nId) << QStringList() << 0;
    };
    failing("negative universe", patch(1, Fixture(1, 0, 0) + Fixture(5, -1, 0)), 5);
    failing("negative address", patch(1, Fixture(6, 0, -1)), 6);
    // 510 + 4 = 514 runs past the 512 channels of a universe.
    failing("address 510 with four channels", patch(4, Fixture(7, 0, 510)), 7);
    // The sum 512 + 0 would still fit, so this row makes sure that the address itself is checked:
    // the last valid one is 511.
    failing("address 512 without channels", patch(0, Fixture(8, 0, 512)), 8);
    failing("a 600-channel profile", patch(600, Fixture(9, 0, 0)), 9);
    // Universes count from 0, so index 4 is the fifth one and the question asks for 5.
    QTest::newRow("universe 4 of 4 asks for 5")
        << Compressed(Doc(patch(1, Fixture(1, 4, 0)))) << QStringLiteral("a.vx2") << QString() << QStringList() << 5;
    QTest::newRow("universe 7 of 4 asks for 8")
        << Compressed(Doc(patch(1, Fixture(1, 7, 0)))) << QStringLiteral("a.vx2") << QString() << QStringList() << 8;
    // Far past any universe count a desk runs: damaged, no question.
    failing("universe 511 beside universe 512", patch(1, Fixture(3, 511, 0) + Fixture(4, 512, 0)), 4);
    // The number of universes needed is the index plus one, which an int cannot hold for this
    // value. The range check therefore has to come before that sum.
    failing("universe 2147483647", patch(1, Fixture(5, 2147483647, 0)), 5);
    // A number that does not parse used to read as 0 and put the fixture
    // on address 0.
    failing("address too large to parse",
            patch(1, QStringLiteral("<GDFixture GDId=\"6\" GDUniverse=\"0\" GDAddress=\"99999999999\"/>")), 6);
    failing("universe that is no number",
            patch(1, QStringLiteral("<GDFixture GDId=\"7\" GDUniverse=\"one\" GDAddress=\"0\"/>")), 7);
    // "1e3" would pass as a floating-point number but not as a whole one. A bad position counts as
    // damage just like a bad address.
    failing("position that is no number", patch(1, Fixture(8, 0, 0, QStringLiteral("GDPosX=\"1e3\""))), 8);
    // "2x" must not be read as 2. The message names the fixture group, counted from 1, because the
    // matrix belongs to the group and not to one fixture.
    QTest::newRow("matrix size that is no number")
        << Compressed(Doc(QStringLiteral("<GDPatch><GDFixtures>") +
                          Library(QStringLiteral("A.vxp"), 0, 1,
                                  QStringLiteral("<GDMatrix GDMatrixSizeX=\"2x\" GDMatrixSizeY=\"1\"/>")) +
                          Fixture(2, 0, 9) + QStringLiteral("</GDFixtures></GDPatch>")))
        << QStringLiteral("a.vx2") << QStringLiteral("The file is damaged: fixture group 1 cannot be read.")
        << QStringList() << 0;
    QTest::newRow("wrong root") << EncodeProject(QStringLiteral("<Show Version=\"1.0\"/>"), CXmlFile::ModeCompressed)
                                << QStringLiteral("a.vx2") << QStringLiteral("The file is not a VX file.")
                                << QStringList() << 0;
    QTest::newRow("project inflate bomb")
        << ProjectBomb() << QStringLiteral("a.vx2")
        << QStringLiteral("Parse error at line 0, column 0:\nthe compressed data is damaged or too large.")
        << QStringList() << 0;

    // Step layouts that do not match their levels: everything loads, later
    // entries and later steps stay aligned.
    auto steps = [&](const char *pszName, const QString &strSteps, const QStringList &lines) {
        // Rows made here must load without a message and without a question. The document holds
        // PlainPatch, so fixtures 3 and 7 exist with three channels each, and any other ID in a
        // layout is unknown.
        QTest::newRow(pszName) << Compressed(Doc(PlainPatch() + Scenes(Scene(strSteps)))) << QStringLiteral("a.vx2")
                               << QString() << lines << 0;
    };
    // The last entry has an ID but no count and is dropped, so the layout places three bytes and
    // the three levels fit.
    steps("too few values", Step(QStringLiteral("3|3|7"), QStringLiteral("1 2 3")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03")});
    // Fixture 99 does not exist, but its two bytes must still be passed over, or fixture 7 would
    // start with 9 9 4. The second step reuses the layout and must skip the same two places: 11 12
    // 13 read as 0b 0c 0d, 8 8 are skipped, and 14 15 16 read as 0e 0f 10.
    steps("unknown ID between known ones",
          Step(QStringLiteral("3|3|99|2|7|3"), QStringLiteral("1 2 3 9 9 4 5 6")) +
              Step(QString(), QStringLiteral("11 12 13 8 8 14 15 16")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=04 05 06"),
           QStringLiteral("  step[1] fade=0 wait=1000 #3=0b 0c 0d #7=0e 0f 10")});
    // The entry claims five bytes for a fixture of three channels. The surplus 4 and 5 are
    // dropped, and fixture 7 starts at the sixth value.
    steps("count above the channel count", Step(QStringLiteral("3|5|7|3"), QStringLiteral("1 2 3 4 5 6 7 8")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=06 07 08")});
    // Only two bytes are given for three channels: the third stays 0, and fixture 7 starts at the
    // third value.
    steps("count below the channel count", Step(QStringLiteral("3|2|7|3"), QStringLiteral("1 2 3 4 5")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 00 #7=03 04 05")});
    // Past a negative count there is no telling where the next entry's levels start, so reading
    // stops there. The valid-looking 3|3 behind it is not used.
    steps("negative count ends the layout", Step(QStringLiteral("3|3|7|-1|3|3"), QStringLiteral("1 2 3")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03")});
    // A channel entry takes one level. Universe 99 uses up the first 9 and address 512 the second,
    // both without effect; fixture 7 gets 1 2 3 between them and address 511 gets the 4. The dump
    // counts channels from 1, hence ch0/512.
    steps("channel entry outside the universes",
          Step(QStringLiteral("-1|99|0|7|3|-1|0|512|-1|0|511"), QStringLiteral("9 1 2 3 9 4")) +
              Step(QString(), QStringLiteral("8 5 6 7 8 9")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #7=01 02 03 ch0/512=04"),
           QStringLiteral("  step[1] fade=0 wait=1000 #7=05 06 07 ch0/512=09")});
    steps("short levels", Step(QStringLiteral("3|3|7|3"), QStringLiteral("1 2 3 4")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=04 00 00")});
    // The second entry for fixture 3 uses up 4 5 6 but does not replace the first, so a step holds
    // a fixture once and fixture 7 still gets 7 8 9.
    steps("one fixture twice in a step", Step(QStringLiteral("3|3|3|3|7|3"), QStringLiteral("1 2 3 4 5 6 7 8 9")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=07 08 09")});
    // The count is cut to what a universe can hold, so that adding it up cannot overflow. The
    // entry still covers the fourth level, which leaves nothing for fixture 7, and its channels
    // stay 0.
    steps("huge count", Step(QStringLiteral("3|2147483647|7|3"), QStringLiteral("1 2 3 4")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=00 00 00")});
    steps(
        "negative times read as 0",
        QStringLiteral("<GDStep GDFade=\"-5\" GDWait=\"-2147483648\"><SData SIds=\"3|3\" SLvl=\"@ 1 2 3\"/></GDStep>"),
        {QStringLiteral("  step[0] fade=0 wait=0 #3=01 02 03")});
    {
        // Levels that inflate beyond what any step may hold: damaged, and
        // nothing of the file is kept.
        QString strDoc = Doc(PlainPatch() +
                             Scenes(Scene(QStringLiteral("<GDStep><SData SIds=\"3|3|7|3\" SLvl=\"BOMB\"/></GDStep>"))));
        // One byte more than a text may inflate to, whereas AmplifiedProject stays exactly on the
        // limit; both must end in the same message. The text is already compressed, so the
        // document goes to EncodeProject without ExpandLevels.
        strDoc.replace(QStringLiteral("BOMB"),
                       EscapedAttribute(CompressToText(QByteArray(CXmlFile::kMaxTextBytes + 1, '\x01'))));
        QTest::newRow("level bomb") << EncodeProject(strDoc, CXmlFile::ModeCompressed) << QStringLiteral("a.vx2")
                                    << QStringLiteral(
                                           "The file is damaged: step 1 of \"S\" holds more levels than its fixtures.")
                                    << QStringList() << 0;
    }
    // The layout places six bytes: six load, seven are one too many, also
    // in a later step that reuses the layout.
    steps("levels as long as the layout", Step(QStringLiteral("3|3|7|3"), QStringLiteral("1 2 3 4 5 6")),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=04 05 06")});
    // The second step has no layout of its own and is measured against the six bytes of the first,
    // so the seventh level is too many. Steps are counted from 1 in the message.
    QTest::newRow("levels one byte past the layout")
        << Compressed(Doc(PlainPatch() + Scenes(Scene(Step(QStringLiteral("3|3|7|3"), QStringLiteral("1 2 3 4 5 6")) +
                                                      Step(QString(), QStringLiteral("1 2 3 4 5 6 7"))))))
        << QStringLiteral("a.vx2")
        << QStringLiteral("The file is damaged: step 2 of \"S\" holds more levels than its fixtures.") << QStringList()
        << 0;
    // Levels that the part of a layout that could be read does not place.
    QTest::newRow("levels for entries too short to read")
        << Compressed(Doc(PlainPatch() + Scenes(Scene(Step(QStringLiteral("3|3|7"), QStringLiteral("1 2 3 4 5 6"))))))
        << QStringLiteral("a.vx2")
        << QStringLiteral("The file is damaged: step 1 of \"S\" holds more levels than its fixtures.") << QStringList()
        << 0;
    // A layout does not carry over from one record to the next. The second record's first step
    // therefore places 0 bytes, and its three levels are too many. "Step 1" counts within the
    // record.
    QTest::newRow("levels in a record's first step without a layout")
        << Compressed(Doc(PlainPatch() + Scenes(Scene(Step(QStringLiteral("3|3"), QStringLiteral("1 2 3"))) +
                                                Scene(Step(QString(), QStringLiteral("7 8 9"))))))
        << QStringLiteral("a.vx2")
        << QStringLiteral("The file is damaged: step 1 of \"S\" holds more levels than its fixtures.") << QStringList()
        << 0;
    // The entry for the unknown fixture asks for 600 bytes and is cut to 512. With the three of
    // fixture 3 the layout covers 515 levels, which is exactly what the step brings.
    steps("no entry places more than a universe",
          Step(QStringLiteral("3|3|99|600"), QStringLiteral("1 2 3") + QStringLiteral(" 9").repeated(512)),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03")});
    // One level more than in the row above: 3 + 513 = 516 against the 515 the layout can cover.
    QTest::newRow("an entry of 600 gives 512 bytes at most")
        << Compressed(
               Doc(PlainPatch() + Scenes(Scene(Step(QStringLiteral("3|3|99|600"),
                                                    QStringLiteral("1 2 3") + QStringLiteral(" 9").repeated(513))))))
        << QStringLiteral("a.vx2")
        << QStringLiteral("The file is damaged: step 1 of \"S\" holds more levels than its fixtures.") << QStringList()
        << 0;
    // The older form has three decimal digits per level. "001002003004" is four levels for three
    // channels, so the 4 is dropped. "0090" is one level, 9, and a rest too short to read, so the
    // other channels stay 0. The entry on universe 9 lies outside the four universes and is
    // ignored.
    steps("older levels longer and shorter than the fixture",
          QStringLiteral("<GDStep><GDStepFixts><GDStepFixt GDId=\"3\" GDDmxBuffer=\"001002003004\"/>"
                         "<GDStepFixt GDId=\"7\" GDDmxBuffer=\"0090\"/><GDStepFixt GDId=\"-1\" GDUniverse=\"9\" "
                         "GDAddress=\"0\" GDDmxBuffer=\"001\"/>"
                         "</GDStepFixts></GDStep>"),
          {QStringLiteral("  step[0] fade=0 wait=1000 #3=01 02 03 #7=09 00 00")});

    // The content decides how a file is read, not its name; the suffix matters for saving only in
    // the choice of the storage mode. The next row tries the opposite case.
    QTest::newRow("compressed file named .gds")
        << Compressed(Doc(PlainPatch())) << QStringLiteral("old.gds") << QString()
        << QStringList{QStringLiteral("fixture #3 name=F3 at=0/0 matrix=-1 pos=0,0 inv=00 draw=00 profile=LED/Par.vxp "
                                      "beams=0 [7:C1,7:C2,7:C3]")}
        << 0;
    QTest::newRow("hex file named .vx2") << EncodeProject(Doc(PlainPatch()), CXmlFile::ModeHex)
                                         << QStringLiteral("old.vx2") << QString()
                                         << QStringList{QStringLiteral(
                                                "fixture #7 name=F7 at=0/3 matrix=-1 pos=0,0 inv=00 draw=00 "
                                                "profile=LED/Par.vxp beams=0 [7:C1,7:C2,7:C3]")}
                                         << 0;
    // The product of the two sizes is 6 and looks fine, so each size has to be checked by itself.
    // As with 0 columns, the matrix is dropped and its fixture loads as a plain one.
    QTest::newRow("matrix of -2 x -3")
        << Compressed(Doc(QStringLiteral("<GDPatch><GDFixtures>") +
                          Library(QStringLiteral("A.vxp"), 0, 1,
                                  QStringLiteral("<GDMatrix GDMatrixSizeX=\"-2\" GDMatrixSizeY=\"-3\"/>")) +
                          Fixture(2, 0, 9) + QStringLiteral("</GDFixtures></GDPatch>")))
        << QStringLiteral("a.vx2") << QString()
        << QStringList{QStringLiteral(
               "fixture #2 name=F2 at=0/9 matrix=-1 pos=0,0 inv=00 draw=00 profile=A.vxp beams=0 [7:C1]")}
        << 0;
    // The profile has three beams. The mask of fixture 1 has one entry and is filled up with 0 to
    // 1;0;0; that of fixture 2 has five and is cut to 0;1;1.
    QTest::newRow("group masks too short and too long")
        << Compressed(Doc(
               QStringLiteral(
                   "<GDPatch><GDFixtures><GDLibrary GDMatrixId=\"-1\"><GDProfile><GDProperties GDFixtPath=\"B.vxp\">"
                   "<GDBeams><GDBeam GDBeamPosX=\"0\" GDBeamPosY=\"0\"/><GDBeam GDBeamPosX=\"100\" GDBeamPosY=\"0\"/>"
                   "<GDBeam GDBeamPosX=\"200\" GDBeamPosY=\"0\"/></GDBeams></GDProperties>"
                   "<GDModes><GDMode>") +
               Channels(3, 25) + QStringLiteral("</GDMode></GDModes></GDProfile></GDLibrary>") + Fixture(1, 0, 0) +
               Fixture(2, 0, 3) + QStringLiteral("</GDFixtures></GDPatch>") +
               QStringLiteral("<GDGroups><GDGroup GDShortCut=\"F1\" GDBeams=\"1;1|2;0;1;1;1;1\"/></GDGroups>")))
        << QStringLiteral("a.vx2") << QString()
        << QStringList{QStringLiteral("group key=16777264/F1 #1;1;0;0|#2;0;1;1")} << 0;
    // Each field is handled by itself: 7 and -1 in the first two become 0, the two -5 become -1,
    // which stands for none, and 9 and 2147483647 come down to 3, the last of the four universes.
    QTest::newRow("device row of -5 and direction 7")
        << Compressed(Doc(QStringLiteral("<GDParams GDDmxConfig=\"7;-1;-5;9;-5;2147483647\"/>")))
        << QStringLiteral("a.vx2") << QString() << QStringList{QStringLiteral("dmx row 0;0;-1;3;-1;3")} << 0;
    // The bad address is dropped and reads as empty, while the mode beside it is kept.
    QTest::newRow("Art-Net address that is no address")
        << Compressed(Doc(QStringLiteral("<GDParams GDArtNetMode=\"1\" GDArtNetIp=\"not.an.ip\"/>")))
        << QStringLiteral("a.vx2") << QString() << QStringList{QStringLiteral("artnet mode=1 ip=")} << 0;
    QTest::newRow("Art-Net address out of range")
        << Compressed(Doc(QStringLiteral("<GDParams GDArtNetIp=\"127.0.0.256\"/>"))) << QStringLiteral("a.vx2")
        << QString() << QStringList{QStringLiteral("artnet mode=0 ip=")} << 0;
    // A cell is 20 wide and high, and 2147483640 + 20 no longer fits an int. The row asks only
    // that the show opens and can be dumped, so its expected line is one that has nothing to do
    // with positions.
    QTest::newRow("huge view and cell positions")
        << Compressed(
               Doc(QStringLiteral(
                       "<GDParams GDSceneRectX=\"-2147483648\" GDSceneRectY=\"2147483647\"/><GDPatch><GDFixtures>") +
                   Library(QStringLiteral("A.vxp"), 0, 1,
                           QStringLiteral("<GDMatrix GDMatrixSizeX=\"1\" GDMatrixSizeY=\"1\"/>")) +
                   Fixture(2, 0, 9, QStringLiteral("GDPosX=\"2147483647\" GDPosY=\"2147483640\"")) +
                   QStringLiteral("</GDFixtures></GDPatch>")))
        << QStringLiteral("a.vx2") << QString() << QStringList{QStringLiteral("start scene=-1")} << 0;
}

// Checks what holds for all outcomes, such as the refresh of the views, and then what the row's
// outcome calls for. A refused file must leave an empty show without a path, the message and a
// wait of 4000 ms.
void TestShowFile::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, splash);
    QFETCH(QStringList, lines);
    QFETCH(int, askedUniverses);

    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    const QString strPathOut = OpenBytes(show, bytes, path);
    QVERIFY(host.Names().contains(QStringLiteral("RefreshAllViews")));
    // A question about universes counts as a failed open as well: the show stays empty, but there
    // is no splash message, since splash is empty in those rows.
    const bool bFails = !splash.isEmpty() || askedUniverses > 0;
    if (bFails) {
        // An empty, untitled show: the next save cannot overwrite the file.
        QCOMPARE(strPathOut, QString());
        QVERIFY(show.fixtures.isEmpty());
        QVERIFY(show.scenes.isEmpty());
        QVERIFY(show.matrices.isEmpty());
        QVERIFY(show.loadedProfiles.isEmpty());
        QVERIFY(show.InvertedFixtures().isEmpty());
    } else {
        QCOMPARE(strPathOut, path);
    }
    if (splash.isEmpty()) {
        QCOMPARE(host.Count(QStringLiteral("ShowSplashMessage")), 0);
    } else {
        QCOMPARE(host.Last(QStringLiteral("ShowSplashMessage")).args, QVariantList{splash});
        QCOMPARE(host.Last(QStringLiteral("Pause")).args, QVariantList{4000});
    }
    if (askedUniverses > 0)
        QCOMPARE(host.Last(QStringLiteral("AskAdjustUniverseCount")).args, QVariantList{askedUniverses});
    else
        QCOMPARE(host.Count(QStringLiteral("AskAdjustUniverseCount")), 0);
    const QStringList dump = DumpShow(show);
    for (const QString &line : std::as_const(lines))
        QVERIFY2(dump.contains(line), qPrintable(line + QStringLiteral("\nnot in\n") + dump.join(QLatin1Char('\n'))));
}

// A host that looks at the show at every wait: the windows paint and take
// hovers and clicks then, so the show they were last given must still exist.
class CWaitWatchingHost : public CRecordingHost
{
public:
    // Holds a reference, so the show has to be declared before the host and outlive it.
    explicit CWaitWatchingHost(CShow &show)
        : m_show(show)
    {}
    // The fixtures of the old show, set by the test before the open. They are compared as pointers
    // and not followed, so the list may outlast the fixtures.
    QList<CFixture *> before;
    int nRefreshes = 0;
    // Names of the waits that found the show in neither allowed state. They are collected and
    // checked after the open, because a QVERIFY in here would only leave the host's own function.
    QStringList faults;

    void RefreshAllViews() override
    {
        ++nRefreshes;
        CRecordingHost::RefreshAllViews();
    }
    void Pause(int nMs) override
    {
        // Looks first and records afterwards, so the state seen is the one in which the wait
        // begins.
        Look(QStringLiteral("Pause"));
        CRecordingHost::Pause(nMs);
    }
    bool AskAdjustUniverseCount(int nNeeded) override
    {
        Look(QStringLiteral("AskAdjustUniverseCount"));
        return CRecordingHost::AskAdjustUniverseCount(nNeeded);
    }

private:
    void Look(const QString &strWait)
    {
        // Either the old show untouched and never refreshed away, or the
        // windows rebuilt on what the show holds now.
        const bool bOldShow = nRefreshes == 0 && m_show.fixtures == before;
        // After a refresh the show has to be empty, since a wait belongs to a failed open; a file
        // that opens well does not wait at all.
        const bool bRebuilt = nRefreshes > 0 && m_show.fixtures.isEmpty();
        if (!bOldShow && !bRebuilt)
            faults.append(strWait);
    }
    CShow &m_show;
};

void TestShowFile::failedOpensWaitOverAWholeShow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");   // EProjectOpen
    QTest::addColumn<int>("headline"); // the text number of the splash message; 0: none
    QTest::addColumn<bool>("oldShowDuringWait");

    auto patch = [](const QString &strFixtures) {
        return QStringLiteral("<GDPatch><GDFixtures>") + Library(QStringLiteral("A.vxp"), -1, 1) + strFixtures +
               QStringLiteral("</GDFixtures></GDPatch>");
    };
    // A fixed formula instead of a random generator, so each run sees the same 600 bytes: 13, 151
    // and so on, all below 251.
    QByteArray random(600, 0);
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const QByteArray good = Compressed(Doc(PlainPatch()));

    QTest::newRow("empty file") << QByteArray() << int(EProjectOpen::Empty) << kTextOpenEmpty << true;
    QTest::newRow("random bytes") << random << int(EProjectOpen::NotProject) << kTextOpenNotProject << true;
    QTest::newRow("a text file") << QByteArray("Shopping list\n- lamps\n") << int(EProjectOpen::NotProject)
                                 << kTextOpenNotProject << true;
    QTest::newRow("XML of another program")
        << EncodeProject(QStringLiteral("<Show Version=\"1.0\"/>"), CXmlFile::ModeCompressed)
        << int(EProjectOpen::NotProject) << kTextOpenNotProject << true;
    // Half of a real project still starts like one, so it is reported as damaged and not as a
    // foreign file.
    QTest::newRow("cut-off project") << good.left(good.size() / 2) << int(EProjectOpen::Damaged) << kTextOpenDamaged
                                     << true;
    // The root element is right and only the version is not, which again counts as damaged and not
    // as a foreign file.
    QTest::newRow("project of another version")
        << EncodeProject(QStringLiteral("<GDFile Version=\"9.0\"/>"), CXmlFile::ModeCompressed)
        << int(EProjectOpen::Damaged) << kTextOpenDamaged << true;
    // Headline 0, because this case asks the question about universes (index 7 needs 8) instead of
    // showing a message.
    QTest::newRow("needs universe 8 of 4")
        << Compressed(Doc(patch(Fixture(1, 7, 0)))) << int(EProjectOpen::TooManyUniverses) << 0 << true;
    // Found only while loading: the windows are rebuilt on the emptied show
    // before the message waits.
    QTest::newRow("fixture past its universe's end")
        << Compressed(Doc(patch(Fixture(6, 0, 512)))) << int(EProjectOpen::Damaged) << kTextOpenDamaged << false;
    QTest::newRow("a readable project") << good << int(EProjectOpen::Opened) << 0 << false;
}

// Opens each file over a show that already has two fixtures and checks, besides the result, what
// the windows could see during the wait. CWaitWatchingHost does the looking; the order of the
// recorded calls tells whether the old show was still there.
void TestShowFile::failedOpensWaitOverAWholeShow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    QFETCH(int, headline);
    QFETCH(bool, oldShowDuringWait);

    CShow show;
    CWaitWatchingHost host(show);
    show.SetHost(&host);
    show.AllocUniverses(4);
    {
        CShowBuilder builder(show);
        builder.Patch(QStringLiteral("7"), 0, 0);
        builder.Patch(QStringLiteral("7"), 1, 5);
        builder.Finish();
    }
    // Taken after Finish, when the patch is complete. Reset then clears the calls recorded while
    // building, so the counts below belong to the open alone.
    host.before = show.fixtures;
    host.Reset();

    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QString strPath = QStringLiteral("Projects/club.vx2");
    QCOMPARE(int(OpenProjectFile(show, buffer, strPath)), result);

    QCOMPARE(host.faults, QStringList());
    QCOMPARE(host.Count(QStringLiteral("RefreshAllViews")), 1);
    const bool bOpened = result == int(EProjectOpen::Opened);
    // The path is passed in and comes back changed: a failed open clears it, so the empty show has
    // no file name to be saved under.
    QCOMPARE(strPath, bOpened ? QStringLiteral("Projects/club.vx2") : QString());
    QCOMPARE(show.fixtures.size(), bOpened ? 2 : 0);
    const bool bWaited = host.Count(QStringLiteral("Pause")) + host.Count(QStringLiteral("AskAdjustUniverseCount")) > 0;
    QCOMPARE(bWaited, !bOpened);
    // indexOf gives -1 for a wait that did not take place, so the larger of the two positions is
    // that of the wait that did. A row that opens well has no wait, and its oldShowDuringWait is
    // not looked at.
    if (bWaited) {
        // The old show stood through the wait exactly when the file could
        // be judged without loading it.
        const int nWait = std::max(host.Names().indexOf(QStringLiteral("Pause")),
                                   host.Names().indexOf(QStringLiteral("AskAdjustUniverseCount")));
        QCOMPARE(nWait < host.Names().indexOf(QStringLiteral("RefreshAllViews")), oldShowDuringWait);
    }
    // The words themselves are the main window's tests' (they have the text
    // tables); here: a message exactly where one is due.
    QCOMPARE(host.Count(QStringLiteral("ShowSplashMessage")), headline > 0 ? 1 : 0);
}

void TestShowFile::negativeIdsRenumbered_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("warning");   // empty: no warning on save
    QTest::addColumn<QStringList>("lines"); // in the dump after the load and after the reload

    // One group with a three-channel profile A.vxp and a single scene, so step[0] and step[1] in
    // the expected lines are unambiguous. Groups are optional and go last.
    auto doc = [](const QString &strFixtures, const QString &strSteps, const QString &strGroups = QString()) {
        return Doc(QStringLiteral("<GDPatch><GDFixtures>") + Library(QStringLiteral("A.vxp"), -1, 3) + strFixtures +
                   QStringLiteral("</GDFixtures></GDPatch>") + Scenes(Scene(strSteps)) + strGroups);
    };
    const QString strProfile =
        QStringLiteral(" matrix=-1 pos=0,0 inv=00 draw=00 profile=A.vxp beams=0 [7:C1,7:C2,7:C3]");

    // -1 in a layout is a channel entry, so the file's steps never reach
    // the fixture; the recorded step does, and must come back as it was.
    QTest::newRow("ID -1 beside ID 7") << doc(Fixture(-1, 0, 0) + Fixture(7, 0, 3),
                                              Step(QStringLiteral("7|3|-1|0|99"), QStringLiteral("4 5 6 9")))
                                       << QString()
                                       << QStringList{
                                              QStringLiteral("fixture #8 name=F-1 at=0/0") + strProfile,
                                              QStringLiteral("  step[0] fade=0 wait=1000 #7=04 05 06 ch0/100=09"),
                                              QStringLiteral("  step[1] fade=0 wait=1000 #8=20 21 22 #7=23 24 25")};
    // The file's steps and groups find the fixture by the ID they were
    // written with, never by its new one (8 names no fixture in the file).
    QTest::newRow("ID -5 named by a step and a group")
        << doc(Fixture(-5, 0, 0) + Fixture(7, 0, 3),
               Step(QStringLiteral("8|3|-5|3|7|3"), QStringLiteral("9 9 9 1 2 3 4 5 6")),
               QStringLiteral("<GDGroups><GDGroup GDShortCut=\"F1\" GDBeams=\"-5;1|8;1\"/></GDGroups>"))
        << QString()
        << QStringList{QStringLiteral("fixture #8 name=F-5 at=0/0") + strProfile,
                       QStringLiteral("  step[0] fade=0 wait=1000 #8=01 02 03 #7=04 05 06"),
                       QStringLiteral("  step[1] fade=0 wait=1000 #8=20 21 22 #7=23 24 25"),
                       QStringLiteral("group key=16777264/F1 #8;1")};
    // Shared non-negative IDs stay as they are (and are warned about); each
    // negative one gets its own.
    QTest::newRow("two fixtures of ID -2 and two of ID 7")
        << doc(Fixture(7, 0, 0) + Fixture(-2, 0, 3) + Fixture(7, 0, 6) + Fixture(-2, 0, 9),
               Step(QStringLiteral("-2|3|7|3"), QStringLiteral("1 2 3 4 5 6")))
        << QStringLiteral("Saving a project whose fixtures share IDs: 7")
        << QStringList{QStringLiteral("fixture #7 name=F7 at=0/0") + strProfile,
                       QStringLiteral("fixture #8 name=F-2 at=0/3") + strProfile,
                       QStringLiteral("fixture #7 name=F7 at=0/6") + strProfile,
                       QStringLiteral("fixture #9 name=F-2 at=0/9") + strProfile,
                       QStringLiteral("  step[0] fade=0 wait=1000 #8=01 02 03 #7=04 05 06"),
                       QStringLiteral("  step[1] fade=0 wait=1000 #7=20 21 22 #8=23 24 25 #9=26 27 28")};
    // The new ID cannot be the highest plus one here, as it could not be held in an int, so the
    // free ID 1 is taken. The file has no steps, so the recorded one is step[0]; its three
    // fixtures take the levels 0x20 to 0x28.
    QTest::newRow("highest ID taken")
        << doc(Fixture(2147483647, 0, 0) + Fixture(-1, 0, 3) + Fixture(0, 0, 6), QString()) << QString()
        << QStringList{QStringLiteral("fixture #1 name=F-1 at=0/3") + strProfile,
                       QStringLiteral("  step[0] fade=0 wait=1000 #2147483647=20 21 22 #1=23 24 25 #0=26 27 28")};
}

// Loads the file, records a step through the renumbered fixtures, saves and loads again. The
// expected lines are checked after the first load, and the second dump must equal the first in
// full, which includes the new IDs.
void TestShowFile::negativeIdsRenumbered()
{
    QFETCH(QString, document);
    QFETCH(QString, warning);
    QFETCH(QStringList, lines);

    CRecordingHost host;
    QStringList loaded;
    QByteArray saved;
    {
        CShow show;
        show.SetHost(&host);
        show.AllocUniverses(4);
        QCOMPARE(OpenBytes(show, Compressed(document), QStringLiteral("a.vx2")), QStringLiteral("a.vx2"));
        QCOMPARE(show.scenes.size(), 1);
        // A step recorded after the load, holding every fixture a step can
        // name (a shared ID names its first fixture only).
        QList<CFixture *> recorded;
        // A saved step names its fixtures by ID, and a shared ID leads back to the first fixture
        // that has it. A second fixture with the same ID would not come back as itself, so it is
        // left out of the recorded step.
        QSet<int> ids;
        for (CFixture *pFixture : std::as_const(show.fixtures)) {
            if (!ids.contains(pFixture->nId)) {
                ids.insert(pFixture->nId);
                recorded.append(pFixture);
            }
        }
        AddStep(show.scenes[0], recorded, 0x20);
        show.scenes[0]->ComputeDurations();
        loaded = DumpShow(show);
        // The warning has to be announced before the save that gives it. Qt Test also fails the
        // test if an announced message does not come, so this checks the warning and does not
        // merely silence it.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        saved = SaveBytes(show);
        QVERIFY(!saved.isEmpty());
    }
    for (const QString &line : std::as_const(lines))
        QVERIFY2(loaded.contains(line),
                 qPrintable(line + QStringLiteral("\nnot in\n") + loaded.join(QLatin1Char('\n'))));

    CShow show;
    show.SetHost(&host);
    show.AllocUniverses(4);
    QCOMPARE(OpenBytes(show, saved, QStringLiteral("a.vx2")), QStringLiteral("a.vx2"));
    QCOMPARE(DumpShow(show), loaded);
}

// Fixtures whose matrix ID names no matrix must be written with the plain ones, neither lost nor
// written twice. Three plain fixtures and the one cell of the matrix make four fixtures in two
// groups.
void TestShowFile::orphanMatrixIdSavesEveryFixtureOnce()
{
    QByteArray saved;
    {
        CShow show;
        CShowBuilder b(show, 4);
        CProfile *pPar = NamedProfile(b, QStringLiteral("25 26 27"), QStringLiteral("LED/Par.vxp"));
        b.Patch(pPar, 0, 0);
        CFixture *pOrphan = b.Patch(pPar, 0, 3);
        pOrphan->nMatrixId = 42; // names no matrix
        // A second unknown ID, different from 42: both go into the one group with ID -1 and do not
        // open groups of their own. After the load the fixtures read matrix=-1.
        b.Patch(pPar, 0, 6)->nMatrixId = 43;
        b.Matrix(pPar, 1, 1, 0, 9);
        saved = SaveBytes(show);
        const QString strText = SavedText(saved);
        QCOMPARE(CountOf(strText, QStringLiteral("<GDFixture ")), 4);
        QCOMPARE(CountOf(strText, QStringLiteral("<GDFixtures>")), 2);
        QCOMPARE(CountOf(strText, QStringLiteral("GDMatrixId=\"-1\"")), 1);
    }
    CShow show;
    show.AllocUniverses(4);
    OpenBytes(show, saved, QStringLiteral("a.vx2"));
    const QStringList dump = DumpShow(show);
    QVERIFY(dump.contains(QStringLiteral("fixture #2 name=F2 at=0/3 matrix=-1 pos=0,0 inv=00 draw=00 "
                                         "profile=LED/Par.vxp beams=0 [25:Red,26:Green,27:Blue]")));
    QCOMPARE(show.fixtures.size(), 4);
    QCOMPARE(show.matrices.size(), 1);
}

// Shared IDs do not stop a save; they give one warning that lists each shared ID once and in
// rising order, though 5 was patched before 2. ID 9 is used once and is not named.
void TestShowFile::duplicateIdsKeepFirstAndWarnOnSave()
{
    CShow show;
    CShowBuilder b(show, 4);
    CProfile *pPar = b.Profile(QStringLiteral("7"));
    b.Patch(pPar, 0, 0, 5);
    b.Patch(pPar, 0, 1, 5);
    b.Patch(pPar, 0, 2, 2);
    b.Patch(pPar, 0, 3, 2);
    b.Patch(pPar, 0, 4, 9);
    QTest::ignoreMessage(QtWarningMsg, "Saving a project whose fixtures share IDs: 2, 5");
    const QByteArray saved = SaveBytes(show);
    QVERIFY(!saved.isEmpty());

    // Both fixtures have ID 5 but lie on universes 0 and 1, so the universe tells which one the
    // step was tied to. The file is opened into the show that was just saved, whose old patch it
    // replaces.
    const QString strDoc = Doc(QStringLiteral("<GDPatch><GDFixtures>") + Library(QStringLiteral("A.vxp"), -1, 1) +
                               Fixture(5, 0, 0) + Fixture(5, 1, 7) + QStringLiteral("</GDFixtures></GDPatch>") +
                               Scenes(Scene(Step(QStringLiteral("5|1"), QStringLiteral("200")))));
    OpenBytes(show, Compressed(strDoc), QStringLiteral("a.vx2"));
    QCOMPARE(show.scenes.size(), 1);
    QCOMPARE(show.scenes[0]->Steps()[0]->StepFixtures().size(), 1);
    const CFixture *pFixture = show.scenes[0]->Steps()[0]->StepFixtures()[0]->pFixture;
    QCOMPARE(pFixture->nUniverse, 0);
}

// A buffer opened for reading refuses the write, and Save has to report that by its result. The
// warning comes from Qt itself. Afterwards the same show is saved to a normal target, to show that
// the failure left it usable.
void TestShowFile::failedWriteIsReported()
{
    CShow show;
    CShowBuilder b(show, 4);
    b.Patch(b.Profile(QStringLiteral("7")), 0, 0);
    QByteArray data;
    QBuffer readOnly(&data);
    readOnly.open(QIODevice::ReadOnly);
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    QVERIFY(!show.Save(readOnly));
    QVERIFY(!SaveBytes(show).isEmpty());
}

// Saves the same show twice, first in stand-alone mode and then outside it. The first save must
// leave the stored positions alone, the second must take them over from the view items and from
// the view's settings.
void TestShowFile::viewSettingsTakenBeforeSave()
{
    // Stands in for the items of the 2-D view and does no more than report a rectangle. The
    // positions written to the file must be the corners of these rectangles.
    struct CItem : IViewItem
    {
        QRect rect;
        QRect ItemRect() const override { return rect; }
    };
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    CShowBuilder b(show, 4);
    CFixture *pFixture = b.Patch(b.Profile(QStringLiteral("7")), 0, 0);
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("7")), 2, 1, 0, 10);
    CItem fixtureItem;
    fixtureItem.rect = QRect(33, 44, 10, 10);
    CItem matrixItem;
    matrixItem.rect = QRect(500, 600, 40, 20);
    pFixture->SetItem(&fixtureItem);
    pMatrix->SetItem(&matrixItem);
    host.bHasView = true;
    host.viewSettings.rect = QRect(0, 0, 1024, 768);
    host.viewSettings.bDrawGrid = true;
    host.viewSettings.strPicturePath = QStringLiteral("Pictures/p.png");
    host.viewSettings.bDrawPicture = true;

    // The view and the items are already in place, yet in this mode nothing is fetched from them:
    // the width stays 0 and so does the fixture's position.
    host.bStandAloneMode = true;
    QString strText = SavedText(SaveBytes(show));
    QVERIFY(strText.contains(QStringLiteral("GDSceneRectX=\"0\"")));
    QCOMPARE(pFixture->nPosX, 0);

    // The settings are now written out: the view's width and height under GDSceneRectX and
    // GDSceneRectY, and the item corners 33,44 and 500,600. The cell at 20,0 is the second of the
    // 2 x 1 matrix, measured from the corner of the matrix.
    host.bStandAloneMode = false;
    strText = SavedText(SaveBytes(show));
    QVERIFY(strText.contains(QStringLiteral("GDSceneRectX=\"1024\" GDSceneRectY=\"768\"")));
    QVERIFY(strText.contains(QStringLiteral("GDSceneDrawGrid=\"1\"")));
    QVERIFY(strText.contains(QStringLiteral("GDSceneImageBack=\"Pictures/p.png\"")));
    QVERIFY(strText.contains(QStringLiteral("GDPosX=\"33\" GDPosY=\"44\"")));
    QVERIFY(strText.contains(QStringLiteral("GDMatrixPosX=\"500\" GDMatrixPosY=\"600\"")));
    // A matrix fixture takes its cell's corner.
    QVERIFY(strText.contains(QStringLiteral("GDPosX=\"20\" GDPosY=\"0\"")));
    // The items live on the stack and go before the show, which was declared first. The pointers
    // are cleared so the show does not hold them when it is destroyed.
    pFixture->SetItem(nullptr);
    pMatrix->SetItem(nullptr);
}

// Refuses a small file whose 100 steps would inflate to 100 times kMaxTextBytes, then opens a good
// one in the same show. The message names step 1, so the first step already ends the load.
void TestShowFile::amplifiedLevelsAreRefused()
{
    const QByteArray bytes = AmplifiedProject(100);
    // Makes sure that the file is really small; without this the test could pass with a document
    // that is large to begin with.
    QVERIFY2(bytes.size() < 16 * 1024, qPrintable(QString::number(bytes.size())));
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    QCOMPARE(OpenBytes(show, bytes, QStringLiteral("big.vx2")), QString());
    QCOMPARE(host.Last(QStringLiteral("ShowSplashMessage")).args,
             QVariantList{QStringLiteral("The file is damaged: step 1 of \"S\" holds more levels than its fixtures.")});
    QVERIFY(show.fixtures.isEmpty() && show.scenes.isEmpty() && show.loadedProfiles.isEmpty());

    // The show is as good as new: the next project opens and plays.
    const QByteArray good =
        Compressed(Doc(PlainPatch() + Scenes(Scene(Step(QStringLiteral("3|3|7|3"), QStringLiteral("1 2 3 4 5 6"))))));
    QCOMPARE(OpenBytes(show, good, QStringLiteral("good.vx2")), QStringLiteral("good.vx2"));
    QCOMPARE(show.scenes.size(), 1);
    show.pCurrentScene = show.scenes[0];
    QVERIFY(show.PlayCurrent(false, false));
    show.Tick(25);
    show.UpdateOutput();
    // Address 5 is the third channel of fixture 7, which starts at address 3, and it gets the
    // sixth level. The step has a fade of 0, so the level is there in full after a single tick.
    QCOMPARE(int(show.WorkBuffer(0)[5]), 6);
}

// The counterpart to the refusals: the limit on levels must not touch steps that are large for a
// good reason. The show is saved, loaded and compared by its dump, and no message may appear.
void TestShowFile::largeRealStepsLoad()
{
    // Four 512-channel fixtures fill four universes; 30 steps hold all of
    // them: 2048 real bytes a step, and every byte must load.
    QStringList dump;
    QByteArray saved;
    {
        CShow show;
        CRecordingHost host;
        show.SetHost(&host);
        CShowBuilder b(show, 4);
        // A layout of 512 channels of type 7, joined by blanks. The check below makes sure that
        // the profile really fills a universe.
        CProfile *pWide = b.Profile(QStringList(512, QStringLiteral("7")).join(QLatin1Char(' ')));
        QCOMPARE(pWide->GetNbChannel(), 512);
        QList<CFixture *> wide;
        for (int u = 0; u < 4; ++u)
            wide.append(b.Patch(pWide, u, 0));
        b.Finish();
        CScene *pScene = AddRecord(show, QStringLiteral("Wide"), false);
        // Odd steps take the fixtures in patch order, even ones in the order 3, 1, 0, 2, so
        // neighbouring steps differ and each has to name its layout. The starting level moves on
        // by 7 per step, and the running values start over after 255 several times within the 2048
        // bytes.
        for (int i = 0; i < 30; ++i)
            AddStep(pScene, i % 2 ? wide : QList<CFixture *>{wide[3], wide[1], wide[0], wide[2]}, i * 7);
        pScene->ComputeDurations();
        saved = SaveBytes(show);
        QVERIFY(!saved.isEmpty());
        dump = DumpShow(show);
    }
    CShow show;
    CRecordingHost host;
    show.SetHost(&host);
    show.AllocUniverses(4);
    QCOMPARE(OpenBytes(show, saved, QStringLiteral("wide.vx2")), QStringLiteral("wide.vx2"));
    QCOMPARE(host.Count(QStringLiteral("ShowSplashMessage")), 0);
    QCOMPARE(DumpShow(show), dump);
    QCOMPARE(show.scenes[0]->Steps().size(), 30);
    // The last step is checked by itself to show that the end of the file was reached with all
    // four fixtures in place.
    QCOMPARE(show.scenes[0]->Steps()[29]->StepFixtures().size(), 4);
}

// Runs the tests with a QCoreApplication, so nothing reached from here may need a window or a
// QGuiApplication. The moc file is included below because the class with Q_OBJECT is defined in
// this source and not in a header.
QTEST_GUILESS_MAIN(TestShowFile)
#include "tst_showfile.moc"
