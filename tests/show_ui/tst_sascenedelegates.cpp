/*
 * Tests the delegates that paint a scene table, at three levels: the mark pictures load from the
 * resources, the layout function returns the expected marks and text boxes, and a shown table has
 * the expected pixels. STable holds no scene data; colours and marks come from the show inside
 * CShowUiRig, so a test fills that show before it grabs the table. The painting tests reuse
 * offsets that the layout rows spell out, so a change of layout touches both.
 */
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>
#include <QtTest>

#include "model/show/scene.h"
#include "model/show/show.h"
#include "show_ui/sascenedelegates.h"
#include "showuirig.h"

namespace {

// An entry as text: "<picture index>@x,y" or "'<text>'@left,top-right,bottom".
QStringList Describe(const QList<SSaRowEntry> &entries)
{
    QStringList lines;
    for (const SSaRowEntry &e : entries) {
        // An entry is a picture or a text, told apart by nPicture alone. Right and bottom are
        // QRect's inclusive edges: a box 300 wide at 30 ends at 329.
        if (e.nPicture != SSaRowEntry::NoPicture)
            lines << QStringLiteral("%1@%2,%3").arg(e.nPicture).arg(e.ptPicture.x()).arg(e.ptPicture.y());
        else
            lines << QStringLiteral("'%1'@%2,%3-%4,%5")
                         .arg(e.strText)
                         .arg(e.rcText.left())
                         .arg(e.rcText.top())
                         .arg(e.rcText.right())
                         .arg(e.rcText.bottom());
    }
    return lines;
}

// The stand-alone table: the colour delegate on columns 0 and 1, the
// properties delegate on column 2 (300 pixels wide).
struct STable
{
    explicit STable(bool bMemory, int nRows)
    {
        table.setColumnCount(3);
        table.setRowCount(nRows);
        table.setColumnWidth(0, 60);
        table.setColumnWidth(1, 60);
        table.setColumnWidth(2, 300);
        // Without the row header the cells start at the left, and 60 + 60 + 300 = 420 pixels fit
        // into the 460 set below without scrolling.
        table.verticalHeader()->hide();
        table.verticalHeader()->setDefaultSectionSize(20);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        QPalette palette = table.palette();
        // Both groups, so the highlight does not depend on whether the test window is the active
        // one.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Highlight, kHighlight);
        table.setPalette(palette);
        if (bMemory) {
            colour = new CSaMemSceneColorDelegate(&table);
            properties = new CSaMemScenePropertiesDelegate(&table);
        } else {
            colour = new CSaNoMemSceneColorDelegate(&table);
            properties = new CSaNoMemScenePropertiesDelegate(&table);
        }
        table.setItemDelegateForColumn(0, colour);
        table.setItemDelegateForColumn(1, colour);
        table.setItemDelegateForColumn(2, properties);
        // Columns 1 and 2 get no item, yet the view still has the delegate paint their cells.
        for (int r = 0; r < nRows; ++r)
            table.setItem(r, 0, new QTableWidgetItem());
        table.resize(460, 20 * nRows + 40);
    }
    // Cell rectangle in the grab's coordinates.
    QRect Cell(int nRow, int nColumn) const
    {
        // visualRect counts from the viewport, while a grab also holds the column header and the
        // frame.
        return table.visualRect(table.model()->index(nRow, nColumn)).translated(table.viewport()->pos());
    }
    QImage Grab() { return table.grab().toImage(); }

    static inline const QColor kHighlight{10, 20, 200};
    QTableWidget table;
    QStyledItemDelegate *colour = nullptr;
    QStyledItemDelegate *properties = nullptr;
};

// Pixels of a rectangle that differ from a colour.
int CountOther(const QImage &image, const QRect &rect, const QColor &colour)
{
    // Both edges are inclusive: 16 by 16 visits 256 pixels. rgb() ignores alpha.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).rgb() != colour.rgb())
                ++n;
    return n;
}

} // namespace

class TestSaSceneDelegates : public QObject
{
    Q_OBJECT

private slots:
    void marksLoad_data();
    void marksLoad();
    void layout_data();
    void layout();
    void paintsRows_data();
    void paintsRows();
    void selectedRowIsHighlighted();
};

