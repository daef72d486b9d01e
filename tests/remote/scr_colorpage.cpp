// The colour page on a real X screen: our wheel, switch, preview and
// sliders as a user sees them, with red received from the desktop.
#include "screenshot.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/commandwnd.h"

#include <QHBoxLayout>
#include <QtTest>

class ScrColorPage : public QObject
{
    Q_OBJECT

private slots:
    void redFromTheDesktop();
};

void ScrColorPage::redFromTheDesktop()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(800, 480);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(40, 44, 52));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *pLayout = new QHBoxLayout(&window);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto *pPicker = new tabrino::CColorPicker();
    pLayout->addWidget(pPicker);

    CRemoteColor color;
    color.bOn = true;
    color.nRed = 255;
    CRemoteCommands commands;
    pPicker->SetState(color, commands);

    const QImage image = GdScreenShot(&window, QStringLiteral("scr_colorpage"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), window.size());

    tabrino::CColorCircle *pWheel = pPicker->Wheel();
    const auto At = [&](const QPoint &p) { return image.pixelColor(pWheel->mapTo(&window, p)); };
    const QColor preview = At(pWheel->PreviewRect().center());
    QVERIFY2(preview.red() > 240 && preview.green() < 15 && preview.blue() < 15, qPrintable(preview.name()));
    const QColor rim = At(pWheel->Centre() + QPoint(tabrino::CColorCircle::kRadius - 10, 0));
    QVERIFY2(rim.red() > 200 && rim.green() < 80 && rim.blue() < 80, qPrintable(rim.name()));
    // The switch picture has a knob and a track: more than one colour.
    const QRect switchRect = pWheel->SwitchRect();
    QSet<QRgb> switchColours;
    for (int y = switchRect.top(); y <= switchRect.bottom(); ++y)
        for (int x = switchRect.left(); x <= switchRect.right(); ++x)
            switchColours.insert(At(QPoint(x, y)).rgb());
    QVERIFY(switchColours.size() > 2);

    // The commands view: the four buttons with the dimmer and speed beside
    // the same wheel.
    QTest::mouseClick(pWheel, Qt::LeftButton, {}, pWheel->CommandsViewRect().center());
    QVERIFY(pPicker->IsCommandsView());
    const QImage commandsImage = GdScreenShot(&window, QStringLiteral("scr_colorpage_commands"));
    QVERIFY(!commandsImage.isNull());
    CCommandWnd *pCommands = pPicker->CommandButtons();
    QSet<QRgb> buttonColours;
    const QRect whiteButton = CCommandWnd::WhiteRect();
    for (int y = whiteButton.top(); y <= whiteButton.bottom(); ++y)
        for (int x = whiteButton.left(); x <= whiteButton.right(); ++x)
            buttonColours.insert(commandsImage.pixel(pCommands->mapTo(&window, QPoint(x, y))));
    QVERIFY(buttonColours.size() > 2);
}

QTEST_MAIN(ScrColorPage)
#include "scr_colorpage.moc"
