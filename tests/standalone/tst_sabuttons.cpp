// The stand-alone window's ten scene buttons: which scene each shows, the
// drop that gives a button, the menu that frees one, and the greyed grid.
#include <QtTest>
#include <QtWidgets>

#include "sawindowrig.h"
#include "widgets/internalmimedata.h"
#include "scriptedprompts.h"
#include "standalone/sabuttons.h"
#include "standalone/satablewnd.h"
#include "standalone/standalonewnd.h"

namespace {

// Whether the name rectangle of a button shows anything but its background.
bool NameShown(CSaButtons *pButtons, int nButton)
{
    const QImage image = pButtons->grab().toImage();
    const QRect rect = pButtons->NameRect(nButton).adjusted(2, 2, -2, -2);
    // The inset corner pixel stands for the background, so a single pixel of another colour counts
    // as a name. This needs a background of one plain colour and a name that does not cover that
    // corner.
    const QRgb background = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// Alpha on button 3, Beta on button 5 (or 3, after Alpha), a scene kept
// out of memory on 7 and a memory scene without steps on 8; a class-2 unit.
struct CGrid
{
    // Scenes join the show in the order Alpha, Beta, Out, Empty. Tests rely on this: Alpha is row
    // 0 of the memory table and Beta row 1, and Beta is the later scene when both ask for button
    // 3.
    explicit CGrid(int nButtonOfB = 5)
    {
        pA = rig.Scene(QStringLiteral("Alpha"), true, 1);
        pB = rig.Scene(QStringLiteral("Beta"), true, 1);
        pOut = rig.Scene(QStringLiteral("Out"), false, 1);
        pEmpty = rig.Scene(QStringLiteral("Empty"), true, 0);
        pA->trigger.nButton = 3;
        pB->trigger.nButton = nButtonOfB;
        pOut->trigger.nButton = 7;
        pEmpty->trigger.nButton = 8;
        rig.AddUnit(CDevice::LinkUsb, 2);
        pWnd = rig.MakeWindow();
        pWnd->show();
        pButtons = pWnd->Buttons();
    }
    // Tests reset the recorder once the window is exposed, so calls made while the grid was set up
    // do not count here.
    bool Modified() { return rig.main.host.Count(QStringLiteral("SetModified")) > 0; }

    // The rig owns the scenes and the window; the pointers below are valid only as long as it
    // lives.
    CSaWindowRig rig;
    CScene *pA = nullptr;
    CScene *pB = nullptr;
    CScene *pOut = nullptr;
    CScene *pEmpty = nullptr;
    CStandAloneWnd *pWnd = nullptr;
    CSaButtons *pButtons = nullptr;
};

} // namespace

class TestSaButtons : public QObject
{
    Q_OBJECT

private slots:
    void laterSceneWins();
    void dropMovesScene();
    void dropWithoutCurrentScene();
    void dropFromOutsideTables();
    void rightClickOnEmptyButton();
    void removeFromMenu();
    void disabledGrid();
    void onlyMemoryScenesWithSteps();
};

// With 3 for Beta too, both scenes ask for button 3 and the one added last is shown. Button 2 has
// no scene and proves that NameShown can also answer false.
void TestSaButtons::laterSceneWins()
{
    CGrid grid(3);
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    QCOMPARE(grid.pButtons->SceneOf(3), grid.pB);
    QVERIFY(NameShown(grid.pButtons, 3));
    QVERIFY(!NameShown(grid.pButtons, 2));
}

void TestSaButtons::dropMovesScene()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    grid.pWnd->MemoryTable()->setCurrentCell(1, 0);
    QCOMPARE(grid.pWnd->CurrentScene(), grid.pB);
    // The drop has to be scripted first, because StartSceneDrag runs the drag to its end before it
    // returns.
    grid.rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
    grid.pWnd->MemoryTable()->StartSceneDrag();
    QCOMPARE(grid.pB->trigger.nButton, 0);
    QCOMPARE(pButtons->SceneOf(0), grid.pB);
    // A scene holds one button number, so moving Beta to 0 also frees 5 with no separate step.
    QCOMPARE(pButtons->SceneOf(5), nullptr);
    QCOMPARE(pButtons->Hover(), -1);
    QVERIFY(grid.Modified());
}

