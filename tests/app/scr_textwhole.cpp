// screen size: 1600x1000
#include <QDialog>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/gdproject.h"
#include "effects/core/effect.h"
#include "effects/effectslist.h"
#include "effects/effectswnd.h"
#include "effects/effectwnd.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/profiletab.h"
#include "mainwindowrig.h"
#include "model/tradtable.h"
#include "model/show/show.h"
#include "screenshot.h"
#include "showbuilder.h"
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
    // A missing, hidden or empty list has nothing to report, and item(0) below needs at least one
    // entry.
    QStringList cut;
    if (!pList || !pList->isVisible() || pList->count() == 0)
        return cut;
    // Entries belong to the first row when their top equals that of entry 0.
    const int nFirstTop = pList->visualItemRect(pList->item(0)).top();
    for (int i = 0; i < pList->count(); ++i) {
        const QRect rect = pList->visualItemRect(pList->item(i));
        if (!bAll && rect.top() != nFirstTop)
            continue;
        // Both rectangles are in viewport coordinates. In a viewport 200 wide, an entry at x 60
        // that is 150 wide ends at 209 and is reported.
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

// The shown entries of an icon list that cover each other, or whose text
// is wider than the entry.
QStringList CoveredEntries(QListWidget *pList)
{
    // Unlike CutEntries(), this needs a valid list. Hidden entries are left out first, so they
    // neither cover others nor get measured.
    QStringList covered;
    QList<QListWidgetItem *> shown;
    for (int i = 0; i < pList->count(); ++i)
        if (!pList->item(i)->isHidden())
            shown << pList->item(i);
    const QFontMetrics metrics(pList->font());
    for (int i = 0; i < shown.size(); ++i) {
        const QRect rect = pList->visualItemRect(shown.at(i));
        // The width of the text on a single line in the list's font; a text exactly as wide as its
        // entry passes.
        const int nNeeded = metrics.horizontalAdvance(shown.at(i)->text());
        if (nNeeded > rect.width())
            covered << QStringLiteral("entry \"%1\" needs %2, has %3")
                           .arg(shown.at(i)->text())
                           .arg(nNeeded)
                           .arg(rect.width());
        // Starting at i + 1 compares each pair once and no entry with itself.
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect common = rect.intersected(pList->visualItemRect(shown.at(j)));
            // Entries may share an edge one pixel wide. Only an overlap of at least 2x2 pixels is
            // reported.
            if (common.width() > 1 && common.height() > 1)
                covered << QStringLiteral("entries \"%1\" and \"%2\"").arg(shown.at(i)->text(), shown.at(j)->text());
        }
    }
    return covered;
}

// The scroll areas under pRoot that show a scroll bar, apart from those
// inside a tab widget (a library of pictures may be longer than its page).
QStringList ScrollBarsShown(QWidget *pRoot)
{
    QStringList shown;
    // findChildren() returns descendants only, so pRoot is added by hand when it is a scroll area
    // itself.
    QList<QScrollArea *> areas = pRoot->findChildren<QScrollArea *>();
    if (auto *pArea = qobject_cast<QScrollArea *>(pRoot))
        areas.prepend(pArea);
    for (QScrollArea *pArea : std::as_const(areas)) {
        if (!pArea->isVisible())
            continue;
        bool bInTabs = false;
        // For an area below pRoot the walk up ends before pRoot, so a tab widget counts only when
        // it lies between the two.
        for (QWidget *p = pArea->parentWidget(); p && p != pRoot; p = p->parentWidget())
            bInTabs = bInTabs || qobject_cast<QTabWidget *>(p);
        if (bInTabs)
            continue;
        // A scroll area may have no widget set; it is then reported with an empty name.
        const QWidget *pInside = pArea->widget();
        const QString strName = pInside ? QString::fromLatin1(pInside->metaObject()->className()) : QString();
        if (pArea->horizontalScrollBar()->isVisible())
            shown << QStringLiteral("horizontal scroll bar around %1").arg(strName);
        if (pArea->verticalScrollBar()->isVisible())
            shown << QStringLiteral("vertical scroll bar around %1").arg(strName);
    }
    return shown;
}

