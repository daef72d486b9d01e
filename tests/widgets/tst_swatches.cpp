/*
 * Checks the colour swatch widgets by clicking them and comparing selection, signals, painted
 * pixels and stored settings. One settings object, kept in a temporary folder, is installed before
 * the first test and shared by the rest, so presets written by one test are still there for later
 * ones. A right click on a saved swatch opens a menu; its answer is scripted beforehand, so the
 * test runs without a user. Press delivers the clicks at positions that the widgets themselves
 * report, and the geometry tests pin those positions to fixed numbers.
 */
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/colorpreset.h"
#include "widgets/gradientcolorctrl.h"
#include "widgets/sliderctrl.h"
#include "scriptedprompts.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// Sends press and release directly to the widget at one point. Both are handled before the
// function returns, including a menu that the press opens.
void Press(QWidget *pWidget, const QPoint &pt, Qt::MouseButton eButton = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), eButton, eButton,
                      modifiers);
    QCoreApplication::sendEvent(pWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), eButton,
                        Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(pWidget, &release);
}

RgbwColor Rgbw(int r, int g, int b, int w)
{
    // Braces do not accept an int variable for an unsigned char, hence the casts. Arguments are
    // expected in 0 to 255; larger ones would wrap.
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b),
            static_cast<unsigned char>(w)};
}

// The colour integer of the settings file: red + 256 green + 65536 blue.
int ColorInt(const QColor &colour)
{
    // For (12, 34, 56) this is 12 + 8704 + 3670016 = 3678732.
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

} // namespace

class TestSwatches : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void presetRowGeometry();
    void clickLoadsSwatch_data();
    void clickLoadsSwatch();
    void saveSwatchReachesSettingsFile();
    void savedRowWithoutSettings();
    void pickerRowsShowTheirColours();
    void chooserPaintsUsableOnly();
    void chooserClicksBeyondCountIgnored();
    void chooserSelection();
    void chooserSetCount_data();
    void chooserSetCount();
    void chooserOutOfRange_data();
    void chooserOutOfRange();
    void gradientLayout();
    void gradientClicks();
    void gradientEndZeroWinsOverlap();
    void gradientOutOfRange_data();
    void gradientOutOfRange();

private:
    // The folder and its contents are removed with the test object. It is declared before the
    // settings, so it is destroyed after them.
    QTemporaryDir m_dir;
    // Owned here; the global settings instance is a plain pointer to the same object.
    std::unique_ptr<CSettings> m_pSettings;
};

// Runs once before the first test. Translation folder and language are set before any picker
// exists, because a later test expects the menu text Save.
void TestSwatches::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
    m_pSettings = std::make_unique<CSettings>(m_dir.filePath(QStringLiteral("ZIR.ini")));
    SetSettingsInstance(m_pSettings.get());
}

// Runs after the last test and clears the global pointer while the settings object it refers to
// still exists.
void TestSwatches::cleanupTestCase()
{
    SetSettingsInstance(nullptr);
}

// Swatch i starts at x = 5 + 26 * i and is 21 pixels wide, which leaves a gap of 5. Swatch 7
// starts at 5 + 182 = 187. The row's width is 5 + 26 * count: 213 for eight swatches and 31 for
// one.
void TestSwatches::presetRowGeometry()
{
    CColorPicker picker(true, false, true, false);
    CColorPreset row(8, false, &picker);
    QCOMPARE(row.size(), QSize(213, 23));
    QCOMPARE(row.GetSwatchRect(0), QRect(QPoint(5, 1), QPoint(25, 21)));
    QCOMPARE(row.GetSwatchRect(7), QRect(QPoint(187, 1), QPoint(207, 21)));
    QCOMPARE(row.GetColor(3), QColor(Qt::white));
    CColorPreset one(1, false, &picker);
    QCOMPARE(one.size(), QSize(31, 23));
    QCOMPARE(one.GetSwatchRect(0), QRect(QPoint(5, 1), QPoint(25, 21)));
}

