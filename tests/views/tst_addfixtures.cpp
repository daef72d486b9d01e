/*
 * Drives the Add command of the fixtures window from end to end: a dialog opens on a working copy
 * of the patch, the test edits that copy, and the checks look at what reached the show, its steps
 * and the view. Most tests go through Add, which installs a scripted dialog in the pane factory;
 * the last two register the real dialog and answer it through the prompts. Every test gets a fresh
 * show, main window and settings from init, and cleanup takes them down in reverse order. The
 * fixtures window is built on first use, after a test has patched what the window should load.
 */
#include <QBuffer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "widgets/panes/iaddfixturesdlg.h"
#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "busyprobe.h"
#include "enginerig.h"
#include "fixture_ui/addfixturesdlg.h"
#include "fixture_ui/fixtureuipanes.h"
#include "fixture_ui/patchtab.h"
#include "io/device/device.h"
#include "io/device/saconfig.h"
#include "sadevicerig.h"
#include "model/fixture/fixturematrix.h"
#include "model/patch/patchrecords.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "views/addplacement.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/fixtureswnd.h"
#include "views/matrixitem.h"
#include "showtestpeer.h"

// The fixtures window's Add command: what it hands the dialog, what Cancel
// leaves alone, and how an accepted patch reaches the show, its steps and
// programs, and the plan.

namespace {

// A dialog that loads the show's patch the way the patch tab does and lets
// the test edit the working copy before answering.
class CScriptedAddDlg : public IAddFixturesDlg
{
public:
    using Edit = std::function<bool(CScriptedAddDlg &)>;

    explicit CScriptedAddDlg(Edit edit)
        : m_edit(std::move(edit))
    {}
    // The working copies belong to this dialog. The removed fixtures and matrices are the show's
    // own objects and are left alone here.
    ~CScriptedAddDlg() override
    {
        qDeleteAll(items);
        qDeleteAll(matrices);
    }

    QWidget *Widget() override { return &m_widget; }
    void AddPatchedFixture(CFixture *pFixture) override
    {
        // Matrix id -1 marks a loose fixture; members of a matrix carry the id of their matrix
        // instead.
        auto *pItem = new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, -1);
        pItem->SetFromFixture(pFixture);
        items.append(pItem);
    }
    // Each member's item stands in two lists: the dialog's flat list, which owns it, and the
    // entry's list, which shares the pointer. Items and cells of an entry match by index.
    void AddPatchedMatrix(CFixtureMatrix *pMatrix) override
    {
        auto *pEntry = new CPatchMatrix(pMatrix);
        for (qsizetype i = 0; i < pMatrix->fixtures.size(); ++i) {
            CFixture *pFixture = pMatrix->fixtures.at(i);
            auto *pItem =
                new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, pFixture->nMatrixId);
            pItem->SetFromFixture(pFixture);
            items.append(pItem);
            pEntry->items.append(pItem);
            // value() gives an empty rectangle when the matrix has fewer cells than fixtures, so
            // both lists still end up the same length.
            pEntry->cells.append(pMatrix->cells.value(i));
        }
        matrices.append(pEntry);
    }
    // The edit's return value is the dialog's answer: true accepts the working copy, false
    // cancels. Without an edit the dialog cancels.
    bool Run() override { return m_edit ? m_edit(*this) : false; }
    QList<CPatchItem *> PatchItems() override { return items; }
    QList<CPatchMatrix *> PatchMatrices() override { return matrices; }
    QList<CFixture *> RemovedFixtures() override { return removedFixtures; }
    QList<CFixtureMatrix *> RemovedMatrices() override { return removedMatrices; }

    // A new loose fixture at an address.
    CPatchItem *AddNew(CProfile *pProfile, int nUniverse, int nAddress, int nId)
    {
        auto *pItem = new CPatchItem(pProfile, nUniverse, nAddress, -1);
        pItem->nId = nId;
        pItem->strName = QStringLiteral("New %1").arg(nId);
        items.append(pItem);
        return pItem;
    }
    // A new matrix of columns x rows fixtures patched one after the other.
    CPatchMatrix *AddNewMatrix(CProfile *pProfile, int nIndex, int nColumns, int nRows, int nAddress)
    {
        auto *pEntry = new CPatchMatrix(pProfile, nColumns, nRows);
        pEntry->nIndex = nIndex;
        // Members are numbered row by row. In a 3 x 2 matrix of RGB fixtures from address 100, k =
        // 4 lands in column 1 of row 1, with its cell at 20, 20 and address 112.
        for (int k = 0; k < nColumns * nRows; ++k)
            AddMember(*pEntry, nAddress + k * pItemChannels(pProfile),
                      QRect(20 * (k % nColumns), 20 * (k / nColumns), 20, 20));
        matrices.append(pEntry);
        return pEntry;
    }
    // Adds to the flat list, the entry's items and its cells together, which keeps the last two
    // matched by index. The matrix id comes from the entry, so its nIndex must be set before the
    // first call.
    CPatchItem *AddMember(CPatchMatrix &entry, int nAddress, const QRect &cell)
    {
        auto *pItem = new CPatchItem(entry.pProfile, 0, nAddress, entry.nIndex);
        // The id follows from the address, so members at different addresses get different ids:
        // address 112 gives id 212.
        pItem->nId = 100 + nAddress;
        items.append(pItem);
        entry.items.append(pItem);
        entry.cells.append(cell);
        return pItem;
    }
    // Finds the working copy made from a show fixture, or null if there is none, for example after
    // Remove. The tests use the result unchecked and so call it for fixtures that are still
    // listed.
    CPatchItem *ItemOf(const CFixture *pFixture) const
    {
        for (CPatchItem *pItem : items) {
            if (pItem->pSourceFixture == pFixture)
                return pItem;
        }
        return nullptr;
    }
    // What the patch tab's Remove does to a show fixture.
    void Remove(CFixture *pFixture)
    {
        CPatchItem *pItem = ItemOf(pFixture);
        // An item and its cell leave the entry together, or every later member would be paired
        // with its neighbour's cell. The entry also has to let go of the item before it is deleted
        // below.
        for (CPatchMatrix *pEntry : std::as_const(matrices)) {
            const int k = pEntry->IndexOf(pItem);
            if (k >= 0) {
                pEntry->items.removeAt(k);
                pEntry->cells.removeAt(k);
            }
        }
        items.removeAll(pItem);
        delete pItem;
        // The fixture itself stays alive and is just listed; taking it out of the show is up to
        // the Add command once the dialog is accepted.
        removedFixtures.append(pFixture);
    }

    // Asks a throwaway item for its channel count. The lower bound of 1 keeps the addresses of a
    // new matrix apart even for a profile that reports no channels.
    static int pItemChannels(CProfile *pProfile)
    {
        CPatchItem probe(pProfile, 0, 0, -1);
        return std::max(1, probe.ChannelCount());
    }

    QList<CPatchItem *> items;
    QList<CPatchMatrix *> matrices;
    QList<CFixture *> removedFixtures;
    QList<CFixtureMatrix *> removedMatrices;

