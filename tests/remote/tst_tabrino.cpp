// The window without a screen: start page and menu from the settings, the
// menu's packing, refresh and repeated presses, the frame drag, the close
// picture and Escape, the lock when leaving the settings page, and a rename
// made while offline. A plain socket on 127.0.0.1 stands in for the desktop.
#include "remotefakeclient.h"
#include "tabrinorig.h"
#include "protocol/spmessage.h"
#include "remote/channelsgrid.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/clientudptransport.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "protocol/passworddigest.h"
#include "remote/paramsctrl.h"
#include "remote/popupmenu.h"
#include "remote/popuptab.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/switchctrl.h"
#include "remote/switchiconctrl.h"
#include "remote/tabrino.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The window's own address, kept apart from the desktop's 127.0.0.1. Answers must be sent here, to
// the rig's listen port, to reach the window.
const QString kClientIp = QStringLiteral("127.0.0.13");

// The desktop: a socket on 127.0.0.1 that the window talks to.
struct Desktop
{
    // The socket has to stay declared before bBound, because members are initialised in that order
    // and Bind runs on it. Port 0 lets the system choose a free port, which each test passes to
    // its rig through Port().
    CRemoteFakeClient socket;
    bool bBound = socket.Bind(QStringLiteral("127.0.0.1"), 0);
};

// Counts the close events a window receives.
class CCloseCounter : public QObject
{
public:
    // Read directly by the tests. The counter is created after the rig and so goes first; Qt then
    // drops it from the window's filters by itself.
    int m_nCloses = 0;

protected:
    // Returning false lets the event travel on to the window, so counting changes nothing about
    // how it closes.
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Close)
            ++m_nCloses;
        return false;
    }
};

// Builds the desktop's answer to a registration. A test names only the part it cares about; the
// commands keep their defaults.
QByteArray FullState(const QList<SpSceneEntry> &lstScenes, const QList<SpSceneEntry> &lstPrograms = {},
                     const CSpMessage::Color &color = CSpMessage::Color())
{
    return CSpMessage::FullState(lstScenes, lstPrograms, color, CSpMessage::Commands());
}

// Opens the window on screen and connects it with the desktop's full state.
Tabrino &OpenConnected(CTabrinoRig &rig, Desktop &desktop, const QByteArray &baState)
{
    // Failures here are only warnings, because QVERIFY returns without a value and cannot be used
    // in a function that returns something. Callers therefore check for Connected themselves. The
    // window belongs to the rig, and the reference ends with it.
    Tabrino &window = rig.Open();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window was not exposed");
    // The tick is called by hand, so the registration goes out at a known moment instead of when a
    // timer fires.
    window.OnTimer();
    if (!desktop.socket.WaitFor(1))
        qWarning("no registration reached the desktop");
    // Taking the registration out leaves the socket empty, and a later Received sees only what the
    // test itself caused.
    desktop.socket.Take();
    desktop.socket.Send(baState, rig.config.nListenPort, kClientIp);
    // The answer is read by the event loop, so the wait has to keep the loop running until the
    // state changes.
    if (!QTest::qWaitFor([&window] { return window.Core().State() == CClientCore::Connected; }))
        qWarning("the window did not connect");
    return window;
}

// Opens the menu through the tab, then presses and releases the item. The release counts: the
// refresh item finishes its work only then. The item must be one that is shown, since a hidden one
// has a null rectangle.
void PressMenu(Tabrino &window, int nItem)
{
    window.OnTabPressed();
    const QPoint pos = window.Menu()->ItemRect(nItem).center();
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
}

// Sends one event with its own global position, which the frame drag is measured by. A press has
// the left button in both fields, a move only in the held buttons, a release only as the button
// that changed.
void SendMouse(QWidget *pWidget, QEvent::Type eType, const QPoint &pos, const QPoint &globalPos)
{
    QMouseEvent event(eType, QPointF(pos), QPointF(globalPos),
                      eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

// The datagrams that reached the desktop since the last call.
QList<QByteArray> Received(Desktop &desktop, int nAtLeast)
{
    // When too few arrive in time the result is empty, and whatever did arrive stays in the socket
    // for the next call. With 0 the first wait is skipped, which suits checks that nothing was
    // sent.
    if (nAtLeast > 0 && !desktop.socket.WaitFor(nAtLeast))
        return {};
    // Gives surplus datagrams time to arrive, so a comparison with a list of one also fails when
    // something was sent twice.
    QTest::qWait(20);
    return desktop.socket.Take();
}

} // namespace

// Each test has its own desktop socket and rig, so settings and ports do not carry over. The usual
// course is to open the window, tick it by hand, read the registration at the desktop and answer
// with a full state; after that, presses go in at the widgets, and the results are read from the
// window, the socket or the settings file.
class TestTabrino : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void allPagesHiddenStartOnSettings();
    void hidingProgramsPacksTheMenu();
    void refreshIsAPushButton();
    void currentItemAgainDoesNothing();
    void frameDragClosesTheMenu();
    void closePictureQuits();
    void escapeHeldDownQuitsOnce();
    void leavingSettingsKeepsOrStoresTheLock();
    void renameOfflineKeptByNamesFlag();
    void failedSaveIsLogged();
    void serverAddressSurvivesARestart_data();
    void serverAddressSurvivesARestart();
    void everyWayOutKeepsTheDesktop_data();
    void everyWayOutKeepsTheDesktop();
    void failedSaveAtCloseIsShown();
    void colourSwitchRestoresTheLastColour();
    void marksFollowTheDesktopsAnswer_data();
    void marksFollowTheDesktopsAnswer();
    void largerWindowCentresTheTablet();
};

