#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "widgets/internalmimedata.h"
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
#include "palettelist.h"
#include "uievents.h"
#include "views/assignbeamdlg.h"

// A user makes a new fixture type in the add-fixtures dialog from start to
// end: an eight-cell RGB bar with a dimmer dropped from the palette, its
// beams checked in the beam grid, presets from the colour, gobo and
// preset-kind palettes, saved into the library, opened again and patched
// twice.

namespace {

QListWidgetItem *PaletteItem(CChannelsList *pPalette, const QString &strText)
{
    const QList<QListWidgetItem *> items = pPalette->findItems(strText, Qt::MatchExactly);
    return items.size() == 1 ? items.first() : nullptr;
}

// Drops a palette item's payload on the strip's last card (after it), as
// the palette's own drag does.
Qt::DropAction DropAtTheEnd(CProfileTab *pTab, const QString &strItem)
{
    QListWidgetItem *pItem = PaletteItem(pTab->Palette(), strItem);
    if (!pItem)
        return Qt::IgnoreAction;
    CInternalMimeData data(kChannelDragFormat);
    data.SetBytes(CChannelsList::DragBytes(pItem));
    CProfileChannelsWnd *pStrip = pTab->ChannelsWnd();
    // The cards of the last drop find their places first.
    QCoreApplication::processEvents();
    const QPoint pt =
        pStrip->Cards().isEmpty() ? QPoint(10, 60) : QPoint(pStrip->Cards().last()->geometry().right() - 5, 60);
    return DropHere(pStrip, pt, &data);
}

// A profile's dump without what its file leaves out: a preset keeps its
// parameter range only for the kinds that use one, and a profile read from
// a file ends with an empty mode.
QStringList FileFields(QStringList lines)
{
    static const QRegularExpression param(QStringLiteral(" param=-?\\d+\\.\\.-?\\d+"));
    if (!lines.isEmpty() && lines.last().endsWith(QStringLiteral("(0 channels)")))
        lines.removeLast();
    for (QString &line : lines)
        line.remove(param);
    return lines;
}

QStringList Types(const CProfile &profile)
{
    QStringList types;
    for (const CProfileChannel *pChannel : profile.modes[profile.nCurrentMode])
        types << QString::number(pChannel->nType);
    return types;
}

} // namespace

class TestNewFixtureType : public QObject
{
    Q_OBJECT

private slots:
    void buildSaveOpenAndPatch();
};

