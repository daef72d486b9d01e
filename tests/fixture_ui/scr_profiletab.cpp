#include <QTest>

#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include "fixture_ui/channelslist.h"
#include "fixture_ui/profiletab.h"
#include "patchtabrig.h"
#include "screenshot.h"
#include "views/2ditem.h"
#include "views/fixturesview.h"

// The Profile tab on a real screen: an eight-beam RGB bar being built from
// the palette, with its preview cells, its channel strip and the palette.
class ScrProfileTab : public QObject
{
    Q_OBJECT

private slots:
    void profileTab();
};

void ScrProfileTab::profileTab()
{
    CPatchTabRig rig(1);
    rig.Open();
    rig.pDlg->Tabs()->setCurrentIndex(1);
    CProfileTab *pTab = rig.pDlg->ProfileTab();
    pTab->PictureList(0)->setCurrentRow(1);
    pTab->OnFixtChanged(pTab->PictureList(0)->item(1));
    pTab->Palette()->setCurrentRow(2);
    pTab->OnChannelChanged(pTab->Palette()->item(2));
    pTab->ChannelCount()->setValue(8);
    pTab->Add();
    pTab->Palette()->setCurrentRow(0);
    pTab->OnChannelChanged(pTab->Palette()->item(0));
    pTab->Add();
    pTab->NameEdit()->setText(QStringLiteral("RGB Bar 8"));
    QCOMPARE(pTab->BeamNumber()->currentText(), QStringLiteral("8"));
    QCOMPARE(pTab->Cells().size(), 8);

    const QImage image = GdScreenShot(rig.pDlg.get(), QStringLiteral("profile-tab"));
    QVERIFY(!image.isNull());
    // Some pixel inside the first cell has the cell fill.
    const C2DItem *pCell = pTab->Cells().first();
    const double dZoom = pTab->Preview()->Zoom();
    const QPoint corner = pTab->Preview()->mapTo(rig.pDlg.get(), QPoint(int(pCell->rect.left() * dZoom),
                                                                          int(pCell->rect.top() * dZoom)));
    bool bFilled = false;
    for (int y = corner.y(); y < corner.y() + int(20 * dZoom); ++y)
        for (int x = corner.x(); x < corner.x() + int(20 * dZoom); ++x)
            bFilled = bFilled || image.pixelColor(x, y) == QColor(138, 168, 228);
    QVERIFY(bFilled);
}

QTEST_MAIN(ScrProfileTab)
#include "scr_profiletab.moc"
