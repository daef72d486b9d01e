// The settings page: the lock (only the lock row while locked, unlocking
// only with the right text, nothing emitted either way), the switches and
// their rows, and the address field filled without a word.
#include "clientcalllog.h"
#include "model/tradtable.h"
#include "remote/clientsettings.h"
#include "protocol/passworddigest.h"
#include "remote/paramsctrl.h"
#include "remote/switchctrl.h"
#include "remote/switchiconctrl.h"
#include "remote/tabrinotexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// One settings page with the settings and the log it works on, built anew for each test row. Every
// signal of the page that matters becomes one line in the log, so a row can check the order of
// signals as well as their number. The lambdas keep the fixture's own address, so a Fixture must
// stay where it was built.
struct Fixture
{
    // Declared before the page, because members are destroyed in reverse order: the log and the
    // settings outlive the page that uses them.
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    std::unique_ptr<CParamsCtrl> pPage;

    // lock: the settings' lock state; strLockText: the lock text behind
    // the stored digest (empty: no digest).
    Fixture(bool bLock, const QString &strLockText)
    {
        // The settings are complete before the page is built, as nothing later in the fixture
        // tells the page to read them again.
        settings.m_bPwdState = bLock;
        settings.SetLockText(strLockText);
        // One menu starts switched off, which the rows expect as m1=0 among ones. A page that
        // ignored the settings or mixed up the indexes would show it.
        settings.m_bMenuVisible[CClientSettings::MenuPrograms] = false;
        pPage = std::make_unique<CParamsCtrl>(settings, QStringLiteral("127.0.0.1"));
        CParamsCtrl *p = pPage.get();
        QObject::connect(p, &CParamsCtrl::mousePressed, [this] { log.Add(QStringLiteral("pressed")); });
        QObject::connect(p, &CParamsCtrl::refresh, [this] { log.Add(QStringLiteral("refresh")); });
        // The flag is logged as a number, so a switch going on reads "pwdstate 1" and one going
        // off "pwdstate 0".
        QObject::connect(p, &CParamsCtrl::pwdStateChanged,
                         [this](bool b) { log.Add(QStringLiteral("pwdstate %1").arg(int(b))); });
        QObject::connect(p, &CParamsCtrl::showMenu,
                         [this](int i, bool b) { log.Add(QStringLiteral("showmenu %1 %2").arg(i).arg(int(b))); });
        QObject::connect(p, &CParamsCtrl::enableParam,
                         [this](int i, bool b) { log.Add(QStringLiteral("param %1 %2").arg(i).arg(int(b))); });
    }

    // What shows: "ip" (label, field and refresh), "lock" (the lock row) and
    // each switch row as m0..m3, b0..b2 with its state.
    QString Shown() const
    {
        // The page is never shown here, so isVisible() would be false for all its children.
        // isHidden() still tells which of them were hidden on purpose.
        QStringList lstShown;
        CParamsCtrl &page = *pPage;
        // Both widgets must be there to earn the word. If only one of them were hidden, "ip" would
        // be missing and the comparison would fail.
        if (!page.IpField()->isHidden() && !page.RefreshButton()->isHidden())
            lstShown.append(QStringLiteral("ip"));
        if (!page.PasswordField()->isHidden() && !page.LockSwitch()->isHidden())
            lstShown.append(QStringLiteral("lock%1").arg(int(page.LockSwitch()->State())));
        // The text goes in too, so a row checks the words of the feedback and not just that
        // something shows.
        if (!page.WrongLabel()->isHidden())
            lstShown.append(QStringLiteral("wrong:") + page.WrongLabel()->text());
        // Hidden rows add nothing, which is why a plain "lock0" proves that none of the seven
        // switch rows shows.
        for (int i = 0; i < CClientSettings::kMenuCount; ++i) {
            if (!page.MenuSwitch(i)->isHidden())
                lstShown.append(QStringLiteral("m%1=%2").arg(i).arg(int(page.MenuSwitch(i)->State())));
        }
        for (int i = 0; i < CClientSettings::kParamCount; ++i) {
            if (!page.ButtonSwitch(i)->isHidden())
                lstShown.append(QStringLiteral("b%1=%2").arg(i).arg(int(page.ButtonSwitch(i)->State())));
        }
        return lstShown.join(QLatin1Char(' '));
    }
};

