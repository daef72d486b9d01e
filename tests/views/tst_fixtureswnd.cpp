/*
 * Qt Test suite that runs a real fixtures window against a show built in memory. For every test
 * function and data row, init() makes new settings, a recording main window, an engine rig holding
 * the show, and a queue of scripted dialog answers. A test patches fixtures and sets show fields
 * first, then calls Window(), which creates the window on first use and loads the show into it.
 * Commands are then called on the window, and results are read from the show's selection lists,
 * the view's items and the tool bar actions. Dialogs are answered by callbacks queued before the
 * command that opens them, and cleanup() checks that none were left unused.
 */
#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/standinwnd.h"
#include "busyprobe.h"
#include "enginerig.h"
#include "paintcounter.h"
#include "model/tradtable.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/group.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "views/assignidsdlg.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"
#include "views/matrixdimdlg.h"
#include "views/matrixitem.h"
#include "views/viewoptionsdlg.h"
#include "showtestpeer.h"

// The fixtures window over a patched show: zoom, placements, the selection
// commands and the show's selection lists, groups, deletion, the ID dialog's
// result and the play-state refresh, read back from the show, the items and
// the actions.

namespace {

using Points = QList<QPoint>;
using Rects = QList<QRect>;
using Flags = QList<bool>;

const QString kIcons = QStringLiteral(":/GDProject/Images/Icons/");

// Compares the pixels of two 32 x 32 renderings, since QIcon has no equality test of its own.
// pixmap() defaults to the Normal mode and Off state, so a disabled or checked action still gives
// its plain picture, and a "Check" variant must come from a different icon file being set. The
// null test keeps a missing resource from passing, because two null images compare equal.
bool IconIs(const QAction *pAction, const QString &strFile)
{
    const QImage shown = pAction->icon().pixmap(32, 32).toImage();
    const QImage expected = QIcon(kIcons + strFile).pixmap(32, 32).toImage();
    return !expected.isNull() && shown == expected;
}

} // namespace

class TestFixturesWnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every test function and again around every data
    // row, so rows share no window, show or settings. initTestCase() runs once before them all.
    void init();
    void cleanup();
    void construction();
    void zoom_data();
    void zoom();
    void placement_data();
    void placement();
    void select12();
    void selectActiv_data();
    void selectActiv();
    void updateSelectionOrder();
    void actionStates();
    void selectGroupByKey();
    void groupButtons();
    void showTick_data();
    void showTick();
    void loadShow_data();
    void loadShow();
    void deleteLoneMatrixMember();
    void deleteSelectedMatrix();
    void assignIdNames_data();
    void assignIdNames();
    void assignIdsCancelled();
    void optionsTakeTheDialog();

private:
    // Loose one-beam dimmers, patched 10 channels apart, placed at the points.
    QList<CFixture *> PatchDimmers(const Points &positions);
    CFixturesWnd &Window();
    CFixtureItem *ItemOf(const CFixture *pFixture) const;
    CMatrixItem *MatrixItemOf(const CFixtureMatrix *pMatrix) const;

    // Declared in order of creation; cleanup() releases them in exactly the reverse order. init()
    // makes all of them except m_pWnd, which stays null until Window() is called.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CSettings> m_pSettings;
    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CFixturesWnd> m_pWnd;
};

void TestFixturesWnd::initTestCase()
{
    // The text table is chosen before any window exists, because construction() compares action
    // texts and tool tips word for word with the entries of language 0.
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

void TestFixturesWnd::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    // The settings file lives in a temporary directory of its own, so a switch stored by one test,
    // such as bDrawColors2D in actionStates(), can't reach the next.
    m_pSettings = std::make_unique<CSettings>(m_pDir->filePath(QStringLiteral("ZIR.ini")));
    SetSettingsInstance(m_pSettings.get());
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>();
    m_pMain->AttachTo(m_pRig->show);
    m_pPrompts = std::make_unique<CScriptedPrompts>();
}

void TestFixturesWnd::cleanup()
{
    // The window goes first because its items point at fixtures and matrices owned by the rig's
    // show.
    m_pWnd.reset();
    // An answer still queued means a dialog the test expected never opened, which fails the test
    // even when its other checks passed.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
    m_pRig.reset();
    m_pMain.reset();
    // The global settings pointer is cleared before the object it points at is destroyed.
    SetSettingsInstance(nullptr);
    m_pSettings.reset();
    m_pDir.reset();
}

QList<CFixture *> TestFixturesWnd::PatchDimmers(const Points &positions)
{
    QList<CFixture *> fixtures;
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    for (const QPoint &pos : positions) {
        // Addresses are taken from the list size before appending, so three positions give 0, 10
        // and 20 in universe 0.
        CFixture *pFixture = m_pRig->builder.Patch(pProfile, 0, 10 * int(fixtures.size()));
        pFixture->nPosX = pos.x();
        pFixture->nPosY = pos.y();
        fixtures.append(pFixture);
    }
    return fixtures;
}