private:
    Edit m_edit;
    QWidget m_widget;
};

} // namespace

class TestAddFixtures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void perRow_data();
    void perRow();
    void gridRows();
    void startColumn_data();
    void startColumn();
    void placesNewFixturesAndMatrices();
    void startAndCancel();
    void playingShowAsksNothing();
    void movedFixtureKeepsLevels();
    void rawLevelJoinsNewFixture();
    void invertAndIdentity();
    void profileChangeResizesBeams();
    void removeMatrixMembers();
    void deletedMatrixKeptByNewCell();
    void editedMatrixRebuiltSorted();
    void refreshOrder();
    void standAloneCountsReset();
    void acceptanceSaveAndReload();
    void realDialogCancel();
    void realDialogOk();

private:
    // Runs Add with the edit as the dialog's answer.
    void Add(const CScriptedAddDlg::Edit &edit);
    CFixturesWnd &Window();
    CMatrixItem *MatrixItemOf(const CFixtureMatrix *pMatrix) const;

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CSettings> m_pSettings;
    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    // Null until Window() is first called, so a test can patch its show before the window loads
    // it.
    std::unique_ptr<CFixturesWnd> m_pWnd;
    // How often the window asked the factory for a scripted dialog; it stays 0 when Add gives up
    // before that.
    int m_nDialogs = 0;
};

void TestAddFixtures::initTestCase()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

// The order follows the dependencies: the settings need the directory, the settings instance is in
// place before the main window and the rig are built, and the main window is attached to a show
// that already exists.
void TestAddFixtures::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pSettings = std::make_unique<CSettings>(m_pDir->filePath(QStringLiteral("ZIR.ini")));
    SetSettingsInstance(m_pSettings.get());
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>();
    m_pMain->AttachTo(m_pRig->show);
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_nDialogs = 0;
}

// The window goes first because its items point into the show. The shared settings pointer is
// cleared before the settings object is freed, and the directory goes last because the settings
// file lies in it.
void TestAddFixtures::cleanup()
{
    m_pWnd.reset();
    // An answer left over means that a prompt the test expected did not come up, which fails the
    // test here.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
    m_pRig.reset();
    m_pMain.reset();
    SetSettingsInstance(nullptr);
    m_pSettings.reset();
    m_pDir.reset();
}

// LoadShow runs once, when the window is made. What a test adds with the builder after that does
// not reach the view through this method.
CFixturesWnd &TestAddFixtures::Window()
{
    if (!m_pWnd) {
        m_pWnd = std::make_unique<CFixturesWnd>();
        m_pWnd->LoadShow();
    }
    return *m_pWnd;
}

// Uses the window without creating it, so Window() or Add must have run first. Gives null when the
// view has no item for the matrix.
CMatrixItem *TestAddFixtures::MatrixItemOf(const CFixtureMatrix *pMatrix) const
{
    for (CMatrixItem *pItem : m_pWnd->View()->MatrixItems()) {
        if (pItem->pMatrix == pMatrix)
            return pItem;
    }
    return nullptr;
}