// The tables under pRoot whose columns do not fit side by side.
QStringList TablesScrolledSideways(QWidget *pRoot)
{
    QStringList shown;
    // Every table found here lies below pRoot and therefore has a parent widget, whose class name
    // tells the tables apart in the report.
    for (QTableView *pTable : pRoot->findChildren<QTableView *>()) {
        if (pTable->isVisible() && pTable->horizontalScrollBar()->isVisible())
            shown << QStringLiteral("table of %1 scrolls sideways")
                         .arg(QString::fromLatin1(pTable->parentWidget()->metaObject()->className()));
    }
    return shown;
}

// The three texts go into one arg() call, which fills all places in a single pass. A "%1" inside a
// reported text is thus left as it is.
QString Report(const QString &strWhere, const QStringList &cut, const QStringList &covered)
{
    return QStringLiteral("%1: cut: %2 / covered: %3")
        .arg(strWhere, cut.join(QStringLiteral("; ")), covered.join(QStringLiteral("; ")));
}

} // namespace

// Each test runs once per row of its _data function, with a fresh rig every time. Findings from
// the dialog's tabs and from the editors are gathered in a list and checked at the end, so one run
// names them all instead of stopping at the first.
class ScrTextWhole : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

private slots:
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        // Chosen here, ahead of the Start() call in each test; effectEditors() relies on the
        // effects pane being a CEffectsWnd.
        m_pRig->UseProgramPanes();
    }
    void cleanup()
    {
        // The language outlives the rig, so it is put back here, where it also happens after a
        // failed check has left the test early. The window is retranslated before the rig goes; it
        // may be null if the test never got as far as Start().
        SetLanguage(0);
        if (m_pRig && m_pRig->pWindow)
            m_pRig->pWindow->RetranslateUi();
        m_pRig.reset();
    }

    // The rows supply the nLanguage and screen values that windows() fetches.
    void windows_data() { AddTextFitRows({QSize(1280, 800), QSize(1600, 1000)}); }

    void windows()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        // The row's tag becomes part of the picture names, so its spaces are replaced: "a b" turns
        // into "a_b".
        const QString strTag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        GDProject &wnd = m_pRig->Start();
        // Language, texts and size are all set before the window is shown, so that what is
        // measured is the layout for this row.
        SetLanguage(nLanguage);
        wnd.RetranslateUi();
        wnd.resize(screen);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        QTest::qWait(50);
        QVERIFY(!GdScreenShot(&wnd, QStringLiteral("textwhole_main_") + strTag).isNull());
        const QStringList cutMain = CutTexts(&wnd) + CutComboTexts(&wnd);
        const QStringList coveredMain = OverlappingTexts(&wnd);
        // A failure here ends the row before the dialog is opened.
        QVERIFY2(cutMain.isEmpty() && coveredMain.isEmpty(),
                 qPrintable(Report(QStringLiteral("main window"), cutMain, coveredMain)));

        // The fixtures pane's first button opens "Add profile(s)"; each of
        // its tabs is looked at in turn.
        QToolBar *pFixturesBar = wnd.FixturesWnd()->Widget()->findChild<QToolBar *>();
        QVERIFY(pFixturesBar);
        QStringList problems;
        bool bShown = false;
        // The handler must be in place before trigger() below opens the dialog. It returns an int,
        // so QVERIFY, which uses a plain return, cannot stand inside it; results go out through
        // bShown and problems.
        m_pRig->prompts.AnswerExec(GetTradString(kTextAddProfiles), [&](QDialog &dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            // Set only once the dialog is on screen, so a dialog that never opened and one that
            // was never exposed both fail the check after trigger().
            bShown = true;
            auto *pTabs = dialog.findChild<QTabWidget *>();
            // Without a tab widget the loop still runs once and looks at the dialog as it stands.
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
            // The dialog is only looked at, so it is left without being accepted.
            return int(QDialog::Rejected);
        });
        pFixturesBar->actions().constFirst()->trigger();
        QVERIFY(bShown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void effectEditors_data() { AddTextFitRows({QSize(1280, 800), QSize(1600, 1000)}); }

    // Each effect kind's editor opened in the main window's effects pane on
    // a matrix of colour moving heads, which every kind suits.
    void effectEditors()
    {
        QFETCH(int, nLanguage);
        QFETCH(QSize, screen);
        const QString strTag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        GDProject &wnd = m_pRig->Start();
        CShow &show = *GetShow();
        CShowBuilder builder(show);
        CFixtureMatrix *pMatrix = builder.Matrix(builder.Profile(QStringLiteral("25 26 27 1 2")), 8, 4, 0, 0);
        builder.Finish();
        CScene *pScene = show.NewScene(0, QStringLiteral("S"));
        // The editors, the kinds list and OnSelChanged() are reached through the concrete class,
        // so a different pane ends the test here.
        auto *pEffects = dynamic_cast<CEffectsWnd *>(wnd.EffectsWnd());
        QVERIFY(pEffects);
        SetLanguage(nLanguage);
        wnd.RetranslateUi();
        wnd.resize(screen);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        // The order matters: scene, beams, fixtures and matrix are set first, AnalyseSelection()
        // then works on that selection, and the list of kinds is updated last to match it.
        show.pCurrentScene = pScene;
        for (CFixture *pFixture : std::as_const(pMatrix->fixtures))
            pFixture->beamMask.fill(true);
        builder.Select(pMatrix->fixtures);
        show.selectedMatrices = {pMatrix};
        show.AnalyseSelection();
        pEffects->UpdateEffectsList();
        QTest::qWait(50);
        QVERIFY(!GdScreenShot(pEffects, QStringLiteral("textwhole_effects_") + strTag).isNull());
        QStringList problems;
        const QStringList kinds = CoveredEntries(pEffects->KindsList());
        if (!kinds.isEmpty())
            problems << QStringLiteral("kinds list: ") + kinds.join(QStringLiteral("; "));

        // At the larger size the pane has room for every editor whole.
        const bool bRoomy = screen.height() >= 1000;
        for (int i = 0; i < CEffectsWnd::kKindCount; ++i) {
            QListWidgetItem *pItem = pEffects->KindItem(i);
            // A kind hidden for this selection ends the test at once, as its editor could not be
            // judged.
            QVERIFY2(!pItem->isHidden(), qPrintable(pItem->text()));
            pEffects->OnSelChanged(pItem);
            // The editor's class name is read below, so there must be an editor.
            QVERIFY(pEffects->Editor());
            QTest::qWait(30);
            const QString strKind = QString::fromLatin1(pEffects->Editor()->metaObject()->className());
            GdScreenShot(&wnd, QStringLiteral("textwhole_%1_%2").arg(strKind.toLower(), strTag));
            // The search starts at the pane, not at the editor, so the texts around the editor are
            // checked with each kind as well.
            const QStringList cut = CutTexts(pEffects) + CutComboTexts(pEffects);
            const QStringList covered = OverlappingTexts(pEffects);
            if (!cut.isEmpty() || !covered.isEmpty())
                problems << Report(strKind, cut, covered);
            // Tables must show all their columns at both sizes, unlike the scroll areas below.
            const QStringList tables = TablesScrolledSideways(pEffects);
            if (!tables.isEmpty())
                problems << strKind + QStringLiteral(": ") + tables.join(QStringLiteral("; "));
            // At 1280x800 a scroll bar around an editor is accepted; at 1600x1000 it is reported.
            if (bRoomy) {
                const QStringList bars = ScrollBarsShown(pEffects);
                if (!bars.isEmpty())
                    problems << strKind + QStringLiteral(": ") + bars.join(QStringLiteral("; "));
            }
            // Closes this editor before the next kind is opened, so that each is examined by
            // itself.
            pEffects->OnClose();
        }
        // One finding per line, each starting with the editor's class name or "kinds list".
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ScrTextWhole)
#include "scr_textwhole.moc"