// Creates the window on the first call and returns the same one afterwards. LoadShow() runs only
// on that first call, so fixtures, matrices and show fields such as fViewScale or bViewLocked have
// to be set before it; a fixture patched later has no item until the test loads the show again.
CFixturesWnd &TestFixturesWnd::Window()
{
    if (!m_pWnd) {
        m_pWnd = std::make_unique<CFixturesWnd>();
        m_pWnd->LoadShow();
    }
    return *m_pWnd;
}

// Looks through the view's loose items by fixture pointer. Window() must have been called, since
// m_pWnd is used without a check. A matrix member has no item of its own here and gives null; use
// MatrixItemOf() for its matrix.
CFixtureItem *TestFixturesWnd::ItemOf(const CFixture *pFixture) const
{
    for (CFixtureItem *pItem : m_pWnd->View()->Items()) {
        if (pItem->pFixture == pFixture)
            return pItem;
    }
    return nullptr;
}

CMatrixItem *TestFixturesWnd::MatrixItemOf(const CFixtureMatrix *pMatrix) const
{
    for (CMatrixItem *pItem : m_pWnd->View()->MatrixItems()) {
        if (pItem->pMatrix == pMatrix)
            return pItem;
    }
    return nullptr;
}

void TestFixturesWnd::construction()
{
    CFixturesWnd &wnd = Window();
    QCOMPARE(wnd.objectName(), QStringLiteral("CFixturesWndClass"));
    QCOMPARE(wnd.RefreshPeriod(), 80);
    // The tool bar in its order, with three separators, Draw full colours
    // left out.
    const QList<QAction *> shown = wnd.MainToolBar()->actions();
    // Eighteen actions and three separators make 21 entries: the separators at 4, 10 and 15 split
    // the actions into groups of 4, 5, 4 and 5.
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown[0], wnd.Action(CFixturesWnd::ActAdd));
    QVERIFY(shown[4]->isSeparator());
    QCOMPARE(shown[5], wnd.Action(CFixturesWnd::ActZoomIn));
    QVERIFY(shown[10]->isSeparator());
    QVERIFY(shown[15]->isSeparator());
    QCOMPARE(shown[20], wnd.Action(CFixturesWnd::ActInvertSelection));
    QVERIFY(!shown.contains(wnd.Action(CFixturesWnd::ActDrawFullColors)));
    // Table texts, and nothing to act on yet.
    QCOMPARE(wnd.Action(CFixturesWnd::ActRemove)->text(), QStringLiteral("Remove"));
    QCOMPARE(wnd.Action(CFixturesWnd::ActSelectActiv)->toolTip(), QStringLiteral("Select activ fixtures"));
    for (auto e : {CFixturesWnd::ActRemove, CFixturesWnd::ActDefaultLevels, CFixturesWnd::ActAssignIds,
                   CFixturesWnd::ActDrawPicture})
        QVERIFY(!wnd.Action(e)->isEnabled());
    QVERIFY(wnd.Action(CFixturesWnd::ActAdd)->isEnabled());
    QVERIFY(IconIs(wnd.Action(CFixturesWnd::ActLock), QStringLiteral("Lock.png")));
    // Group buttons count from 0 while the function keys count from 1, so button 2 stands for F3.
    QCOMPARE(wnd.GroupButton(2)->data().toInt(), 2);
    QCOMPARE(wnd.GroupButton(2)->text(), QStringLiteral("F3"));
}

void TestFixturesWnd::zoom_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<float>("result");
    QTest::addColumn<bool>("inEnabled");
    QTest::addColumn<bool>("outEnabled");

    QTest::newRow("2 in: 3, no further in") << 2.0f << true << 3.0f << false << true;
    QTest::newRow("0.25 out: 0.1, no further out") << 0.25f << false << 0.1f << true << false;
    // 0.7 is not one of the zoom steps. From such a stored value one step goes straight to the end
    // of the range in that direction, 3 for in and 0.1 for out, not to the nearest step.
    QTest::newRow("stored 0.7 in: 3") << 0.7f << true << 3.0f << false << true;
    QTest::newRow("stored 0.7 out: 0.1") << 0.7f << false << 0.1f << true << false;
    QTest::newRow("3 out: 2, in again") << 3.0f << false << 2.0f << true << true;
    QTest::newRow("0.1 in: 0.25, out again") << 0.1f << true << 0.25f << true << true;
    QTest::newRow("at 3 in does nothing") << 3.0f << true << 3.0f << false << true;
}

void TestFixturesWnd::zoom()
{
    QFETCH(float, start);
    QFETCH(bool, in);
    QFETCH(float, result);
    QFETCH(bool, inEnabled);
    QFETCH(bool, outEnabled);

    // The stored scale is read when the show is loaded, so it has to be set before Window().
    m_pRig->show.fViewScale = start;
    CFixturesWnd &wnd = Window();
    if (in)
        wnd.ZoomIn();
    else
        wnd.ZoomOut();
    QCOMPARE(wnd.View()->Zoom(), result);
    QCOMPARE(wnd.Action(CFixturesWnd::ActZoomIn)->isEnabled(), inEnabled);
    QCOMPARE(wnd.Action(CFixturesWnd::ActZoomOut)->isEnabled(), outEnabled);
    // The plan's size follows: 600 x 400 scene units times the zoom.
    QCOMPARE(wnd.View()->width(), int(600 * double(result)));
}

