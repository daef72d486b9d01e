/*
 * Checks that a profile survives being written as an XML document and read back, and that odd or
 * damaged input is handled in a defined way. Some tests work on text in memory through WriteText()
 * and ReadProfileText(); others go through Save() and Load() with real files in a temporary
 * folder. Reading fills in plain values first, and the links between channels and the beam extent
 * are worked out afterwards, so code that calls ReadProfile() directly does not get that second
 * step. One test compares the written text with a stored golden document, which has to be renewed
 * when the format changes on purpose.
 */
#include <QtTest>

#include "fifowatchdog.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/xml/xmlfile.h"
#include "profilebuilder.h"
#include "profiledump.h"
#include "testpath.h"

namespace {
// The profile behind the golden file: two modes, 16-bit pan and tilt, a
// channel that shows another's presets with three ranges of its own, two
// beams, and presets of kinds 1, 2, 4, 7, 17, 31 and 35.
std::unique_ptr<CProfile> GoldenProfile()
{
    CProfileBuilder b;
    // 0.333 is deliberately no whole hundredth: it is stored as 33 and comes back as 0.33, which
    // goldenFile() allows for.
    b.BeamAt(0.0f, 0.0f).BeamAt(1.5f, 0.333f);
    // Each Fine() adds a channel of its own, so these two lines of pan and tilt take indexes 0 to
    // 3 and the next channel is index 4.
    b.Channel(1).Fine().Channel(2).Fine();
    b.Channel(5, QStringLiteral("Colors")).Preset(1, 0, 9, QStringLiteral("Red"));
    // LastPreset() refers to the preset added last, so these edits must stay directly behind the
    // Preset() call they belong to.
    b.LastPreset()->color = QColor(255, 0, 0);
    b.LastPreset()->strIcon = QStringLiteral("System/Presets/Colors/Red.png");
    b.Preset(2, 10, 19, QStringLiteral("Red/Blue"));
    b.LastPreset()->color = QColor(255, 0, 0);
    b.LastPreset()->color2 = QColor(0, 0, 255);
    b.Preset(35, 20, 255, QStringLiteral("Rainbow"));
    b.LastPreset()->color = QColor(255, 128, 1);
    b.LastPreset()->nParamMin = 7;
    // Source 4 is the type 5 channel above, with the fine channels counted. It has three presets,
    // and the three ranges here pair with them: its first preset covers 0 to 9 there and 0 to 5 on
    // this channel.
    b.Channel(6).UsesPresetsOf(4, {{0, 5}, {6, 200}, {201, 255}});
    b.Channel(8, QStringLiteral("Gobos")).Preset(7, 0, 127, QStringLiteral("Star"));
    CPreset *pGobo = b.LastPreset();
    // A still, unshaken preset of kind 7 is stored without its parameters, levels, effect type and
    // priority (see the row "7 still"). The rotation flags are what bring the values set below
    // into the document.
    pGobo->bRotary = true;
    pGobo->bSelfRotary = true;
    pGobo->bIndexed = true;
    pGobo->nParamMin = 3;
    pGobo->nParamMax = 90;
    pGobo->ucLevelMin = 10;
    pGobo->ucLevelMax = 240;
    pGobo->nEffectType = 2;
    pGobo->bPriority = true;
    b.Channel(19).Preset(31, 0, 255, QStringLiteral("Prism 3F"));
    b.LastPreset()->nEffectType = 3;
    b.LastPreset()->bRotary = true;
    b.Channel(22).Preset(17, 0, 99, QStringLiteral("Lamp On")).Preset(17, 100, 255, QStringLiteral("Lamp On 2"));
    b.LastPreset()->nEffectType = 1;
    b.LastPreset()->nParamMin = 4;
    b.Channel(7);
    // The kind 4 preset comes from this call, as no Preset() call here passes a 4.
    b.LastChannel()->AddDimmerPreset(0, 255, true);
    b.OnBeams({0, 1});
    b.Channel(31).OnBeams({1});
    b.LastChannel()->colorMin = QColor(0, 0, 0);
    b.LastChannel()->colorMax = QColor(255, 200, 100);
    b.LastChannel()->nTypeIndex = 2;
    // What follows goes into the second mode. Channels looked up after Build() still come from the
    // first one, which is current.
    b.Mode();
    b.Channel(25).Channel(26).Channel(27);
    std::unique_ptr<CProfile> p = b.Build();
    // The same relative path that goldenFile() expects after saving below a Profiles folder.
    p->strFilePath = QStringLiteral("LED/Golden.vxp");
    p->nFixtType = 3;
    p->nShapeType = 1;
    p->nPictureIndex = 2;
    p->nBeamOpening = 20;
    p->nAmpliPan = 540;
    p->nAmpliTilt = 270;
    p->nTimePan = 3;
    p->nTimeTilt = 2;
    p->ucPanCenter = 128;
    p->ucTiltCenter = 100;
    // Index 5 is the type 6 channel that borrows its presets. Its pPresets2 is a bare channel
    // object that serves to carry a second list of presets.
    CProfileChannel *pUser = p->GetModeChannel(5);
    pUser->pPresets2 = new CProfileChannel;
    CPreset *pSecond = new CPreset;
    pSecond->nType = 1;
    pSecond->strName = QStringLiteral("Green");
    pSecond->color = QColor(0, 255, 0);
    pSecond->ucDmxEnd = 255;
    pUser->pPresets2->presets.append(pSecond);
    p->GetFixturePicturePath();
    // Linking comes last, after the second preset list has been added by hand.
    p->LinkChannels();
    return p;
}

QByteArray HexDocument(const QString &text)
{
    // Builds the stored form of a text: a byte-order mark, then each 16-bit unit with its low byte
    // first, all as hex digits. The letter A, 0x0041, becomes 4100, so the whole document for it
    // is fffe4100.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    return utf16.toHex();
}

// Reads a profile from document text the way a profile file is read.
bool ReadProfileText(const QString &text, CProfile &profile)
{
    CXmlFile xml(QStringLiteral("1.0"));
    QString error;
    // Text that cannot be parsed returns before Clear(), so the profile keeps what it held. A
    // later failure leaves it cleared.
    if (!xml.ReadBytes(HexDocument(text), CXmlFile::ModeHex, error))
        return false;
    profile.Clear(true);
    if (!xml.ReadProfile(&profile))
        return false;
    // ReadProfile() leaves indexes as numbers. The tests that look at pointers such as
    // pTargetChannel, or at fBeamMaxX, depend on these two calls.
    profile.LinkChannels();
    profile.UpdateBeamExtent();
    return true;
}

QString WriteText(CProfile &profile, bool bAllModes = true)
{
    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    // With bAllModes false only the current mode is written.
    xml.WriteProfile(&profile, bAllModes);
    return xml.ToText();
}

// A profile document around one mode of channel elements.
QString Document(const QString &channels, const QString &properties = QString())
{
    // The first placeholder sits inside the GDProperties tag, before its closing slash. Plain
    // attributes therefore fit as they are, while a caller that wants child elements must close
    // the tag itself and then replace the leftover slash at the end. Both texts go in with one
    // arg() call, so a percent sign in the first is not taken for a placeholder.
    return QStringLiteral("<GDFile Version=\"1.0\"><GDProfile><GDProperties%1/>"
                          "<GDModes GDNbMode=\"1\"><GDMode>%2</GDMode></GDModes>"
                          "</GDProfile></GDFile>")
        .arg(properties, channels);
}

QStringList AttributeNames(const CXmlNode *pNode)
{
    // Names keep their order in the element, so a comparison with an expected list checks the
    // order as well.
    QStringList names;
    for (const auto &a : pNode->Attributes())
        names << a.first;
    return names;
}

const CXmlNode *Find(const CXmlNode *pNode, const QString &name)
{
    // Searches depth first, starting with the node itself, and returns the first match in document
    // order or null. The result points into the tree and is valid only as long as the CXmlFile
    // that holds it.
    if (pNode->Name() == name)
        return pNode;
    for (const CXmlNode *pChild : pNode->Children()) {
        if (const CXmlNode *pFound = Find(pChild, name))
            return pFound;
    }
    return nullptr;
}

int CountElements(const CXmlNode *pNode, const QString &name)
{
    // Counts the node itself and everything below it. Names must match in full, so GDModes does
    // not count as a GDMode.
    int n = pNode->Name() == name ? 1 : 0;
    for (const CXmlNode *pChild : pNode->Children())
        n += CountElements(pChild, name);
    return n;
}
} // namespace

