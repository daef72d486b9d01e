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
    const QRgb background = image.pixel(rect.topLeft());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

class TestSaButtons : public QObject
{
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
};

void TestSaButtons::grid_data()
{
    QTest::addColumn<QString>("kase");
    for (const char *pName : {"a later scene wins", "a drop moves a scene", "a drop without a current scene",
                              "a drop from outside the tables", "a right click on an empty button",
                              "remove from the menu", "a disabled grid", "only memory scenes with steps"})
        QTest::newRow(pName) << QString::fromLatin1(pName);
}

void TestSaButtons::grid()
{
    QFETCH(QString, kase);
    const auto is = [&kase](const char *pName) { return kase == QLatin1String(pName); };
    CSaWindowRig rig;
    CScene *pA = rig.Scene(QStringLiteral("Alpha"), true, 1);
    CScene *pB = rig.Scene(QStringLiteral("Beta"), true, 1);
    CScene *pOut = rig.Scene(QStringLiteral("Out"), false, 1);
    CScene *pEmpty = rig.Scene(QStringLiteral("Empty"), true, 0);
    pA->trigger.nButton = 3;
    pB->trigger.nButton = is("a later scene wins") ? 3 : 5;
    pOut->trigger.nButton = 7;
    pEmpty->trigger.nButton = 8;
    rig.AddUnit(CDevice::LinkUsb, 2);
    CStandAloneWnd *pWnd = rig.MakeWindow();
    pWnd->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWnd));
    CSaButtons *pButtons = pWnd->Buttons();
    const auto modified = [&rig] { return rig.main.host.Count(QStringLiteral("SetModified")) > 0; };
    rig.main.host.Reset();

    if (is("a later scene wins")) {
        QCOMPARE(pButtons->SceneOf(3), pB);
        QVERIFY(NameShown(pButtons, 3));
        QVERIFY(!NameShown(pButtons, 2));
    } else if (is("a drop moves a scene")) {
        pWnd->MemoryTable()->setCurrentCell(1, 0);
        QCOMPARE(pWnd->CurrentScene(), pB);
        rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
        pWnd->MemoryTable()->StartSceneDrag();
        QCOMPARE(pB->trigger.nButton, 0);
        QCOMPARE(pButtons->SceneOf(0), pB);
        QCOMPARE(pButtons->SceneOf(5), nullptr);
        QCOMPARE(pButtons->Hover(), -1);
        QVERIFY(modified());
    } else if (is("a drop without a current scene")) {
        pWnd->SetCurrentScene(nullptr);
        // A drag that somehow runs without a scene (the table starts none).
        auto *pData = new CInternalMimeData(QLatin1String(CSaButtons::kSceneFormat));
        pWnd->SetDragSource(2);
        QDrag *pDrag = new QDrag(pWnd);
        pDrag->setMimeData(pData);
        rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
        rig.prompts.Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
        QCOMPARE(pButtons->SceneOf(0), nullptr);
        QCOMPARE(pA->trigger.nButton, 3);
        QCOMPARE(pB->trigger.nButton, 5);
        QVERIFY(!modified());
    } else if (is("a drop from outside the tables")) {
        pWnd->MemoryTable()->setCurrentCell(0, 0);
        // Data of the right kind and the running drag, but no table began it.
        auto *pData = new CInternalMimeData(QLatin1String(CSaButtons::kSceneFormat));
        QDrag *pDrag = new QDrag(pWnd);
        pDrag->setMimeData(pData);
        pWnd->SetDragSource(0);
        rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
        QCOMPARE(rig.prompts.Drag(*pDrag, Qt::MoveAction, Qt::MoveAction), Qt::IgnoreAction);
        QCOMPARE(pButtons->SceneOf(0), nullptr);
        QCOMPARE(pA->trigger.nButton, 3);
        QVERIFY(!modified());
    } else if (is("a right click on an empty button")) {
        QTest::mouseClick(pButtons, Qt::RightButton, Qt::NoModifier, pButtons->ButtonRect(0).center());
        QVERIFY(rig.prompts.Questions().isEmpty());
    } else if (is("remove from the menu")) {
        rig.prompts.AnswerMenuData(QString(), 3);
        QTest::mouseClick(pButtons, Qt::RightButton, Qt::NoModifier, pButtons->ButtonRect(3).center());
        QCOMPARE(rig.prompts.Questions().size(), 1);
        QCOMPARE(rig.prompts.Questions().first().strText, QStringLiteral("Remove"));
        QCOMPARE(pButtons->SceneOf(3), nullptr);
        QCOMPARE(pA->trigger.nButton, -1);
        QVERIFY(modified());
    } else if (is("a disabled grid")) {
        QVERIFY(NameShown(pButtons, 3));
        pButtons->SetButtonsEnabled(false);
        QVERIFY(!NameShown(pButtons, 3));
        QVERIFY(!NameShown(pButtons, 5));
        pWnd->MemoryTable()->setCurrentCell(0, 0);
        // The window greys the grid only for its devices; keep it grey here.
        pButtons->SetButtonsEnabled(false);
        rig.prompts.AnswerDrop(QString(), pButtons, pButtons->ButtonRect(0).center());
        pWnd->MemoryTable()->StartSceneDrag();
        QCOMPARE(pButtons->SceneOf(0), nullptr);
        QCOMPARE(pA->trigger.nButton, 3);
        QTest::mouseClick(pButtons, Qt::RightButton, Qt::NoModifier, pButtons->ButtonRect(3).center());
        QCOMPARE(rig.prompts.Questions().size(), 1);
    } else if (is("only memory scenes with steps")) {
        QCOMPARE(pButtons->SceneOf(7), nullptr);
        QCOMPARE(pButtons->SceneOf(8), nullptr);
        QVERIFY(!NameShown(pButtons, 7));
        QVERIFY(!NameShown(pButtons, 8));
        QCOMPARE(pButtons->SceneOf(3), pA);
        QCOMPARE(pButtons->SceneOf(5), pB);
    }
}

QTEST_MAIN(TestSaButtons)
#include "tst_sabuttons.moc"