void TestSaSceneDelegates::marksLoad_data()
{
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QSize>("size");
    for (const char *icon : {"AddStep", "DelStep", "Time"})
        QTest::newRow(icon) << QStringLiteral(":/GDProject/Images/Icons/%1.png").arg(QLatin1String(icon))
                            << QSize(32, 32);
    for (const char *mark : {"Live/Fade", "Live/Loop", "Live/Jump", "StandAlone/SmallButton", "StandAlone/Remote",
                             "StandAlone/Contact", "StandAlone/DmxIn", "StandAlone/Repeat", "StandAlone/Clock"})
        QTest::newRow(mark) << QStringLiteral(":/GDProject/Images/%1.png").arg(QLatin1String(mark)) << QSize(16, 16);
    for (const char *mark : {"Live/FadeLive", "Live/LoopLive", "Live/JumpLive", "StandAlone/SmallButtonLive",
                             "StandAlone/RemoteLive", "StandAlone/ContactLive"})
        QTest::newRow(mark) << QStringLiteral(":/GDProject/Images/%1.png").arg(QLatin1String(mark)) << QSize(16, 16);
}

void TestSaSceneDelegates::marksLoad()
{
    QFETCH(QString, strPath);
    QFETCH(QSize, size);
    const QImage image(strPath);
    // Checked first, so a missing resource is reported by its path and not as a size of 0 by 0.
    QVERIFY2(!image.isNull(), qPrintable(strPath));
    QCOMPARE(image.size(), size);
    // Something is drawn, and not everywhere.
    int nOpaque = 0;
    // Counts pixels that are more than half opaque. A 16 by 16 mark passes with 11 to 255 of them,
    // so an empty picture fails and so does a filled square.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nOpaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    QVERIFY(nOpaque > 10);
    QVERIFY(nOpaque < image.width() * image.height());
}

void TestSaSceneDelegates::layout_data()
{
    QTest::addColumn<int>("nLoops");
    QTest::addColumn<bool>("bJump");
    QTest::addColumn<int>("nTriggers"); // bits: button, remote, contact, DMX in, repeat, start date
    QTest::addColumn<QStringList>("entries");

    // A 300-pixel row from L = 10, top 5: R = 309, text boxes 6 to 25.
    const QStringList head{QStringLiteral("0@14,6"), QStringLiteral("'00:01:500'@30,6-329,25"),
                           QStringLiteral("1@84,6")};
    // With L = 10 the fade mark stands at L + 4, its time at L + 20, the loop mark at L + 74 and
    // the loop count at L + 90. Text boxes keep the full width of 300, so they end past the row:
    // 100 + 299 = 399. Zero loops reads 'oo'.
    QTest::newRow("always loop, nothing set")
        << 0 << false << 0 << (head + QStringList{QStringLiteral("'oo'@100,6-399,25")});
    QTest::newRow("three loops with a jump")
        << 3 << true << 0 << (head + QStringList{QStringLiteral("'3'@100,6-399,25"), QStringLiteral("2@120,6")});
    // 0x3f sets all six bits. The trigger marks are placed from the right edge: R - 118 = 191 for
    // the button, then one every 20 pixels up to R - 18 = 291.
    QTest::newRow("every trigger") << 1 << false << 0x3f
                                   << (head + QStringList{QStringLiteral("'1'@100,6-399,25"), QStringLiteral("3@191,6"),
                                                          QStringLiteral("4@211,6"), QStringLiteral("5@231,6"),
                                                          QStringLiteral("6@251,6"), QStringLiteral("7@271,6"),
                                                          QStringLiteral("8@291,6")});
    // Triggers that are not set leave a gap; the others do not move up.
    QTest::newRow("contact and clock keep their places")
        << 0 << false << (0x04 | 0x20)
        << (head +
            QStringList{QStringLiteral("'oo'@100,6-399,25"), QStringLiteral("5@231,6"), QStringLiteral("8@291,6")});
}

void TestSaSceneDelegates::layout()
{
    QFETCH(int, nLoops);
    QFETCH(bool, bJump);
    QFETCH(int, nTriggers);
    QFETCH(QStringList, entries);

    CScene scene(QStringLiteral("S"), false);
    scene.SetSceneFade(1500);
    scene.SetLoops(qint16(nLoops));
    scene.SetJump(bJump, scene.JumpTarget(), scene.JumpIndex());
    CSceneTrigger &t = scene.trigger;
    // Button and contact use -1 for "not set", remote and DMX channel use 0. Setting the button to
    // 0 proves that 0 counts as a button.
    t.nButton = (nTriggers & 0x01) ? 0 : -1;
    t.ucRemote = (nTriggers & 0x02) ? 1 : 0;
    t.nContact = (nTriggers & 0x04) ? 0 : -1;
    t.ucDmxInChannel = (nTriggers & 0x08) ? 12 : 0;
    t.bRepeat = nTriggers & 0x10;
    t.bStartEnabled = nTriggers & 0x20;
    QCOMPARE(Describe(SaScenePropertiesLayout(QRect(10, 5, 300, 20), scene)), entries);
}