// Plays one step of a row on the page. QFAIL leaves only this function, so the caller has to ask
// whether the test has failed before it goes on.
void Apply(Fixture &f, const QString &strStep)
{
    CParamsCtrl &page = *f.pPage;
    // The first word names the step and the rest is its argument: "type Secret" gives "type" and
    // "Secret", while "lockswitch" gives an empty rest.
    const QString strWord = strStep.section(QLatin1Char(' '), 0, 0);
    const QString strRest = strStep.section(QLatin1Char(' '), 1);
    if (strWord == QLatin1String("type")) {
        // Replaces the whole text in one go, as opposed to "keys", which sends single key presses
        // and adds to what the field holds.
        page.PasswordField()->setText(strRest);
    } else if (strWord == QLatin1String("keys")) {
        QTest::keyClicks(page.PasswordField(), strRest);
    } else if (strWord == QLatin1String("lockswitch")) {
        // Only a press and no release: the switches are expected to act on the press.
        QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    } else if (strWord == QLatin1String("menu") || strWord == QLatin1String("button")) {
        // menu i switch|icon
        const int nIndex = strRest.section(QLatin1Char(' '), 0, 0).toInt();
        // For "button 2 switch" the index is 2 and the row is ButtonSwitch(2). The last word then
        // picks the part of the row to press.
        CSwitchIconCtrl *pRow = strWord == QLatin1String("menu") ? page.MenuSwitch(nIndex) : page.ButtonSwitch(nIndex);
        const QRect area =
            strRest.endsWith(QLatin1String("icon")) ? CSwitchIconCtrl::IconArea() : CSwitchIconCtrl::SwitchArea();
        QTest::mousePress(pRow, Qt::LeftButton, {}, area.center());
    } else if (strWord == QLatin1String("refresh")) {
        QTest::mousePress(page.RefreshButton(), Qt::LeftButton, {}, QPoint(5, 5));
    } else if (strWord == QLatin1String("setip")) {
        page.SetIp(strRest);
    } else if (strWord == QLatin1String("lock")) {
        page.Lock();
    } else if (strWord == QLatin1String("background")) {
        // Sent to the page itself and not to one of its children, so it is the page's own press
        // handling that runs.
        QTest::mousePress(&page, Qt::LeftButton, {}, QPoint(2, 2));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + strStep));
    }
}

} // namespace

class TestParamsCtrl : public QObject
{
    Q_OBJECT

private slots:
    // The language is static state shared by all tests, and the rows below compare with the text
    // of language 0.
    void initTestCase() { CTabrinoTexts::SetLanguage(0); }
    void wrongPasswordInEveryLanguage();
    void scenario_data();
    void scenario();
    void addressField();
};

// Tabrino repeats the number of the desktop's table; a renumbering must
// reach both.
static_assert(CTabrinoTexts::kWrongPassword == kTextWrongPassword);

void TestParamsCtrl::wrongPasswordInEveryLanguage()
{
    // A set keeps equal texts once, so two languages with the same words would leave it smaller
    // than the language count.
    QSet<QString> setTexts;
    for (int i = 0; i < CTabrinoTexts::kLanguageCount; ++i) {
        CTabrinoTexts::SetLanguage(i);
        const QString strText = CTabrinoTexts::Text(CTabrinoTexts::kWrongPassword);
        QVERIFY2(!strText.isEmpty(), qPrintable(QString::number(i)));
        setTexts.insert(strText);
    }
    // Back to the language the other tests expect, since the loop ends on the last one.
    CTabrinoTexts::SetLanguage(0);
    QCOMPARE(CTabrinoTexts::Text(CTabrinoTexts::kWrongPassword), QStringLiteral("Wrong password"));
    // Every language has its own words.
    QCOMPARE(setTexts.size(), CTabrinoTexts::kLanguageCount);
}