void TestFixturesWnd::placement_data()
{
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<Flags>("selected");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Points>("expected");

    const QSize s(20, 20);
    // The first item fixes the start and the row's y of 10. The second would begin at 570 + 20 =
    // 590, but an item 20 wide must start at 580 or less to fit an area 600 wide, so it and the
    // third both stop at 580 and overlap.
    QTest::newRow("line of three, clamped at the right edge")
        << Rects{{QPoint(570, 10), s}, {QPoint(575, 50), s}, {QPoint(590, 90), s}} << Flags{true, true, true} << "line"
        << false << Points{{570, 10}, {580, 10}, {580, 10}};
    // The selected corners average to (200, 200), and the results lie 26 units from that point, in
    // selection order: right, below, left, above, with y growing downwards. The unselected second
    // item at (10, 10) neither moves nor shifts the centre.
    QTest::newRow("circle of four, an unselected item between")
        << Rects{{QPoint(100, 100), s},
                 {QPoint(10, 10), s},
                 {QPoint(300, 100), s},
                 {QPoint(100, 300), s},
                 {QPoint(300, 300), s}}
        << Flags{true, false, true, true, true} << "circle" << false
        << Points{{226, 200}, {10, 10}, {200, 226}, {174, 200}, {200, 174}};
    // An empty selection must leave every position as it was, with no centre to compute from.
    QTest::newRow("circle with nothing selected")
        << Rects{{QPoint(100, 100), s}, {QPoint(300, 100), s}} << Flags{false, false} << "circle" << false
        << Points{{100, 100}, {300, 100}};
    // Columns step by the item width of 20 from x = 100 to 120 and 140. The second row starts at
    // 100 + 35 = 135, because the tallest item of the first row is 35 high, not 20.
    QTest::newRow("matrix of six in three columns, second row below the tallest")
        << Rects{{QPoint(100, 100), s}, {QPoint(150, 200), QSize(20, 35)},
                 {QPoint(300, 150), s}, {QPoint(120, 300), s},
                 {QPoint(400, 100), s}, {QPoint(250, 250), s}}
        << Flags{true, true, true, true, true, true} << "matrix" << false
        << Points{{100, 100}, {120, 100}, {140, 100}, {100, 135}, {120, 135}, {140, 135}};
    // Without the lock the second item would join the line at (120, 100); staying at (300, 200)
    // shows that the command did nothing.
    QTest::newRow("locked view moves nothing") << Rects{{QPoint(100, 100), s}, {QPoint(300, 200), s}}
                                               << Flags{true, true} << "line" << true << Points{{100, 100}, {300, 200}};
}

