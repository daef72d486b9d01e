/*
 * Takes screenshots of the steps window and of the scene key dialog and checks a few facts about
 * each. The steps test fills a table from one scene and checks the running total, a row colour and
 * the place of the tool bar. The dialog test goes through the scripted prompts, so the picture is
 * taken inside the callback that answers the dialog.
 */
#include <QGroupBox>
#include <QHeaderView>
#include <QToolBar>
#include <QtTest>

#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "screenshot.h"
#include "show_ui/scenekeydlg.h"
#include "show_ui/stepswnd.h"
#include "showuirig.h"

namespace {

// Distinct colours inside a rectangle of an image.
int Colours(const QImage &image, const QRect &rect)
{
    QSet<QRgb> colours;
    // right() and bottom() of a QRect are the last pixels inside it, hence the <= in both loops.
    // The rectangle has to lie within the image.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class ScrSteps : public QObject
{
    Q_OBJECT

private slots:
    void stepsWindow();
    void keyDialog();
};

void ScrSteps::stepsWindow()
{
    CShowUiRig ui;
    CStepsWnd wnd(0);
    wnd.resize(900, 300);
    ui.Scene(QStringLiteral("Intro"), {{0, 2000}, {1000, 3000}, {500, 1500}, {2000, 65080}});
    wnd.FillTable(0);
    const QImage shot = GdScreenShot(&wnd, QStringLiteral("scr_steps"));
    QVERIFY(!shot.isNull());

    CStepsTableWnd *pTable = wnd.Table();
    QCOMPARE(pTable->rowCount(), 4);
    // The total runs on from row to row: 2000 + 4000 + 2000 + 67080 = 75080 ms, which is 1 minute,
    // 15 seconds and 80 ms. The last step alone would give 01m 07s 080.
    QCOMPARE(pTable->item(3, 2)->text(), QStringLiteral("01m 15s 080"));
    // Row 1 (not selected) in the alternate colour, right in its Total cell.
    const QRect cell = pTable->visualItemRect(pTable->item(1, 2));
    const QPoint pt = pTable->viewport()->mapTo(&wnd, QPoint(cell.right() - 10, cell.center().y()));
    QCOMPARE(shot.pixelColor(pt), QColor(180, 180, 255));
    // The tool bar stands right of the table.
    QVERIFY(wnd.ToolBar()->geometry().left() >= pTable->geometry().right());
    QVERIFY(wnd.ToolBar()->isVisible());
}

void ScrSteps::keyDialog()
{
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("Intro"), {{0, 2000}});
    pScene->SetShortCut(QStringLiteral("F5"));
    // The trigger is copied, changed and written back, so the fields not named here keep their
    // values.
    CMidiTrigger trigger = pScene->MidiTrigger();
    trigger.nType = CMidiTrigger::Controller;
    trigger.ucNumber = 7;
    trigger.ucMin = 10;
    trigger.ucMax = 100;
    pScene->SetMidiTrigger(trigger);
    CSceneKeyDlg dialog(pScene, nullptr);
    QImage shot;
    QRect midi;
    // Registered before Exec, which runs it on the dialog and returns its result. Picture and
    // geometry are taken inside, while the dialog is up.
    ui.prompts.AnswerExec(QString(), [&](QDialog &shown) {
        shot = GdScreenShot(&shown, QStringLiteral("scr_keydlg"));
        midi = dialog.MidiGroup()->geometry();
        return int(QDialog::Rejected);
    });
    QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Rejected));
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.size(), QSize(400, 380));
    // The inset of 4 pixels leaves the group's frame out, so the colours counted come from its
    // contents. An empty group would show just its background.
    QVERIFY(Colours(shot, midi.adjusted(4, 4, -4, -4)) > 2);
}

QTEST_MAIN(ScrSteps)
#include "scr_steps.moc"
