/*
 * Runs the assign-IDs dialog on patched fixtures with no user at the mouse. Typically a test
 * patches fixtures through the rig, wraps them in records, opens the dialog on the record list and
 * reads back labels, pictures, slider, timer and output buffers. A drag takes two steps: the drop
 * is queued with the scripted prompts, then a press on the source cell sets it off. The chase is
 * stepped by direct calls of the timer handler, so nothing waits for real time.
 */
#include <QAction>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "widgets/gdslider.h"
#include "enginerig.h"
#include "model/tradtable.h"
#include "model/patch/patchrecords.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "views/assignidsdlg.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"

// The assign-IDs dialog with its grid: the layout of the cells, exchanges by
// simulated drags and synthetic drops, the address sorts, the chase read from
// the output buffers, and the IDs the fixtures window gives after OK.

namespace {

using Pairs = QList<QPoint>; // (from, to) cell exchanges

// Records of fixtures the way the fixtures window builds them.
class CRecords
{
public:
    // The list owns its records through plain pointers; the fixtures behind them are not deleted
    // here. Whoever deletes the records earlier must clear the list too.
    ~CRecords() { qDeleteAll(list); }

    void Add(CFixture *pFixture)
    {
        auto *pRecord = new CPatchItem(pFixture->pProfile, pFixture->nUniverse, pFixture->nAddress, -1);
        pRecord->SetFromFixture(pFixture);
        list.append(pRecord);
    }

    QList<CPatchItem *> list;
};

QStringList ShownIds(const CAssignIdsWnd &grid)
{
    // A place in the result is a place in the grid. The first label of a cell is the ID, the
    // second the address.
    QStringList ids;
    for (int k = 0; k < grid.Count(); ++k)
        ids.append(grid.CellLabels(k).first());
    return ids;
}

QPoint CellCentre(int k)
{
    // Cells are 30 pixels wide, 20 to a row: cell 23 is column 3 of row 1, with its centre at
    // (105, 45).
    return QPoint(CAssignIdsWnd::kCell * (k % CAssignIdsWnd::kRowCells) + 15,
                  CAssignIdsWnd::kCell * (k / CAssignIdsWnd::kRowCells) + 15);
}

void PressCell(QWidget *pGrid, int k)
{
    // sendEvent runs the handler before it returns, with the drag and its queued drop, so callers
    // can check the grid straight afterwards. The drop has to be queued before this call.
    const QPointF pt(CellCentre(k));
    QMouseEvent event(QEvent::MouseButtonPress, pt, pGrid->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pGrid, &event);
}

// The universes 0 and 1 and which of their channels are at full; every
// other byte must be 0.
QList<int> LitChannels(CShow &show)
{
    // Channel c of universe u is listed as u * 1000 + c, so 1500 is channel 500 of universe 1. A
    // byte that is neither 0 nor 255 adds -1, which no expected list contains, so a leftover value
    // fails the comparison.
    QList<int> lit;
    for (int u = 0; u < show.nUniverses; ++u) {
        const unsigned char *pBuffer = show.OutputBuffer(u);
        for (int c = 0; c < CShow::kUniverseSize; ++c) {
            if (pBuffer[c] == 255)
                lit.append(u * 1000 + c);
            else if (pBuffer[c] != 0)
                lit.append(-1);
        }
    }
    return lit;
}

} // namespace

class TestAssignIds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gridSize_data();
    void gridSize();
    void cellShowsIdAndAddress();
    void drops_data();
    void drops();
    void foreignDropIgnored();
    void sorts_data();
    void sorts();
    void chaseOrder();
    void chaseSingleFixture();
    void sliderHoldAndSeek();
    void chaseClipsAtTheUniverseEnd();
    void emptyGridDoesNotPlay();
    void idMapping_data();
    void idMapping();

private:
    // nCount four-channel fixtures with IDs 1 .. nCount, 4 channels apart.
    void Patch(int nCount);

    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    CRecords m_records;
};

void TestAssignIds::initTestCase()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
}

void TestAssignIds::init()
{
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>(2);
    m_pMain->AttachTo(m_pRig->show);
    m_pPrompts = std::make_unique<CScriptedPrompts>();
}

void TestAssignIds::cleanup()
{
    // An answer left in the queue means that the expected drag or dialog never came up, so it
    // counts as a failure.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    qDeleteAll(m_records.list);
    // qDeleteAll leaves the pointers in the list; without this the next test would start with dead
    // records.
    m_records.list.clear();
    m_pPrompts.reset();
    m_pRig.reset();
    m_pMain.reset();
}