// The class has no fields: each test builds its own profiles and its own temporary folder, so no
// state passes from one to the next.
class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    void goldenFile();
    void presetAttributes_data();
    void presetAttributes();
    void defaultFlagOnlyForAllowedKinds();
    void strayPrefixRemovedFromNames();
    void beamsInHundredths();
    void beamHundredthsSurviveResave_data();
    void beamHundredthsSurviveResave();
    void beamPositionsTruncatedOnWrite_data();
    void beamPositionsTruncatedOnWrite();
    void lsbAndEmptyPresetLists();
    void twoModesStayTwoModes();
    void currentModeOnlyAndCursorRestored();
    void storageModeBySuffix_data();
    void storageModeBySuffix();
    void missingSectionsFailAndClear_data();
    void missingSectionsFailAndClear();
    void refusedPathsLoadNothing_data();
    void refusedPathsLoadNothing();
    void outOfModeIndexesAreStoredNotLinked();
    void absentAttributes();
    void hostileValuesDoNotHarm_data();
    void hostileValuesDoNotHarm();
};

void TestProfileFile::goldenFile()
{
    std::unique_ptr<CProfile> source = GoldenProfile();
    QTemporaryDir dir;
    // The folder has to be called Profiles, since the path kept in the profile is the part below
    // it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Profiles/LED")));
    const QString path = dir.filePath(QStringLiteral("Profiles/LED/Golden.vxp"));
    QVERIFY(source->Save(path));
    QCOMPARE(source->strFilePath, QStringLiteral("LED/Golden.vxp"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Lower-case hex of UTF-16 little-endian text after its byte-order mark.
    QVERIFY(bytes.startsWith("fffe"));
    // Hex digits in upper case would decode just as well, so the case is checked on its own.
    QCOMPARE(bytes, bytes.toLower());
    const QByteArray utf16 = QByteArray::fromHex(bytes).mid(2);
    // fromUtf16() counts in 16-bit units, hence half the byte count. With the mark cut off it
    // takes the bytes in the machine's own order, which must be little-endian for this to work.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);

    const QString goldenPath = GdTestPath(GD_TEST_DATA_DIR "/profile_golden.xml");
    // Setting this variable rewrites the golden file from the current output, after which the
    // comparison below passes by construction. Use it only for an intended change of format, and
    // read the difference before keeping it. The block ends before the file is read, so that the
    // written data has been flushed.
    if (qEnvironmentVariableIsSet("GD_WRITE_GOLDEN")) {
        QFile out(goldenPath);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    QFile golden(goldenPath);
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Comparing lists of lines makes a failure report the first line that differs instead of two
    // whole documents.
    QCOMPARE(text.split(QLatin1Char('\n')), QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n')));

    CProfile loaded(path);
    QCOMPARE(loaded.nCurrentMode, 0);
    QCOMPARE(loaded.modes.size(), 3); // two file modes and the trailing empty one
    QCOMPARE(loaded.beams.size(), 2);
    QCOMPARE(loaded.beams[1].x, 1.5f);
    QCOMPARE(loaded.beams[1].y, 0.33f);
    // Positions come back in hundredths; everything else as it was.
    source->beams[1].y = 0.33f;
    // The extent is derived from the beam positions, so it must be worked out again after the beam
    // was changed by hand.
    source->UpdateBeamExtent();
    QCOMPARE(DumpProfile(loaded), DumpProfile(*source));
}

void TestProfileFile::presetAttributes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rotary");
    QTest::addColumn<bool>("shake");
    QTest::addColumn<bool>("selfRotary");
    QTest::addColumn<int>("effectType");
    QTest::addColumn<QString>("extras");
    // These six attributes appear together, in this order, for the kinds that take the full
    // parameter set.
    const QString params = QStringLiteral(
        "GDPresetParamMin GDPresetParamMax GDPresetLevelMin GDPresetLevelMax GDPresetEffectType GDPresetPriority");
    // The extras column lists what follows the eight attributes common to the rows, in the order
    // written. For kind 7, shaking alone adds the self-rotation attribute, but the index and the
    // parameters need self-rotation itself.
    QTest::newRow("7 still") << 7 << false << false << false << 0 << "GDPresetColor GDPresetRotary GDPresetShake";
    QTest::newRow("7 shaking") << 7 << false << true << false << 0
                               << "GDPresetColor GDPresetRotary GDPresetShake GDPresetSelfRotary";
    QTest::newRow("7 self-rotating") << 7 << true << false << true << 0
                                     << "GDPresetColor GDPresetRotary GDPresetShake GDPresetSelfRotary GDPresetIndex " +
                                            params;
    QTest::newRow("31 fixed") << 31 << false << false << false << 3 << "GDPresetPrismType GDPresetRotary";
    QTest::newRow("31 rotating") << 31 << true << false << false << 3
                                 << "GDPresetPrismType GDPresetRotary GDPresetSelfRotary";
    QTest::newRow("31 self-rotating") << 31 << true << false << true << 3
                                      << "GDPresetPrismType GDPresetRotary GDPresetSelfRotary GDPresetIndex " + params;
    // For kinds 17 and 18 the effect type decides on the parameter: type 0 stores none, type 1
    // adds GDPresetParamMin.
    QTest::newRow("17 type 0") << 17 << false << false << false << 0 << "GDPresetEffectType";
    QTest::newRow("18 type 1") << 18 << false << false << false << 1 << "GDPresetEffectType GDPresetParamMin";
    QTest::newRow("0 none") << 0 << false << false << false << 0 << "";
    QTest::newRow("40 none") << 40 << false << false << false << 0 << "";
    QTest::newRow("20 none") << 20 << false << false << false << 0 << "";
    QTest::newRow("1 colour") << 1 << false << false << false << 0 << "GDPresetColor";
    QTest::newRow("2 two colours") << 2 << false << false << false << 0 << "GDPresetColor GDPresetColor2";
    QTest::newRow("3 target") << 3 << false << false << false << 0 << "GDPresetTarget " + params;
    QTest::newRow("4 min max") << 4 << false << false << false << 0 << "GDPresetParamMin GDPresetParamMax";
    QTest::newRow("5 min") << 5 << false << false << false << 0 << "GDPresetParamMin";
    QTest::newRow("21 parameters") << 21 << false << false << false << 0 << params;
    QTest::newRow("35 min colour") << 35 << false << false << false << 0 << "GDPresetParamMin GDPresetColor";
}

void TestProfileFile::presetAttributes()
{
    QFETCH(int, kind);
    QFETCH(bool, rotary);
    QFETCH(bool, shake);
    QFETCH(bool, selfRotary);
    QFETCH(int, effectType);
    QFETCH(QString, extras);

    CProfileBuilder b;
    // Channel 0 is there to be a valid target for nTarget = 0. It has no presets of its own, so
    // the first GDPreset in the document is the one on channel 1.
    b.Channel(8).Channel(5).Preset(kind, 10, 20, QStringLiteral("Preset"));
    CPreset *p = b.LastPreset();
    p->bRotary = rotary;
    p->bShake = shake;
    p->bSelfRotary = selfRotary;
    p->bIndexed = selfRotary;
    p->nEffectType = effectType;
    // The values from here on differ from the defaults checked at the end, such as white, 0 and
    // -1. That way a value that was stored can be told from one that was left out.
    p->color = QColor(10, 20, 30);
    p->color2 = QColor(40, 50, 60);
    p->nTarget = 0;
    p->nParamMin = 5;
    p->nParamMax = 6;
    p->ucLevelMin = 7;
    p->ucLevelMax = 8;
    p->bPriority = true;
    std::unique_ptr<CProfile> profile = b.Build();

    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    xml.WriteProfile(profile.get(), true);
    const CXmlNode *pPreset = Find(xml.root, QStringLiteral("GDPreset"));
    QVERIFY(pPreset);
    QStringList expected = {QStringLiteral("GDPresetType"),       QStringLiteral("GDPresetName"),
                            QStringLiteral("GDPresetIcon"),       QStringLiteral("GDPresetDmxStart"),
                            QStringLiteral("GDPresetDmxEnd"),     QStringLiteral("GDPresetDmxDefault"),
                            QStringLiteral("GDPresetShowDimmer"), QStringLiteral("GDPresetDefaultPreset")};
    // Without SkipEmptyParts a row with empty extras would add one empty name to the list and
    // fail.
    expected += extras.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(AttributeNames(pPreset), expected);

    // What was written reads back; what was not comes back at its default.
    CProfile read;
    QVERIFY(ReadProfileText(xml.ToText(), read));
    const CPreset *q = read.GetModeChannel(1)->presets.first();
    QCOMPARE(q->nType, kind);
    // The search also matches GDPresetColor2, which does no harm because the row with a second
    // colour has the first one too.
    QCOMPARE(q->color, extras.contains(QLatin1String("GDPresetColor")) ? QColor(10, 20, 30) : QColor(255, 255, 255));
    QCOMPARE(q->color2, extras.contains(QLatin1String("GDPresetColor2")) ? QColor(40, 50, 60) : QColor(255, 255, 255));
    // The attribute is also written with value 0, for example in "7 shaking", so its presence
    // alone does not mean true.
    QCOMPARE(q->bSelfRotary, extras.contains(QLatin1String("GDPresetSelfRotary")) && selfRotary);
    QCOMPARE(q->bPriority, extras.contains(QLatin1String("GDPresetPriority")));
    QCOMPARE(q->nParamMax, extras.contains(QLatin1String("GDPresetParamMax")) ? 6 : 0);
    // -1 stands for no target, because 0 is the index of a real channel.
    QCOMPARE(q->nTarget, extras.contains(QLatin1String("GDPresetTarget")) ? 0 : -1);
    QCOMPARE(q->pTargetChannel, extras.contains(QLatin1String("GDPresetTarget")) ? read.GetModeChannel(0) : nullptr);
    // Kind 31 stores the same field under the name GDPresetPrismType, so its 3 must come back
    // although no EffectType attribute is listed.
    QCOMPARE(q->nEffectType, (extras.contains(QLatin1String("EffectType")) || kind == 31) ? effectType : 0);
}

void TestProfileFile::defaultFlagOnlyForAllowedKinds()
{
    CProfileBuilder b;
    b.Channel(8).Preset(7, 0, 127).Preset(4, 128, 255);
    // Both presets carry the flag, but only kind 4 may keep it. The writer stores 0 for kind 7.
    b.LastChannel()->presets[0]->bDefaultPreset = true;
    b.LastChannel()->presets[1]->bDefaultPreset = true;
    std::unique_ptr<CProfile> p = b.Build();
    const QString text = WriteText(*p);
    QVERIFY(text.contains(QLatin1String("GDPresetType=\"7\"")));
    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    xml.WriteProfile(p.get(), true);
    const CXmlNode *pPresets = Find(xml.root, QStringLiteral("GDPresets"));
    QCOMPARE(pPresets->Children()[0]->Attribute(QStringLiteral("GDPresetDefaultPreset")), QStringLiteral("0"));
    QCOMPARE(pPresets->Children()[1]->Attribute(QStringLiteral("GDPresetDefaultPreset")), QStringLiteral("1"));

    CProfile read;
    // The same rule holds when reading: a 1 already in the file for kind 7 is dropped, so older or
    // hand-made files cannot bring it in.
    QVERIFY(ReadProfileText(Document(QStringLiteral("<GDChannel GDChannelType=\"8\"><GDPresets>"
                                                    "<GDPreset GDPresetType=\"7\" GDPresetDefaultPreset=\"1\"/>"
                                                    "<GDPreset GDPresetType=\"4\" GDPresetDefaultPreset=\"1\"/>"
                                                    "</GDPresets></GDChannel>")),
                            read));
    QVERIFY(!read.GetModeChannel(0)->presets[0]->bDefaultPreset);
    QVERIFY(read.GetModeChannel(0)->presets[1]->bDefaultPreset);
}

void TestProfileFile::strayPrefixRemovedFromNames()
{
    CProfile read;
    // U+00C2 U+00B5 is what the two UTF-8 bytes of the micro sign look like when each is taken for
    // a character. The reader drops the first and keeps the sign.
    const QString name = QString(QChar(0x00C2)) + QChar(0x00B5) + QStringLiteral(" 1");
    QVERIFY(ReadProfileText(Document(QStringLiteral("<GDChannel GDChannelName=\"%1\"/>").arg(name)), read));
    QCOMPARE(read.GetModeChannel(0)->strName, QString(QChar(0x00B5)) + QStringLiteral(" 1"));
}

void TestProfileFile::beamsInHundredths()
{
    CProfile read;
    // The properties text opens and closes GDProperties itself, which leaves a slash before the
    // last bracket from Document(); the replace() removes it.
    QVERIFY(ReadProfileText(
        Document(QString(), QStringLiteral("><GDBeams GDNbBeam=\"2\"><GDBeam GDBeamPosX=\"0\" GDBeamPosY=\"0\"/>"
                                           "<GDBeam GDBeamPosX=\"150\" GDBeamPosY=\"33\"/></GDBeams></GDProperties"))
            .replace(QLatin1String("</GDProperties/>"), QLatin1String("</GDProperties>")),
        read));
    QCOMPARE(read.beams.size(), 2);
    QCOMPARE(read.beams[1].x, 1.5f);
    QCOMPARE(read.beams[1].y, 0.33f);
    QCOMPARE(read.fBeamMaxX, 1.5f);
    // The numbers fit a 100 by 100 square at each beam: the second starts at 150, 33 and its last
    // pixel is 249, 132. QRect takes that corner as part of the rectangle.
    QCOMPARE(read.GetBeamsRect(100, 100), QRect(QPoint(0, 0), QPoint(249, 132)));

    // Written back as the same hundredths, and one beam writes no list.
    QVERIFY(WriteText(read).contains(QLatin1String("GDBeamPosX=\"150\" GDBeamPosY=\"33\"")));
    read.beams.removeLast();
    QVERIFY(!WriteText(read).contains(QLatin1String("GDBeams")));
}

void TestProfileFile::beamHundredthsSurviveResave_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // Hundredths whose float quotient lies just below them.
    QTest::newRow("53 and 59") << 53 << 59;
    // Below zero the error would go the other way, with -53 coming back as -52.
    QTest::newRow("negative") << -53 << -118;
    QTest::newRow("large") << 998 << 811;
    QTest::newRow("exact in float") << 150 << 25;
}

void TestProfileFile::beamHundredthsSurviveResave()
{
    QFETCH(int, x);
    QFETCH(int, y);
    CProfile read;
    QVERIFY(ReadProfileText(
        Document(QString(), QStringLiteral("><GDBeams GDNbBeam=\"2\"><GDBeam GDBeamPosX=\"0\" GDBeamPosY=\"0\"/>"
                                           "<GDBeam GDBeamPosX=\"%1\" GDBeamPosY=\"%2\"/></GDBeams></GDProperties")
                                .arg(x)
                                .arg(y))
            .replace(QLatin1String("</GDProperties/>"), QLatin1String("</GDProperties>")),
        read));
    // As a float, 53 / 100 is about 0.52999997, so simply cutting off 100 times that would write
    // 52 and the beam would creep with each save. Plain rounding is no way out, because
    // beamPositionsTruncatedOnWrite() expects 66.67 to become 66. The writer has to meet both
    // tests.
    const QString expected = QStringLiteral("GDBeamPosX=\"%1\" GDBeamPosY=\"%2\"").arg(x).arg(y);
    // Saved and read twice: the beam stays where the file put it.
    const QString once = WriteText(read);
    QVERIFY2(once.contains(expected), qPrintable(once));
    CProfile again;
    QVERIFY(ReadProfileText(once, again));
    QVERIFY(WriteText(again).contains(expected));
}

void TestProfileFile::beamPositionsTruncatedOnWrite_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("written");
    QTest::newRow("thirds") << 0.333f << 2.0f / 3.0f << "GDBeamPosX=\"33\" GDBeamPosY=\"66\"";
    // Cutting goes toward zero on both sides: -33.7 becomes -33 and 199.9 becomes 199.
    QTest::newRow("toward zero") << -0.337f << 1.999f << "GDBeamPosX=\"-33\" GDBeamPosY=\"199\"";
}

void TestProfileFile::beamPositionsTruncatedOnWrite()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QString, written);
    CProfileBuilder b;
    // The beam at the origin is needed because a profile with a single beam writes no beam list.
    b.BeamAt(0.0f, 0.0f).BeamAt(x, y).Channel(25);
    std::unique_ptr<CProfile> p = b.Build();
    const QString text = WriteText(*p);
    QVERIFY2(text.contains(written), qPrintable(text));
}

