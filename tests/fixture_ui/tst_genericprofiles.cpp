/*
 * Runs the profile generator as a separate process and checks the files it writes. Two runs go
 * into separate temporary folders before the first test; the tests then load the first run's files
 * into CProfile and compare the analysis, the preset names and selected preset fields with fixed
 * values. The second run serves only for the byte comparison, and the patch tab test generates
 * once more into its rig's own library.
 */
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include "fixture_ui/patchtab.h"
#include "fixture_ui/profileslist.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "patchtabrig.h"
#include "profiledump.h"
#include "testpath.h"

// The generic profile library that the build writes beside the program:
// the generator runs into a temporary folder, every file reads back with
// its channels, analysis and presets, a saved copy and a second run give the
// same bytes, and the patch tab lists the files.

namespace {

// Compared as an ordered list with both the directory listing and the patch tab, so a new profile
// has to be inserted at its sorted position, not at the end.
const QStringList kFiles = {"CMY Wash.vxp", "Dimmer.vxp",   "LED Bar 8 RGB.vxp", "Moving Head.vxp",
                            "RGB Par.vxp",  "RGBW Par.vxp", "Scanner.vxp",       "Smoke Machine.vxp"};

// False covers a program that did not start, ran longer than 60 seconds, crashed or returned a
// nonzero code. The exit status is tested first because the code means something only after a
// normal exit.
bool Generate(const QString &strFolder)
{
    QProcess process;
    process.start(GdTestPath(GD_PROFILEGEN), {strFolder});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A file that cannot be opened gives an empty array, so callers must rule out empty content before
// taking two equal results as a match.
QByteArray Bytes(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preset names channel by channel: "a,b|c|..." in channel order.
QString PresetNames(const CProfile &profile)
{
    QStringList channels;
    for (int i = 0; i < profile.GetNbChannel(); ++i) {
        QStringList names;
        for (const CPreset *pPreset : profile.GetModeChannel(i)->presets)
            names << pPreset->strName;
        // A channel without presets still adds an empty entry, so n channels give n - 1 bars: the
        // three channels of the RGB Par read as "||".
        channels << names.join(QLatin1Char(','));
    }
    return channels.join(QLatin1Char('|'));
}

} // namespace

class TestGenericProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsBack_data();
    void readsBack();
    void kindPresetsUseTheKindTable();
    void savedCopyAndSecondRunAreIdentical_data();
    void savedCopyAndSecondRunAreIdentical();
    void patchTabListsTheLibrary();

private:
    // Each run writes into a library folder of its own, as the build does.
    QString First() const { return m_first.path() + QStringLiteral("/Profiles/Generic"); }
    QString Second() const { return m_second.path() + QStringLiteral("/Profiles/Generic"); }

    QTemporaryDir m_first;
    QTemporaryDir m_second;
};

void TestGenericProfiles::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so they can rely on both folders
    // being filled.
    QVERIFY(Generate(First()));
    QVERIFY(Generate(Second()));
    QCOMPARE(QDir(First()).entryList(QDir::Files), kFiles);
}

void TestGenericProfiles::readsBack_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<int>("nChannels");
    QTest::addColumn<QString>("strAnalysis");
    QTest::addColumn<QString>("strPresets");

    const QString strWheel = QStringLiteral("White,Red,Orange,Yellow,Green,Blue,Magenta");
    const QString strGobos = QStringLiteral("Gobo1,Gobo2,Gobo3,Gobo4,Gobo5,Gobo6,Gobo7");
    const QString strShutter = QStringLiteral("Shutter closed,Shutter open,Strob");
    // The numbers in the brackets are zero-based channel indices and a dash marks an empty slot:
    // color[0/1/2/-] has three colour channels and no fourth.
    QTest::newRow("dimmer") << "Dimmer.vxp" << 1
                            << "color[] mcolor[] pt[] mpt[] dim[0] mdim[] cdim[] other[0] cmy0 wh0 fine0"
                            << "Dimmer";
    QTest::newRow("rgb par") << "RGB Par.vxp" << 3
                             << "color[0/1/2/-] mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[] cmy0 wh0 fine0"
                             << "||";
    QTest::newRow("rgbw par") << "RGBW Par.vxp" << 5
                              << "color[1/2/3/4] mcolor[] pt[] mpt[] dim[0] mdim[] cdim[] other[0] cmy0 wh1 fine0"
                              << "Dimmer||||";
    QTest::newRow("cmy wash") << "CMY Wash.vxp" << 4
                              << "color[0/1/2/-] mcolor[] pt[] mpt[] dim[3] mdim[] cdim[] other[3] cmy1 wh0 fine0"
                              << "|||Dimmer";
    // Five leading bars stand for channels 0 to 4 without presets, so "Dimmer" belongs to channel
    // 5, in agreement with dim[5].
    QTest::newRow("moving head")
        << "Moving Head.vxp" << 9
        << "color[] mcolor[] pt[0/1/2/3] mpt[] dim[5] mdim[] cdim[] other[4 5 6 7 8] cmy0 wh0 fine1"
        << QStringLiteral("|||||Dimmer|%1|%2|%3").arg(strShutter, strWheel, strGobos);
    QTest::newRow("scanner") << "Scanner.vxp" << 5
                             << "color[] mcolor[] pt[0/-/1/-] mpt[] dim[] mdim[] cdim[] other[2 3 4] cmy0 wh0 fine0"
                             << QStringLiteral("||%1|%2|%3").arg(strWheel, strGobos, strShutter);
    // One dimmer and eight groups of three make 25 channels; the text is therefore "Dimmer"
    // followed by 24 bars. Commas separate the groups in the analysis.
    QTest::newRow("led bar")
        << "LED Bar 8 RGB.vxp" << 25
        << "color[1/2/3/-,4/5/6/-,7/8/9/-,10/11/12/-,13/14/15/-,16/17/18/-,19/20/21/-,22/23/24/-] mcolor[] pt[] "
           "mpt[] dim[] mdim[0] cdim[] other[0] cmy0 wh0 fine0"
        << QStringLiteral("Dimmer") + QString(24, QLatin1Char('|'));
    QTest::newRow("smoke machine") << "Smoke Machine.vxp" << 2
                                   << "color[] mcolor[] pt[] mpt[] dim[] mdim[] cdim[] other[0 1] cmy0 wh0 fine0"
                                   << "Smoke Off,Smoke|Fan Off,Fan 10,Fan 100";
}

