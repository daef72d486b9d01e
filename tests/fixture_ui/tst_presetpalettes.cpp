/*
 * Checks the preset palettes from both ends: the roles stored in their list items, and the bytes
 * and picture that a drag of an item carries. Each test gets its own temporary program folder,
 * into which the gobo tests write PNG files before FillGoboList reads them. Drags run through
 * CScriptedPrompts: the answer is queued first, reads the drag's data while the drag runs, and
 * leaves its findings in an SDragSeen for the test to compare afterwards.
 */
#include <QtTest>

#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "widgets/internalmimedata.h"
#include "fixture_ui/presetpalettes.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"

// The preset palettes: what their items hold, what a drag of them carries,
// how a picked colour reaches them, how they zoom, and the gobo lists read
// from a temporary program folder.

namespace {

// Opens the protected drag of a palette list to the test.
template <class TList> struct SDraggable : TList
{
    using TList::TList;
    // startDrag is protected in Qt's item views. The this-> is required because the base class
    // depends on the template parameter, so an unqualified name would not be looked up in it.
    void Drag() { this->startDrag(Qt::MoveAction); }
};

// Filled from inside the drag callback, because the QDrag and its data cannot be relied on after
// the drag ends. bRead stays false when the format is not accepted or the bytes cannot be read.
struct SDragSeen
{
    SPresetTemplate preset;
    bool bRead = false;
    QSize pictureSize;
    QPoint hotSpot;
};

// Answers the next drag by reading what it carries.
void CatchDrag(CScriptedPrompts &prompts, SDragSeen &seen)
{
    // The lambda keeps a reference to seen, so that object must live until the drag has run. Call
    // this before starting the drag. IgnoreAction makes the drag end as if nobody had taken it.
    prompts.AnswerDrag(QString(), [&seen](QDrag &drag, Qt::DropActions, Qt::DropAction) {
        const CInternalMimeData *pData = CInternalMimeData::Accept(drag.mimeData(), kPresetDragFormat);
        seen.bRead = pData && ReadPresetDrag(pData->Bytes(), seen.preset);
        seen.pictureSize = drag.pixmap().size();
        seen.hotSpot = drag.hotSpot();
        return Qt::IgnoreAction;
    });
}

// Colours are stored in the item as int. An opaque QRgb has its top byte set and becomes negative
// there; the cast back restores the bits, and fromRgb drops the alpha, so the result compares
// equal to a plain QColor.
QColor RoleColor(const QListWidgetItem *pItem, int nRole)
{
    return QColor::fromRgb(QRgb(pItem->data(nRole).toInt()));
}

// Creates missing folders on the way, so tests can name a deep path directly.
void WritePng(const QString &strPath, int nSize, const QColor &color)
{
    QVERIFY(QDir().mkpath(QFileInfo(strPath).absolutePath()));
    QImage image(nSize, nSize, QImage::Format_ARGB32);
    image.fill(color);
    QVERIFY(image.save(strPath));
}

// Reads one role of all items as strings. For a colour role that gives the decimal number, good
// enough to compare a list before and after.
QStringList Texts(const QListWidget &list, int nRole)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->data(nRole).toString();
    return texts;
}

} // namespace

class TestPresetPalettes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void colourPalette();
    void autoHalfColourDrag();
    void pickedColourWithoutCurrentItem();
    void pickedColourGoesIntoSelectedSwatch();
    void zoom_data();
    void zoom();
    void zoomButtons();
    void goboDragPicture();
    void goboPathBelowProgramFolder();
    void goboOrder();
    void dragBytes();
    void kindEntries_data();
    void kindEntries();
    void tooltipsFollowLanguage();

private:
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<QTemporaryDir> m_pFolder;
};

void TestPresetPalettes::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

// A fresh folder per test keeps one test's pictures out of the next. Setting the program folder
// also drops the cached gobo lists, as goboOrder shows.
void TestPresetPalettes::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFolder->isValid());
    CProgramFolder::Set(m_pFolder->path());
}

