/*
 * Checks that an open effect editor follows a change of language. Setup writes a second language
 * file in which the English texts stand behind a mark; each row then builds one editor, collects
 * its texts, switches the language, retranslates and searches the new texts for English left
 * without its mark. A final pass in English must give back the first list. Language and text
 * folder are shared by the whole process, so a row restores both before its later checks can end
 * it early.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/curveeffectwnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/gradienteffectwnd.h"
#include "effects/matrixeffectwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pantilteffectwnd.h"
#include "effects/texteffectwnd.h"
#include "effects/trichroeffectwnd.h"
#include "effectsrig.h"
#include "model/tradtable.h"

// An effect editor stays open in its pane while the options dialog changes
// the language: the main window's retranslation must reach every numbered
// text the editor shows.
namespace {

using FEditor = std::function<QWidget *(CEffectGenerator *)>;

constexpr int kMarked = 1;

// An empty text stays empty; a lone mark would turn it into visible text in the second language.
QString Marked(const QString &strText)
{
    return strText.isEmpty() ? strText : QStringLiteral("FR ") + strText;
}

// Every text a user reads in the editor, with where it is shown.
QList<QPair<QString, QString>> Texts(QWidget *pEditor)
{
    // findChildren goes through nested widgets too and in a fixed order, so two lists taken from
    // the same editor can be compared entry by entry.
    QList<QPair<QString, QString>> texts;
    for (QGroupBox *p : pEditor->findChildren<QGroupBox *>())
        texts.append({QStringLiteral("group"), p->title()});
    for (QAbstractButton *p : pEditor->findChildren<QAbstractButton *>())
        texts.append({QStringLiteral("button"), p->text()});
    for (QLabel *p : pEditor->findChildren<QLabel *>())
        texts.append({QStringLiteral("label"), p->text()});
    for (QAction *p : pEditor->findChildren<QAction *>())
        texts.append({QStringLiteral("action"), p->text()});
    for (QComboBox *p : pEditor->findChildren<QComboBox *>())
        for (int i = 0; i < p->count(); ++i)
            texts.append({QStringLiteral("combo"), p->itemText(i)});
    for (QTabWidget *p : pEditor->findChildren<QTabWidget *>())
        for (int i = 0; i < p->count(); ++i)
            texts.append({QStringLiteral("tab"), p->tabText(i)});
    return texts;
}

// Whether a text holds a numbered English text as a word group of its own,
// outside the marked texts. Two slider captions are fixed abbreviations that
// merely spell the same as a numbered text: "Sat." (saturation, not the
// weekday) and the curve's "Offset".
bool HoldsEnglishText(QString strText, QStringList english)
{
    if (strText == QLatin1String("Sat.") || strText == QLatin1String("Offset"))
        return false;
    // The longest texts go first: if "Red" and "Red channel" were both numbered, replacing the
    // marked "Red" first would leave "| channel", and a numbered "channel" would then be reported
    // wrongly.
    std::sort(english.begin(), english.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &strEnglish : english)
        if (!strEnglish.isEmpty())
            strText.replace(Marked(strEnglish), QStringLiteral("|"));
    for (const QString &strEnglish : english) {
        if (strEnglish.size() < 3)
            continue;
        const qsizetype nAt = strText.indexOf(strEnglish);
        if (nAt < 0)
            continue;
        const qsizetype nEnd = nAt + strEnglish.size();
        // A letter on either side means the text is part of a longer word: "Red" in "Reduce" is
        // followed by a "u" and does not count.
        const bool bStarts = nAt == 0 || !strText.at(nAt - 1).isLetter();
        const bool bEnds = nEnd == strText.size() || !strText.at(nEnd).isLetter();
        if (bStarts && bEnds)
            return true;
    }
    return false;
}

} // namespace

class TestEditorTexts : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, because every row loads the file that initTestCase writes
    // once.
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // A second language whose every text is the English one behind a
        // mark, so a text fetched again reads differently.
        SetTradFolder(QString::fromLatin1(kTradResourceFolder));
        SetLanguage(0);
        QStringList lines;
        // Line n carries text n, so empty texts need their line as well.
        for (int n = 0; n < 1000; ++n)
            lines << Marked(GetTradString(n));
        QFile file(m_folder.filePath(QStringLiteral("french.trad")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
    }

    void retranslated_data()
    {
        QTest::addColumn<FEditor>("make");
        // Each row wraps its lambda in FEditor, since the stored type must be exactly the one the
        // column declares and QFETCH asks for.
        QTest::newRow("sequencer") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CTrichroEffectWnd(p, nullptr, nullptr, false); });
        QTest::newRow("gradient") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CGradientEffectWnd(p, nullptr, false); });
        QTest::newRow("curve") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CCurveEffectWnd(p, nullptr); });
        QTest::newRow("pan/tilt") << FEditor([](CEffectGenerator *p) -> QWidget * { return new CPanTiltEffectWnd(p); });
        QTest::newRow("matrix") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CMatrixEffectWnd(p, nullptr, nullptr, false); });
        QTest::newRow("text") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CTextEffectWnd(p, nullptr, nullptr, false); });
        QTest::newRow("gif") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CGifEffectWnd(p, nullptr, false); });
        QTest::newRow("media") << FEditor(
            [](CEffectGenerator *p) -> QWidget * { return new CMediaEffectWnd(p, nullptr, false); });
    }
    void retranslated()
    {
        QFETCH(FEditor, make);
        CEffectsRig rig;
        // Fetched while English is still the language; after the switch the same calls would
        // return marked texts.
        QStringList english;
        for (int n = 0; n < 1000; ++n)
            english << GetTradString(n);
        CEffectGenerator generator;
        std::unique_ptr<QWidget> pEditor(make(&generator));
        pEditor->show();

        const QList<QPair<QString, QString>> before = Texts(pEditor.get());
        int nNumbered = 0;
        for (const auto &text : before)
            nNumbered += HoldsEnglishText(text.second, english) ? 1 : 0;
        // Guards against an empty success: an editor in which no numbered text is found would pass
        // the later search without proving anything.
        QVERIFY(nNumbered >= 3);

        SetTradFolder(m_folder.path() + QLatin1Char('/'));
        SetLanguage(kMarked);
        CTradTexts::RetranslateAll();
        const QList<QPair<QString, QString>> after = Texts(pEditor.get());
        // English comes back before the checks, since a failing QCOMPARE or QVERIFY returns at
        // once and would leave the next row in the marked language. The editor itself keeps its
        // marked texts until the next RetranslateAll.
        SetLanguage(0);
        SetTradFolder(QString::fromLatin1(kTradResourceFolder));

        QCOMPARE(after.size(), before.size());
        for (const auto &text : after)
            QVERIFY2(!HoldsEnglishText(text.second, english),
                     qPrintable(QStringLiteral("%1 still reads \"%2\"").arg(text.first, text.second)));
        // Back in English the editor reads as it was built.
        CTradTexts::RetranslateAll();
        QCOMPARE(Texts(pEditor.get()), before);
    }
};

QTEST_MAIN(TestEditorTexts)
#include "tst_editortexts.moc"
