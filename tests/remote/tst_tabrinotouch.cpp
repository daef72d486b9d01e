// Every control a finger must hit on Tabrino, with its hit rectangle in the
// window: at the scale the design is drawn on a 10-inch 1280 x 800 tablet
// (160 dpi) each is at least 57 screen pixels (9 mm) both ways, the buttons
// of a pair are at least 2 mm apart, and a press at any corner or the centre
// of a control reaches it, delivered through the window as a real press is.
#include "remotefakeclient.h"
#include "tabrinorig.h"
#include "protocol/spmessage.h"
#include "io/net/iowritedatagram.h"
#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientudptransport.h"
#include "remote/paramsctrl.h"
#include "remote/popupmenu.h"
#include "remote/popuptab.h"
#include "remote/slider.h"
#include "remote/switchctrl.h"
#include "remote/switchiconctrl.h"
#include "remote/tabrino.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/tabrinofit.h"
#include "remote/tabrinosliderctrl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// The program under test gets a loopback address of its own, apart from the one the fake desktop
// binds. CShown gives it to the rig and sends the full state to it, so the two must agree.
const QString kClientIp = QStringLiteral("127.0.0.16");

// One control: how to bring it on screen, its hit rectangle in the window
// and what a press changes (read before and after).
struct CTarget
{
    // Runs once when CShown opens the window and again before each of the five presses, so it must
    // stand repetition and undo whatever the last press changed.
    std::function<void(Tabrino &)> fnPrepare;
    // Must give the same rectangle after every prepare step; fingerTargets compares it in each
    // round.
    std::function<QRect(Tabrino &)> fnHit;
    // Compared only for "different from before", so any value that a press is bound to change will
    // do.
    std::function<QVariant(Tabrino &)> fnRead;
};

// Moves a rectangle from a widget's own coordinates to the window's; the size stays. With the
// widget at (100, 50) in the window, a rectangle at (10, 5) lands at (110, 55). The window must be
// an ancestor of the widget, as mapTo demands.
QRect InWindow(QWidget *pWidget, const QRect &rect, Tabrino &window)
{
    return rect.translated(pWidget->mapTo(&window, QPoint(0, 0)));
}

// Turns the page by direct calls instead of a press on the menu, so a prepare step does not depend
// on the menu being open or on the hit areas under test.
void ShowPage(Tabrino &window, int nItem)
{
    window.OnMenuChanged(nItem);
    window.Menu()->SetCurrentItem(nItem);
}

// A press on a menu item. Pages are told apart by their address, held in the variant as a plain
// pointer, so a press that left the same page up would count as no effect.
CTarget MenuItem(int nItem)
{
    return {[nItem](Tabrino &window) {
                // Another page than the item's, so that the press changes it.
                ShowPage(window, nItem == CPopupMenu::ItemScenes ? CPopupMenu::ItemColor : CPopupMenu::ItemScenes);
                // The menu has to be open before its items can take the press.
                window.OnTabPressed();
                // Closed: a refresh binds again.
                window.Core().CloseSocket();
            },
            [nItem](Tabrino &window) { return InWindow(window.Menu(), window.Menu()->ItemHitRect(nItem), window); },
            [nItem](Tabrino &window) {
                // The refresh item re-binds; the others change the page.
                return nItem == CPopupMenu::ItemRefresh ? QVariant(window.Core().IsBound())
                                                        : QVariant::fromValue<void *>(window.CurrentPage());
            }};
}

