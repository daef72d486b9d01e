#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <memory>

#include "widgets/gdslider.h"
#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "profilebuilder.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "views/2dfixturewnd.h"
#include "views/matrixdlg.h"
#include "views/matrixwnd.h"

// The matrix editor dialog: its dimension fields against the fixture limit,
// the Remove action, its size and place on the main window's screen, and
// the play controls, read back from the widgets, the grid and the show's
// output buffers.

namespace {

using Ints = QList<int>;

// Walks the grid in slot order and skips empty cells, so comparing the result with Range(1, n)
// proves that the numbers have no gap and also rise from slot to slot.
Ints PlacedNumbers(const CMatrixWnd &grid)
{
    Ints numbers;
    for (int i = 0; i < grid.SlotCount(); ++i) {
        if (grid.IsPlaced(i))
            numbers.append(grid.Number(i));
    }
    return numbers;
}

// Both ends are included: Range(1, 3) gives 1, 2, 3. A last number below the first gives an empty
// list.
Ints Range(int nFirst, int nLast)
{
    Ints range;
    for (int n = nFirst; n <= nLast; ++n)
        range.append(n);
    return range;
}

} // namespace

class TestMatrixEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dimensionsKeepTheLimit();
    void universeNoticeBeforeTheMatrixIsMade_data();
    void universeNoticeBeforeTheMatrixIsMade();
    void removeFollowsModeAndSelection();
    void sizeAndPlaceOnTheScreen();
    void fixturePreviewSize();
    void previewShowsTheMatrix_data();
    void previewShowsTheMatrix();
    void previewFollowsTheDimensions();
    void playControls();

private:
    std::unique_ptr<CProfile> m_pProfile;
    std::unique_ptr<CRecordingMainWindow> m_pMain;
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    // The dialog's constructor is not passed this show, yet playControls() reads the playback from
    // its buffers.
    CShow m_show;
};

void TestMatrixEditor::init()
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    // The literal captions compared later, such as "Following addresses", depend on this language.
    SetLanguage(0);
    m_show.Clear();
    m_show.AllocUniverses(CShow::kDefaultUniverseCount);
    m_pMain = std::make_unique<CRecordingMainWindow>();
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    // Four channels a fixture; the channel sums in the universe and play tests rest on this.
    m_pProfile = CProfileBuilder::FromLayout(QStringLiteral("7 7 7 7"));
}

void TestMatrixEditor::cleanup()
{
    m_pPrompts.reset();
    m_pMain.reset();
    m_pProfile.reset();
}

void TestMatrixEditor::universeNoticeBeforeTheMatrixIsMade_data()
{
    // Four channels a fixture: 128 fill a universe of 512 from channel 1.
    QTest::addColumn<int>("nFirstChannel");
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<int>("nOutside");
    QTest::newRow("fits") << 0 << 10 << 10 << 0;
    QTest::newRow("fills the universe exactly") << 0 << 16 << 8 << 0;
    // 50 x 10 = 500 fixtures, of which 128 fit, so 372 lie outside.
    QTest::newRow("50 x 10 spills") << 0 << 50 << 10 << 372;
    // The first channel counts from 0: 512 - 400 = 112 channels hold 28 fixtures, and 8 x 4 = 32
    // leaves 4 outside.
    QTest::newRow("late start spills") << 400 << 8 << 4 << 4;
}