void TestPresetPalettes::cleanup()
{
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    // The program folder is cleared before the temporary directory is deleted, so it never names a
    // folder that is gone.
    CProgramFolder::Set(QString());
    m_pFolder.reset();
    m_pPrompts.reset();
}

// Samples the 42 colours at the places where groups meet: greys run from item 0 to 5, and red
// begins at 6. The width of 240 equals five icons of 48 pixels.
void TestPresetPalettes::colourPalette()
{
    CColorsList list(48, true);
    QCOMPARE(list.count(), 42);
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.width(), 240);
    QCOMPARE(RoleColor(list.item(0), kRolePresetColor), QColor(255, 255, 255));
    QCOMPARE(RoleColor(list.item(5), kRolePresetColor), QColor(64, 64, 64));
    QCOMPARE(RoleColor(list.item(6), kRolePresetColor), QColor(255, 0, 0));
    QCOMPARE(list.item(6)->toolTip(), QStringLiteral("R:255 G:0 B:0"));
    QCOMPARE(RoleColor(list.item(41), kRolePresetColor), QColor(64, 64, 0));
    QCOMPARE(list.item(41)->data(kRolePresetType).toInt(), 1);
    QCOMPARE(list.item(41)->data(kRolePresetPixmap).value<QPixmap>().toImage().pixelColor(24, 24), QColor(64, 64, 0));
}

// The automatic half colour is kind 2 with effect 1. Its two whites are placeholders: a preset
// list that adds such a preset takes the colours from the neighbouring presets instead.
void TestPresetPalettes::autoHalfColourDrag()
{
    SDraggable<CHalfColorAutoList> list(nullptr);
    list.setCurrentRow(0);
    SDragSeen seen;
    CatchDrag(*m_pPrompts, seen);
    list.Drag();
    QVERIFY(seen.bRead);
    QCOMPARE(seen.preset.nType, 2);
    QCOMPARE(seen.preset.nEffect, 1);
    QCOMPARE(seen.preset.strPath, QString());
    QCOMPARE(QColor::fromRgb(QRgb(seen.preset.nColor)), QColor(255, 255, 255));
    QCOMPARE(QColor::fromRgb(QRgb(seen.preset.nColor2)), QColor(255, 255, 255));
}

// With no current item, a picked colour has nowhere to go. It must neither crash nor fall back to
// the first item, whose half colours stay red and blue.
void TestPresetPalettes::pickedColourWithoutCurrentItem()
{
    CColorsList list(48, true);
    list.setCurrentItem(nullptr);
    const QStringList before = Texts(list, kRolePresetColor);
    list.SetCurrentColor(QColor(1, 2, 3));
    QCOMPARE(Texts(list, kRolePresetColor), before);

    CHalfColorCtrl ctrl;
    ctrl.List()->setCurrentItem(nullptr);
    ctrl.List()->SetCurrentColor(QColor(1, 2, 3));
    QCOMPARE(RoleColor(ctrl.List()->item(0), kRolePresetColor), QColor(255, 0, 0));
    QCOMPARE(RoleColor(ctrl.List()->item(0), kRolePresetColor2), QColor(0, 0, 255));
}

// The selected swatch decides which half of the item changes: with swatch 1 selected the picked
// green goes to the second colour and the first stays red.
void TestPresetPalettes::pickedColourGoesIntoSelectedSwatch()
{
    CHalfColorCtrl ctrl;
    ctrl.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
    ctrl.List()->setCurrentRow(0);
    QTest::mouseClick(ctrl.Select(), Qt::LeftButton, {}, ctrl.Select()->SwatchRect(1).center());
    QCOMPARE(ctrl.Select()->CurrentSwatch(), 1);

    ctrl.List()->SetCurrentColor(QColor(0, 255, 0));
    const QListWidgetItem *pItem = ctrl.List()->item(0);
    QCOMPARE(RoleColor(pItem, kRolePresetColor), QColor(255, 0, 0));
    QCOMPARE(RoleColor(pItem, kRolePresetColor2), QColor(0, 255, 0));
    const QImage picture = pItem->data(kRolePresetPixmap).value<QPixmap>().toImage();
    // The stored picture must be redrawn with the colour. It is 48 pixels wide, so x = 23 is the
    // last column of the left half and x = 24 the first of the right.
    QCOMPARE(picture.pixelColor(23, 24), QColor(255, 0, 0));
    QCOMPARE(picture.pixelColor(24, 24), QColor(0, 255, 0));

    // A press between the swatches keeps the selection.
    QTest::mouseClick(ctrl.Select(), Qt::LeftButton, {}, QPoint(29, 2));
    QCOMPARE(ctrl.Select()->CurrentSwatch(), 1);
}