void TestSaSceneDelegates::paintsRows_data()
{
    QTest::addColumn<bool>("bMemory");
    QTest::newRow("memory table") << true;
    QTest::newRow("other table") << false;
}

void TestSaSceneDelegates::paintsRows()
{
    QFETCH(bool, bMemory);
    CShowUiRig ui;
    // Scenes without steps and of the other kind are not rows of the table.
    ui.Scene(QStringLiteral("empty"));
    // The show holds empty, first, other kind and second, in this order. The table must skip two
    // of them, which puts first in row 0 and second in row 1.
    CScene *pFirst = ui.Scene(QStringLiteral("first"), {{0, 1000}});
    ui.Scene(QStringLiteral("other kind"), {{0, 1000}})->SetInMemory(!bMemory);
    CScene *pSecond = ui.Scene(QStringLiteral("second"), {{0, 1000}});
    pFirst->SetInMemory(bMemory);
    pSecond->SetInMemory(bMemory);
    pSecond->SetLoops(3);
    pSecond->trigger.nButton = 2;

    // One row more than there are matching scenes, to see how an unused row is painted.
    STable t(bMemory, 3);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    const QImage image = t.Grab();
    const QColor none = ui.Show().GetSceneColor(nullptr);
    for (int nRow = 0; nRow < 2; ++nRow) {
        const QColor colour = ui.Show().GetSceneColor(nRow == 0 ? pFirst : pSecond);
        // Two pixels off each side keep the grid lines out of the count.
        const QRect colourCell = t.Cell(nRow, 1).adjusted(2, 2, -2, -2);
        QCOMPARE(CountOther(image, colourCell, colour), 0);
        // The check at left + 140 hits free background: the jump mark's place ends at left + 125
        // and the trigger marks start near left + 180.
        const QRect properties = t.Cell(nRow, 2);
        // The marks and texts lie on the scene colour.
        QCOMPARE(image.pixelColor(properties.left() + 140, properties.center().y()), colour);
        QVERIFY(CountOther(image, QRect(properties.left() + 4, properties.top() + 1, 16, 16), colour) > 10);
        QVERIFY(CountOther(image, QRect(properties.left() + 90, properties.top() + 1, 16, 18), colour) > 0);
    }
    // The button mark only where a button is set.
    const QRect first = t.Cell(0, 2);
    const QRect second = t.Cell(1, 2);
    const QColor firstColour = ui.Show().GetSceneColor(pFirst);
    const QColor secondColour = ui.Show().GetSceneColor(pSecond);
    // right - 118 is the button's place from layout_data; the first scene has no button, the
    // second has button 2.
    QCOMPARE(CountOther(image, QRect(first.right() - 118, first.top() + 1, 16, 16), firstColour), 0);
    QVERIFY(CountOther(image, QRect(second.right() - 118, second.top() + 1, 16, 16), secondColour) > 10);
    // Past the last scene of the table: the first palette colour, nothing on it.
    for (int nColumn = 0; nColumn < 3; ++nColumn)
        QCOMPARE(CountOther(image, t.Cell(2, nColumn).adjusted(1, 1, -1, -1), none), 0);
}

void TestSaSceneDelegates::selectedRowIsHighlighted()
{
    CShowUiRig ui;
    CScene *pScene = ui.Scene(QStringLiteral("first"), {{0, 1000}});
    // The memory delegates used below list memory scenes, so the scene has to be one.
    pScene->SetInMemory(true);
    STable t(true, 2);
    t.table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.table));
    t.table.selectRow(0);
    // grab() paints at once, so the selection shows without waiting for a repaint.
    const QImage image = t.Grab();
    const QRect properties = t.Cell(0, 2);
    QCOMPARE(image.pixelColor(properties.left() + 140, properties.center().y()), STable::kHighlight);
    // The marks are drawn on the highlight the same way.
    QVERIFY(CountOther(image, QRect(properties.left() + 4, properties.top() + 1, 16, 16), STable::kHighlight) > 10);
    // If the scene colour equalled the highlight, the checks above would prove nothing.
    QVERIFY(image.pixelColor(properties.left() + 140, properties.center().y()) != ui.Show().GetSceneColor(pScene));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestSaSceneDelegates)
#include "tst_sascenedelegates.moc"
