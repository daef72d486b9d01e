/*
 * Checks small widgets and helpers by their exact sizes, signals, texts and painted pixels. The
 * delegate tests share one path: PaintItem renders a single item into an image without any window,
 * and the tests then look for the frame colour or the highlight colour in it. The selector and
 * scroll area tests rest on a button height of 22 pixels. The last test installs a global settings
 * object and has to take it away again, while the other tests keep their state local.
 */
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/gdlistitemdelegate.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"
#include "widgets/themepalette.h"
#include "widgets/timewidget.h"
#include "widgets/titlewnd.h"
#include "settings/settings.h"

namespace {

// The frame is recognised by this exact colour, so a blended pixel does not count as frame.
const QColor kOrange(229, 121, 72);

// The delegate's painting of one item into a white 60 x 30 picture.
QImage PaintItem(bool bWideFrame, bool bSelected, const QString &text = QString(), const QColor &highlight = Qt::white)
{
    QStandardItemModel model;
    // The model takes ownership of the item.
    model.appendRow(new QStandardItem(text));
    CGDListItemDelegate delegate(bWideFrame);
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | (bSelected ? QStyle::State_Selected : QStyle::State_None);
    // With the default white highlight a selection background cannot be told from the white
    // picture, which leaves the frame as the visible sign of selection.
    option.palette.setColor(QPalette::Highlight, highlight);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Window, Qt::white);
    delegate.paint(&painter, option, model.index(0, 0));
    // Ends painting before the image is handed back, so that no painter is still working on it.
    painter.end();
    return image;
}

// Visits each pixel once, so the size of the list is the number of frame pixels.
QList<QPoint> OrangePixels(const QImage &image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kOrange)
                points.append(QPoint(x, y));
    return points;
}

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void clockText_data();
    void clockText();
    void selectorSize();
    void scrollAreaWidthFollowsHeight();
    void selectorClicks();
    void selectorCountBelowOne();
    void titleStaysTwentyHigh();
    void delegateFrame_data();
    void delegateFrame();
    void delegateTextBox_data();
    void delegateTextBox();
    void themePalette_data();
    void themePalette();
    void currentThemeFollowsSettings();
};

// The text is minutes, seconds and hundredths. 83456 ms is 1 minute, 23 seconds and 456 ms, which
// gives 45 hundredths. The rest is cut and not rounded, so 599999 stays 09:59:99 instead of
// becoming 10:00:00. Two digits are a minimum for the minutes: 6000000 ms is 100 minutes.
void TestSmallWidgets::clockText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("83456") << 83456 << "01:23:45";
    QTest::newRow("599999") << 599999 << "09:59:99";
    QTest::newRow("minutes past two digits") << 6000000 << "100:00:00";
}

void TestSmallWidgets::clockText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(FormatClockText(ms), text);
}

// Four buttons of 22 pixels make 88. Button 3 starts at 3 * 22 = 66 and ends at 87, since both
// corner points of a QRect belong to it.
void TestSmallWidgets::selectorSize()
{
    CSelUniverseCtrl selector(4);
    QCOMPARE(selector.size(), QSize(50, 88));
    QCOMPARE(selector.ButtonRect(3), QRect(QPoint(0, 66), QPoint(49, 87)));
}

// The four buttons need 88 pixels of height. At 100 and 120 they fit and the area is 52 wide,
// whatever width was asked for; at 60 a scroll bar appears and the area grows by its width, so the
// buttons are not covered.
void TestSmallWidgets::scrollAreaWidthFollowsHeight()
{
    CSelUnivScrollArea area(4);
    area.resize(80, 100);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.width(), 52);
    QVERIFY(!area.verticalScrollBar()->isVisible());
    area.resize(area.width(), 60);
    // Lets pending layout and resize events run before the width is measured.
    QCoreApplication::processEvents();
    QCOMPARE(area.width(), 52 + area.verticalScrollBar()->sizeHint().width());
    QVERIFY(area.verticalScrollBar()->isVisible());
    area.resize(area.width(), 120);
    QCoreApplication::processEvents();
    QCOMPARE(area.width(), 52);
    QVERIFY(!area.verticalScrollBar()->isVisible());
}

// Button 0 is selected at the start, so clicking it at y = 10 is no change and gives no signal. y
// = 95 is below the 88 pixel high control and is ignored.
void TestSmallWidgets::selectorClicks()
{
    CSelUniverseCtrl selector(4);
    QSignalSpy spy(&selector, &CSelUniverseCtrl::universeChanged);
    QTest::mouseClick(&selector, Qt::LeftButton, Qt::NoModifier, QPoint(25, 10));
    QCOMPARE(spy.size(), 0);
    QTest::mouseClick(&selector, Qt::LeftButton, Qt::NoModifier, QPoint(25, 95));
    QCOMPARE(spy.size(), 0);
    // 44 / 22 = 2, so this is the first row of button 2, in the last column of the control.
    QTest::mouseClick(&selector, Qt::LeftButton, Qt::NoModifier, QPoint(49, 44));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 2);
    QCOMPARE(selector.GetUniverse(), 2);
    // y = 65 is the last row of button 2, which is already selected, so the signal count stays at
    // 1.
    QTest::mouseClick(&selector, Qt::LeftButton, Qt::NoModifier, QPoint(0, 65));
    QCOMPARE(spy.size(), 1);
}

