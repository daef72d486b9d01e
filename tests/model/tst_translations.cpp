/*
 * Runs each check as data rows, mostly one per language, over the tables in the resource folder.
 * The helpers at the top load a table or its source list straight from disk; complete and format
 * use them to compare whole files with English. lookup, apart and names go through the lookup
 * functions instead, which depend on the folder set in initTestCase. Language numbers index
 * kLanguages throughout, and 0 is English, the reference for the others.
 */
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "model/tradtable.h"
#include "testpath.h"

// The shipped tables of the eleven translations, checked against English:
// every text there, with English's placeholders and markers, in the table
// format the program reads, and found by the lookup.
namespace {

// File name stems, indexed by language number. The order has to match the numbers SetLanguage
// takes and the list in names_data; a language added to the count needs an entry here, or its
// pointer stays null.
const char *const kLanguages[kTradLanguageCount] = {
    "english",   "french", "german",      "dutch",       "spanish", "italian",
    "brazilian", "czech",  "simpchinese", "tradchinese", "korean",  "japanese",
};

QString TablePath(int nLanguage)
{
    return QString::fromLatin1(kTradResourceFolder) + QLatin1String(kLanguages[nLanguage]) + QStringLiteral(".trad");
}

// Reads the file directly rather than through GetTradString, whose fallback to English would hide
// an empty or missing line.
QStringList Table(int nLanguage)
{
    QStringList lines;
    LoadTradFile(TablePath(nLanguage), lines);
    return lines;
}

// Sorted, because a translation may put its placeholders in another order: "%2 of %1" and "%1: %2"
// both give %1, %2. Repeats are kept, so a text that uses %1 twice differs from one that uses it
// once.
QStringList Placeholders(const QString &strText)
{
    static const QRegularExpression re(QStringLiteral("%\\d"));
    QStringList found;
    for (const QRegularExpressionMatch &match : re.globalMatch(strText))
        found << match.captured();
    found.sort();
    return found;
}

// Tabs, real line breaks and the rich-text break a text may carry.
int Breaks(const QString &strText)
{
    // One sum over all kinds; a CR LF pair inside a text adds two.
    return int(strText.count(QLatin1Char('\t')) + strText.count(QLatin1Char('\n')) + strText.count(QLatin1Char('\r')) +
               strText.count(QLatin1String("<br>")));
}

QString Numbers(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    return texts.join(QLatin1Char(' '));
}

// The "number<TAB>text" source list of a language, as the build reads it.
QMap<int, QString> Source(int nLanguage)
{
    // Maps each number to its text. A file that can't be opened gives an empty map, which lookup
    // then reports as an empty source text.
    QMap<int, QString> texts;
    QFile file(GdTestPath(GD_SOURCE_DIR "/resources/trad/") + QLatin1String(kLanguages[nLanguage]) +
               QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype nTab = line.indexOf(QLatin1Char('\t'));
        bool bOk = false;
        // A line without a tab, or with nothing before it, leaves bOk false and is skipped, like a
        // line whose start is no number.
        const int n = nTab > 0 ? line.left(nTab).toInt(&bOk) : -1;
        // The text is all that follows the first tab, so further tabs stay in it, while the CR of
        // a CR LF line end is dropped. If a number occurs twice, the later line replaces the
        // earlier one.
        if (bOk && !line.startsWith(QLatin1Char('#')))
            texts.insert(n, line.mid(nTab + 1).remove(QLatin1Char('\r')));
    }
    return texts;
}

// Starts at 1, since comparing English with itself would show nothing. The column name has to
// match the QFETCH in the slots that use these rows.
void AddLanguageRows()
{
    QTest::addColumn<int>("language");
    for (int i = 1; i < kTradLanguageCount; ++i)
        QTest::newRow(kLanguages[i]) << i;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetTradFolder(QString::fromLatin1(kTradResourceFolder)); }

    void complete_data() { AddLanguageRows(); }
    void complete()
    {
        QFETCH(int, language);
        const QStringList english = Table(0);
        const QStringList table = Table(language);
        // Without this, an English table that failed to load would leave the loop nothing to
        // compare and the row would pass.
        QVERIFY(english.size() > 300);
        // Collected over the whole table, so that one run names every number at fault and not just
        // the first.
        QList<int> missing, placeholders, breaks;
        for (int n = 0; n < english.size(); ++n) {
            const QString &strEnglish = english.at(n);
            if (strEnglish.isEmpty())
                continue;
            // value() gives an empty string past the end, so a table shorter than English counts
            // as missing those texts. Each number lands in one list at most, as placeholders and
            // breaks are compared only where there is text.
            const QString strText = table.value(n);
            if (strText.trimmed().isEmpty())
                missing << n;
            else if (Placeholders(strText) != Placeholders(strEnglish))
                placeholders << n;
            else if (Breaks(strText) != Breaks(strEnglish))
                breaks << n;
        }
        const QString strName = QLatin1String(kLanguages[language]);
        QVERIFY2(missing.isEmpty(), qPrintable(strName + QStringLiteral(": no text for ") + Numbers(missing)));
        QVERIFY2(placeholders.isEmpty(), qPrintable(strName + QStringLiteral(": placeholders differ from English in ") +
                                                    Numbers(placeholders)));
        QVERIFY2(
            breaks.isEmpty(),
            qPrintable(strName + QStringLiteral(": tabs or line breaks differ from English in ") + Numbers(breaks)));
    }

