#include <QTest>

#include <cstring>
#include <memory>

#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "sampleplan.h"
#include "screenshot.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

// A sample plan on a real screen: loose RGB fixtures, a four-beam bar, a
// dimmer, a selected 4 x 2 pixel matrix and three-beam fixtures of the other
// outlines, drawn in the colours of their levels over the grid.

class ScrFixturesView : public QObject
{
    Q_OBJECT

private slots:
    void samplePlan();
};

void ScrFixturesView::samplePlan()
{
    CShow show;
    CFixturesView view(false, 1.0f);
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.SetDrawGrid(true);
    view.SetArea(640, 420);
    view.SetLive(true);
    CSamplePlan plan(show, view);
    CShowBuilder &b = plan.builder;

    // Five RGB fixtures at 40, 100, ... 280; levels at 0, 3, 6, ...
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255),
                                QColor(0, 0, 0)};
    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    QList<CFixtureItem *> rgb;
    for (int i = 0; i < colours.size(); ++i)
        rgb.append(plan.Place(b.Patch(pRgb, 0, 3 * i), QPoint(40 + 60 * i, 40)));
    CFixtureItem *pDimmer = plan.Place(b.Patch(QStringLiteral("7{4:0-255}"), 0, 20), QPoint(340, 40));
    CFixtureItem *pBar = plan.Place(
        b.Patch(QStringLiteral("beams=4 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3"), 0, 30),
        QPoint(40, 110));
    CFixtureMatrix *pMatrix = b.Matrix(pRgb, 4, 2, 1, 0);
    CMatrixItem *pMatrixItem = plan.Place(pMatrix, QPoint(220, 110));
    pMatrixItem->SelectAll();
    // One RGB fixture of each outline, at levels 42 on; the hexagonal one
    // selected.
    QList<CFixtureItem *> shaped;
    for (int kind = 1; kind <= 3; ++kind) {
        CProfile *pShaped = b.Profile(QStringLiteral("beams=3 25 26 27"));
        pShaped->nShapeType = kind;
        shaped.append(plan.Place(b.Patch(pShaped, 0, 42 + 3 * kind), QPoint(40 + 100 * (kind - 1), 200)));
    }
    shaped[1]->SelectAll();

    unsigned char *pWork = show.WorkBuffer(0);
    std::memset(pWork, 0, CShow::kUniverseSize);
    for (int i = 0; i < colours.size(); ++i) {
        pWork[3 * i] = uchar(colours[i].red());
        pWork[3 * i + 1] = uchar(colours[i].green());
        pWork[3 * i + 2] = uchar(colours[i].blue());
    }
    pWork[20] = 128;
    const int pShapedLevels[9] = {255, 160, 0, 40, 200, 255, 220, 60, 255};
    for (int i = 0; i < 9; ++i)
        pWork[45 + i] = uchar(pShapedLevels[i]);
    const int pBarLevels[12] = {255, 128, 0, 255, 255, 0, 0, 200, 255, 160, 0, 255};
    for (int i = 0; i < 12; ++i)
        pWork[30 + i] = uchar(pBarLevels[i]);
    unsigned char *pPixels = show.WorkBuffer(1);
    std::memset(pPixels, 0, CShow::kUniverseSize);
    for (int m = 0; m < 8; ++m) {
        pPixels[3 * m] = uchar(255 - 30 * m);
        pPixels[3 * m + 1] = uchar(30 * m);
        pPixels[3 * m + 2] = uchar(m % 2 ? 255 : 60);
    }

    const QImage image = GdScreenShot(&view, QStringLiteral("view-sample"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(640, 420));
    // Inside the red fixture's cell, and the black one at level 0.
    QCOMPARE(image.pixelColor(rgb[0]->rect.center()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(rgb[4]->rect.center()), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(pDimmer->rect.center()), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(pBar->rect.topLeft() + QPoint(30, 10)), QColor(255, 255, 0));
    // The selected matrix's frame, just outside its cells.
    const QRect frame = pMatrixItem->rect;
    QCOMPARE(image.pixelColor(frame.left() - 1, frame.center().y()), QColor(229, 121, 72));
    QCOMPARE(image.pixelColor(frame.right() + 2, frame.center().y()), QColor(229, 121, 72));
    // The first pixel of the matrix in its level colour.
    QCOMPARE(image.pixelColor(frame.topLeft() + QPoint(10, 10)), QColor(255, 0, 60));
    // The round fixture's master colour in the middle of its second beam.
    QCOMPARE(image.pixelColor(shaped[0]->rect.topLeft() + QPoint(30, 10)), QColor(255, 160, 0));
    // Empty area, off the grid lines.
    QCOMPARE(image.pixelColor(615, 395), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(615, 400), QColor(200, 200, 200));
    view.DeleteItems();
}

QTEST_MAIN(ScrFixturesView)
#include "scr_fixturesview.moc"
