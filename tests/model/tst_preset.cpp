/*
 * Checks channel types, presets and the table of preset kinds as plain values, without pictures or
 * files. A table-driven slot takes its rows from the slot of the same name ending in _data, which
 * Qt Test runs first. No state is shared: a test builds its own channels and presets, changes
 * fields directly and reads the result back. The kind held in a preset's nType decides much of
 * what is expected here: whether the default flag survives a copy, where the default value falls
 * and which parameter range applies.
 */
#include <QtTest>

#include "model/profile/channeltype.h"
#include "model/profile/preset.h"
#include "model/profile/presetkind.h"
#include "model/profile/profilechannel.h"

class TestPreset : public QObject
{
    Q_OBJECT

private slots:
    void channelType_data();
    void channelType();
    void colorAndPanTiltCodes();
    void copyDefaultFlag_data();
    void copyDefaultFlag();
    void copyValuesKeepsFlagAndLinks();
    void updateDefaultValue_data();
    void updateDefaultValue();
    void setTypeDefaults_data();
    void setTypeDefaults();
    void kindTableCoversEveryKind();
    void presetAt_data();
    void presetAt();
    void addDimmerPreset();
    void samePresetRanges();
};

void TestPreset::channelType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    const QString folder = QStringLiteral(":/GDProject/Images/Channels/");
    QTest::newRow("0") << 0 << "Undef" << folder + "Undef.png";
    QTest::newRow("1") << 1 << "Pan" << folder + "Pan.png";
    // Type 31 has the name "White / Amber" but uses White.png, so the icon path cannot be derived
    // from the name.
    QTest::newRow("31") << 31 << "White / Amber" << folder + "White.png";
    QTest::newRow("34") << 34 << "Control" << folder + "Control.png";
    // 34 is the last type with a name of its own. 35 and -1 lie just outside the range and must
    // fall back to Undef for both name and icon.
    QTest::newRow("35") << 35 << "Undef" << folder + "Undef.png";
    QTest::newRow("-1") << -1 << "Undef" << folder + "Undef.png";
}

void TestPreset::channelType()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QCOMPARE(GetChannelTypeName(type), name);
    QCOMPARE(GetChannelTypeIcon(type, QStringLiteral(":/GDProject/Images/Channels/")), icon);
}

void TestPreset::colorAndPanTiltCodes()
{
    // The loop runs from -1 to 36, past both ends of the named types, so a range check that is one
    // off at 1, 3, 25 or 31 fails.
    for (int type = -1; type <= 36; ++type) {
        CProfileChannel channel;
        channel.nType = type;
        QCOMPARE(channel.IsColorComponent(), type >= 25 && type <= 31);
        QCOMPARE(channel.IsPanTiltRoller(), type >= 1 && type <= 3);
    }
}

void TestPreset::copyDefaultFlag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("kept");
    QTest::newRow("gobo 7 clears") << 7 << false;
    QTest::newRow("dimmer 4 keeps") << 4 << true;
    QTest::newRow("plain 0 keeps") << 0 << true;
    QTest::newRow("iris pulse 14 clears") << 14 << false;
    QTest::newRow("frost 27 keeps") << 27 << true;
    QTest::newRow("zoom pulse 40 clears") << 40 << false;
}

void TestPreset::copyDefaultFlag()
{
    QFETCH(int, kind);
    QFETCH(bool, kept);
    CProfileChannel fine;
    CPreset preset;
    preset.nType = kind;
    preset.strName = QStringLiteral("Open");
    preset.ucDmxStart = 3;
    preset.ucDmxEnd = 9;
    // The flag is written straight into the field, so even a kind that may not carry it has it
    // here. Only the copy constructor then drops it, for kinds 7, 14 and 40 in these rows.
    preset.bDefaultPreset = true;
    preset.pFineChannel = &fine;
    const CPreset copy(preset);
    QCOMPARE(copy.bDefaultPreset, kept);
    QCOMPARE(copy.strName, QStringLiteral("Open"));
    QCOMPARE(int(copy.ucDmxEnd), 9);
    // The copy points at the same fine channel as the source. That channel lives on the stack, so
    // neither preset may delete it.
    QCOMPARE(copy.pFineChannel, &fine);
}

