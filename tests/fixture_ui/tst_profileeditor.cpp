/*
 * Walks one profile through the dialog's widgets in a single long test, where each stage needs the
 * result of the one before. The drops fill g_pEditProfile, the preset dialog adds to its last
 * channel, the save writes it to disk, and the reopened profile is then patched. Dialogs that
 * would wait for a user take their answers from rig.prompts, so an answer has to be queued before
 * the action that asks for it. Text dumps of the saved file serve as the reference for the
 * reopened and the patched profiles.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

#include "app/widgets/internalmimedata.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/editchanneldlg.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/presettabs.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profiletab.h"
#include "io/ioclock.h"
#include "model/patch/patchrecords.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "patchtabrig.h"
#include "profiledump.h"
#include "testclock.h"
#include "uievents.h"

// A new fixture type made the way a user makes one in the add-fixtures
// dialog: channels dropped from the palette, presets from the three preset
// palettes, saved into the library, opened again and patched.
class TestProfileEditor : public QObject
{
    Q_OBJECT

private slots:
    void buildSaveReopenAndPatch();
};

namespace {

// Gives the first row with exactly this text, or -1, which the caller has to check before it asks
// for the item.
int PaletteRow(const CChannelsList *pPalette, const QString &strText)
{
    for (int i = 0; i < pPalette->count(); ++i)
        if (pPalette->item(i)->text() == strText)
            return i;
    return -1;
}

void DropAtTheEnd(CProfileTab *pTab, const QString &strItem)
{
    const int nRow = PaletteRow(pTab->Palette(), strItem);
    QVERIFY(nRow >= 0);
    auto pData = std::make_unique<CInternalMimeData>(kChannelDragFormat);
    pData->SetBytes(CChannelsList::DragBytes(pTab->Palette()->item(nRow)));
    CProfileChannelsWnd *pStrip = pTab->ChannelsWnd();
    // The drop point is computed from the width, so the strip needs its size first. It grows with
    // its size hint, and 5 pixels from the right edge stays behind the cards already there; at the
    // minimum width of 200 that is x = 195.
    ResizeNow(pStrip, QSize(qMax(pStrip->sizeHint().width(), 200), 300));
    // The drop gets a plain pointer, and pData keeps ownership until the helper returns.
    QCOMPARE(DropHere(pStrip, QPoint(pStrip->width() - 5, 60), pData.get()), Qt::MoveAction);
}

void PickAndAdd(CEditChannelDlg &dialog, int nTab, QListWidget *pList, int nRow)
{
    dialog.Tabs()->setCurrentIndex(nTab);
    pList->setCurrentRow(nRow);
    // Setting the current row from code does not emit itemClicked, so the click is signalled by
    // hand, after the row is current.
    emit pList->itemClicked(pList->item(nRow));
    dialog.Action(CEditChannelDlg::kAdd)->trigger();
}

} // namespace

void TestProfileEditor::buildSaveReopenAndPatch()
{
    CPatchTabRig rig(1);
    // The image is in place before the dialog opens, so that the gobo palette has a Star entry to
    // pick.
    QImage gobo(16, 16, QImage::Format_ARGB32);
    gobo.fill(Qt::white);
    QVERIFY(QDir().mkpath(rig.folder.filePath(QStringLiteral("System/Gobos"))));
    QVERIFY(gobo.save(rig.folder.filePath(QStringLiteral("System/Gobos/Star.png"))));
    CTestClock clock;
    SetProcessIoClock(&clock);
    rig.Open();
    // Page 1 holds the profile editor and page 0 the patch tab.
    rig.pDlg->Tabs()->setCurrentIndex(1);
    CProfileTab *pTab = rig.pDlg->ProfileTab();

    // Eight RGB groups and a Dimmer: eight beams, one triple each.
    for (int i = 0; i < 8; ++i)
        DropAtTheEnd(pTab, QStringLiteral("RGB"));
    // Dropped last, the Dimmer lands behind 8 * 3 channels, at index 24.
    DropAtTheEnd(pTab, QStringLiteral("Dimmer"));
    QVERIFY(g_pEditProfile);
    const CChannelList &channels = g_pEditProfile->modes[0];
    QCOMPARE(channels.size(), 25);
    QCOMPARE(pTab->BeamNumber()->currentText(), QStringLiteral("8"));
    for (int k = 0; k < 8; ++k) {
        for (int c = 0; c < 3; ++c) {
            // For k = 2 and c = 1 this is channel 7: type 26, on beam 2.
            QCOMPARE(channels[3 * k + c]->nType, 25 + c);
            QCOMPARE(channels[3 * k + c]->baBeams, QByteArray(1, char(k)));
        }
    }
    QVERIFY(channels[24]->baBeams.isEmpty());

    // Presets for the Dimmer from the colour, gobo and preset-kind palettes.
    clock.Advance(1000);
    // The click below opens a modal dialog and returns only when it is finished, so the steps to
    // run inside it are queued beforehand.
    rig.prompts.AnswerExec(QString(), [](QDialog &dialog) {
        auto &edit = static_cast<CEditChannelDlg &>(dialog);
        PickAndAdd(edit, 0, edit.ColorTab()->ColorList(), 6);
        PickAndAdd(edit, 1, edit.GoboTab()->List(0), 0);
        PickAndAdd(edit, 2, edit.OtherTab()->List(0), 3);
        return int(QDialog::Accepted);
    });
    pTab->ChannelsWnd()->Cards()[24]->ParamsButton()->click();
    // The steps from here on run without the test clock.
    SetProcessIoClock(nullptr);
    QStringList presets;
    for (const CPreset *pPreset : g_pEditProfile->modes[0][24]->presets)
        presets << QStringLiteral("%1 %2").arg(pPreset->nType).arg(pPreset->strName);
    // Three picks give four presets, because the channel already had its own "4 Dimmer" in front.
    QCOMPARE(presets, QStringList({"4 Dimmer", "1 Color", "7 Star", "21 Strob"}));

    // Saved into the library and opened again: the same profile.
    pTab->NameEdit()->setText(QStringLiteral("Bar 8"));
    const QString strPath = rig.LibraryPath(QStringLiteral("Bar8.vxp"));
    rig.prompts.AnswerSaveFileName(QStringLiteral("Save profile"), strPath);
    rig.pDlg->SaveAction()->trigger();
    QVERIFY(QFileInfo::exists(strPath));
    // The reference is read from the file, not from memory, so the comparisons below cover what
    // was really written.
    const QStringList saved = DumpProfile(CProfile(strPath));
    rig.prompts.AnswerMessage(QStringLiteral("DMX Zinto"), QMessageBox::Discard);
    rig.prompts.AnswerOpenFileName(QStringLiteral("Open profile"), strPath);
    rig.pDlg->OpenAction()->trigger();
    QVERIFY(g_pEditProfile);
    // Profiles keep their path relative to the library.
    QCOMPARE(g_pEditProfile->strFilePath, QStringLiteral("Bar8.vxp"));
    // Equal dumps alone would also hold if the save had lost something, so fixed numbers are
    // checked after this.
    QCOMPARE(DumpProfile(*g_pEditProfile), saved);
    // What was built came back: the channels, the beams and the presets.
    QCOMPARE(g_pEditProfile->GetNbChannel(), 25);
    QCOMPARE(g_pEditProfile->GetBeamCount(), 8);
    QStringList reread;
    for (const CPreset *pPreset : g_pEditProfile->modes[0][24]->presets)
        reread << QStringLiteral("%1 %2").arg(pPreset->nType).arg(pPreset->strName);
    QCOMPARE(reread, presets);

    // Patched twice from the patch tab.
    rig.pDlg->Tabs()->setCurrentIndex(0);
    CPatchTab *pPatch = rig.pTab;
    // In list mode 0 the patch button takes the edited profile, not one picked in the library
    // list.
    QTest::mouseClick(pPatch->CurrentRadio(), Qt::LeftButton);
    QCOMPARE(pPatch->ListMode(), 0);
    QVERIFY(pPatch->PatchButton()->isEnabled());
    QTest::mouseClick(pPatch->PatchButton(), Qt::LeftButton);
    // The second click must find the next free place: 25 channels from 1 to 25, then from 26 to
    // 50.
    QTest::mouseClick(pPatch->PatchButton(), Qt::LeftButton);
    QCOMPARE(pPatch->PatchItems().size(), 2);
    for (const CPatchItem *pItem : pPatch->PatchItems()) {
        // Each item is checked through its own profile pointer, whichever object that is.
        QCOMPARE(pItem->pProfile->GetNbChannel(), 25);
        QCOMPARE(pItem->pProfile->GetBeamCount(), 8);
        QCOMPARE(DumpProfile(*pItem->pProfile), saved);
    }
    QCOMPARE(rig.Places(), QStringList({"1:1-25", "1:26-50"}));
    // An answer left over would mean that an expected dialog never appeared.
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

QTEST_MAIN(TestProfileEditor)
#include "tst_profileeditor.moc"
