/*
 * Checks the preset palette tabs through the data stored in their list items and the signals they
 * send. Helpers flatten the pages into plain records, which are compared with fixed rows, with the
 * preset-kind tables and with the picture files on disk. Other cases switch pages, click items and
 * send picker colours by emitting the widgets' own signals. The program folder is shared global
 * state, so it is pointed at a fresh temporary folder before each test and reset afterwards; a
 * test that needs other files must set it before it builds a tab.
 */
#include <QtTest>

#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

#include "widgets/colorpicker.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/presettabs.h"
#include "model/profile/presetkind.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "testpath.h"

// The three palette tabs of the channel preset editor: what the preset-kind
// pages hold, which list a picked colour reaches, and how the gobo folders
// are read.

namespace {

struct SItem
{
    int nPage;
    int nType;
    QString strName;
    QString strPath;
    int nParameter;
};

// Walks the pages in tab order and the rows in list order, keeping the page number with each item,
// so that a test can search all pages at once and still tell where an item was found.
QList<SItem> OtherItems(const COtherTab &tab)
{
    QList<SItem> items;
    for (int nPage = 0; nPage < tab.PageCount(); ++nPage) {
        const QListWidget *pList = tab.List(nPage);
        for (int i = 0; i < pList->count(); ++i) {
            const QListWidgetItem *pItem = pList->item(i);
            items << SItem{nPage, pItem->data(kRolePresetType).toInt(), pItem->data(kRolePresetName).toString(),
                           pItem->data(kRolePresetPath).toString(), pItem->data(kRolePresetEffect).toInt()};
        }
    }
    return items;
}

void WritePng(const QString &strPath, const QColor &color)
{
    // QImage::save() does not create folders, so the parent path has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(strPath).absolutePath()));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    QVERIFY(image.save(strPath));
}

QColor ItemColor(const QListWidgetItem *pItem, int nRole)
{
    // The role holds the colour's bits as an int. Opaque red, 0xffff0000, is -65536 there, and the
    // cast to QRgb brings the bits back. fromRgb() ignores the alpha part, so the result is opaque
    // and compares equal to a plain QColor(255, 0, 0).
    return QColor::fromRgb(QRgb(pItem->data(nRole).toInt()));
}

} // namespace

class TestPresetTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void otherPages_data();
    void otherPages();
    void otherItems_data();
    void otherItems();
    void everyKindEntryOnExactlyOnePage();
    void everyPictureShips();
    void pageWithoutSelectionReportsNone();
    void pickerRecoloursOnlyTheCurrentItem();
    void emptyGoboFolderIsReadAgain();

private:
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<QTemporaryDir> m_pFolder;
};

void TestPresetTabs::initTestCase()
{
    // Runs once, before any tab is built. The page titles and item names expected below are the
    // texts of language 0.
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

// Qt Test calls this before each test function and, for the table-driven ones, before each row, so
// no row sees files written by another.
void TestPresetTabs::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFolder->isValid());
    CProgramFolder::Set(m_pFolder->path());
}

void TestPresetTabs::cleanup()
{
    // No test here queues an answer, so the count has to be 0 each time.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    // The global path is moved away before the temporary folder, and with it the directory on
    // disk, is deleted.
    CProgramFolder::Set(QString());
    m_pFolder.reset();
    m_pPrompts.reset();
}

// The counts add up to 23 + 24 + 11 + 20 + 24 = 102, the total that
// everyKindEntryOnExactlyOnePage() expects. An entry added to a page changes both places.
void TestPresetTabs::otherPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("beam") << 0 << "Beam" << 23 << "Shutter open"
                          << "Double Frost pulse";
    QTest::newRow("rotation") << 1 << "Rotation" << 24 << "Clockwise Color wheel Rotation"
                              << "Rotation Off";
    QTest::newRow("prism") << 2 << "Prism" << 11 << "Prism 2F"
                           << "Prism 5FL";
    QTest::newRow("colours") << 3 << "Colors" << 20 << "Undef Color #1"
                             << "Undef Color #20";
    QTest::newRow("other") << 4 << "Other" << 24 << "Lamp On"
                           << "Undef";
}

void TestPresetTabs::otherPages()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    COtherTab tab;
    QCOMPARE(tab.PageCount(), 5);
    QCOMPARE(tab.Pages()->tabPosition(), QTabWidget::West);
    QCOMPARE(tab.Pages()->tabText(page), title);
    const QListWidget *pList = tab.List(page);
    // Has to come before the item checks: a failed comparison leaves the function, so item(0) and
    // item(count - 1) are only read when both exist.
    QCOMPARE(pList->count(), count);
    QCOMPARE(pList->item(0)->data(kRolePresetName).toString(), first);
    QCOMPARE(pList->item(count - 1)->data(kRolePresetName).toString(), last);
    QCOMPARE(pList->item(count - 1)->toolTip(), last);
}