void TestAddFixtures::Add(const CScriptedAddDlg::Edit &edit)
{
    CFixturesWnd &wnd = Window();
    // The edit is captured by value because the creator stays in the factory after this method has
    // returned.
    m_pMain->PaneFactory().SetAddFixturesDlgCreator([this, edit](int nSize, QWidget *pParent) {
        ++m_nDialogs;
        // The command must ask for a universe of 512 channels and pass a parent widget. Otherwise
        // it gets no dialog, the edit does not run and the test's later checks fail. The request
        // is counted either way.
        if (nSize != 512 || !pParent)
            return static_cast<IAddFixturesDlg *>(nullptr);
        return static_cast<IAddFixturesDlg *>(new CScriptedAddDlg(edit));
    });
    wnd.AddFixtures();
}

void TestAddFixtures::perRow_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("perRow");
    // The other rows all equal n divided by the whole part of its square root, rounded down: 8 / 2
    // = 4, but 9 / 3 = 3. The count therefore drops from eight to nine fixtures. Zero is a case of
    // its own, as that division has no result.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("five") << 5 << 2;
    QTest::newRow("six") << 6 << 3;
    QTest::newRow("eight") << 8 << 4;
    QTest::newRow("nine") << 9 << 3;
    QTest::newRow("ten") << 10 << 3;
}

void TestAddFixtures::perRow()
{
    QFETCH(int, n);
    QFETCH(int, perRow);
    QCOMPARE(AddPlacement::PerRow(n), perRow);
}

void TestAddFixtures::gridRows()
{
    // Two per row, mixed heights: the next row starts one pixel below the
    // lowest bottom of the row just finished.
    AddPlacement::CGridCursor cursor(20, 2);
    QList<QPoint> places;
    for (int h : {20, 35, 10}) {
        // QRect's bottom edge is inclusive. The first row holds heights 20 and 35 from y = 20, its
        // lowest bottom is 54, and the third place is therefore at y = 55.
        const QRect placed(cursor.Place(), QSize(20, h));
        places.append(placed.topLeft());
        cursor.Advance(placed);
    }
    QCOMPARE(places, (QList<QPoint>{{20, 20}, {40, 20}, {20, 55}}));
}

void TestAddFixtures::startColumn_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("x0");
    QTest::newRow("empty plan") << QList<int>{} << 20;
    // The start column lies 21 beyond the rightmost inclusive edge: 300 gives 321.
    QTest::newRow("rightmost at 300") << QList<int>{120, 300, 80} << 321;
    // Edges short of the margin do not count: 10 would lead to 31, but the result stays at the
    // margin of 20.
    QTest::newRow("left of the margin") << QList<int>{0, 10} << 20;
    // A wide item listed before a narrower one further right.
    QTest::newRow("unsorted edges") << QList<int>{39, 59, 39} << 80;
}

void TestAddFixtures::startColumn()
{
    QFETCH(QList<int>, rights);
    QFETCH(int, x0);
    QCOMPARE(AddPlacement::StartColumn(20, rights), x0);
}

// Five loose fixtures and two matrices go into an empty plan in one Add, which shows how the
// placement of one kind depends on the other.
void TestAddFixtures::placesNewFixturesAndMatrices()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CProfile *pRgb = m_pRig->builder.Profile(QStringLiteral("25 26 27"));
    Add([&](CScriptedAddDlg &dialog) {
        for (int i = 0; i < 5; ++i)
            dialog.AddNew(pProfile, 0, i, i + 1);
        // Six RGB members take addresses 100 to 117, clear of the loose fixtures at 0 to 4 and of
        // the second matrix at 200.
        dialog.AddNewMatrix(pRgb, 1, 3, 2, 100);
        dialog.AddNewMatrix(pRgb, 2, 2, 1, 200);
        return true;
    });
    CShow &show = m_pRig->show;
    QCOMPARE(show.fixtures.size(), 5 + 6 + 2);
    QList<QPoint> loose;
    int nRight = 0;
    for (CFixtureItem *pItem : m_pWnd->View()->Items()) {
        loose.append(pItem->rect.topLeft());
        QCOMPARE(pItem->rect.size(), QSize(20, 20));
        nRight = std::max(nRight, pItem->rect.right());
    }
    // Five fixtures make two per row, so the fifth stands alone in a third row.
    QCOMPARE(loose, (QList<QPoint>{{20, 20}, {40, 20}, {20, 40}, {40, 40}, {20, 60}}));
    QCOMPARE(show.matrices.size(), 2);
    CMatrixItem *pFirst = MatrixItemOf(show.matrices[0]);
    CMatrixItem *pSecond = MatrixItemOf(show.matrices[1]);
    QVERIFY(pFirst && pSecond);
    // The matrices start to the right of the loose fixtures and back at the top. The rightmost
    // loose item begins at 40 and is 20 wide, so its inclusive right edge is 59 and the first
    // matrix starts at x = 80.
    QCOMPARE(pFirst->rect.topLeft(), QPoint(nRight + 21, 20));
    QCOMPARE(pSecond->rect.topLeft(), QPoint(pFirst->rect.right() + 22, 20));
    QCOMPARE(show.matrices[0]->fixtures.size(), 6);
    QCOMPARE(show.matrices[0]->cells.size(), 6);
    for (CFixture *pMember : std::as_const(show.matrices[0]->fixtures)) {
        QCOMPARE(pMember->nMatrixId, 1);
        // A member's item is the item of its matrix, not one of its own.
        QCOMPARE(pMember->pItem, static_cast<IViewItem *>(pFirst));
    }
    // An empty plan's area grows to hold the items.
    QVERIFY(m_pWnd->View()->Area().width() >= 600);
    QVERIFY(m_pWnd->View()->Area().height() >= 400);
    QVERIFY(!m_pMain->bShowHalted);
}