void TestProfileFile::lsbAndEmptyPresetLists()
{
    CProfileBuilder b;
    b.Channel(1).Fine().Channel(7);
    std::unique_ptr<CProfile> p = b.Build();
    p->GetModeChannel(1)->presets.append(new CPreset); // a fine channel's presets are never stored
    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    xml.WriteProfile(p.get(), true);
    const CXmlNode *pMode = Find(xml.root, QStringLiteral("GDMode"));
    QCOMPARE(pMode->Children().size(), 3);
    const CXmlNode *pFine = pMode->Children()[1];
    QCOMPARE(pFine->Attribute(QStringLiteral("GDChannelLSB")), QStringLiteral("1"));
    // Refers back to the coarse channel, index 0 in the mode.
    QCOMPARE(pFine->Attribute(QStringLiteral("GDChannel16BitsIndex")), QStringLiteral("0"));
    QCOMPARE(CountElements(pFine, QStringLiteral("GDPresets")), 0);
    const CXmlNode *pDimmer = pMode->Children()[2];
    // A normal channel without presets still writes an empty GDPresets with a count of 0, while
    // the fine channel above writes no such element at all.
    QCOMPARE(pDimmer->Children().size(), 1);
    QCOMPARE(pDimmer->Children()[0]->Name(), QStringLiteral("GDPresets"));
    QCOMPARE(pDimmer->Children()[0]->Attribute(QStringLiteral("GDNbPreset")), QStringLiteral("0"));
    QCOMPARE(pDimmer->Attribute(QStringLiteral("GDChannelMSB")), QStringLiteral("0"));
    QVERIFY(!pDimmer->HasAttribute(QStringLiteral("GDChannel16BitsIndex")));
    QVERIFY(!pDimmer->HasAttribute(QStringLiteral("GDChannelColorMin")));

    // A fine channel's presets in a file are not read either.
    CProfile read;
    QVERIFY(ReadProfileText(
        Document(QStringLiteral("<GDChannel GDChannelMSB=\"0\" GDChannelLSB=\"1\" GDChannel16BitsIndex=\"0\">"
                                "<GDPresets><GDPreset/></GDPresets></GDChannel>")),
        read));
    QVERIFY(read.GetModeChannel(0)->bLsb);
    QVERIFY(read.GetModeChannel(0)->presets.isEmpty());
}