// The saved row has no right click row here, because that click opens its menu and is tested
// separately.
void TestSwatches::clickLoadsSwatch_data()
{
    QTest::addColumn<bool>("savedRow");
    QTest::addColumn<int>("button");
    QTest::newRow("fixed row, left click") << false << int(Qt::LeftButton);
    QTest::newRow("fixed row, right click") << false << int(Qt::RightButton);
    QTest::newRow("saved row, left click") << true << int(Qt::LeftButton);
}

void TestSwatches::clickLoadsSwatch()
{
    QFETCH(bool, savedRow);
    QFETCH(int, button);
    CScriptedPrompts prompts;
    CColorPicker picker(true, false, true, false);
    CColorPreset *pRow = savedRow ? picker.GetSavedRow() : picker.GetFixedRow();
    pRow->SetColor(2, QColor(0, 0, 255));
    // The white part 44 must survive, since a swatch carries just red, green and blue. Loading
    // blue therefore gives (0, 0, 255, 44).
    picker.GetCircle()->SetColor(9, 9, 9, 44, true);
    // Created after the circle was set, so that the click's signal is the one counted.
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    Press(pRow, pRow->GetSwatchRect(2).center(), Qt::MouseButton(button));
    QCOMPARE(picker.GetColor(), Rgbw(0, 0, 255, 44));
    QCOMPARE(colours.size(), 1);
    QVERIFY(prompts.Questions().isEmpty());
    // Between the swatches nothing happens.
    Press(pRow, QPoint(pRow->GetSwatchRect(2).right() + 2, 10), Qt::MouseButton(button));
    // Swatch 2 ends at x = 77 and swatch 3 starts at 83, so the click at 79 fell into the gap.
    QCOMPARE(colours.size(), 1);
}

