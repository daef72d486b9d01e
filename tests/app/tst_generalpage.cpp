/*
 * Starts a scripted main window, opens the general settings page on it and checks both what the
 * page shows and what applying it changes. Each test function and each data row gets a fresh
 * window from init(), and buildAndApply() swaps it for one whose show uses a chosen number of
 * universes. Settings are written straight into the shared settings object before the page is
 * built, because the page is expected to show them from the start. Afterwards the tests read the
 * settings, the window palette, the prompts and the pane call log.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/gdproject.h"
#include "app/generalpage.h"
#include "widgets/versiontext.h"
#include "mainwindowrig.h"
#include "markedlanguage.h"
#include "model/tradtable.h"
#include "settings/settings.h"
#include "showbuilder.h"

namespace {

// The first three colours belong to theme buttons 0, 1 and 2. kCustom matches none of them, so
// with it no button may be checked, and applying the page must leave it as it is.
const QColor kDefault(240, 240, 255);
const QColor kMedium(200, 200, 215);
const QColor kDark(160, 160, 175);
const QColor kCustom(178, 208, 255);

// The plural is enough here, because the first entry in the list is never below 4.
QString UniverseEntry(int n)
{
    return QStringLiteral("%1 DMX Universes").arg(n);
}

} // namespace

class TestGeneralPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
    CMarkedLanguage m_language;

    CSettings &Settings() { return *GetSettings(); }
    // The log is reached through the current rig, so a reference taken before StartWithUniverses()
    // must not be used after it.
    CPaneCallLog &Log() { return m_pRig->env.paneFactory.CallLog(); }

    // A window whose show has room for nUsed universes, the last of them
    // in use (so the used count is nUsed, at least 4).
    void StartWithUniverses(int nUsed)
    {
        // The old window has to go first: make_unique alone would build the new rig while the old
        // one was still alive. The ini file must then be written before Start(), or the show would
        // not come up with the wanted universe count.
        m_pRig.reset();
        m_pRig = std::make_unique<CMainWindowRig>();
        QFile file(m_pRig->env.FilePath(QStringLiteral("ZIR.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("NbUniverses=%1\n").arg(std::max(4, nUsed)).toLatin1());
        file.close();
        m_pRig->Start();
        m_language.Install();
        QCOMPARE(GetShow()->nUniverses, std::max(4, nUsed));
        CShowBuilder builder(*GetShow());
        // Universes are counted from 0 here, so nUsed = 10 patches universe 9 and the used count
        // becomes 10. With nUsed = 4 the patch lands in universe 3.
        builder.Patch(QStringLiteral("7"), nUsed - 1, 0);
        builder.Finish();
        QCOMPARE(GetShow()->GetUsedUniverseCount(), std::max(4, nUsed));
    }

    // Gives the index of the first checked button, or -1 when none is checked, which is the
    // expected result for a stored value that no button stands for.
    static int Checked(const QList<QRadioButton *> &buttons)
    {
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i)->isChecked())
                return i;
        }
        return -1;
    }

private slots:
    // A count before the noun takes the noun's number (the other languages'
    // forms are checked where the real tables are loaded, in scr_textfit).
    void universeCountText_data()
    {
        QTest::addColumn<int>("nLanguage");
        QTest::addColumn<int>("nCount");
        QTest::addColumn<QString>("strText");
        QTest::newRow("English one") << 0 << 1 << "1 DMX Universe";
        QTest::newRow("English four") << 0 << 4 << "4 DMX Universes";
    }

    void universeCountText()
    {
        QFETCH(int, nLanguage);
        QFETCH(int, nCount);
        QFETCH(QString, strText);
        // The old language is put back before the comparison, because a failing QCOMPARE returns
        // from the function at once.
        const int nWas = GetLanguage();
        SetLanguage(nLanguage);
        const QString strSeen = CGeneralPage::UniverseText(nCount);
        SetLanguage(nWas);
        QCOMPARE(strSeen, strText);
    }

    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pRig->Start();
        m_language.Install();
    }

    void cleanup()
    {
        // languages() leaves the marked language selected, so language 0 is restored here for
        // whichever test runs next.
        m_pRig.reset();
        SetLanguage(0);
    }

    void buildAndApply_data()
    {
        // The list runs from max(4, used) to max(32, used), which gives nEntries: 32 - 10 + 1 = 23
        // for ten used, 32 - 4 + 1 = 29 for four, and a single entry for forty. nCurrentEntry is
        // the stored count minus the first entry, or -1 when the stored count is not in the list.
        QTest::addColumn<int>("nUsed");
        QTest::addColumn<int>("nStored");
        QTest::addColumn<QColor>("theme");
        QTest::addColumn<int>("nFactor");
        QTest::addColumn<int>("nChooseUniverse"); // -1: leave the combo
        QTest::addColumn<int>("nChooseTheme");    // -1: leave the buttons
        QTest::addColumn<int>("nEntries");
        QTest::addColumn<int>("nCurrentEntry");
        QTest::addColumn<int>("nCheckedTheme");
        QTest::addColumn<int>("nCheckedRefresh");
        QTest::addColumn<int>("nStoredAfter");
        QTest::addColumn<QColor>("themeAfter");
        QTest::addColumn<int>("nFactorAfter");
        QTest::addColumn<int>("nRestartNotes");

        QTest::newRow("tenth universe in use")
            << 10 << 10 << kDefault << 2 << -1 << -1 << 23 << 0 << 0 << 1 << 10 << kDefault << 2 << 0;
        // The stored 12 sits at index 12 - 10 = 2. Choosing index 0 stores 10, and as the count
        // has changed, one restart note is due.
        QTest::newRow("first entry of ten")
            << 10 << 12 << kDefault << 2 << 0 << -1 << 23 << 2 << 0 << 1 << 10 << kDefault << 2 << 1;
        QTest::newRow("count changed") << 4 << 4 << kDefault << 2 << 3 << -1 << 29 << 0 << 0 << 1 << 7 << kDefault << 2
                                       << 1;
        QTest::newRow("medium kept") << 4 << 4 << kMedium << 2 << -1 << -1 << 29 << 0 << 1 << 1 << 4 << kMedium << 2
                                     << 0;
        // nCheckedTheme is read before the click, so it is still 1 for the medium theme, while
        // themeAfter is the dark colour. A theme change asks for no restart.
        QTest::newRow("dark chosen") << 4 << 4 << kMedium << 2 << -1 << 2 << 29 << 0 << 1 << 1 << 4 << kDark << 2 << 0;
        QTest::newRow("custom theme kept")
            << 4 << 4 << kCustom << 2 << -1 << -1 << 29 << 0 << -1 << 1 << 4 << kCustom << 2 << 0;
        // A stored 6 lies below the first entry, 10, so nothing is selected. Applying the page
        // without a choice must keep the 6 and not write a count made from index -1.
        QTest::newRow("count below the first")
            << 10 << 6 << kDefault << 2 << -1 << -1 << 23 << -1 << 0 << 1 << 6 << kDefault << 2 << 0;
        QTest::newRow("count above 32") << 4 << 40 << kDefault << 2 << -1 << -1 << 29 << -1 << 0 << 1 << 40 << kDefault
                                        << 2 << 0;
        QTest::newRow("40 in use") << 40 << 40 << kDefault << 2 << -1 << -1 << 1 << 0 << 0 << 1 << 40 << kDefault << 2
                                   << 0;
        QTest::newRow("factor 3") << 4 << 4 << kDefault << 3 << -1 << -1 << 29 << 0 << 0 << 2 << 4 << kDefault << 3
                                  << 0;
        // Factor 2 checks refresh button 1 and factor 3 checks button 2. Factor 9 has no button,
        // and must survive the apply unchanged.
        QTest::newRow("factor unknown") << 4 << 4 << kDefault << 9 << -1 << -1 << 29 << 0 << 0 << -1 << 4 << kDefault
                                        << 9 << 0;
    }

    void buildAndApply()
    {
        QFETCH(int, nUsed);
        QFETCH(int, nStored);
        QFETCH(QColor, theme);
        QFETCH(int, nFactor);
        QFETCH(int, nChooseUniverse);
        QFETCH(int, nChooseTheme);
        QFETCH(int, nEntries);
        QFETCH(int, nCurrentEntry);
        QFETCH(int, nCheckedTheme);
        QFETCH(int, nCheckedRefresh);
        QFETCH(int, nStoredAfter);
        QFETCH(QColor, themeAfter);
        QFETCH(int, nFactorAfter);
        QFETCH(int, nRestartNotes);

        // This comes before the settings below, since starting the window loads the ini file,
        // whose count is max(4, nUsed) and not always nStored.
        StartWithUniverses(nUsed);
        Settings().nNbUniverses = nStored;
        // Only the setting: the window keeps the palette it has, so a theme
        // applied again would show.
        Settings().clrTheme = theme;
        Settings().n2DRefreshFactor = nFactor;
        const QColor windowBefore = m_pRig->pWindow->ThemePalette().color(QPalette::Window);

        CGeneralPage page;
        QComboBox *pUniverses = page.UniverseCombo();
        QCOMPARE(pUniverses->count(), nEntries);
        QCOMPARE(pUniverses->itemText(0), UniverseEntry(std::max(4, nUsed)));
        QCOMPARE(pUniverses->itemText(nEntries - 1), UniverseEntry(std::max(32, nUsed)));
        QCOMPARE(pUniverses->currentIndex(), nCurrentEntry);
        QCOMPARE(Checked({page.ThemeButton(0), page.ThemeButton(1), page.ThemeButton(2)}), nCheckedTheme);
        QCOMPARE(Checked({page.RefreshButton(0), page.RefreshButton(1), page.RefreshButton(2), page.RefreshButton(3)}),
                 nCheckedRefresh);

        if (nChooseUniverse >= 0)
            pUniverses->setCurrentIndex(nChooseUniverse);
        if (nChooseTheme >= 0)
            page.ThemeButton(nChooseTheme)->click();
        // One answer is queued for each note expected over both ApplyPage() calls, so a repeated
        // note would show up as one question too many.
        for (int i = 0; i < nRestartNotes; ++i)
            m_pRig->prompts.AnswerMessage(GetTradString(kTextWarning), QMessageBox::Ok);
        // Clearing here leaves just the calls made by the two applies. The refresh period is
        // updated on both, even though the second changes nothing, hence the count of 2 at the
        // end.
        Log().Clear();
        page.ApplyPage();
        // The same values again: no second note.
        page.ApplyPage();

        QCOMPARE(Settings().nNbUniverses, nStoredAfter);
        QCOMPARE(Settings().clrTheme, themeAfter);
        QCOMPARE(Settings().n2DRefreshFactor, nFactorAfter);
        QCOMPARE(m_pRig->prompts.Questions().size(), nRestartNotes);
        for (const SPromptQuestion &question : m_pRig->prompts.Questions())
            QCOMPARE(question.strText, GetTradString(kTextRestartToApply));
        const QColor windowAfter = m_pRig->pWindow->ThemePalette().color(QPalette::Window);
        // The setting was changed behind the window's back, so an unchanged palette shows that the
        // theme was not applied again, and a different one shows that a new choice reached the
        // window.
        if (themeAfter == theme)
            QCOMPARE(windowAfter, windowBefore);
        else
            QVERIFY(windowAfter != windowBefore);
        QCOMPARE(Log().Entries().count(QStringLiteral("CFixturesWnd::UpdateRefreshPeriod()")), 2);
    }

    void optionsBoxes_data()
    {
        QTest::addColumn<bool>("bOn");
        QTest::newRow("all on") << true;
        QTest::newRow("all off") << false;
    }

    void optionsBoxes()
    {
        QFETCH(bool, bOn);
        Settings().bStayOnTop = bOn;
        Settings().bLoadLastShow = bOn;
        Settings().bPlaySteps = bOn;
        CGeneralPage page;
        QCOMPARE(page.AlwaysOnTopBox()->isChecked(), bOn);
        QCOMPARE(page.LoadLastShowBox()->isChecked(), bOn);
        QCOMPARE(page.PlayStepsBox()->isChecked(), bOn);
        // All three boxes are flipped, so a setting that merely kept its old value can be told
        // from one the page stored.
        page.AlwaysOnTopBox()->setChecked(!bOn);
        page.LoadLastShowBox()->setChecked(!bOn);
        page.PlayStepsBox()->setChecked(!bOn);
        page.ApplyPage();
        QCOMPARE(Settings().bLoadLastShow, !bOn);
        QCOMPARE(Settings().bPlaySteps, !bOn);
        // Only the main window stores it, after OK.
        QCOMPARE(Settings().bStayOnTop, bOn);
    }

    void languages()
    {
        CGeneralPage page;
        QCOMPARE(page.LanguageCombo()->count(), kTradLanguageCount);
        QCOMPARE(page.LanguageCombo()->itemText(1), GetLanguageName(1));
        QCOMPARE(page.LanguageCombo()->currentIndex(), GetLanguage());

        // With the language left alone, applying must not retranslate anything. The same log is
        // then used for the real change, where both panes have to appear.
        Log().Clear();
        page.ApplyPage();
        QCOMPARE(Log().IndexOf(QStringLiteral("CFixturesWnd::RetranslateUi()")), -1);

        page.LanguageCombo()->setCurrentIndex(CMarkedLanguage::kIndex);
        page.ApplyPage();
        QCOMPARE(GetLanguage(), CMarkedLanguage::kIndex);
        QVERIFY(Log().IndexOf(QStringLiteral("CFixturesWnd::RetranslateUi()")) >= 0);
        QVERIFY(Log().IndexOf(QStringLiteral("CScenesWnd::Retranslate()")) >= 0);
        // The menu title is compared with the marked text for entry 157, which shows that the main
        // window was retranslated along with its panes.
        QCOMPARE(m_pRig->pWindow->ToolsMenu()->title(), CMarkedLanguage::Text(157));
    }

    void version()
    {
        CGeneralPage page;
        QList<QLabel *> labels = page.findChildren<QLabel *>();
        // The label is found by its whole text, markup included, so a change to the name line or
        // to VersionText() formatting fails here.
        const bool bVersion = std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *p) {
            return p->text() == QStringLiteral("<b>GlimDeck</b><br>") + VersionText();
        });
        QVERIFY(bVersion);
        const bool bIcon = std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *p) {
            return !p->pixmap().isNull() && p->pixmap().size() == QSize(64, 64);
        });
        QVERIFY(bIcon);
    }
};

QTEST_MAIN(TestGeneralPage)
#include "tst_generalpage.moc"
