#include <QTest>

#include <algorithm>
#include <vector>

#include "model/show/composition.h"
#include "model/show/stepplan.h"
#include "model/show/universerows.h"

// CStepPlan on its own, over buffers longer than one run may be: the
// address-ordered form must write every pair and forced byte after the mix
// that covers it, also where a run ends between the two halves of a pair,
// and a plan that writes a byte twice must keep the recorded order.

namespace {

constexpr int kBytes = 70000; // longer than CStepPlan::kMaxRunLength
constexpr float kPosition = 0.37f;

unsigned char Source(int n)
{
    return static_cast<unsigned char>(n * 7 + 3);
}
unsigned char Target(int n)
{
    return static_cast<unsigned char>(255 - n * 13);
}

// One entry of a recorded plan.
struct CEntry
{
    enum Kind
    {
        Mix,
        Pair,
        Copy
    } eKind;
    int nOffset;
    int nFine;
};

} // namespace

Q_DECLARE_METATYPE(CEntry)
Q_DECLARE_METATYPE(QList<CEntry>)

class TestStepPlan : public QObject
{
    Q_OBJECT
private slots:
    void crossfadeWritesEachEntry_data();
    void crossfadeWritesEachEntry();
};

void TestStepPlan::crossfadeWritesEachEntry_data()
{
    QTest::addColumn<QList<CEntry>>("entries");
    QTest::addColumn<bool>("addressOrdered");

    // Every byte mixed, except the special ones; the special ones in the
    // order a reference crossfade would record them.
    auto around = [](const QList<CEntry> &special) {
        QList<CEntry> entries;
        QList<int> taken;
        for (const CEntry &entry : special) {
            taken << entry.nOffset;
            if (entry.eKind == CEntry::Pair)
                taken << entry.nFine;
        }
        for (int n = 0; n < kBytes; ++n) {
            if (!taken.contains(n))
                entries << CEntry{CEntry::Mix, n, -1};
        }
        return special + entries;
    };
    const int nCap = CStepPlan::kMaxRunLength;
    QTest::newRow("pair across the end of a full run") << around({{CEntry::Pair, nCap - 1, nCap}}) << true;
    QTest::newRow("forced bytes across the end of a full run")
        << around({{CEntry::Copy, nCap - 1, -1}, {CEntry::Copy, nCap, -1}}) << true;
    QTest::newRow("pair whose fine half lies far behind") << around({{CEntry::Pair, 40000, 12}}) << true;
    QTest::newRow("pair whose fine half lies far ahead") << around({{CEntry::Pair, 12, 69990}}) << true;
    // A byte written twice: the later entry wins, so the order stays.
    QTest::newRow("mixed, then forced") << QList<CEntry>{{CEntry::Mix, 5, -1}, {CEntry::Copy, 5, -1}} << false;
    QTest::newRow("forced, then mixed") << QList<CEntry>{{CEntry::Copy, 5, -1}, {CEntry::Mix, 5, -1}} << false;
    QTest::newRow("pair over a mixed fine byte") << QList<CEntry>{{CEntry::Mix, 9, -1}, {CEntry::Pair, 8, 9}} << false;
}

void TestStepPlan::crossfadeWritesEachEntry()
{
    QFETCH(QList<CEntry>, entries);
    QFETCH(bool, addressOrdered);
    std::vector<unsigned char> sources(kBytes), targets(kBytes), marks(kBytes, 0);
    std::vector<unsigned char> expected(kBytes, 0xEE);
    for (int n = 0; n < kBytes; ++n) {
        sources[size_t(n)] = Source(n);
        targets[size_t(n)] = Target(n);
    }

    CStepPlan plan;
    for (const CEntry &entry : std::as_const(entries)) {
        const size_t n = size_t(entry.nOffset);
        switch (entry.eKind) {
        case CEntry::Mix:
            plan.AddMix(entry.nOffset, targets[n]);
            expected[n] = MixLevel(sources[n], targets[n], kPosition);
            break;
        case CEntry::Copy:
            plan.AddCopy(entry.nOffset, targets[n]);
            expected[n] = targets[n];
            break;
        case CEntry::Pair: {
            const size_t f = size_t(entry.nFine);
            plan.AddMix16(entry.nOffset, entry.nFine, targets[n], targets[f]);
            Interpolate16(kPosition, targets[n], targets[f], sources[n], sources[f], expected[n], expected[f]);
            break;
        }
        }
    }
    plan.FinishFade(marks.data(), targets.data());
    QCOMPARE(plan.IsAddressOrdered(), addressOrdered);
    QVERIFY(std::all_of(marks.cbegin(), marks.cend(), [](unsigned char uc) { return uc == 0; }));
    // The sources as a player holds them, row by row: the long runs reach
    // from one universe into the next.
    CUniverseRows snapshots((kBytes + CUniverseRows::kRowSize - 1) / CUniverseRows::kRowSize);
    for (int u = 0; u < snapshots.Count(); ++u) {
        const int nFirst = u * CUniverseRows::kRowSize;
        std::copy(sources.begin() + nFirst, sources.begin() + std::min(kBytes, nFirst + CUniverseRows::kRowSize),
                  snapshots.Make(u));
    }
    plan.GatherSources(snapshots, 1);

    std::vector<unsigned char> work(kBytes, 0xEE);
    plan.Crossfade(work.data(), kPosition);
    for (int n = 0; n < kBytes; ++n) {
        if (work[size_t(n)] != expected[size_t(n)])
            QFAIL(qPrintable(
                QStringLiteral("byte %1: %2, expected %3").arg(n).arg(work[size_t(n)]).arg(expected[size_t(n)])));
    }
}

QTEST_GUILESS_MAIN(TestStepPlan)
#include "tst_stepplan.moc"
