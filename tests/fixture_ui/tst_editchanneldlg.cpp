/*
 * Exercises the channel preset editor with simulated clicks, keys and triggered commands, then
 * compares the result with compact text and flag lists. The helpers build a channel with presets,
 * a dialog opens on it, and the checks read the dialog's own copy through Channel(), with the
 * source channel compared where it must stay untouched. The last two tests instead start from the
 * profile tab: a scripted answer plays the part of the user inside the modal dialog, and the
 * global edit profile shows what came back. The program folder, the translation table and the I/O
 * clock are process-wide, so the fixtures set them before any window that depends on them is
 * built.
 */
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

#include "fixture_ui/channelslist.h"
#include "fixture_ui/editchanneldlg.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/presettabs.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profilepresetswnd.h"
#include "fixture_ui/profiletab.h"
#include "io/ioclock.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "patchtabrig.h"
#include "scriptedprompts.h"
#include "testclock.h"
#include "palettelist.h"
#include "uievents.h"

// The channel preset editor on a copy of a channel: which palette it opens
// on, what its five commands do and when they are enabled, and how the
// profile tab hands the result back to the channel strip.

namespace {

// Start and end are narrowed to unsigned char, so they must lie in 0..255; 256 would silently
// become 0. UpdateDefaultValue() takes no arguments and can work only from what the preset already
// holds, so it comes after the range.
CPreset *NewPreset(int nType, const QString &strName, int nStart, int nEnd, bool bDefault = false)
{
    auto *pPreset = new CPreset;
    pPreset->nType = nType;
    pPreset->strName = strName;
    pPreset->ucDmxStart = (unsigned char)nStart;
    pPreset->ucDmxEnd = (unsigned char)nEnd;
    pPreset->bDefaultPreset = bDefault;
    pPreset->UpdateDefaultValue();
    return pPreset;
}

// The preset pointers go into the channel as they are, without being cloned. Tests declare the
// returned owner before the dialog, so the channel outlives the dialog opened on it.
std::unique_ptr<CProfileChannel> NewChannel(int nType, const QString &strName, const QList<CPreset *> &presets = {})
{
    auto pChannel = std::make_unique<CProfileChannel>();
    pChannel->nType = nType;
    pChannel->strName = strName;
    pChannel->presets = presets;
    return pChannel;
}

// Gives one entry per preset in channel order, with a star on the default one: "Dim:0-99*
// Open:100-255". The type is not part of the text, so a test that changes types has to compare
// nType separately. Names must not contain markers such as %2, because the chained arg() calls
// would replace them too.
QString Presets(const CProfileChannel &channel)
{
    QStringList list;
    for (const CPreset *p : channel.presets)
        list << QStringLiteral("%1:%2-%3%4")
                    .arg(p->strName)
                    .arg(p->ucDmxStart)
                    .arg(p->ucDmxEnd)
                    .arg(p->bDefaultPreset ? QStringLiteral("*") : QString());
    return list.join(QLatin1Char(' '));
}

// A press and release on a preset row's swatch, where the row lets the
// press through to the list.
void ClickPreset(CEditChannelDlg &dialog, int nIndex)
{
    // Rows are indexed like the channel's presets, not by their place on screen, where the last
    // preset is on top.
    CProfilePresetCtrl *pRow = dialog.PresetsWnd()->Rows().at(nIndex);
    Press(pRow, QPoint(10, CProfilePresetCtrl::kHeight / 2));
    Release(pRow, QPoint(10, CProfilePresetCtrl::kHeight / 2));
}

// The flags follow the order of EAction, with Copy fourth and Paste last. The loop needs the
// enumerators from kAdd to kPaste to be contiguous; a command inserted between them shifts every
// expected list in this file.
QList<bool> Enabled(const CEditChannelDlg &dialog)
{
    QList<bool> states;
    for (int i = CEditChannelDlg::kAdd; i <= CEditChannelDlg::kPaste; ++i)
        states << dialog.Action(CEditChannelDlg::EAction(i))->isEnabled();
    return states;
}

// The add-fixtures dialog's profile tab holding one channel made from a
// palette item, with the clock past the channel buttons' guard.
struct SProfileTabWithChannel
{
    explicit SProfileTabWithChannel(const QString &strItem)
    {
        // Installed before the rig opens its dialog, so that code asking for the process clock
        // during opening already gets the test clock.
        SetProcessIoClock(&clock);
        rig.Open();
        pTab = rig.pDlg->ProfileTab();
        for (int i = 0; i < pTab->Palette()->count(); ++i) {
            if (pTab->Palette()->item(i)->text() == strItem) {
                pTab->Palette()->setCurrentRow(i);
                // Called directly because setCurrentRow() reports no change when the row is
                // already current; this way the handler runs in both cases.
                pTab->OnChannelChanged(pTab->Palette()->item(i));
            }
        }
        pTab->Add();
        clock.Advance(1000);
    }
    // Members are destroyed after this body, the clock before the rig. Clearing the pointer here
    // keeps the rig's teardown from reaching a destroyed clock.
    ~SProfileTabWithChannel() { SetProcessIoClock(nullptr); }

