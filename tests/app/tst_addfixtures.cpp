#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTest>

#include <memory>

#include "app/gdproject.h"
#include "fixture_ui/fixtureuipanes.h"
#include "mainwindowrig.h"
#include "projectfiles.h"
#include "views/fixtureswnd.h"
#include "views/viewspanes.h"

// A second start hands a project over while the add-fixtures dialog runs:
// the project waits for the dialog and opens on the first tick after it.

class TestAddFixturesHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handOverWaitsForTheDialog();

private:
    std::unique_ptr<CMainWindowRig> m_pRig;
};

void TestAddFixturesHandOver::init()
{
    m_pRig = std::make_unique<CMainWindowRig>();
    RegisterViewsPanes(m_pRig->env.paneFactory);
    RegisterFixtureUiPanes(m_pRig->env.paneFactory);
    m_pRig->Start();
}

void TestAddFixturesHandOver::cleanup()
{
    m_pRig.reset();
}

void TestAddFixturesHandOver::handOverWaitsForTheDialog()
{
    GDProject &wnd = *m_pRig->pWindow;
    auto *pPane = dynamic_cast<CFixturesWnd *>(wnd.FixturesWnd());
    QVERIFY(pPane);
    const QString strPath = m_pRig->env.FilePath(QStringLiteral("handed.vx2"));
    QVERIFY(WriteSmallProject(strPath));
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    auto tick = [&] {
        m_pRig->env.clock.Advance(GDProject::kTickMs);
        wnd.OnTimer();
    };

    bool bRan = false;
    QString strInside;
    m_pRig->prompts.AnswerExec(QString(), [&](QDialog &) {
        bRan = true;
        wnd.handleMessage(strPath);
        tick();
        QCoreApplication::processEvents();
        tick();
        QCoreApplication::processEvents();
        strInside = wnd.CurrentFile();
        return int(QDialog::Rejected);
    });
    pPane->AddFixtures();
    QVERIFY(bRan);
    QVERIFY(strInside != strCanonical);
    QVERIFY(!wnd.IsShowHalted());

    tick();
    QCoreApplication::processEvents();
    QCOMPARE(wnd.CurrentFile(), strCanonical);
}

QTEST_MAIN(TestAddFixturesHandOver)
#include "tst_addfixtures.moc"