// Values are streamed in the order of the columns, and scenario() fetches them by these names. The
// columns "shown", "locked", "password" and "emitted" describe the page after the last step.
void TestParamsCtrl::scenario_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QString>("lockText");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("emitted");

    // The untouched, unlocked page: everything shows, the lock switch is off and only menu 1 is
    // off.
    const QString strAll = QStringLiteral("ip lock0 m0=1 m1=0 m2=1 m3=1 b0=1 b1=1 b2=1");
    QTest::newRow("starting locked shows only the lock row, empty")
        << true << "secret" << QStringList{} << "lock0" << true << "" << QStringList{};
    const QString strWrong = QStringLiteral("lock0 wrong:Wrong password");
    QTest::newRow("a wrong text leaves it locked, switch off, says so, clears the field, emits nothing")
        << true << "secret" << QStringList{"type Secret", "lockswitch"} << strWrong << true << "" << QStringList{};
    // The failed try has cleared the field, so the single key leaves "s". It hides the feedback
    // but does not unlock by itself.
    QTest::newRow("typing again takes the feedback away; the right text then unlocks")
        << true << "secret" << QStringList{"type Secret", "lockswitch", "keys s"} << "lock0" << true << "s"
        << QStringList{};
    QTest::newRow("after a wrong try the right one unlocks, without the feedback")
        << true << "secret" << QStringList{"type x", "lockswitch", "type secret", "lockswitch"}
        << "ip lock1 m0=1 m1=0 m2=1 m3=1 b0=1 b1=1 b2=1" << false << "secret" << QStringList{};
    QTest::newRow("the right text unlocks and emits nothing")
        << true << "secret" << QStringList{"type secret", "lockswitch"} << "ip lock1 m0=1 m1=0 m2=1 m3=1 b0=1 b1=1 b2=1"
        << false << "secret" << QStringList{};
    QTest::newRow("an empty lock unlocks with an empty field")
        << true << "" << QStringList{"lockswitch"} << "ip lock1 m0=1 m1=0 m2=1 m3=1 b0=1 b1=1 b2=1" << false << ""
        << QStringList{};
    QTest::newRow("an empty lock does not open for a text")
        << true << "" << QStringList{"type x", "lockswitch"} << strWrong << true << "" << QStringList{};
    QTest::newRow("a lock does not open for an empty field")
        << true << "secret" << QStringList{"lockswitch"} << strWrong << true << "" << QStringList{};
    // Three presses toggle from off to on, off and on again, so the switch ends as lock1 while the
    // page stays unlocked.
    QTest::newRow("unlocked, the switch emits and does not lock")
        << false << "secret" << QStringList{"lockswitch", "lockswitch", "lockswitch"}
        << "ip lock1 m0=1 m1=0 m2=1 m3=1 b0=1 b1=1 b2=1" << false << ""
        << QStringList{"pwdstate 1", "pwdstate 0", "pwdstate 1"};
    // The press that unlocks leaves the switch on without a signal. The next press therefore turns
    // it off, and "pwdstate 0" is the only line.
    QTest::newRow("after unlocking, the switch reports again")
        << true << "secret" << QStringList{"type secret", "lockswitch", "lockswitch"} << strAll << false << "secret"
        << QStringList{"pwdstate 0"};
    // The one line comes from the press before. Lock() turns the switch off again without
    // reporting a "pwdstate 0".
    QTest::newRow("Lock hides the rows, empties the field and turns the switch off")
        << false << "" << QStringList{"type abc", "lockswitch", "lock"} << "lock0" << true << ""
        << QStringList{"pwdstate 1"};
    QTest::newRow("menu switches emit showMenu with their index")
        << false << "" << QStringList{"menu 0 switch", "menu 1 switch", "menu 3 switch"}
        << "ip lock0 m0=0 m1=1 m2=1 m3=0 b0=1 b1=1 b2=1" << false << ""
        << QStringList{"showmenu 0 0", "showmenu 1 1", "showmenu 3 0"};
    // Button 2 is pressed twice and ends where it began, but both changes are reported.
    QTest::newRow("button switches emit enableParam with their index")
        << false << "" << QStringList{"button 0 switch", "button 2 switch", "button 2 switch"}
        << "ip lock0 m0=1 m1=0 m2=1 m3=1 b0=0 b1=1 b2=1" << false << ""
        << QStringList{"param 0 0", "param 2 0", "param 2 1"};
    QTest::newRow("a press on a row's icon changes nothing")
        << false << "" << QStringList{"menu 2 icon", "button 1 icon"} << strAll << false << ""
        << QStringList{"pressed", "pressed"};
    QTest::newRow("refresh and the background") << false << "" << QStringList{"refresh", "background"} << strAll
                                                << false << "" << QStringList{"refresh", "pressed"};
    QTest::newRow("SetIp emits nothing") << false << "" << QStringList{"setip 127.0.0.9"} << strAll << false << ""
                                         << QStringList{};
}

void TestParamsCtrl::scenario()
{
    QFETCH(bool, lock);
    QFETCH(QString, lockText);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(bool, locked);
    QFETCH(QString, password);
    QFETCH(QStringList, emitted);

    Fixture f(lock, lockText);
    for (const QString &strStep : steps) {
        Apply(f, strStep);
        // Stops at an unknown step, so the comparisons below don't add a second, misleading
        // failure.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(f.Shown(), shown);
    // Asked apart from what shows, so a page that hides its rows without being locked, or the
    // reverse, is caught.
    QCOMPARE(f.pPage->IsLocked(), locked);
    QCOMPARE(f.pPage->GetPassword(), password);
    QCOMPARE(f.log.Lines(), emitted);
    // The page never holds the lock text, only what the settings hold.
    QCOMPARE(f.pPage->LockDigest(), f.settings.m_strPwdValue);
}

void TestParamsCtrl::addressField()
{
    Fixture f(false, QString());
    CParamsCtrl &page = *f.pPage;
    QCOMPARE(page.GetIp(), QStringLiteral("127.0.0.1"));
    // Qt emits textEdited for the user's own edits and not for setText(), so a SetIp() that fills
    // the field quietly leaves this count at 0.
    QSignalSpy textSpy(page.IpField(), &QLineEdit::textEdited);
    page.SetIp(QStringLiteral("127.0.0.254"));
    QCOMPARE(page.GetIp(), QStringLiteral("127.0.0.254"));
    QCOMPARE(textSpy.count(), 0);
    QCOMPARE(f.log.Lines(), QStringList());
    // The field takes digits and dots only.
    page.IpField()->clear();
    // Typed key by key, because input limits on a line edit apply to typing. The check asks only
    // that the letter was refused.
    QTest::keyClicks(page.IpField(), QStringLiteral("12x7.0.0.3"));
    QVERIFY(!page.GetIp().contains(QLatin1Char('x')));
}

// Provides main() with a QApplication, which the widgets need.
QTEST_MAIN(TestParamsCtrl)
#include "tst_paramsctrl.moc"
