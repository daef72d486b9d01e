/*
 * Drives the DMX levels grid and the dialog around it over a show, and reads the results from
 * their accessors and from the pixels of a grabbed image. The level tests write bytes into the
 * show's output buffers, have the widget copy them with CopyLevels or UpdateLevels, and only then
 * check numbers or paint. init makes a new main window and rig before each test and attaches the
 * window to the show, so a widget made in a test finds a show of its own.
 */
#include <QPointer>
#include <QTest>

#include <memory>

#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/themepalette.h"
#include "enginerig.h"
#include "model/tradtable.h"
#include "recordingmainwindow.h"
#include "views/dmxlevelsdlg.h"
#include "views/dmxlevelswnd.h"

// The DMX levels window: the grid a size gives, the bars the output levels
// make, the universe it follows and how it closes.

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBar(186, 166, 225);
const QColor kLabel(213, 223, 229);

QColor PixelAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

class TestDmxLevels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void bars_data();
    void bars();
    void construction();
    void universeFromTheNextUpdate();
    void escapeCloses();
    void universePastTheShow();

private:
    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CEngineRig> m_pRig;
};

// Language 0 is chosen because the tests compare displayed texts, such as the window title "DMX
// Levels".
void TestDmxLevels::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

void TestDmxLevels::init()
{
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pRig = std::make_unique<CEngineRig>();
    m_pMain->AttachTo(m_pRig->show);
}

// Reverse order of init: the rig and its show go while the main window attached to them still
// exists.
void TestDmxLevels::cleanup()
{
    m_pRig.reset();
    m_pMain.reset();
}

// The expected numbers follow one rule: 32 columns by 16 rows, a cell being (width - 2) / 32 by
// (height - 2) / 16, rounded down. The grid is then 32 cells plus one closing line wide, 16 cells
// plus one high, and the offset is half of what is left over, rounded down.
void TestDmxLevels::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QSize>("grid");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("514 x 322") << QSize(514, 322) << QSize(16, 20) << true << QSize(513, 321) << QPoint(0, 0);
    // One pixel less than the row before: 511 / 32 gives 15, and labels need a cell of 16. The
    // grid shrinks to 15 x 32 + 1 = 481, which leaves 32 pixels, 16 on each side.
    QTest::newRow("513 x 322, too narrow for labels")
        << QSize(513, 322) << QSize(15, 20) << false << QSize(481, 321) << QPoint(16, 0);
    // The same step in height: 319 / 16 gives 19 where labels need 20. Either side being too small
    // drops the labels.
    QTest::newRow("514 x 321, too low for labels")
        << QSize(514, 321) << QSize(16, 19) << false << QSize(513, 305) << QPoint(0, 8);
    // 598 / 32 = 18 and 398 / 16 = 24. The leftovers of 23 and 15 pixels are odd, so the offsets
    // round down to 11 and 7.
    QTest::newRow("600 x 400, centred") << QSize(600, 400) << QSize(18, 24) << true << QSize(577, 385) << QPoint(11, 7);
}

void TestDmxLevels::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QSize, cell);
    QFETCH(bool, labels);
    QFETCH(QSize, grid);
    QFETCH(QPoint, offset);

    CDMXLevelsWnd wnd(0);
    wnd.resize(size);
    wnd.show();
    QCOMPARE(QSize(wnd.CellWidth(), wnd.CellHeight()), cell);
    QCOMPARE(wnd.HasLabels(), labels);
    QCOMPARE(QSize(wnd.GridWidth(), wnd.GridHeight()), grid);
    QCOMPARE(QPoint(wnd.OffsetX(), wnd.OffsetY()), offset);

    // The grid's outer lines, and the label strip of channel 33 (row 2).
    const QImage image = wnd.grab().toImage();
    const QColor line(60, 60, 60);
    QCOMPARE(PixelAt(image, offset.x() + cell.width(), offset.y() + 3), line);
    QCOMPARE(PixelAt(image, offset.x() + 3, offset.y() + cell.height()), line);
    // Two pixels above the line that closes row 2. Without labels this spot belongs to the bar
    // area, which is white because the level is 0.
    QCOMPARE(PixelAt(image, offset.x() + 1, offset.y() + 2 * cell.height() - 2), labels ? kLabel : kWhite);
}

// The expected rows match 1 + (255 - level) x 9 / 255, rounded down. For 128 that is 1 + 1143 /
// 255 = 5, so rows 5 to 9 are filled.
void TestDmxLevels::bars_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("firstBarRow"); // in channel 1's cell; -1 none

    // 514 x 322: usable height 9 from row 1 on; the label strip below.
    QTest::newRow("255 fills the usable height") << 255 << 1;
    QTest::newRow("128 fills the lower half") << 128 << 5;
    // The lowest level above zero must still show: 1 + 2286 / 255 = 9, a bar of a single row.
    QTest::newRow("1 starts 8 pixels down") << 1 << 9;
    QTest::newRow("0 draws nothing") << 0 << -1;
}

