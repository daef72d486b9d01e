/*
 * Drives the profile tab and the channel editor through their own widgets and checks the pictures
 * taken of them. Each test builds its own rig and picks a list row in two steps, first making it
 * current and then calling the handler or emitting the signal that a click would set off. Widget
 * positions are mapped to the coordinates of the pictured dialog, so they index the picture
 * directly. The language is shared by the whole process, so cleanup puts it back to 0 after every
 * test.
 */
#include <QTest>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "fixture_ui/channelslist.h"
#include "fixture_ui/editchanneldlg.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/presettabs.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profilepresetswnd.h"
#include "fixture_ui/profiletab.h"
#include "io/ioclock.h"
#include "model/profile/profilechannel.h"
#include "patchtabrig.h"
#include "screenshot.h"
#include "testclock.h"
#include "views/2ditem.h"
#include "views/fixturesview.h"
#include "testpath.h"
#include "textfit.h"
#include "model/profile/preset.h"
#include "model/tradtable.h"

// The Profile tab on a real screen: an eight-beam RGB bar being built from
// the palette, with its preview cells, its channel strip and the palette;
// and the preset editor of a gobo wheel with the pictures the program
// folder ships.
class ScrProfileTab : public QObject
{
    Q_OBJECT

private slots:
    void profileTab();
    void editChannel();
    void presetRowsWhole_data();
    void presetRowsWhole();
    void cleanup() { SetLanguage(0); }
};

namespace {

// The shipped System folder (preset and gobo pictures) in the rig's
// program folder.
void CopyShippedPictures(const QString &strTarget)
{
    const QDir source(GdTestPath(GD_SOURCE_DIR "/resources/System"));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strFile = it.next();
        // The path below System is kept, so Gobos/a.png in the source ends up as
        // System/Gobos/a.png in the target.
        const QString strTo = strTarget + QStringLiteral("/System/") + source.relativeFilePath(strFile);
        // QFile::copy makes no folders and does not overwrite, so the folder has to exist first
        // and the target must be new.
        QVERIFY(QDir().mkpath(QFileInfo(strTo).absolutePath()));
        QVERIFY(QFile::copy(strFile, strTo));
    }
}

// Adds one preset the way a user would. Making a row current does not emit itemClicked, so the
// signal is sent by hand, after the tab and the row are set and before Add.
void PickAndAdd(CEditChannelDlg &dialog, int nTab, QListWidget *pList, int nRow)
{
    dialog.Tabs()->setCurrentIndex(nTab);
    pList->setCurrentRow(nRow);
    emit pList->itemClicked(pList->item(nRow));
    dialog.Add();
}

} // namespace

// Adds two channels from the palette, the first with a count of 8, and expects eight beams and
// eight preview cells once both are in.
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
    // The count is set after the channel is picked and before Add, so that it applies to this
    // channel.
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
    // The cell's rect is in unzoomed preview units, so it is scaled before mapping: a left edge of
    // 10 at zoom 1.5 is pixel 15 of the preview. The scan below scales its 20-unit square in the
    // same way.
    const QPoint corner =
        pTab->Preview()->mapTo(rig.pDlg.get(), QPoint(int(pCell->rect.left() * dZoom), int(pCell->rect.top() * dZoom)));
    bool bFilled = false;
    for (int y = corner.y(); y < corner.y() + int(20 * dZoom); ++y)
        for (int x = corner.x(); x < corner.x() + int(20 * dZoom); ++x)
            bFilled = bFilled || image.pixelColor(x, y) == QColor(138, 168, 228);
    QVERIFY(bFilled);
}

