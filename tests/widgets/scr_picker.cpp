/*
 * Grabs the colour picker in two layouts and the colour dimmer dialog, then compares single pixels
 * with the colours that were set. Sample points come from the widgets' own geometry getters,
 * mapped into the grabbed window, so the checks follow the layout. The settings instance, with
 * known preset colours, is installed before the first test and stays shared by all of them; it
 * lives in a temporary folder.
 */
#include <QTemporaryDir>
#include <QTest>

#include "widgets/colorcircle.h"
#include "widgets/colordimmerdlg.h"
#include "widgets/colorpicker.h"
#include "widgets/colorpreset.h"
#include "widgets/gradientcolorctrl.h"
#include "colormath/colormath.h"
#include "model/tradtable.h"
#include "screenshot.h"
#include "scriptedprompts.h"
#include "settings/settings.h"

// The colour picker and the colour dimmer dialog on a real screen.
class ScrPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void picker();
    void compact();
    void dimmer();

private:
    QTemporaryDir m_dir;
    CSettings *m_pSettings = nullptr;
};

void ScrPicker::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
    m_pSettings = new CSettings(m_dir.filePath(QStringLiteral("ZIR.ini")));
    // Hues go up in steps of 36 degrees, so neighbouring presets differ clearly: 0, 36, 72 and so
    // on.
    for (int i = 0; i < CSettings::kColorPresets; ++i) {
        const QColor hsv = QColor::fromHsv(i * 36, 160, 240);
        // Rebuilt from whole red, green and blue values because QColor equality also compares the
        // colour model: an HSV colour would not equal the RGB colour read from a pixel.
        m_pSettings->clrPresets[i] = QColor(hsv.red(), hsv.green(), hsv.blue());
    }
    SetSettingsInstance(m_pSettings);
}

void ScrPicker::cleanupTestCase()
{
    // The global pointer is cleared before the delete so that it does not point at a destroyed
    // object.
    SetSettingsInstance(nullptr);
    delete m_pSettings;
}

void ScrPicker::picker()
{
    CColorPicker picker(true, false, true, false);
    picker.setWindowFlag(Qt::FramelessWindowHint);
    picker.GetCircle()->SetColor(255, 128, 0, 0, false);
    const QImage image = GdScreenShot(&picker, QStringLiteral("picker"));
    QVERIFY(!image.isNull());
    // Turns a point in a child widget into picker coordinates, which are the image's coordinates
    // because the picker itself was grabbed.
    const auto at = [&](QWidget *pWidget, const QPoint &pt) { return image.pixelColor(pWidget->mapTo(&picker, pt)); };

    const QList<QColor> fixed = {Qt::red, Qt::magenta, Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::white, Qt::black};
    CColorPreset *pFixed = picker.GetFixedRow();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(at(pFixed, pFixed->GetSwatchRect(i).center()), fixed.at(i));
    CColorPreset *pSaved = picker.GetSavedRow();
    for (int i = 0; i < 8; ++i)
        QCOMPARE(at(pSaved, pSaved->GetSwatchRect(i).center()), m_pSettings->clrPresets[i]);

    CColorCircle *pCircle = picker.GetCircle();
    QCOMPARE(at(pCircle, pCircle->GetSwatchRect().center()), QColor(255, 128, 0));
    // The disc is drawn where the wheel reads it: white at the centre, pure
    // cyan on the rim to the left (the cursor sits up-right, on orange).
    const QPoint centre = pCircle->GetCentre();
    QCOMPARE(at(pCircle, centre), QColor(255, 255, 255));
    // Orange (255, 128, 0) has a hue of about 30 degrees and cyan one of 180, so the cursor is
    // well away from this sample.
    QCOMPARE(at(pCircle, centre + QPoint(-pCircle->GetRadius(), 0)), QColor(0, 255, 255));
    // The value bar is lit at its top and dark at its bottom.
    const QRect bar = pCircle->GetValueBarRect();
    // Both samples sit a few pixels inside the ends of the bar. Asking for a gap of more than 100
    // grey levels avoids depending on exact shades.
    QVERIFY(qGray(at(pCircle, QPoint(bar.center().x(), bar.top() + 8)).rgb()) >
            qGray(at(pCircle, QPoint(bar.center().x(), bar.bottom() - 4)).rgb()) + 100);
}

void ScrPicker::compact()
{
    // The live board's picker: the wide wheel beside a wide W column.
    CColorPicker picker(false, false, true, true);
    picker.setWindowFlag(Qt::FramelessWindowHint);
    picker.GetCircle()->SetColor(0, 80, 255, 100, false);
    const QImage image = GdScreenShot(&picker, QStringLiteral("compact"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), 360);
    CColorCircle *pCircle = picker.GetCircle();
    QCOMPARE(pCircle->GetRadius(), 120);
    const auto at = [&](const QPoint &pt) { return image.pixelColor(pCircle->mapTo(&picker, pt)); };
    QCOMPARE(at(pCircle->GetCentre()), QColor(255, 255, 255));
    // The fourth value given to SetColor, 100, appears in the swatch as the grey (100, 100, 100)
    // mixed into the colour.
    QCOMPARE(at(pCircle->GetSwatchRect().center()), MixColors(QColor(0, 80, 255), QColor(100, 100, 100), true));
    // The background flag fills the picker with its grey-blue.
    QCOMPARE(image.pixelColor(2, image.height() - 3), QColor(200, 200, 215));
}

void ScrPicker::dimmer()
{
    CScriptedPrompts prompts;
    const QColor bottom(20, 40, 160);
    const QColor top(250, 200, 30);
    QImage image;
    QSize size;
    QRect ends[2];
    // Queued before the dialog exists; Exec later finds it by the window title. The cast holds
    // because the only dialog run here is a CColorDimmerDlg. The end rectangles are mapped while
    // the dialog is shown and laid out, in the same state as the image.
    prompts.AnswerExec(QStringLiteral("Color Dimmer"), [&](QDialog &dialog) {
        image = GdScreenShot(&dialog, QStringLiteral("dimmer"));
        size = dialog.size();
        CGradientColorCtrl *pGradient = static_cast<CColorDimmerDlg &>(dialog).GetGradient();
        for (int nEnd = 0; nEnd < 2; ++nEnd)
            ends[nEnd] = QRect(pGradient->mapTo(&dialog, pGradient->GetEndRect(nEnd).topLeft()),
                               pGradient->GetEndRect(nEnd).size());
        return int(QDialog::Rejected);
    });
    CColorDimmerDlg dialog(bottom, top);
    QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Rejected));
    QVERIFY(!image.isNull());
    QCOMPARE(size, QSize(450, 274));
    QCOMPARE(image.size(), QSize(450, 274));
    QCOMPARE(image.pixelColor(ends[0].center()), bottom);
    QCOMPARE(image.pixelColor(ends[1].center()), top);
    // The picker shows the selected top end in its swatch.
    CColorCircle *pCircle = dialog.GetPicker()->GetCircle();
    // The dialog is closed by now but keeps its geometry, so the mapping still fits the image
    // taken earlier.
    const QPoint swatch = pCircle->mapTo(&dialog, pCircle->GetSwatchRect().center());
    QCOMPARE(image.pixelColor(swatch), top);
}

QTEST_MAIN(ScrPicker)
#include "scr_picker.moc"