void TestDmxLevels::bars()
{
    QFETCH(int, level);
    QFETCH(int, firstBarRow);

    m_pRig->show.OutputBuffer(0)[0] = uchar(level);
    CDMXLevelsWnd wnd(0);
    wnd.resize(514, 322);
    wnd.show();
    // The window paints its own copy of the levels, so the copy has to be taken before the grab.
    wnd.CopyLevels();
    QCOMPARE(int(wnd.Levels()[0]), level);
    const QImage image = wnd.grab().toImage();
    // The cell's outer columns: the level's number stays in the middle.
    for (int x : {1, 15}) {
        for (int y = 1; y <= 9; ++y) {
            // A first row of -1 has to be ruled out first, since every y is greater than it.
            const bool bBar = firstBarRow >= 0 && y >= firstBarRow;
            QCOMPARE(PixelAt(image, x, y), bBar ? kBar : kWhite);
        }
        // Row 12 lies in the label strip, which keeps its colour whatever the level is.
        QCOMPARE(PixelAt(image, x, 12), kLabel);
    }
    // The neighbour stays empty.
    QCOMPARE(PixelAt(image, 17, 9), kWhite);
}

void TestDmxLevels::construction()
{
    CDMXLevelsDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("DMX Levels"));
    // This minimum is narrower than the 514 pixels the grid needs for labels, so the size the
    // dialog opens with has to be larger, as checked below.
    QCOMPARE(dlg.minimumSize(), QSize(450, 300));
    QVERIFY(dlg.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(dlg.palette().color(QPalette::Button), CurrentThemePalette().color(QPalette::Button));
    QVERIFY(dlg.autoFillBackground());
    QCOMPARE(static_cast<IDMXLevelsDlg &>(dlg).Widget(), &dlg);
    QCOMPARE(dlg.LevelsWnd()->Universe(), 0);
    QCOMPARE(dlg.UniverseSelector()->GetSelector()->Count(), m_pRig->show.nUniverses);

    // It opens showing the channel numbers and levels, not bars alone.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.LevelsWnd()->HasLabels());
    QVERIFY(dlg.width() > 450 && dlg.height() > 300);
}

// Choosing a universe changes the number at once, but the copied levels stay those of the old
// universe until the next UpdateLevels. The two buffers differ in channels 0 and 5, so the test
// can tell whose levels are held.
void TestDmxLevels::universeFromTheNextUpdate()
{
    m_pRig->show.OutputBuffer(0)[0] = 255;
    m_pRig->show.OutputBuffer(1)[5] = 77;
    CDMXLevelsDlg dlg;
    dlg.resize(600, 400);
    dlg.show();
    dlg.UpdateLevels();
    QCOMPARE(int(dlg.LevelsWnd()->Levels()[0]), 255);

    // A click on the selector's second button.
    CSelUniverseCtrl *pSelector = dlg.UniverseSelector()->GetSelector();
    QTest::mouseClick(pSelector, Qt::LeftButton, Qt::NoModifier, pSelector->ButtonRect(1).center());
    QCOMPARE(dlg.LevelsWnd()->Universe(), 1);
    QCOMPARE(int(dlg.LevelsWnd()->Levels()[0]), 255);

    dlg.UpdateLevels();
    QCOMPARE(int(dlg.LevelsWnd()->Levels()[0]), 0);
    QCOMPARE(int(dlg.LevelsWnd()->Levels()[5]), 77);
}

void TestDmxLevels::escapeCloses()
{
    // A guarded pointer turns null when the dialog is deleted, which makes a deletion by the
    // dialog itself visible below.
    QPointer<CDMXLevelsDlg> pDlg = new CDMXLevelsDlg;
    pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(pDlg));
    // The count of exactly one below must cover only what happens from here on.
    m_pMain->host.Reset();

    QTest::keyClick(pDlg, Qt::Key_A);
    QVERIFY(pDlg->isVisible());
    QTest::keyClick(pDlg, Qt::Key_Escape);
    // Carries out a pending deleteLater now; otherwise the next check would pass even if closing
    // had scheduled a deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(pDlg);
    QVERIFY(!pDlg->isVisible());
    QCOMPARE(m_pMain->host.Count(QStringLiteral("OnDmxLevelsClosed")), 1);
    delete pDlg;
    // Its owner deleting it tells nothing more.
    QCOMPARE(m_pMain->host.Count(QStringLiteral("OnDmxLevelsClosed")), 1);
}

// The index nUniverses is one past the last universe. Every real universe gets 255 on its first
// channel, so levels taken from any of them would show up as non-zero.
void TestDmxLevels::universePastTheShow()
{
    for (int u = 0; u < m_pRig->show.nUniverses; ++u)
        m_pRig->show.OutputBuffer(u)[0] = 255;
    CDMXLevelsDlg dlg;
    dlg.OnUniverseChanged(m_pRig->show.nUniverses);
    dlg.UpdateLevels();
    for (unsigned char ucLevel : dlg.LevelsWnd()->Levels())
        QCOMPARE(int(ucLevel), 0);
    dlg.resize(600, 400);
    dlg.show();
    CDMXLevelsWnd *pWnd = dlg.LevelsWnd();
    const QImage image = pWnd->grab().toImage();
    // Twelve pixels above the cell's lower line is still in the bar area, just over the label
    // strip, where even a half-height bar would show.
    QCOMPARE(PixelAt(image, pWnd->OffsetX() + 1, pWnd->OffsetY() + pWnd->CellHeight() - 12), kWhite);
}

QTEST_MAIN(TestDmxLevels)
#include "tst_dmxlevels.moc"
