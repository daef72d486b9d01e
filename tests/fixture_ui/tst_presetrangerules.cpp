/*
 * Drives the preset range rules on a bare list of presets and compares the outcome as text. A
 * small fixture owns the presets, gives their list to the rules and turns short command strings
 * into rule calls, so that one table row can hold a start, an edit and the expected ranges. A
 * separate case checks which colours an inserted preset takes over from its neighbours. The last
 * case applies 2000 pseudo-random edits to one channel and checks the ranges, the default values
 * and the default flag after each step.
 */
#include <QtTest>

#include <QRandomGenerator>

#include "fixture_ui/presetrangerules.h"
#include "model/profile/preset.h"

// The range rules of a channel's presets, without widgets: typed bounds,
// insertions, removals and moves, read back as the ranges a user would see.

namespace {

// Owns the presets of one channel for a test.
struct SChannel
{
    // Has to stay above rules: members are initialised in declaration order, and the rules are
    // built on this list.
    QList<CPreset *> presets;
    CPresetRangeRules rules{presets};

    SChannel() = default;
    // A copy would hold the same raw pointers, and both destructors would delete them.
    SChannel(const SChannel &) = delete;
    ~SChannel() { qDeleteAll(presets); }

    // Bypasses the rules, so the caller must add presets in ascending order and without overlap.
    // The bounds are narrowed to a byte unchecked: 256 would become 0. The default lands in the
    // middle, rounded down, so 0-99 gets 49.
    void Add(int nStart, int nEnd, int nType = 0)
    {
        auto *pPreset = new CPreset;
        pPreset->nType = nType;
        pPreset->ucDmxStart = (unsigned char)nStart;
        pPreset->ucDmxEnd = (unsigned char)nEnd;
        pPreset->UpdateDefaultValue();
        presets << pPreset;
    }

    // "start-end@default" of every preset, in order.
    QString Ranges() const
    {
        QStringList list;
        for (const CPreset *p : presets)
            list << QStringLiteral("%1-%2@%3").arg(p->ucDmxStart).arg(p->ucDmxEnd).arg(p->ucDmxDefault);
        return list.join(QLatin1Char(' '));
    }

    // Runs "S1=98" (typed start), "E0=255" (end), "D2=3" (default) or "I-1"
    // (insert at a position); false when an insertion was refused.
    bool Run(const QString &strOp)
    {
        // The first character picks the rule, so strOp must not be empty. "S1=98" gives index 1
        // and value 98; "I-1" has no value part and gives index -1, which appends.
        const QChar op = strOp.at(0);
        const QStringList parts = strOp.mid(1).split(QLatin1Char('='));
        const int nIndex = parts.at(0).toInt();
        const int nValue = parts.size() > 1 ? parts.at(1).toInt() : 0;
        if (op == QLatin1Char('S'))
            rules.TypeStart(nIndex, nValue);
        else if (op == QLatin1Char('E'))
            rules.TypeEnd(nIndex, nValue);
        else if (op == QLatin1Char('D'))
            rules.TypeDefault(nIndex, nValue);
        else if (op == QLatin1Char('I')) {
            // The new preset belongs to this function until Insert() accepts it. From then on it
            // is in the list and the destructor frees it.
            auto *pPreset = new CPreset;
            int nPos = nIndex;
            if (!rules.Insert(nPos, pPreset, false)) {
                delete pPreset;
                return false;
            }
        }
        return true;
    }
};

} // namespace

class TestPresetRangeRules : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void neighbourColours();
    void randomEditsKeepRangesValid();
};