// Runs once before all tests, so the loopback limit is in force before the first window opens and
// the count starts at zero.
void TestTabrino::initTestCase()
{
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestTabrino::cleanupTestCase()
{
    // One check at the very end covers every test above: a refused address anywhere in the run
    // fails here.
    QCOMPARE(ClientRefusedCount(), 0);
}

void TestTabrino::allPagesHiddenStartOnSettings()
{
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // The four zeros hide the four page items. Settings and refresh have no flag here, so the
    // settings page is what remains to start on.
    rig.WriteSettings({QStringLiteral("MenuVisible=0|0|0|0")});
    Tabrino &window = rig.Open();
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemSettings));
    // A QRect made from two points includes both, so an item is 50 by 39 pixels. Settings and
    // refresh take the first two places, 52 pixels apart, as if the hidden items did not exist.
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemSettings), QRect(QPoint(6, 10), QPoint(55, 48)));
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemRefresh), QRect(QPoint(6, 62), QPoint(55, 100)));
    for (int i = 0; i < CClientSettings::kMenuCount; ++i)
        QVERIFY(window.Menu()->ItemRect(i).isNull());
    // The tab shows, the menu does not.
    QVERIFY(!window.Tab()->isHidden());
    // isHidden tells whether the widget itself was hidden; unlike isVisible it does not depend on
    // the window being on screen.
    QVERIFY(window.Menu()->isHidden());
    // The picture's place; the tab reaches further left into the frame, a
    // finger wide.
    QCOMPARE(window.Tab()->geometry().topRight(), QPoint(57, 595 - 118));
    // Both corners are counted from the tablet's height of 595: y 477 to 526, which makes the tab
    // 50 pixels high. Its right edge, 57, ends just where the open menu begins.
    QCOMPARE(window.Tab()->geometry().bottomRight(), QPoint(57, 595 - 69));

    // The first full state keeps the settings page.
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    // With the scenes item shown, a first full state would switch to the scenes page, as
    // refreshIsAPushButton expects. With that item hidden it must not.
    desktop.socket.Send(FullState({{QByteArray("Opening"), 2, 0, false}}), rig.config.nListenPort, kClientIp);
    QTRY_VERIFY(window.Core().IsStateReceived());
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemSettings));
}

void TestTabrino::hidingProgramsPacksTheMenu()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    QCOMPARE(window.CurrentPage(), window.ColorPage());
    // The full layout is kept to compare with after the change. Item i starts at y 10 + 52 * i, so
    // item 2 is at 114.
    QRect aBefore[CPopupMenu::kItemCount];
    for (int i = 0; i < CPopupMenu::kItemCount; ++i) {
        aBefore[i] = window.Menu()->ItemRect(i);
        QCOMPARE(aBefore[i], QRect(QPoint(6, 10 + 52 * i), QPoint(55, 48 + 52 * i)));
    }
    PressMenu(window, CPopupMenu::ItemSettings);
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    // A press alone flips the switch; no release is needed.
    QTest::mousePress(window.SettingsPage()->MenuSwitch(CClientSettings::MenuPrograms), Qt::LeftButton, {},
                      CSwitchIconCtrl::SwitchArea().center());
    QVERIFY(!window.Settings().m_bMenuVisible[CClientSettings::MenuPrograms]);
    QVERIFY(window.Menu()->ItemRect(CPopupMenu::ItemPrograms).isNull());
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemScenes), aBefore[CPopupMenu::ItemScenes]);
    // Everything below the hidden item moves up by one place of 52 pixels: an item at y 114 goes
    // to 62. Scenes, above it, stays.
    for (int i = CPopupMenu::ItemColor; i < CPopupMenu::kItemCount; ++i)
        QCOMPARE(window.Menu()->ItemRect(i), aBefore[i].translated(0, -52));
    // The page shown stays.
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
}

