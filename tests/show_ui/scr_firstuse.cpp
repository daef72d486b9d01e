// screen size: 1600x1000
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include "listsrig.h"
#include "liveboardrig.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "screenshot.h"
#include "show_ui/livecontrols.h"
#include "textfit.h"
#include "widgets/sliderctrl.h"

// First use on a bare 1600 x 1000 screen: no window manager maximises the
// live board, so it must take the screen by itself; the windowed board
// keeps its masters usable; no text of the board or of the scenes list is
// cut, in English, German and Japanese.
class ScrFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(0); }

    void boardFillsTheScreen()
    {
        CLiveBoardRig rig;
        rig.live.Scene(QStringLiteral("Opening"));
        rig.live.Scene(QStringLiteral("Finale"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(area.size(), QSize(1600, 1000));
        // The main window's screen, as the real main window reports it.
        rig.live.main.rcDialogArea = area;
        CLiveWnd &board = rig.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QTest::qWait(200);
        QCOMPARE(board.geometry(), area);
        // Still asking to be maximised, for a window manager that comes.
        QVERIFY(board.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(!GdScreenShot(&board, QStringLiteral("firstuse_board")).isNull());

        // Windowed, half the screen: the masters keep their sliders' full
        // length instead of a bare handle.
        board.MaximizeButton()->click();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QTest::qWait(200);
        // Half the screen, or taller where the colour part needs it.
        QCOMPARE(board.width(), CLiveWnd::HalfDesktopRect(area).width());
        QVERIFY(board.height() >= CLiveWnd::HalfDesktopRect(area).height());
        for (CMasterWnd *pMaster :
             {static_cast<CMasterWnd *>(board.DimmerPart()), static_cast<CMasterWnd *>(board.SpeedPart())}) {
            const QWidget *pSlider = pMaster->Slider();
            QVERIFY2(pSlider->height() >= pSlider->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 < %2").arg(pSlider->height()).arg(pSlider->sizeHint().height())));
        }
        QVERIFY(!board.MinimizeButton()->toolTip().isEmpty() || !board.MinimizeButton()->isVisible());
        QVERIFY(!board.MaximizeButton()->toolTip().isEmpty());
        QVERIFY(!GdScreenShot(&board, QStringLiteral("firstuse_board_windowed")).isNull());
    }

    void boardTexts_data()
    {
        QTest::addColumn<int>("nLanguage");
        QTest::newRow("English") << 0;
        QTest::newRow("German") << 2;
        QTest::newRow("Japanese") << 11;
    }

    void boardTexts()
    {
        QFETCH(int, nLanguage);
        CLiveBoardRig rig;
        rig.live.Scene(QStringLiteral("Opening"));
        rig.live.main.rcDialogArea = QGuiApplication::primaryScreen()->availableGeometry();
        SetLanguage(nLanguage);
        CLiveWnd &board = rig.Open();
        board.Retranslate();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QTest::qWait(100);
        const QStringList cut = CutTexts(&board);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // A duration with milliseconds is shown whole in the scenes list.
    void durationColumn_data() { boardTexts_data(); }

    void durationColumn()
    {
        QFETCH(int, nLanguage);
        CListsRig rig;
        SetLanguage(nLanguage);
        rig.pScenes->Retranslate();
        CScene *pScene = rig.Scene(QStringLiteral("Verse"));
        rig.engine.Step(pScene, 0, 7250);
        CScene *pLong = rig.Scene(QStringLiteral("Long"));
        rig.engine.Step(pLong, 0, 3600000 + 120000 + 3456);
        auto *pLayout = new QVBoxLayout(rig.pWindow.get());
        pLayout->addWidget(rig.pScenes);
        rig.pPrograms->hide();
        rig.Fill();
        rig.pWindow->resize(900, 400);
        rig.pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.pWindow.get()));
        const QTableWidget *pTable = rig.pScenes->Table();
        const QFontMetrics metrics(pTable->font());
        const int nWidth = pTable->columnWidth(CScenesWnd::ColDuration);
        QCOMPARE(pTable->rowCount(), 2);
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
            const QString strText = pTable->item(nRow, CScenesWnd::ColDuration)->text();
            QVERIFY2(strText.contains(QLatin1Char('s')), qPrintable(strText));
            QVERIFY2(metrics.horizontalAdvance(strText) + 6 <= nWidth,
                     qPrintable(QStringLiteral("%1 in %2").arg(strText).arg(nWidth)));
        }
        QVERIFY(!GdScreenShot(rig.pWindow.get(), QStringLiteral("firstuse_scenes_%1").arg(QTest::currentDataTag()))
                     .isNull());
    }
};

QTEST_MAIN(ScrFirstUse)
#include "scr_firstuse.moc"