// The drag source and the data format are set here and only the scene is missing, the reverse of
// dropFromOutsideTables, where a scene is current but the source is 0.
void TestSaButtons::dropWithoutCurrentScene()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    grid.pWnd->SetCurrentScene(nullptr);
    // A drag that somehow runs without a scene (the table starts none).
    auto *pData = new CInternalMimeData(QLatin1String(CSaButtons::kSceneFormat));
    grid.pWnd->SetDragSource(2);
    QDrag *pDrag = new QDrag(grid.pWnd);
    pDrag->setMimeData(pData);
    grid.rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
    grid.rig.prompts.Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
    QCOMPARE(pButtons->SceneOf(0), nullptr);
    QCOMPARE(grid.pA->trigger.nButton, 3);
    QCOMPARE(grid.pB->trigger.nButton, 5);
    QVERIFY(!grid.Modified());
}

void TestSaButtons::dropFromOutsideTables()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    grid.pWnd->MemoryTable()->setCurrentCell(0, 0);
    // Data of the right kind and the running drag, but no table began it.
    auto *pData = new CInternalMimeData(QLatin1String(CSaButtons::kSceneFormat));
    QDrag *pDrag = new QDrag(grid.pWnd);
    pDrag->setMimeData(pData);
    grid.pWnd->SetDragSource(0);
    grid.rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
    // A move is offered, yet the drag ends in IgnoreAction: the drop is refused, not taken without
    // effect.
    QCOMPARE(grid.rig.prompts.Drag(*pDrag, Qt::MoveAction, Qt::MoveAction), Qt::IgnoreAction);
    QCOMPARE(pButtons->SceneOf(0), nullptr);
    QCOMPARE(grid.pA->trigger.nButton, 3);
    QVERIFY(!grid.Modified());
}

// Button 0 has no scene, so the click must open no menu; the empty question list shows that none
// was asked for.
void TestSaButtons::rightClickOnEmptyButton()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    QTest::mouseClick(grid.pButtons, Qt::RightButton, Qt::NoModifier, grid.pButtons->ButtonRect(0).center());
    QVERIFY(grid.rig.prompts.Questions().isEmpty());
}

void TestSaButtons::removeFromMenu()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    // Scripted before the click, since the menu is run from inside it.
    grid.rig.prompts.AnswerMenuData(QString(), 3);
    QTest::mouseClick(pButtons, Qt::RightButton, Qt::NoModifier, pButtons->ButtonRect(3).center());
    QCOMPARE(grid.rig.prompts.Questions().size(), 1);
    QCOMPARE(grid.rig.prompts.Questions().first().strText, QStringLiteral("Remove"));
    QCOMPARE(pButtons->SceneOf(3), nullptr);
    // The value for no button is -1; 0 would not do, as it names the first button.
    QCOMPARE(grid.pA->trigger.nButton, -1);
    QVERIFY(grid.Modified());
}

void TestSaButtons::disabledGrid()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    // The name is seen once while the grid is enabled, so its absence afterwards comes from the
    // greying.
    QVERIFY(NameShown(pButtons, 3));
    pButtons->SetButtonsEnabled(false);
    QVERIFY(!NameShown(pButtons, 3));
    QVERIFY(!NameShown(pButtons, 5));
    grid.pWnd->MemoryTable()->setCurrentCell(0, 0);
    // The window greys the grid only for its devices; keep it grey here.
    pButtons->SetButtonsEnabled(false);
    grid.rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
    grid.pWnd->MemoryTable()->StartSceneDrag();
    QCOMPARE(pButtons->SceneOf(0), nullptr);
    QCOMPARE(grid.pA->trigger.nButton, 3);
    QTest::mouseClick(pButtons, Qt::RightButton, Qt::NoModifier, pButtons->ButtonRect(3).center());
    // The count covers the drag and the right click together, so one question is all the two may
    // raise.
    QCOMPARE(grid.rig.prompts.Questions().size(), 1);
}

// Out has a step but is kept out of memory, Empty is in memory but has no step. Each fails just
// one condition, so buttons 7 and 8 stay blank although the scenes carry those numbers.
void TestSaButtons::onlyMemoryScenesWithSteps()
{
    CGrid grid;
    QVERIFY(QTest::qWaitForWindowExposed(grid.pWnd));
    grid.rig.main.host.Reset();
    CSaButtons *pButtons = grid.pButtons;
    QCOMPARE(pButtons->SceneOf(7), nullptr);
    QCOMPARE(pButtons->SceneOf(8), nullptr);
    QVERIFY(!NameShown(pButtons, 7));
    QVERIFY(!NameShown(pButtons, 8));
    QCOMPARE(pButtons->SceneOf(3), grid.pA);
    QCOMPARE(pButtons->SceneOf(5), grid.pB);
}

QTEST_MAIN(TestSaButtons)
#include "tst_sabuttons.moc"
