/*
 * Checks which picture a preset gets: a colour swatch, an icon file from the program folder, or
 * the Undef picture when no usable icon is found. Before each test, init makes a fresh temporary
 * folder the program folder and puts a small Undef.png in it. Tests then either ask an analysed
 * profile through GetPresetImage, which looks in the pictures kept for a channel, or call
 * CPresetIcons::DrawPreset directly. Single pixels tell the pictures apart, and the colour (1, 2,
 * 3) means that Undef came back.
 */
#include <QtTest>
#include <QPixmap>

#include "model/profile/preset.h"
#include "model/profile/preseticons.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "profilebuilder.h"

namespace {
// The colour expected in the one pixel wide frame around a swatch.
const QColor kGrey(160, 160, 160);

QImage Filled(int w, int h, const QColor &color)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The parent folders are made first, because QImage::save does not create them. The result is
// false if either step fails, so callers wrap it in QVERIFY.
bool SavePicture(const QString &folder, const QString &relative, const QImage &image)
{
    const QString path = QDir(folder).filePath(relative);
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}
} // namespace

class TestPresetPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void colourSwatch();
    void halfColourSwatch();
    void iconFromTheProgramFolder();
    void pathsOutsideTheFolderGiveUndef_data();
    void pathsOutsideTheFolderGiveUndef();
    void undefWithoutItsFile();
    void channelWithoutCacheGivesUndef();
    void pixmapForTheViews();
    void bigPictureReadOnceAtIconSize();
    void oversizedPictureGivesUndef();

private:
    // Replacing the pointer in init destroys the previous QTemporaryDir, which removes its folder
    // with all pictures in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPresetPictures::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(SavePicture(m_dir->path(), QStringLiteral("System/Presets/Undef.png"), Filled(24, 24, QColor(1, 2, 3))));
    // The program folder is set for the whole process, not per object. Some tests point it
    // elsewhere, and this call sets it back for the next one.
    CProgramFolder::Set(m_dir->path());
}

void TestPresetPictures::colourSwatch()
{
    CProfileBuilder b;
    b.Channel(5).Preset(1, 0, 255);
    b.LastPreset()->color = QColor(200, 10, 20);
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *c = p->GetModeChannel(0);
    const QImage image = p->GetPresetImage(c, c->presets.first());
    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(image.pixelColor(12, 12), QColor(200, 10, 20));
    QCOMPARE(image.pixelColor(1, 1), QColor(200, 10, 20));
    QCOMPARE(image.pixelColor(22, 22), QColor(200, 10, 20));
    // (1, 1) and (22, 22) above already have the swatch colour while these edge points are grey,
    // so the frame is exactly one pixel wide and the coloured area is 22 x 22.
    for (const QPoint &corner :
         {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23), QPoint(12, 0), QPoint(23, 12)})
        QCOMPARE(image.pixelColor(corner), kGrey);
}

void TestPresetPictures::halfColourSwatch()
{
    CProfileBuilder b;
    b.Channel(5).Preset(2, 0, 255);
    b.LastPreset()->color = QColor(255, 0, 0);
    b.LastPreset()->color2 = QColor(0, 0, 255);
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *c = p->GetModeChannel(0);
    const QImage image = p->GetPresetImage(c, c->presets.first());
    // The two colours meet between columns 11 and 12: columns 1 to 11 show color, 12 to 22 show
    // color2, each 11 pixels wide inside the frame.
    QCOMPARE(image.pixelColor(1, 12), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(11, 12), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(12, 12), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(22, 12), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(0, 12), kGrey);
    QCOMPARE(image.pixelColor(23, 23), kGrey);
}

void TestPresetPictures::iconFromTheProgramFolder()
{
    // 30 x 20 is scaled by 24 / 30 = 0.8, which gives the 24 x 16 expected below; stretching to a
    // full square would give 24 x 24.
    QVERIFY(
        SavePicture(m_dir->path(), QStringLiteral("System/Presets/Gobos/Star.png"), Filled(30, 20, QColor(9, 9, 9))));
    CProfileBuilder b;
    b.Channel(8).Preset(7, 0, 99).Preset(7, 100, 255);
    b.LastChannel()->presets[0]->strIcon = QStringLiteral("System/Presets/Gobos/Star.png");
    b.LastChannel()->presets[1]->strIcon = QStringLiteral("System/Presets/Gobos/Missing.png");
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *c = p->GetModeChannel(0);
    const QImage star = p->GetPresetImage(c, c->presets[0]);
    QCOMPARE(star.size(), QSize(24, 16)); // fitted into the icon, in proportion
    QCOMPARE(star.pixelColor(5, 5), QColor(9, 9, 9));
    QCOMPARE(p->GetPresetImage(c, c->presets[1]).pixelColor(5, 5), QColor(1, 2, 3));
    // Back-slashes of older files still find the file.
    CPreset slashed;
    slashed.nType = 7;
    slashed.strIcon = QStringLiteral("System\\Presets\\Gobos\\Star.png");
    QCOMPARE(CPresetIcons::DrawPreset(&slashed).size(), QSize(24, 16));
}

void TestPresetPictures::pathsOutsideTheFolderGiveUndef_data()
{
    QTest::addColumn<QString>("icon");
    QTest::newRow("parent step") << "System/../../outside.png";
    // ABSOLUTE is only a marker. The real path belongs to a temporary folder made inside the test,
    // so it is filled in there.
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("resource") << ":/GDProject/Images/Channels/Pan.png";
    QTest::newRow("url") << "file:///outside.png";
    QTest::newRow("empty") << "";
}

