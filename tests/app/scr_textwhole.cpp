#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/gdproject.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/profiletab.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "screenshot.h"
#include "textfit.h"
#include "widgets/panes/ifixtureswnd.h"

// Every text of the main window and its panes, and of the Add profile(s)
// dialog's tabs, whole and uncovered on the two screen sizes users have, in
// a Latin language, in German's long words and in Japanese.
namespace {

// The entries of an icon list that its view cuts: every one of the first
// row, or every one when bAll.
QStringList CutEntries(QListWidget *pList, bool bAll)
{
    QStringList cut;
    if (!pList || !pList->isVisible() || pList->count() == 0)
        return cut;
    const int nFirstTop = pList->visualItemRect(pList->item(0)).top();
    for (int i = 0; i < pList->count(); ++i) {
        const QRect rect = pList->visualItemRect(pList->item(i));
        if (!bAll && rect.top() != nFirstTop)
            continue;
        if (!pList->viewport()->rect().contains(rect))
            cut << QStringLiteral("entry %1 \"%2\" at %3,%4 %5x%6 of %7x%8")
                       .arg(i)
                       .arg(pList->item(i)->text())
                       .arg(rect.x())
                       .arg(rect.y())
                       .arg(rect.width())
                       .arg(rect.height())
                       .arg(pList->viewport()->width())
                       .arg(pList->viewport()->height());
    }
    return cut;
}

QString Report(const QString &strWhere, const QStringList &cut, const QStringList &covered)
{
    return QStringLiteral("%1: cut: %2 / covered: %3")
        .arg(strWhere, cut.join(QStringLiteral("; ")), covered.join(QStringLiteral("; ")));
}

} // namespace

class ScrTextWhole : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pRig->UseProgramPanes();
    }
    void cleanup()
    {
        SetLanguage(0);
        if (m_pRig && m_pRig->pWindow)
            m_pRig->pWindow->RetranslateUi();
        m_pRig.reset();
    }

    void windows_data() { AddTextFitRows({QSize(1280, 800), QSize(1600, 1000)}); }

    void windows()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        const QString strTag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        GDProject &wnd = m_pRig->Start();
        SetLanguage(nLanguage);
        wnd.RetranslateUi();
        wnd.resize(screen);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        QTest::qWait(50);
        QVERIFY(!GdScreenShot(&wnd, QStringLiteral("textwhole_main_") + strTag).isNull());
        const QStringList cutMain = CutTexts(&wnd) + CutComboTexts(&wnd);
        const QStringList coveredMain = OverlappingTexts(&wnd);
        QVERIFY2(cutMain.isEmpty() && coveredMain.isEmpty(),
                 qPrintable(Report(QStringLiteral("main window"), cutMain, coveredMain)));

        // The fixtures pane's first button opens "Add profile(s)"; each of
        // its tabs is looked at in turn.
        QToolBar *pFixturesBar = wnd.FixturesWnd()->Widget()->findChild<QToolBar *>();
        QVERIFY(pFixturesBar);
        QStringList problems;
        bool bShown = false;
        m_pRig->prompts.AnswerExec(GetTradString(kTextAddProfiles), [&](QDialog &dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            bShown = true;
            auto *pTabs = dialog.findChild<QTabWidget *>();
            const int nTabs = pTabs ? pTabs->count() : 1;
            for (int i = 0; i < nTabs; ++i) {
                if (pTabs)
                    pTabs->setCurrentIndex(i);
                QTest::qWait(30);
                GdScreenShot(&dialog, QStringLiteral("textwhole_addprofiles%1_%2").arg(i).arg(strTag));
                QStringList cut = CutTexts(&dialog) + CutComboTexts(&dialog);
                // The profile editor's shapes and the first row of its
                // channel types, whole.
                if (auto *pProfile = dialog.findChild<CProfileTab *>(); pProfile && pProfile->isVisible())
                    cut += CutEntries(pProfile->ShapeList(), true) + CutEntries(pProfile->Palette(), false);
                const QStringList covered = OverlappingTexts(&dialog);
                if (!cut.isEmpty() || !covered.isEmpty())
                    problems << Report(QStringLiteral("Add profile(s) tab %1").arg(i), cut, covered);
            }
            return int(QDialog::Rejected);
        });
        pFixturesBar->actions().constFirst()->trigger();
        QVERIFY(bShown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ScrTextWhole)
#include "scr_textwhole.moc"