void TestPresetPalettes::zoom_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("expected");
    // Columns are size, zoom in, large list, expected size. The steps are 24, 32, 48, 96 and 128;
    // a list that is not large stops at 48, and at either end the size stays as it is.
    const int kRows[][4] = {{24, 1, 1, 32},   {32, 1, 1, 48}, {48, 1, 1, 96}, {96, 1, 1, 128},
                            {128, 1, 1, 128}, {24, 1, 0, 32}, {32, 1, 0, 48}, {48, 1, 0, 48},
                            {24, 0, 1, 24},   {32, 0, 1, 24}, {48, 0, 1, 32}, {96, 0, 1, 48},
                            {128, 0, 1, 96},  {24, 0, 0, 24}, {32, 0, 0, 24}, {48, 0, 0, 32}};
    for (const auto &row : kRows)
        QTest::addRow("%d %s%s", row[0], row[1] ? "in" : "out", row[2] ? " large" : "")
            << row[0] << bool(row[1]) << bool(row[2]) << row[3];
}

void TestPresetPalettes::zoom()
{
    QFETCH(int, size);
    QFETCH(bool, zoomIn);
    QFETCH(bool, large);
    QFETCH(int, expected);
    QCOMPARE(CPresetsListWnd::ZoomedSize(size, zoomIn, large), expected);
}

// Button 1 zooms in, button 0 zooms out. Five clicks are more than needed even from 96, which
// reaches 24 by way of 48 and 32 in three, so the surplus clicks check the lower limit.
void TestPresetPalettes::zoomButtons()
{
    for (bool bLarge : {false, true}) {
        CPresetsListWnd wnd(QStringLiteral("Gobos"), bLarge);
        const QList<QToolButton *> buttons = wnd.findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(wnd.List()->iconSize(), bLarge ? QSize(96, 96) : QSize(48, 48));
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(wnd.List()->iconSize(), QSize(24, 24));
    }
}

// The picture file is smaller than the list's icons. The preset must carry the original 24 pixels,
// while the picture under the mouse is brought to the icon size of 48 and held at its centre.
void TestPresetPalettes::goboDragPicture()
{
    WritePng(m_pFolder->filePath(QStringLiteral("System/Gobos/Small.png")), 24, QColor(10, 20, 30));
    SDraggable<CPresetsList> list(48, nullptr);
    FillGoboList(&list, QStringLiteral("System/Gobos"));
    QCOMPARE(list.count(), 1);
    list.setCurrentRow(0);
    SDragSeen seen;
    CatchDrag(*m_pPrompts, seen);
    list.Drag();
    QVERIFY(seen.bRead);
    QCOMPARE(seen.preset.nType, 7);
    QCOMPARE(seen.preset.pixmap.size(), QSize(24, 24));
    QCOMPARE(seen.pictureSize, QSize(48, 48));
    QCOMPARE(seen.hotSpot, QPoint(24, 24));
}