void TestPreset::copyValuesKeepsFlagAndLinks()
{
    CPreset preset;
    preset.nType = 7;
    preset.bDefaultPreset = true;
    preset.color = QColor(1, 2, 3);
    CPreset target;
    // Unlike the copy constructor, CopyValues keeps the default flag even for kind 7.
    target.CopyValues(preset);
    QVERIFY(target.bDefaultPreset);
    QCOMPARE(target.color, QColor(1, 2, 3));
}

void TestPreset::updateDefaultValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("expected");
    // The middle is rounded down: (10 + 21) / 2 gives 15. Kinds 12, 4 and 15 take the end of the
    // range instead.
    QTest::newRow("kind 0 middle") << 0 << 10 << 21 << 15;
    QTest::newRow("kind 12 end") << 12 << 10 << 21 << 21;
    QTest::newRow("kind 4 end") << 4 << 0 << 255 << 255;
    QTest::newRow("kind 15 end") << 15 << 100 << 200 << 200;
    // 250 + 255 is 505 and half of it is 252. A sum kept in eight bits would wrap to 249 and give
    // 124.
    QTest::newRow("no overflow") << 7 << 250 << 255 << 252;
}

void TestPreset::updateDefaultValue()
{
    QFETCH(int, kind);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, expected);
    CPreset preset;
    preset.nType = kind;
    preset.ucDmxStart = uchar(start);
    preset.ucDmxEnd = uchar(end);
    preset.UpdateDefaultValue();
    QCOMPARE(int(preset.ucDmxDefault), expected);
}

void TestPreset::setTypeDefaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("showDimmerBefore");
    QTest::addColumn<bool>("showDimmer");
    QTest::addColumn<int>("paramMin");
    QTest::addColumn<int>("paramMax");
    // nParamMax starts at 77 so a kept maximum shows.
    QTest::newRow("15 zoom 0..m") << 15 << false << true << 0 << 16;
    // m is the 16 passed to SetTypeDefaults, so the minimum becomes 8. The maximum still being 77
    // shows that this kind leaves it alone.
    QTest::newRow("16 min m/2, max kept") << 16 << false << false << 8 << 77;
    // Kind 40 appears with both starting flags, because one row alone could not tell a kept flag
    // from one that is set to a fixed value.
    QTest::newRow("40 0..100, flag kept set") << 40 << true << true << 0 << 100;
    QTest::newRow("40 0..100, flag kept clear") << 40 << false << false << 0 << 100;
    QTest::newRow("9 gobo index") << 9 << false << true << 0 << 720;
    QTest::newRow("35 min 7") << 35 << false << false << 7 << 77;
    QTest::newRow("17 lamp on") << 17 << false << false << 10 << 10;
    QTest::newRow("34 filter") << 34 << false << true << 1 << 22;
    // A kind outside the table still gets the range 0 to 100, so 55 and 77 do not stay behind.
    QTest::newRow("unknown 99") << 99 << true << true << 0 << 100;
}

void TestPreset::setTypeDefaults()
{
    QFETCH(int, kind);
    QFETCH(bool, showDimmerBefore);
    QFETCH(bool, showDimmer);
    QFETCH(int, paramMin);
    QFETCH(int, paramMax);
    CPreset preset;
    preset.nType = kind;
    preset.bShowDimmer = showDimmerBefore;
    // No row expects a minimum of 55, so a kind that forgets to set its minimum is noticed.
    preset.nParamMin = 55;
    preset.nParamMax = 77;
    preset.SetTypeDefaults(16);
    QCOMPARE(preset.bShowDimmer, showDimmer);
    QCOMPARE(preset.nParamMin, paramMin);
    QCOMPARE(preset.nParamMax, paramMax);
}