void TestFixturesWnd::placement()
{
    QFETCH(Rects, rects);
    QFETCH(Flags, selected);
    QFETCH(QString, command);
    QFETCH(bool, locked);
    QFETCH(Points, expected);

    // Points(n) makes n points at (0, 0). The real rectangles are set on the items below, since a
    // fixture stores a position but the rows also need sizes.
    const QList<CFixture *> fixtures = PatchDimmers(Points(rects.size()));
    m_pRig->show.bViewLocked = locked;
    CFixturesWnd &wnd = Window();
    for (int i = 0; i < fixtures.size(); ++i) {
        CFixtureItem *pItem = ItemOf(fixtures[i]);
        pItem->rect = rects[i];
        if (selected[i])
            pItem->SelectAll();
    }
    // SelectAll() marks an item; UpdateSelection() then carries the marks over to the show's lists
    // and the actions, which the placement commands rely on.
    wnd.UpdateSelection();
    if (command == QLatin1String("line")) {
        wnd.SetPosLine();
    } else if (command == QLatin1String("circle")) {
        wnd.SetPosCircle();
    } else {
        m_pPrompts->AnswerExec(QString(), [](QDialog &dialog) {
            // The cast to a reference throws if a different dialog was opened, so the answer can't
            // be given to the wrong one.
            auto &dim = dynamic_cast<CMatrixDimDlg &>(dialog);
            // Six items offer 1, 2, 3, 6: two rows take three columns.
            dim.RowsCombo()->setCurrentIndex(1);
            // Any column count other than 3 cancels the dialog, so the items stay put and the
            // position checks below fail.
            return dim.Columns() == 3 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        wnd.SetPosMatrix();
    }
    for (int i = 0; i < fixtures.size(); ++i)
        QCOMPARE(ItemOf(fixtures[i])->rect.topLeft(), expected[i]);
    // Placement may move an item's corner but must leave its size alone.
    for (int i = 0; i < fixtures.size(); ++i)
        QCOMPARE(ItemOf(fixtures[i])->rect.size(), rects[i].size());
}

void TestFixturesWnd::select12()
{
    const QList<CFixture *> fixtures = PatchDimmers({{0, 0}, {40, 0}, {80, 0}});
    CFixturesWnd &wnd = Window();
    // Takes every second fixture starting with the first, so of three the middle one stays
    // unselected.
    wnd.Select12();
    QCOMPARE(m_pRig->show.selectedFixtures, (QList<CFixture *>{fixtures[0], fixtures[2]}));
    QVERIFY(!ItemOf(fixtures[1])->bSelected);
}

void TestFixturesWnd::selectActiv_data()
{
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<int>("member");   // the fixture (matrix member) given a level, -1 none
    QTest::addColumn<int>("channel");  // and its channel
    QTest::addColumn<int>("universe"); // where the fixture is patched
    QTest::addColumn<bool>("selected");

    // The fixture has three channels from address 20, so the level sits at 22. A search that
    // stopped at the first channel would miss it.
    QTest::newRow("only the last channel lit") << false << 0 << 2 << 0 << true;
    QTest::newRow("all levels 0") << false << -1 << 0 << 0 << false;
    // The level for this row is written to universe 0 at address 20, the fixture's own address. A
    // lookup that ignored universe 9 or fell back to universe 0 would wrongly select the fixture.
    QTest::newRow("a universe the show does not have") << false << 0 << 0 << 9 << false;
    QTest::newRow("matrix with an active member") << true << 1 << 1 << 0 << true;
    QTest::newRow("matrix without an active member") << true << -1 << 0 << 0 << false;
}

void TestFixturesWnd::selectActiv()
{
    QFETCH(bool, matrix);
    QFETCH(int, member);
    QFETCH(int, channel);
    QFETCH(int, universe);
    QFETCH(bool, selected);

    CShowBuilder &b = m_pRig->builder;
    CFixtureMatrix *pMatrix = nullptr;
    CFixture *pLit = nullptr;
    if (matrix) {
        pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), 2, 1, 0, 100);
        pLit = member >= 0 ? pMatrix->fixtures[member] : nullptr;
    } else {
        CFixture *pFixture = b.Patch(QStringLiteral("7 7 7"), 0, 20);
        // A project may name a universe that is not there.
        pFixture->nUniverse = universe;
        pLit = member >= 0 ? pFixture : nullptr;
    }
    // A level elsewhere that belongs to no fixture.
    m_pRig->SetWork(0, 300, 200);
    if (pLit && pLit->nUniverse < m_pRig->show.nUniverses)
        m_pRig->SetWork(pLit->nUniverse, pLit->nAddress + channel, 1);
    else if (pLit)
        m_pRig->SetWork(0, pLit->nAddress + channel, 1);

    CFixturesWnd &wnd = Window();
    wnd.SelectActiv();
    QCOMPARE(!m_pRig->show.selectedFixtures.isEmpty(), selected);
    if (!selected)
        QVERIFY(m_pRig->show.selectedMatrices.isEmpty());
    if (matrix) {
        QCOMPARE(m_pRig->show.selectedMatrices.size(), selected ? 1 : 0);
        QCOMPARE(MatrixItemOf(pMatrix)->bSelected, selected);
        // A lit member puts its matrix on the matrix list, but only that member goes on the
        // fixture list, not its dark neighbour.
        if (selected)
            QCOMPARE(m_pRig->show.selectedFixtures, QList<CFixture *>{pLit});
    } else if (selected) {
        QCOMPARE(m_pRig->show.selectedFixtures, QList<CFixture *>{pLit});
    }
}

void TestFixturesWnd::updateSelectionOrder()
{
    CShowBuilder &b = m_pRig->builder;
    CProfile *pDimmer = b.Profile(QStringLiteral("7"));
    // The last argument is the ID: A 5, B 2, C 5, D 1. Sorting gives D, B, A, C, with A ahead of C
    // because it was patched first.
    CFixture *pA = b.Patch(pDimmer, 0, 0, 5);
    CFixture *pB = b.Patch(pDimmer, 0, 1, 2);
    CFixture *pC = b.Patch(pDimmer, 0, 2, 5);
    CFixture *pD = b.Patch(pDimmer, 0, 3, 1);
    CFixtureMatrix *pMatrix = b.Matrix(b.Profile(QStringLiteral("beams=2 7")), 3, 1, 1, 0);
    CFixturesWnd &wnd = Window();
    for (CFixture *pFixture : {pA, pB, pC, pD})
        ItemOf(pFixture)->SelectAll();
    // One beam of the third member and one of the first.
    CMatrixItem *pMatrixItem = MatrixItemOf(pMatrix);
    // Member 2 is marked before member 0, so the expected order 0, 2 can't come from the order of
    // selecting. One beam out of two is enough to put a member on the list.
    pMatrixItem->SelectMemberBeams(2, CBeamMask{false, true});
    pMatrixItem->SelectMemberBeams(0, CBeamMask{true, false});
    QVERIFY(pMatrixItem->UpdateSelected());
    // The view's signal is raised by hand, so this test covers the connection from the view to the
    // window and not a direct call to UpdateSelection().
    emit wnd.View()->selChanged();

    // By ID, equal IDs in list order, then the members with a selected beam
    // in member order.
    QCOMPARE(m_pRig->show.selectedFixtures,
             (QList<CFixture *>{pD, pB, pA, pC, pMatrix->fixtures[0], pMatrix->fixtures[2]}));
    QCOMPARE(m_pRig->show.selectedMatrices, QList<CFixtureMatrix *>{pMatrix});
}

