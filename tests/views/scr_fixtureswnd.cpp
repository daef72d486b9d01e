/*
 * Patches a show, loads it into the fixtures window and reads single pixels from two screenshots
 * of it, one before and one after the switch to live colours. The show is complete before
 * LoadShow, and the selection is made on the view's items and passed on by UpdateSelection before
 * the groups are built from it. The sample points are taken from the item rectangles, so the
 * checks follow the items wherever the window places its view.
 */
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "enginerig.h"
#include "model/fixture/fixturematrix.h"
#include "recordingmainwindow.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "views/fixtureitem.h"
#include "views/fixtureswnd.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

// The fixtures window on a real screen: eight RGB fixtures and a 4 x 2
// matrix, two fixtures selected, groups on F1 and F3; first in the
// selection colours, then in the live colours of the work levels.

class ScrFixturesWnd : public QObject
{
    Q_OBJECT

private slots:
    void windowAndLiveColours();
};

void ScrFixturesWnd::windowAndLiveColours()
{
    // The settings file lies in a temporary directory, so the test neither reads nor changes the
    // settings of the user who runs it.
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("ZIR.ini")));
    SetSettingsInstance(&settings);
    CRecordingMainWindow main;
    CEngineRig rig;
    main.AttachTo(rig.show);
    CScriptedPrompts prompts;
    CShowBuilder &b = rig.builder;

    CProfile *pRgb = b.Profile(QStringLiteral("25 26 27"));
    QList<CFixture *> fixtures;
    for (int i = 0; i < 8; ++i) {
        fixtures.append(b.Patch(pRgb, 0, 3 * i));
        // Four fixtures to a row: i = 5 gives column 1 and row 1, so its position is 110, 100.
        fixtures.last()->nPosX = 40 + 70 * (i % 4);
        fixtures.last()->nPosY = 40 + 60 * (i / 4);
    }
    CFixtureMatrix *pMatrix = b.Matrix(pRgb, 4, 2, 1, 0);
    pMatrix->nPosX = 360;
    pMatrix->nPosY = 40;
    rig.show.viewRect = QRect(0, 0, 640, 420);

    CFixturesWnd wnd;
    wnd.setWindowFlag(Qt::FramelessWindowHint);
    wnd.resize(900, 600);
    wnd.LoadShow();
    auto itemOf = [&](const CFixture *pFixture) {
        for (CFixtureItem *pItem : wnd.View()->Items()) {
            if (pItem->pFixture == pFixture)
                return pItem;
        }
        // Both returns of the lambda must have the same type for it to be deduced, so the null
        // pointer is cast to the item type.
        return static_cast<CFixtureItem *>(nullptr);
    };
    itemOf(fixtures[0])->SelectAll();
    itemOf(fixtures[5])->SelectAll();
    // The show's selectedFixtures is read for group F1 on the next line, so the selection has to
    // reach the show first.
    wnd.UpdateSelection();
    b.Group(QStringLiteral("F1"), rig.show.selectedFixtures);
    b.Group(QStringLiteral("F3"), {fixtures[0]});
    wnd.UpdateSelection();
    wnd.UpdateGroupButtons();
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));

    // A point of the plan (scene units at zoom 1) in the window.
    auto at = [&](const QPoint &pt) { return wnd.View()->mapTo(&wnd, pt); };
    const QRect selected = itemOf(fixtures[0])->rect;
    const QRect plain = itemOf(fixtures[1])->rect;

    const QImage image = GdScreenShot(&wnd, QStringLiteral("fixtures-window"));
    QCOMPARE(image.size(), QSize(900, 600));
    QCOMPARE(image.pixelColor(at(selected.topLeft() + QPoint(3, 3))), QColor(247, 182, 131));
    QCOMPARE(image.pixelColor(at(plain.topLeft() + QPoint(3, 3))), QColor(138, 168, 228));
    QVERIFY(wnd.GroupButton(0)->isVisible());
    QVERIFY(!wnd.GroupButton(1)->isVisible());
    QVERIFY(wnd.GroupButton(2)->isVisible());

    // Live colours: fixture 1 red, the others at 0.
    wnd.DrawColors();
    unsigned char *pWork = rig.show.WorkBuffer(0);
    // Byte 0 is the red channel of the first fixture, which is patched at address 0 with red,
    // green and blue in that order.
    pWork[0] = 255;
    wnd.RefreshLevels();
    QCoreApplication::processEvents();
    const QImage live = GdScreenShot(&wnd, QStringLiteral("fixtures-live"));
    QCOMPARE(live.pixelColor(at(selected.topLeft() + QPoint(3, 3))), QColor(255, 0, 0));
    // The left edge keeps the selection's frame colour while the inside shows the level.
    QCOMPARE(live.pixelColor(at(QPoint(selected.left(), selected.center().y()))), QColor(229, 121, 72));
    QCOMPARE(live.pixelColor(at(plain.topLeft() + QPoint(3, 3))), QColor(0, 0, 0));

    wnd.hide();
    // The settings object is local to this function, so the shared pointer to it is cleared before
    // it is destroyed.
    SetSettingsInstance(nullptr);
}

QTEST_MAIN(ScrFixturesWnd)
#include "scr_fixtureswnd.moc"