void TestAssignIds::Patch(int nCount)
{
    // Fixture i covers channels 4 * i to 4 * i + 3, so the lit channels tell which fixture the
    // chase is at.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("25 26 27 7"));
    for (int i = 0; i < nCount; ++i)
        m_records.Add(m_pRig->builder.Patch(pProfile, 0, 4 * i));
}

void TestAssignIds::gridSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("lastCell");

    // Less than a full row narrows the grid: 7 * 30 = 210. 45 fixtures take 20 + 20 + 5 cells, so
    // the last, index 44, is column 4 of row 2, at (120, 60).
    QTest::newRow("7: one row") << 7 << QSize(210, 30) << QRect(180, 0, 30, 30);
    QTest::newRow("45: three rows of 20") << 45 << QSize(600, 90) << QRect(120, 60, 30, 30);
}

void TestAssignIds::gridSize()
{
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(QRect, lastCell);

    Patch(count);
    CAssignIdsDlg dialog(m_records.list);
    const CAssignIdsWnd *pGrid = dialog.Grid();
    QCOMPARE(QSize(pGrid->GridWidth(), pGrid->GridHeight()), size);
    QCOMPARE(pGrid->minimumSize(), size);
    QCOMPARE(pGrid->CellRect(count - 1), lastCell);
    // QRect::right() and bottom() are the last pixels inside, so this point still belongs to the
    // last cell. One pixel further right lies a cell without a record, which gives -1.
    QCOMPARE(pGrid->IndexOfCell(CAssignIdsWnd::CellAt(QPoint(lastCell.right(), lastCell.bottom()))), count - 1);
    QCOMPARE(pGrid->IndexOfCell(CAssignIdsWnd::CellAt(QPoint(lastCell.right() + 1, lastCell.top()))), -1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Assign IDs"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!dialog.Slider()->isEnabled());
    QCOMPARE(dialog.Slider()->maximum(), count - 1);
}

void TestAssignIds::cellShowsIdAndAddress()
{
    // The last argument is the ID. The address is stored from 0 and shown from 1, so 0 becomes
    // "@1".
    CFixture *pFixture = m_pRig->builder.Patch(m_pRig->builder.Profile(QStringLiteral("7")), 0, 0, 12);
    m_records.Add(pFixture);
    CAssignIdsDlg dialog(m_records.list);
    const CAssignIdsWnd *pGrid = dialog.Grid();
    QCOMPARE(pGrid->CellLabels(0), (QStringList{QStringLiteral("#12"), QStringLiteral("@1")}));
    // The picture: the cell colour in a black frame, text in both halves.
    const QImage picture = pGrid->CellPicture(0).toImage();
    QCOMPARE(QColor(picture.pixel(2, 2)), QColor(138, 168, 228));
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(picture.pixel(28, 28)), QColor(Qt::black));
    // The frame ends at (28, 28); the last row and column stay white.
    QCOMPARE(QColor(picture.pixel(29, 15)), QColor(Qt::white));
    QCOMPARE(QColor(picture.pixel(15, 29)), QColor(Qt::white));
    // Text is found as dark pixels: the cell colour has a grey value of about 167, well above 80,
    // and columns 4 to 24 leave out the black frame.
    auto darkIn = [&](int nTop, int nBottom) {
        for (int y = nTop; y <= nBottom; ++y) {
            for (int x = 4; x <= 24; ++x) {
                if (qGray(picture.pixel(x, y)) < 80)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(darkIn(3, 12));
    QVERIFY(darkIn(15, 25));
}

void TestAssignIds::drops_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("shownFirstFour");

    // An exchange, not an insertion: cells 1 and 2 keep their IDs. Index 30 is column 10 of row 1,
    // but 23 fixtures fill that row just to column 2.
    QTest::newRow("0 onto 3 exchanges them") << 0 << 3 << QStringList{"#4", "#2", "#3", "#1"};
    QTest::newRow("onto an empty cell") << 0 << 30 << QStringList{"#1", "#2", "#3", "#4"};
    QTest::newRow("onto itself") << 0 << 0 << QStringList{"#1", "#2", "#3", "#4"};
}

void TestAssignIds::drops()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, shownFirstFour);

    // 23 fixtures: the second row has empty cells.
    Patch(23);
    CAssignIdsDlg dialog(m_records.list);
    CAssignIdsWnd *pGrid = dialog.Grid();
    // Taken before the drag, so that cell 0 can be held against it afterwards: equal after the
    // exchange, different where nothing moved.
    const QImage before3 = pGrid->CellPicture(3).toImage();
    m_pPrompts->AnswerDrop(QString(), pGrid, CellCentre(to));
    PressCell(pGrid, from);
    QCOMPARE(ShownIds(*pGrid).mid(0, 4), shownFirstFour);
    QCOMPARE(pGrid->DragSource(), -1);
    // The pictures moved with the IDs.
    QCOMPARE(pGrid->CellPicture(0).toImage() == before3, shownFirstFour.first() == QLatin1String("#4"));
    QCOMPARE(m_pPrompts->Questions().last().strText, QStringLiteral("image/gd-fixtid"));
}