void TestMatrixEditor::universeNoticeBeforeTheMatrixIsMade()
{
    QFETCH(int, nFirstChannel);
    QFETCH(int, nWidth);
    QFETCH(int, nHeight);
    QFETCH(int, nOutside);
    // The limit of 600 is above the largest row's 500 fixtures, so the dimension fields do not cut
    // each other down here.
    CMatrixDlg dlg(m_pProfile.get(), 2, nFirstChannel, 1, 1, 600);
    dlg.WidthBox()->setValue(nWidth);
    dlg.HeightBox()->setValue(nHeight);
    int nCounted = 0;
    // The matrix starts in universe 2; the comparison adds 1 for each cell that landed in another
    // one.
    for (int i = 0; i < dlg.Grid()->SlotCount(); ++i)
        nCounted += dlg.GetCellUniverse(i) != 2;
    QCOMPARE(nCounted, nOutside);
    // The dialog is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the notice would appear with its dialog.
    QCOMPARE(dlg.UniverseNotice()->isVisibleTo(&dlg), nOutside > 0);
    // Universe index 2 is shown to the user as 3, counted from 1.
    const QString strText = nOutside > 0 ? GetTradString(kTextMatrixPastUniverse).arg(3).arg(nOutside) : QString();
    QCOMPARE(dlg.UniverseNotice()->text(), strText);
    // Back inside the universe, the notice goes.
    dlg.HeightBox()->setValue(1);
    dlg.WidthBox()->setValue(1);
    QVERIFY(!dlg.UniverseNotice()->isVisibleTo(&dlg));
}

void TestMatrixEditor::dimensionsKeepTheLimit()
{
    CMatrixDlg dlg(m_pProfile.get(), 0, 0, 4, 4, 20);
    QCOMPARE(dlg.WidthBox()->value(), 4);
    QCOMPARE(dlg.HeightBox()->value(), 4);
    QCOMPARE(dlg.WidthBox()->maximum(), 20);
    QCOMPARE(dlg.HeightBox()->maximum(), 20);
    QCOMPARE(dlg.WidthBox()->minimum(), 1);

    dlg.WidthBox()->setValue(6);
    // 6 x 4 = 24 would pass the limit of 20, so the height drops to 3, which gives 18 fixtures.
    QCOMPARE(dlg.HeightBox()->value(), 3);
    QCOMPARE(dlg.Grid()->GridWidth(), 6);
    QCOMPARE(dlg.Grid()->GridHeight(), 3);
    QCOMPARE(PlacedNumbers(*dlg.Grid()), Range(1, 18));

    dlg.SelectMode();
    dlg.Grid()->SetSelection({0, 1});
    dlg.OnMatrixSelChanged();
    dlg.Remove();
    // Each removed cell raises the field's maximum by one: 20 + 2 = 22.
    QCOMPARE(dlg.WidthBox()->maximum(), 22);
    QCOMPARE(dlg.HeightBox()->maximum(), 22);
    // The two holes do not count against the limit: 6 x 4 - 2 = 22 > 20,
    // so the width gives way.
    dlg.HeightBox()->setValue(4);
    // 5 x 4 = 20 is back within the limit even if no hole is left.
    QCOMPARE(dlg.WidthBox()->value(), 5);
    QVERIFY(dlg.Grid()->GridWidth() * dlg.Grid()->GridHeight() - dlg.Grid()->CountEmptyCells() <= 20);
    QCOMPARE(PlacedNumbers(*dlg.Grid()), Range(1, dlg.Grid()->CountPlacedCells()));
}