void TestFixturesWnd::actionStates()
{
    const QList<CFixture *> fixtures = PatchDimmers({{0, 0}, {40, 0}});
    // Both flags are set on the second fixture alone, and that fixture alone is selected, so the
    // checked actions show the state of the selection and not of the whole show.
    fixtures[1]->bDrawPicture = true;
    fixtures[1]->bDrawFull = true;
    CFixturesWnd &wnd = Window();
    QAction *pRemove = wnd.Action(CFixturesWnd::ActRemove);
    QAction *pPicture = wnd.Action(CFixturesWnd::ActDrawPicture);
    QAction *pFull = wnd.Action(CFixturesWnd::ActDrawFullColors);
    QAction *pLine = wnd.Action(CFixturesWnd::ActPosLine);

    ItemOf(fixtures[1])->SelectAll();
    wnd.UpdateSelection();
    QVERIFY(pRemove->isEnabled());
    QVERIFY(wnd.Action(CFixturesWnd::ActAssignIds)->isEnabled());
    QVERIFY(pLine->isEnabled());
    QVERIFY(pPicture->isChecked());
    QVERIFY(IconIs(pPicture, QStringLiteral("DrawPictureCheck.png")));
    QVERIFY(IconIs(pFull, QStringLiteral("DrawFullColorsCheck.png")));

    // Draw picture flips the flag of the selection.
    wnd.DrawPicture();
    QVERIFY(!fixtures[1]->bDrawPicture);
    QVERIFY(!pPicture->isChecked());
    QVERIFY(IconIs(pPicture, QStringLiteral("DrawPicture.png")));
    QVERIFY(m_pMain->host.Count(QStringLiteral("SetModified")) > 0);

    // Draw colours: kept in the settings, Draw picture unavailable.
    wnd.DrawColors();
    QVERIFY(m_pSettings->bDrawColors2D);
    QVERIFY(IconIs(wnd.Action(CFixturesWnd::ActDrawColors), QStringLiteral("DrawColorsCheck.png")));
    QVERIFY(!pPicture->isEnabled());
    wnd.DrawColors();
    QVERIFY(!m_pSettings->bDrawColors2D);
    QVERIFY(pPicture->isEnabled());

    // Lock: no placements.
    wnd.Lock();
    QVERIFY(wnd.View()->IsLocked());
    QVERIFY(wnd.Action(CFixturesWnd::ActLock)->isChecked());
    QVERIFY(!pLine->isEnabled());
    wnd.Lock();
    QVERIFY(pLine->isEnabled());

    // Nothing selected: the selection commands go, the flags clear.
    wnd.ClearSelection();
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());
    QVERIFY(!pRemove->isEnabled());
    QVERIFY(!pLine->isEnabled());
    wnd.UpdateSelection();
    QVERIFY(!pFull->isChecked());
    QVERIFY(IconIs(pFull, QStringLiteral("DrawFullColors.png")));

    // Play state and back.
    wnd.SelectAll();
    // DisableEditing() makes the view live and disables it together with the commands.
    // SetEditingEnabled(false) further down also takes the commands away but leaves the view not
    // live.
    wnd.DisableEditing();
    QVERIFY(wnd.View()->IsLive());
    QVERIFY(!wnd.View()->isEnabled());
    QVERIFY(!wnd.Action(CFixturesWnd::ActAdd)->isEnabled());
    QVERIFY(!pRemove->isEnabled());
    wnd.EnableEditing();
    QVERIFY(!wnd.View()->IsLive());
    QVERIFY(wnd.View()->isEnabled());
    // The selection made before the play state has survived it, so Remove comes back without
    // selecting again.
    QVERIFY(pRemove->isEnabled());
    wnd.SetEditingEnabled(false);
    QVERIFY(!wnd.View()->IsLive());
    QVERIFY(!pRemove->isEnabled());
    QVERIFY(!wnd.Action(CFixturesWnd::ActAdd)->isEnabled());
}

