#include <QTest>

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>

#include "fakepresetlisthost.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/profilepresetswnd.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "screenshot.h"

// The 42-colour palette beside a channel preset list of five presets (a
// colour, a half colour, a gobo and two kinds), all added from palette
// items, on a real screen.

class ScrPresets : public QObject
{
    Q_OBJECT

private slots:
    void paletteAndList();
};

namespace {

// A picture with a dark disc on a light square, so it shows in the rows.
void WritePicture(const QString &strPath, const QColor &color)
{
    QVERIFY(QDir().mkpath(QFileInfo(strPath).absolutePath()));
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(6, 6, 36, 36));
    painter.end();
    QVERIFY(image.save(strPath));
}

void AddFromPalette(CProfilePresetsWnd &list, QListWidget &palette, int nRow)
{
    palette.setCurrentRow(nRow);
    SPresetTemplate preset;
    QVERIFY(ReadPaletteItem(&palette, preset));
    list.AddPreset(-1, preset.nType, preset.strName, preset.strPath, preset.nEffect, QRgb(preset.nColor),
                   QRgb(preset.nColor2), preset.pixmap);
}

} // namespace

void ScrPresets::paletteAndList()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CProgramFolder::Set(folder.path());
    WritePicture(folder.filePath(QStringLiteral("System/Gobos/Star.png")), QColor(40, 40, 120));
    WritePicture(folder.filePath(QStringLiteral("System/Presets/Colors/Color3.png")), QColor(200, 120, 0));
    WritePicture(folder.filePath(QStringLiteral("System/Presets/Prism/Prism5FL.png")), QColor(20, 120, 60));

    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto *pLayout = new QHBoxLayout(&window);
    pLayout->setContentsMargins(4, 4, 4, 4);
    auto *pColors = new CColorsList(48, true, &window);
    pColors->setFixedHeight(420);
    pLayout->addWidget(pColors);

    CProfileChannel channel;
    CFakePresetListHost host;
    auto *pScroll = new QScrollArea(&window);
    pScroll->setWidgetResizable(true);
    auto *pList = new CProfilePresetsWnd(&channel, &host);
    pScroll->setWidget(pList);
    pScroll->setFixedSize(380, 420);
    pLayout->addWidget(pScroll);

    QListWidget gobos, kinds;
    CHalfColorList half;
    FillGoboList(&gobos, QStringLiteral("System/Gobos"));
    AddKindEntry(&kinds, 0, 6, 0, 3);
    AddKindEntry(&kinds, 31, 10, 0);
    AddFromPalette(*pList, *pColors, 6);
    half.setCurrentRow(0);
    half.OnColorsChanged(QColor(0, 200, 0), QColor(0, 0, 255));
    AddFromPalette(*pList, half, 0);
    AddFromPalette(*pList, gobos, 0);
    AddFromPalette(*pList, kinds, 0);
    AddFromPalette(*pList, kinds, 1);
    QCOMPARE(channel.presets.size(), 5);

    const QImage image = GdScreenShot(&window, QStringLiteral("scr_presets"));
    QVERIFY(!image.isNull());
    const auto swatchAt = [&](int nRow, int x) {
        const CProfilePresetCtrl *pRow = pList->Rows()[nRow];
        return image.pixelColor(pRow->mapTo(&window, QPoint(x, CProfilePresetCtrl::kHeight / 2)));
    };
    QCOMPARE(swatchAt(0, 20), QColor(255, 0, 0));
    QCOMPARE(swatchAt(1, 15), QColor(0, 200, 0));
    QCOMPARE(swatchAt(1, 45), QColor(0, 0, 255));
    QCOMPARE(swatchAt(2, 30), QColor(40, 40, 120));
    QVERIFY(swatchAt(3, 30) != QColor(Qt::white));
    // The palette's eighth item (the current one is the seventh) is a darker red.
    const QRect red = pColors->visualItemRect(pColors->item(7)).translated(pColors->viewport()->mapTo(&window, QPoint()));
    QCOMPARE(image.pixelColor(red.center()), QColor(216, 0, 0));
    channel.DeletePresets();
    CProgramFolder::Set(QString());
}

QTEST_MAIN(ScrPresets)
#include "scr_presets.moc"