void TestProfileFile::twoModesStayTwoModes()
{
    CProfileBuilder b;
    // The closing Mode() opens a second mode that stays empty.
    b.Channel(25).Channel(26).Channel(27).Mode();
    std::unique_ptr<CProfile> p = b.Build();
    QCOMPARE(p->modes.size(), 2);
    QString text = WriteText(*p);
    QVERIFY(text.contains(QLatin1String("GDNbMode=\"2\"")));
    // The searched text ends in a space so that GDModes is not counted. GDNbMode says 2, yet just
    // one such element is there for the filled mode.
    QCOMPARE(text.count(QLatin1String("<GDMode ")), 1);

    CProfile read;
    QVERIFY(ReadProfileText(text, read));
    // Reading ends the list with an empty mode, so one stored mode gives two here, as the golden
    // file's two give three. If the empty one were stored as a further element, the list would
    // grow by one with each save and load.
    QCOMPARE(read.modes.size(), 2);
    QCOMPARE(read.modes[0].size(), 3);
    QVERIFY(read.modes[1].isEmpty());
    text = WriteText(read);
    QVERIFY(text.contains(QLatin1String("GDNbMode=\"2\"")));
    QCOMPARE(text.count(QLatin1String("<GDMode ")), 1);
}

void TestProfileFile::currentModeOnlyAndCursorRestored()
{
    CProfileBuilder b;
    b.Channel(25).Mode().Channel(7).Channel(8);
    std::unique_ptr<CProfile> p = b.Build();
    p->nCurrentMode = 1;

    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    // The library element gives the cursor a place other than the root to return to, so a writer
    // that always went back to the root would be noticed.
    CXmlNode *pLibrary = xml.AddElement(xml.root, QStringLiteral("GDLibrary"));
    xml.WriteProfile(p.get(), false);
    QCOMPARE(xml.cursor, pLibrary);
    QCOMPARE(p->nCurrentMode, 1);
    const CXmlNode *pModes = Find(xml.root, QStringLiteral("GDModes"));
    QCOMPARE(pModes->Attribute(QStringLiteral("GDNbMode")), QStringLiteral("1"));
    QCOMPARE(CountElements(pModes, QStringLiteral("GDMode")), 1);
    // Two channels show that mode 1 was written; mode 0 has only one.
    QCOMPARE(CountElements(pModes, QStringLiteral("GDChannel")), 2);

    // Read back from the library element into one mode at index 0.
    CProfile read;
    read.Clear(true);
    QVERIFY(xml.ReadProfile(&read));
    QCOMPARE(xml.cursor, pLibrary);
    // The mode was index 1 in the source, but as the only one stored it becomes index 0.
    QCOMPARE(read.nCurrentMode, 0);
    QCOMPARE(read.GetNbChannel(), 2);
    QCOMPARE(read.GetModeChannel(1)->nType, 8);

    // All modes: the current mode survives the walk over the modes.
    xml.WriteProfile(p.get(), true);
    QCOMPARE(p->nCurrentMode, 1);
    QCOMPARE(xml.cursor, pLibrary);
}