void TestAssignIds::foreignDropIgnored()
{
    Patch(4);
    CAssignIdsDlg dialog(m_records.list);
    CAssignIdsWnd *pGrid = dialog.Grid();
    // Another program's data in our format, and no drag of ours running.
    QMimeData data;
    data.setData(QStringLiteral("image/gd-fixtid"), QByteArray());
    // The format and the offered action fit; with no drag source set, the grid must still refuse
    // and keep its order.
    QCOMPARE(CScriptedPrompts::DeliverDrop(pGrid, CellCentre(2), &data, Qt::MoveAction, Qt::MoveAction),
             Qt::IgnoreAction);
    QCOMPARE(ShownIds(*pGrid), (QStringList{"#1", "#2", "#3", "#4"}));
}

void TestAssignIds::sorts_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("order");

    // IDs 1..5 at universe 0 channels 9, 0, 4 and universe 1 channels 3, 1.
    QTest::newRow("left to right") << true << QStringList{"#2", "#3", "#1", "#5", "#4"};
    // The universe counts before the channel: ID 5 at universe 1 channel 1 comes after ID 1 at
    // universe 0 channel 9.
    QTest::newRow("right to left") << false << QStringList{"#4", "#5", "#1", "#3", "#2"};
}

void TestAssignIds::sorts()
{
    QFETCH(bool, ascending);
    QFETCH(QStringList, order);

    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    const QList<QPoint> places{{0, 9}, {0, 0}, {0, 4}, {1, 3}, {1, 1}};
    for (const QPoint &place : places)
        m_records.Add(m_pRig->builder.Patch(pProfile, place.x(), place.y()));
    CAssignIdsDlg dialog(m_records.list);
    if (ascending)
        dialog.LeftToRight();
    else
        dialog.RightToLeft();
    QCOMPARE(ShownIds(*dialog.Grid()), order);
}

void TestAssignIds::chaseOrder()
{
    Patch(3);
    // Old values in both universes: the chase has to clear what it does not light, or LitChannels
    // reports -1.
    for (int u = 0; u < 2; ++u)
        std::fill_n(m_pRig->show.OutputBuffer(u), CShow::kUniverseSize, 7);
    CAssignIdsDlg dialog(m_records.list);
    dialog.Play();
    QVERIFY(dialog.Grid()->IsPlaying());
    QVERIFY(dialog.Slider()->isEnabled());
    QCOMPARE(dialog.ChaseTimer()->interval(), 120);
    QVERIFY(dialog.ChaseTimer()->isActive());

    // Position 1 first, position 0 after a full cycle.
    const QList<QList<int>> expected{{4, 5, 6, 7}, {8, 9, 10, 11}, {0, 1, 2, 3}, {4, 5, 6, 7}};
    // Play starts at position 0 and a tick moves on before it lights, hence 1, 2, 0, 1 for three
    // fixtures.
    for (const QList<int> &lit : expected) {
        dialog.OnTimer();
        QCOMPARE(LitChannels(m_pRig->show), lit);
    }
    QCOMPARE(dialog.Slider()->value(), 1);

    dialog.Play();
    QVERIFY(!dialog.Grid()->IsPlaying());
    QVERIFY(!dialog.ChaseTimer()->isActive());
    QVERIFY(!dialog.Slider()->isEnabled());
    QCOMPARE(dialog.Slider()->value(), 0);
    // The last lit fixture stays lit.
    QCOMPARE(LitChannels(m_pRig->show), (QList<int>{4, 5, 6, 7}));
}

void TestAssignIds::chaseSingleFixture()
{
    Patch(1);
    CAssignIdsDlg dialog(m_records.list);
    dialog.Play();
    for (int i = 0; i < 3; ++i) {
        // With one fixture the next position is the same one again. Zeroing its channels first
        // proves that each tick writes them anew.
        std::fill_n(m_pRig->show.OutputBuffer(0), 4, 0);
        dialog.OnTimer();
        QCOMPARE(LitChannels(m_pRig->show), (QList<int>{0, 1, 2, 3}));
    }
}