// Follows one colour from the circle through the menu into the saved row, the settings object, a
// new picker and at last the file.
void TestSwatches::saveSwatchReachesSettingsFile()
{
    CScriptedPrompts prompts;
    CColorPicker picker(true, false, true, false);
    CColorPreset *pSaved = picker.GetSavedRow();
    picker.GetCircle()->SetColor(12, 34, 56, 78, true);
    const QColor before2 = pSaved->GetColor(2);
    // The answer has to be ready before the click, because the menu asks its question while Press
    // is still running.
    prompts.AnswerMenuText(QString(), QStringLiteral("Save"));
    QSignalSpy colours(&picker, &CColorPicker::colorChanged);
    Press(pSaved, pSaved->GetSwatchRect(3).center(), Qt::RightButton);
    QCOMPARE(prompts.Questions().size(), 1);
    QCOMPARE(prompts.Questions().first().eKind, EPromptKind::PopupMenu);
    QCOMPARE(prompts.Questions().first().strText, QStringLiteral("Save"));
    QCOMPARE(pSaved->GetColor(3), QColor(12, 34, 56));
    // The neighbouring swatch must keep its colour, which a wrong index would break.
    QCOMPARE(pSaved->GetColor(2), before2);
    QCOMPARE(m_pSettings->clrPresets[3], QColor(12, 34, 56));
    // Saving reads the current colour without changing it, so the picker reports nothing and keeps
    // its white part.
    QCOMPARE(colours.size(), 0);
    QCOMPARE(picker.GetColor(), Rgbw(12, 34, 56, 78));

    // A picker built later shows the saved colour, and the file keeps it.
    CColorPicker later(true, false, false, false);
    QCOMPARE(later.GetSavedRow()->GetColor(3), QColor(12, 34, 56));
    // Up to here the colour is in the settings object; this call writes it to the file that is
    // read back below.
    QVERIFY(m_pSettings->Save());
    QFile file(m_pSettings->strFilePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString strLine;
    // trimmed also removes a carriage return that may be left over from splitting at the line
    // feed.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("ClrPresets="))
            strLine = QString::fromLatin1(line.trimmed());
    QVERIFY(!strLine.isEmpty());
    const QStringList fields = strLine.mid(int(qstrlen("ClrPresets="))).split(QLatin1Char('|'));
    // Guards the access to field 3, which would otherwise abort the program on a short line.
    QVERIFY(fields.size() > 3);
    QCOMPARE(fields.at(3).toInt(), ColorInt(QColor(12, 34, 56)));

    // Choosing nothing in the menu saves nothing.
    picker.GetCircle()->SetColor(1, 1, 1, 0, true);
    // The circle now holds (1, 1, 1), so an unwanted save would show up as a changed swatch.
    prompts.AnswerCancel(EPromptKind::PopupMenu, QString());
    Press(pSaved, pSaved->GetSwatchRect(3).center(), Qt::RightButton);
    QCOMPARE(pSaved->GetColor(3), QColor(12, 34, 56));
    QCOMPARE(m_pSettings->clrPresets[3], QColor(12, 34, 56));
}

// Without a settings object the picker must still work: the saved row starts white, the white
// automatic is off, and a saved colour is kept by the row itself.
void TestSwatches::savedRowWithoutSettings()
{
    // The inner block below ends the picker's life before the shared settings are installed again.
    SetSettingsInstance(nullptr);
    {
        CScriptedPrompts prompts;
        CColorPicker picker(true, false, true, false);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(picker.GetSavedRow()->GetColor(i), QColor(Qt::white));
        QVERIFY(!picker.GetAutoWhiteBox()->isChecked());
        picker.GetCircle()->SetColor(200, 0, 0, 0, true);
        // The menu is answered by an entry's data instead of its text. The number 5 is also the
        // index of the swatch that is clicked.
        prompts.AnswerMenuData(QString(), 5);
        Press(picker.GetSavedRow(), picker.GetSavedRow()->GetSwatchRect(5).center(), Qt::RightButton);
        QCOMPARE(picker.GetSavedRow()->GetColor(5), QColor(200, 0, 0));
        picker.GetAutoWhiteBox()->click();
        // Switching on the automatic disables column 3.
        QVERIFY(!picker.GetColumn(3)->isEnabled());
    }
    // The following tests use the shared settings again.
    SetSettingsInstance(m_pSettings.get());
}

void TestSwatches::pickerRowsShowTheirColours()
{
    // Gives each preset its own colour, so that two swapped swatches would be noticed. They are
    // set before the picker is built, because its saved row takes them over from the settings.
    for (int i = 0; i < 8; ++i)
        m_pSettings->clrPresets[i] = QColor(10 * i, 255 - 10 * i, 77);
    // An entry beyond the eight swatches. The row shows entries 0 to 7, so this colour must not
    // turn up in it.
    m_pSettings->clrPresets[8] = QColor(1, 2, 3);
    CColorPicker picker(true, false, true, false);
    const QList<QColor> fixed = {QColor(255, 0, 0), QColor(255, 0, 255), QColor(0, 0, 255),     QColor(0, 255, 255),
                                 QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 255, 255), QColor(0, 0, 0)};
    const QImage fixedImage = picker.GetFixedRow()->grab().toImage();
    const QImage savedImage = picker.GetSavedRow()->grab().toImage();
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(picker.GetFixedRow()->GetColor(i), fixed.at(i));
        QCOMPARE(fixedImage.pixelColor(picker.GetFixedRow()->GetSwatchRect(i).center()), fixed.at(i));
        QCOMPARE(picker.GetSavedRow()->GetColor(i), m_pSettings->clrPresets[i]);
        QCOMPARE(savedImage.pixelColor(picker.GetSavedRow()->GetSwatchRect(i).center()), m_pSettings->clrPresets[i]);
    }
    // The top left pixel belongs to the swatch's grey outline and not to its fill.
    QCOMPARE(fixedImage.pixelColor(picker.GetFixedRow()->GetSwatchRect(0).topLeft()), QColor(160, 160, 160));
}

