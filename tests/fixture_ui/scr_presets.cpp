#include <QTest>

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>

#include "widgets/themepalette.h"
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
    void halfColourControls();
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
    const QRect red =
        pColors->visualItemRect(pColors->item(7)).translated(pColors->viewport()->mapTo(&window, QPoint()));
    QCOMPARE(image.pixelColor(red.center()), QColor(216, 0, 0));
    channel.DeletePresets();
    CProgramFolder::Set(QString());
}

void ScrPresets::halfColourControls()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    auto *pLayout = new QHBoxLayout(&window);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(4);
    auto *pHalf = new CHalfColorCtrl(&window);
    auto *pAuto = new CHalfColorAutoCtrl(&window);
    pHalf->setFixedHeight(150);
    pAuto->setFixedHeight(150);
    pLayout->addWidget(pHalf);
    pLayout->addWidget(pAuto);
    pHalf->List()->setCurrentRow(0);
    pHalf->List()->SetCurrentColor(QColor(0, 160, 0)); // into the left swatch

    const QImage image = GdScreenShot(&window, QStringLiteral("scr_halfcolor"));
    QVERIFY(!image.isNull());
    const auto at = [&](const QWidget *pWidget, const QPoint &point) {
        return image.pixelColor(pWidget->mapTo(&window, point));
    };
    const QColor frame(160, 160, 160);
    const QColor theme = CurrentThemeColor();
    for (const QWidget *pCtrl : {static_cast<QWidget *>(pHalf), static_cast<QWidget *>(pAuto)}) {
        QCOMPARE(pCtrl->width(), 140);
        QCOMPARE(at(pCtrl, QPoint(0, 70)), frame);
        QCOMPARE(at(pCtrl, QPoint(139, 70)), frame);
        QCOMPARE(at(pCtrl, QPoint(70, 0)), frame);
        QCOMPARE(at(pCtrl, QPoint(70, 149)), frame);
    }
    // The automatic list: 80 x 80 of theme colour, 16 pixels in from the
    // control's left and top, with the half-colour picture on it.
    const CHalfColorAutoList *pAutoList = pAuto->List();
    QCOMPARE(pAutoList->size(), QSize(80, 80));
    QCOMPARE(pAutoList->mapTo(pAuto, QPoint()), QPoint(16, 16));
    // The manual control's list sits level with it, its select below.
    QCOMPARE(pHalf->List()->mapTo(pHalf, QPoint()), QPoint(16, 16));
    QCOMPARE(pHalf->Select()->mapTo(pHalf, QPoint()).x(), 16);
    QVERIFY(pHalf->Select()->mapTo(pHalf, QPoint()).y() > 16 + 80);
    QCOMPARE(at(pAutoList, QPoint(1, 1)), theme);
    QCOMPARE(at(pAutoList, QPoint(78, 78)), theme);
    // A selected picture item shows its frame, and no text box below it.
    int nHighlight = 0;
    const QColor highlight = pHalf->List()->palette().color(QPalette::Highlight);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            nHighlight += at(pHalf->List(), QPoint(x, y)) == highlight ? 1 : 0;
    QCOMPARE(nHighlight, 0);
    const QRect picture = pAutoList->visualItemRect(pAutoList->item(0));
    QVERIFY(picture.isValid());
    int nPictureColours = 0;
    for (int x = picture.left(); x <= picture.right(); x += 4) {
        const QColor colour = at(pAutoList->viewport(), QPoint(x, picture.center().y()));
        nPictureColours += colour != theme && colour != frame ? 1 : 0;
    }
    QVERIFY(nPictureColours > 4);
    // The manual control: the picked colour in the left half of its item
    // and in the selected swatch, blue on the right.
    const QRect half = pHalf->List()->visualItemRect(pHalf->List()->item(0));
    const QWidget *pHalfView = pHalf->List()->viewport();
    // The current item's picture is tinted as selected: green and blue
    // still lead in their halves.
    const QColor left = at(pHalfView, half.center() - QPoint(8, 0));
    const QColor right = at(pHalfView, half.center() + QPoint(8, 0));
    QVERIFY(left.green() > left.red() && left.green() > left.blue());
    QVERIFY(right.blue() > right.red() && right.blue() > right.green());
    const CHalfColorSelect *pSelect = pHalf->Select();
    QCOMPARE(at(pSelect, pSelect->SwatchRect(0).center()), QColor(0, 160, 0));
    QCOMPARE(at(pSelect, pSelect->SwatchRect(1).center()), QColor(0, 0, 255));
}

QTEST_MAIN(ScrPresets)
#include "scr_presets.moc"
