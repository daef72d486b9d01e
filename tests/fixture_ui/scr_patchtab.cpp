#include <QTest>

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QSpinBox>

#include "fixture_ui/patchtab.h"
#include "fixture_ui/patchwnd.h"
#include "fixture_ui/profileslist.h"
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
};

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

QTEST_MAIN(ScrPatchTab)
#include "scr_patchtab.moc"