void TestProfileFile::storageModeBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    // In this column 1 stands for the shifted form and 2 for the hex form. Upper and lower case in
    // the suffix make no difference.
    QTest::newRow("x.zir") << "x.zir" << 1;
    QTest::newRow("x.ZIR") << "x.ZIR" << 1;
    QTest::newRow("x.GDP") << "x.GDP" << 2;
    QTest::newRow("x.vxp") << "x.vxp" << 2;
}

void TestProfileFile::storageModeBySuffix()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    std::unique_ptr<CProfile> source = CProfileBuilder::FromLayout(QStringLiteral("25 26 27 7{4:0-255}"), false);
    CXmlFile xml(QStringLiteral("1.0"));
    xml.NewDocument();
    xml.WriteProfile(source.get(), true);
    // Makes the shifted form by hand: UTF-8 text with a constant added to each byte, where a sum
    // above 255 wraps round to stay within one byte.
    QByteArray shifted = xml.ToText().toUtf8();
    for (char &c : shifted)
        c = char(uchar(c) + CXmlFile::kShiftConstant);
    const QByteArray hex = xml.WriteBytes(CXmlFile::ModeHex);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Each name is tried with both forms, and only the one that belongs to its suffix may load.
    // For x.zir that is the shifted text; the hex text fails and leaves no channels.
    for (int written : {1, 2}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(written == 1 ? shifted : hex);
        // The file object is still alive when Load() opens the same path, so it must be closed
        // here for the data to be on disk.
        file.close();
        CProfile read;
        QCOMPARE(read.Load(path), written == mode);
        QCOMPARE(read.GetNbChannel(), written == mode ? 4 : 0);
    }
}