void TestPresetRangeRules::edits_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected");

    // A changed range gets the middle, rounded down, as its new default: (0 + 97) / 2 = 48 and (98
    // + 255) / 2 = 176.
    QTest::newRow("start 98 pushes the first down") << "0-99 100-255" << -1 << "S1=98" << true << "0-97@48 98-255@176";
    QTest::newRow("start 99 pushes the first down") << "0-99 100-255" << -1 << "S1=99" << true << "0-98@49 99-255@177";
    // A neighbour gives way only to an overlap. 120 lies above the old end 99, so the first preset
    // stays as it is and 100-119 is left unused.
    QTest::newRow("start 120 leaves a gap") << "0-99 100-255" << -1 << "S1=120" << true << "0-99@49 120-255@187";
    // The highest value left below 5 is 4. The single-value preset moves there from 10, and the
    // first one then has to end at 3.
    QTest::newRow("start 5 squeezes two below")
        << "0-9 10-10 11-255" << -1 << "S2=5" << true << "0-3@1 4-4@4 5-255@130";
    // Two presets lie below index 2 and need at least one value each, so its start cannot drop
    // under 2.
    QTest::newRow("start below the index is lifted")
        << "0-9 10-10 11-255" << -1 << "S2=0" << true << "0-0@0 1-1@1 2-255@128";
    QTest::newRow("start above the end stops at the end")
        << "0-99 100-255" << -1 << "S0=200" << true << "99-99@99 100-255@177";
    // The same limit from above: two presets follow, so the end stops at 255 - 2 = 253.
    QTest::newRow("end 255 on the first of three is capped")
        << "0-9 10-19 20-255" << -1 << "E0=255" << true << "0-253@126 254-254@254 255-255@255";
    QTest::newRow("end below the start stops at the start")
        << "0-9 10-19 20-255" << -1 << "E1=3" << true << "0-9@4 10-10@10 20-255@137";
    QTest::newRow("end of the last goes to 255") << "0-9 10-19" << -1 << "E1=300" << true << "0-9@4 10-255@132";
    QTest::newRow("adding after 255-255 is refused")
        << "0-254 255-255" << -1 << "I-1" << false << "0-254@127 255-255@255";
    QTest::newRow("adding after 0-255 halves it") << "0-255" << -1 << "I-1" << true << "0-127@63 128-255@191";
    // The span is the distance from start to end, so 20 covers 21 values. The new top preset takes
    // 235-255 and the old one is cut back to 234.
    QTest::newRow("adding after 100-255 with span 20") << "100-255" << 20 << "I-1" << true << "100-234@167 235-255@245";
    QTest::newRow("adding after a free top") << "0-99" << 20 << "I-1" << true << "0-99@49 100-120@110";
    QTest::newRow("adding to nothing with span") << "" << 20 << "I-1" << true << "0-20@10";
    QTest::newRow("adding to nothing at 0") << "" << -1 << "I0" << true << "0-255@127";
    QTest::newRow("inserting into a gap") << "0-50 60-255" << -1 << "I1" << true << "0-50@25 51-59@55 60-255@157";
    // Without a gap the upper neighbour gives up its lower part. The middle of 51-60 is 55, where
    // the neighbour now starts, and 51-54 goes to the new preset.
    QTest::newRow("splitting the upper neighbour") << "0-50 51-60" << -1 << "I1" << true << "0-50@25 51-54@52 55-60@57";
    QTest::newRow("splitting the upper neighbour with span")
        << "0-50 51-60" << 2 << "I1" << true << "0-50@25 51-53@52 54-60@57";
    QTest::newRow("a single upper splits the lower")
        << "0-50 51-51" << -1 << "I1" << true << "0-25@12 26-50@38 51-51@51";
    QTest::newRow("two single values are refused") << "0-0 1-1" << -1 << "I1" << false << "0-0@0 1-1@1";
    // The middle of 51-52 rounds down to 51, already the start, so nothing would be left for the
    // new preset. A span of 0 asks for exactly one value and does fit, as the 0-1 rows show.
    QTest::newRow("two-value split without span is refused")
        << "0-50 51-52" << -1 << "I1" << false << "0-50@25 51-52@51";
    QTest::newRow("two-value split at 0 without span is refused") << "0-1" << -1 << "I0" << false << "0-1@0";
    QTest::newRow("two-value split with span") << "0-1" << 0 << "I0" << true << "0-0@0 1-1@1";
    QTest::newRow("below a free bottom") << "10-255" << -1 << "I0" << true << "0-9@4 10-255@132";
    QTest::newRow("0-0 at the bottom is refused") << "0-0" << -1 << "I0" << false << "0-0@0";
    QTest::newRow("a default below the start shows the start") << "10-20" << -1 << "D0=3" << true << "10-20@10";
    QTest::newRow("a default above the end shows the end") << "10-20" << -1 << "D0=300" << true << "10-20@20";
}

void TestPresetRangeRules::edits()
{
    QFETCH(QString, initial);
    QFETCH(int, span);
    QFETCH(QString, ops);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);

    SChannel channel;
    // Skipping empty parts makes an empty string mean a channel without presets; otherwise the one
    // empty piece would be read as 0-0.
    for (const QString &range : initial.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        channel.Add(range.section(QLatin1Char('-'), 0, 0).toInt(), range.section(QLatin1Char('-'), 1, 1).toInt());
    channel.rules.SetSpan(span);
    bool bAll = true;
    // Run() stands first so that each operation is carried out even after a refused one; && would
    // skip it the other way round.
    for (const QString &op : ops.split(QLatin1Char(' ')))
        bAll = channel.Run(op) && bAll;
    QCOMPARE(bAll, accepted);
    QCOMPARE(channel.Ranges(), expected);
}