void TestAssignIds::sliderHoldAndSeek()
{
    Patch(5);
    CAssignIdsDlg dialog(m_records.list);
    dialog.Play();
    // While the slider is held, a tick neither advances nor lights anything. After the release the
    // chase goes on from the chosen place: 3, then 4, which is channels 16 to 19.
    dialog.Slider()->setSliderDown(true);
    dialog.OnTimer();
    QCOMPARE(dialog.Grid()->PlayPosition(), 0);
    QCOMPARE(LitChannels(m_pRig->show), QList<int>{});
    // Moving it lights the chosen fixture at once.
    dialog.OnSliderMoved(3);
    QCOMPARE(LitChannels(m_pRig->show), (QList<int>{12, 13, 14, 15}));
    dialog.Slider()->setSliderDown(false);
    dialog.OnTimer();
    QCOMPARE(dialog.Grid()->PlayPosition(), 4);
    QCOMPARE(LitChannels(m_pRig->show), (QList<int>{16, 17, 18, 19}));
}

void TestAssignIds::chaseClipsAtTheUniverseEnd()
{
    // A record may stand where a project put it, past what fits.
    m_records.Add(m_pRig->builder.Patch(QStringLiteral("7"), 1, 0));
    m_records.Add(m_pRig->builder.Patch(QStringLiteral("7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7"), 1, 500));
    // 16 channels from 500 would reach 515, but just 500 to 511 may be written.
    m_records.list[1]->nFirstChannel = 500;
    // And one in a universe the show does not have.
    m_records.Add(m_pRig->builder.Patch(QStringLiteral("7"), 0, 0));
    // Position 2 has no buffer to write to; its tick must still clear the channels of position 1.
    m_records.list[2]->nUniverse = 5;
    CAssignIdsDlg dialog(m_records.list);
    dialog.Play();
    dialog.OnTimer();
    QList<int> expected;
    for (int c = 500; c < 512; ++c)
        expected.append(1000 + c);
    QCOMPARE(LitChannels(m_pRig->show), expected);
    dialog.OnTimer();
    QCOMPARE(LitChannels(m_pRig->show), QList<int>{});
}

void TestAssignIds::emptyGridDoesNotPlay()
{
    CAssignIdsDlg dialog({});
    // With no records Play creates no timer, and a direct tick must do no harm.
    dialog.Play();
    QVERIFY(!dialog.Grid()->IsPlaying());
    QVERIFY(!dialog.ChaseTimer());
    dialog.OnTimer();
    QCOMPARE(dialog.GetFixture(0), nullptr);
}

void TestAssignIds::idMapping_data()
{
    QTest::addColumn<Pairs>("exchanges");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<QList<int>>("ids"); // of the fixtures in patch order

    // After OK, cell k gives its fixture the ID k + 1. The chain leaves fixtures 2, 3, 4, 1 in the
    // cells, so fixture 1 gets 4 and the others 1, 2, 3. A mapping turned the wrong way round
    // would give {2, 3, 4, 1} and be noticed.
    QTest::newRow("one exchange") << Pairs{{0, 2}} << false << QList<int>{3, 2, 1, 4};
    QTest::newRow("a sort") << Pairs{} << true << QList<int>{4, 3, 2, 1};
    QTest::newRow("a chain of three exchanges") << Pairs{{0, 1}, {1, 2}, {2, 3}} << false << QList<int>{4, 1, 2, 3};
}

void TestAssignIds::idMapping()
{
    QFETCH(Pairs, exchanges);
    QFETCH(bool, sort);
    QFETCH(QList<int>, ids);

    // IDs 1 to 4 at falling addresses.
    CProfile *pProfile = m_pRig->builder.Profile(QStringLiteral("7"));
    QList<CFixture *> fixtures;
    for (int i = 0; i < 4; ++i)
        fixtures.append(m_pRig->builder.Patch(pProfile, 0, 30 - 10 * i));
    CFixturesWnd wnd;
    wnd.LoadShow();
    wnd.SelectAll();
    // Queued before AssignIDs, which runs the dialog; the handler then plays the user inside that
    // call. The reference cast throws if another kind of dialog comes up.
    m_pPrompts->AnswerExec(QString(), [&](QDialog &dialog) {
        auto &assign = dynamic_cast<CAssignIdsDlg &>(dialog);
        for (const QPoint &exchange : exchanges) {
            m_pPrompts->AnswerDrop(QString(), assign.Grid(), CellCentre(exchange.y()));
            PressCell(assign.Grid(), exchange.x());
        }
        if (sort)
            assign.LeftToRight();
        return int(QDialog::Accepted);
    });
    wnd.AssignIDs();
    QList<int> assigned;
    for (const CFixture *pFixture : fixtures)
        assigned.append(pFixture->nId);
    QCOMPARE(assigned, ids);
}

QTEST_MAIN(TestAssignIds)
#include "tst_assignids.moc"