// Ten swatches exist and four are usable. Swatch i starts at x = 5 + 21 * i, so swatch 9 starts at
// 194 and the width is 5 + 210 = 215. Colours can be set for unusable swatches, but these are not
// painted.
void TestSwatches::chooserPaintsUsableOnly()
{
    CColorChooser chooser(10, 4);
    QCOMPARE(chooser.size(), QSize(215, 33));
    QCOMPARE(chooser.GetSwatchRect(0), QRect(QPoint(5, 6), QPoint(20, 26)));
    QCOMPARE(chooser.GetSwatchRect(9), QRect(QPoint(194, 6), QPoint(209, 26)));
    for (int i = 0; i < 10; ++i)
        chooser.SetColor(i, Rgbw(20 * i, 100, 200 - 20 * i, 9));
    const QImage image = chooser.grab().toImage();
    // This point lies left of and above the first swatch, which starts at (5, 6).
    const QColor background = image.pixelColor(2, 2);
    for (int i = 0; i < 10; ++i) {
        const QColor pixel = image.pixelColor(chooser.GetSwatchRect(i).center());
        if (i < 4)
            QCOMPARE(pixel, QColor(20 * i, 100, 200 - 20 * i));
        else
            QCOMPARE(pixel, background);
    }
    // The selected swatch [0] has a dashed black outline, the others grey.
    const auto blackOnOutline = [&image](const QRect &rect) {
        // The outline lies one pixel beyond the rectangle's right and bottom edge, hence the + 1.
        // Corners are counted twice, which does no harm to a comparison with a threshold or with
        // zero.
        int nBlack = 0;
        for (int x = rect.left(); x <= rect.right() + 1; ++x)
            nBlack +=
                (image.pixelColor(x, rect.top()) == Qt::black) + (image.pixelColor(x, rect.bottom() + 1) == Qt::black);
        for (int y = rect.top(); y <= rect.bottom() + 1; ++y)
            nBlack +=
                (image.pixelColor(rect.left(), y) == Qt::black) + (image.pixelColor(rect.right() + 1, y) == Qt::black);
        return nBlack;
    };
    // A swatch of 16 x 21 gives 2 * 17 + 2 * 22 = 78 samples. A dashed line covers part of them,
    // so the test asks for more than 20 and not for an exact number.
    QVERIFY(blackOnOutline(chooser.GetSwatchRect(0)) > 20);
    QCOMPARE(blackOnOutline(chooser.GetSwatchRect(1)), 0);
    QCOMPARE(image.pixelColor(chooser.GetSwatchRect(1).topLeft()), QColor(160, 160, 160));
}

// Swatches 4 to 9 and the margin at x = 2 take no clicks. Swatch 0 is selected from the start and
// stays so until the click on 3, the last usable one.
void TestSwatches::chooserClicksBeyondCountIgnored()
{
    CColorChooser chooser(10, 4);
    QSignalSpy selections(&chooser, &CColorChooser::selChanged);
    for (int i = 4; i < 10; ++i)
        Press(&chooser, chooser.GetSwatchRect(i).center());
    Press(&chooser, QPoint(2, 16));
    QCOMPARE(selections.size(), 0);
    QCOMPARE(chooser.GetSelection(), QList<int>{0});
    Press(&chooser, chooser.GetSwatchRect(3).center());
    QCOMPARE(selections.size(), 1);
    QCOMPARE(selections.first().first().toInt(), 3);
    QCOMPARE(chooser.GetSelection(), QList<int>{3});
}

// A click with Control adds to the selection, which keeps the order of the clicks. The signal
// carries the index that was clicked.
void TestSwatches::chooserSelection()
{
    CColorChooser chooser(10, 6);
    QSignalSpy selections(&chooser, &CColorChooser::selChanged);
    Press(&chooser, chooser.GetSwatchRect(0).center());
    Press(&chooser, chooser.GetSwatchRect(2).center(), Qt::LeftButton, Qt::ControlModifier);
    Press(&chooser, chooser.GetSwatchRect(4).center(), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(chooser.GetSelection(), (QList<int>{0, 2, 4}));
    // Three clicks give three signals, so the first one, on the already selected swatch 0, was
    // reported too.
    QCOMPARE(selections.size(), 3);
    QCOMPARE(selections.at(2).first().toInt(), 4);
    // A plain click starts again.
    Press(&chooser, chooser.GetSwatchRect(5).center());
    QCOMPARE(chooser.GetSelection(), QList<int>{5});
}

// Lowering the count drops selected indices that are no longer usable. A signal comes when nothing
// is left and swatch 0 is selected instead: [3, 1] with count 2 keeps 1 silently, [3] with count 2
// falls back to 0 and reports it. The count is limited to 0 and the ten existing swatches, so 99
// becomes 10 and -4 becomes 0.
void TestSwatches::chooserSetCount_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("usable");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("[3, 1] to 2 keeps 1") << QList<int>{3, 1} << 2 << 2 << QList<int>{1} << false;
    QTest::newRow("[3] to 2 falls back to 0") << QList<int>{3} << 2 << 2 << QList<int>{0} << true;
    QTest::newRow("raising keeps all") << QList<int>{3, 1} << 8 << 8 << QList<int>{3, 1} << false;
    QTest::newRow("above the maximum") << QList<int>{3} << 99 << 10 << QList<int>{3} << false;
    QTest::newRow("negative is 0") << QList<int>{3, 1} << -4 << 0 << QList<int>{0} << true;
    // With count 0 even index 0 is dropped and then selected again, so the list looks unchanged
    // but a signal is sent. The selection is not empty although no swatch is usable.
    QTest::newRow("0 with [0] selects 0 again") << QList<int>{0} << 0 << 0 << QList<int>{0} << true;
}

