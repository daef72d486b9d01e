/*
 * Assembles a live window by hand from a scene board and the tool bar, colour, dimmer and speed
 * panels, then activates one scene, pauses and checks the screenshot. Each of the six scenes
 * carries a different extra, such as a fade, loops, a jump or a trigger, so that the button infos
 * have varied content. The board is registered with the rig's main window, and its options are
 * applied once the window is exposed and has its size.
 */
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest>

#include "liverig.h"
#include "screenshot.h"
#include "show_ui/livecontrols.h"

class ScrLiveButtons : public QObject
{
    Q_OBJECT

private slots:
    void board();
};

void ScrLiveButtons::board()
{
    CLiveRig rig;
    // Set ahead of ApplyButtonOptions, which is called once the board is on screen.
    rig.settings.bLiveButtonInfos = true;
    const QStringList names{"Opening", "Sunrise", "Ballad", "Chase", "Finale", "Bows"};
    QList<CScene *> scenes;
    for (const QString &strName : names)
        scenes.append(rig.Scene(strName, 150, 500, 2000));
    scenes[0]->SetSceneFade(1500);
    scenes[1]->nShortcutKey = Qt::Key_F2;
    scenes[1]->SetShortCut(QStringLiteral("F2"));
    scenes[1]->trigger.nButton = 2;
    scenes[1]->trigger.nContact = 0;
    scenes[2]->SetLoops(3);
    // Scene 3 gets scene 4 as its target and scene 4 the automatic flag; the other jump values are
    // passed back unchanged.
    scenes[3]->SetJump(scenes[3]->AutoJump(), scenes[4], scenes[3]->JumpIndex());
    scenes[4]->SetJump(true, scenes[4]->JumpTarget(), scenes[4]->JumpIndex());
    scenes[5]->trigger.ucRemote = 7;

    QWidget window;
    window.resize(1280, 800);
    QHBoxLayout *pLayout = new QHBoxLayout(&window);
    CLiveButtonsWnd *pBoard = new CLiveButtonsWnd(false);
    // Through this pointer the main window forwards the engine's jump and stop reports for scenes
    // to the board.
    rig.main.pScenesBoard = pBoard;
    // The player writes to a log that belongs to the rig, so the rig has to outlive the board.
    pBoard->SetSoundPlayer(std::make_unique<CRecordingSoundPlayer>(rig.soundLog));
    pLayout->addWidget(pBoard, 1);
    // The nested layouts start without a parent; addLayout hands them and their widgets over to
    // the window, which then owns them.
    QVBoxLayout *pPanels = new QVBoxLayout;
    CLiveToolBarWnd *pToolBar = new CLiveToolBarWnd;
    CColorWnd *pColour = new CColorWnd;
    QHBoxLayout *pMasters = new QHBoxLayout;
    CDimmerWnd *pDimmer = new CDimmerWnd;
    CSpeedWnd *pSpeed = new CSpeedWnd;
    pMasters->addWidget(pDimmer);
    pMasters->addWidget(pSpeed);
    pPanels->addWidget(pToolBar);
    pPanels->addWidget(pColour);
    pPanels->addLayout(pMasters, 1);
    pLayout->addLayout(pPanels);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    pBoard->ApplyButtonOptions();
    pBoard->ActivateItem(1);
    pToolBar->OnPause();
    QCoreApplication::processEvents();

    const QImage shot = GdScreenShot(&window, QStringLiteral("scr_livebuttons"));
    QVERIFY(!shot.isNull());
    QCOMPARE(pBoard->Rects().size(), 6);
    const QPoint origin = pBoard->mapTo(&window, QPoint(0, 0));
    // Between the first two cells the board's own grey shows.
    QCOMPARE(shot.pixelColor(origin + QPoint(167, 40)), QColor(220, 220, 220));
    // The active button is drawn in the selected picture.
    const QPoint active = origin + pBoard->Rects().at(1).topLeft() + QPoint(8, 44);
    // Both points have the same offset in their cells, 8 right and 44 down, so the probes compare
    // like with like: scene 1 is active, scene 0 is not.
    const QPoint idle = origin + pBoard->Rects().at(0).topLeft() + QPoint(8, 44);
    QVERIFY(shot.pixelColor(active) != shot.pixelColor(idle));
    // The colour part's frame.
    const QPoint frame = pColour->mapTo(&window, QPoint(0, pColour->height() / 2));
    QCOMPARE(shot.pixelColor(frame), QColor(160, 160, 160));
}

QTEST_MAIN(ScrLiveButtons)
#include "scr_livebuttons.moc"