void TestAddFixtures::startAndCancel()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixture *pLoose = m_pRig->builder.Patch(pProfile, 0, 0);
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(pProfile, 2, 1, 0, 10);
    m_pRig->builder.Finish();
    // A profile that is both loaded and pending. Add must empty the pending list even when the
    // dialog is cancelled, while the profile stays among the loaded ones.
    auto *pPending = new CProfile;
    m_pRig->show.loadedProfiles.append(pPending);
    m_pRig->show.pendingFixtures.append(pPending);
    const QList<CFixture *> before = m_pRig->show.fixtures;
    bool bHaltedInside = false;
    Add([&](CScriptedAddDlg &dialog) {
        bHaltedInside = m_pMain->bShowHalted;
        // QCOMPARE leaves the enclosing function with a plain return, which a lambda returning
        // bool does not allow. The checks therefore sit in an inner lambda that returns nothing.
        [&] {
            // One loose fixture and the two members of the matrix; loose fixtures come first.
            QCOMPARE(dialog.items.size(), 3);
            QCOMPARE(dialog.items[0]->pSourceFixture, pLoose);
            QCOMPARE(dialog.matrices.size(), 1);
            QCOMPARE(dialog.matrices[0]->pSourceMatrix, pMatrix);
            QCOMPARE(dialog.matrices[0]->cells, pMatrix->cells);
        }();
        // An edit that the cancelled dialog must not pass on: the show's fixture list is compared
        // with its earlier copy below.
        dialog.AddNew(pProfile, 0, 50, 9);
        return false;
    });
    QCOMPARE(m_nDialogs, 1);
    QVERIFY(bHaltedInside);
    QVERIFY(!m_pMain->bShowHalted);
    QVERIFY(m_pRig->show.pendingFixtures.isEmpty());
    QVERIFY(m_pRig->show.loadedProfiles.contains(pPending));
    QCOMPARE(m_pRig->show.fixtures, before);
    // A cancelled Add does not mark the show as modified.
    QCOMPARE(m_pMain->host.Count(QStringLiteral("SetModified")), 0);
}

// While the show plays, the command returns before it asks the factory for a dialog and before it
// halts the show, so the edit that would accept is not reached.
void TestAddFixtures::playingShowAsksNothing()
{
    CShowTestPeer::SetPlaying(m_pRig->show, true);
    Add([](CScriptedAddDlg &) { return true; });
    QCOMPARE(m_nDialogs, 0);
    QVERIFY(!m_pMain->bShowHalted);
}

void TestAddFixtures::movedFixtureKeepsLevels()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7 7"));
    CFixture *pMoved = m_pRig->builder.Patch(pProfile, 0, 10);
    m_pRig->builder.Finish();
    CScene *pScene = m_pRig->Scene(QStringLiteral("Look"));
    // The levels are stored by channel of the fixture: 11 for the first and 22 for the second, at
    // addresses 10 and 11 before the move.
    CStep *pStep = m_pRig->Step(pScene, 0, 0, {{pMoved, {11, 22}}});
    CScene *pProgram = m_pRig->Program(QStringLiteral("Run"));
    m_pRig->Step(pProgram, 0, 0, {{pMoved, {33, 44}}});
    // Checked before the move as well, so that the negative check below shows a change and not a
    // channel that was unused from the start.
    QVERIFY(pProgram->IsChannelUsed(0, 10));
    Add([&](CScriptedAddDlg &dialog) {
        CPatchItem *pItem = dialog.ItemOf(pMoved);
        pItem->nUniverse = 1;
        pItem->SetAddress(0);
        return true;
    });
    // The show keeps the same fixture object and gives it the new address, so the pointer from
    // before the dialog is still valid here.
    QCOMPARE(pMoved->nUniverse, 1);
    QCOMPARE(pMoved->nAddress, 0);
    const CStepFixture *pLevels = pStep->FindStepFixture(pMoved);
    QVERIFY(pLevels);
    QCOMPARE(pLevels->Level(0), 11);
    QCOMPARE(pLevels->Level(1), 22);
    // The program's used channels follow the fixture: 10 and 11 of universe 0 are given up, 0 and
    // 1 of universe 1 are taken.
    QVERIFY(!pProgram->IsChannelUsed(0, 10));
    QVERIFY(!pProgram->IsChannelUsed(0, 11));
    QVERIFY(pProgram->IsChannelUsed(1, 0));
    QVERIFY(pProgram->IsChannelUsed(1, 1));
    QVERIFY(m_pMain->host.Count(QStringLiteral("SetModified")) > 0);
    QVERIFY(!m_pMain->bShowHalted);
}