void TestNewFixtureType::buildSaveOpenAndPatch()
{
    CPatchTabRig rig(1);
    CTestClock clock;
    SetProcessIoClock(&clock);
    // One gobo picture in the first gobo folder of the program folder.
    const QString strGobos = QDir(rig.folder.path()).filePath(CGoboTab::Folders().first());
    QVERIFY(QDir().mkpath(strGobos));
    QImage gobo(32, 32, QImage::Format_ARGB32);
    gobo.fill(Qt::darkCyan);
    QVERIFY(gobo.save(strGobos + QStringLiteral("/Dots.png")));
    rig.Open();
    rig.pDlg->show();
    CProfileTab *pTab = rig.pDlg->ProfileTab();
    rig.pDlg->Tabs()->setCurrentIndex(1);

    // Eight RGB cells and a dimmer: eight beams, each triple on its own.
    for (int k = 0; k < 8; ++k)
        QCOMPARE(DropAtTheEnd(pTab, QStringLiteral("RGB")), Qt::MoveAction);
    QCOMPARE(DropAtTheEnd(pTab, QStringLiteral("Dimmer")), Qt::MoveAction);
    QVERIFY(g_pEditProfile);
    QStringList expectedTypes;
    for (int k = 0; k < 8; ++k)
        expectedTypes << "25"
                      << "26"
                      << "27";
    expectedTypes << "7";
    QCOMPARE(Types(*g_pEditProfile), expectedTypes);
    QCOMPARE(pTab->BeamNumber()->currentText(), QStringLiteral("8"));
    QCOMPARE(pTab->Cells().size(), 8);
    const CChannelList &channels = g_pEditProfile->modes[0];
    QCOMPARE(channels[21]->baBeams, QByteArray(1, char(7)));
    QVERIFY(channels[24]->baBeams.isEmpty());
    pTab->NameEdit()->setText(QStringLiteral("Bar8"));

    // The beam grid shows the same: accepted as it is.
    QStringList ticks;
    rig.prompts.AnswerExec(QStringLiteral("Assignation"), [&ticks](QDialog &dialog) {
        CAssignBeamWnd *pGrid = static_cast<CAssignBeamDlg &>(dialog).Grid();
        ticks << QString::number(pGrid->BeamCount()) << QString::number(pGrid->ChannelCount());
        return int(QDialog::Accepted);
    });
    pTab->AssignButton()->click();
    QCOMPARE(ticks, QStringList({"8", "25"}));
    QCOMPARE(g_pEditProfile->beams.size(), 8);

    // The dimmer gets a colour, a gobo and a strobe from the three palettes.
    clock.Advance(1000);
    rig.prompts.AnswerExec(QStringLiteral("Dimmer"), [](QDialog &dialog) {
        auto &edit = static_cast<CEditChannelDlg &>(dialog);
        edit.Tabs()->setCurrentIndex(0);
        ClickItem(edit.ColorTab()->CurrentList(), 0);
        edit.Add();
        edit.Tabs()->setCurrentIndex(1);
        ClickItem(edit.GoboTab()->List(0), 0);
        edit.Add();
        edit.Tabs()->setCurrentIndex(2);
        QListWidget *pBeam = edit.OtherTab()->List(0);
        ClickItem(pBeam, RowNamed(pBeam, QStringLiteral("Strob")));
        edit.Add();
        return int(QDialog::Accepted);
    });
    pTab->ChannelsWnd()->Cards()[24]->ParamsButton()->click();
    SetProcessIoClock(nullptr);
    const CProfileChannel *pDimmer = g_pEditProfile->modes[0][24];
    // After the dimmer's own full-range preset: kind, name, picture.
    QStringList presets;
    for (const CPreset *pPreset : pDimmer->presets)
        presets << QStringLiteral("%1 %2 %3")
                       .arg(pPreset->nType)
                       .arg(pPreset->strName, QFileInfo(pPreset->strIcon).fileName());
    QCOMPARE(presets, QStringList({"4 Dimmer Dimmer.png", "1 Color ", "7 Dots Dots.png", "21 Strob ShutterStrob.png"}));

    // Saved into the library and opened again: the same profile.
    const QString strPath = rig.LibraryPath(QStringLiteral("Acme/Bar8.vxp"));
    QVERIFY(QDir().mkpath(QFileInfo(strPath).path()));
    rig.prompts.AnswerSaveFileName(QStringLiteral("Save profile"), strPath);
    rig.pDlg->SaveAction()->trigger();
    QVERIFY(QFileInfo::exists(strPath));
    const QStringList saved = DumpProfile(*g_pEditProfile);
    // Just saved: Open asks nothing about it.
    rig.prompts.AnswerOpenFileName(QStringLiteral("Open profile"), strPath);
    const qsizetype nAsked = rig.prompts.Questions().size();
    rig.pDlg->OpenAction()->trigger();
    QCOMPARE(rig.prompts.Questions().size(), nAsked + 1);
    QCOMPARE(rig.prompts.Questions().last().eKind, EPromptKind::OpenFileName);
    QVERIFY(g_pEditProfile);
    QCOMPARE(FileFields(DumpProfile(*g_pEditProfile)), FileFields(saved));
    QCOMPARE(pTab->NameEdit()->text(), QStringLiteral("Bar8"));
    QCOMPARE(pTab->BeamNumber()->currentText(), QStringLiteral("8"));
    QCOMPARE(pTab->ChannelsWnd()->Cards().size(), 25);

    // Patched twice on the patch tab: two items of 25 channels, eight beams.
    rig.pDlg->Tabs()->setCurrentIndex(0);
    QCOMPARE(rig.pTab->NameEdit()->text(), QStringLiteral("Bar8"));
    rig.pTab->OnPatch();
    rig.pTab->OnPatch();
    const QList<CPatchItem *> &items = rig.pTab->PatchItems();
    QCOMPARE(items.size(), 2);
    for (const CPatchItem *pItem : items) {
        QCOMPARE(pItem->pProfile, g_pEditProfile);
        QCOMPARE(pItem->pProfile->GetBeamCount(), 8);
    }
    QCOMPARE(rig.Places(), QStringList({"1:1-25", "1:26-50"}));
    QCOMPARE(rig.prompts.UnusedAnswers(), 0);
}

QTEST_MAIN(TestNewFixtureType)
#include "tst_newfixturetype.moc"