// A press on a slider control's max or 50 % button. The control is looked up through fnControl at
// each use, because the window does not exist yet when the row is built.
CTarget SliderButton(std::function<tabrino::CSliderCtrl *(Tabrino &)> fnControl, bool bHalf, int nPage,
                     bool bCommandsView)
{
    return {[=](Tabrino &window) {
                ShowPage(window, nPage);
                // The click is made only when the wrong view is up: for a commands-view control
                // IsColorView() is true at first, equals bCommandsView and gets the click; in the
                // next round it is false and the view is left alone. An unconditional click would
                // swap the view away every second time.
                tabrino::CColorCircle *pWheel = window.ColorPage()->Wheel();
                // Either icon swaps the views.
                if (nPage == CPopupMenu::ItemColor && pWheel->IsColorView() == bCommandsView)
                    QTest::mouseClick(pWheel, Qt::LeftButton, {}, pWheel->ColorViewRect().center());
                // A low start that neither button sets. Without this reset the second press on
                // "max" would find the level already there and seem to do nothing.
                fnControl(window)->SetLevel(3);
            },
            [=](Tabrino &window) {
                tabrino::CSliderCtrl *pControl = fnControl(window);
                return InWindow(pControl, bHalf ? pControl->HalfHitArea() : pControl->MaxHitArea(), window);
            },
            [=](Tabrino &window) { return QVariant(fnControl(window)->Level()); }};
}

// The slider inside a control: the whole of it takes a finger's press.
CTarget SliderTrack(std::function<tabrino::CSliderCtrl *(Tabrino &)> fnControl, int nPage, bool bCommandsView)
{
    // Only the prepare and read steps are taken over; the hit rectangle is replaced below, so the
    // "false" for the half button has no effect.
    CTarget target = SliderButton(fnControl, false, nPage, bCommandsView);
    target.fnHit = [=](Tabrino &window) {
        CSlider *pSlider = fnControl(window)->Slider();
        // The slider is a widget inside the control, so its rectangle is mapped from the slider
        // itself and not from the control.
        return InWindow(pSlider, pSlider->rect(), window);
    };
    return target;
}

// One of the grid's four step buttons. Each prepare goes one step up, so a "down" row returns to
// the same place in every round, while an "up" row climbs two steps a round.
CTarget GridButton(bool bUniverse, bool bUp)
{
    return {[=](Tabrino &window) {
                ShowPage(window, CPopupMenu::ItemChannels);
                ChannelsGrid *pGrid = window.ChannelsPage();
                // Away from the first page and universe, so both ways move.
                const QRect up = bUniverse ? pGrid->UniverseUpRect() : pGrid->PageUpRect();
                // The click goes to the centre of the drawn button, sent straight to the grid, so
                // preparing does not rely on the edges of the hit area.
                QTest::mouseClick(pGrid, Qt::LeftButton, {}, up.center());
            },
            [=](Tabrino &window) {
                ChannelsGrid *pGrid = window.ChannelsPage();
                const QRect button = bUniverse ? (bUp ? pGrid->UniverseUpRect() : pGrid->UniverseDownRect())
                                               : (bUp ? pGrid->PageUpRect() : pGrid->PageDownRect());
                // The area measured is the one HitRect makes of the drawn button, not the drawn
                // button itself.
                return InWindow(pGrid, ChannelsGrid::HitRect(button), window);
            },
            [=](Tabrino &window) {
                ChannelsGrid *pGrid = window.ChannelsPage();
                return QVariant(bUniverse ? pGrid->Universe() : pGrid->FirstChannel());
            }};
}

// A switch in a row of the settings page. No reset is needed: a press flips it either way, and the
// state is read afresh before each press.
CTarget RowSwitch(bool bMenu, int nIndex)
{
    const auto Switch = [=](Tabrino &window) {
        return bMenu ? window.SettingsPage()->MenuSwitch(nIndex) : window.SettingsPage()->ButtonSwitch(nIndex);
    };
    return {[](Tabrino &window) { ShowPage(window, CPopupMenu::ItemSettings); },
            [=](Tabrino &window) {
                // The rectangle is mapped from the page and not from the switch, as the hit area
                // is given in the page's coordinates.
                return InWindow(window.SettingsPage(), window.SettingsPage()->SwitchHitRect(Switch(window)), window);
            },
            [=](Tabrino &window) { return QVariant(Switch(window)->State()); }};
}

// A plain widget of a page: its whole area is its hit area.
CTarget PageWidget(int nPage, std::function<QWidget *(Tabrino &)> fnWidget, std::function<void(Tabrino &)> fnPrepare,
                   std::function<QVariant(Tabrino &)> fnRead)
{
    // The page comes first, so that fnPrepare acts on a widget that is already on screen.
    return {[=](Tabrino &window) {
                ShowPage(window, nPage);
                fnPrepare(window);
            },
            [=](Tabrino &window) { return InWindow(fnWidget(window), fnWidget(window)->rect(), window); }, fnRead};
}

