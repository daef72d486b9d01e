#include <QBuffer>
#include <QTest>

#include <memory>

#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "model/show/viewsettings.h"
#include "recordingmainwindow.h"
#include "sampleplan.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

// Where the user put the fixtures reaches the project file: the items'
// rectangles are read through the model's view-item seam when the show
// saves, and a reopened project holds the same positions and view values.

class TestViewPositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionsSurviveSaveAndOpen();

private:
    std::unique_ptr<CShow> m_pShow;
};

void TestViewPositions::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

void TestViewPositions::positionsSurviveSaveAndOpen()
{
    CRecordingMainWindow mainWindow;
    mainWindow.AttachTo(*m_pShow);
    CFixturesView view(false, 2.0f);
    view.SetDrawGrid(true);
    view.SetMagnet(true);
    view.SetLocked(true);
    view.SetBackgroundColor(QColor(20, 30, 40));
    view.SetArea(800, 500);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pA = plan.PlaceBar(QPoint(0, 0));
    CFixtureItem *pB = plan.PlaceBar(QPoint(100, 50));
    CMatrixItem *pMatrixItem = plan.PlacePixels(3, 2, QPoint(0, 200));

    // Moved as a drag moves them: from the saved rectangles, snapped.
    view.SaveItemRects();
    view.MoveItem(pA, 37, 44);
    view.MoveItem(pB, 1000, 3);
    view.MoveItem(pMatrixItem, 255, 101);
    QCOMPARE(pA->rect.topLeft(), QPoint(30, 40));
    QCOMPARE(pB->rect.topLeft(), QPoint(720, 50));
    QCOMPARE(pMatrixItem->rect.topLeft(), QPoint(250, 300));

    struct SExpected
    {
        int nId;
        QPoint pos;
    };
    QList<SExpected> fixtures{{pA->pFixture->nId, QPoint(30, 40)}, {pB->pFixture->nId, QPoint(720, 50)}};
    const CFixtureMatrix *pMatrix = pMatrixItem->pMatrix;
    for (int m = 0; m < pMatrix->fixtures.size(); ++m)
        fixtures.append({pMatrix->fixtures[m]->nId, pMatrix->cells[m].topLeft()});
    const int nMatrixId = pMatrix->nId;

    // The fixtures window answers the show's question with the view's values.
    mainWindow.host.bHasView = true;
    view.GetViewSettings(mainWindow.host.viewSettings);
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(m_pShow->Save(buffer));
    buffer.close();
    QCOMPARE(mainWindow.host.Count(QStringLiteral("GetViewSettings")), 1);

    // The view lets go of its items before the show forgets the fixtures.
    view.DeleteItems();
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString strPath = QStringLiteral("positions.vx2");
    m_pShow->Open(buffer, strPath);
    QCOMPARE(strPath, QStringLiteral("positions.vx2"));

    for (const SExpected &expected : std::as_const(fixtures)) {
        const CFixture *pFixture = m_pShow->FindFixture(expected.nId);
        QVERIFY2(pFixture, qPrintable(QStringLiteral("fixture %1").arg(expected.nId)));
        QCOMPARE(QPoint(pFixture->nPosX, pFixture->nPosY), expected.pos);
    }
    const CFixtureMatrix *pRead = m_pShow->FindMatrix(nMatrixId);
    QVERIFY(pRead);
    QCOMPARE(QPoint(pRead->nPosX, pRead->nPosY), QPoint(250, 300));
    QCOMPARE(m_pShow->viewRect, QRect(0, 0, 800, 500));
    QCOMPARE(m_pShow->fViewScale, 2.0f);
    QVERIFY(m_pShow->bViewLocked && m_pShow->bGridShown && m_pShow->bSnapToGrid);
    QCOMPARE(m_pShow->backgroundColor, QColor(20, 30, 40));
    m_pShow->SetHost(nullptr);
}

QTEST_MAIN(TestViewPositions)
#include "tst_viewpositions.moc"