void TestGenericProfiles::readsBack()
{
    QFETCH(QString, strFile);
    QFETCH(int, nChannels);
    QFETCH(QString, strAnalysis);
    QFETCH(QString, strPresets);
    CProfile profile(QDir(First()).filePath(strFile));
    // Run before the description and the consistency check, which both report on the analysis.
    profile.Analyse();

    QCOMPARE(profile.GetNbChannel(), nChannels);
    QCOMPARE(DescribeAnalysis(profile), strAnalysis);
    QCOMPARE(AnalysisInconsistency(profile), QString());
    QCOMPARE(PresetNames(profile), strPresets);
    QCOMPARE(profile.GetName(), QFileInfo(strFile).completeBaseName());
}

void TestGenericProfiles::kindPresetsUseTheKindTable()
{
    CProfile dimmer(QDir(First()).filePath(QStringLiteral("Dimmer.vxp")));
    // value(0) yields a null pointer for an empty list, so a missing preset fails the check below
    // instead of going out of bounds.
    const CPreset *pDimmer = dimmer.GetModeChannel(0)->presets.value(0);
    QVERIFY(pDimmer);
    QCOMPARE(pDimmer->nType, 4);
    QCOMPARE(int(pDimmer->ucDmxStart), 0);
    QCOMPARE(int(pDimmer->ucDmxEnd), 255);
    QVERIFY(pDimmer->bDefaultPreset);
    QCOMPARE(pDimmer->strIcon, QStringLiteral("System/Presets/Dimmer/Dimmer.png"));

    CProfile head(QDir(First()).filePath(QStringLiteral("Moving Head.vxp")));
    // Channels 6, 7 and 8 are the shutter, colour wheel and gobo wheel of the moving head row
    // above; index 2 in the shutter list is "Strob".
    const CProfileChannel *pShutter = head.GetModeChannel(6);
    QCOMPARE(pShutter->presets.at(0)->nType, 20);
    QCOMPARE(pShutter->presets.at(0)->strIcon, QStringLiteral("System/Presets/Shutter/ShutterClose.png"));
    QCOMPARE(pShutter->presets.at(2)->nType, 21);
    const CProfileChannel *pColours = head.GetModeChannel(7);
    QCOMPARE(pColours->presets.at(1)->nType, 1);
    QCOMPARE(pColours->presets.at(1)->color, QColor(255, 0, 0));
    // The last slot has to reach 255, so the top of the channel's range is not left without a
    // preset.
    QCOMPARE(int(pColours->presets.last()->ucDmxEnd), 255);
    const CProfileChannel *pGobos = head.GetModeChannel(8);
    QCOMPARE(pGobos->presets.at(6)->nType, 7);
    QCOMPARE(pGobos->presets.at(6)->strIcon, QStringLiteral("System/Gobos/Gobo7.png"));
}

void TestGenericProfiles::savedCopyAndSecondRunAreIdentical_data()
{
    QTest::addColumn<QString>("strFile");
    for (const QString &strFile : kFiles)
        QTest::newRow(qPrintable(strFile)) << strFile;
}

void TestGenericProfiles::savedCopyAndSecondRunAreIdentical()
{
    QFETCH(QString, strFile);
    const QString strPath = QDir(First()).filePath(strFile);
    const QByteArray generated = Bytes(strPath);
    // Without this check two unreadable files would count as identical.
    QVERIFY(!generated.isEmpty());
    // The two runs differ in time and target folder, so neither may leave a trace in the file.
    QCOMPARE(Bytes(QDir(Second()).filePath(strFile)), generated);

    CProfile profile(strPath);
    QTemporaryDir copy;
    const QString strCopy = QDir(copy.path()).filePath(strFile);
    // Loading and saving must lose or reorder nothing, since the copy is compared byte by byte and
    // not field by field.
    QVERIFY(profile.Save(strCopy));
    QCOMPARE(Bytes(strCopy), generated);
}

void TestGenericProfiles::patchTabListsTheLibrary()
{
    CPatchTabRig rig(1);
    // The library is written before the tab opens, so the folder is already there when the tab
    // first looks for it.
    QVERIFY(Generate(rig.LibraryPath(QStringLiteral("Generic"))));
    CPatchTab *pTab = rig.Open();
    // findText() returns -1 for a missing folder, which would leave the combo box without a
    // selection.
    pTab->FolderCombo()->setCurrentIndex(pTab->FolderCombo()->findText(QStringLiteral("Generic")));

    QStringList texts;
    for (int i = 0; i < pTab->ProfileList()->count(); ++i)
        texts << pTab->ProfileList()->item(i)->text();
    QStringList expected;
    // The list shows names without the extension, in the same order as the files.
    for (const QString &strFile : kFiles)
        expected << QFileInfo(strFile).completeBaseName();
    QCOMPARE(texts, expected);
}

QTEST_MAIN(TestGenericProfiles)
#include "tst_genericprofiles.moc"