// The channel pop-up's buttons: each closes the pop-up.
CTarget PopupButton(bool bOk)
{
    // The cast gives both branches of the conditional one common type.
    const auto Button = [bOk](Tabrino &window) -> QWidget * {
        CChannelSlider *pPopup = window.ChannelsPage()->Popup();
        return bOk ? static_cast<QWidget *>(pPopup->OkButton()) : pPopup->OffButton();
    };
    return PageWidget(
        CPopupMenu::ItemChannels, Button,
        [](Tabrino &window) {
            ChannelsGrid *pGrid = window.ChannelsPage();
            // A press on the button closes the pop-up, so the next round opens it again through a
            // cell. CShown has already opened it for the first round, and then the cell is not
            // pressed a second time.
            if (pGrid->Popup()->isHidden())
                QTest::mousePress(pGrid, Qt::LeftButton, {}, pGrid->Cells().at(5).center());
        },
        [](Tabrino &window) { return QVariant(window.ChannelsPage()->Popup()->isVisible()); });
}

// A text field of the settings page: a press gives it the keyboard.
CTarget SettingsField(bool bAddress)
{
    const auto Field = [bAddress](Tabrino &window) -> QWidget * {
        CParamsCtrl *pPage = window.SettingsPage();
        return bAddress ? pPage->IpField() : pPage->PasswordField();
    };
    // The focus is taken away before each press; otherwise the field would keep it from the round
    // before and read "true" both times.
    return PageWidget(
        CPopupMenu::ItemSettings, Field, [Field](Tabrino &window) { Field(window)->clearFocus(); },
        [Field](Tabrino &window) { return QVariant(Field(window)->hasFocus()); });
}

// The window on screen, connected to a desktop (the colour page acts only
// while the link is up), with the target's page prepared and laid out;
// pWindow stays null when it never showed or connected.
struct CShown
{
    CRemoteFakeClient desktop;
    // Members are built in the order they are declared: the desktop must be bound before the rig
    // below asks for its port. Moving the rig above this line would hand it a port that is not
    // there yet.
    bool bBound = desktop.Bind(QStringLiteral("127.0.0.1"), 0);
    CTabrinoRig rig{kClientIp, desktop.Port()};
    Tabrino *pWindow = nullptr;

    // Each failed step returns early and leaves pWindow null. A constructor cannot fail the test
    // by itself, so the caller checks the pointer with QVERIFY.
    explicit CShown(const CTarget &target)
    {
        Tabrino &window = rig.Open();
        window.show();
        if (!bBound || !QTest::qWaitForWindowExposed(&window))
            return;
        // The timer step is called by hand instead of waiting for its next tick.
        window.OnTimer();
        if (!desktop.WaitFor(1))
            return;
        // The state is sent only after something from the client has arrived. The first two lists
        // are empty, as no target here needs an entry in them.
        desktop.Send(CSpMessage::FullState({}, {}, CSpMessage::Color(), CSpMessage::Commands()), rig.config.nListenPort,
                     kClientIp);
        // The wait runs the event loop, without which the datagram just sent would not be read.
        if (!QTest::qWaitFor([&window] { return window.Core().State() == CClientCore::Connected; }))
            return;
        target.fnPrepare(window);
        // Pages shown just now are laid out first.
        QCoreApplication::processEvents();
        // Set last, so a non-null pointer means shown, connected and prepared.
        pWindow = &window;
    }
};

// About 1.34, as the 1075 x 799 row further down shows. It is computed before main() runs, so
// Scale must not need a running application.
const double kScale = CTabrinoFit::Scale(QSize(1280, 800));
// 9 mm and 2 mm at 160 dpi, in screen pixels.
constexpr double kFingerPixels = 9.0 / 25.4 * 160.0;
// Finger size comes to 56.7 screen pixels and the gap to 12.6. At a scale of 1.34 a control
// therefore needs 43 design pixels each way (42 give only 56.5), and a pair needs 10 between them.
constexpr double kGapPixels = 2.0 / 25.4 * 160.0;

} // namespace