// Opens the channel editor from the card of a gobo wheel, adds five presets in it and takes its
// picture while it is still open.
void ScrProfileTab::editChannel()
{
    CPatchTabRig rig(1);
    // The pictures are copied before any dialog is built, so they are there when the palettes are
    // filled.
    CopyShippedPictures(rig.folder.path());
    CTestClock clock;
    // The process keeps only a pointer to this local clock, so it has to be taken out again before
    // the test returns.
    SetProcessIoClock(&clock);
    rig.Open();
    rig.pDlg->Tabs()->setCurrentIndex(1);
    CProfileTab *pTab = rig.pDlg->ProfileTab();
    for (int i = 0; i < pTab->Palette()->count(); ++i) {
        // The row is found by its text, so the test does not depend on the order of the palette.
        if (pTab->Palette()->item(i)->text() == QStringLiteral("Gobo wheel")) {
            pTab->Palette()->setCurrentRow(i);
            pTab->OnChannelChanged(pTab->Palette()->item(i));
        }
    }
    pTab->Add();
    clock.Advance(1000);

    QImage image;
    QPoint arrowMiddle;
    int nGobos = 0;
    // The answer has to be in place before the click below, which runs the dialog. The lambda only
    // collects results: QVERIFY returns without a value, which does not fit a lambda that returns
    // int. The checks therefore follow once the dialog has closed.
    rig.prompts.AnswerExec(QString(), [&](QDialog &dialog) {
        auto &edit = static_cast<CEditChannelDlg &>(dialog);
        // One preset from each palette, then back on the gobos.
        nGobos = edit.GoboTab()->List(0)->count();
        PickAndAdd(edit, 2, edit.OtherTab()->List(0), 0);
        PickAndAdd(edit, 0, edit.ColorTab()->ColorList(), 8);
        PickAndAdd(edit, 1, edit.GoboTab()->List(0), 2);
        PickAndAdd(edit, 1, edit.GoboTab()->List(0), 5);
        // The second gobo list is on another page, which is brought to the front for the pick; the
        // first page is put back for the picture.
        edit.GoboTab()->Pages()->setCurrentIndex(1);
        PickAndAdd(edit, 1, edit.GoboTab()->List(1), 0);
        edit.GoboTab()->Pages()->setCurrentIndex(0);
        edit.resize(760, 600);
        image = GdScreenShot(&edit, QStringLiteral("edit-channel"));
        // Read after the resize, as the layout may move the arrow.
        arrowMiddle = edit.Arrow()->mapTo(&edit, edit.Arrow()->rect().center());
        return int(QDialog::Rejected);
    });
    pTab->ChannelsWnd()->Cards()[0]->ParamsButton()->click();
    SetProcessIoClock(nullptr);
    // Row 5 picked above needs at least six gobos. The count also stays 0, and the picture null,
    // if the editor never opened.
    QVERIFY(nGobos >= 7);
    QVERIFY(!image.isNull());
    // The arrow's shaft runs down the middle of its strip.
    QCOMPARE(image.pixelColor(arrowMiddle), QColor(0x7d, 0x95, 0xc4));
}

void ScrProfileTab::presetRowsWhole_data()
{
    // Supplies the nLanguage and screen columns that presetRowsWhole fetches.
    AddTextFitRows({QSize(1280, 800)});
}

// The preset rows of a channel that has presets already, as the editor
// first shows them, before anyone resizes it: every value box shows its
// number whole, and the row's texts are whole and apart.
void ScrProfileTab::presetRowsWhole()
{
    QFETCH(int, nLanguage);
    QFETCH(QSize, screen);
    CPatchTabRig rig(1);
    // Set after the rig is built and before the editor is, so the editor's texts are made in the
    // language of this row.
    SetLanguage(nLanguage);
    CProfileChannel channel;
    channel.nType = 5;
    channel.strName = QStringLiteral("Colors");
    const struct
    {
        const char *pName;
        int nStart;
        int nEnd;
    } ranges[] = {{"Red", 0, 99}, {"Blue", 100, 199}, {"Green", 200, 255}};
    // The three ranges cover 0 to 255 without a gap (100, 100 and 56 values), and each bound fits
    // in an unsigned char. The last one ends in three digits, which the value box must show whole.
    for (const auto &range : ranges) {
        auto *pPreset = new CPreset;
        pPreset->nType = 1;
        pPreset->strName = QString::fromLatin1(range.pName);
        pPreset->ucDmxStart = static_cast<unsigned char>(range.nStart);
        pPreset->ucDmxEnd = static_cast<unsigned char>(range.nEnd);
        pPreset->UpdateDefaultValue();
        channel.presets << pPreset;
    }
    {
        // The inner block destroys the dialog, which was given a pointer to the channel, before
        // the presets are deleted.
        CEditChannelDlg dialog(&channel);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(20);
        // Takes the larger of the set minimum and the layout's hint in each direction: 0 x 0 with
        // a hint of 600 x 400 gives 600 x 400. The editor must be able to shrink to fit the
        // screen.
        const QSize smallest = dialog.minimumSize().expandedTo(dialog.minimumSizeHint());
        QVERIFY(smallest.width() <= screen.width() && smallest.height() <= screen.height());
        const QImage image =
            GdScreenShot(&dialog, QStringLiteral("preset-rows-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(!image.isNull());
        QCOMPARE(dialog.PresetsWnd()->Rows().size(), 3);
        QCOMPARE(dialog.PresetsWnd()->Rows()[2]->EndEdit()->text(), QStringLiteral("255"));
        QWidget *pList = dialog.PresetsWnd();
        // Each helper returns the texts that fail its check, so an empty joined list is a pass and
        // a failure message names every one of them.
        const QStringList cut = CutEditTexts(pList) + CutTexts(pList) + OverlappingTexts(pList);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
    // The channel holds plain pointers to presets made with new, so they are freed here
    // explicitly.
    channel.DeletePresets();
}

QTEST_MAIN(ScrProfileTab)
#include "scr_profiletab.moc"