// Refresh is the current item only between press and release. This test therefore sends the two
// separately instead of through PressMenu and looks at the state in between.
void TestTabrino::refreshIsAPushButton()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(FullState({}), rig.config.nListenPort, kClientIp);
    // Connected comes only after the event loop has read the datagram, so the comparison is
    // repeated until it holds or times out.
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    // The first full state opened the scenes page.
    QCOMPARE(window.CurrentPage(), static_cast<QWidget *>(window.ScenesPage()));
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemScenes));

    window.OnTabPressed();
    const QPoint pos = window.Menu()->ItemRect(CPopupMenu::ItemRefresh).center();
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemRefresh));
    // Bound again and waiting for a new full state.
    QCOMPARE(window.Core().State(), CClientCore::Waiting);
    // The press only rebinds; the new registration leaves with the next tick.
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemScenes));
    // Refresh must not remain as the previous item either, or a later return would lead to an item
    // that has no page.
    QCOMPARE(window.Menu()->PreviousItem(), int(CPopupMenu::ItemScenes));
    QCOMPARE(window.CurrentPage(), static_cast<QWidget *>(window.ScenesPage()));
    // Done with the release: the menu closes as after choosing a page.
    QVERIFY(window.Menu()->isHidden());
    QVERIFY(!window.Tab()->isHidden());
}

void TestTabrino::currentItemAgainDoesNothing()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    // The spy is set up before the first press, so it would show a signal for the item that is
    // already current: the window starts on the colour page.
    QSignalSpy spy(window.Menu(), &CPopupMenu::menuChanged);
    PressMenu(window, CPopupMenu::ItemColor);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(window.CurrentPage(), window.ColorPage());
    // A press that chooses nothing leaves the menu open, unlike the choice of a page further down.
    QVERIFY(!window.Menu()->isHidden());
    // A press between the items does nothing either.
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, QPoint(30, 54));
    QCOMPARE(spy.count(), 0);
    PressMenu(window, CPopupMenu::ItemChannels);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(window.CurrentPage(), static_cast<QWidget *>(window.ChannelsPage()));
    QVERIFY(window.ColorPage()->isHidden());
    // Choosing a page closes the menu and shows the tab.
    QVERIFY(window.Menu()->isHidden());
    QVERIFY(!window.Tab()->isHidden());
}

void TestTabrino::frameDragClosesTheMenu()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    // A known position makes the global points below add up: (20, 300) in the window is (120, 350)
    // on the screen.
    window.move(100, 50);
    window.OnTabPressed();
    QVERIFY(!window.Menu()->isHidden());
    QVERIFY(window.Tab()->isHidden());
    // The menu leaves 58 pixels free above and below: it ends at y 536, and 595 - 537 = 58.
    QCOMPARE(window.Menu()->geometry(), QRect(QPoint(58, 58), QPoint(119, 595 - 59)));

    // Inside the page area: the menu closes, nothing drags.
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(400, 300), QPoint(500, 350));
    QVERIFY(window.Menu()->isHidden());
    QVERIFY(!window.IsDragging());
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(400, 300), QPoint(500, 350));

    window.OnTabPressed();
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(20, 300), QPoint(120, 350));
    QVERIFY(window.Menu()->isHidden());
    QVERIFY(!window.Tab()->isHidden());
    QVERIFY(window.IsDragging());
    // The mouse went from (120, 350) to (150, 390), so the window moves by (30, 40) from (100, 50)
    // to (130, 90). The local point stays the same because the window follows the mouse.
    SendMouse(&window, QEvent::MouseMove, QPoint(20, 300), QPoint(150, 390));
    QCOMPARE(window.pos(), QPoint(130, 90));
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(20, 300), QPoint(150, 390));
    QVERIFY(!window.IsDragging());
    // SendMouse marks the left button as held in every move, even in this one after the release.
    // The window has to go by its own drag state, not by the event's buttons.
    SendMouse(&window, QEvent::MouseMove, QPoint(20, 300), QPoint(400, 400));
    QCOMPARE(window.pos(), QPoint(130, 90));
    // The bottom strip of the frame drags too.
    SendMouse(&window, QEvent::MouseButtonPress, QPoint(400, 590), QPoint(0, 0));
    QVERIFY(window.IsDragging());
}

void TestTabrino::closePictureQuits()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    CCloseCounter counter;
    window.installEventFilter(&counter);
    window.OnTimer();
    // The registration is taken out first, so the goodbye stands alone in the next list.
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    QCOMPARE(window.CloseRect(), QRect(QPoint(745, 20), QPoint(776, 51)));
    // The menu is opened on purpose: the close picture has to work on the first press, not merely
    // close the menu.
    window.OnTabPressed();
    QTest::mousePress(&window, Qt::LeftButton, {}, window.CloseRect().center());
    // The goodbye left at once, without waiting for a tick.
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Leave()});
    QVERIFY(!window.Core().IsBound());
    QCOMPARE(counter.m_nCloses, 1);
    // The picture lies in the top frame, where a press would otherwise start a drag; closing has
    // to be decided first.
    QVERIFY(!window.IsDragging());
}