void TestPresetPictures::pathsOutsideTheFolderGiveUndef()
{
    QFETCH(QString, icon);
    // A picture that exists, outside the program folder.
    QTemporaryDir outer;
    const QString outside = outer.filePath(QStringLiteral("outside.png"));
    QVERIFY(Filled(24, 24, QColor(250, 250, 0)).save(outside, "PNG"));
    // And one just above the program folder.
    QVERIFY(SavePicture(m_dir->path(), QStringLiteral("outside.png"), Filled(24, 24, QColor(250, 250, 0))));
    // With System as the program folder, "System/../../outside.png" first steps back out of its
    // own System part and then out of the folder, landing on the picture saved just above.
    // Undef.png is no longer found under this folder either, so the checks below ask only for the
    // icon size and for a colour other than that of the outside pictures.
    CProgramFolder::Set(m_dir->path() + QStringLiteral("/System"));
    CPreset preset;
    preset.nType = 7;
    preset.strIcon = icon == QLatin1String("ABSOLUTE") ? outside : icon;
    const QImage image = CPresetIcons::DrawPreset(&preset);
    QCOMPARE(image.size(), QSize(24, 24));
    QVERIFY(image.pixelColor(5, 5) != QColor(250, 250, 0));
}

void TestPresetPictures::undefWithoutItsFile()
{
    QTemporaryDir empty;
    CProgramFolder::Set(empty.path());
    CPreset preset;
    preset.nType = 0;
    preset.strIcon = QStringLiteral("System/Presets/Nothing.png");
    const QImage image = CPresetIcons::DrawPreset(&preset);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(24, 24));
    // Without Undef.png the result is a fully transparent image of icon size, not a null one, so
    // callers can draw it without a check.
    QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
}

void TestPresetPictures::channelWithoutCacheGivesUndef()
{
    CProfileBuilder b;
    // Types 25, 26 and 27 are colour components, and the preset on the first of them gets no
    // picture of its own. The type 5 channel at index 3 does, which the last check uses for
    // contrast.
    b.Channel(25).Preset(1, 0, 255).Channel(26).Channel(27).Channel(5).Preset(1, 0, 255);
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *pRed = p->GetModeChannel(0);
    const CProfileChannel *pWheel = p->GetModeChannel(3);
    QCOMPARE(p->GetPresetImage(pRed, pRed->presets.first()).pixelColor(5, 5), QColor(1, 2, 3));
    // A preset of another channel is not in this channel's cache.
    QCOMPARE(p->GetPresetImage(pWheel, pRed->presets.first()).pixelColor(5, 5), QColor(1, 2, 3));
    QCOMPARE(p->GetPresetImage(nullptr, nullptr).pixelColor(5, 5), QColor(1, 2, 3));
    // The preset's colour was not set, so its swatch is white. This also shows that the Undef
    // results above do not come from an empty cache.
    QCOMPARE(p->GetPresetImage(pWheel, pWheel->presets.first()).pixelColor(5, 5), QColor(255, 255, 255));
}

void TestPresetPictures::pixmapForTheViews()
{
    CProfileBuilder b;
    b.Channel(5).Preset(1, 0, 255);
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *c = p->GetModeChannel(0);
    const QPixmap pixmap = p->GetPresetPixmap(c, c->presets.first());
    QCOMPARE(pixmap.size(), QSize(24, 24));
    QCOMPARE(pixmap.toImage().pixelColor(0, 0), kGrey);
}

// QPixmap needs a GUI application object, so the guiless main will not do here.
QTEST_MAIN(TestPresetPictures)
#include "tst_presetpictures.moc"

// Many presets naming one big picture cost one small read: each gets the
// same 24 x 24 image.
void TestPresetPictures::bigPictureReadOnceAtIconSize()
{
    QVERIFY(SavePicture(m_dir->path(), QStringLiteral("System/Presets/Big.png"), Filled(2000, 2000, QColor(0, 90, 0))));
    CProfileBuilder b;
    b.Channel(8);
    for (int i = 0; i < 16; ++i) {
        // Sixteen ranges of sixteen values, from 0-15 up to 240-255, fill the channel without
        // gaps.
        b.Preset(7, i * 16, i * 16 + 15);
        b.LastPreset()->strIcon = QStringLiteral("System/Presets/Big.png");
    }
    std::unique_ptr<CProfile> p = b.BuildAnalysed();
    const CProfileChannel *c = p->GetModeChannel(0);
    const QImage first = p->GetPresetImage(c, c->presets[0]);
    QCOMPARE(first.size(), QSize(24, 24));
    QCOMPARE(first.pixelColor(12, 12), QColor(0, 90, 0));
    // Two QImage objects have the same cacheKey only while they share their pixel data. Loading or
    // scaling the file again for each preset would give different keys, even with equal pixels.
    for (const CPreset *pPreset : c->presets)
        QCOMPARE(p->GetPresetImage(c, pPreset).cacheKey(), first.cacheKey());
}

void TestPresetPictures::oversizedPictureGivesUndef()
{
    // At one bit per pixel these two rows take only about 2 KB. The picture is refused for its
    // width, so a limit on file size or memory would not catch it.
    QImage wide(8193, 2, QImage::Format_Mono);
    wide.fill(1);
    QVERIFY(wide.save(QDir(m_dir->path()).filePath(QStringLiteral("System/Presets/Wide.png")), "PNG"));
    CPreset preset;
    preset.nType = 7;
    preset.strIcon = QStringLiteral("System/Presets/Wide.png");
    QCOMPARE(CPresetIcons::DrawPreset(&preset).pixelColor(5, 5), QColor(1, 2, 3));
}