void TestSwatches::chooserSetCount()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, count);
    QFETCH(int, usable);
    QFETCH(QList<int>, selection);
    QFETCH(bool, emitted);
    // Five usable swatches let the clicks on 0, 1 and 3 through.
    CColorChooser chooser(10, 5);
    // The first click is a plain one and replaces the initial selection [0]; the others add to it.
    for (qsizetype i = 0; i < clicks.size(); ++i)
        Press(&chooser, chooser.GetSwatchRect(clicks.at(i)).center(), Qt::LeftButton,
              i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    QCOMPARE(chooser.GetSelection(), clicks);
    // Created after the clicks, so that it counts the signals of SetCount alone.
    QSignalSpy selections(&chooser, &CColorChooser::selChanged);
    chooser.SetCount(count);
    QCOMPARE(chooser.GetCount(), usable);
    QCOMPARE(chooser.GetSelection(), selection);
    QCOMPARE(selections.size(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(selections.first().first().toInt(), 0);
}

// With ten swatches the valid indices are 0 to 9, so 10 is the first one past the end.
void TestSwatches::chooserOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("m") << 10;
    QTest::newRow("far out") << 100000;
}

void TestSwatches::chooserOutOfRange()
{
    QFETCH(int, index);
    CColorChooser chooser(10, 10);
    for (int i = 0; i < 10; ++i)
        chooser.SetColor(i, Rgbw(i, i, i, i));
    // Writing to a bad index does nothing, and the loop below checks that no other swatch was hit
    // instead.
    chooser.SetColor(index, Rgbw(1, 2, 3, 4));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(chooser.GetColor(i), Rgbw(i, i, i, i));
    // Reading a bad index gives white with a white part of 0, the same value as an unset swatch.
    QCOMPARE(chooser.GetColor(index), Rgbw(255, 255, 255, 0));
    // A new chooser is white throughout, and a chooser built with a bad
    // count clamps it.
    QCOMPARE(CColorChooser(3, 3).GetColor(2), Rgbw(255, 255, 255, 0));
    // A count of -1 becomes 0, while 10 and 100000 become 3, the number of swatches.
    QCOMPARE(CColorChooser(3, index).GetCount(), index < 0 ? 0 : 3);
}

// The ends are squares of 24 pixels, centred at x = (60 - 24) / 2 = 18. Each keeps 10 pixels from
// the control's top or bottom, and 4 pixels separate it from the bar, which takes the remaining
// height: rows 38 to 191.
void TestSwatches::gradientLayout()
{
    CGradientColorCtrl gradient(QColor(10, 20, 30), QColor(200, 100, 50));
    gradient.resize(60, 230);
    gradient.show();
    QCOMPARE(gradient.GetEndRect(1), QRect(QPoint(18, 10), QPoint(41, 33)));
    QCOMPARE(gradient.GetBarRect(), QRect(QPoint(18, 38), QPoint(41, 191)));
    QCOMPARE(gradient.GetEndRect(0), QRect(QPoint(18, 196), QPoint(41, 219)));
    QCOMPARE(gradient.GetSelected(), 1);
    const QImage image = gradient.grab().toImage();
    QCOMPARE(image.pixelColor(gradient.GetEndRect(0).center()), QColor(10, 20, 30));
    QCOMPARE(image.pixelColor(gradient.GetEndRect(1).center()), QColor(200, 100, 50));
    // The bar runs from end 1 at its top to end 0 at its bottom.
    const QRect bar = gradient.GetBarRect();
    // Both probes lie one pixel inside the bar to miss its outline.
    const QColor top = image.pixelColor(bar.left() + 1, bar.top() + 1);
    const QColor bottom = image.pixelColor(bar.right() - 1, bar.bottom() - 1);
    // Red changes by 190 over 154 rows, a little more than 1 per row, so a tolerance of 8 allows
    // for the rows near the end but not for a reversed bar.
    QVERIFY(qAbs(top.red() - 200) < 8 && qAbs(top.green() - 100) < 8);
    QVERIFY(qAbs(bottom.red() - 10) < 8 && qAbs(bottom.blue() - 30) < 8);
}

void TestSwatches::gradientClicks()
{
    CGradientColorCtrl gradient(QColor(10, 20, 30), QColor(200, 100, 50));
    gradient.resize(60, 230);
    gradient.show();
    QSignalSpy selections(&gradient, &CGradientColorCtrl::selChanged);
    // End 1 is selected from the start, so this click changes nothing and sends no signal. The bar
    // is no target at all.
    Press(&gradient, gradient.GetEndRect(1).center());
    Press(&gradient, gradient.GetBarRect().center());
    QCOMPARE(selections.size(), 0);
    Press(&gradient, gradient.GetEndRect(0).center());
    QCOMPARE(gradient.GetSelected(), 0);
    QCOMPARE(selections.size(), 1);
    // The signal carries the colour of the chosen end and not its index.
    QCOMPARE(selections.first().first().value<QColor>(), QColor(10, 20, 30));
    // A repeated click on the selected end stays silent, unlike the colour chooser, which reports
    // it.
    Press(&gradient, gradient.GetEndRect(0).center());
    QCOMPARE(selections.size(), 1);
    Press(&gradient, gradient.GetEndRect(1).center());
    QCOMPARE(gradient.GetSelected(), 1);
    QCOMPARE(selections.last().first().value<QColor>(), QColor(200, 100, 50));
}

void TestSwatches::gradientEndZeroWinsOverlap()
{
    // Squeezed so that the two ends overlap: end 0 is tested first.
    CGradientColorCtrl gradient(QColor(10, 20, 30), QColor(200, 100, 50));
    gradient.resize(40, 40);
    gradient.show();
    const QPoint pt(gradient.GetEndRect(0).center().x(), 20);
    // Makes sure that the point really lies in both ends; otherwise the result below would say
    // nothing about their order.
    QVERIFY(gradient.GetEndRect(0).contains(pt) && gradient.GetEndRect(1).contains(pt));
    QSignalSpy selections(&gradient, &CGradientColorCtrl::selChanged);
    Press(&gradient, pt);
    // End 1 was selected before, so a 0 here can come from the click alone.
    QCOMPARE(gradient.GetSelected(), 0);
    QCOMPARE(selections.size(), 1);
}

void TestSwatches::gradientOutOfRange_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("-1") << -1;
    QTest::newRow("2") << 2;
}

// A bad end is ignored when writing and gives an invalid QColor when reading. Both real ends keep
// their colours, and end 0 can still be set afterwards.
void TestSwatches::gradientOutOfRange()
{
    QFETCH(int, end);
    CGradientColorCtrl gradient(QColor(10, 20, 30), QColor(200, 100, 50));
    gradient.SetColor(end, QColor(1, 2, 3));
    QCOMPARE(gradient.GetColor(0), QColor(10, 20, 30));
    QCOMPARE(gradient.GetColor(1), QColor(200, 100, 50));
    QVERIFY(!gradient.GetColor(end).isValid());
    gradient.SetColor(0, QColor(4, 5, 6));
    QCOMPARE(gradient.GetColor(0), QColor(4, 5, 6));
}

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"
