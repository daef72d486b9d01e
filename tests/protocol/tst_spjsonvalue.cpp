// The ordered reader that every remote-control datagram goes through, on
// both ends of the protocol: member order and duplicates kept, bounded
// depth, text up to the first zero byte, numbers only when they fit an int.
#include "protocol/spjsonvalue.h"

#include <QtTest>

class TestSpJsonValue : public QObject
{
    Q_OBJECT

private slots:
    void readerKeepsOrderAndDuplicates();
    void readerRefuses_data();
    void readerRefuses();
    void numbers_data();
    void numbers();
};

void TestSpJsonValue::readerKeepsOrderAndDuplicates()
{
    CSpJsonValue root;
    // Both names occur twice with different values, so a reader that sorts members or keeps only
    // the last of a name would give another list.
    QVERIFY(CSpJsonValue::Parse(R"({"typ":1,"content":{"a":1},"typ":8,"content":[true]})", root));
    QVERIFY(root.IsObject());
    QStringList lstSeen;
    for (const CSpJsonValue &member : root.Children()) {
        int nValue = 0;
        // Numbers are listed by value. For the object and the array ToInt fails, so their Kind
        // number stands instead, 7 and 6; renumbering the kinds would break the expected list.
        lstSeen.append(QString::fromStdString(member.Key()) + '=' +
                       (member.ToInt(nValue) ? QString::number(nValue) : QString::number(member.Kind())));
    }
    QCOMPARE(lstSeen, (QStringList{"typ=1", "content=7", "typ=8", "content=6"}));
}

void TestSpJsonValue::readerRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");

    // Gives nDepth opening brackets and as many closing ones, so Nested(2) is "[[]]".
    const auto Nested = [](int nDepth) { return QByteArray(nDepth, '[') + QByteArray(nDepth, ']'); };
    // The deepest nesting accepted; one level more is refused in the next row.
    QTest::newRow("32 levels") << Nested(32) << true;
    QTest::newRow("33 levels") << Nested(33) << false;
    // Must be turned down by the depth limit, not by running out of stack.
    QTest::newRow("10000 levels") << Nested(10000) << false;
    QTest::newRow("10000 objects") << (QByteArray().append(QByteArray("{\"a\":").repeated(10000)) +
                                       QByteArray(10000, '}'))
                                   << false;
    QTest::newRow("unclosed") << QByteArray("{\"typ\":1") << false;
    QTest::newRow("trailing text") << QByteArray("{\"typ\":1} x") << false;
    QTest::newRow("two values") << QByteArray("{\"typ\":1}{\"typ\":1}") << false;
    // 0xC3 opens a two-byte sequence, but 0x28 cannot continue one.
    QTest::newRow("invalid UTF-8 in a text") << QByteArray("{\"n\":\"\xc3\x28\"}") << false;
    QTest::newRow("lone surrogate escape") << QByteArray("{\"n\":\"\\ud800\"}") << false;
    // Beyond the range of a double, so the whole text is refused and not only this member.
    QTest::newRow("number too large") << QByteArray("{\"n\":1e999}") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // The length is given because the literal contains a zero byte. Reading stops there, which
    // leaves an empty text here and an unfinished name in the next row.
    QTest::newRow("zero byte first") << QByteArray("\0{\"typ\":1}", 10) << false;
    QTest::newRow("zero byte inside") << QByteArray("{\"ty\0p\":1}", 10) << false;
    // The nine characters before the zero byte are a complete object, so what follows it does not
    // matter.
    QTest::newRow("text after a zero byte") << QByteArray("{\"typ\":1}\0garbage", 17) << true;
    QTest::newRow("comment") << QByteArray("{\"typ\":1 /* c */}") << false;
}

void TestSpJsonValue::readerRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);

    CSpJsonValue root;
    QCOMPARE(CSpJsonValue::Parse(text, root), accepted);
    // After a refusal the caller must not find a partly built tree in root.
    if (!accepted)
        QCOMPARE(root.Kind(), CSpJsonValue::Null);
}

void TestSpJsonValue::numbers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("value");

    QTest::newRow("integer") << QByteArray("42") << true << 42;
    QTest::newRow("negative") << QByteArray("-7") << true << -7;
    QTest::newRow("fraction truncates") << QByteArray("2.9") << true << 2;
    QTest::newRow("negative fraction truncates toward zero") << QByteArray("-2.9") << true << -2;
    QTest::newRow("int max") << QByteArray("2147483647") << true << 2147483647;
    // Written as a sum because 2147483648 does not fit an int, and the minus sign would be applied
    // only afterwards.
    QTest::newRow("int min") << QByteArray("-2147483648") << true << (-2147483647 - 1);
    // One past the largest int: refused, neither wrapped nor clamped.
    QTest::newRow("above int") << QByteArray("2147483648") << false << 0;
    QTest::newRow("below int") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("huge unsigned") << QByteArray("18446744073709551615") << false << 0;
    QTest::newRow("1e30") << QByteArray("1e30") << false << 0;
    QTest::newRow("-1e30") << QByteArray("-1e30") << false << 0;
    // What counts is the value, not the notation: 2.5e2 is 250 and fits.
    QTest::newRow("exponent within range") << QByteArray("2.5e2") << true << 250;
    // A number in quotes stays a text and is not converted.
    QTest::newRow("text") << QByteArray("\"3\"") << false << 0;
    QTest::newRow("truth value") << QByteArray("true") << false << 0;
    QTest::newRow("null") << QByteArray("null") << false << 0;
}

void TestSpJsonValue::numbers()
{
    QFETCH(QByteArray, number);
    QFETCH(bool, taken);
    QFETCH(int, value);

    CSpJsonValue root;
    QVERIFY(CSpJsonValue::Parse("{\"v\":" + number + "}", root));
    QCOMPARE(root.Children().size(), size_t(1));
    int nValue = 0;
    QCOMPARE(root.Children().front().ToInt(nValue), taken);
    // The refused rows expect 0, the value set above, so a failed ToInt must leave its argument
    // alone.
    QCOMPARE(nValue, value);
}

QTEST_GUILESS_MAIN(TestSpJsonValue)
#include "tst_spjsonvalue.moc"
