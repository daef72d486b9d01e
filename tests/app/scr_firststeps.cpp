#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/gdproject.h"
#include "fixture_ui/patchtab.h"
#include "mainwindowrig.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"
#include "screenshot.h"
#include "show_ui/livebuttonswnd.h"
#include "testpath.h"
#include "views/fixturesview.h"
#include "widgets/colorpreset.h"
#include "widgets/panes/ifixtureswnd.h"
#include "widgets/panes/ilivewnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/istepswnd.h"
#include "widgets/swatchrow.h"

// The README's first steps, done as written on the program's own windows:
// four generic RGB pars patched with Ok, a scene of a red and a blue step
// that plays red and blue in turn, and the live board opened once nothing
// plays. The pictures are for people to compare with the README.

namespace {

// The first toolbar of a pane, as the user sees its buttons.
QToolBar *ToolBarOf(QWidget *pPane)
{
    return pPane ? pPane->findChild<QToolBar *>() : nullptr;
}

// The button of a toolbar whose tool tip starts with the name.
QAction *Button(QToolBar *pBar, const QString &strName)
{
    if (!pBar)
        return nullptr;
    for (QAction *pAction : pBar->actions()) {
        if (pAction->toolTip() == strName || pAction->toolTip().startsWith(strName + QStringLiteral(" (")))
            return pAction;
    }
    return nullptr;
}

// Clicks the visible swatch of the Presets tab that shows the colour.
bool ClickSwatch(QWidget *pPresets, const QColor &colour)
{
    for (CColorPreset *pRow : pPresets->findChildren<CColorPreset *>()) {
        if (!pRow->isVisible())
            continue;
        const int nCount = (pRow->width() - 5) / 26;
        const QList<QRect> rects = SwatchRowRects(pRow->width(), pRow->height(), 21, nCount);
        for (int i = 0; i < rects.size(); ++i) {
            if (pRow->GetColor(i) == colour) {
                QTest::mouseClick(pRow, Qt::LeftButton, Qt::NoModifier, rects.at(i).center());
                return true;
            }
        }
    }
    return false;
}

// The first three levels every fixture of a step holds.
QList<QByteArray> StepColours(const CStep *pStep)
{
    QList<QByteArray> colours;
    for (const CStepFixture *pFixture : pStep->StepFixtures())
        colours << pFixture->levels.left(3);
    return colours;
}

} // namespace