// Lets a CTarget travel through QVariant, which the data columns and QFETCH need. It has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(CTarget)

class TestTabrinoTouch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test finds the rows by name: a slot and its "_data" partner must be renamed together.
    void fingerTargets_data();
    void fingerTargets();
    void pairsStandApart_data();
    void pairsStandApart();
    void scaleFitsTheScreen_data();
    void scaleFitsTheScreen();
};

// Runs once before all rows, so both switches are set before the first CShown binds or sends.
void TestTabrinoTouch::initTestCase()
{
    IoSetLoopbackOnly(true);
    ClientSetLoopbackOnly(true);
}

// No window exists while the rows are built, which is why they hold functions that take the window
// rather than widgets or rectangles.
void TestTabrinoTouch::fingerTargets_data()
{
    QTest::addColumn<CTarget>("target");
    // geometry() is in the parent's coordinates and is used unmapped, so this row holds only while
    // the tab is a direct child of the window.
    QTest::newRow("menu tab") << CTarget{[](Tabrino &window) { window.ShowMenuTab(); },
                                         [](Tabrino &window) { return window.Tab()->geometry(); },
                                         [](Tabrino &window) { return QVariant(window.Menu()->isVisible()); }};
    const char *const apszItems[] = {"scenes", "programs", "colour", "channels", "settings", "refresh"};
    // The loop index is itself the menu item's number; the names above only label the rows and
    // must follow the same order.
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("menu item ") + QLatin1String(apszItems[i]))) << MenuItem(i);
    const auto Red = [](Tabrino &window) { return window.ColorPage()->RedControl(); };
    const auto Dimmer = [](Tabrino &window) { return window.ColorPage()->DimmerControl(); };
    const auto Speed = [](Tabrino &window) { return window.ColorPage()->SpeedControl(); };
    // The last argument names the view the control lives in: false for the colour view, true for
    // the commands view.
    QTest::newRow("red slider's max button") << SliderButton(Red, false, CPopupMenu::ItemColor, false);
    QTest::newRow("dimmer's max button") << SliderButton(Dimmer, false, CPopupMenu::ItemColor, true);
    QTest::newRow("dimmer's 50 % button and caption") << SliderButton(Dimmer, true, CPopupMenu::ItemColor, true);
    QTest::newRow("speed's max button") << SliderButton(Speed, false, CPopupMenu::ItemColor, true);
    QTest::newRow("speed's 50 % button and caption") << SliderButton(Speed, true, CPopupMenu::ItemColor, true);
    // In the slider rows all five points, corners included, must give a level other than the 3 set
    // beforehand.
    QTest::newRow("red slider") << SliderTrack(Red, CPopupMenu::ItemColor, false);
    QTest::newRow("dimmer slider") << SliderTrack(Dimmer, CPopupMenu::ItemColor, true);
    QTest::newRow("speed slider") << SliderTrack(Speed, CPopupMenu::ItemColor, true);
    QTest::newRow("colour switch") << CTarget{
        [](Tabrino &window) { ShowPage(window, CPopupMenu::ItemColor); },
        [](Tabrino &window) {
            tabrino::CColorCircle *pWheel = window.ColorPage()->Wheel();
            return InWindow(pWheel, pWheel->SwitchHitRect(), window);
        },
        [](Tabrino &window) { return QVariant(window.ColorPage()->Wheel()->IsColorOn()); }};
    // Either icon swaps the views, so both rows read the same flag and need no reset between
    // presses.
    for (bool bCommands : {false, true}) {
        QTest::newRow(bCommands ? "commands view icon" : "colour view icon") << CTarget{
            [](Tabrino &window) { ShowPage(window, CPopupMenu::ItemColor); },
            [bCommands](Tabrino &window) {
                tabrino::CColorCircle *pWheel = window.ColorPage()->Wheel();
                return InWindow(pWheel, bCommands ? pWheel->CommandsViewHitRect() : pWheel->ColorViewHitRect(), window);
            },
            [](Tabrino &window) { return QVariant(window.ColorPage()->Wheel()->IsColorView()); }};
    }
    QTest::newRow("page down") << GridButton(false, false);
    QTest::newRow("page up") << GridButton(false, true);
    QTest::newRow("universe down") << GridButton(true, false);
    QTest::newRow("universe up") << GridButton(true, true);
    const auto Popup = [](Tabrino &window) { return window.ChannelsPage()->Popup()->SliderControl(); };
    // Built by hand because SliderButton only turns the page and would leave the pop-up closed.
    const CTarget popupMax{
        [Popup](Tabrino &window) {
            ShowPage(window, CPopupMenu::ItemChannels);
            ChannelsGrid *pGrid = window.ChannelsPage();
            if (pGrid->Popup()->isHidden())
                QTest::mousePress(pGrid, Qt::LeftButton, {}, pGrid->Cells().at(5).center());
            Popup(window)->SetLevel(3);
        },
        [Popup](Tabrino &window) { return InWindow(Popup(window), Popup(window)->MaxHitArea(), window); },
        [Popup](Tabrino &window) { return QVariant(Popup(window)->Level()); }};
    QTest::newRow("channel pop-up's max button") << popupMax;
    // A copy, so giving it another hit rectangle leaves the max button's row as it was.
    CTarget popupSlider = popupMax;
    popupSlider.fnHit = [Popup](Tabrino &window) {
        CSlider *pSlider = Popup(window)->Slider();
        return InWindow(pSlider, pSlider->rect(), window);
    };
    QTest::newRow("channel pop-up's slider") << popupSlider;
    QTest::newRow("channel pop-up's OK") << PopupButton(true);
    QTest::newRow("channel pop-up's Off") << PopupButton(false);
    QTest::newRow("address field") << SettingsField(true);
    QTest::newRow("password field") << SettingsField(false);
    QTest::newRow("settings page's refresh button") << PageWidget(
        CPopupMenu::ItemSettings, [](Tabrino &window) { return window.SettingsPage()->RefreshButton(); },
        // Closed: the refresh binds again.
        [](Tabrino &window) { window.Core().CloseSocket(); },
        [](Tabrino &window) { return QVariant(window.Core().IsBound()); });
    QTest::newRow("lock switch") << CTarget{
        [](Tabrino &window) { ShowPage(window, CPopupMenu::ItemSettings); },
        [](Tabrino &window) {
            return InWindow(window.SettingsPage(), window.SettingsPage()->LockSwitchHitRect(), window);
        },
        [](Tabrino &window) { return QVariant(window.SettingsPage()->LockSwitch()->State()); }};
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("menu switch %1").arg(i))) << RowSwitch(true, i);
    for (int i = 0; i < 3; ++i)
        QTest::newRow(qPrintable(QStringLiteral("button switch %1").arg(i))) << RowSwitch(false, i);
}

