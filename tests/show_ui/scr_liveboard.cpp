/*
 * Opens the whole live board through its rig with six scenes and two programs, gives it the
 * screen's size, activates the third scene and checks the screenshot. Parts are checked for
 * visibility, the background and frame for fixed colours, and the active button against a
 * reference picture painted by the scene itself. The button layout is applied again after the
 * resize, because the rig laid it out at the earlier size, and the activation follows that.
 */
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "liveboardrig.h"
#include "screenshot.h"
#include "show_ui/livecontrols.h"

class ScrLiveBoard : public QObject
{
    Q_OBJECT

private slots:
    void board();
};

void ScrLiveBoard::board()
{
    CLiveBoardRig rig;
    const QStringList names{"Opening", "Sunrise", "Ballad", "Chase", "Finale", "Bows"};
    QList<CScene *> scenes;
    for (const QString &strName : names)
        scenes.append(rig.live.Scene(strName, 150, 500, 2000));
    // The key code and the short-cut text are separate values, so both are set.
    scenes[1]->nShortcutKey = Qt::Key_F2;
    scenes[1]->SetShortCut(QStringLiteral("F2"));
    scenes[4]->trigger.ucRemote = 7;
    rig.live.Program(QStringLiteral("Strobe"));
    rig.live.Program(QStringLiteral("Haze"));
    // The start settings have to be in place before Open, which applies them.
    rig.live.settings.nLiveStartMode = 2;
    rig.live.settings.nLiveLastScene = 2;

    CLiveWnd &board = rig.Open();
    // No window manager maximises the window here: it gets the screen.
    board.setGeometry(board.screen()->geometry());
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Delivers the events still pending from setGeometry, so the boards have their final size when
    // the button options are applied.
    QCoreApplication::processEvents();
    // The boards lay their buttons out for their final size.
    board.SceneButtons()->ApplyButtonOptions();
    board.ProgramButtons()->ApplyButtonOptions();
    board.SceneButtons()->ActivateItem(2);
    QCoreApplication::processEvents();

    const QImage shot = GdScreenShot(&board, QStringLiteral("scr_liveboard"));
    QVERIFY(!shot.isNull());
    // The probes below use widget coordinates as image coordinates, which holds only with one
    // image pixel per widget pixel.
    QCOMPARE(shot.size(), board.screen()->geometry().size());
    for (QWidget *pPart : QList<QWidget *>{board.ColorPart(), board.ToolBar(), board.DimmerPart(), board.SpeedPart(),
                                           board.MinimizeButton(), board.MaximizeButton(), board.ExitButton()})
        QVERIFY(pPart->isVisible());
    QCOMPARE(board.SceneButtons()->Rects().size(), 6);
    QCOMPARE(board.ProgramButtons()->Rects().size(), 2);

    // Right of the two program buttons only the program board's grey shows.
    CLiveButtonsWnd *pPrograms = board.ProgramButtons();
    const QPoint programs = pPrograms->mapTo(&board, QPoint(pPrograms->width() - 4, pPrograms->height() - 4));
    QVERIFY(board.ProgramsArea()->geometry().top() > board.ScenesArea()->geometry().top());
    QCOMPARE(shot.pixelColor(programs), QColor(220, 220, 220));

    // The colour part's frame.
    const QPoint frame = board.ColorPart()->mapTo(&board, QPoint(0, board.ColorPart()->height() / 2));
    QCOMPARE(shot.pixelColor(frame), QColor(160, 160, 160));

    // The active button shows the selected picture.
    const QRect cell = board.SceneButtons()->Rects().at(2);
    // The button is its cell less 4 pixels on each side, so a cell 100 wide holds a button 92
    // wide.
    const QRect button = cell.adjusted(4, 4, -4, -4);
    // The reference has the board's size and grey, so one point in board coordinates addresses the
    // same spot here and, once mapped, in the screenshot.
    QImage expected(board.SceneButtons()->size(), QImage::Format_RGB32);
    expected.fill(QColor(220, 220, 220));
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&expected);
        scenes[2]->DrawLiveButton(&painter, button, 0, true);
    }
    const QPoint probe(button.left() + 8, button.center().y());
    const QPoint onScreen = board.SceneButtons()->mapTo(&board, probe);
    QCOMPARE(shot.pixelColor(onScreen), expected.pixelColor(probe));
    // The same spot on an idle button must differ; otherwise the match above would also hold if
    // active and idle buttons looked alike.
    const QRect idle = board.SceneButtons()->Rects().at(0).adjusted(4, 4, -4, -4);
    QVERIFY(shot.pixelColor(onScreen) !=
            shot.pixelColor(board.SceneButtons()->mapTo(&board, QPoint(idle.left() + 8, idle.center().y()))));
}

QTEST_MAIN(ScrLiveBoard)
#include "scr_liveboard.moc"
