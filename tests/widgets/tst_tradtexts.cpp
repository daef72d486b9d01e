/*
 * Checks that texts bound through CTradTexts change with the language, using two small tables
 * written to a temporary folder. initTestCase writes the tables and points the program at them,
 * and init returns to language 0 before each test, since the tests end or pass through language 2.
 * The bindings are then refreshed through one object or through all windows, and the widgets are
 * read back.
 */
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "model/tradtable.h"

// Kept texts follow the table language: set when bound, set again by
// Retranslate, found in any open window by RetranslateAll, and left alone
// once their widget is gone.
namespace {

// One text per line, so a text's place in the list is the number it is asked for by: 1 gives
// "Loops" in the English table.
void WriteTable(const QString &strPath, const QStringList &lines)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

} // namespace

class TestTradTexts : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the tables stay on disk for every test.
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        WriteTable(m_folder.filePath(QStringLiteral("english.trad")), {"Name", "Loops", "Next", "Speed", "Scene"});
        WriteTable(m_folder.filePath(QStringLiteral("german.trad")), {"Name", "Schleifen", "Weiter", "Tempo", "Szene"});
        SetTradFolder(m_folder.path() + QLatin1Char('/'));
    }
    void init() { SetLanguage(0); }

    void followsTheLanguage()
    {
        QWidget window;
        auto *pTexts = new CTradTexts(&window);
        auto *pGroup = pTexts->Text(new QGroupBox(&window), &QGroupBox::setTitle, 1);
        // A function is bound instead of a number because the text is composed; it has to run
        // again on each refresh to turn "Next :" into "Weiter :".
        auto *pLabel =
            pTexts->Text(new QLabel(&window), &QLabel::setText, [] { return GetTradString(2) + QStringLiteral(" :"); });
        auto *pSlider = pTexts->Text(new CSliderCtrl(GetTradString(3), false, &window), &CSliderCtrl::SetLabel, 3);
        auto *pCombo = new QComboBox(&window);
        // Added without a binding at index 0, so the bound items are 1 and 2 and this one must
        // keep its text.
        pCombo->addItem(QStringLiteral("fixed"));
        pTexts->AddItem(pCombo, CTradTexts::Trad(4));
        pTexts->AddItem(pCombo, [] { return GetTradString(4) + QStringLiteral(" 2"); });
        auto *pTabs = new QTabWidget(&window);
        auto *pFirst = new QWidget;
        auto *pSecond = new QWidget;
        pTexts->AddTab(pTabs, pFirst, 1);
        pTexts->AddTab(pTabs, pSecond, 2);
        QCOMPARE(pGroup->title(), QStringLiteral("Loops"));
        QCOMPARE(pLabel->text(), QStringLiteral("Next :"));
        QCOMPARE(pCombo->itemText(2), QStringLiteral("Scene 2"));

        // A tab taken away does not shift the texts of the others.
        pTabs->removeTab(0);
        // removeTab leaves the page alive, so it is deleted here. The second page now has index 0
        // and must still get text 2.
        delete pFirst;
        SetLanguage(2);
        // The window was never shown, and its texts must be found all the same.
        CTradTexts::RetranslateAll();
        QCOMPARE(pGroup->title(), QStringLiteral("Schleifen"));
        QCOMPARE(pLabel->text(), QStringLiteral("Weiter :"));
        QCOMPARE(pSlider->findChild<QLabel *>()->text(), QStringLiteral("Tempo"));
        QCOMPARE(pCombo->itemText(0), QStringLiteral("fixed"));
        QCOMPARE(pCombo->itemText(1), QStringLiteral("Szene"));
        QCOMPARE(pCombo->itemText(2), QStringLiteral("Szene 2"));
        QCOMPARE(pTabs->tabText(0), QStringLiteral("Weiter"));

        SetLanguage(0);
        pTexts->Retranslate();
        QCOMPARE(pGroup->title(), QStringLiteral("Loops"));
        QCOMPARE(pTabs->tabText(0), QStringLiteral("Next"));
    }

    // A binding whose widget died is skipped, not run on a dangling pointer.
    void deadTargetsAreSkipped()
    {
        QWidget window;
        auto *pTexts = new CTradTexts(&window);
        auto *pLabel = pTexts->Text(new QLabel(&window), &QLabel::setText, 1);
        auto *pCombo = new QComboBox(&window);
        pTexts->AddItem(pCombo, CTradTexts::Trad(4));
        delete pLabel;
        // The combo box itself is still alive, but its bound item is gone; the refresh must not
        // bring the item back.
        pCombo->clear();
        SetLanguage(2);
        pTexts->Retranslate();
        QCOMPARE(pCombo->count(), 0);
    }
};

QTEST_MAIN(TestTradTexts)
#include "tst_tradtexts.moc"