void TestMatrixEditor::removeFollowsModeAndSelection()
{
    CMatrixDlg dlg(m_pProfile.get(), 0, 0, 3, 3, 9);
    QVERIFY(!dlg.RemoveAction()->isEnabled());
    dlg.SelectMode();
    QVERIFY(dlg.ModeAction(2)->isChecked());
    QVERIFY(!dlg.ModeAction(0)->isChecked());
    QTest::mouseClick(dlg.Grid(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QVERIFY(dlg.RemoveAction()->isEnabled());
    dlg.AddRemoveMode();
    QVERIFY(!dlg.RemoveAction()->isEnabled());
    QVERIFY(dlg.Grid()->Selection().isEmpty());
    QCOMPARE(dlg.Grid()->Mode(), 1);

    // The order buttons follow the check box.
    QVERIFY(dlg.FollowingBox()->isChecked());
    QCOMPARE(dlg.FollowingBox()->text(), QStringLiteral("Following addresses"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Matrix"));
    dlg.V1();
    // Numbering down the columns of a 3 x 3 grid gives the first column 1 to 3, so slot 1, the top
    // of the second column, gets 4. Along the rows it gets 2.
    QCOMPARE(dlg.Grid()->Number(1), 4);
    dlg.H1();
    QCOMPARE(dlg.Grid()->Number(1), 2);
}

void TestMatrixEditor::sizeAndPlaceOnTheScreen()
{
    // An origin away from 0, 0 makes a dialog that is centred without the screen's offset fail the
    // position check.
    m_pMain->rcDialogArea = QRect(1280, 100, 900, 700);
    CMatrixDlg dlg(m_pProfile.get(), 0, 0, 40, 40, 1600);
    dlg.show();
    QCoreApplication::processEvents();
    QVERIFY(dlg.GridArea()->width() <= 900 - 200);
    QVERIFY(dlg.GridArea()->height() <= 700 - 300);
    // The grid keeps at least 30 pixels a cell, 1200 in all, while its area is held to 700, so the
    // area has to scroll.
    QVERIFY(dlg.Grid()->width() >= 40 * 30);
    QCOMPARE(dlg.pos(), QPoint(1280 + (900 - dlg.width()) / 2, 100 + (700 - dlg.height()) / 2));
}

void TestMatrixEditor::fixturePreviewSize()
{
    C2DFixtureWnd wnd(m_pProfile.get());
    QCOMPARE(wnd.size(), QSize(31, 39));
}

void TestMatrixEditor::previewShowsTheMatrix_data()
{
    QTest::addColumn<int>("nColumns");
    QTest::addColumn<int>("nRows");
    QTest::newRow("one fixture") << 1 << 1;
    QTest::newRow("4 x 3") << 4 << 3;
    QTest::newRow("4 x 2") << 4 << 2;
    QTest::newRow("1 x 4") << 1 << 4;
}

// Every fixture of the matrix has its own picture, apart from its
// neighbours, and nothing is drawn past the last column or row.
void TestMatrixEditor::previewShowsTheMatrix()
{
    QFETCH(int, nColumns);
    QFETCH(int, nRows);
    C2DFixtureWnd wnd(m_pProfile.get());
    const QSize one = wnd.size();
    wnd.SetMatrixSize(nColumns, nRows);
    QCOMPARE(wnd.Scale(), 1.0);
    // The picture of one fixture is 1 pixel wider and 9 taller than its cell. These extras count
    // once for the whole matrix, not per fixture: 31 x 39 gives a cell of 30 x 30.
    const int nCellWidth = one.width() - 1;
    const int nCellHeight = one.height() - 9;
    const int nPitchX = nCellWidth + C2DFixtureWnd::kGap;
    const int nPitchY = nCellHeight + C2DFixtureWnd::kGap;
    QCOMPARE(wnd.size(),
             QSize(nColumns * nPitchX - C2DFixtureWnd::kGap + 1, nRows * nPitchY - C2DFixtureWnd::kGap + 9));
    const QImage image = wnd.grab().toImage();
    // The bottom left pixel lies in the strip below the last row of cells, so it serves as the
    // background colour.
    const QRgb background = image.pixel(0, image.height() - 1);
    const auto inkIn = [&](const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) != background ? 1 : 0;
        }
        return n;
    };
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
            const QRect cell(c * nPitchX, r * nPitchY, nCellWidth, nCellHeight);
            // More ink than one line across the cell, so a single stray line does not pass as a
            // fixture.
            QVERIFY2(inkIn(cell) > nCellWidth, qPrintable(QStringLiteral("fixture %1, %2").arg(c).arg(r)));
            // QRect::right() is the last column inside the cell, so + 2 leaves out the pixel next
            // to it and samples the gap. The last column has no neighbour to be parted from.
            if (c + 1 < nColumns)
                QCOMPARE(inkIn(QRect(cell.right() + 2, cell.top(), 1, nCellHeight)), 0);
            if (r + 1 < nRows)
                QCOMPARE(inkIn(QRect(cell.left(), cell.bottom() + 2, nCellWidth, 1)), 0);
        }
    }
}