void TestFixturesWnd::selectGroupByKey()
{
    const QList<CFixture *> fixtures = PatchDimmers({{0, 0}, {40, 0}, {80, 0}});
    CFixturesWnd &wnd = Window();
    ItemOf(fixtures[0])->SelectAll();
    ItemOf(fixtures[2])->SelectAll();
    wnd.UpdateSelection();
    // The group is tied to the key by its name: a group stored as "F3" answers to Qt::Key_F3.
    m_pRig->show.StoreGroup(QStringLiteral("F3"));
    wnd.ClearSelection();
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());

    // The flag decides the direction: false selects the group's fixtures, true takes them out
    // again. The result is false when no group belongs to the key, as with F4, and also while the
    // show plays or an effect editor is open.
    QVERIFY(wnd.SelectGroupByKey(Qt::Key_F3, false));
    QCOMPARE(m_pRig->show.selectedFixtures, (QList<CFixture *>{fixtures[0], fixtures[2]}));
    QVERIFY(wnd.SelectGroupByKey(Qt::Key_F3, true));
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());
    QVERIFY(!wnd.SelectGroupByKey(Qt::Key_F4, false));

    // The group button does the same.
    wnd.GroupButton(2)->trigger();
    QCOMPARE(m_pRig->show.selectedFixtures.size(), 2);
    wnd.GroupButton(2)->trigger();
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());

    CShowTestPeer::SetPlaying(m_pRig->show, true);
    QVERIFY(!wnd.SelectGroupByKey(Qt::Key_F3, false));
    CShowTestPeer::SetPlaying(m_pRig->show, false);
    CStandInWnd editor(QStringLiteral("CEffectWnd"), m_pMain->PaneFactory().CallLog());
    m_pMain->SetEffectEditor(&editor);
    QVERIFY(!wnd.SelectGroupByKey(Qt::Key_F3, false));
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());
    // The editor is a local object, so the main window's pointer to it is cleared before it goes
    // out of scope. The same key working again shows that the editor was what blocked it.
    m_pMain->SetEffectEditor(nullptr);
    QVERIFY(wnd.SelectGroupByKey(Qt::Key_F3, false));
}

void TestFixturesWnd::groupButtons()
{
    const QList<CFixture *> fixtures = PatchDimmers({{0, 0}});
    CFixturesWnd &wnd = Window();
    // isHidden() is asked instead of isVisible() because the window is never shown, and a child of
    // a hidden window is never visible. The group buttons are actions, whose isVisible() is their
    // own flag and holds regardless.
    QVERIFY(wnd.GroupBar()->isHidden());

    m_pRig->builder.Group(QStringLiteral("F1"), fixtures);
    m_pRig->builder.Group(QStringLiteral("F3"), fixtures);
    wnd.UpdateGroupButtons();
    QVERIFY(!wnd.GroupBar()->isHidden());
    for (int i = 0; i < CFixturesWnd::kFunctionKeys; ++i)
        QCOMPARE(wnd.GroupButton(i)->isVisible(), i == 0 || i == 2);

    m_pRig->show.DeleteGroup(QStringLiteral("F1"));
    m_pRig->show.DeleteGroup(QStringLiteral("F3"));
    wnd.UpdateGroupButtons();
    QVERIFY(wnd.GroupBar()->isHidden());
}

void TestFixturesWnd::showTick_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QList<int>>("paintsAfterTick"); // repaints counted after each 25 ms tick

    // The period is 80 ms and a tick 25 ms, so the sum reaches 100 on the fourth tick and the view
    // repaints. The next repaint comes on the eighth, which means the 20 ms left over are dropped:
    // carried on, they would give 45, 70, 95 and a repaint on the seventh.
    QTest::newRow("live: every fourth tick") << true << QList<int>{0, 0, 0, 1, 1, 1, 1, 2};
    QTest::newRow("editing: never") << false << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TestFixturesWnd::showTick()
{
    QFETCH(bool, live);
    QFETCH(QList<int>, paintsAfterTick);

    PatchDimmers({{0, 0}});
    CFixturesWnd &wnd = Window();
    QCOMPARE(wnd.RefreshPeriod(), 80);
    wnd.resize(700, 500);
    wnd.show();
    // A widget that isn't exposed gets no paint events, so the count would stay 0 in both rows.
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    if (live)
        wnd.DisableEditing();
    // Paints caused by showing the window and changing its state are worked off before the counter
    // is attached.
    QCoreApplication::processEvents();
    CPaintCounter counter;
    wnd.View()->installEventFilter(&counter);
    for (int i = 0; i < paintsAfterTick.size(); ++i) {
        wnd.OnShowTick(25);
        // A requested repaint is delivered through the event loop, so events are processed before
        // the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(counter.nPaints, paintsAfterTick[i]);
    }
    wnd.View()->removeEventFilter(&counter);
}

void TestFixturesWnd::loadShow_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QSize>("area");

    // QRect built from two corners includes both, so (0, 0) to (799, 499) is 800 x 500.
    QTest::newRow("stored area, locked") << QRect(QPoint(0, 0), QPoint(799, 499)) << true << QSize(800, 500);
    // The width comes to -5 - 0 + 1 = -4. Both sides then take the default, 600 x 400, although
    // the stored height of 301 would be usable alone.
    QTest::newRow("negative area falls back") << QRect(QPoint(0, 0), QPoint(-5, 300)) << false << QSize(600, 400);
}