// The rows pick out entries that differ in how they are stored: with and without a parameter, with
// type 0, from a numbered series, and with a picture directly in the Presets folder instead of a
// subfolder.
void TestPresetTabs::otherItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("path");
    QTest::newRow("roller index") << "Roller Index" << 1 << 36 << 3 << "System/Presets/Rotation/RollerIndex.png";
    QTest::newRow("prism 5FL") << "Prism 5FL" << 2 << 31 << 11 << "System/Presets/Prism/Prism5FL.png";
    QTest::newRow("prism 2F") << "Prism 2F" << 2 << 31 << 1 << "System/Presets/Prism/Prism2F.png";
    QTest::newRow("strob off") << "Strob Off" << 0 << 0 << 0 << "System/Presets/Shutter/ShutterStrobOff.png";
    QTest::newRow("rotation off") << "Rotation Off" << 1 << 0 << 0 << "System/Presets/Rotation/RotOff.png";
    QTest::newRow("double frost") << "Double Frost pulse" << 0 << 39 << 2 << "System/Presets/Frost/FrostPulsDouble.png";
    QTest::newRow("shutter open") << "Shutter open" << 0 << 19 << 0 << "System/Presets/Shutter/ShutterOpen.png";
    QTest::newRow("colour 20") << "Undef Color #20" << 3 << 0 << 0 << "System/Presets/Colors/Color20.png";
    QTest::newRow("auto 10") << "Auto #10" << 4 << 0 << 0 << "System/Presets/Auto/Auto10.png";
    QTest::newRow("fan in the root") << "Fan 100" << 4 << 0 << 0 << "System/Presets/Fan100.png";
}

void TestPresetTabs::otherItems()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(int, type);
    QFETCH(int, parameter);
    QFETCH(QString, path);
    COtherTab tab;
    QList<SItem> found;
    for (const SItem &item : OtherItems(tab)) {
        if (item.strName == name)
            found << item;
    }
    // The name must turn up exactly once over all pages, which also makes found[0] valid for the
    // lines below.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].nPage, page);
    QCOMPARE(found[0].nType, type);
    QCOMPARE(found[0].nParameter, parameter);
    QCOMPARE(found[0].strPath, path);
}

// Builds one "type|name|path" key for each item the kind tables call for and one for each item
// shown, then compares the two collections in both directions.
void TestPresetTabs::everyKindEntryOnExactlyOnePage()
{
    // The numbered entries run from 1 to these counts; every other entry of
    // a kind's palette table is one item.
    const QHash<QString, int> numbers = {{QStringLiteral("Undef Color #%1"), 20}, {QStringLiteral("Auto #%1"), 10}};
    // A multi hash keeps repeated keys, so an entry listed twice in the tables raises the expected
    // size and fails the last comparison.
    QMultiHash<QString, int> expected; // "type|name|path" -> once per item
    for (int nKind = CPresetKind::kFirstKind; nKind <= CPresetKind::kLastKind; ++nKind) {
        const CPresetKind *pKind = CPresetKind::Find(nKind);
        // The kind numbers must have no holes between first and last, as pKind is dereferenced
        // right after this.
        QVERIFY(pKind);
        for (int e = 0; e < pKind->nEntryCount; ++e) {
            const QString strName = QString::fromUtf8(pKind->pEntries[e].pszName);
            const QString strPath = QStringLiteral("System/Presets/") + QString::fromUtf8(pKind->pEntries[e].pszIcon);
            // 0 means the name is not a numbered pattern and stands for a single item.
            const int nCount = numbers.value(strName, 0);
            if (nCount == 0) {
                expected.insert(QStringLiteral("%1|%2|%3").arg(nKind).arg(strName, strPath), 1);
                continue;
            }
            // The number goes into both the name and the path: for n = 20 "Undef Color #%1"
            // becomes "Undef Color #20", and its picture is Colors/Color20.png.
            for (int n = 1; n <= nCount; ++n) {
                const QString strN = QString::number(n);
                expected.insert(QStringLiteral("%1|%2|%3")
                                    .arg(nKind)
                                    .arg(QString(strName).replace(QLatin1String("%1"), strN),
                                         QString(strPath).replace(QLatin1String("%1"), strN)),
                                1);
            }
        }
    }
    COtherTab tab;
    QStringList seen;
    for (const SItem &item : OtherItems(tab))
        seen << QStringLiteral("%1|%2|%3").arg(item.nType).arg(item.strName, item.strPath);
    QCOMPARE(seen.size(), 102);
    // A set drops repeats, so equal sizes mean that no item is shown twice.
    QCOMPARE(QSet<QString>(seen.begin(), seen.end()).size(), seen.size());
    QStringList missing;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!seen.contains(it.key()))
            missing << it.key();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    // The loop above only finds expected items that are absent. This comparison catches the
    // opposite case, an extra item on a page that no table lists.
    QCOMPARE(seen.size(), expected.size());
}