void TestAddFixtures::rawLevelJoinsNewFixture()
{
    // The removed fixture leaves its level as a raw channel level; the new
    // fixture patched on that address takes it over.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixture *pOld = m_pRig->builder.Patch(pProfile, 0, 5);
    m_pRig->builder.Finish();
    CScene *pScene = m_pRig->Scene(QStringLiteral("Look"));
    CStep *pStep = m_pRig->Step(pScene, 0, 0, {{pOld, {77}}});
    Add([&](CScriptedAddDlg &dialog) {
        dialog.Remove(pOld);
        dialog.AddNew(pProfile, 0, 5, 8);
        return true;
    });
    // The new fixture is looked up by the id the edit gave it, since the show makes its own object
    // from the dialog's item.
    CFixture *pNew = m_pRig->show.FindFixture(8);
    QVERIFY(pNew);
    QCOMPARE(m_pRig->show.fixtures, QList<CFixture *>{pNew});
    const CStepFixture *pLevels = pStep->FindStepFixture(pNew);
    QVERIFY(pLevels);
    QCOMPARE(pLevels->Level(0), 77);
}

void TestAddFixtures::invertAndIdentity()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixture *pFixture = m_pRig->builder.Patch(pProfile, 0, 0);
    CFixture *pOther = m_pRig->builder.Patch(pProfile, 0, 5);
    m_pRig->builder.Finish();
    Add([&](CScriptedAddDlg &dialog) {
        CPatchItem *pItem = dialog.ItemOf(pFixture);
        pItem->bInvPan = true;
        pItem->nId = 42;
        pItem->strName = QStringLiteral("Spot 42");
        return true;
    });
    QCOMPARE(pFixture->nId, 42);
    QCOMPARE(pFixture->strName, QStringLiteral("Spot 42"));
    QVERIFY(pFixture->bInvPan);
    QCOMPARE(m_pRig->show.InvertedFixtures(), QList<CFixture *>{pFixture});
    QVERIFY(m_pRig->show.HasInvertedFixtures());
    // The second fixture is inverted on its other axis while the first still has pan inverted.
    // When the first is switched back, the list must keep the second, and the show's flag may fall
    // only once both are back to normal.
    Add([&](CScriptedAddDlg &dialog) {
        dialog.ItemOf(pOther)->bInvTilt = true;
        return true;
    });
    Add([&](CScriptedAddDlg &dialog) {
        dialog.ItemOf(pFixture)->bInvPan = false;
        return true;
    });
    QCOMPARE(m_pRig->show.InvertedFixtures(), QList<CFixture *>{pOther});
    QVERIFY(m_pRig->show.HasInvertedFixtures());
    Add([&](CScriptedAddDlg &dialog) {
        dialog.ItemOf(pOther)->bInvTilt = false;
        return true;
    });
    QVERIFY(m_pRig->show.InvertedFixtures().isEmpty());
    QVERIFY(!m_pRig->show.HasInvertedFixtures());
}

void TestAddFixtures::profileChangeResizesBeams()
{
    CProfile *pOne = m_pRig->builder.Profile(QStringLiteral("7"));
    CProfile *pThree = m_pRig->builder.Profile(QStringLiteral("beams=3 25 26 27"));
    CFixture *pFixture = m_pRig->builder.Patch(pOne, 0, 0);
    m_pRig->builder.Finish();
    Window();
    Add([&](CScriptedAddDlg &dialog) {
        dialog.ItemOf(pFixture)->pProfile = pThree;
        return true;
    });
    QCOMPARE(pFixture->pProfile, pThree);
    // The beam mask gets one entry per beam of the new profile, three here, with no beam selected.
    QCOMPARE(pFixture->beamMask, (QList<bool>{false, false, false}));
    // The fixture knows its item through the general view item interface; the shape is reachable
    // only through the concrete class.
    auto *pItem = dynamic_cast<CFixtureItem *>(pFixture->pItem);
    QVERIFY(pItem);
    QCOMPARE(pItem->shape.pProfile, pThree);
    // Drawing the item now walks three beams of the fixture.
    m_pWnd->View()->grab();
}