void TestFixturesWnd::loadShow()
{
    QFETCH(QRect, stored);
    QFETCH(bool, locked);
    QFETCH(QSize, area);

    const QList<CFixture *> fixtures = PatchDimmers({{40, 60}, {200, 10}});
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(m_pRig->builder.Profile(QStringLiteral("7")), 2, 2, 1, 0);
    pMatrix->nPosX = 300;
    pMatrix->nPosY = 120;
    m_pRig->builder.Group(QStringLiteral("F2"), fixtures);
    m_pRig->show.viewRect = stored;
    m_pRig->show.bViewLocked = locked;
    m_pRig->show.bGridShown = true;

    CFixturesWnd &wnd = Window();
    QCOMPARE(wnd.View()->Area().size(), area);
    // The show has six fixtures, but the four matrix members are drawn by the one matrix item and
    // so are not counted here.
    QCOMPARE(wnd.View()->Items().size(), 2);
    QCOMPARE(ItemOf(fixtures[0])->rect.topLeft(), QPoint(40, 60));
    QCOMPARE(ItemOf(fixtures[1])->rect.topLeft(), QPoint(200, 10));
    CMatrixItem *pMatrixItem = MatrixItemOf(pMatrix);
    QVERIFY(pMatrixItem);
    QCOMPARE(pMatrixItem->rect.topLeft(), QPoint(300, 120));
    QCOMPARE(pMatrixItem->rect.size(), CMatrixItem(pMatrix).rect.size());
    // Even the last member points back to the item of its matrix, while a loose fixture points to
    // an item of its own.
    QCOMPARE(pMatrix->fixtures[3]->pItem, static_cast<IViewItem *>(pMatrixItem));
    QCOMPARE(fixtures[0]->pItem, static_cast<IViewItem *>(ItemOf(fixtures[0])));
    QCOMPARE(wnd.View()->IsLocked(), locked);
    QCOMPARE(wnd.Action(CFixturesWnd::ActLock)->isChecked(), locked);
    QVERIFY(wnd.View()->DrawGrid());
    QVERIFY(!wnd.Action(CFixturesWnd::ActPosLine)->isEnabled());
    QVERIFY(wnd.GroupButton(1)->isVisible());

    // Loading again replaces the items.
    wnd.LoadShow();
    QCOMPARE(wnd.View()->Items().size(), 2);
    QCOMPARE(wnd.View()->MatrixItems().size(), 1);
}

void TestFixturesWnd::deleteLoneMatrixMember()
{
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(m_pRig->builder.Profile(QStringLiteral("7")), 2, 1, 0, 0);
    CFixturesWnd &wnd = Window();
    // One member is selected without its matrix. A matrix can only be deleted whole, so
    // DelFixtures() leaves both fixtures, the matrix and its item in place.
    m_pRig->builder.Select({pMatrix->fixtures[0]});
    wnd.DelFixtures();
    QCOMPARE(m_pRig->show.fixtures.size(), 2);
    QCOMPARE(m_pRig->show.matrices.size(), 1);
    QCOMPARE(wnd.View()->MatrixItems().size(), 1);
}

void TestFixturesWnd::deleteSelectedMatrix()
{
    const QList<CFixture *> loose = PatchDimmers({{0, 0}, {40, 0}});
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(m_pRig->builder.Profile(QStringLiteral("7")), 2, 2, 1, 0);
    // The probe writes each pane call to the log with the show's busy state at that moment. It
    // stands in for both the presets and the channels pane, so one log keeps the order of calls
    // across the two.
    CBusyProbe probe(m_pRig->show, [this](const QString &s) { m_pMain->PaneFactory().CallLog().Append(s); });
    m_pMain->pPresetsWnd = &probe;
    m_pMain->pChannelsWnd = &probe;
    CFixturesWnd &wnd = Window();
    MatrixItemOf(pMatrix)->SelectAll();
    ItemOf(loose[1])->SelectAll();
    wnd.UpdateSelection();
    // Four matrix members and one loose fixture make five.
    QCOMPARE(m_pRig->show.selectedFixtures.size(), 5);

    wnd.DelFixtures();
    QCOMPARE(m_pRig->show.fixtures, QList<CFixture *>{loose[0]});
    QVERIFY(m_pRig->show.matrices.isEmpty());
    QVERIFY(wnd.View()->MatrixItems().isEmpty());
    QCOMPARE(wnd.View()->Items().size(), 1);
    QVERIFY(m_pRig->show.selectedFixtures.isEmpty());
    QVERIFY(m_pRig->show.selectedMatrices.isEmpty());
    QVERIFY(!wnd.Action(CFixturesWnd::ActRemove)->isEnabled());
    // The panes are told while the show is still busy, the panel cleared before the fixtures are
    // updated, and the busy state has ended by the time DelFixtures() returns. The whole log is
    // compared, so an additional entry fails too.
    QCOMPARE(m_pMain->PaneFactory().CallLog().Entries(),
             (QStringList{QStringLiteral("ClearPanel(busy 1)"), QStringLiteral("UpdateFixtures(busy 1)")}));
    QVERIFY(!m_pRig->show.IsBusy());
    QVERIFY(m_pMain->host.Count(QStringLiteral("SetModified")) > 0);
    // Painting what is left touches nothing that is gone.
    wnd.View()->grab();
    // The probe is local while the main window lives until cleanup(), so both pointers are taken
    // back here.
    m_pMain->pPresetsWnd = nullptr;
    m_pMain->pChannelsWnd = nullptr;
}

