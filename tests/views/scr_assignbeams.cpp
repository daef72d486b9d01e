#include <QTest>

#include "model/profile/profile.h"
#include "model/tradtable.h"
#include "profilebuilder.h"
#include "screenshot.h"
#include "views/assignbeamdlg.h"

// The assign-beams dialog on a real screen: an eight-cell bar with one
// colour for all cells (ticked on "All") and a dimmer per cell, each
// ticked on its own beam, and one click that adds beam 8 to the first
// dimmer.

class ScrAssignBeams : public QObject
{
    Q_OBJECT

private slots:
    void assignBeams();
};

void ScrAssignBeams::assignBeams()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    QString strLayout = QStringLiteral("beams=8 25 26 27");
    for (int k = 0; k < 8; ++k)
        strLayout += QStringLiteral(" 7@%1").arg(k);
    auto pProfile = CProfileBuilder::FromLayout(strLayout);

    CAssignBeamDlg dialog(pProfile.get());
    dialog.move(0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CAssignBeamWnd *pGrid = dialog.Grid();
    QTest::mouseClick(pGrid, Qt::LeftButton, Qt::NoModifier, pGrid->CellRect(3, 8).center());
    QCOMPARE(pProfile->modes[0][3]->baBeams, QByteArray("\x00\x07", 2));

    const QImage shot = GdScreenShot(&dialog, QStringLiteral("assign-beams"));
    QVERIFY(!shot.isNull());
    // A tick is green; an empty cell keeps the grid's grey.
    auto ticked = [&](int r, int j) {
        const QRect cell = pGrid->CellRect(r, j).translated(pGrid->mapTo(&dialog, QPoint(0, 0)));
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
                const QColor c(shot.pixel(x, y));
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                    return true;
            }
        return false;
    };
    QVERIFY(ticked(0, 0));
    QVERIFY(!ticked(0, 1));
    QVERIFY(ticked(3, 1));
    QVERIFY(ticked(3, 8));
    QVERIFY(!ticked(3, 0));
    QVERIFY(ticked(10, 8));
    QVERIFY(!ticked(10, 1));
    const QPoint header = pGrid->mapTo(&dialog, QPoint(200, 3));
    QCOMPARE(QColor(shot.pixel(header)), QColor(219, 219, 232));
}

QTEST_MAIN(ScrAssignBeams)
#include "scr_assignbeams.moc"
