/*
 * Checks the lookup of translated texts by number, first against small tables written to a
 * temporary folder, then against the tables in the resource folder. initTestCase writes three
 * tables and points the lookup at them; the data-driven slots then pick a language and compare
 * single texts, including the fallback to English when a text or a whole file is missing. The
 * folder, the current language and the loaded tables outlive each slot. eachFileLoadedOnce deletes
 * two files and languageNames changes the folder, so slots that need the temporary tables have to
 * run before them.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "model/file/projectopen.h"
#include "model/tradtable.h"

namespace {

// Joins the texts with CR LF and puts none after the last, so a table of one text holds no line
// break at all.
void WriteTable(const QString &sPath, const QStringList &lines)
{
    QByteArray b("\xFF\xFE", 2);
    const QString s = lines.join("\r\n");
    // Each QChar is one 16-bit unit, written low byte first: the é of "Zéro", U+00E9, becomes E9
    // 00.
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    // The local QFile flushes and closes when the function returns, so a later load finds the
    // whole table on disk.
    QFile f(sPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

// The table is process-wide state, so the order of these slots matters: the
// first one sees nothing loaded yet.
class TestTradTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyBeforeAnyLanguage();
    void fallbacks_data();
    void fallbacks();
    void otherLanguage_data();
    void otherLanguage();
    void eachFileLoadedOnce();
    void languageNames();
    void shippedEnglishTable();

private:
    // Lives as long as the test object, so the tables written once in initTestCase stay on disk
    // from slot to slot.
    QTemporaryDir m_dir;
};

void TestTradTable::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // English: line 3 left empty on purpose.
    WriteTable(m_dir.filePath("english.trad"), {"Zero", "One", "Two", "", "Four", "Five"});
    // French: shorter, with an empty line.
    WriteTable(m_dir.filePath("french.trad"), {"Zéro", "", "Deux"});
    WriteTable(m_dir.filePath("german.trad"), {"Null"});
    SetTradFolder(m_dir.path() + "/");
}

void TestTradTable::emptyBeforeAnyLanguage()
{
    // Both numbers have text in the English table already on disk, so empty results show that
    // setting the folder alone loads nothing.
    QCOMPARE(GetTradString(0), QString());
    QCOMPARE(GetTradString(4), QString());
}

void TestTradTable::fallbacks_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("english") << 0 << 1 << "One";
    QTest::newRow("english empty stays empty") << 0 << 3 << "";
    // The English table has six lines, 0 to 5, so 6 is the first number past its end.
    QTest::newRow("english past end") << 0 << 6 << "";
    QTest::newRow("negative") << 0 << -1 << "";
    QTest::newRow("french") << 1 << 2 << "Deux";
    QTest::newRow("french empty line") << 1 << 1 << "One";
    QTest::newRow("french past its end") << 1 << 5 << "Five";
    QTest::newRow("french past every end") << 1 << 99 << "";
    QTest::newRow("french negative") << 1 << -3 << "";
    QTest::newRow("missing file falls back") << 6 << 4 << "Four";
    QTest::newRow("out of range index is english") << 40 << 2 << "Two";
}

void TestTradTable::fallbacks()
{
    QFETCH(int, language);
    QFETCH(int, number);
    QFETCH(QString, text);
    SetLanguage(language);
    // The number is reported back as it was set, also for 6 and 40, where the texts themselves
    // come from English.
    QCOMPARE(GetLanguage(), language);
    QCOMPARE(GetTradString(number), text);
}

void TestTradTable::otherLanguage_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("english while french") << 1 << 0 << 2 << "Two";
    // No slot selects language 3 with SetLanguage, so GetTradStringIn has to load this table by
    // itself.
    QTest::newRow("unloaded dutch while french") << 1 << 3 << 1 << "Een";
    QTest::newRow("dutch empty line falls back") << 1 << 3 << 0 << "Zero";
    QTest::newRow("french while english") << 0 << 1 << 2 << "Deux";
    QTest::newRow("missing file while german") << 2 << 6 << 4 << "Four";
    QTest::newRow("out of range index is english") << 1 << 40 << 1 << "One";
}

void TestTradTable::otherLanguage()
{
    QFETCH(int, current);
    QFETCH(int, language);
    QFETCH(int, number);
    QFETCH(QString, text);
    // The slot runs once per data row; the first run writes the table and the later ones find it
    // there.
    if (!QFile::exists(m_dir.filePath("dutch.trad")))
        WriteTable(m_dir.filePath("dutch.trad"), {"", "Een"});
    SetLanguage(current);
    // Taken before the lookup in the other language, to show afterwards that neither the current
    // language nor its text has changed.
    const QString currentText = GetTradString(number);
    QCOMPARE(GetTradStringIn(language, number), text);
    QCOMPARE(GetLanguage(), current);
    QCOMPARE(GetTradString(number), currentText);
}

void TestTradTable::eachFileLoadedOnce()
{
    SetLanguage(1);
    SetLanguage(2);
    QCOMPARE(GetTradString(0), QStringLiteral("Null"));
    // With the files gone, switching back still finds both tables.
    QVERIFY(QFile::remove(m_dir.filePath("french.trad")));
    QVERIFY(QFile::remove(m_dir.filePath("german.trad")));
    SetLanguage(1);
    QCOMPARE(GetTradString(2), QStringLiteral("Deux"));
    SetLanguage(2);
    QCOMPARE(GetTradString(0), QStringLiteral("Null"));
    QCOMPARE(GetTradString(5), QStringLiteral("Five"));
}

void TestTradTable::languageNames()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    QCOMPARE(GetLanguageName(0), QStringLiteral("English"));
    QCOMPARE(GetLanguageName(1), QStringLiteral("Français"));
    QCOMPARE(GetLanguageName(7), QStringLiteral("Čeština"));
    QCOMPARE(GetLanguageName(11), QStringLiteral("日本語"));
    QCOMPARE(GetLanguageName(12), QString());
}

void TestTradTable::shippedEnglishTable()
{
    QStringList lines;
    LoadTradFile(QString::fromLatin1(kTradResourceFolder) + "english.trad", lines);
    // The last numbered text is the last line of the table.
    QCOMPARE(lines.size(), kTextCrossFadeTime + 1);
    QCOMPARE(lines[1], QStringLiteral("Loops"));
    QCOMPARE(lines[2], QStringLiteral("Next"));
    QCOMPARE(lines[69], QStringLiteral("Error"));
    QCOMPARE(lines[70], QStringLiteral("Warning"));
    QCOMPARE(lines[186], QStringLiteral("Always loop"));
    // The shipped format: UTF-16 LE with its byte-order mark, CR LF between
    // lines and no bare LF.
    QFile english(QString::fromLatin1(kTradResourceFolder) + "english.trad");
    QVERIFY(english.open(QIODevice::ReadOnly));
    const QByteArray raw = english.readAll();
    QVERIFY(raw.startsWith(QByteArray("\xFF\xFE", 2)));
    QCOMPARE(raw.size() % 2, 0);
    // Skips the two bytes of the mark and counts units, not bytes: 10 raw bytes leave 4 units.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData() + 2), (raw.size() - 2) / 2);
    QCOMPARE(text.count(QLatin1String("\r\n")), lines.size() - 1);
    // Equal to the CR LF count just checked, so no LF stands without its CR.
    QCOMPARE(text.count(QLatin1Char('\n')), lines.size() - 1);
    // Every other language file ships, and an empty one falls back to English.
    for (const char *name : {"french", "german", "dutch", "spanish", "italian", "brazilian", "czech", "simpchinese",
                             "tradchinese", "korean", "japanese"})
        QVERIFY2(QFile::exists(QString::fromLatin1(kTradResourceFolder) + name + ".trad"), name);
}

QTEST_GUILESS_MAIN(TestTradTable)
#include "tst_tradtable.moc"
