#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "mainwindowrig.h"
#include "model/show/show.h"
#include "showbuilder.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"
#include "views/viewspanes.h"

// The fixtures window inside the real main window: registered as its pane,
// showing an opened project's plan, and bringing back positions, zoom and
// lock after the project was saved and opened again.

class TestFixturesPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void paneIsTheFixturesWindow();
    void openedProjectShowsItsPlan();
    void viewSurvivesSaveAndOpen();

private:
    CFixturesWnd *Pane();
    // Two dimmers at the given places, saved as a project in the folder.
    QString WriteProject(const QString &strName, const QPoint &first, const QPoint &second);

    std::unique_ptr<CMainWindowRig> m_pRig;
    QTemporaryDir m_dir;
};

void TestFixturesPane::init()
{
    m_pRig = std::make_unique<CMainWindowRig>();
    // Has to come before Start(), which builds the window with the panes the factory then
    // supplies.
    RegisterViewsPanes(m_pRig->env.paneFactory);
    m_pRig->Start();
}

void TestFixturesPane::cleanup()
{
    m_pRig.reset();
}

CFixturesWnd *TestFixturesPane::Pane()
{
    return dynamic_cast<CFixturesWnd *>(m_pRig->pWindow->FixturesWnd());
}

QString TestFixturesPane::WriteProject(const QString &strName, const QPoint &first, const QPoint &second)
{
    CShow &show = *GetShow();
    CShowBuilder builder(show);
    CFixture *pFirst = builder.Patch(QStringLiteral("7"), 0, 0);
    CFixture *pSecond = builder.Patch(QStringLiteral("7"), 0, 1);
    pFirst->nPosX = first.x();
    pFirst->nPosY = first.y();
    pSecond->nPosX = second.x();
    pSecond->nPosY = second.y();
    builder.Finish();
    // The pane makes its items from the positions just set, so a test can move them right away.
    Pane()->LoadShow();
    const QString strPath = m_dir.filePath(strName);
    QFile file(strPath);
    // An empty path reports a failed open or save, and the callers check for it.
    if (!file.open(QIODevice::WriteOnly) || !show.Save(file))
        return QString();
    return strPath;
}

void TestFixturesPane::paneIsTheFixturesWindow()
{
    CFixturesWnd *pPane = Pane();
    QVERIFY(pPane);
    QCOMPARE(pPane->window(), static_cast<QWidget *>(m_pRig->pWindow.get()));
    // The main window's stand-in is gone: nothing logs fixtures calls.
    m_pRig->pWindow->RefreshAllViews();
    for (const QString &strEntry : m_pRig->env.paneFactory.CallLog().Entries())
        QVERIFY2(!strEntry.startsWith(QLatin1String("CFixturesWnd::")), qPrintable(strEntry));
}

void TestFixturesPane::openedProjectShowsItsPlan()
{
    const QString strPath = WriteProject(QStringLiteral("plan.vx2"), {30, 40}, {120, 80});
    QVERIFY(!strPath.isEmpty());
    GetShow()->Clear();
    Pane()->LoadShow();
    QVERIFY(Pane()->View()->Items().isEmpty());

    QVERIFY(m_pRig->pWindow->OpenProject(strPath));
    const QList<CFixtureItem *> &items = Pane()->View()->Items();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->rect.topLeft(), QPoint(30, 40));
    QCOMPARE(items[1]->rect.topLeft(), QPoint(120, 80));
    QCOMPARE(items[0]->pFixture, GetShow()->fixtures[0]);
}

void TestFixturesPane::viewSurvivesSaveAndOpen()
{
    const QString strPath = WriteProject(QStringLiteral("first.vx2"), {10, 10}, {200, 100});
    QVERIFY(!strPath.isEmpty());
    CFixturesWnd *pPane = Pane();
    // Move an item, zoom in twice (1 -> 2 -> 3), lock.
    pPane->View()->Items()[1]->rect.moveTopLeft(QPoint(260, 150));
    pPane->ZoomIn();
    pPane->ZoomIn();
    pPane->Lock();

    const QString strSaved = m_dir.filePath(QStringLiteral("second.vx2"));
    {
        // The inner scope closes the file, so that all its bytes are written before OpenProject()
        // reads it.
        QFile file(strSaved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(GetShow()->Save(file));
    }
    GetShow()->Clear();
    pPane->LoadShow();
    // Changes zoom and lock after the save, so that the values checked below cannot be left over
    // from before.
    pPane->ZoomOut();
    pPane->Lock();

    QVERIFY(m_pRig->pWindow->OpenProject(strSaved));
    // Asked for again, so the checks do not depend on the pane outliving OpenProject().
    pPane = Pane();
    QCOMPARE(pPane->View()->Items().size(), 2);
    QCOMPARE(pPane->View()->Items()[1]->rect.topLeft(), QPoint(260, 150));
    QCOMPARE(pPane->View()->Zoom(), 3.0f);
    // At zoom 3 there is no further step in, so the action has to be disabled after loading too.
    QVERIFY(!pPane->Action(CFixturesWnd::ActZoomIn)->isEnabled());
    QVERIFY(pPane->View()->IsLocked());
    QVERIFY(pPane->Action(CFixturesWnd::ActLock)->isChecked());
}

QTEST_MAIN(TestFixturesPane)
#include "tst_fixturespane.moc"
