/*
 * Fills a scenes list and a programs list with records that differ in short-cut, fade, loops, jump
 * and live flag, shows both in one window and takes a screenshot of it. The picture is then
 * checked by its colours at chosen points, and the tool bars by their geometry. The records are
 * set up before Fill reads them into the tables, and the window has to be exposed before the shot
 * is taken.
 */
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include "listsrig.h"
#include "model/show/scene.h"
#include "screenshot.h"

class ScrLists : public QObject
{
    Q_OBJECT

private slots:
    void lists();
};

namespace {

// The colour of the screenshot at a point of a table's cell.
QColor CellPixel(const QImage &shot, QWidget *pWindow, const CRecordListWnd *pWnd, int nRow, int nColumn)
{
    const QTableWidget *pTable = pWnd->Table();
    const QRect cell = pTable->visualRect(pTable->model()->index(nRow, nColumn));
    // visualRect gives viewport coordinates, so the point is mapped from the viewport; mapping it
    // from the table would miss the offset of the headers. Three pixels in from the top right
    // corner keeps clear of the cell's border.
    const QPoint pt = pTable->viewport()->mapTo(pWindow, QPoint(cell.right() - 3, cell.top() + 3));
    return shot.pixelColor(pt);
}

} // namespace

void ScrLists::lists()
{
    CListsRig rig;
    const QStringList scenes{"Intro[A]", "Verse", "Chorus[F1]", "Bridge", "Finale"};
    for (int i = 0; i < scenes.size(); ++i) {
        CScene *pScene = rig.Scene(scenes.at(i));
        // Fades run 80, 1080, 2080, 3080, 4080 and loops 0 to 4, so no two rows hold the same
        // values; row 3 alone is not live enabled.
        pScene->SetSceneFade(1000 * i + 80);
        pScene->SetLoops(qint16(i));
        pScene->SetLiveEnabled(i != 3);
    }
    CScene *pJumper = rig.show.scenes.at(1);
    // SetJump takes the three jump values together, so the ones to keep are read and passed back:
    // scene 1 gets a target, scene 2 just the automatic flag.
    pJumper->SetJump(pJumper->AutoJump(), rig.show.scenes.at(3), pJumper->JumpIndex());
    rig.show.scenes.at(2)->SetJump(true, rig.show.scenes.at(2)->JumpTarget(), rig.show.scenes.at(2)->JumpIndex());
    for (const char *pszName : {"Strobe", "Chase[S]", "Sweep"})
        rig.Program(QString::fromLatin1(pszName));
    rig.show.programs.at(2)->SetLiveEnabled(false);

    QWidget *pWindow = rig.pWindow.get();
    auto *pLayout = new QVBoxLayout(pWindow);
    pLayout->addWidget(rig.pScenes);
    pLayout->addWidget(rig.pPrograms);
    pWindow->resize(1280, 800);
    rig.Fill();
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));

    const QImage shot = GdScreenShot(pWindow, QStringLiteral("scr_lists"));
    QVERIFY(!shot.isNull());
    // Row 1 is probed because Fill leaves row 0 selected. The two lists use different row colours.
    QCOMPARE(CellPixel(shot, pWindow, rig.pScenes, 1, CScenesWnd::ColDuration), QColor(180, 180, 255));
    QCOMPARE(CellPixel(shot, pWindow, rig.pPrograms, 1, CProgramsWnd::ColDuration), QColor(180, 255, 180));
    // The casts give both entries one type; without them the braced list has no common element
    // type to deduce.
    for (const CRecordListWnd *pWnd :
         {static_cast<CRecordListWnd *>(rig.pScenes), static_cast<CRecordListWnd *>(rig.pPrograms)}) {
        const QRect table = pWnd->Table()->geometry();
        const QRect bar = pWnd->ToolBar()->geometry();
        QVERIFY(bar.left() >= table.right());
        QVERIFY(bar.height() > 6 * 32);
        // The Add icon is drawn: its area is not one colour.
        const QRect addRect = pWnd->ToolBar()->actionGeometry(pWnd->ToolAction(CRecordListWnd::ActAdd));
        // actionGeometry is relative to the tool bar, while the screenshot starts at the window's
        // corner.
        const QPoint topLeft = pWnd->ToolBar()->mapTo(pWindow, addRect.topLeft());
        const QImage add = shot.copy(QRect(topLeft, addRect.size()));
        QSet<QRgb> colours;
        for (int y = 0; y < add.height(); ++y)
            for (int x = 0; x < add.width(); ++x)
                colours.insert(add.pixel(x, y));
        QVERIFY(colours.size() > 5);
    }
}

QTEST_MAIN(ScrLists)
#include "scr_lists.moc"