void TestTabrino::escapeHeldDownQuitsOnce()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    CCloseCounter counter;
    window.installEventFilter(&counter);
    // Any other key must neither close the window nor unbind the client.
    QTest::keyPress(&window, Qt::Key_A);
    QCOMPARE(counter.m_nCloses, 0);
    QVERIFY(window.Core().IsBound());
    // The last argument marks auto-repeat. The events are built by hand so that the first press
    // can be told from the repeats of a held key.
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), false);
    QCoreApplication::sendEvent(&window, &first);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &repeat);
    }
    QCOMPARE(counter.m_nCloses, 1);
    QVERIFY(!window.Core().IsBound());
    // No tick has run, so no registration came before: the list holds the goodbye alone, and only
    // one although Escape arrived four times.
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Leave()});
}

// Follows the lock through several visits to the settings page. The switch and the text field act
// at once, but locking and storing a new text happen only when the page is left, so each step ends
// with a change to another page.
void TestTabrino::leavingSettingsKeepsOrStoresTheLock()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // The lowest permitted number of iterations keeps the digest quick to compute. The file starts
    // with the lock off but a digest already stored.
    const QString strOld = CPasswordDigest::MakeSalted(QStringLiteral("old"), CPasswordDigest::kMinIterations);
    rig.WriteSettings({QStringLiteral("PwdState=0"), QStringLiteral("PwdValue=") + strOld});
    Tabrino &window = rig.Open();
    CParamsCtrl &page = *window.SettingsPage();
    QVERIFY(!page.IsLocked());

    // The lock switched on with an empty field: the old lock text stays.
    PressMenu(window, CPopupMenu::ItemSettings);
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    // The switch sets the state at once, yet the page stays open for the user until it is left.
    QVERIFY(window.Settings().m_bPwdState);
    QVERIFY(!page.IsLocked());
    PressMenu(window, CPopupMenu::ItemColor);
    // An empty field means no new text. Storing it would replace the lock with the digest of
    // nothing.
    QCOMPARE(window.Settings().m_strPwdValue, strOld);
    QVERIFY(page.IsLocked());
    QVERIFY(page.IpField()->isHidden());

    // Unlocked with the old text, a new one typed: stored as its digest.
    PressMenu(window, CPopupMenu::ItemSettings);
    // The field has two uses: while the page is locked its text is checked against the stored
    // digest, and once it is open the text becomes the new lock on leaving.
    page.PasswordField()->setText(QStringLiteral("old"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(!page.IsLocked());
    page.PasswordField()->setText(QStringLiteral("new"));
    PressMenu(window, CPopupMenu::ItemScenes);
    const QString strNew = window.Settings().m_strPwdValue;
    QVERIFY(strNew.startsWith(CPasswordDigest::Prefix()));
    // The digest is salted, so making a second one from the same text would give a different
    // string. Only Check can compare them.
    QVERIFY(CPasswordDigest::Check(strNew, QStringLiteral("new")));
    // The page and the settings each hold the digest and must agree, or the next unlocking would
    // be tested against the old one.
    QCOMPARE(page.LockDigest(), strNew);
    QVERIFY(page.IsLocked());
    QCOMPARE(page.GetPassword(), QString());

    PressMenu(window, CPopupMenu::ItemSettings);
    // The replaced text must no longer open the page; the new one does so a few lines below.
    page.PasswordField()->setText(QStringLiteral("old"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(page.IsLocked());
    page.PasswordField()->setText(QStringLiteral("new"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(!page.IsLocked());

    // The text typed at the end is stored on the way out, and the file
    // never holds a text.
    rig.Close();
    // Read only after the rig has closed, since the file is written on the way out.
    QFile file(rig.SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lstLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Opening the page with the right text does not turn the lock off: the state is still 1 in the
    // file.
    QVERIFY(lstLines.contains(QStringLiteral("PwdState=1")));
    const QStringList lstValues = lstLines.filter(QRegularExpression(QStringLiteral("^PwdValue=")));
    QCOMPARE(lstValues.size(), 1);
    // "PwdValue=" has 9 characters, so mid(9) leaves just the digest.
    QVERIFY(CPasswordDigest::Check(lstValues.at(0).mid(9), QStringLiteral("new")));
}

// Tests the rename in three situations: made while the link is lost, kept when the desktop sends
// its own name again, and switched off and on with the names flag. The same full state is sent
// each time, so any difference in the list comes from the client.
void TestTabrino::renameOfflineKeptByNamesFlag()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    window.resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QByteArray baState = FullState({{QByteArray("Opening"), 2, 0, false}, {QByteArray("Finale"), 7, 0, false}});
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(baState, rig.config.nListenPort, kClientIp);
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    CSceneList &list = *window.ScenesPage()->List();
    // Items get their rectangles once the list is laid out on screen. value(0) gives an empty
    // entry while the list is still empty, so the wait can begin before there is anything to
    // index.
    QTRY_VERIFY(!list.Items().value(0).rect.isNull());

    // No echo for five seconds: offline.
    rig.clock.Advance(5001);
    window.OnTimer();
    window.OnTimer();
    QCOMPARE(window.Core().State(), CClientCore::Lost);
    // Empties the socket of what the ticks sent, so the later check that the rename sends nothing
    // is not disturbed.
    Received(desktop, 1);

    // The answers must be queued before the press, because the press itself asks for the menu
    // choice and then for the text. Unused() at 0 proves that both questions came.
    rig.prompt.AnswerMenu(QStringLiteral("Rename"));
    rig.prompt.AnswerText(QStringLiteral("Intro"));
    QTest::mousePress(&list, Qt::RightButton, {}, list.Items().at(0).rect.center());
    QCOMPARE(rig.prompt.Unused(), 0);
    QCOMPARE(list.Items().at(0).sName, QStringLiteral("Intro"));
    // Only the renamed scene is stored, and under its id 2 rather than its place 0, so the name
    // can be matched again when a new list arrives.
    QCOMPARE(window.Settings().m_lstScenes.size(), 1);
    QCOMPARE(window.Settings().m_lstScenes.at(0).nId, 2);
    QCOMPARE(window.Settings().m_lstScenes.at(0).sName, QStringLiteral("Intro"));
    QVERIFY(Received(desktop, 0).isEmpty());

    // The desktop answers again; the next full state keeps the new name
    // while the names flag is on.
    // The echo ends the lost state, and the client registers again at
    // once: the desktop may have restarted without it.
    desktop.socket.Send(CSpMessage::KeepAlive(), rig.config.nListenPort, kClientIp);
    // No tick is needed here: waiting for the datagram runs the event loop, which reads the echo
    // and sends the registration.
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(baState, rig.config.nListenPort, kClientIp);
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    QCOMPARE(list.Items().at(0).sName, QStringLiteral("Intro"));
    QCOMPARE(list.Items().at(1).sName, QStringLiteral("Finale"));

    // Names off: the settings page asks for a fresh state, which shows the
    // desktop's name; on again, the own name is back.
    for (bool bOn : {false, true}) {
        PressMenu(window, CPopupMenu::ItemSettings);
        QTest::mousePress(window.SettingsPage()->ButtonSwitch(CClientSettings::ParamName), Qt::LeftButton, {},
                          CSwitchIconCtrl::SwitchArea().center());
        QCOMPARE(window.Settings().m_bSceneParams[CClientSettings::ParamName], bOn);
        window.OnTimer();
        QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
        desktop.socket.Send(baState, rig.config.nListenPort, kClientIp);
        const QString strExpected = bOn ? QStringLiteral("Intro") : QStringLiteral("Opening");
        QTRY_COMPARE(list.Items().value(0).sName, strExpected);
    }
    QCOMPARE(rig.prompt.Unused(), 0);
}

void TestTabrino::failedSaveIsLogged()
{
    // A settings "file" that is a folder cannot be replaced: the end of the
    // run says so instead of losing the changes without a word.
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // Making a folder at the settings path lets opening the window work as usual while any attempt
    // to write the file fails.
    QVERIFY(QDir().mkpath(rig.SettingsPath()));
    Tabrino &window = rig.Open();
    // Changes one setting, so there is something to save at the end.
    window.OnShowMenu(CClientSettings::MenuColor, false);
    // Has to be announced before Close. QtTest also fails the test when the expected message never
    // comes, so this line is the actual check.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("settings could not be written.*Tabrino\\.ini")));
    rig.Close();
    QVERIFY(QFileInfo(rig.SettingsPath()).isDir());
}

void TestTabrino::serverAddressSurvivesARestart_data()
{
    // What the file says, what the address field then shows and where the
    // first request goes, what is typed before the end, whether the desktop
    // answered, the line the file ends with and what the next start shows.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shownNext");
    QTest::newRow("the desktop connected at the end is stored") << ""
                                                                << "127.0.0.1"
                                                                << "" << true << "ServerAddress=127.0.0.1"
                                                                << "127.0.0.1";
    QTest::newRow("it replaces the stored address") << "ServerAddress=127.0.0.5"
                                                    << "127.0.0.5"
                                                    << "" << true << "ServerAddress=127.0.0.1"
                                                    << "127.0.0.1";
    // With no address to store, the file ends with its SceneParams line; ServerAddress is the last
    // line only when there is one.
    QTest::newRow("a typed address that never answered is not stored") << ""
                                                                       << "127.0.0.1"
                                                                       << "127.0.0.9" << false << "SceneParams=1|1|1"
                                                                       << "127.0.0.1";
    QTest::newRow("the stored address is shown and asked, and kept while nothing answers")
        << "ServerAddress=127.0.0.5"
        << "127.0.0.5"
        << "127.0.0.9" << false << "ServerAddress=127.0.0.5"
        << "127.0.0.5";
    // Reading accepts the blanks, while writing puts the line down again without them.
    QTest::newRow("blanks around the stored line are trimmed") << " ServerAddress = 127.0.0.5 "
                                                               << "127.0.0.5"
                                                               << "" << false << "ServerAddress=127.0.0.5"
                                                               << "127.0.0.5";
    // 300 is too large for a part of an IPv4 address. The text survives in the file, but the field
    // and the first request fall back to the broadcast target.
    QTest::newRow("a stored line that is no address is kept, not asked") << "ServerAddress=127.0.0.300"
                                                                         << "127.0.0.1"
                                                                         << "" << false << "ServerAddress=127.0.0.300"
                                                                         << "127.0.0.1";
}

void TestTabrino::serverAddressSurvivesARestart()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(bool, connected);
    QFETCH(QString, written);
    QFETCH(QString, shownNext);
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // The broadcast target of this rig is the desktop itself.
    if (!stored.isEmpty())
        rig.WriteSettings({stored});
    // The warning is expected once for each start, and ignoreMessage covers a single message, so
    // it is called again before the second Open. The rows with .300 in the written line are the
    // ones concerned.
    const QRegularExpression reNoAddress(QStringLiteral("ServerAddress .* is not an IPv4 address"));
    const bool bNoAddress = written.contains(QLatin1String(".300"));
    if (bNoAddress)
        QTest::ignoreMessage(QtWarningMsg, reNoAddress);
    Tabrino &window = rig.Open();
    QCOMPARE(window.SettingsPage()->GetIp(), shown);
    // The address shown and the first one asked must be the same, or the user would see one
    // desktop while the client tries another.
    QCOMPARE(window.Core().CandidateTargets().value(0), shown);
    if (connected) {
        window.OnTimer();
        QVERIFY(!Received(desktop, 1).isEmpty());
        desktop.socket.Send(FullState({}), rig.config.nListenPort, kClientIp);
        QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    }
    if (!typed.isEmpty())
        window.SettingsPage()->IpField()->setText(typed);
    rig.Close();
    QFile file(rig.SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The empty part after the final line break is dropped, so the last entry is the last real
    // line. For an empty file value() gives an empty string instead of reading outside the list.
    const QStringList lstLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lstLines.value(lstLines.size() - 1), written);
    if (bNoAddress)
        QTest::ignoreMessage(QtWarningMsg, reNoAddress);
    // A new window on the same file. The first one ended with Close, so its reference must not be
    // used from here on.
    Tabrino &again = rig.Open();
    QCOMPARE(again.SettingsPage()->GetIp(), shownNext);
}

void TestTabrino::everyWayOutKeepsTheDesktop_data()
{
    // How the window is closed, whether the desktop at 127.0.0.1 answered
    // (and whether the link was lost at the end), and the line written.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("written");
    const QString strDesktop = QStringLiteral("ServerAddress=127.0.0.1");
    const QString strOld = QStringLiteral("ServerAddress=127.0.0.5");
    // Four ways with two outcomes each give eight rows; the lost link adds a ninth. QtTest copies
    // the row name, so the temporary text behind qPrintable lives long enough.
    for (const char *pszWay : {"Escape", "close picture", "window close", "Quit"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 after connecting").arg(QLatin1String(pszWay))))
            << QString::fromLatin1(pszWay) << "connected" << strDesktop;
        QTest::newRow(qPrintable(QStringLiteral("%1 without an answer").arg(QLatin1String(pszWay))))
            << QString::fromLatin1(pszWay) << "never" << strOld;
    }
    QTest::newRow("Escape after the link was lost") << "Escape"
                                                    << "lost" << strDesktop;
}

void TestTabrino::everyWayOutKeepsTheDesktop()
{
    QFETCH(QString, way);
    QFETCH(QString, link);
    QFETCH(QString, written);
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    rig.WriteSettings({QStringLiteral("ServerAddress=127.0.0.5")});
    Tabrino &window = link == QLatin1String("never") ? rig.Open() : OpenConnected(rig, desktop, FullState({}));
    if (link != QLatin1String("never"))
        QCOMPARE(window.Core().State(), CClientCore::Connected);
    if (link == QLatin1String("lost")) {
        // A little more than the limit for a silent desktop. The address that had answered must
        // still be stored after the link is lost.
        rig.clock.Advance(CClientCore::kEchoLostMs + 100);
        window.OnTimer();
        window.OnTimer();
        QCOMPARE(window.Core().State(), CClientCore::Lost);
    }
    // Needed for the rows that only called Open: the check after closing would prove nothing for a
    // window that was never visible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (way == QLatin1String("Escape")) {
        QTest::keyClick(&window, Qt::Key_Escape);
    } else if (way == QLatin1String("close picture")) {
        QTest::mousePress(&window, Qt::LeftButton, {}, window.CloseRect().center());
    } else if (way == QLatin1String("window close")) {
        window.close();
    } else {
        window.Quit();
    }
    QVERIFY(!window.isVisible());
    // The file as the window left it on closing, and again once it is gone.
    const auto LastLine = [&rig] {
        QFile file(rig.SettingsPath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QStringList lstLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lstLines.value(lstLines.size() - 1);
    };
    QCOMPARE(LastLine(), written);
    // The window is destroyed here, and a second save at that point must not undo the line written
    // on closing.
    rig.Close();
    QCOMPARE(LastLine(), written);
}

void TestTabrino::failedSaveAtCloseIsShown()
{
    // Closing the window, while it can still speak, says so in a box.
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    QVERIFY(QDir().mkpath(rig.SettingsPath()));
    Tabrino &window = rig.Open();
    window.OnShowMenu(CClientSettings::MenuColor, false);
    // Queued before the window closes, since the box is asked for during close().
    rig.prompt.AnswerWarning();
    window.close();
    QCOMPARE(rig.prompt.Unused(), 0);
    // The last question asked must be this warning, with the path in the platform's own
    // separators, as the user would see it.
    QCOMPARE(rig.prompt.Asked().constLast(),
             QStringLiteral("warning Error: The settings could not be saved to %1; the changes of this run are lost.")
                 .arg(QDir::toNativeSeparators(rig.SettingsPath())));
    // The settings are still unsaved after the box, so the end of the run logs it as well.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("settings could not be written.*Tabrino\\.ini")));
    rig.Close();
}

void TestTabrino::colourSwitchRestoresTheLastColour()
{
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = OpenConnected(rig, desktop, FullState({}));
    QCOMPARE(window.Core().State(), CClientCore::Connected);
    PressMenu(window, CPopupMenu::ItemColor);
    tabrino::CColorCircle &wheel = *window.ColorPage()->Wheel();

    // Red picked on the wheel goes out with the colour on.
    const QPoint red = wheel.Centre() + QPoint(tabrino::CColorCircle::kRadius - 5, 0);
    QTest::mousePress(&wheel, Qt::LeftButton, {}, red);
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, red);
    const QColor picked = wheel.Color();
    QVERIFY(picked.red() > 200 && picked.green() < 40 && picked.blue() < 40);
    window.OnTimer();
    const QList<QByteArray> lstOn = Received(desktop, 1);
    QCOMPARE(lstOn.size(), 1);
    QVERIFY(lstOn.at(0).contains(R"("s":true)"));

    // Switched off; the desktop then reports its colour off, as black.
    QTest::mousePress(&wheel, Qt::LeftButton, {}, wheel.SwitchRect().center());
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, wheel.SwitchRect().center());
    window.OnTimer();
    const QList<QByteArray> lstOff = Received(desktop, 1);
    QCOMPARE(lstOff.size(), 1);
    QVERIFY(lstOff.at(0).contains(R"("s":false)"));
    CSpMessage::Color black;
    // The report a desktop makes when its colour is off: all parts 0 and no override. Taken as a
    // choice, it would wipe out the red.
    black.nRed = black.nGreen = black.nBlue = black.nWhite = 0;
    black.bOverride = false;
    desktop.socket.Send(FullState({{QByteArray("Opening"), 2, 0, false}}, {}, black), rig.config.nListenPort,
                        kClientIp);
    // The window is already connected, so its state cannot show that this answer was read. The
    // first full state had no scenes and this one has one, which makes the count the sign to wait
    // for.
    QTRY_COMPARE(window.Core().Scenes().size(), 1);
    QVERIFY(!wheel.IsColorOn());
    QCOMPARE(wheel.Color(), picked);

    // On again: the same red as before, not black.
    QTest::mousePress(&wheel, Qt::LeftButton, {}, wheel.SwitchRect().center());
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, wheel.SwitchRect().center());
    window.OnTimer();
    // The datagram must match the first one byte for byte, so colour and switch are both back as
    // they were.
    QCOMPARE(Received(desktop, 1), lstOn);
}

void TestTabrino::marksFollowTheDesktopsAnswer_data()
{
    // Which list, whether the user tapped the entry (else it was playing at
    // the start) and the desktop's "off" for it: a press it ignored outside
    // Live mode, or the stop when Live mode ended.
    QTest::addColumn<bool>("scenes");
    QTest::addColumn<bool>("tapped");
    // Scenes and programs run through the same steps, each once started by a tap and once already
    // playing when the window connects.
    QTest::newRow("a scene tapped, started, then stopped by the desktop") << true << true;
    QTest::newRow("a program tapped, started, then stopped by the desktop") << false << true;
    QTest::newRow("a playing scene stopped by the desktop") << true << false;
    QTest::newRow("a playing program stopped by the desktop") << false << false;
}

void TestTabrino::marksFollowTheDesktopsAnswer()
{
    QFETCH(bool, scenes);
    QFETCH(bool, tapped);
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // Finale, with id 7, starts out playing only in the rows without a tap. Opening is never on,
    // so it shows whether a mark lands on the wrong entry.
    const QList<SpSceneEntry> lstEntries{{QByteArray("Opening"), 2, 0, false}, {QByteArray("Finale"), 7, 0, !tapped}};
    Tabrino &window = OpenConnected(rig, desktop, scenes ? FullState(lstEntries) : FullState({}, lstEntries));
    QCOMPARE(window.Core().State(), CClientCore::Connected);
    PressMenu(window, scenes ? CPopupMenu::ItemScenes : CPopupMenu::ItemPrograms);
    CSceneList &list = *(scenes ? window.ScenesPage() : window.ProgramsPage())->List();
    QTRY_VERIFY(!list.Items().value(1).rect.isNull());
    // The desktop's stop is the same message the client uses for its own presses, with the id and
    // false.
    const QByteArray baOff = scenes ? CSpMessage::Scene(7, false) : CSpMessage::Program(7, false);
    if (tapped) {
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.Items().at(1).rect.center());
        window.OnTimer();
        QCOMPARE(Received(desktop, 1),
                 QList<QByteArray>{scenes ? CSpMessage::Scene(7, true) : CSpMessage::Program(7, true)});
        // The tap alone lights nothing: a desktop that did not know this
        // tablet, or did not start it, would leave it dark on stage.
        QTest::qWait(50);
        QVERIFY(!list.Items().at(1).bState);
        // The mark lights up only now, on the desktop's own message for the same id.
        desktop.socket.Send(scenes ? CSpMessage::Scene(7, true) : CSpMessage::Program(7, true), rig.config.nListenPort,
                            kClientIp);
        QTRY_VERIFY(list.Items().at(1).bState);
    }
    QVERIFY(list.Items().at(1).bState);
    desktop.socket.Send(baOff, rig.config.nListenPort, kClientIp);
    QTRY_VERIFY(!list.Items().at(1).bState);
    QVERIFY(!list.Items().at(0).bState);
}

void TestTabrino::largerWindowCentresTheTablet()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino &window = rig.Open();
    // Without a window manager the window starts in the screen's middle.
    const QRect available = window.screen()->availableGeometry();
    // Checked only when the screen is big enough for the window. Two pixels are allowed because
    // the centre of a rectangle with even sides is rounded.
    if (available.width() >= window.width() && available.height() >= window.height())
        QVERIFY((window.geometry().center() - available.center()).manhattanLength() <= 2);
    QCOMPARE(window.TabletRect(), QRect(0, 0, 800, 595));

    // A window manager that gives every window the whole screen: the tablet
    // sits in the middle, and everything on it moves with it.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(952, 615);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Half of the spare room on each side: (952 - 800) / 2 = 76 and (615 - 595) / 2 = 10.
    const QPoint origin(76, 10);
    QCOMPARE(window.TabletRect(), QRect(origin, QSize(800, 595)));
    QCOMPARE(window.CloseRect(), QRect(QPoint(745, 20), QPoint(776, 51)).translated(origin));
    // The picture is 50 pixels wide, from 375 to 424, exactly in the middle of the 800 pixel
    // tablet before it is moved by the origin.
    QCOMPARE(window.ConnectionLostRect(), QRect(QPoint(375, 4), QPoint(424, 53)).translated(origin));
    // mapTo gives the page's corner in window coordinates whatever widgets lie between, so the
    // check does not depend on how the page is nested.
    QCOMPARE(window.CurrentPage()->mapTo(&window, QPoint(0, 0)), origin + QPoint(Tabrino::kFrame, Tabrino::kFrame));
    QCOMPARE(window.CurrentPage()->width(), 800 - 2 * Tabrino::kFrame);
    QCOMPARE(window.Tab()->geometry().topRight(), origin + QPoint(57, 595 - 118));
    window.OnTabPressed();
    QCOMPARE(window.Menu()->geometry().topLeft(), origin + QPoint(58, 58));
    // The page area takes presses; the frame around it drags.
    SendMouse(&window, QEvent::MouseButtonPress, origin + QPoint(400, 300), QPoint(500, 350));
    QVERIFY(!window.IsDragging());
    SendMouse(&window, QEvent::MouseButtonRelease, origin + QPoint(400, 300), QPoint(500, 350));
    // The point becomes (106, 310) in the window and counts as frame because it is 30 pixels from
    // the tablet's edge, not from the window's.
    SendMouse(&window, QEvent::MouseButtonPress, origin + QPoint(30, 300), QPoint(500, 350));
    QVERIFY(window.IsDragging());
}

QTEST_MAIN(TestTabrino)
#include "tst_tabrino.moc"
