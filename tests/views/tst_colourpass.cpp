#include <QList>
#include <QTest>

#include <memory>

#include "heapcount.h"
#include "model/show/show.h"
#include "sampleplan.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"

// The colour pass of a levels paint runs for every fixture at every
// refresh while a show plays: once the beam lists have their size it must
// not touch the heap, whatever the levels do.

class TestColourPass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void laterPassesAllocateNothing_data();
    void laterPassesAllocateNothing();
    void counterSeesAllocations();

private:
    std::unique_ptr<CShow> m_pShow;
};

void TestColourPass::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

void TestColourPass::laterPassesAllocateNothing_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("matrices");
    QTest::addColumn<bool>("changingLevels");
    QTest::newRow("steady levels") << 40 << 2 << false;
    QTest::newRow("levels changing between passes") << 40 << 2 << true;
}

void TestColourPass::laterPassesAllocateNothing()
{
    QFETCH(int, bars);
    QFETCH(int, matrices);
    QFETCH(bool, changingLevels);

    m_pShow->Clear();
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    plan.Fill(bars, matrices, 10);
    plan.ColourPass();

    SHeapCount total;
    for (int nPass = 1; nPass <= 8; ++nPass) {
        // Master and per-beam colours change in turn, so the fixtures'
        // colour memory is written too.
        if (changingLevels)
            plan.SetLevels(nPass);
        StartHeapCount();
        plan.ColourPass();
        const SHeapCount pass = StopHeapCount();
        total.nNew += pass.nNew;
        total.nMalloc += pass.nMalloc;
    }
    QCOMPARE(total.nNew, 0L);
    QCOMPARE(total.nMalloc, 0L);
    // The pass did colour the beams.
    const CFixtureShape &shape = view.Items().first()->shape;
    QVERIFY(shape.beamColored.contains(true));
}

void TestColourPass::counterSeesAllocations()
{
    StartHeapCount();
    auto *pBytes = new QByteArray(1000, 'x');
    QList<int> list;
    list.append(1);
    const SHeapCount seen = StopHeapCount();
    delete pBytes;
    QVERIFY(seen.nNew >= 1);
    if (HeapCountSeesMallocs())
        QVERIFY(seen.nMalloc >= 3);
}

QTEST_MAIN(TestColourPass)
#include "tst_colourpass.moc"