void TestPresetRangeRules::neighbourColours()
{
    SChannel channel;
    channel.Add(0, 99, 1);
    channel.Add(150, 255, 1);
    channel.presets[0]->color = QColor(255, 0, 0);
    channel.presets[1]->color = QColor(0, 0, 255);
    auto *pHalf = new CPreset;
    pHalf->nType = 2;
    int nPos = 1;
    // 100-149 is free between the red and the blue preset. With true as the last argument the new
    // preset takes its first colour from below and its second from above.
    QVERIFY(channel.rules.Insert(nPos, pHalf, true));
    QCOMPARE(pHalf->color, QColor(255, 0, 0));
    QCOMPARE(pHalf->color2, QColor(0, 0, 255));

    // At the bottom there is no lower neighbour: the given colour stays.
    auto *pBottom = new CPreset;
    pBottom->nType = 2;
    pBottom->color = QColor(0, 255, 0);
    // Frees 0-9, so that the next insertion has room below the red preset.
    channel.rules.TypeStart(0, 10);
    nPos = 0;
    QVERIFY(channel.rules.Insert(nPos, pBottom, true));
    QCOMPARE(pBottom->color, QColor(0, 255, 0));
    QCOMPARE(pBottom->color2, QColor(255, 0, 0));
}

void TestPresetRangeRules::randomEditsKeepRangesValid()
{
    // The fixed seed repeats the same sequence on each run, so a step number in a failure message
    // can be reproduced. Adding or reordering draws changes all later steps.
    QRandomGenerator random(4242);
    SChannel channel;
    channel.Add(0, 255, 4);
    for (int nStep = 0; nStep < 2000; ++nStep) {
        const int n = int(channel.presets.size());
        const int nIndex = n ? int(random.bounded(n)) : 0;
        const int nPos = int(random.bounded(n + 2)) - 1; // -1 .. n
        const QString before = channel.Ranges();
        QString op;
        switch (random.bounded(8)) {
        case 0:
            op = QStringLiteral("start");
            // The upper bound is exclusive: -10 to 265 includes values beyond both ends of the
            // byte range.
            channel.rules.TypeStart(nIndex, int(random.bounded(-10, 266)));
            break;
        case 1:
            op = QStringLiteral("end");
            channel.rules.TypeEnd(nIndex, int(random.bounded(-10, 266)));
            break;
        case 2:
            op = QStringLiteral("default");
            channel.rules.TypeDefault(nIndex, int(random.bounded(-10, 266)));
            break;
        case 3:
        case 4: {
            op = QStringLiteral("insert");
            channel.rules.SetSpan(random.bounded(3) == 0 ? -1 : int(random.bounded(40)));
            auto *pPreset = new CPreset;
            pPreset->nType = int(random.bounded(25));
            // The flag is set only while no other preset has it, which the count at the end of
            // each step relies on.
            pPreset->bDefaultPreset = pPreset->AllowsDefaultFlag() && !channel.rules.HasDefaultPreset();
            int nAt = nPos;
            if (!channel.rules.Insert(nAt, pPreset, random.bounded(2) == 0)) {
                delete pPreset;
                QCOMPARE(channel.Ranges(), before);
            }
            break;
        }
        case 5:
            op = QStringLiteral("remove");
            if (n > 1)
                channel.rules.Remove(nIndex);
            break;
        case 6: {
            op = QStringLiteral("move");
            CPreset *pPreset = channel.rules.Take(nIndex);
            if (!pPreset)
                break;
            const CPreset old(*pPreset);
            // Drawn after Take(), so the size no longer counts the moved preset. The span is still
            // the one set by the latest insertion.
            int nAt = int(random.bounded(int(channel.presets.size()) + 2)) - 1;
            if (!channel.rules.Insert(nAt, pPreset, false)) {
                channel.rules.Restore(nIndex, pPreset);
                // Taking a preset out, failing to insert it and restoring it must leave no trace
                // in the neighbours either.
                QCOMPARE(channel.Ranges(), before);
                QCOMPARE(pPreset->ucDmxStart, old.ucDmxStart);
            }
            break;
        }
        default:
            op = QStringLiteral("default preset");
            if (n)
                channel.rules.SetDefaultPreset(nIndex, random.bounded(2) == 0);
            break;
        }

        int nDefaults = 0;
        // -1 lets the first range start at 0. Gaps between ranges are allowed, shared values are
        // not.
        int nPrevEnd = -1;
        for (const CPreset *p : channel.presets) {
            const QString where = QStringLiteral("step %1 (%2): %3 -> %4").arg(nStep).arg(op, before, channel.Ranges());
            QVERIFY2(int(p->ucDmxStart) > nPrevEnd, qPrintable(where));
            QVERIFY2(p->ucDmxStart <= p->ucDmxEnd, qPrintable(where));
            QVERIFY2(p->ucDmxDefault >= p->ucDmxStart && p->ucDmxDefault <= p->ucDmxEnd, qPrintable(where));
            nPrevEnd = p->ucDmxEnd;
            nDefaults += p->bDefaultPreset ? 1 : 0;
        }
        QVERIFY2(nDefaults <= 1, qPrintable(QString::number(nStep)));
    }
}

QTEST_GUILESS_MAIN(TestPresetRangeRules)
#include "tst_presetrangerules.moc"