void TestAddFixtures::removeMatrixMembers()
{
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixtureMatrix *pKeep = m_pRig->builder.Matrix(pProfile, 3, 1, 0, 0);
    CFixtureMatrix *pGone = m_pRig->builder.Matrix(pProfile, 2, 1, 0, 20);
    CFixtureMatrix *pUnedited = m_pRig->builder.Matrix(pProfile, 2, 1, 0, 40);
    m_pRig->builder.Finish();
    CFixture *pRemoved = pKeep->fixtures[1];
    // A copy, to prove that a matrix the dialog left untouched keeps its cells although its
    // neighbours were edited.
    const QList<QRect> uneditedCells = pUnedited->cells;
    Window();
    CMatrixItem *pGoneItem = MatrixItemOf(pGone);
    QVERIFY(pGoneItem);
    Add([&](CScriptedAddDlg &dialog) {
        dialog.Remove(pRemoved);
        const QList<CFixture *> members = pGone->fixtures;
        for (CFixture *pMember : members)
            dialog.Remove(pMember);
        // Entries are in the order the matrices were built, so index 1 is pGone. Once taken from
        // the list the entry is out of reach of the dialog's destructor and has to be deleted
        // here.
        delete dialog.matrices.takeAt(1);
        dialog.removedMatrices.append(pGone);
        return true;
    });
    CShow &show = m_pRig->show;
    QCOMPARE(show.matrices, (QList<CFixtureMatrix *>{pKeep, pUnedited}));
    QCOMPARE(pKeep->fixtures.size(), 2);
    QCOMPARE(pKeep->cells.size(), 2);
    QVERIFY(!pKeep->fixtures.contains(pRemoved));
    // Seven members at first, less the one taken from the first matrix and the two of the removed
    // matrix.
    QCOMPARE(show.fixtures.size(), 4);
    QCOMPARE(m_pWnd->View()->MatrixItems().size(), 2);
    // The old item's pointer is compared as an address and not followed, because the item may be
    // gone by now.
    QVERIFY(!m_pWnd->View()->MatrixItems().contains(pGoneItem));
    QCOMPARE(pUnedited->cells, uneditedCells);
}

void TestAddFixtures::deletedMatrixKeptByNewCell()
{
    // Every original member removed, one new cell kept, the entry edited:
    // the matrix lives on with the new member and its item.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(pProfile, 2, 1, 0, 0);
    m_pRig->builder.Finish();
    Window();
    CMatrixItem *pItem = MatrixItemOf(pMatrix);
    Add([&](CScriptedAddDlg &dialog) {
        CPatchMatrix *pEntry = dialog.matrices[0];
        // The loop runs over a copy of the member list, so it does not depend on whether that list
        // changes while members are removed.
        const QList<CFixture *> members = pMatrix->fixtures;
        for (CFixture *pMember : members)
            dialog.Remove(pMember);
        // Address 30 gives the new member id 130, and its cell becomes the single cell of the
        // entry.
        CPatchItem *pNew = dialog.AddMember(*pEntry, 30, QRect(0, 0, 20, 20));
        pNew->bNew = true;
        pEntry->nWidth = 1;
        pEntry->bSecond = true;
        return true;
    });
    CShow &show = m_pRig->show;
    QCOMPARE(show.matrices, QList<CFixtureMatrix *>{pMatrix});
    QCOMPARE(pMatrix->nColumns, 1);
    QCOMPARE(pMatrix->fixtures.size(), 1);
    QCOMPARE(pMatrix->cells.size(), 1);
    QCOMPARE(pMatrix->fixtures[0]->nAddress, 30);
    QCOMPARE(pMatrix->fixtures[0]->nMatrixId, pMatrix->nId);
    QCOMPARE(show.fixtures, pMatrix->fixtures);
    // The matrix keeps the view item it had before the dialog, although none of its original
    // members is left.
    QCOMPARE(m_pWnd->View()->MatrixItems(), QList<CMatrixItem *>{pItem});
    QCOMPARE(pItem->pMatrix, pMatrix);
}

void TestAddFixtures::editedMatrixRebuiltSorted()
{
    // A 2 x 1 row turned into a 1 x 2 column, its cells listed bottom first:
    // the matrix takes the new size and its members in cell order.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixtureMatrix *pMatrix = m_pRig->builder.Matrix(pProfile, 2, 1, 0, 0);
    m_pRig->builder.Finish();
    CFixture *pFirst = pMatrix->fixtures[0];
    CFixture *pSecond = pMatrix->fixtures[1];
    Window();
    CMatrixItem *pItem = MatrixItemOf(pMatrix);
    Add([&](CScriptedAddDlg &dialog) {
        CPatchMatrix *pEntry = dialog.matrices[0];
        pEntry->nWidth = 1;
        pEntry->nHeight = 2;
        // The items keep their order, so the first fixture now has the lower cell and the second
        // the upper one. Sorting by cell must therefore swap the two fixtures.
        pEntry->cells = {QRect(0, 20, 20, 20), QRect(0, 0, 20, 20)};
        pEntry->bSecond = true;
        return true;
    });
    QCOMPARE(pMatrix->nColumns, 1);
    QCOMPARE(pMatrix->nRows, 2);
    QCOMPARE(pMatrix->fixtures, (QList<CFixture *>{pSecond, pFirst}));
    QCOMPARE(pMatrix->cells, (QList<QRect>{QRect(0, 0, 20, 20), QRect(0, 20, 20, 20)}));
    // The item was fitted to the column.
    QVERIFY(pItem->rect.height() > 1.5 * pItem->rect.width());
}