void TestTabrinoTouch::fingerTargets()
{
    QFETCH(CTarget, target);
    CShown shown(target);
    QVERIFY(shown.pWindow);
    Tabrino &window = *shown.pWindow;
    // Taken once, after the page was prepared and laid out; the five points below all come from
    // it.
    const QRect hit = target.fnHit(window);
    QVERIFY2(hit.width() * kScale >= kFingerPixels && hit.height() * kScale >= kFingerPixels,
             qPrintable(QStringLiteral("%1 x %2 design pixels").arg(hit.width()).arg(hit.height())));
    QVERIFY2(window.rect().contains(hit), qPrintable(QStringLiteral("hit area outside the window")));
    // QRect's corners lie inside the rectangle: 43 pixels wide from x = 100, the right corners are
    // at x = 142, the last column that must still react.
    for (const QPoint &pos : {hit.topLeft(), hit.topRight(), hit.bottomLeft(), hit.bottomRight(), hit.center()}) {
        target.fnPrepare(window);
        QCoreApplication::processEvents();
        // A control that moved between rounds would make the chosen point stale and the press
        // meaningless.
        QCOMPARE(target.fnHit(window), hit);
        const QVariant before = target.fnRead(window);
        // Through the window system, so that the widget under the point
        // receives it, as from a finger.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, pos);
        // The result is read only after the release, so controls that act on press and those that
        // act on release both pass, and no button stays down for the next round.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, pos);
        QVERIFY2(target.fnRead(window) != before,
                 qPrintable(QStringLiteral("a press at %1,%2 did nothing").arg(pos.x()).arg(pos.y())));
    }
}