// The program folder itself lies under a folder named System. Cutting the path at the first
// "System/" would give "System/Home/System/Gobos/...", so the stored path has to be taken relative
// to the program folder.
void TestPresetPalettes::goboPathBelowProgramFolder()
{
    const QString strHome = m_pFolder->filePath(QStringLiteral("System/Home"));
    QVERIFY(QDir().mkpath(strHome));
    CProgramFolder::Set(strHome);
    WritePng(strHome + QStringLiteral("/System/Gobos/Classic/Star.png"), 16, Qt::yellow);
    QListWidget list;
    FillGoboList(&list, QStringLiteral("System/Gobos/Classic"));
    QCOMPARE(Texts(list, kRolePresetName), QStringList{QStringLiteral("Star")});
    QCOMPARE(Texts(list, kRolePresetPath), QStringList{QStringLiteral("System/Gobos/Classic/Star.png")});
    QCOMPARE(list.item(0)->toolTip(), QStringLiteral("Star"));
}

// Sorting ignores case, so A comes before b. Just the last suffix is removed, which turns
// "d.PNG.png" into "d.PNG", and the directory named folder.png is not listed although its name
// matches.
void TestPresetPalettes::goboOrder()
{
    for (const char *pszName : {"b.png", "A.png", "c.png", "d.PNG.png"})
        WritePng(m_pFolder->filePath(QStringLiteral("System/Gobos/Glass/") + QLatin1String(pszName)), 8, Qt::red);
    QVERIFY(QDir().mkpath(m_pFolder->filePath(QStringLiteral("System/Gobos/Glass/folder.png"))));
    QListWidget list;
    FillGoboList(&list, QStringLiteral("System/Gobos/Glass"));
    QCOMPARE(Texts(list, kRolePresetName), (QStringList{"A", "b", "c", "d.PNG"}));

    // The cache is read once: a file added later shows after a folder change.
    WritePng(m_pFolder->filePath(QStringLiteral("System/Gobos/Glass/e.png")), 8, Qt::red);
    QListWidget again;
    FillGoboList(&again, QStringLiteral("System/Gobos/Glass"));
    QCOMPARE(again.count(), 4);
    // Setting the same path again is enough to make the next fill read the directory anew.
    CProgramFolder::Set(m_pFolder->path());
    QListWidget reread;
    FillGoboList(&reread, QStringLiteral("System/Gobos/Glass"));
    QCOMPARE(reread.count(), 5);
}

void TestPresetPalettes::dragBytes()
{
    SDraggable<CColorsList> list(48, true, nullptr);
    list.setCurrentRow(7);
    SDragSeen seen;
    QByteArray bytes;
    // Copies the raw bytes out instead of using CatchDrag, since the test needs them after the
    // drag to feed them back whole, plain and shortened.
    m_pPrompts->AnswerDrag(QString(), [&](QDrag &drag, Qt::DropActions, Qt::DropAction) {
        const CInternalMimeData *pData = CInternalMimeData::Accept(drag.mimeData(), kPresetDragFormat);
        if (pData)
            bytes = pData->Bytes();
        seen.pictureSize = drag.pixmap().size();
        seen.hotSpot = drag.hotSpot();
        return Qt::IgnoreAction;
    });
    list.Drag();
    QVERIFY(ReadPresetDrag(bytes, seen.preset));
    SPresetTemplate item;
    // The item is read directly from the list as the reference, so the comparison covers both
    // writing and reading of the drag format.
    QVERIFY(ReadPaletteItem(&list, item));
    QCOMPARE(seen.preset.pixmap.toImage(), item.pixmap.toImage());
    QCOMPARE(seen.preset.nType, 1);
    QCOMPARE(seen.preset.strName, item.strName);
    QCOMPARE(seen.preset.strPath, item.strPath);
    QCOMPARE(seen.preset.nEffect, 0);
    QCOMPARE(seen.preset.nColor, item.nColor);
    QCOMPARE(QColor::fromRgb(QRgb(seen.preset.nColor)), QColor(216, 0, 0));
    QCOMPARE(seen.preset.nColor2, 0);
    QCOMPARE(seen.hotSpot, QPoint(24, 24));

    // The same bytes outside this program's own drag, or cut short, are not read.
    QMimeData plain;
    plain.setData(kPresetDragFormat, bytes);
    QVERIFY(!CInternalMimeData::Accept(&plain, kPresetDragFormat));
    SPresetTemplate untouched;
    // A marker value: a failed read must leave the caller's preset as it was, so 99 has to survive
    // the shortened bytes.
    untouched.nType = 99;
    QVERIFY(!ReadPresetDrag(bytes.left(bytes.size() - 2), untouched));
    QCOMPARE(untouched.nType, 99);
}

