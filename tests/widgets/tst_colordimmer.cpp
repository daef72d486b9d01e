/*
 * Tests the dialog that edits the two end colours of a gradient with one shared picker. Mouse
 * events are sent straight to the gradient and the colour wheel, and the tests then compare the
 * picker's colour with the colours the dialog holds for ends 0 and 1. The last two tests run the
 * dialog through the prompt service, with a scripted callback acting as the user, to check what
 * the caller gets after Cancel and OK. All tests share one settings object, installed before the
 * first and withdrawn after the last.
 */
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "widgets/colorcircle.h"
#include "widgets/colordimmerdlg.h"
#include "widgets/colorpicker.h"
#include "widgets/gradientcolorctrl.h"
#include "widgets/sliderctrl.h"
#include "widgets/themepalette.h"
#include "scriptedprompts.h"
#include "settings/settings.h"

namespace {

const QColor kBottom(10, 20, 30);
const QColor kTop(200, 100, 50);

// sendEvent delivers both events before it returns, so a caller can check the result on the next
// line. The release names the left button as its cause but lists no button as still held.
void Press(QWidget *pWidget, const QPoint &pt)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), pWidget->mapToGlobal(QPointF(pt)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
}

// Only red, green and blue are taken over, so the result can be compared directly with the opaque
// QColor values of the tests.
QColor PickerRgb(const CColorDimmerDlg &dialog)
{
    const RgbwColor colour = dialog.GetPicker()->GetColor();
    return QColor(colour.ucR, colour.ucG, colour.ucB);
}

// A click on the wheel of the dialog's picker; returns the colour it picked.
QColor ClickWheel(CColorDimmerDlg &dialog, const QPoint &offset)
{
    CColorCircle *pCircle = dialog.GetPicker()->GetCircle();
    Press(pCircle, pCircle->GetCentre() + offset);
    return PickerRgb(dialog);
}

// Returns null when the dialog has no button box or the box lacks that button. dialogAsBuilt
// checks that OK and Cancel exist; the later tests click them without asking.
QPushButton *Button(CColorDimmerDlg &dialog, QDialogButtonBox::StandardButton eButton)
{
    QDialogButtonBox *pBox = dialog.findChild<QDialogButtonBox *>();
    return pBox ? pBox->button(eButton) : nullptr;
}

} // namespace

class TestColorDimmer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogAsBuilt();
    void selectingAnEndLoadsIt();
    void wheelChangesOnlySelectedEnd();
    void cancelLeavesCallerColours();
    void okReturnsBothEnds();

private:
    // Members are destroyed in reverse order, so the settings go before the directory that holds
    // their file path is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<CSettings> m_pSettings;
};

void TestColorDimmer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pSettings = std::make_unique<CSettings>(m_dir.filePath(QStringLiteral("ZIR.ini")));
    m_pSettings->clrTheme = QColor(255, 208, 209);
    // The global instance gets a plain pointer while m_pSettings keeps ownership, which is why
    // cleanupTestCase clears it before the object is destroyed.
    SetSettingsInstance(m_pSettings.get());
}

void TestColorDimmer::cleanupTestCase()
{
    SetSettingsInstance(nullptr);
}

void TestColorDimmer::dialogAsBuilt()
{
    CColorDimmerDlg dialog(kBottom, kTop);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Dimmer"));
    // Equal actual, minimum and maximum sizes mean that the dialog cannot be resized.
    QCOMPARE(dialog.size(), QSize(450, 274));
    QCOMPARE(dialog.minimumSize(), QSize(450, 274));
    QCOMPARE(dialog.maximumSize(), QSize(450, 274));
    QCOMPARE(dialog.windowType(), Qt::Tool);
    QVERIFY(dialog.autoFillBackground());
    QCOMPARE(dialog.palette().color(QPalette::Window), MakeThemePalette(QColor(255, 208, 209)).color(QPalette::Window));
    // An RGB picker in the slider layout without white or background.
    CColorPicker *pPicker = dialog.GetPicker();
    QVERIFY(pPicker->GetColumn(0) && pPicker->GetColumn(2));
    QCOMPARE(pPicker->GetColumn(3), nullptr);
    QCOMPARE(pPicker->width(), 380);
    QVERIFY(Button(dialog, QDialogButtonBox::Ok));
    QVERIFY(Button(dialog, QDialogButtonBox::Cancel));
    // The top end is selected and shown in the picker.
    QCOMPARE(dialog.GetGradient()->GetSelected(), 1);
    QCOMPARE(PickerRgb(dialog), kTop);
    QCOMPARE(pPicker->GetColumn(0)->GetValue(), kTop.red());
    QCOMPARE(dialog.GetColor(0), kBottom);
    QCOMPARE(dialog.GetColor(1), kTop);
}

