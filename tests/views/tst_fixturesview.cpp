/*
 * Runs the fixtures view through made-up mouse events and through its direct calls for size,
 * picture and groups. Most tests make their own view, and where they need fixtures a CSamplePlan
 * puts bars and pixel matrices of the shared show on it. Selection lives in two places that have
 * to agree: the item's bSelected flag and the beam mask of the fixture behind it. Where a left
 * press lands decides whether the drag moves items or draws a band, and the release ends it and
 * emits selChanged. A right press on an item selects and opens the menu at once.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "fifowatchdog.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "sampleplan.h"
#include "scriptedprompts.h"
#include "views/2ditem.h"
#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

// The 2-D fixtures view driven as a user drives it: presses, moves and
// releases with their buttons and modifiers, read back from the beam masks,
// the items' rectangles, the signal, the tips and the prompt script.

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Fills the button fields by Qt's rule: a move names no changed button but reports the held one,
// and a release names its button but no longer counts it as held. sendEvent returns after
// delivery, so a test can check the result on its next line, even for a view that was never shown.
void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pt, Qt::MouseButton eButton,
               Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButton eChanged = eType == QEvent::MouseMove ? Qt::NoButton : eButton;
    const Qt::MouseButtons held = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    QMouseEvent event(eType, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), eChanged, held, modifiers);
    QCoreApplication::sendEvent(pWidget, &event);
}

void Press(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = kNone,
           Qt::MouseButton eButton = Qt::LeftButton)
{
    SendMouse(pWidget, QEvent::MouseButtonPress, pt, eButton, modifiers);
}

void Release(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = kNone,
             Qt::MouseButton eButton = Qt::LeftButton)
{
    SendMouse(pWidget, QEvent::MouseButtonRelease, pt, eButton, modifiers);
}

void Click(QWidget *pWidget, const QPoint &pt, Qt::KeyboardModifiers modifiers = kNone,
           Qt::MouseButton eButton = Qt::LeftButton)
{
    Press(pWidget, pt, modifiers, eButton);
    Release(pWidget, pt, modifiers, eButton);
}

void Drag(QWidget *pWidget, const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = kNone)
{
    // The release comes at the point of the single move, so it adds no distance of its own.
    Press(pWidget, from, modifiers);
    SendMouse(pWidget, QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    Release(pWidget, to, modifiers);
}

void Hover(QWidget *pWidget, const QPoint &pt)
{
    // With no button held the view sees a hover and not a drag.
    SendMouse(pWidget, QEvent::MouseMove, pt, Qt::NoButton, kNone);
}

// The pixels of a region of a view, painted as the screen would.
QImage Render(QWidget &widget, const QRect &region)
{
    QImage image(region.size(), QImage::Format_RGB32);
    // Black is not among the colours the tests expect, so a pixel the view left unpainted stands
    // out.
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(region));
    return image;
}

} // namespace

class TestFixturesView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void widgetSize_data();
    void widgetSize();
    void scenePoint_data();
    void scenePoint();
    void moves_data();
    void moves();
    void pressOnSelectedKeepsOthersAndMovesBoth();
    void lockedView();
    void rightPress();
    void bandToPoint_data();
    void bandToPoint();
    void bandAcrossItems();
    void clickOnEmptyClearsAll_data();
    void clickOnEmptyClearsAll();
    void selChangedOncePerRelease();
    void tips();
    void noTipInPreview();
    void fitSceneToItems();
    void pictureRects_data();
    void pictureRects();
    void pictureDrawn();
    void fifoBackgroundDoesNotBlock();
    void hugeAreaDrawnWithoutCache();
    void groupsAndHelpers();

private:
    // The items of a view point to fixtures in this show, so a view must not outlive the fixtures
    // it draws.
    std::unique_ptr<CShow> m_pShow;
};

void TestFixturesView::initTestCase()
{
    m_pShow = std::make_unique<CShow>();
}

void TestFixturesView::init()
{
    // QTest calls init before each test function and each data row. The views are local to the
    // tests and already destroyed by then, so no item is left pointing at a cleared fixture.
    m_pShow->Clear();
}

void TestFixturesView::widgetSize_data()
{
    // The size is the 600 x 400 area times the zoom, so 0.5 gives 300 x 200.
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::newRow("zoom 0.5") << 0.5f << QSize(300, 200);
    QTest::newRow("zoom 1") << 1.0f << QSize(600, 400);
    QTest::newRow("zoom 3") << 3.0f << QSize(1800, 1200);
    QTest::newRow("zoom 0.1") << 0.1f << QSize(60, 40);
}

void TestFixturesView::widgetSize()
{
    QFETCH(float, zoom);
    QFETCH(QSize, size);
    CFixturesView view(false, zoom);
    QCOMPARE(view.Area(), QRect(0, 0, 600, 400));
    QCOMPARE(view.size(), size);
    // Equal minimum and maximum sizes fix the widget, so a layout cannot stretch it away from area
    // times zoom.
    QCOMPARE(view.minimumSize(), size);
    QCOMPARE(view.maximumSize(), size);
    QVERIFY(view.HasCachedBackground());
}

void TestFixturesView::scenePoint_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QPoint>("widget");
    QTest::addColumn<QPoint>("scene");
    QTest::newRow("zoom 1") << 1.0f << QPoint(79, 19) << QPoint(79, 19);
    // 5 / 2 = 2.5 goes to 3 and 7 / 2 = 3.5 goes to 4.
    QTest::newRow("zoom 2, halves go up") << 2.0f << QPoint(5, 7) << QPoint(3, 4);
    // -2.5 goes to -2 and -0.5 to 0. Halves go up on both sides of zero, so the rounding does not
    // change direction at the origin.
    QTest::newRow("zoom 2, negative halves go up") << 2.0f << QPoint(-5, -1) << QPoint(-2, 0);
    // 4 / 3 = 1.33 goes to 1 and 5 / 3 = 1.67 to 2.
    QTest::newRow("zoom 3 rounds to nearest") << 3.0f << QPoint(4, 5) << QPoint(1, 2);
    QTest::newRow("zoom 0.5 doubles") << 0.5f << QPoint(10, 3) << QPoint(20, 6);
}

void TestFixturesView::scenePoint()
{
    QFETCH(float, zoom);
    QFETCH(QPoint, widget);
    QFETCH(QPoint, scene);
    CFixturesView view(false, zoom);
    QCOMPARE(view.ScenePoint(widget), scene);
}

void TestFixturesView::moves_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("magnet");
    QTest::addColumn<QPoint>("to"); // the press is at widget (5, 5)
    QTest::addColumn<QPoint>("topLeft");
    // The drag is (27, 13) from the press. Snapping goes down to a multiple of ten, giving (20,
    // 10); the nearest multiple of 27 would be 30.
    QTest::newRow("grid and magnet snap 27 to 20") << 1.0f << true << true << QPoint(32, 18) << QPoint(20, 10);
    QTest::newRow("magnet without grid keeps 27") << 1.0f << false << true << QPoint(32, 18) << QPoint(27, 13);
    QTest::newRow("grid without magnet keeps 27") << 1.0f << true << false << QPoint(32, 18) << QPoint(27, 13);
    // The bar is 80 wide, so its left edge stops at 520 and its last pixel is 599, the last one of
    // the area.
    QTest::newRow("past the right edge ends at 599")
        << 1.0f << false << false << QPoint(2000, 5) << QPoint(599 - 79, 0);
    QTest::newRow("past the top left stops at 0") << 1.0f << false << false << QPoint(-300, -300) << QPoint(0, 0);
    // The offset is (55, 5) widget pixels, or (27.5, 2.5) in the scene, cut to (27, 2). ScenePoint
    // would round these halves up, so the two conversions must not be swapped.
    QTest::newRow("zoom 2 truncates the scene offset") << 2.0f << false << false << QPoint(60, 10) << QPoint(27, 2);
}

void TestFixturesView::moves()
{
    QFETCH(float, zoom);
    QFETCH(bool, grid);
    QFETCH(bool, magnet);
    QFETCH(QPoint, to);
    QFETCH(QPoint, topLeft);

    CFixturesView view(false, zoom);
    view.SetDrawGrid(grid);
    view.SetMagnet(magnet);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pItem = plan.PlaceBar(QPoint(0, 0));
    Drag(&view, QPoint(5, 5), to);
    QCOMPARE(pItem->rect.topLeft(), topLeft);
    QCOMPARE(pItem->rect.size(), QSize(80, 20));
    // savedRect still holds the place from before the drag, so the distance moved can be told from
    // the two rectangles.
    QCOMPARE(pItem->savedRect.topLeft(), QPoint(0, 0));
    // What the project file will read.
    QCOMPARE(pItem->pFixture->GetItemPos(), topLeft);
}

void TestFixturesView::pressOnSelectedKeepsOthersAndMovesBoth()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pA = plan.PlaceBar(QPoint(0, 0));
    CFixtureItem *pB = plan.PlaceBar(QPoint(100, 100));
    CFixtureItem *pC = plan.PlaceBar(QPoint(300, 300));

    // A bar has four beams of 20, so at zoom 1 beam n covers 20n to 20n + 19 from its left edge.
    // This click takes beam 0 of A.
    Click(&view, QPoint(5, 5));
    Click(&view, QPoint(105, 105), Qt::ControlModifier);
    QVERIFY(pA->bSelected && pB->bSelected && !pC->bSelected);

    // The press hits B, which is already selected, so the offset of (30, 20) applies to A and B
    // alike.
    Drag(&view, QPoint(105, 105), QPoint(135, 125));
    QVERIFY(pA->bSelected && pB->bSelected);
    // The move leaves the beam choice alone: A still has just beam 0.
    QCOMPARE(pA->pFixture->beamMask, CBeamMask({true, false, false, false}));
    QCOMPARE(pA->rect.topLeft(), QPoint(30, 20));
    QCOMPARE(pB->rect.topLeft(), QPoint(130, 120));
    QCOMPARE(pC->rect.topLeft(), QPoint(300, 300));

    // A press on an item that was not selected leaves it alone selected.
    Drag(&view, QPoint(305, 305), QPoint(310, 305));
    QVERIFY(!pA->bSelected && !pB->bSelected && pC->bSelected);
    QCOMPARE(pA->rect.topLeft(), QPoint(30, 20));
    // 305 is no multiple of ten, so a view with its default settings does not snap.
    QCOMPARE(pC->rect.topLeft(), QPoint(305, 300));
}

void TestFixturesView::lockedView()
{
    CFixturesView view(false, 1.0f);
    view.SetLocked(true);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pBar = plan.PlaceBar(QPoint(0, 0));
    CMatrixItem *pMatrix = plan.PlacePixels(2, 2, QPoint(200, 0));

    // A plain click toggles the beam and nothing moves.
    Click(&view, QPoint(25, 5));
    QCOMPARE(pBar->pFixture->beamMask, CBeamMask({false, true, false, false}));
    // The press lands on beam 2 and toggles it, and the long drag after it leaves the bar in
    // place.
    Drag(&view, QPoint(45, 5), QPoint(145, 105));
    QCOMPARE(pBar->pFixture->beamMask, CBeamMask({false, true, true, false}));
    QCOMPARE(pBar->rect.topLeft(), QPoint(0, 0));
    Click(&view, QPoint(25, 5));
    QCOMPARE(pBar->pFixture->beamMask, CBeamMask({false, false, true, false}));

    // A plain press does not hit the matrix; Shift takes all of it, still
    // without a move.
    Press(&view, QPoint(205, 5));
    QVERIFY(!pMatrix->bSelected);
    SendMouse(&view, QEvent::MouseMove, QPoint(300, 100), Qt::LeftButton, kNone);
    Release(&view, QPoint(300, 100));
    QCOMPARE(pMatrix->rect.topLeft(), QPoint(200, 0));
    Click(&view, QPoint(225, 25), Qt::ShiftModifier);
    QVERIFY(pMatrix->bSelected);
    for (CFixture *pMember : std::as_const(pMatrix->pMatrix->fixtures))
        QCOMPARE(pMember->beamMask, CBeamMask{true});
    QCOMPARE(pMatrix->rect.topLeft(), QPoint(200, 0));

    // The right button reaches the matrix and opens the menu.
    pMatrix->DeselectMember(-1);
    CScriptedPrompts prompts;
    // A menu run with exec waits for a choice, so the answer has to be set before the right press.
    // Returning nullptr chooses nothing.
    prompts.AnswerMenu(QString(), [](QMenu &) { return nullptr; });
    Click(&view, QPoint(225, 5), kNone, Qt::RightButton);
    QCOMPARE(int(prompts.Questions().size()), 1);
    QVERIFY(pMatrix->bSelected);
    // The click is 25 to the right of the matrix's corner, which is the second cell of the first
    // row.
    QCOMPARE(pMatrix->pMatrix->fixtures[1]->beamMask, CBeamMask{true});
    QCOMPARE(pMatrix->pMatrix->fixtures[0]->beamMask, CBeamMask{false});
}

void TestFixturesView::rightPress()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pA = plan.PlaceBar(QPoint(0, 0));
    CFixtureItem *pB = plan.PlaceBar(QPoint(0, 100));
    pA->pFixture->beamMask = {true, false, true, false};
    // The flag and the mask are set together, as a real click would leave them.
    pA->bSelected = true;

    QStringList names{QStringLiteral("Remove"),
                      QStringLiteral("Assign IDs"),
                      QStringLiteral("Draw profile's icons"),
                      QStringLiteral("Draw colors without effect's dimmer"),
                      QStringLiteral("Set selected fixtures in line"),
                      QStringLiteral("Set selected fixtures in circle"),
                      QStringLiteral("Set selected fixtures in matrix")};
    QList<QAction *> actions;
    // The view is the parent of these actions and deletes them when it is destroyed.
    for (const QString &strName : std::as_const(names))
        actions.append(new QAction(strName, &view));
    view.SetContextActions(actions);
    QSignalSpy spy(&view, &CFixturesView::selChanged);

    CScriptedPrompts prompts;
    QList<bool> separators;
    // QCOMPARE returns from its function without a value when it fails. This handler returns an
    // action, so the check sits in a small lambda of its own.
    prompts.AnswerMenu(QString(), [&](QMenu &menu) {
        for (QAction *pAction : menu.actions())
            separators.append(pAction->isSeparator());
        // The selection is already known to the window when the menu runs.
        [&] { QCOMPARE(spy.count(), 1); }();
        // Stands for the user's choice, and the spy set up below expects this action to be
        // triggered once.
        return actions[1];
    });
    QSignalSpy assign(actions[1], &QAction::triggered);

    // Right with Ctrl on beam 1 of B: selected like a plain click.
    Press(&view, QPoint(25, 105), Qt::ControlModifier, Qt::RightButton);
    // Counted before the release, so the menu belongs to the press.
    QCOMPARE(int(prompts.Questions().size()), 1);
    QVERIFY(prompts.Questions().first().eKind == EPromptKind::PopupMenu);
    // Separators add no line to the text, so it equals the joined names.
    QCOMPARE(prompts.Questions().first().strText, names.join(QLatin1Char('\n')));
    // Nine entries: the seven actions, with a separator after the second and after the fourth.
    QCOMPARE(separators, QList<bool>({false, false, true, false, false, true, false, false, false}));
    QCOMPARE(assign.count(), 1);
    QCOMPARE(pB->pFixture->beamMask, CBeamMask({false, true, false, false}));
    QVERIFY(pB->bSelected);
    // A left click with Ctrl adds to the selection, but with the right button A is cleared in
    // spite of it.
    QCOMPARE(pA->pFixture->beamMask, CBeamMask({false, false, false, false}));
    QVERIFY(!pA->bSelected);
    Release(&view, QPoint(25, 105), Qt::ControlModifier, Qt::RightButton);
    QCOMPARE(pB->rect.topLeft(), QPoint(0, 100));

    // A right press on empty space changes nothing and asks nothing.
    Click(&view, QPoint(400, 300), kNone, Qt::RightButton);
    QCOMPARE(int(prompts.Questions().size()), 1);
    QCOMPARE(pB->pFixture->beamMask, CBeamMask({false, true, false, false}));
    QVERIFY(pB->bSelected);
}

void TestFixturesView::bandToPoint_data()
{
    // Zoom 2, a bar at scene (0, 10): its beam 1 spans widget x 40-79,
    // y 20-59. The band starts above that beam at widget (50, 5).
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<CBeamMask>("beams");
    // The release is scene point (26, 50), and the bar ends at y 29.
    QTest::newRow("one pixel wide, released below: the point misses")
        << QPoint(51, 100) << CBeamMask({false, false, false, false});
    // From 50 to 52 the drag is wide enough to count as a band, so the beam it crosses is taken
    // although the release lies below the bar.
    QTest::newRow("two pixels wide: a band across beam 1") << QPoint(52, 100) << CBeamMask({false, true, false, false});
    // The release is scene point (26, 21), inside beam 1.
    QTest::newRow("one pixel wide, released on beam 1: that beam")
        << QPoint(51, 41) << CBeamMask({false, true, false, false});
}

void TestFixturesView::bandToPoint()
{
    QFETCH(QPoint, release);
    QFETCH(CBeamMask, beams);
    CFixturesView view(false, 2.0f);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pBar = plan.PlaceBar(QPoint(0, 10));
    // The press is above widget row 20, where the bar starts, so it begins a band and not a move.
    Drag(&view, QPoint(50, 5), release);
    QCOMPARE(pBar->pFixture->beamMask, beams);
}

void TestFixturesView::bandAcrossItems()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pA = plan.PlaceBar(QPoint(0, 0));
    CFixtureItem *pB = plan.PlaceBar(QPoint(0, 40));
    CMatrixItem *pMatrix = plan.PlacePixels(2, 1, QPoint(0, 80));
    pB->pFixture->beamMask = {false, false, false, true};

    // A starts fully selected and B with beam 3, so the plain band also has to clear beams it does
    // not touch.
    pA->SelectAll();

    // A plain band (started between A and B) selects exactly the beams it
    // touches, in every item, and nothing else.
    Drag(&view, QPoint(30, 25), QPoint(35, 90));
    QCOMPARE(pA->pFixture->beamMask, CBeamMask({false, false, false, false}));
    QCOMPARE(pB->pFixture->beamMask, CBeamMask({false, true, false, false}));
    QCOMPARE(pMatrix->pMatrix->fixtures[0]->beamMask, CBeamMask{false});
    QCOMPARE(pMatrix->pMatrix->fixtures[1]->beamMask, CBeamMask{true});
    QVERIFY(!pA->bSelected && pB->bSelected && pMatrix->bSelected);

    // A Ctrl band toggles what it touches and keeps the rest.
    Drag(&view, QPoint(15, 25), QPoint(35, 50), Qt::ControlModifier);
    QCOMPARE(pA->pFixture->beamMask, CBeamMask({false, false, false, false}));
    QCOMPARE(pB->pFixture->beamMask, CBeamMask({true, false, false, false}));
    QVERIFY(pB->bSelected && pMatrix->bSelected);
}

void TestFixturesView::clickOnEmptyClearsAll_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("plain") << Qt::KeyboardModifiers(kNone);
    QTest::newRow("with Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestFixturesView::clickOnEmptyClearsAll()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    plan.Fill(3, 1, 2);
    for (CFixtureItem *pItem : view.Items())
        pItem->SelectAll();
    view.MatrixItems().first()->SelectAll();
    // Press and release share one point, so there is no band. Ctrl makes no difference here, while
    // a Ctrl band keeps what it does not touch.
    Click(&view, QPoint(1000, 70), modifiers);
    for (CFixture *pFixture : std::as_const(m_pShow->fixtures))
        QVERIFY(!pFixture->beamMask.contains(true));
    for (CFixtureItem *pItem : view.Items())
        QVERIFY(!pItem->bSelected);
    QVERIFY(!view.MatrixItems().first()->bSelected);
}

void TestFixturesView::selChangedOncePerRelease()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    plan.PlaceBar(QPoint(0, 0));
    QSignalSpy spy(&view, &CFixturesView::selChanged);
    Press(&view, QPoint(5, 5));
    // A left press stays silent, so listeners get one signal for the whole gesture.
    QCOMPARE(spy.count(), 0);
    Release(&view, QPoint(5, 5));
    QCOMPARE(spy.count(), 1);
    Drag(&view, QPoint(5, 5), QPoint(50, 50));
    QCOMPARE(spy.count(), 2);
    Drag(&view, QPoint(300, 300), QPoint(350, 350));
    QCOMPARE(spy.count(), 3);
    // The band before this touched no item and left nothing selected, yet the click still emits:
    // the signal marks the end of a gesture, not a difference.
    Click(&view, QPoint(500, 300), Qt::ControlModifier);
    QCOMPARE(spy.count(), 4);
}

void TestFixturesView::tips()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    // The address counts from 0 and the tip from 1, so a bar of 16 channels here reads 99 + 1 =
    // 100 to 100 + 15 = 115.
    CFixture *pFixture = plan.builder.Patch(plan.BarProfile(), 1, 99);
    pFixture->strName = QStringLiteral("Bar left");
    plan.Place(pFixture, QPoint(0, 0));
    CProfile *pPixel = plan.PixelProfile();
    // The matrix tip shows the file name without its folder and extension.
    pPixel->SetFilePath(QStringLiteral("Pixels/Pixel RGB.vxp"));
    // The sizes go in as 4 and 2, and the tip prints them the other way round, as 2 x 4.
    CFixtureMatrix *pMatrix = plan.builder.Matrix(pPixel, 4, 2, 2, 0);
    plan.Place(pMatrix, QPoint(200, 0));
    // This item has no fixture behind it, so its hover text stays empty even when the point hits
    // it.
    view.AddItem(new C2DItem(0, 1));
    view.Items().last()->rect.moveTopLeft(QPoint(0, 300));

    const QString strFixture = QStringLiteral("Bar left - #%1\n@ : 100 - 115").arg(pFixture->nId);
    const QString strMatrix = QStringLiteral("Matrix #%1 [2 x 4]\nPixel RGB").arg(pMatrix->nId);
    // The last pixel of the 80 x 20 bar, counted from 0.
    QCOMPARE(view.HoverText(QPoint(79, 19)), strFixture);
    QCOMPARE(view.HoverText(QPoint(220, 30)), strMatrix);
    QCOMPARE(view.HoverText(QPoint(5, 305)), QString());
    QCOMPARE(view.HoverText(QPoint(100, 100)), QString());

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Hover(&view, QPoint(40, 10));
    // The tip need not be up when the event call returns. QTRY_COMPARE keeps the event loop
    // running until the text matches or its time is up.
    QTRY_COMPARE(QToolTip::text(), strFixture);
    Hover(&view, QPoint(230, 30));
    QTRY_COMPARE(QToolTip::text(), strMatrix);
    Hover(&view, QPoint(400, 300));
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestFixturesView::noTipInPreview()
{
    CFixturesView view(true, 1.0f);
    view.SetHoverTips(false);
    CSamplePlan plan(*m_pShow, view);
    plan.PlaceBar(QPoint(0, 0));
    view.AddItem(new C2DItem(0, 1));
    view.Items().last()->rect.moveTopLeft(QPoint(100, 0));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // QToolTip is shared by the whole application, so a tip left by an earlier test has to go
    // first.
    QToolTip::hideText();
    Hover(&view, QPoint(10, 10));
    Hover(&view, QPoint(110, 10));
    // Absence cannot be polled for, so a late tip gets 50 ms to appear before the check.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    // The preview still selects and moves its cells.
    Drag(&view, QPoint(110, 10), QPoint(140, 10));
    QVERIFY(view.Items().last()->bSelected);
    // The item started at x 100 and the drag is 30 long.
    QCOMPARE(view.Items().last()->rect.topLeft(), QPoint(130, 0));
}

void TestFixturesView::fitSceneToItems()
{
    CFixturesView view(true, 1.0f);
    // From (0, 0) to (-1, -1) is Qt's null rectangle, with width and height 0.
    QCOMPARE(view.GetItemsRect(), QRect(QPoint(0, 0), QPoint(-1, -1)));
    view.AddItem(new C2DItem(0, 1));
    view.AddItem(new C2DItem(0, 2));
    view.Items().last()->rect.moveTopLeft(QPoint(20, 0));
    QCOMPARE(view.GetItemsRect(), QRect(QPoint(0, 0), QPoint(39, 19)));
    view.FitSceneToItems();
    // The items span 40 x 20 and the area becomes 100 x 80, 60 more each way.
    QCOMPARE(view.Area(), QRect(QPoint(0, 0), QPoint(99, 79)));
    QCOMPARE(view.size(), QSize(100, 80));
    view.Items().last()->rect.moveTopLeft(QPoint(100, 0));
    view.FitSceneToItems();
    // The items now span 120 x 20 and the area is 240 x 240, so the room added is not a fixed 60.
    QCOMPARE(view.Area(), QRect(QPoint(0, 0), QPoint(239, 239)));
}

void TestFixturesView::pictureRects_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("rect");
    const QRect area(0, 0, 600, 400);
    QTest::newRow("0: stretched over the area") << 0 << QSize(100, 50) << area;
    // 100 x 100 grows by 4 to 400 x 400, and (600 - 400) / 2 = 100 is left free on each side.
    QTest::newRow("1: taller picture fills the height")
        << 1 << QSize(100, 100) << QRect(QPoint(100, 0), QPoint(499, 399));
    // 200 x 50 grows by 3 to 600 x 150, with (400 - 150) / 2 = 125 above it.
    QTest::newRow("1: wider picture fills the width") << 1 << QSize(200, 50) << QRect(QPoint(0, 125), QPoint(599, 274));
    QTest::newRow("1: same proportions fill the area") << 1 << QSize(300, 200) << area;
    QTest::newRow("2: centred at natural size") << 2 << QSize(100, 50) << QRect(250, 175, 100, 50);
    // (600 - 801) / 2 = -100.5 is truncated towards zero to -100. Rounding down would shift the
    // picture by one pixel.
    QTest::newRow("2: larger picture centred, cropped by the area")
        << 2 << QSize(801, 600) << QRect(-100, -100, 801, 600);
    QTest::newRow("any other mode centres") << 7 << QSize(100, 50) << QRect(250, 175, 100, 50);
}

void TestFixturesView::pictureRects()
{
    QFETCH(int, mode);
    QFETCH(QSize, picture);
    QFETCH(QRect, rect);
    QCOMPARE(CFixturesView::PictureRect(QRect(0, 0, 600, 400), picture, mode), rect);
}

void TestFixturesView::pictureDrawn()
{
    // The process ID keeps two runs at the same time from writing to one file.
    const QString strPath =
        QDir::temp().filePath(QStringLiteral("gd_view_picture_%1.png").arg(QCoreApplication::applicationPid()));
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QVERIFY(red.save(strPath));

    CFixturesView view(false, 1.0f);
    view.SetBackgroundColor(QColor(0, 0, 255));
    view.SetPicturePath(strPath);
    view.LoadPicture();
    QVERIFY(!view.Picture().isNull());
    view.SetDrawPicture(true);
    view.SetPictureMode(1);
    // A view of this size draws from a cached background, so it is built again after the settings
    // change and before pixels are read.
    view.BuildBackground();
    QImage image = Render(view, view.rect());
    QCOMPARE(image.pixelColor(300, 200), QColor(255, 0, 0));
    // Scaled to 400 x 400 and centred, the picture covers x 100 to 499. Pixels 99 and 500 lie just
    // outside it.
    QCOMPARE(image.pixelColor(100, 200), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(99, 200), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(500, 200), QColor(0, 0, 255));

    // A path that does not load leaves no picture: the area colour only.
    view.SetPicturePath(strPath + QStringLiteral(".missing"));
    view.LoadPicture();
    // The old picture must not survive a failed load, or the view would show a file its path no
    // longer names.
    QVERIFY(view.Picture().isNull());
    view.BuildBackground();
    image = Render(view, view.rect());
    QCOMPARE(image.pixelColor(300, 200), QColor(0, 0, 255));
    QFile::remove(strPath);
}

// A project naming a FIFO as its background opens at once, without it.
void TestFixturesView::fifoBackgroundDoesNotBlock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after the directory, so it is destroyed before the directory is removed.
    CFifoWatchdog fifo(dir.filePath(QStringLiteral("back.png")));
    // Without a FIFO in place the load would fail as for a missing file, and the test would prove
    // nothing.
    QVERIFY(fifo.Made());
    CFixturesView view(false, 1.0f);
    view.SetPicturePath(dir.filePath(QStringLiteral("back.png")));
    // Opening a FIFO for reading normally waits until a writer opens it, so an ordinary file load
    // would hang here.
    view.LoadPicture();
    QVERIFY(view.Picture().isNull());
    QVERIFY(!fifo.Fired());
}

void TestFixturesView::hugeAreaDrawnWithoutCache()
{
    // 10000 x 10000 at zoom 3 would be a 30000 x 30000 picture: the view
    // draws the exposed part at each paint instead, and it looks the same.
    CFixturesView huge(false, 3.0f);
    huge.SetDrawGrid(true);
    huge.SetBackgroundColor(QColor(250, 240, 230));
    huge.SetArea(10000, 10000);
    QCOMPARE(huge.size(), QSize(30000, 30000));
    QVERIFY(!huge.HasCachedBackground());

    // This view is small enough to keep its cache, so comparing the two images checks that both
    // ways of drawing give the same pixels.
    CFixturesView small(false, 3.0f);
    small.SetDrawGrid(true);
    small.SetBackgroundColor(QColor(250, 240, 230));
    small.SetArea(200, 200);
    QVERIFY(small.HasCachedBackground());

    // 300 widget pixels at zoom 3 are 100 scene units, well inside both areas.
    const QRect region(0, 0, 300, 300);
    const QImage a = Render(huge, region);
    const QImage b = Render(small, region);
    QCOMPARE(a, b);
    // Grid lines fall near widget 0 and 30, so (15, 15) lies between them and shows the plain
    // background.
    QCOMPARE(a.pixelColor(15, 15), QColor(250, 240, 230));
    bool bGrid = false;
    // The line at scene x 10 falls at widget 30. The loop accepts two pixels on either side, so
    // the test does not depend on how the pen is rounded.
    for (int x = 28; x <= 32; ++x)
        bGrid = bGrid || a.pixelColor(x, 15) == QColor(200, 200, 200);
    QVERIFY(bGrid);
}

void TestFixturesView::groupsAndHelpers()
{
    CFixturesView view(false, 1.0f);
    CSamplePlan plan(*m_pShow, view);
    CFixtureItem *pA = plan.PlaceBar(QPoint(40, 60));
    CFixtureItem *pB = plan.PlaceBar(QPoint(200, 100));
    CMatrixItem *pMatrix = plan.PlacePixels(2, 1, QPoint(0, 300));
    CFixture *pLost = plan.PatchBar(); // in no item

    // With nothing selected the result is the area's last pixel, and the centre is half of that:
    // 599 / 2 = 299.
    QCOMPARE(view.GetSelectedTopLeft(), QPoint(599, 399));
    QCOMPARE(view.GetSelectedCenter(), QPoint(299, 199));

    QSignalSpy spy(&view, &CFixturesView::selChanged);
    CFixture *pMember = pMatrix->pMatrix->fixtures[1];
    // Fixtures and masks are matched by position in the two lists. A's mask names two of its four
    // beams and the others end up off. pLost belongs to no item and is passed over, so its mask
    // stays clear.
    view.SelectGroup({pA->pFixture, pLost, pMember, pB->pFixture},
                     {CBeamMask{false, true}, CBeamMask{true}, CBeamMask{true}, CBeamMask{true, true, true, true}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(pA->pFixture->beamMask, CBeamMask({false, true, false, false}));
    QVERIFY(pA->bSelected && pB->bSelected && pMatrix->bSelected);
    QCOMPARE(pMember->beamMask, CBeamMask{true});
    QCOMPARE(pLost->beamMask, CBeamMask({false, false, false, false}));
    // The matrix at x 0 is selected too, yet the left edge is 40: matrices do not count here.
    QCOMPARE(view.GetSelectedTopLeft(), QPoint(40, 60));
    // Halfway between the top left corners, not the outer edges: (40 + 200) / 2 = 120 and (60 +
    // 100) / 2 = 80.
    QCOMPARE(view.GetSelectedCenter(), QPoint(120, 80));

    view.DeselectGroup({pMember, pB->pFixture}, {CBeamMask{true}, CBeamMask{true, true, true, true}});
    QCOMPARE(spy.count(), 2);
    // Once its last beam is cleared an item loses its flag as well. For the matrix that was the
    // one member selected.
    QVERIFY(!pMatrix->bSelected && !pB->bSelected && pA->bSelected);

    view.DeselectOthers(0, -1);
    QVERIFY(pA->bSelected);
    view.DeselectAll(true);
    QVERIFY(!pA->bSelected);

    // Taking an item out gives it back to the caller.
    view.RemoveItem(pB);
    QCOMPARE(int(view.Items().size()), 1);
    // Deleted after it has left the view, which would otherwise keep a dangling pointer in its
    // list.
    delete pB;
    view.RemoveMatrixItem(pMatrix);
    QVERIFY(view.MatrixItems().isEmpty());
    delete pMatrix;
    view.Clear();
    QVERIFY(view.Items().isEmpty());
}

QTEST_MAIN(TestFixturesView)
#include "tst_fixturesview.moc"
