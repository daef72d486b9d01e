#include <QTest>

#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "fixture_ui/patchtab.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profileslist.h"
#include "model/patch/patchrecords.h"
#include "patchtabrig.h"
#include "screenshot.h"
#include "testpath.h"

// The add-fixtures dialog on a real screen: the Generic library folder open
// and two RGB Par fixtures patched at channels 1 and 4 of the first
// universe.
class ScrPatchTab : public QObject
{
    Q_OBJECT

private slots:
    void patchTab();
    void namesWhole_data();
    void namesWhole();
};

namespace {

// The columns of the grid that differ between two pictures of it.
QPair<int, int> ChangedColumns(const QImage &before, const QImage &after, const QRect &area)
{
    int nLeft = area.right() + 1;
    int nRight = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
        }
    }
    return {nLeft, nRight};
}

} // namespace

void ScrPatchTab::patchTab()
{
    CPatchTabRig rig(4);
    QProcess generator;
    generator.start(GdTestPath(GD_PROFILEGEN), {rig.LibraryPath(QStringLiteral("Generic"))});
    QVERIFY(generator.waitForFinished(60000) && generator.exitCode() == 0);
    CPatchTab *pTab = rig.Open();
    pTab->FolderCombo()->setCurrentIndex(pTab->FolderCombo()->findText(QStringLiteral("Generic")));
    rig.PickLibrary(QStringLiteral("RGB Par"));
    rig.SetStart(0, 1);
    pTab->CountBox()->setValue(2);
    pTab->OnPatch();
    QCOMPARE(rig.Places(), (QStringList{"1:1-3", "1:4-6"}));
    QCOMPARE(pTab->ProfileList()->count(), 8);

    const QImage image = GdScreenShot(rig.pDlg.get(), QStringLiteral("patch-tab"));
    QVERIFY(!image.isNull());
    const CPatchWnd *pGrid = pTab->Grid(0);
    // Some pixel of the top strip of a cell of each fixture has the fill
    // (the rest of the cell carries its address and name).
    for (int nAddress : {1, 4}) {
        const QRect cell = pGrid->CellRect(nAddress);
        const QPoint corner = pGrid->mapTo(rig.pDlg.get(), cell.topLeft());
        bool bFilled = false;
        for (int y = corner.y() + 2; y < corner.y() + 5; ++y)
            for (int x = corner.x() + 2; x < corner.x() + cell.width() - 2; ++x)
                bFilled = bFilled || image.pixelColor(x, y) == QColor(138, 168, 228);
        QVERIFY2(bFilled, qPrintable(QString::number(nAddress)));
    }
}

void ScrPatchTab::namesWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("opened") << QSize(1100, 700);
    QTest::newRow("smallest") << QSize();
}

// A three-channel fixture patched four times: each name is drawn whole on
// its three cells, its first letter included, at the dialog's usual size
// and at its smallest.
void ScrPatchTab::namesWhole()
{
    QFETCH(QSize, size);
    CPatchTabRig rig(1);
    QProcess generator;
    generator.start(GdTestPath(GD_PROFILEGEN), {rig.LibraryPath(QStringLiteral("Generic"))});
    QVERIFY(generator.waitForFinished(60000) && generator.exitCode() == 0);
    CPatchTab *pTab = rig.Open();
    rig.pDlg->resize(size.isValid() ? size : rig.pDlg->minimumSize());
    pTab->FolderCombo()->setCurrentIndex(pTab->FolderCombo()->findText(QStringLiteral("Generic")));
    rig.PickLibrary(QStringLiteral("RGB Par"));
    rig.SetStart(0, 1);
    pTab->CountBox()->setValue(4);
    pTab->OnPatch();
    QCOMPARE(rig.Places(), (QStringList{"1:1-3", "1:4-6", "1:7-9", "1:10-12"}));
    QTest::qWait(20);

    const QImage image = GdScreenShot(rig.pDlg.get(), QStringLiteral("patch-names-%1").arg(QTest::currentDataTag()));
    QVERIFY(!image.isNull());
    // The patch tab is shown whole, without a scroll bar.
    auto *pArea = qobject_cast<QScrollArea *>(pTab->parentWidget()->parentWidget());
    QVERIFY(pArea);
    QVERIFY(!pArea->horizontalScrollBar()->isVisible());
    QVERIFY(!pArea->verticalScrollBar()->isVisible());
    CPatchWnd *pGrid = pTab->Grid(0);
    const QImage named = pGrid->grab().toImage();
    QStringList names;
    for (CPatchItem *pItem : pTab->PatchItems()) {
        names << pItem->strName;
        pItem->strName.clear();
    }
    QCOMPARE(names, (QStringList{"RGB Par.1", "RGB Par.2", "RGB Par.3", "RGB Par.4"}));
    const QImage unnamed = pGrid->grab().toImage();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    for (int i = 0; i < names.size(); ++i) {
        const CPatchItem *pItem = pTab->PatchItems().at(i);
        const QRect area = pGrid->CellRect(pItem->nFirstChannel).united(pGrid->CellRect(pItem->nLastChannel));
        const auto [nLeft, nRight] = ChangedColumns(named, unnamed, area);
        // The drawn name is as wide as the whole text (less the light
        // edges of its first and last letters), inside its fixture.
        const int nDrawn = nRight - nLeft + 1;
        QVERIFY2(nDrawn >= metrics.boundingRect(names[i]).width() - 3,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels in a grid of %4-pixel cells")
                                .arg(names[i])
                                .arg(nDrawn)
                                .arg(metrics.boundingRect(names[i]).width())
                                .arg(pGrid->CellSize().width())));
        QVERIFY(nLeft > area.left() && nRight < area.right());
    }
}

QTEST_MAIN(ScrPatchTab)
#include "scr_patchtab.moc"