    CPatchTabRig rig{1};
    CTestClock clock;
    CProfileTab *pTab = nullptr;
};

} // namespace

class TestEditChannelDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPage_data();
    void firstPage();
    void removeAndUpdateNeedAPaletteItem();
    void addShowsTheNewRow_data();
    void addShowsTheNewRow();
    void addAfterTheSelectedPreset();
    void pastedDefaultPresetIsNeverDefault();
    void refusedPasteKeepsThePresets();
    void removeKeepsCopyEnabled();
    void enterDoesNotClose();
    void arrowFillsItsHeight();
    void cancelLeavesTheProfileChannel();
    void okPutsTheCopyInTheProfile();

private:
    // Held by pointer so that each test row gets a fresh script and the profile tab tests can drop
    // it early, since their rig carries its own prompts.
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<QTemporaryDir> m_pFolder;
};

void TestEditChannelDlg::initTestCase()
{
    // The tests compare captions and messages as text, so the table and the language are fixed
    // before any dialog is built.
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

// Runs before each test row. The row gets an empty program folder of its own holding a single gobo
// image, so the result does not depend on files installed on the machine.
void TestEditChannelDlg::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pFolder->isValid());
    CProgramFolder::Set(m_pFolder->path());
    QVERIFY(QDir().mkpath(m_pFolder->filePath(QStringLiteral("System/Gobos"))));
    QImage gobo(16, 16, QImage::Format_ARGB32);
    gobo.fill(Qt::white);
    QVERIFY(gobo.save(m_pFolder->filePath(QStringLiteral("System/Gobos/Star.png"))));
}

// An answer that was scripted but never asked for fails the row. The pointer is null after the
// profile tab tests, hence the guard. The program folder is unset before its directory is deleted,
// so the path never names a folder that is gone.
void TestEditChannelDlg::cleanup()
{
    if (m_pPrompts)
        QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    CProgramFolder::Set(QString());
    m_pFolder.reset();
    m_pPrompts.reset();
}

void TestEditChannelDlg::firstPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<bool>("addEnabled");
    // The channel type picks the page: 8 gives page 1 and 5 gives page 0, while 7 and 0 both land
    // on page 2.
    QTest::newRow("gobo wheel") << 8 << 1 << "Gobos" << false;
    QTest::newRow("colour wheel") << 5 << 0 << "Colors" << true;
    QTest::newRow("dimmer") << 7 << 2 << "Other" << false;
    QTest::newRow("pan") << 0 << 2 << "Other" << false;
}