void TestPreset::kindTableCoversEveryKind()
{
    QVERIFY(!CPresetKind::Find(-1));
    QVERIFY(!CPresetKind::Find(41));
    // The kinds that may carry the default flag. The loop below compares in both directions, so a
    // kind added to or removed from the rule must be changed here too.
    const QList<int> allowed = {0, 4, 5, 6, 12, 13, 15, 16, 19, 20, 26, 27};
    for (int kind = 0; kind <= 40; ++kind) {
        const CPresetKind *pKind = CPresetKind::Find(kind);
        QVERIFY(pKind);
        // Find must return the row whose own number is the one asked for; a missing or swapped
        // table row fails here.
        QCOMPARE(pKind->nKind, kind);
        QCOMPARE(CPreset::AllowsDefaultFlag(kind), allowed.contains(kind));
    }
    // The prism palette spells its icons from the names.
    const CPresetKind *pPrism = CPresetKind::Find(31);
    QCOMPARE(pPrism->nEntryCount, 11);
    QCOMPARE(QString::fromLatin1(pPrism->pEntries[5].pszIcon), QStringLiteral("Prism/Prism3FC.png"));
}

void TestPreset::presetAt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected"); // preset index, -1 none
    QTest::newRow("first") << 0 << 0;
    // 60 lies in both 0-100 and 50-199, so the order in the list decides. 101 is the first value
    // that only the second range holds.
    QTest::newRow("overlap gives the first") << 60 << 0;
    QTest::newRow("second only") << 101 << 1;
    QTest::newRow("last end") << 254 << 2;
    QTest::newRow("past the last end") << 255 << -1;
}

void TestPreset::presetAt()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    CProfileChannel channel;
    const int ranges[][2] = {{0, 100}, {50, 199}, {200, 254}};
    for (const auto &r : ranges) {
        CPreset *p = new CPreset;
        p->ucDmxStart = uchar(r[0]);
        p->ucDmxEnd = uchar(r[1]);
        channel.presets.append(p);
    }
    CPreset *pFound = channel.GetPresetAt(value);
    QCOMPARE(pFound ? int(channel.presets.indexOf(pFound)) : -1, expected);
}

void TestPreset::addDimmerPreset()
{
    CProfileChannel channel;
    // The new preset is appended and also returned. As kind 4 it gets the end of its range, 255,
    // as default value, and passing true makes it the one GetDefaultPreset finds.
    CPreset *p = channel.AddDimmerPreset(0, 255, true);
    QCOMPARE(channel.presets.size(), 1);
    QCOMPARE(channel.presets.first(), p);
    QCOMPARE(p->nType, 4);
    QCOMPARE(p->strName, QStringLiteral("Dimmer"));
    QCOMPARE(p->strIcon, QStringLiteral("System/Presets/Dimmer/Dimmer.png"));
    QCOMPARE(int(p->ucDmxStart), 0);
    QCOMPARE(int(p->ucDmxEnd), 255);
    QCOMPARE(int(p->ucDmxDefault), 255);
    QVERIFY(p->bDefaultPreset);
    QVERIFY(p->bShowDimmer);
    QCOMPARE(p->nParamMin, 0);
    QCOMPARE(p->nParamMax, 100);
    QCOMPARE(p->nEffectType, 0);
    QCOMPARE(channel.GetDefaultPreset(), p);
}

void TestPreset::samePresetRanges()
{
    CProfileChannel a, b;
    a.AddDimmerPreset(0, 127, false);
    a.AddDimmerPreset(128, 255, false);
    b.AddDimmerPreset(0, 127, true);
    // The first ranges match, but a has two presets and b only one, so the count matters as well.
    QVERIFY(!a.SamePresetRanges(&b));
    QVERIFY(!a.SamePresetRanges(nullptr));
    CPreset *p = b.AddDimmerPreset(128, 255, false);
    p->nType = 7; // kinds and names do not count
    p->strName = QStringLiteral("Gobo");
    QVERIFY(a.SamePresetRanges(&b));
    // The lists matched just before, although kind, name and default flag differ. Moving one end
    // from 255 to 254 is enough to break the match.
    p->ucDmxEnd = 254;
    QVERIFY(!a.SamePresetRanges(&b));
}

QTEST_GUILESS_MAIN(TestPreset)
#include "tst_preset.moc"