void TestProfileFile::missingSectionsFailAndClear_data()
{
    QTest::addColumn<QString>("text");
    // GDProperties is present but outside GDProfile, which does not count.
    QTest::newRow("no GDProfile") << "<GDFile Version=\"1.0\"><GDProperties/></GDFile>";
    QTest::newRow("no GDProperties")
        << "<GDFile Version=\"1.0\"><GDProfile><GDModes><GDMode><GDChannel/></GDMode></GDModes></GDProfile></GDFile>";
    QTest::newRow("wrong version") << "<GDFile Version=\"2.0\"><GDProfile><GDProperties/></GDProfile></GDFile>";
    QTest::newRow("not a document") << "GDFile";
}

void TestProfileFile::missingSectionsFailAndClear()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Profiles/Bad.vxp"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Profiles")));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(HexDocument(text));
    }
    // Starts from a filled profile so that the clearing can be seen: after the failed load the pan
    // range is back at 360, the beams are gone and one empty mode is left.
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("beams=2 25 26 27"));
    p->nAmpliPan = 99;
    QVERIFY(!p->Load(path));
    QCOMPARE(p->nAmpliPan, 360);
    QCOMPARE(p->modes.size(), 1);
    QCOMPARE(p->GetNbChannel(), 0);
    QVERIFY(p->beams.isEmpty());
    // The path is taken over even though the load failed.
    QCOMPARE(p->strFilePath, QStringLiteral("Bad.vxp"));

    // A profile without modes is fine.
    CProfile empty;
    // The root element has no Version here and is accepted, whereas a different version is refused
    // in the rows above.
    QVERIFY(ReadProfileText(QStringLiteral("<GDFile><GDProfile><GDProperties GDAmpliPan=\"90\"/></GDProfile></GDFile>"),
                            empty));
    QCOMPARE(empty.nAmpliPan, 90);
    QCOMPARE(empty.modes.size(), 1);
}