void TestPresetTabs::everyPictureShips()
{
    // The palettes run on the program folder the build puts beside the
    // program: each item's picture must be among the shipped files, and
    // each gobo folder must hold some.
    CProgramFolder::Set(GdTestPath(GD_SOURCE_DIR "/resources"));
    COtherTab tab;
    QStringList missing;
    for (const SItem &item : OtherItems(tab)) {
        if (!QFileInfo::exists(QDir(CProgramFolder::Path()).filePath(item.strPath)))
            missing << item.strPath;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    // The existence check covers the files only; this one also asks that a picture was loaded into
    // its item.
    QVERIFY(!tab.List(2)->item(0)->data(kRolePresetPixmap).value<QPixmap>().isNull());

    CGoboTab gobos;
    QCOMPARE(gobos.Pages()->tabText(0), QStringLiteral("Generic"));
    QCOMPARE(gobos.Pages()->tabText(4), QStringLiteral("Glass"));
    for (int nPage = 0; nPage < gobos.PageCount(); ++nPage) {
        QVERIFY2(gobos.List(nPage)->count() > 0, qPrintable(CGoboTab::Folders().at(nPage)));
        // The added slash keeps a folder whose name merely begins the same way from matching.
        QVERIFY(gobos.List(nPage)
                    ->item(0)
                    ->data(kRolePresetPath)
                    .toString()
                    .startsWith(CGoboTab::Folders().at(nPage) + QLatin1Char('/')));
    }
}

void TestPresetTabs::pageWithoutSelectionReportsNone()
{
    COtherTab tab;
    QSignalSpy spy(&tab, &CPresetTab::selChanged);
    QCOMPARE(tab.CurrentList(), tab.List(0));

    tab.Pages()->setCurrentIndex(2);
    QCOMPARE(tab.CurrentList(), tab.List(2));
    // Exactly one signal per page change. Each takeFirst() then empties the spy, so the next check
    // reads the signal of its own step.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).toBool(), false);

    QListWidget *pPrisms = tab.List(2);
    pPrisms->setCurrentRow(4);
    // setCurrentRow() does not send itemClicked, so the click is emitted by hand.
    emit pPrisms->itemClicked(pPrisms->item(4));
    QCOMPARE(spy.takeFirst().at(0).toBool(), true);

    tab.Pages()->setCurrentIndex(0);
    QCOMPARE(spy.takeFirst().at(0).toBool(), false);
    // The page kept its selected row while another one was shown, so coming back reports true
    // without a new click.
    tab.Pages()->setCurrentIndex(2);
    QCOMPARE(spy.takeFirst().at(0).toBool(), true);
}

void TestPresetTabs::pickerRecoloursOnlyTheCurrentItem()
{
    CColorTab tab;
    QCOMPARE(tab.Picker()->size(), QSize(386, 238));
    CColorsList *pColors = tab.ColorList();
    QListWidget *pHalf = tab.HalfColor()->List();
    QListWidget *pAuto = tab.HalfColorAuto()->List();
    QCOMPARE(tab.CurrentList(), pColors);
    const QColor red(255, 0, 0), blue(0, 0, 255), picked(10, 200, 30), second(90, 80, 70);

    // The colour list is current without a current item: nothing changes.
    pColors->setCurrentItem(nullptr);
    // The lambda is called on the spot, which lets the snapshot be const. It holds the colours of
    // all swatches for the comparisons further down.
    const QList<QColor> before = [&] {
        QList<QColor> colours;
        for (int i = 0; i < pColors->count(); ++i)
            colours << ItemColor(pColors->item(i), kRolePresetColor);
        return colours;
    }();
    emit tab.Picker()->colorChanged(picked.red(), picked.green(), picked.blue(), 0);
    for (int i = 0; i < pColors->count(); ++i)
        QCOMPARE(ItemColor(pColors->item(i), kRolePresetColor), before[i]);

    // A clicked swatch takes the colour; the half colour keeps its halves.
    QSignalSpy spy(&tab, &CPresetTab::selChanged);
    pColors->setCurrentRow(3);
    emit pColors->itemClicked(pColors->item(3));
    QCOMPARE(spy.takeFirst().at(0).toBool(), true);
    // The last argument is 7 here and 0 elsewhere; the swatch and its tooltip must reflect only
    // the red, green and blue values.
    emit tab.Picker()->colorChanged(picked.red(), picked.green(), picked.blue(), 7);
    QCOMPARE(ItemColor(pColors->item(3), kRolePresetColor), picked);
    QCOMPARE(pColors->item(3)->toolTip(), QStringLiteral("R:10 G:200 B:30"));
    // The neighbouring swatch must still have the colour from the snapshot.
    QCOMPARE(ItemColor(pColors->item(2), kRolePresetColor), before[2]);
    QCOMPARE(ItemColor(pHalf->item(0), kRolePresetColor), red);

    // The half colour: its selected half (the first) takes the next colour,
    // the swatch stays, and the colour list loses its selection.
    pHalf->setCurrentRow(0);
    emit pHalf->itemClicked(pHalf->item(0));
    // A click in one list makes it the current list and clears the selection in the one used
    // before, so a picked colour has a single target.
    QCOMPARE(tab.CurrentList(), pHalf);
    QVERIFY(pColors->selectedItems().isEmpty());
    emit tab.Picker()->colorChanged(second.red(), second.green(), second.blue(), 0);
    QCOMPARE(ItemColor(pHalf->item(0), kRolePresetColor), second);
    QCOMPARE(ItemColor(pHalf->item(0), kRolePresetColor2), blue);
    QCOMPARE(ItemColor(pColors->item(3), kRolePresetColor), picked);

    // The automatic half colour takes its colours from the neighbours:
    // nothing changes anywhere.
    const QColor autoColor = ItemColor(pAuto->item(0), kRolePresetColor);
    pAuto->setCurrentRow(0);
    emit pAuto->itemClicked(pAuto->item(0));
    QCOMPARE(tab.CurrentList(), pAuto);
    QVERIFY(pHalf->selectedItems().isEmpty());
    emit tab.Picker()->colorChanged(1, 2, 3, 0);
    QCOMPARE(ItemColor(pAuto->item(0), kRolePresetColor), autoColor);
    QCOMPARE(ItemColor(pHalf->item(0), kRolePresetColor), second);
    QCOMPARE(ItemColor(pColors->item(3), kRolePresetColor), picked);
}

// Gobo lists outlive the tab that read them. Two tabs are built one after the other with new files
// written in between, to show which folders are read a second time.
void TestPresetTabs::emptyGoboFolderIsReadAgain()
{
    const QString strRoot = m_pFolder->path();
    WritePng(strRoot + QStringLiteral("/System/Gobos/Spot.png"), Qt::white);
    QVERIFY(QDir().mkpath(strRoot + QStringLiteral("/System/Gobos/Glass")));
    {
        CGoboTab first;
        // Only files count as items: the Glass subfolder lies in the same folder as Spot.png but
        // is not listed here. everyPictureShips() has filled this page from another program folder
        // in the same process, so a count of 1 also requires that its list does not carry over.
        QCOMPARE(first.List(0)->count(), 1);
        QCOMPARE(first.List(4)->count(), 0);
        QCOMPARE(first.CurrentList(), first.List(0));
    }
    WritePng(strRoot + QStringLiteral("/System/Gobos/Later.png"), Qt::red);
    WritePng(strRoot + QStringLiteral("/System/Gobos/Glass/Ice.png"), Qt::cyan);
    CGoboTab second;
    // The folder that had files is not read again in the same run.
    QCOMPARE(second.List(0)->count(), 1);
    QCOMPARE(second.List(0)->item(0)->data(kRolePresetName).toString(), QStringLiteral("Spot"));
    // The empty one is.
    QCOMPARE(second.List(4)->count(), 1);
    // The name is the file name without its extension, and the path is relative to the program
    // folder.
    QCOMPARE(second.List(4)->item(0)->data(kRolePresetName).toString(), QStringLiteral("Ice"));
    QCOMPARE(second.List(4)->item(0)->data(kRolePresetPath).toString(), QStringLiteral("System/Gobos/Glass/Ice.png"));
    QCOMPARE(second.List(4)->item(0)->data(kRolePresetType).toInt(), 7);
}

// Widgets and pixmaps need a QApplication, which this macro creates.
QTEST_MAIN(TestPresetTabs)
#include "tst_presettabs.moc"