void TestPresetPalettes::kindEntries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // The number completes both texts: 3 gives "Undef Color #3" and "Color3.png". For the prism it
    // is 0 and appears in neither.
    QTest::newRow("numbered colour") << 0 << 6 << 3 << "Undef Color #3"
                                     << "System/Presets/Colors/Color3.png";
    QTest::newRow("prism") << 31 << 10 << 0 << "Prism 5FL"
                           << "System/Presets/Prism/Prism5FL.png";
    // An empty name marks the rows where nothing may be added. Kind 41, entry 17 of kind 0 and
    // entry -1 all fall outside the table.
    QTest::newRow("kind outside the table") << 41 << 0 << 0 << ""
                                            << "";
    QTest::newRow("entry outside the kind") << 0 << 17 << 0 << ""
                                            << "";
    QTest::newRow("negative entry") << 0 << -1 << 0 << ""
                                    << "";
}

void TestPresetPalettes::kindEntries()
{
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QListWidget list;
    AddKindEntry(&list, kind, entry, 0, number);
    if (name.isEmpty()) {
        QCOMPARE(list.count(), 0);
        return;
    }
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->data(kRolePresetName).toString(), name);
    QCOMPARE(list.item(0)->data(kRolePresetType).toInt(), kind);
    QCOMPARE(list.item(0)->toolTip(), name);
    if (!path.isEmpty())
        QCOMPARE(list.item(0)->data(kRolePresetPath).toString(), path);
    QVERIFY(list.item(0)->data(kRolePresetPath).toString().startsWith(QLatin1String("System/Presets/")));
}

// Switches to a second language read from a table written here, then back, and checks that
// RetranslateUi replaces the tooltips both ways on lists that already exist.
void TestPresetPalettes::tooltipsFollowLanguage()
{
    CHalfColorCtrl half;
    CHalfColorAutoCtrl autoHalf;
    QCOMPARE(half.List()->item(0)->toolTip(), QStringLiteral("Half color"));
    QCOMPARE(autoHalf.List()->item(0)->toolTip(), QStringLiteral("Half color auto"));

    // A second language whose table has its own texts 100 and 101.
    QStringList lines(102);
    lines[100] = QStringLiteral("Demi-couleur");
    lines[101] = QStringLiteral("Demi-couleur auto");
    QFile file(m_pFolder->filePath(QStringLiteral("french.trad")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();
    SetTradFolder(m_pFolder->path() + QLatin1Char('/'));
    SetLanguage(1);
    half.RetranslateUi();
    autoHalf.RetranslateUi();
    // The tooltips are copied before the language is restored, and compared after. A failing
    // QCOMPARE returns at once and would otherwise leave later tests with the second language and
    // a deleted folder.
    const QString strHalf = half.List()->item(0)->toolTip();
    const QString strAuto = autoHalf.List()->item(0)->toolTip();
    SetLanguage(0);
    SetTradFolder(QLatin1String(kTradResourceFolder));
    QCOMPARE(strHalf, QStringLiteral("Demi-couleur"));
    QCOMPARE(strAuto, QStringLiteral("Demi-couleur auto"));
    // Only the tooltips change: the item's name goes into profiles as it is.
    QCOMPARE(half.List()->item(0)->data(kRolePresetName).toString(), QStringLiteral("Half color"));
    QCOMPARE(autoHalf.List()->item(0)->data(kRolePresetName).toString(), QStringLiteral("Half color"));

    half.RetranslateUi();
    autoHalf.RetranslateUi();
    QCOMPARE(half.List()->item(0)->toolTip(), QStringLiteral("Half color"));
    QCOMPARE(autoHalf.List()->item(0)->toolTip(), QStringLiteral("Half color auto"));
}

QTEST_MAIN(TestPresetPalettes)
#include "tst_presetpalettes.moc"