// A profile path (a library entry, an import) that names no regular file
// fails like a missing one, at once: a FIFO never holds the reader, a
// device is never read.
void TestProfileFile::refusedPathsLoadNothing_data()
{
    QTest::addColumn<QString>("strKind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void TestProfileFile::refusedPathsLoadNothing()
{
    QFETCH(QString, strKind);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Profiles")));
    const QString path = dir.filePath(QStringLiteral("Profiles/Odd.vxp"));
    // Declared outside the branch because the watchdog has to live through Load() and is asked
    // afterwards whether it fired.
    std::unique_ptr<CFifoWatchdog> pFifo;
    if (strKind == QLatin1String("fifo")) {
        pFifo = std::make_unique<CFifoWatchdog>(path);
        QVERIFY(pFifo->Made());
    } else if (strKind == QLatin1String("zero")) {
        // Reading this device never reaches an end, so a loader that read until end of file would
        // not return.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        // Makes a folder that carries the name of a profile file.
        QVERIFY(QDir().mkpath(path));
    }
    std::unique_ptr<CProfile> p = CProfileBuilder::FromLayout(QStringLiteral("beams=2 25 26 27"));
    QVERIFY(!p->Load(path));
    QCOMPARE(p->GetNbChannel(), 0);
    QCOMPARE(p->strFilePath, QStringLiteral("Odd.vxp"));
    if (pFifo)
        QVERIFY(!pFifo->Fired());
}

void TestProfileFile::outOfModeIndexesAreStoredNotLinked()
{
    CProfile read;
    // The mode has just channels 0 and 1, so the indexes 9, 5 and 7 all point outside it. The
    // numbers are kept as read and the pointers stay null.
    QVERIFY(
        ReadProfileText(Document(QStringLiteral(
                            "<GDChannel GDChannelType=\"1\" GDChannelMSB=\"1\" GDChannel16BitsIndex=\"9\">"
                            "<GDPresets><GDPreset GDPresetType=\"3\" GDPresetTarget=\"5\"/></GDPresets></GDChannel>"
                            "<GDChannel GDChannelType=\"6\" GDChannel2Presets=\"1\" GDChannel2PresetsIndex=\"7\"/>")),
                        read));
    CProfileChannel *pPan = read.GetModeChannel(0);
    CProfileChannel *pRot = read.GetModeChannel(1);
    QCOMPARE(pPan->nPartner, 9);
    QVERIFY(!pPan->pPartner);
    QCOMPARE(pPan->presets.first()->nTarget, 5);
    QVERIFY(!pPan->presets.first()->pTargetChannel);
    QVERIFY(!pPan->presets.first()->pFineChannel);
    QCOMPARE(pRot->nPresetSource, 7);
    QVERIFY(!pRot->pPresetSource);
    // Unresolved links are not written as links.
    const QString text = WriteText(read);
    QVERIFY(text.contains(QLatin1String("GDChannelMSB=\"0\"")));
    QVERIFY(!text.contains(QLatin1String("GDChannel16BitsIndex")));
    QVERIFY(text.contains(QLatin1String("GDChannel2Presets=\"0\"")));
    // A preset's target is the exception: its number is written again even though it was never
    // resolved.
    QVERIFY(text.contains(QLatin1String("GDPresetTarget=\"5\"")));
}

void TestProfileFile::absentAttributes()
{
    CProfile read;
    read.nBeamOpening = 33; // an absent attribute keeps the field
    CXmlFile xml(QStringLiteral("1.0"));
    QString error;
    // Goes round ReadProfileText(), whose Clear() would come between the preset value of 33 and
    // the reading.
    QVERIFY(xml.ReadBytes(
        HexDocument(
            Document(
                QStringLiteral(
                    "<GDChannel GDChannel2Presets=\"1\" GDChannel2PresetsIndex=\"1\"><GDChannelDmxRanges>"
                    "<GDChannelDmxRange GDChannelRangeMax=\"40\"/><GDChannelDmxRange GDChannelRangeMin=\"41\"/>"
                    "<GDChannelDmxRange GDChannelRangeMin=\"300\" GDChannelRangeMax=\"-1\"/>"
                    "</GDChannelDmxRanges><GDBeams><GDBeam GDBeamIndex=\"1\"/><GDBeam/></GDBeams></GDChannel>"
                    "<GDChannel/>"),
                QStringLiteral(" GDPanCenter=\"7\"><GDBeams><GDBeam GDBeamPosX=\"200\"/><GDBeam GDBeamPosY=\"100\"/>"
                               "</GDBeams></GDProperties"))
                .replace(QLatin1String("</GDProperties/>"), QLatin1String("</GDProperties>"))),
        CXmlFile::ModeHex, error));
    QVERIFY(xml.ReadProfile(&read));
    QCOMPARE(read.nBeamOpening, 33);
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(int(read.ucPanCenter), 7);
    QCOMPARE(read.beams.size(), 2);
    QCOMPARE(read.beams[0].y, 0.0f);
    QCOMPARE(read.beams[1].x, 0.0f);
    const CProfileChannel *c = read.modes[0][0];
    QCOMPARE(c->nRangeCount, 3);
    // A missing minimum counts as 0 and a missing maximum as 255; values that do not fit keep
    // their low eight bits.
    QCOMPARE(c->baRangeMin, QByteArray("\x00\x29\x2c", 3)); // 0, 41, 300 & 255
    QCOMPARE(c->baRangeMax, QByteArray("\x28\xff\xff", 3)); // 40, 255, -1 & 255
    // The second GDBeam has no index and is left out rather than taken as beam 0.
    QCOMPARE(c->baBeams, QByteArray("\x01", 1));
    QCOMPARE(c->nType, 0);
    QCOMPARE(c->strName, QString());
}

void TestProfileFile::hostileValuesDoNotHarm_data()
{
    QTest::addColumn<QString>("value");
    // The rows cover both ends of int, a number too long even for 64 bits, and text that is no
    // number at all.
    QTest::newRow("int max") << "2147483647";
    QTest::newRow("int min") << "-2147483648";
    QTest::newRow("too long") << "99999999999999999999";
    QTest::newRow("minus one") << "-1";
    QTest::newRow("not a number") << "x";
    QTest::newRow("empty") << "";
}

void TestProfileFile::hostileValuesDoNotHarm()
{
    // Every attribute of the golden document set to one bad value: reading,
    // linking, analysing, drawing and writing again must stay safe.
    QFETCH(QString, value);
    std::unique_ptr<CProfile> source = GoldenProfile();
    QString text = WriteText(*source);
    // Matches each quoted value together with its equals sign. Element names and nesting stay as
    // they are, so the reader still walks through the whole document.
    static const QRegularExpression s_value(QStringLiteral("=\"[^\"]*\""));
    text.replace(s_value, QStringLiteral("=\"%1\"").arg(value));
    // The version is put back, as a wrong one would end the reading before any other value was
    // looked at.
    text.replace(QStringLiteral("Version=\"%1\"").arg(value), QStringLiteral("Version=\"1.0\""));
    CProfile read;
    QVERIFY(ReadProfileText(text, read));
    read.Refresh();
    for (int m = 0; m < read.modes.size(); ++m) {
        read.nCurrentMode = m;
        // The mode was switched by setting the field directly, so the results for the mode before
        // are dropped first.
        read.ClearAnalysis();
        read.Analyse();
        QCOMPARE(AnalysisInconsistency(read), QString());
        for (CProfileChannel *c : read.modes[m]) {
            for (char beam : c->baBeams)
                QVERIFY(beam >= 0 && beam < read.GetBeamCount());
            for (const CPreset *pr : c->presets)
                QVERIFY(!read.GetPresetImage(c, pr).isNull());
        }
    }
    const QRect rect = read.GetBeamsRect(100, 100);
    // An empty rectangle at the origin has -1 as its right and bottom edge, so that is allowed;
    // anything lower would mean a negative size or place.
    QVERIFY(rect.right() >= -1 && rect.bottom() >= -1);
    QVERIFY(!WriteText(read).isEmpty());
}

// No GUI application is created, so the preset images drawn above must not need one, as a QPixmap
// would.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