// Only the first target's prepare step is run, so it must bring both controls on screen; the
// second one's prepare and read steps may be empty.
void TestTabrinoTouch::pairsStandApart_data()
{
    QTest::addColumn<CTarget>("first");
    QTest::addColumn<CTarget>("second");
    QTest::newRow("channel pop-up's OK and Off") << PopupButton(true) << PopupButton(false);
    QTest::newRow("address field and refresh button")
        << SettingsField(true)
        << PageWidget(
               CPopupMenu::ItemSettings, [](Tabrino &window) { return window.SettingsPage()->RefreshButton(); },
               [](Tabrino &) {}, [](Tabrino &) { return QVariant(); });
    QTest::newRow("password field and lock switch")
        << SettingsField(false)
        << CTarget{[](Tabrino &) {},
                   [](Tabrino &window) {
                       return InWindow(window.SettingsPage(), window.SettingsPage()->LockSwitchHitRect(), window);
                   },
                   [](Tabrino &) { return QVariant(); }};
}

void TestTabrinoTouch::pairsStandApart()
{
    QFETCH(CTarget, first);
    QFETCH(CTarget, second);
    CShown shown(first);
    QVERIFY(shown.pWindow);
    Tabrino &window = *shown.pWindow;
    const QRect a = first.fnHit(window);
    const QRect b = second.fnHit(window);
    // An empty rectangle would make the gap below meaningless.
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    // The free space between the two areas, across or down.
    const int nGap =
        qMax(qMax(b.left() - a.right(), a.left() - b.right()), qMax(b.top() - a.bottom(), a.top() - b.bottom())) - 1;
    // With one area ending at x = 142 and the other starting at 153, 153 - 142 - 1 leaves 10 free
    // pixels, which is enough; starting at 152 leaves 9 and fails. Overlapping areas give a
    // negative gap and fail too.
    QVERIFY2(nGap * kScale >= kGapPixels, qPrintable(QStringLiteral("%1 design pixels apart").arg(nGap)));
}

void TestTabrinoTouch::scaleFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("drawn");
    // Height decides: 800 / 595 is about 1.344 against 1280 / 800 = 1.6 for the width, and 800
    // times 1.344 gives 1075 whole pixels.
    QTest::newRow("10-inch tablet, full screen") << QSize(1280, 800) << QSize(1075, 799);
    QTest::newRow("the same with a 40-pixel panel") << QSize(1280, 760) << QSize(1021, 759);
    QTest::newRow("the design's own size") << QSize(800, 595) << QSize(800, 595);
    // Here the width decides: 640 / 800 = 0.8 is less than 480 / 595, and 595 times 0.8 is 476.
    QTest::newRow("a smaller screen shrinks it") << QSize(640, 480) << QSize(640, 476);
    QTest::newRow("a wide desktop, height decides") << QSize(1920, 1080) << QSize(1452, 1079);
    // With nothing to fit into, the design's own size is expected.
    QTest::newRow("no screen") << QSize(0, 0) << QSize(800, 595);
}

void TestTabrinoTouch::scaleFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, drawn);
    QCOMPARE(CTabrinoFit::ScaledSize(available), drawn);
    // The empty size is left out, since 800 x 595 cannot fit into 0 x 0.
    if (!available.isEmpty()) {
        // Both sides must fit, but only one has to come within 2 pixels of the screen, as the
        // proportions are kept: 1075 is far from 1280, while 799 is next to 800.
        QVERIFY(drawn.width() <= available.width() && drawn.height() <= available.height());
        // Largest: one more step of scale would not fit.
        QVERIFY(drawn.width() >= available.width() - 2 || drawn.height() >= available.height() - 2);
    }
}

QTEST_MAIN(TestTabrinoTouch)
#include "tst_tabrinotouch.moc"