void TestAddFixtures::refreshOrder()
{
    QStringList log;
    CBusyProbe probe(m_pRig->show, [&log](const QString &s) { log.append(s); });
    // One probe serves as both panes, so the log also shows which of the two was refreshed first.
    m_pMain->pPresetsWnd = &probe;
    m_pMain->pChannelsWnd = &probe;
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    Add([&](CScriptedAddDlg &dialog) {
        dialog.AddNew(pProfile, 0, 0, 1);
        return true;
    });
    // The panel is cleared before the sliders are updated, and both happen while the show's
    // level-write guard is on. The guard must be off again once Add has returned.
    QCOMPARE(log, (QStringList{QStringLiteral("ClearPanel(busy 1)"), QStringLiteral("UpdateFixtures(busy 1)")}));
    QVERIFY(!m_pRig->show.IsBusy());
    QVERIFY(m_pMain->host.Count(QStringLiteral("SetModified")) > 0);
    QVERIFY(!m_pMain->bShowHalted);
    QCOMPARE(m_pMain->host.Count(QStringLiteral("ReselectCurrentRecord")), 1);
    // The probe is local to this test, so the main window must not keep pointing at it when
    // cleanup runs.
    m_pMain->pPresetsWnd = nullptr;
    m_pMain->pChannelsWnd = nullptr;
}

namespace {

// Gives the show's saved bytes, so that two states of the whole show can be compared in one step.
QByteArray Saved(CShow &show)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    show.Save(buffer);
    return buffer.data();
}

} // namespace

void TestAddFixtures::standAloneCountsReset()
{
    CSaDeviceRig sa(CDevice::LinkUsb, 2);
    QVERIFY(sa.IsReady());
    CDevice *pDevice = sa.Device();
    QVERIFY(pDevice->IsOpen() && pDevice->bStandAlone && pDevice->pSaConfig);
    // Set to values other than 0, so that the zeros at the end can only come from the Add.
    pDevice->pSaConfig->nChannels1 = 40;
    pDevice->pSaConfig->nChannels2 = 12;
    // The window and the main window go before the device rig does.
    const auto release = qScopeGuard([this] {
        m_pWnd.reset();
        m_pRig->show.SetHost(nullptr);
        m_pMain.reset();
    });
    m_pWnd.reset();
    m_pMain.reset();
    // The device manager is passed in the constructor, so the main window from init is replaced by
    // a new one and the show is attached again.
    m_pMain = std::make_unique<CRecordingMainWindow>(&sa.Manager());
    m_pMain->AttachTo(m_pRig->show);
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    Add([&](CScriptedAddDlg &dialog) {
        dialog.AddNew(pProfile, 0, 0, 1);
        return true;
    });
    QCOMPARE(pDevice->pSaConfig->nChannels1, 0);
    QCOMPARE(pDevice->pSaConfig->nChannels2, 0);
}

void TestAddFixtures::acceptanceSaveAndReload()
{
    CProfile *pRgb = m_pRig->builder.Profile(QStringLiteral("25 26 27"));
    CFixture *pMoved = m_pRig->builder.Patch(pRgb, 0, 0);
    CFixture *pRemoved = m_pRig->builder.Patch(pRgb, 0, 3);
    m_pRig->builder.Finish();
    CScene *pScene = m_pRig->Scene(QStringLiteral("Look"));
    m_pRig->Step(pScene, 0, 0, {{pMoved, {10, 20, 30}}});
    // The reload reads fixtures from the buffer, so the moved one is found again by its id and not
    // by the old pointer.
    const int nMovedId = pMoved->nId;
    Add([&](CScriptedAddDlg &dialog) {
        dialog.ItemOf(pMoved)->SetAddress(100);
        dialog.Remove(pRemoved);
        // Addresses 10, 13, 16 and 19 with ids 20 to 23, clear of the moved fixture at 100 to 102
        // and of the matrix from 200.
        for (int i = 0; i < 4; ++i)
            dialog.AddNew(pRgb, 0, 10 + 3 * i, 20 + i);
        dialog.AddNewMatrix(pRgb, 1, 3, 2, 200);
        return true;
    });
    CShow &show = m_pRig->show;
    // The moved fixture, four new ones and six matrix members; the removed one is gone.
    QCOMPARE(show.fixtures.size(), 1 + 4 + 6);
    struct SExpected
    {
        int nId;
        int nAddress;
        int nMatrixId;
        QPoint pos;
    };
    QList<SExpected> expected;
    for (const CFixture *pFixture : std::as_const(show.fixtures)) {
        // A matrix member has no position of its own, so it gets an empty point here and its
        // position is left out of the comparison after the reload.
        const QPoint pos = pFixture->nMatrixId < 0 ? pFixture->pItem->ItemRect().topLeft() : QPoint();
        expected.append({pFixture->nId, pFixture->nAddress, pFixture->nMatrixId, pos});
    }
    const QList<QRect> cells = show.matrices[0]->cells;
    const QPoint matrixPos = show.matrices[0]->pItem->ItemRect().topLeft();

    m_pMain->host.bHasView = true;
    // The window's current view settings are handed to the main window's host before the show is
    // saved.
    m_pWnd->GetViewSettings(m_pMain->host.viewSettings);
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(show.Save(buffer));
    buffer.close();
    // The view's items point at the show's present fixtures and matrices, so they are deleted
    // before Open replaces them.
    m_pWnd->View()->DeleteItems();
    // Opening the buffer again for reading starts at its first byte; the saved data survived the
    // close.
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString strPath = QStringLiteral("added.vx2");
    show.Open(buffer, strPath);
    QCOMPARE(strPath, QStringLiteral("added.vx2"));

    QCOMPARE(show.fixtures.size(), expected.size());
    for (const SExpected &e : std::as_const(expected)) {
        const CFixture *pFixture = show.FindFixture(e.nId);
        QVERIFY2(pFixture, qPrintable(QStringLiteral("fixture %1").arg(e.nId)));
        QCOMPARE(pFixture->nAddress, e.nAddress);
        QCOMPARE(pFixture->nMatrixId, e.nMatrixId);
        // The position read from the saved show must equal the place the item had in the view
        // before saving.
        if (e.nMatrixId < 0)
            QCOMPARE(QPoint(pFixture->nPosX, pFixture->nPosY), e.pos);
    }
    QCOMPARE(show.matrices.size(), 1);
    QCOMPARE(show.matrices[0]->cells, cells);
    QCOMPARE(QPoint(show.matrices[0]->nPosX, show.matrices[0]->nPosY), matrixPos);
    const CFixture *pReadMoved = show.FindFixture(nMovedId);
    QVERIFY(pReadMoved);
    QCOMPARE(pReadMoved->nAddress, 100);
    const CStepFixture *pLevels = show.scenes.at(0)->Steps().at(0)->FindStepFixture(pReadMoved);
    QVERIFY(pLevels);
    QCOMPARE(pLevels->Level(0), 10);
    QCOMPARE(pLevels->Level(2), 30);
}