    // The bytes the program reads: UTF-16 LE behind its byte-order mark, CR LF
    // between lines, nothing after the last one, as many lines as English.
    void format_data() { AddLanguageRows(); }
    void format()
    {
        QFETCH(int, language);
        const QString strName = QLatin1String(kLanguages[language]);
        const int nEnglishLines = int(Table(0).size());
        QFile file(TablePath(language));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(strName));
        const QByteArray raw = file.readAll();
        QVERIFY2(raw.startsWith(QByteArray("\xFF\xFE", 2)), qPrintable(strName + QStringLiteral(": no FF FE mark")));
        QCOMPARE(raw.size() % 2, 0);
        const QString strText =
            QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData() + 2), (raw.size() - 2) / 2);
        QVERIFY2(!strText.endsWith(QLatin1String("\r\n")), qPrintable(strName + QStringLiteral(": final line break")));
        QCOMPARE(strText.count(QLatin1String("\r\n")), nEnglishLines - 1);
        QCOMPARE(strText.count(QLatin1Char('\n')), nEnglishLines - 1);
        // With all three counts equal, each CR and each LF belongs to a pair: a table of 3 lines
        // has 2 of each.
        QCOMPARE(strText.count(QLatin1Char('\r')), nEnglishLines - 1);
        // The loader has to arrive at the same number of lines as the raw count above.
        QCOMPARE(Table(language).size(), nEnglishLines);
    }

    // SetLanguage then GetTradString gives the language's own text, read
    // from its source list, and not the English one.
    void lookup_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        // Each number needs a text in every source list that differs from the English one, or
        // lookup fails for that language.
        const int anNumbers[] = {70, 79, 80, 336, 337};
        for (int i = 1; i < kTradLanguageCount; ++i) {
            for (int n : anNumbers)
                QTest::addRow("%s %d", kLanguages[i], n) << i << n;
        }
    }
    void lookup()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        const QString strSource = Source(language).value(number);
        QVERIFY(!strSource.isEmpty());
        SetLanguage(language);
        QCOMPARE(GetTradString(number), strSource);
        // A text missing from the table would come back in English, which this tells apart from a
        // real translation.
        QVERIFY(GetTradString(number) != GetTradStringIn(0, number));
        // The current language is shared by the whole process, so it is set back to English for
        // the next row.
        SetLanguage(0);
    }

    // Texts that name different things in English keep different words in
    // every language: a step's fade is not the scene's cross fade.
    void apart_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        const struct
        {
            int nFirst;
            int nSecond;
        } pairs[] = {{kTextFadeTime, kTextCrossFadeTime}, {kTextHoldTime, kTextFadeTime}};
        // Starts at 0, unlike AddLanguageRows: the two texts have to differ in English too.
        for (int i = 0; i < kTradLanguageCount; ++i) {
            for (const auto &pair : pairs)
                QTest::addRow("%s %d %d", kLanguages[i], pair.nFirst, pair.nSecond) << i << pair.nFirst << pair.nSecond;
        }
    }
    void apart()
    {
        QFETCH(int, language);
        QFETCH(int, first);
        QFETCH(int, second);
        const QString strFirst = GetTradStringIn(language, first);
        QVERIFY(!strFirst.isEmpty());
        QVERIFY2(strFirst != GetTradStringIn(language, second), qPrintable(strFirst));
    }

    void names_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        // Each language's name in its own language, in the order of kLanguages.
        const char *const apNames[kTradLanguageCount] = {
            "English",    "Français", "Deutsch",  "Nederlands", "Español",   "Italiano",
            "Brasileiro", "Čeština",  "简体中文", "繁体中文",   "한국 언어", "日本語",
        };
        for (int i = 0; i < kTradLanguageCount; ++i)
            QTest::newRow(kLanguages[i]) << i << QString::fromUtf8(apNames[i]);
    }
    void names()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        // Needs no SetLanguage first, as the name is asked for by number.
        QCOMPARE(GetLanguageName(language), name);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