// A count below one is raised to one, leaving a single button of 22 pixels.
void TestSmallWidgets::selectorCountBelowOne()
{
    CSelUniverseCtrl selector(0);
    QCOMPARE(selector.Count(), 1);
    QCOMPARE(selector.size(), QSize(50, 22));
}

// The layout has about 300 pixels of height to give to its single widget, yet the title must keep
// its 20.
void TestSmallWidgets::titleStaysTwentyHigh()
{
    QWidget window;
    QVBoxLayout *pLayout = new QVBoxLayout(&window);
    CTitleWnd *pTitle = new CTitleWnd(QStringLiteral("Scenes"), &window);
    pLayout->addWidget(pTitle);
    window.resize(200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(pTitle->height(), 20);
    const QImage image = pTitle->grab().toImage();
    // The first pixel lies in the title's filled area, the second on its border.
    QCOMPARE(image.pixelColor(3, 10), QColor(219, 219, 232));
    QCOMPARE(image.pixelColor(0, 0), QColor(160, 160, 160));
}

void TestSmallWidgets::delegateTextBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("picture item without text") << QString() << false;
    QTest::newRow("item with text") << QStringLiteral("Name") << true;
}

// Selects an item with a blue highlight and looks for that blue: it must appear behind a text and
// be absent when the item has none.
void TestSmallWidgets::delegateTextBox()
{
    QFETCH(QString, text);
    QFETCH(bool, highlighted);
    const QColor highlight(0, 0, 255);
    const QImage image = PaintItem(true, true, text, highlight);
    int nHighlight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nHighlight += image.pixelColor(x, y) == highlight ? 1 : 0;
    // How many pixels are blue depends on font and style, so the test asks just whether there are
    // any.
    QCOMPARE(nHighlight > 0, highlighted);
}

void TestSmallWidgets::delegateFrame_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain, selected") << false << true;
    QTest::newRow("wide, selected") << true << true;
    QTest::newRow("plain, not selected") << false << false;
    QTest::newRow("wide, not selected") << true << false;
}

void TestSmallWidgets::delegateFrame()
{
    QFETCH(bool, wide);
    QFETCH(bool, selected);
    const QImage image = PaintItem(wide, selected);
    const QList<QPoint> orange = OrangePixels(image);
    if (!selected) {
        QVERIFY(orange.isEmpty());
        return;
    }
    // Top and bottom rows count 60 pixels each. The sides add 28 each, because the corners of the
    // 30 rows are already counted, so 176 in all.
    if (!wide) {
        // A one-pixel frame on the item's own edge.
        QCOMPARE(orange.size(), 2 * 60 + 2 * 28);
        for (const QPoint &pt : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 29), QPoint(59, 29), QPoint(30, 0)})
            QVERIFY(orange.contains(pt));
        return;
    }
    // A two-pixel frame inside: three pixels in from the sides, one from the
    // top and two from the bottom; the item's edge stays clear.
    for (const QPoint &pt : orange) {
        // Each bound is one pixel outside the line probed below, which leaves room for the second
        // pixel of the line on either side.
        QVERIFY2(pt.x() >= 2 && pt.x() <= 57 && pt.y() >= 0 && pt.y() <= 28,
                 qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    }
    // In a 60 x 30 item the right line passes x = 59 - 3 = 56 and the bottom line y = 29 - 2 = 27.
    for (const QPoint &pt : {QPoint(30, 1), QPoint(30, 27), QPoint(3, 15), QPoint(56, 15)})
        QVERIFY2(orange.contains(pt), qPrintable(QStringLiteral("%1,%2").arg(pt.x()).arg(pt.y())));
    // The middle stays free, so the frame is an outline and not a filled box.
    QVERIFY(!orange.contains(QPoint(30, 15)));
}

void TestSmallWidgets::themePalette_data()
{
    QTest::addColumn<QColor>("theme");
    QTest::newRow("default") << QColor(240, 240, 255);
    QTest::newRow("blue") << QColor(178, 208, 255);
}

void TestSmallWidgets::themePalette()
{
    QFETCH(QColor, theme);
    const QPalette palette = MakeThemePalette(theme);
    // QPalette stores its colours per group, so a role set for one group alone would look
    // different in an inactive or disabled window. These three roles do not depend on the theme.
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(palette.color(eGroup, QPalette::AlternateBase), QColor(210, 218, 238));
        QCOMPARE(palette.color(eGroup, QPalette::Highlight), QColor(255, 220, 110));
        QCOMPARE(palette.color(eGroup, QPalette::HighlightedText), QColor(0, 0, 0));
    }
    QCOMPARE(palette.color(QPalette::Active, QPalette::Button), theme);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), theme);
    // Equal themes must give equal palettes, which the next test needs for its comparisons.
    QCOMPARE(MakeThemePalette(theme), palette);
}

void TestSmallWidgets::currentThemeFollowsSettings()
{
    // Expects that no settings object has been installed by an earlier test. In that case the
    // default theme colour is used.
    QCOMPARE(GetSettings(), nullptr);
    QCOMPARE(CurrentThemePalette(), MakeThemePalette(QColor(240, 240, 255)));
    CSettings settings(QStringLiteral("unused.ini"));
    settings.clrTheme = QColor(255, 208, 209);
    SetSettingsInstance(&settings);
    QCOMPARE(CurrentThemeColor(), QColor(255, 208, 209));
    QCOMPARE(CurrentThemePalette(), MakeThemePalette(QColor(255, 208, 209)));
    // The global pointer refers to the local object above, so it is cleared before that object
    // goes out of scope.
    SetSettingsInstance(nullptr);
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