void TestColorDimmer::selectingAnEndLoadsIt()
{
    CColorDimmerDlg dialog(kBottom, kTop);
    dialog.show();
    // The spy is connected before the press, so it would catch a signal sent while the end is
    // being loaded.
    QSignalSpy colours(dialog.GetPicker(), &CColorPicker::colorChanged);
    CGradientColorCtrl *pGradient = dialog.GetGradient();
    Press(pGradient, pGradient->GetEndRect(0).center());
    QCOMPARE(pGradient->GetSelected(), 0);
    QCOMPARE(PickerRgb(dialog), kBottom);
    // Loading an end into the picker must not look like an edit, so no colour change may be
    // announced.
    QCOMPARE(colours.size(), 0);
    QCOMPARE(dialog.GetColor(0), kBottom);
    QCOMPARE(dialog.GetColor(1), kTop);
}

void TestColorDimmer::wheelChangesOnlySelectedEnd()
{
    CColorDimmerDlg dialog(kBottom, kTop);
    dialog.show();
    CGradientColorCtrl *pGradient = dialog.GetGradient();
    Press(pGradient, pGradient->GetEndRect(0).center());
    const QColor picked = ClickWheel(dialog, QPoint(20, -35));
    // Without a real change of colour the comparisons that follow would prove nothing.
    QVERIFY(picked != kBottom);
    QCOMPARE(dialog.GetColor(0), picked);
    QCOMPARE(dialog.GetColor(1), kTop);
    // A column change goes to the same end; the picker's white never does.
    dialog.GetPicker()->GetColumn(2)->GetSpinBox()->setValue(7);
    // Red and green stay as the wheel left them; only the blue set through the spin box differs.
    QCOMPARE(dialog.GetColor(0), QColor(picked.red(), picked.green(), 7));
    QCOMPARE(dialog.GetColor(1), kTop);
    // Back to the top end: the picker shows it, then edits only it.
    Press(pGradient, pGradient->GetEndRect(1).center());
    QCOMPARE(PickerRgb(dialog), kTop);
    const QColor top = ClickWheel(dialog, QPoint(-40, 10));
    QCOMPARE(dialog.GetColor(1), top);
    // The end edited first keeps its colour although the picker has since shown and changed the
    // other one.
    QCOMPARE(dialog.GetColor(0), QColor(picked.red(), picked.green(), 7));
}

void TestColorDimmer::cancelLeavesCallerColours()
{
    // Constructing this installs it as the prompt service, so it has to exist before Prompts() is
    // used below.
    CScriptedPrompts prompts;
    QColor colour0 = kBottom;
    QColor colour1 = kTop;
    prompts.AnswerExec(QStringLiteral("Color Dimmer"), [](QDialog &shown) {
        CColorDimmerDlg &dialog = static_cast<CColorDimmerDlg &>(shown);
        // The top end is selected at the start, so this click changes end 1; the press then
        // selects end 0 for the second click.
        ClickWheel(dialog, QPoint(30, 30));
        Press(dialog.GetGradient(), dialog.GetGradient()->GetEndRect(0).center());
        ClickWheel(dialog, QPoint(-30, 30));
        Button(dialog, QDialogButtonBox::Cancel)->click();
        // The click has already closed the dialog, so its own result is passed on as the answer.
        return dialog.result();
    });
    CColorDimmerDlg dialog(colour0, colour1);
    if (Prompts()->Exec(dialog) == QDialog::Accepted) {
        colour0 = dialog.GetColor(0);
        colour1 = dialog.GetColor(1);
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The dialog did take the edit, so the caller's colours stay as they were only because they
    // are copied after Accepted alone.
    QVERIFY(dialog.GetColor(0) != kBottom);
    QCOMPARE(colour0, kBottom);
    QCOMPARE(colour1, kTop);
    QCOMPARE(prompts.UnusedAnswers(), 0);
}

void TestColorDimmer::okReturnsBothEnds()
{
    CScriptedPrompts prompts;
    QColor colour0 = kBottom;
    QColor colour1 = kTop;
    // Filled by reference inside the callback, so the colours picked there can be compared once
    // Exec has returned.
    QColor picked0;
    QColor picked1;
    prompts.AnswerExec(QStringLiteral("Color Dimmer"), [&](QDialog &shown) {
        CColorDimmerDlg &dialog = static_cast<CColorDimmerDlg &>(shown);
        picked1 = ClickWheel(dialog, QPoint(30, 30));
        Press(dialog.GetGradient(), dialog.GetGradient()->GetEndRect(0).center());
        picked0 = ClickWheel(dialog, QPoint(-30, 30));
        Button(dialog, QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    CColorDimmerDlg dialog(colour0, colour1);
    if (Prompts()->Exec(dialog) == QDialog::Accepted) {
        colour0 = dialog.GetColor(0);
        colour1 = dialog.GetColor(1);
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The two picks must differ from each other as well, or swapped ends would go unnoticed.
    QVERIFY(picked0 != kBottom && picked1 != kTop && picked0 != picked1);
    QCOMPARE(colour0, picked0);
    QCOMPARE(colour1, picked1);
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestColorDimmer)
#include "tst_colordimmer.moc"