void TestAddFixtures::realDialogCancel()
{
    // Puts the real dialog into the factory. The test then calls AddFixtures directly, because Add
    // would install the scripted dialog instead.
    RegisterFixtureUiPanes(m_pMain->PaneFactory());
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixture *pLoose = m_pRig->builder.Patch(pProfile, 0, 0);
    m_pRig->builder.Matrix(pProfile, 3, 2, 0, 10);
    m_pRig->builder.Finish();
    CFixturesWnd &wnd = Window();
    const QByteArray before = Saved(m_pRig->show);
    // The values start at -1 so that the checks fail if the dialog does not come up. They are
    // compared after the call because the answer has to return a dialog code, which a failing
    // check inside it could not do.
    int nItems = -1;
    int nEntries = -1;
    int nCells = -1;
    bool bHaltedInside = false;
    m_pPrompts->AnswerExec(QString(), [&](QDialog &dialog) {
        auto *pDlg = qobject_cast<CAddFixturesDlg *>(&dialog);
        if (!pDlg)
            return int(QDialog::Rejected);
        CPatchTab *pTab = pDlg->PatchTab();
        nItems = int(pTab->PatchItems().size());
        nEntries = int(pTab->PatchMatrices().size());
        nCells = nEntries == 1 ? int(pTab->PatchMatrices()[0]->cells.size()) : -1;
        bHaltedInside = m_pMain->bShowHalted;
        // An edit that Cancel must throw away.
        pTab->PatchItems()[0]->nId = 99;
        return int(QDialog::Rejected);
    });
    wnd.AddFixtures();
    // One loose fixture and the six members of the 3 x 2 matrix.
    QCOMPARE(nItems, 7);
    QCOMPARE(nEntries, 1);
    QCOMPARE(nCells, 6);
    QVERIFY(bHaltedInside);
    QVERIFY(!m_pMain->bShowHalted);
    QVERIFY(pLoose->nId != 99);
    // The saved bytes are the same as before, so the cancelled edit left no trace in anything the
    // show saves.
    QCOMPARE(Saved(m_pRig->show), before);
}

void TestAddFixtures::realDialogOk()
{
    RegisterFixtureUiPanes(m_pMain->PaneFactory());
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    CFixture *pMoved = m_pRig->builder.Patch(pProfile, 0, 0);
    m_pRig->builder.Finish();
    CFixturesWnd &wnd = Window();
    m_pPrompts->AnswerExec(QString(), [&](QDialog &dialog) {
        auto *pDlg = qobject_cast<CAddFixturesDlg *>(&dialog);
        if (!pDlg)
            return int(QDialog::Rejected);
        // Items() gives a reference to the tab's own list, so the item appended below becomes part
        // of the patch that Ok takes over.
        QList<CPatchItem *> &items = pDlg->PatchTab()->Items();
        items[0]->SetAddress(40);
        auto *pNew = new CPatchItem(pProfile, 0, 7, -1);
        pNew->nId = 5;
        pNew->strName = QStringLiteral("Par 5");
        items.append(pNew);
        return int(QDialog::Accepted);
    });
    wnd.AddFixtures();
    CShow &show = m_pRig->show;
    QCOMPARE(pMoved->nAddress, 40);
    QCOMPARE(show.fixtures.size(), 2);
    CFixture *pNew = show.FindFixture(5);
    QVERIFY(pNew);
    QCOMPARE(pNew->nAddress, 7);
    QCOMPARE(pNew->strName, QStringLiteral("Par 5"));
    // One item for the moved fixture, which is not doubled, and one for the new fixture.
    QCOMPARE(wnd.View()->Items().size(), 2);
    QVERIFY(!m_pMain->bShowHalted);
}

QTEST_MAIN(TestAddFixtures)
#include "tst_addfixtures.moc"
