#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QGlyphRun>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QToolBar>
#include <QTranslator>
#include <memory>

#include "app/artnetpage.h"
#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/qttranslation.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"

// The main window in the shipped languages: chosen on the General page, its
// menus, tool tips and tabs read the language, Qt's own texts follow with
// one translation at a time, and the Asian scripts have glyphs to draw.
namespace {

constexpr int kEnglish = 0;
constexpr int kGerman = 2;
constexpr int kJapanese = 11;

// Qt's own lookup of a standard button text.
QString QtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// What Qt's translation of a language says for Cancel, read on its own.
QString ExpectedCancel(int nLanguage)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("qtbase_") + CQtTranslation::LocaleCode(nLanguage),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QString();
    return translator.translate("QPlatformTheme", "Cancel");
}

void ChooseLanguage(int nLanguage)
{
    CGeneralPage page;
    page.LanguageCombo()->setCurrentIndex(nLanguage);
    page.ApplyPage();
    QCOMPARE(GetLanguage(), nLanguage);
}

QSet<QString> AllTexts(int nLanguage)
{
    QSet<QString> texts;
    for (int n = 0; n < 1000; ++n)
        texts.insert(GetTradStringIn(nLanguage, n));
    texts.remove(QString());
    return texts;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    GDProject &Window() { return *m_pRig->pWindow; }

    // Menus, tool tips and tabs as language nLanguage reads them.
    void VerifyWindowIn(int nLanguage)
    {
        GDProject &wnd = Window();
        QCOMPARE(wnd.FileMenu()->title(), GetTradStringIn(nLanguage, kTextFile));
        QCOMPARE(wnd.ToolsMenu()->title(), GetTradStringIn(nLanguage, kTextTools));
        QCOMPARE(wnd.HelpMenu()->title(), GetTradStringIn(nLanguage, kTextHelp));
        const struct
        {
            GDProject::EAction eAction;
            int nText;
        } actions[] = {{GDProject::ActNew, 5},        {GDProject::ActOpen, 6},   {GDProject::ActSave, 7},
                       {GDProject::ActDmxLevels, 81}, {GDProject::ActLive, 138}, {GDProject::ActOptions, 145}};
        for (const auto &action : actions)
            QCOMPARE(wnd.Action(action.eAction)->toolTip(), GetTradStringIn(nLanguage, action.nText));
        QCOMPARE(wnd.ScenesTabWidget()->tabText(0), GetTradStringIn(nLanguage, kTextScenes));
        QCOMPARE(wnd.ScenesTabWidget()->tabText(1), GetTradStringIn(nLanguage, kTextPrograms));
        QCOMPARE(wnd.RightTabWidget()->tabText(0), GetTradStringIn(nLanguage, kTextPresets));
        QCOMPARE(wnd.RightTabWidget()->tabText(1), GetTradStringIn(nLanguage, kTextChannels));
        // No tool tip of the tool bar is left in another language.
        const QSet<QString> own = AllTexts(nLanguage);
        const QSet<QString> english = AllTexts(kEnglish);
        for (QAction *pAction : wnd.ToolBar()->actions()) {
            const QString strTip = pAction->toolTip();
            if (!pAction->isSeparator() && english.contains(strTip))
                QVERIFY2(own.contains(strTip), qPrintable(strTip));
        }
    }

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pRig->Start();
        QCOMPARE(GetLanguage(), kEnglish);
    }
    void cleanup()
    {
        if (m_pRig && m_pRig->pWindow && GetLanguage() != kEnglish)
            ChooseLanguage(kEnglish);
        m_pRig.reset();
    }

    void switching()
    {
        QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
        ChooseLanguage(kGerman);
        // The German texts are German, not English ones.
        QVERIFY(GetTradString(kTextFile) != GetTradStringIn(kEnglish, kTextFile));
        QVERIFY(GetTradString(kTextTools) != GetTradStringIn(kEnglish, kTextTools));
        VerifyWindowIn(kGerman);
        QVERIFY(!ExpectedCancel(kGerman).isEmpty());
        QVERIFY(ExpectedCancel(kGerman) != QStringLiteral("Cancel"));
        QCOMPARE(QtCancel(), ExpectedCancel(kGerman));

        // Japanese replaces German: Qt's texts are Japanese, not German.
        ChooseLanguage(kJapanese);
        VerifyWindowIn(kJapanese);
        QCOMPARE(QtCancel(), ExpectedCancel(kJapanese));

        // Back in English nothing of either translation is left over.
        ChooseLanguage(kEnglish);
        VerifyWindowIn(kEnglish);
        QCOMPARE(Window().ToolsMenu()->title(), QStringLiteral("Tools"));
        QCOMPARE(QtCancel(), QStringLiteral("Cancel"));

        ChooseLanguage(kGerman);
        QCOMPARE(QtCancel(), ExpectedCancel(kGerman));
    }

    // The texts the windows pass through tr() come in the chosen language,
    // an open page follows the change, the fixed texts stay as written and
    // dates speak the language too.
    void ownTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("strInterface");
        QTest::addColumn<QString>("strDate");
        QTest::addColumn<QString>("strDecember");
        QTest::newRow("English") << kEnglish << "Network Interface :"
                                 << "Current date"
                                 << "December";
        QTest::newRow("French") << 1 << "Interface réseau :"
                                << "Date actuelle"
                                << "décembre";
        QTest::newRow("German") << kGerman << "Netzwerkschnittstelle:"
                                << "Aktuelles Datum"
                                << "Dezember";
        QTest::newRow("Japanese") << kJapanese << "ネットワークインターフェイス："
                                  << "現在の日付"
                                  << "12月";
    }
    void ownTexts()
    {
        QFETCH(int, language);
        QFETCH(QString, strInterface);
        QFETCH(QString, strDate);
        QFETCH(QString, strDecember);
        CArtNetPage page(nullptr);
        const auto labelTexts = [&page] {
            QStringList texts;
            for (const QLabel *pLabel : page.findChildren<QLabel *>())
                texts << pLabel->text();
            return texts;
        };
        QVERIFY(labelTexts().contains(QStringLiteral("Network Interface :")));
        ChooseLanguage(language);
        QVERIFY2(labelTexts().contains(strInterface), qPrintable(labelTexts().join(QLatin1Char('|'))));
        QCOMPARE(QCoreApplication::translate("CSaTimeLine", "Current date"), strDate);
        QCOMPARE(QLocale().monthName(12), strDecember);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 18), QStringLiteral("MMMM")), strDecember);
        // Units, separators, port modes and the on/off strips are fixed.
        QCOMPARE(QCoreApplication::translate("CDevicePage", "%1 ms"), QStringLiteral("%1 ms"));
        QCOMPARE(QCoreApplication::translate("CDevicePage", "AB Out"), QStringLiteral("AB Out"));
        QCOMPARE(QCoreApplication::translate("CLivePage", " :"), QStringLiteral(" :"));
        QCOMPARE(QCoreApplication::translate("CSliderModeCtrl", "on"), QStringLiteral("on"));
    }

    // A language Qt has no translation file for keeps Qt's English texts.
    void missingQtTranslation()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        CQtTranslation translation(empty.path());
        QVERIFY(!translation.Apply(kGerman));
        QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
        QVERIFY(!translation.Apply(kEnglish));
        QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
    }

    // Every character of the menu titles and tabs finds a glyph in the
    // window's font or one of its fallbacks (glyph 0 is the empty box).
    void glyphs_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("simplified chinese") << 8;
        QTest::newRow("traditional chinese") << 9;
        QTest::newRow("korean") << 10;
        QTest::newRow("japanese") << kJapanese;
    }
    void glyphs()
    {
        QFETCH(int, language);
        ChooseLanguage(language);
        GDProject &wnd = Window();
        QStringList texts{wnd.FileMenu()->title(), wnd.ToolsMenu()->title(), wnd.HelpMenu()->title(),
                          wnd.ScenesTabWidget()->tabText(0), wnd.RightTabWidget()->tabText(0)};
        for (QAction *pAction : wnd.ToolsMenu()->actions())
            texts << pAction->text();
        const QSet<QString> english = AllTexts(kEnglish);
        int nOwnScript = 0;
        for (const QString &strText : texts) {
            if (strText.isEmpty())
                continue;
            nOwnScript += english.contains(strText) ? 0 : 1;
            QTextLayout layout(strText, wnd.menuBar()->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int nGlyphs = 0;
            for (const QGlyphRun &run : layout.glyphRuns()) {
                for (quint32 nGlyph : run.glyphIndexes()) {
                    QVERIFY2(
                        nGlyph != 0,
                        qPrintable(QStringLiteral("no glyph in \"%1\" (%2)").arg(strText, run.rawFont().familyName())));
                    ++nGlyphs;
                }
            }
            QVERIFY2(nGlyphs > 0, qPrintable(strText));
        }
        // The titles are the language's own, not English ones.
        QVERIFY(nOwnScript >= 3);
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
