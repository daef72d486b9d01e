/*
 * Checks the table that maps key names to Qt key codes and back, and the list of names offered for
 * choice. Names are case-sensitive; an unknown name gives -1 and an unknown code gives an empty
 * string. The list and the table differ: the list starts with an empty entry and leaves out Space,
 * which the table knows.
 */
#include <QTest>

#include "model/keynames.h"

class TestKeyNames : public QObject
{
    Q_OBJECT
private slots:
    void codeOfName_data();
    void codeOfName();
    void nameOfCode_data();
    void nameOfCode();
    void keyList();
};

void TestKeyNames::codeOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("first digit") << "0" << 0x30;
    QTest::newRow("last digit") << "9" << 0x39;
    QTest::newRow("first letter") << "A" << 0x41;
    QTest::newRow("last letter") << "Z" << 0x5A;
    QTest::newRow("F1") << "F1" << 0x01000030;
    // Function keys are numbered in a row from 0x01000030, so F12 is 11 further on, 0x0100003B.
    QTest::newRow("F12") << "F12" << 0x0100003B;
    QTest::newRow("space") << "Space" << 0x20;
    QTest::newRow("lower-case letter") << "a" << -1;
    QTest::newRow("lower-case function key") << "f1" << -1;
    QTest::newRow("other key") << "Escape" << -1;
    QTest::newRow("beyond F12") << "F13" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestKeyNames::codeOfName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(KeyNames::KeyCodeOf(name), code);
}

void TestKeyNames::nameOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("space bar") << 0x20 << "Space";
    QTest::newRow("digit") << 0x37 << "7";
    QTest::newRow("letter") << 0x4D << "M";
    QTest::newRow("F10") << 0x01000039 << "F10";
    // A real Qt key code, but one the table does not hold.
    QTest::newRow("escape") << 0x01000000 << "";
    QTest::newRow("none") << -1 << "";
}

void TestKeyNames::nameOfCode()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(KeyNames::KeyNameOf(code), name);
}

void TestKeyNames::keyList()
{
    const QStringList list = KeyNames::KeyList();
    // One empty entry, 10 digits, 26 letters and 12 function keys make 49. Digits therefore start
    // at index 1 and letters at 11.
    QCOMPARE(list.size(), 49);
    QCOMPARE(list.first(), QString());
    QCOMPARE(list.at(1), QStringLiteral("0"));
    QCOMPARE(list.at(11), QStringLiteral("A"));
    QCOMPARE(list.last(), QStringLiteral("F12"));
    QVERIFY(!list.contains(QStringLiteral("Space")));
    // Every offered name is one the table knows.
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY2(KeyNames::KeyCodeOf(list.at(i)) != -1, qPrintable(list.at(i)));
    // Also 49, but made up differently: Space takes the place of the empty entry.
    QCOMPARE(KeyNames::Table().size(), 49);
}

QTEST_GUILESS_MAIN(TestKeyNames)
#include "tst_keynames.moc"