// The dimension fields reshape the preview; a large matrix is scaled down
// to keep the dialog's size.
void TestMatrixEditor::previewFollowsTheDimensions()
{
    CMatrixDlg dlg(m_pProfile.get(), 0, 0, 2, 2, 1600);
    QCOMPARE(dlg.FixturePicture()->Columns(), 2);
    QCOMPARE(dlg.FixturePicture()->Rows(), 2);
    dlg.WidthBox()->setValue(5);
    dlg.HeightBox()->setValue(3);
    QCOMPARE(dlg.FixturePicture()->Columns(), 5);
    QCOMPARE(dlg.FixturePicture()->Rows(), 3);
    dlg.WidthBox()->setValue(40);
    dlg.HeightBox()->setValue(30);
    QCOMPARE(dlg.FixturePicture()->Columns(), 40);
    QCOMPARE(dlg.FixturePicture()->Rows(), 30);
    QVERIFY(dlg.FixturePicture()->Scale() < 1.0);
    // The 1 and 9 extra pixels come on top of the scaled cells, as they do at full size.
    QVERIFY(dlg.FixturePicture()->width() <= C2DFixtureWnd::kMaxSide + 1);
    QVERIFY(dlg.FixturePicture()->height() <= C2DFixtureWnd::kMaxSide + 9);
}

void TestMatrixEditor::playControls()
{
    CMatrixDlg dlg(m_pProfile.get(), 0, 0, 3, 1, 3);
    CMatrixWnd &grid = *dlg.Grid();
    // The play order differs from the slot order: numbers 1, 2, 3 sit in slots 1, 2, 0 and on
    // channels 0, 4, 8.
    grid.SetCell(0, 3, 8, 0);
    grid.SetCell(1, 1, 0, 0);
    grid.SetCell(2, 2, 4, 0);
    dlg.Play();
    QVERIFY(grid.IsPlaying());
    QVERIFY(!dlg.WidthBox()->isEnabled());
    QVERIFY(!dlg.HeightBox()->isEnabled());
    QVERIFY(!dlg.ModeAction(0)->isEnabled());
    QVERIFY(dlg.PlaySlider()->isEnabled());
    QCOMPARE(dlg.PlaySlider()->maximum(), 2);

    // Play starts at position 0, so the first tick moves to 1, which is fixture number 2. After
    // the last position it wraps to 0.
    const Ints slider{1, 2, 0, 1};
    const Ints lit{4, 8, 0, 4}; // right, left, middle, right
    for (int k = 0; k < 4; ++k) {
        dlg.OnTimer();
        QCOMPARE(dlg.PlaySlider()->value(), slider.at(k));
        QCOMPARE(int(m_show.OutputBuffer(0)[lit.at(k)]), 255);
        // The fixture next in order must be dark, with % 12 wrapping over three fixtures of four
        // channels. On the third tick this is channel 4, lit on the first, so old levels must have
        // been cleared.
        QCOMPARE(int(m_show.OutputBuffer(0)[(lit.at(k) + 4) % 12]), 0);
    }
    // Holding the slider pauses the stepping.
    dlg.PlaySlider()->setSliderDown(true);
    dlg.OnTimer();
    QCOMPARE(dlg.PlaySlider()->value(), 1);
    // Position 1 is number 2, which sits in slot 2. Moving the slider to position 2 selects number
    // 3, in slot 0.
    QCOMPARE(grid.CurrentPlaySlot(), 2);
    dlg.OnSliderMoved(2);
    QCOMPARE(grid.CurrentPlaySlot(), 0);
    dlg.PlaySlider()->setSliderDown(false);

    // Stop keeps the buffers and gives the controls back.
    dlg.Play();
    QVERIFY(!grid.IsPlaying());
    // Channel 8 belongs to slot 0, the one chosen last with the slider.
    QCOMPARE(int(m_show.OutputBuffer(0)[8]), 255);
    QVERIFY(dlg.WidthBox()->isEnabled());
    QVERIFY(!dlg.PlaySlider()->isEnabled());
    QCOMPARE(dlg.PlaySlider()->value(), 0);
}

// Supplies a main() with the QApplication that widgets need.
QTEST_MAIN(TestMatrixEditor)
#include "tst_matrixeditor.moc"