class ScrFirstSteps : public QObject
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
    void cleanup() { m_pRig.reset(); }

    void fromPatchToLiveBoard()
    {
        // The generic profiles every build writes beside the program.
        QCOMPARE(QProcess::execute(GdTestPath(GD_PROFILEGEN_PATH),
                                   {m_pRig->env.FilePath(QStringLiteral("Profiles/Generic"))}),
                 0);
        GDProject &wnd = m_pRig->Start();
        wnd.resize(1280, 900);
        wnd.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wnd));
        CShow *pShow = GetShow();

        // 1. The fixtures view's first button, Add, opens "Add profile(s)".
        QToolBar *pFixturesBar = ToolBarOf(wnd.FixturesWnd()->Widget());
        QVERIFY(pFixturesBar);
        QCOMPARE(pFixturesBar->actions().constFirst()->toolTip(), QStringLiteral("Add"));
        bool bPatched = false;
        m_pRig->prompts.AnswerExec(QStringLiteral("Add profile(s)"), [&](QDialog &dialog) {
            auto *pTab = dialog.findChild<CPatchTab *>();
            if (!pTab)
                return int(QDialog::Rejected);
            QComboBox *pFolders = nullptr;
            for (QComboBox *pCombo : pTab->findChildren<QComboBox *>()) {
                if (pCombo->findText(QStringLiteral("Generic")) >= 0)
                    pFolders = pCombo;
            }
            if (!pFolders)
                return int(QDialog::Rejected);
            pFolders->setCurrentIndex(pFolders->findText(QStringLiteral("Generic")));
            // The box opened the folder: its label names it.
            bool bLabel = false;
            for (QLabel *pLabel : pTab->findChildren<QLabel *>())
                bLabel = bLabel || pLabel->text() == QStringLiteral("Generic :");
            if (!bLabel)
                return int(QDialog::Rejected);
            QListWidget *pProfiles = pTab->findChild<QListWidget *>();
            const QList<QListWidgetItem *> pars = pProfiles->findItems(QStringLiteral("RGB Par"), Qt::MatchExactly);
            if (pars.isEmpty())
                return int(QDialog::Rejected);
            pProfiles->setCurrentItem(pars.constFirst());
            QRadioButton *pFromList = nullptr;
            for (QRadioButton *pRadio : pTab->findChildren<QRadioButton *>()) {
                if (pRadio->text() == QStringLiteral("Patch from the list"))
                    pFromList = pRadio;
            }
            pTab->findChild<QSpinBox *>()->setValue(4);
            for (QPushButton *pButton : pTab->findChildren<QPushButton *>()) {
                if (pButton->text() == QStringLiteral("Patch"))
                    QTest::mouseClick(pButton, Qt::LeftButton);
            }
            GdScreenShot(&dialog, QStringLiteral("firststeps-patch"));
            bPatched = pFromList && pFromList->isChecked();
            for (QPushButton *pButton : dialog.findChildren<QPushButton *>()) {
                if (pButton->text() == QStringLiteral("Ok"))
                    QTest::mouseClick(pButton, Qt::LeftButton);
            }
            return int(QDialog::Accepted);
        });
        pFixturesBar->actions().constFirst()->trigger();
        QVERIFY(bPatched);
        QCOMPARE(pShow->fixtures.size(), 4);

        // 2. The scenes list's first button, Add: "Scene 1", Live ticked.
        QToolBar *pScenesBar = ToolBarOf(wnd.ScenesWnd()->Widget());
        QAction *pAddScene = Button(pScenesBar, QStringLiteral("Add"));
        QVERIFY(pAddScene);
        QCOMPARE(pScenesBar->actions().constFirst(), pAddScene);
        pAddScene->trigger();
        QCOMPARE(pShow->scenes.size(), 1);
        CScene *pScene = pShow->scenes.constFirst();
        QCOMPARE(pScene->strName, QStringLiteral("Scene 1"));
        QVERIFY(pScene->LiveEnabled());

        // A frame dragged around the pars selects them; the Presets tab
        // shows their controls.
        auto *pView = wnd.FixturesWnd()->Widget()->findChild<CFixturesView *>();
        QVERIFY(pView);
        QTest::mousePress(pView, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QTest::mouseMove(pView, QPoint(pView->width() / 2, pView->height() / 2));
        QTest::mouseMove(pView, QPoint(pView->width() - 2, pView->height() - 2));
        QTest::mouseRelease(pView, Qt::LeftButton, Qt::NoModifier, QPoint(pView->width() - 2, pView->height() - 2));
        QCOMPARE(pShow->selectedFixtures.size(), 4);
        QWidget *pPresets = wnd.PresetsWnd()->Widget();

        // The steps list's first button twice, red then blue.
        QToolBar *pStepsBar = ToolBarOf(wnd.StepsWnd(0)->Widget());
        QAction *pAddStep = Button(pStepsBar, QStringLiteral("Add"));
        QVERIFY(pAddStep);
        QCOMPARE(pAddStep->toolTip(), QStringLiteral("Add (CTRL + 'M')"));
        pAddStep->trigger();
        // The Presets tab rebuilds itself for the new step from the event loop.
        QTest::qWait(100);
        GdScreenShot(&wnd, QStringLiteral("firststeps-selected"));
        QVERIFY(ClickSwatch(pPresets, QColor(255, 0, 0)));
        pAddStep->trigger();
        QVERIFY(ClickSwatch(pPresets, QColor(0, 0, 255)));
        GdScreenShot(&wnd, QStringLiteral("firststeps-steps"));
        QCOMPARE(pScene->Steps().size(), 2);
        const QByteArray red("\xff\x00\x00", 3);
        const QByteArray blue("\x00\x00\xff", 3);
        QCOMPARE(StepColours(pScene->Steps().at(0)), QList<QByteArray>(4, red));
        QCOMPARE(StepColours(pScene->Steps().at(1)), QList<QByteArray>(4, blue));

        // 3. Play, the second button: the pars turn red and blue in turn,
        // and the live board cannot open meanwhile.
        QAction *pPlay = pScenesBar->actions().value(1);
        QVERIFY(pPlay);
        QCOMPARE(pPlay->toolTip(), QStringLiteral("Play"));
        pPlay->trigger();
        QSet<QByteArray> seen;
        for (int i = 0; i < 120; ++i) {
            m_pRig->env.clock.Advance(GDProject::kTickMs);
            wnd.OnTimer();
            QCoreApplication::processEvents();
            seen.insert(QByteArray(reinterpret_cast<const char *>(pShow->OutputBuffer(0)), 3));
        }
        GdScreenShot(&wnd, QStringLiteral("firststeps-playing"));
        QVERIFY(seen.contains(red));
        QVERIFY(seen.contains(blue));
        QVERIFY(!wnd.Action(GDProject::ActLive)->isEnabled());

        // 4. Stopped, the live board opens with the scene's button.
        pPlay->trigger();
        for (int i = 0; i < 10 && pShow->IsPlaying(); ++i) {
            m_pRig->env.clock.Advance(GDProject::kTickMs);
            wnd.OnTimer();
            QCoreApplication::processEvents();
        }
        QVERIFY(!pShow->IsPlaying());
        QVERIFY(wnd.Action(GDProject::ActLive)->isEnabled());
        wnd.Action(GDProject::ActLive)->trigger();
        QVERIFY(wnd.LiveWnd());
        QWidget *pBoard = wnd.LiveWnd()->Widget();
        QVERIFY(pBoard->isVisible());
        GdScreenShot(pBoard, QStringLiteral("firststeps-liveboard"));
        CLiveButtonsWnd *pScenes = nullptr;
        for (CLiveButtonsWnd *pButtons : pBoard->findChildren<CLiveButtonsWnd *>()) {
            if (!pButtons->IsProgramBoard())
                pScenes = pButtons;
        }
        QVERIFY(pScenes);
        QCOMPARE(pScenes->Items().size(), 1);
        QCOMPARE(pScenes->Rects().size(), 1);
        // Its button starts the scene.
        QTest::mouseClick(pScenes, Qt::LeftButton, Qt::NoModifier, pScenes->Rects().constFirst().center());
        m_pRig->env.clock.Advance(GDProject::kTickMs);
        wnd.OnTimer();
        QVERIFY(pShow->IsPlaying());
    }
};

QTEST_MAIN(ScrFirstSteps)
#include "scr_firststeps.moc"