void TestFixturesWnd::assignIdNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamed");

    // What follows the last dot is replaced by the new ID; without a dot the ID is appended. In
    // "A.B.7" only the 7 changes.
    QTest::newRow("stem and old ID") << "Par.3"
                                     << "Par.5";
    QTest::newRow("no dot") << "Par"
                            << "Par.5";
    QTest::newRow("two dots") << "A.B.7"
                              << "A.B.5";
}

void TestFixturesWnd::assignIdNames()
{
    QFETCH(QString, name);
    QFETCH(QString, renamed);

    // IDs 3, 5 and 8; sorted by address the fixture of ID 3 comes second.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    // By address the order is pOther at 0, pMoved at 100, pKept at 200. The existing IDs 3, 5 and
    // 8 are handed out again in that order, so the first two swap and the third keeps its 8.
    CFixture *pMoved = m_pRig->builder.Patch(pProfile, 0, 100, 3);
    CFixture *pOther = m_pRig->builder.Patch(pProfile, 0, 0, 5);
    CFixture *pKept = m_pRig->builder.Patch(pProfile, 0, 200, 8);
    pMoved->strName = name;
    pOther->strName = QStringLiteral("Other.9");
    pKept->strName = QStringLiteral("Kept.1");
    CFixturesWnd &wnd = Window();
    wnd.SelectAll();

    bool bHaltedInside = false;
    m_pPrompts->AnswerExec(QString(), [&](QDialog &dialog) {
        // The show must be halted while the dialog is open and released afterwards. The flag is
        // recorded inside the callback because AssignIDs() returns only after the dialog has
        // closed.
        bHaltedInside = m_pMain->IsShowHalted();
        dynamic_cast<CAssignIdsDlg &>(dialog).LeftToRight();
        return int(QDialog::Accepted);
    });
    QVERIFY(!m_pMain->IsShowHalted());
    wnd.AssignIDs();
    QVERIFY(bHaltedInside);
    QVERIFY(!m_pMain->IsShowHalted());
    QCOMPARE(pMoved->nId, 5);
    QCOMPARE(pMoved->strName, renamed);
    QCOMPARE(pOther->nId, 3);
    // The old ending 9 never matched the old ID 5, yet it is replaced, so the ending need not be
    // the current ID.
    QCOMPARE(pOther->strName, QStringLiteral("Other.3"));
    QCOMPARE(pKept->nId, 8);
    // A fixture whose ID stays the same keeps its name untouched; rewriting it would have given
    // "Kept.8".
    QCOMPARE(pKept->strName, QStringLiteral("Kept.1"));
    // The selection follows the new IDs.
    QCOMPARE(m_pRig->show.selectedFixtures, (QList<CFixture *>{pOther, pMoved, pKept}));
}

void TestFixturesWnd::assignIdsCancelled()
{
    const QList<CFixture *> fixtures = PatchDimmers({{0, 0}, {40, 0}});
    // Address 50 puts the first fixture behind the second at 10, so LeftToRight() has a real swap
    // to propose. IDs still 1 and 2 afterwards show that cancelling discarded it.
    fixtures[0]->nAddress = 50;
    CFixturesWnd &wnd = Window();
    // Nothing selected: no dialog.
    wnd.AssignIDs();
    wnd.SelectAll();
    m_pPrompts->AnswerExec(QString(), [](QDialog &dialog) {
        dynamic_cast<CAssignIdsDlg &>(dialog).LeftToRight();
        return int(QDialog::Rejected);
    });
    wnd.AssignIDs();
    QCOMPARE(fixtures[0]->nId, 1);
    QCOMPARE(fixtures[1]->nId, 2);
    QVERIFY(!m_pMain->IsShowHalted());
}

void TestFixturesWnd::optionsTakeTheDialog()
{
    PatchDimmers({{0, 0}});
    m_pRig->show.bGridShown = true;
    m_pRig->show.bSnapToGrid = true;
    CFixturesWnd &wnd = Window();
    // The first round cancels the dialog: grid and area must stay as loaded.
    m_pPrompts->AnswerExec(QString(), QDialog::Rejected);
    wnd.Options();
    QVERIFY(wnd.View()->DrawGrid());
    QCOMPARE(wnd.View()->Area().size(), QSize(600, 400));

    // OnColor() opens the colour prompt from inside the options dialog, so its answer has to be
    // queued before Options() runs.
    m_pPrompts->AnswerColor(QString(), QColor(10, 20, 30));
    m_pPrompts->AnswerExec(QString(), [](QDialog &dialog) {
        auto &options = dynamic_cast<CViewOptionsDlg &>(dialog);
        options.GridBox()->setChecked(false);
        options.OnColor();
        options.WidthBox()->setValue(900);
        options.HeightBox()->setValue(450);
        return int(QDialog::Accepted);
    });
    wnd.Options();
    // Grid off, magnet kept as it was.
    QVERIFY(!wnd.View()->DrawGrid());
    QVERIFY(wnd.View()->Magnet());
    QCOMPARE(wnd.View()->BackgroundColor(), QColor(10, 20, 30));
    QCOMPARE(wnd.View()->Area().size(), QSize(900, 450));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFixturesWnd)
#include "tst_fixtureswnd.moc"