void TestEditChannelDlg::firstPage()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, pageText);
    QFETCH(bool, addEnabled);
    const auto pChannel = NewChannel(type, QStringLiteral("Wheel 1"));
    CEditChannelDlg dialog(pChannel.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wheel 1"));
    QVERIFY(dialog.windowFlags() & Qt::Tool);
    QCOMPARE(dialog.minimumSize(), QSize(680, 576));
    QCOMPARE(dialog.Tabs()->currentIndex(), page);
    QCOMPARE(dialog.Tabs()->tabText(page), pageText);
    QCOMPARE(dialog.Tabs()->width(), 400);
    QListWidget *pExpected = page == 0   ? static_cast<QListWidget *>(dialog.ColorTab()->ColorList())
                             : page == 1 ? dialog.GoboTab()->List(0)
                                         : dialog.OtherTab()->List(0);
    QCOMPARE(dialog.CurrentList(), pExpected);
    // The colour list starts with its first swatch current; the other
    // palettes start without a current item.
    QCOMPARE(Enabled(dialog), (QList<bool>{addEnabled, false, false, false, false}));
    QCOMPARE(dialog.Channel()->nType, type);
    // The dialog must work on a separate object, otherwise Cancel would have nothing to go back
    // to.
    QVERIFY(dialog.Channel() != pChannel.get());
    // A null override cursor means that any busy cursor set while the dialog was built has been
    // restored.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestEditChannelDlg::removeAndUpdateNeedAPaletteItem()
{
    const auto pChannel =
        NewChannel(7, QStringLiteral("Dimmer"),
                   {NewPreset(4, QStringLiteral("Dim"), 0, 127), NewPreset(0, QStringLiteral("Open"), 128, 255)});
    CEditChannelDlg dialog(pChannel.get());
    ClickPreset(dialog, 1);
    QCOMPARE(dialog.SelectedPreset(), 1);
    // A preset without a palette item: only Copy.
    QCOMPARE(Enabled(dialog), (QList<bool>{false, false, false, true, false}));
    // Both commands are disabled at this point, so triggering them must change neither the range
    // text nor the type, which is compared on its own below.
    dialog.Action(CEditChannelDlg::kUpdate)->trigger();
    dialog.Action(CEditChannelDlg::kRemove)->trigger();
    QCOMPARE(Presets(*dialog.Channel()), QStringLiteral("Dim:0-127 Open:128-255"));
    QCOMPARE(dialog.Channel()->presets[1]->nType, 0);

    // "Zoom" on the Beam page: Update retypes the selected preset and
    // keeps its name and range.
    QListWidget *pBeam = dialog.OtherTab()->List(0);
    ClickItem(pBeam, RowNamed(pBeam, QStringLiteral("Zoom")));
    // With a palette item and a selected preset both present, everything but Paste is available;
    // Paste still waits for a first Copy.
    QCOMPARE(Enabled(dialog), (QList<bool>{true, true, true, true, false}));
    dialog.Action(CEditChannelDlg::kUpdate)->trigger();
    const CPreset *pUpdated = dialog.Channel()->presets[1];
    QCOMPARE(pUpdated->nType, 15);
    QCOMPARE(pUpdated->strIcon, QStringLiteral("System/Presets/Zoom/Zoom.png"));
    QCOMPARE(Presets(*dialog.Channel()), QStringLiteral("Dim:0-127 Open:128-255"));

    // Another page without a current item takes the palette item away.
    dialog.OtherTab()->Pages()->setCurrentIndex(2);
    QCOMPARE(Enabled(dialog), (QList<bool>{false, false, false, true, false}));
    // The colour page has a current swatch without any click, so switching to it is enough to
    // bring Add, Update and Remove back.
    dialog.Tabs()->setCurrentIndex(0);
    QCOMPARE(dialog.CurrentList(), dialog.ColorTab()->ColorList());
    QCOMPARE(Enabled(dialog), (QList<bool>{true, true, true, true, false}));
    // The channel the dialog was opened on is untouched.
    QCOMPARE(pChannel->presets[1]->nType, 0);
}

void TestEditChannelDlg::addShowsTheNewRow_data()
{
    // The list draws the last preset on top; the new row must come into
    // view wherever the list was scrolled and wherever the row lands.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("scrolledToBottom");
    QTest::addColumn<int>("expectedIndex");
    // A selection of -1 means no preset is selected, so the new one goes to the end, index 10
    // after the ten existing ones. That row is drawn at the top, out of view when the list is at
    // the bottom. Index 1 is the opposite case: it is drawn near the bottom while the list shows
    // the top.
    QTest::newRow("appended, list at the bottom") << -1 << true << 10;
    QTest::newRow("appended, list at the top") << -1 << false << 10;
    QTest::newRow("after the first preset, list at the top") << 0 << false << 1;
}

void TestEditChannelDlg::addShowsTheNewRow()
{
    QFETCH(int, selected);
    QFETCH(bool, scrolledToBottom);
    QFETCH(int, expectedIndex);
    QList<CPreset *> presets;
    // P0 covers 0..9, P1 10..19 and so on up to P9, which leaves 100..255 free at the end.
    for (int i = 0; i < 10; ++i)
        presets << NewPreset(0, QStringLiteral("P%1").arg(i), i * 10, i * 10 + 9);
    const auto pChannel = NewChannel(7, QStringLiteral("Dimmer"), presets);
    CEditChannelDlg dialog(pChannel.get());
    dialog.resize(680, 576);
    dialog.show();
    // Scroll ranges and row positions are only meaningful once the window is laid out and on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (selected >= 0)
        ClickPreset(dialog, selected);
    QScrollBar *pBar = dialog.PresetArea()->verticalScrollBar();
    // If all rows fitted, each would be visible anyway and the test would prove nothing.
    QVERIFY(pBar->maximum() > 0);
    // Set after the row click, so nothing that click does to the scroll position can alter the
    // starting point.
    pBar->setValue(scrolledToBottom ? pBar->maximum() : 0);

    QListWidget *pBeam = dialog.OtherTab()->List(0);
    ClickItem(pBeam, RowNamed(pBeam, QStringLiteral("Shutter open")));
    // Choosing a palette item must leave the preset selection alone, because Add uses that
    // selection to decide where to insert.
    QCOMPARE(dialog.SelectedPreset(), selected);
    dialog.Action(CEditChannelDlg::kAdd)->trigger();
    QCOMPARE(dialog.Channel()->presets.size(), 11);
    const CPreset *pAdded = dialog.Channel()->presets[expectedIndex];
    QCOMPARE(pAdded->strName, QStringLiteral("Shutter open"));
    QCOMPARE(pAdded->nType, 19);
    if (selected < 0) {
        // Appended after P9 (90..99): it takes the rest of the range.
        QCOMPARE(int(pAdded->ucDmxStart), 100);
        QCOMPARE(int(pAdded->ucDmxEnd), 255);
    }
    QCOMPARE(dialog.SelectedPreset(), expectedIndex);

    CProfilePresetCtrl *pRow = dialog.PresetsWnd()->Rows()[expectedIndex];
    QCOMPARE(pRow->Preset(), pAdded);
    QWidget *pViewport = dialog.PresetArea()->viewport();
    // The row's corner is mapped into viewport coordinates and the whole rectangle must fit, so a
    // row that is only partly visible fails.
    const QRect shown(pRow->mapTo(pViewport, QPoint(0, 0)), pRow->size());
    QVERIFY2(pViewport->rect().contains(shown), qPrintable(QStringLiteral("row at %1..%2, viewport height %3")
                                                               .arg(shown.top())
                                                               .arg(shown.bottom())
                                                               .arg(pViewport->height())));
}

void TestEditChannelDlg::addAfterTheSelectedPreset()
{
    const auto pChannel =
        NewChannel(5, QStringLiteral("Colors"),
                   {NewPreset(1, QStringLiteral("Red"), 0, 99), NewPreset(1, QStringLiteral("Blue"), 100, 255)});
    CEditChannelDlg dialog(pChannel.get());
    ClickPreset(dialog, 0);
    CColorsList *pColors = dialog.ColorTab()->ColorList();
    ClickItem(pColors, 12);
    // The swatch colour is stored as an integer in the item's data. fromRgb() ignores the alpha
    // bits, so the expected colour is opaque.
    const QColor swatch = QColor::fromRgb(QRgb(pColors->item(12)->data(kRolePresetColor).toInt()));
    dialog.Add();
    QCOMPARE(dialog.Channel()->presets.size(), 3);
    const CPreset *pAdded = dialog.Channel()->presets[1];
    QCOMPARE(pAdded->nType, 1);
    QCOMPARE(pAdded->color, swatch);
    QCOMPARE(dialog.SelectedPreset(), 1);
    // The row at the new index must show the very object stored in the channel, which keeps the
    // rows and the presets in step after an insertion in the middle.
    QCOMPARE(dialog.PresetsWnd()->Rows()[1]->Preset(), pAdded);
}

void TestEditChannelDlg::pastedDefaultPresetIsNeverDefault()
{
    const auto pChannel =
        NewChannel(7, QStringLiteral("Dimmer"),
                   {NewPreset(4, QStringLiteral("Dim"), 0, 99, true), NewPreset(0, QStringLiteral("Open"), 100, 255)});
    CEditChannelDlg dialog(pChannel.get());
    ClickPreset(dialog, 0);
    dialog.Action(CEditChannelDlg::kCopy)->trigger();
    QVERIFY(dialog.ClipboardPreset());
    // The clipboard copy still carries the default flag, so it is Paste that has to clear it;
    // otherwise the channel would end up with two defaults.
    QVERIFY(dialog.ClipboardPreset()->bDefaultPreset);
    QCOMPARE(Enabled(dialog).last(), true);
    dialog.Action(CEditChannelDlg::kPaste)->trigger();
    QCOMPARE(dialog.Channel()->presets.size(), 3);
    QCOMPARE(dialog.Channel()->presets[0]->bDefaultPreset, true);
    QCOMPARE(dialog.Channel()->presets[1]->strName, QStringLiteral("Dim"));
    QCOMPARE(dialog.Channel()->presets[1]->bDefaultPreset, false);
    // The pasted row is the selected one, for the dialog as for the rows.
    QCOMPARE(dialog.SelectedPreset(), 1);
    QVERIFY(dialog.PresetsWnd()->Rows()[1]->IsSelected());
    QVERIFY(!dialog.PresetsWnd()->Rows()[0]->IsSelected());
    // The clipboard keeps its preset: a second paste lands after the first.
    dialog.Paste();
    // The second paste follows the selected index 1 and lands at 2, giving Dim, Dim, Dim, Open
    // with the flag on the first alone.
    QCOMPARE(dialog.Channel()->presets.size(), 4);
    QCOMPARE(dialog.Channel()->presets[2]->strName, QStringLiteral("Dim"));
    QCOMPARE(dialog.Channel()->presets[2]->bDefaultPreset, false);
    QCOMPARE(dialog.SelectedPreset(), 2);
    QCOMPARE(dialog.Channel()->presets.last()->strName, QStringLiteral("Open"));
}

void TestEditChannelDlg::refusedPasteKeepsThePresets()
{
    // The last preset holds only 255: nothing can be appended.
    const auto pChannel =
        NewChannel(7, QStringLiteral("Dimmer"),
                   {NewPreset(0, QStringLiteral("Low"), 0, 254), NewPreset(0, QStringLiteral("Top"), 255, 255)});
    CEditChannelDlg dialog(pChannel.get());
    ClickPreset(dialog, 0);
    dialog.Copy();
    // A point outside the rows clears the selection in the list, and the call after it tells the
    // dialog the same. With nothing selected, Paste tries to append after "Top", which already
    // ends at 255.
    dialog.PresetsWnd()->SelectAt(QPoint(-5, -5));
    dialog.OnSelPresetCtrlChanged(-1);
    // Queued before Paste(), because the message box asks for its answer while Paste() is still
    // running.
    m_pPrompts->AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
    dialog.Paste();
    QCOMPARE(m_pPrompts->Questions().size(), 1);
    QCOMPARE(m_pPrompts->Questions()[0].strText, QStringLiteral("Cannot insert preset"));
    QCOMPARE(Presets(*dialog.Channel()), QStringLiteral("Low:0-254 Top:255-255"));
    QCOMPARE(dialog.PresetsWnd()->Rows().size(), 2);
    QCOMPARE(dialog.SelectedPreset(), -1);
}

void TestEditChannelDlg::removeKeepsCopyEnabled()
{
    const auto pChannel =
        NewChannel(7, QStringLiteral("Dimmer"),
                   {NewPreset(0, QStringLiteral("A"), 0, 99), NewPreset(0, QStringLiteral("B"), 100, 255)});
    CEditChannelDlg dialog(pChannel.get());
    QListWidget *pBeam = dialog.OtherTab()->List(0);
    ClickItem(pBeam, 0);
    ClickPreset(dialog, 0);
    dialog.Action(CEditChannelDlg::kRemove)->trigger();
    // Carries out pending deleteLater() requests now, as a running event loop would, so the checks
    // below also hold once deferred deletions are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Presets(*dialog.Channel()), QStringLiteral("B:100-255"));
    QCOMPARE(dialog.SelectedPreset(), -1);
    // Add stays enabled because the palette item is still current, while Update and Remove have
    // lost their preset. Copy remains enabled with no selection, so it has to cope with that
    // itself, as the next step checks.
    QCOMPARE(Enabled(dialog), (QList<bool>{true, false, false, true, false}));
    // Nothing is selected: Copy does nothing.
    dialog.Action(CEditChannelDlg::kCopy)->trigger();
    QVERIFY(!dialog.ClipboardPreset());
    QVERIFY(!dialog.Action(CEditChannelDlg::kPaste)->isEnabled());
}

void TestEditChannelDlg::enterDoesNotClose()
{
    const auto pChannel = NewChannel(7, QStringLiteral("Dimmer"), {NewPreset(0, QStringLiteral("A"), 0, 255)});
    CEditChannelDlg dialog(pChannel.get());
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QDialog passes Enter to its default button, so neither button may hold that role once the
    // dialog is shown.
    QVERIFY(!dialog.OkButton()->isDefault());
    QVERIFY(!dialog.CancelButton()->isDefault());
    QLineEdit *pName = dialog.PresetsWnd()->Rows()[0]->NameEdit();
    pName->setFocus();
    // Return goes to a name field first, where a user would finish a name, and Enter then goes
    // straight to the dialog, covering both routes.
    QTest::keyClick(pName, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(accepted.size(), 0);
    QCOMPARE(rejected.size(), 0);
    // Shows that the spy does record a real acceptance, so the zero counts above mean something.
    dialog.OkButton()->click();
    QCOMPARE(accepted.size(), 1);
}

void TestEditChannelDlg::arrowFillsItsHeight()
{
    CArrowWnd arrow;
    arrow.resize(40, 300);
    QCOMPARE(arrow.width(), 40);
    // grab() renders the widget without showing it. The sample points assume one image pixel per
    // widget pixel; x = 20 is the middle of the 40 pixel width.
    const QImage image = arrow.grab().toImage();
    const QColor shaft(0x7d, 0x95, 0xc4);
    // Head at the top, shaft all the way down, foot on the last rows.
    QCOMPARE(image.pixelColor(20, 12), shaft);
    QCOMPARE(image.pixelColor(20, 150), shaft);
    QCOMPARE(image.pixelColor(20, 290), shaft);
    QCOMPARE(image.pixelColor(14, 297), shaft);
    QVERIFY(image.pixelColor(10, 150) != shaft);
}

void TestEditChannelDlg::cancelLeavesTheProfileChannel()
{
    // Releases the script from init() before the rig, with its own prompts, is built.
    m_pPrompts.reset();
    SProfileTabWithChannel tab(QStringLiteral("Dimmer"));
    CProfileChannel *pOld = g_pEditProfile->modes[0][0];
    // Taken as text beforehand, since pOld would also show any edit made in place and could not
    // serve as its own reference.
    const QString strBefore = Presets(*pOld);
    // Must be registered before the click that opens the editor. The callback acts on the dialog
    // and its return value becomes the dialog's result. The cast inside is unchecked, so the next
    // dialog executed has to be the channel editor.
    tab.rig.prompts.AnswerExec(QString(), [](QDialog &dialog) {
        auto &edit = static_cast<CEditChannelDlg &>(dialog);
        QListWidget *pBeam = edit.OtherTab()->List(0);
        ClickItem(pBeam, RowNamed(pBeam, QStringLiteral("Strob")));
        edit.Add();
        edit.Add();
        // Two additions and a removal make sure the copy really differs from the original when it
        // is rejected.
        ClickPreset(edit, 0);
        edit.Remove();
        return int(QDialog::Rejected);
    });
    tab.pTab->ChannelsWnd()->Cards()[0]->ParamsButton()->click();
    // The same address and the same text together show that the channel was neither replaced nor
    // edited.
    QCOMPARE(g_pEditProfile->modes[0][0], pOld);
    QCOMPARE(Presets(*pOld), strBefore);
    QCOMPARE(tab.pTab->ChannelsWnd()->Cards()[0]->Channel(), pOld);
}

void TestEditChannelDlg::okPutsTheCopyInTheProfile()
{
    m_pPrompts.reset();
    SProfileTabWithChannel tab(QStringLiteral("Gobo wheel"));
    QString strSeenPage;
    tab.rig.prompts.AnswerExec(QString(), [&strSeenPage](QDialog &dialog) {
        auto &edit = static_cast<CEditChannelDlg &>(dialog);
        // Only recorded here and compared after the click: QCOMPARE leaves with a plain return,
        // which a lambda returning int cannot contain.
        strSeenPage = edit.Tabs()->tabText(edit.Tabs()->currentIndex());
        QListWidget *pRotation = edit.OtherTab()->List(1);
        // Both switches precede the click because the commands take their item from the page in
        // front.
        edit.Tabs()->setCurrentIndex(2);
        edit.OtherTab()->Pages()->setCurrentIndex(1);
        ClickItem(pRotation, RowNamed(pRotation, QStringLiteral("Clockwise Gobo Rotation")));
        edit.Add();
        return int(QDialog::Accepted);
    });
    CProfileChannel *pOld = g_pEditProfile->modes[0][0];
    tab.pTab->ChannelsWnd()->Cards()[0]->ParamsButton()->click();
    QCOMPARE(strSeenPage, QStringLiteral("Gobos"));
    CProfileChannel *pNew = g_pEditProfile->modes[0][0];
    // After OK the old pointer is used only as an address to compare and is not dereferenced.
    QVERIFY(pNew != pOld);
    QCOMPARE(pNew->nType, 8);
    QCOMPARE(pNew->presets.size(), 1);
    QCOMPARE(pNew->presets[0]->strName, QStringLiteral("Clockwise Gobo Rotation"));
    // Preset types and channel types are separate numberings; the 8 here merely equals the
    // channel's 8, whereas colour presets of type 1 sit in a channel of type 5.
    QCOMPARE(pNew->presets[0]->nType, 8);
    QCOMPARE(tab.pTab->ChannelsWnd()->Cards()[0]->Channel(), pNew);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEditChannelDlg)
#include "tst_editchanneldlg.moc"
