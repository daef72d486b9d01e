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

const QString kClientIp = QStringLiteral("127.0.0.13");

// The desktop: a socket on 127.0.0.1 that the window talks to.
struct Desktop {
    CRemoteFakeClient socket;
    bool bBound = socket.Bind(QStringLiteral("127.0.0.1"), 0);
};

// Counts the close events a window receives.
class CCloseCounter : public QObject
{
public:
    int m_nCloses = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close)
            ++m_nCloses;
        return false;
    }
};

QByteArray FullState(const QList<SpSceneEntry>& lstScenes)
{
    return CSpMessage::FullState(lstScenes, {}, CSpMessage::Color(), CSpMessage::Commands());
}

void PressMenu(Tabrino& window, int nItem)
{
    window.OnTabPressed();
    const QPoint pos = window.Menu()->ItemRect(nItem).center();
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
}

void SendMouse(QWidget* pWidget, QEvent::Type eType, const QPoint& pos, const QPoint& globalPos)
{
    QMouseEvent event(eType, QPointF(pos), QPointF(globalPos), eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &event);
}

// The datagrams that reached the desktop since the last call.
QList<QByteArray> Received(Desktop& desktop, int nAtLeast)
{
    if (nAtLeast > 0 && !desktop.socket.WaitFor(nAtLeast))
        return {};
    QTest::qWait(20);
    return desktop.socket.Take();
}

} // namespace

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
    void failedSaveAtCloseIsShown();
};

void TestTabrino::initTestCase()
{
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestTabrino::cleanupTestCase()
{
    QCOMPARE(ClientRefusedCount(), 0);
}

void TestTabrino::allPagesHiddenStartOnSettings()
{
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    rig.WriteSettings({QStringLiteral("MenuVisible=0|0|0|0")});
    Tabrino& window = rig.Open();
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemSettings));
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemSettings), QRect(QPoint(6, 10), QPoint(55, 48)));
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemRefresh), QRect(QPoint(6, 62), QPoint(55, 100)));
    for (int i = 0; i < CClientSettings::kMenuCount; ++i)
        QVERIFY(window.Menu()->ItemRect(i).isNull());
    // The tab shows, the menu does not.
    QVERIFY(!window.Tab()->isHidden());
    QVERIFY(window.Menu()->isHidden());
    // The picture's place; the tab reaches further left into the frame, a
    // finger wide.
    QCOMPARE(window.Tab()->geometry().topRight(), QPoint(71, 595 - 118));
    QCOMPARE(window.Tab()->geometry().bottomRight(), QPoint(71, 595 - 69));

    // The first full state keeps the settings page.
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(FullState({{QByteArray("Opening"), 2, 0, false}}), rig.config.nListenPort, kClientIp);
    QTRY_VERIFY(window.Core().IsStateReceived());
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemSettings));
}

void TestTabrino::hidingProgramsPacksTheMenu()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    QCOMPARE(window.CurrentPage(), window.ColorPage());
    QRect aBefore[CPopupMenu::kItemCount];
    for (int i = 0; i < CPopupMenu::kItemCount; ++i) {
        aBefore[i] = window.Menu()->ItemRect(i);
        QCOMPARE(aBefore[i], QRect(QPoint(6, 10 + 52 * i), QPoint(55, 48 + 52 * i)));
    }
    PressMenu(window, CPopupMenu::ItemSettings);
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
    QTest::mousePress(window.SettingsPage()->MenuSwitch(CClientSettings::MenuPrograms), Qt::LeftButton, {},
                      CSwitchIconCtrl::SwitchArea().center());
    QVERIFY(!window.Settings().m_bMenuVisible[CClientSettings::MenuPrograms]);
    QVERIFY(window.Menu()->ItemRect(CPopupMenu::ItemPrograms).isNull());
    QCOMPARE(window.Menu()->ItemRect(CPopupMenu::ItemScenes), aBefore[CPopupMenu::ItemScenes]);
    for (int i = CPopupMenu::ItemColor; i < CPopupMenu::kItemCount; ++i)
        QCOMPARE(window.Menu()->ItemRect(i), aBefore[i].translated(0, -52));
    // The page shown stays.
    QCOMPARE(window.CurrentPage(), window.SettingsPage());
}

void TestTabrino::refreshIsAPushButton()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(FullState({}), rig.config.nListenPort, kClientIp);
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    // The first full state opened the scenes page.
    QCOMPARE(window.CurrentPage(), static_cast<QWidget*>(window.ScenesPage()));
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemScenes));

    window.OnTabPressed();
    const QPoint pos = window.Menu()->ItemRect(CPopupMenu::ItemRefresh).center();
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemRefresh));
    // Bound again and waiting for a new full state.
    QCOMPARE(window.Core().State(), CClientCore::Waiting);
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
    QCOMPARE(window.Menu()->CurrentItem(), int(CPopupMenu::ItemScenes));
    QCOMPARE(window.Menu()->PreviousItem(), int(CPopupMenu::ItemScenes));
    QCOMPARE(window.CurrentPage(), static_cast<QWidget*>(window.ScenesPage()));
}

void TestTabrino::currentItemAgainDoesNothing()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    QSignalSpy spy(window.Menu(), &CPopupMenu::menuChanged);
    PressMenu(window, CPopupMenu::ItemColor);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(window.CurrentPage(), window.ColorPage());
    QVERIFY(!window.Menu()->isHidden());
    // A press between the items does nothing either.
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, QPoint(30, 54));
    QCOMPARE(spy.count(), 0);
    PressMenu(window, CPopupMenu::ItemChannels);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(window.CurrentPage(), static_cast<QWidget*>(window.ChannelsPage()));
    QVERIFY(window.ColorPage()->isHidden());
    // Choosing a page closes the menu and shows the tab.
    QVERIFY(window.Menu()->isHidden());
    QVERIFY(!window.Tab()->isHidden());
}

void TestTabrino::frameDragClosesTheMenu()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    window.move(100, 50);
    window.OnTabPressed();
    QVERIFY(!window.Menu()->isHidden());
    QVERIFY(window.Tab()->isHidden());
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
    SendMouse(&window, QEvent::MouseMove, QPoint(20, 300), QPoint(150, 390));
    QCOMPARE(window.pos(), QPoint(130, 90));
    SendMouse(&window, QEvent::MouseButtonRelease, QPoint(20, 300), QPoint(150, 390));
    QVERIFY(!window.IsDragging());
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
    Tabrino& window = rig.Open();
    CCloseCounter counter;
    window.installEventFilter(&counter);
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    QCOMPARE(window.CloseRect(), QRect(QPoint(745, 20), QPoint(776, 51)));
    window.OnTabPressed();
    QTest::mousePress(&window, Qt::LeftButton, {}, window.CloseRect().center());
    // The goodbye left at once, without waiting for a tick.
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Leave()});
    QVERIFY(!window.Core().IsBound());
    QCOMPARE(counter.m_nCloses, 1);
    QVERIFY(!window.IsDragging());
}

void TestTabrino::escapeHeldDownQuitsOnce()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    CCloseCounter counter;
    window.installEventFilter(&counter);
    QTest::keyPress(&window, Qt::Key_A);
    QCOMPARE(counter.m_nCloses, 0);
    QVERIFY(window.Core().IsBound());
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), false);
    QCoreApplication::sendEvent(&window, &first);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&window, &repeat);
    }
    QCOMPARE(counter.m_nCloses, 1);
    QVERIFY(!window.Core().IsBound());
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Leave()});
}

void TestTabrino::leavingSettingsKeepsOrStoresTheLock()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    const QString strOld = CPasswordDigest::MakeSalted(QStringLiteral("old"), CPasswordDigest::kMinIterations);
    rig.WriteSettings({QStringLiteral("PwdState=0"), QStringLiteral("PwdValue=") + strOld});
    Tabrino& window = rig.Open();
    CParamsCtrl& page = *window.SettingsPage();
    QVERIFY(!page.IsLocked());

    // The lock switched on with an empty field: the old lock text stays.
    PressMenu(window, CPopupMenu::ItemSettings);
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(window.Settings().m_bPwdState);
    QVERIFY(!page.IsLocked());
    PressMenu(window, CPopupMenu::ItemColor);
    QCOMPARE(window.Settings().m_strPwdValue, strOld);
    QVERIFY(page.IsLocked());
    QVERIFY(page.IpField()->isHidden());

    // Unlocked with the old text, a new one typed: stored as its digest.
    PressMenu(window, CPopupMenu::ItemSettings);
    page.PasswordField()->setText(QStringLiteral("old"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(!page.IsLocked());
    page.PasswordField()->setText(QStringLiteral("new"));
    PressMenu(window, CPopupMenu::ItemScenes);
    const QString strNew = window.Settings().m_strPwdValue;
    QVERIFY(strNew.startsWith(CPasswordDigest::Prefix()));
    QVERIFY(CPasswordDigest::Check(strNew, QStringLiteral("new")));
    QCOMPARE(page.LockDigest(), strNew);
    QVERIFY(page.IsLocked());
    QCOMPARE(page.GetPassword(), QString());

    PressMenu(window, CPopupMenu::ItemSettings);
    page.PasswordField()->setText(QStringLiteral("old"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(page.IsLocked());
    page.PasswordField()->setText(QStringLiteral("new"));
    QTest::mousePress(page.LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
    QVERIFY(!page.IsLocked());

    // The text typed at the end is stored on the way out, and the file
    // never holds a text.
    rig.Close();
    QFile file(rig.SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lstLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lstLines.contains(QStringLiteral("PwdState=1")));
    const QStringList lstValues = lstLines.filter(QRegularExpression(QStringLiteral("^PwdValue=")));
    QCOMPARE(lstValues.size(), 1);
    QVERIFY(CPasswordDigest::Check(lstValues.at(0).mid(9), QStringLiteral("new")));
}

void TestTabrino::renameOfflineKeptByNamesFlag()
{
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    Tabrino& window = rig.Open();
    window.resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QByteArray baState = FullState({{QByteArray("Opening"), 2, 0, false}, {QByteArray("Finale"), 7, 0, false}});
    window.OnTimer();
    QCOMPARE(Received(desktop, 1), QList<QByteArray>{CSpMessage::Register()});
    desktop.socket.Send(baState, rig.config.nListenPort, kClientIp);
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    CSceneList& list = *window.ScenesPage()->List();
    QTRY_VERIFY(!list.Items().value(0).rect.isNull());

    // No echo for five seconds: offline.
    rig.clock.Advance(5001);
    window.OnTimer();
    window.OnTimer();
    QCOMPARE(window.Core().State(), CClientCore::Lost);
    Received(desktop, 1);

    rig.prompt.AnswerMenu(QStringLiteral("Rename"));
    rig.prompt.AnswerText(QStringLiteral("Intro"));
    QTest::mousePress(&list, Qt::RightButton, {}, list.Items().at(0).rect.center());
    QCOMPARE(rig.prompt.Unused(), 0);
    QCOMPARE(list.Items().at(0).sName, QStringLiteral("Intro"));
    QCOMPARE(window.Settings().m_lstScenes.size(), 1);
    QCOMPARE(window.Settings().m_lstScenes.at(0).nId, 2);
    QCOMPARE(window.Settings().m_lstScenes.at(0).sName, QStringLiteral("Intro"));
    QVERIFY(Received(desktop, 0).isEmpty());

    // The desktop answers again; the next full state keeps the new name
    // while the names flag is on.
    // The echo ends the lost state, and the client registers again at
    // once: the desktop may have restarted without it.
    desktop.socket.Send(CSpMessage::KeepAlive(), rig.config.nListenPort, kClientIp);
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
    QVERIFY(QDir().mkpath(rig.SettingsPath()));
    Tabrino& window = rig.Open();
    window.OnShowMenu(CClientSettings::MenuColor, false);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("settings could not be written.*Tabrino\\.ini")));
    rig.Close();
    QVERIFY(QFileInfo(rig.SettingsPath()).isDir());
}

void TestTabrino::serverAddressSurvivesARestart_data()
{
    // What the file says, what the address field then shows and where the
    // first request goes, what is typed before the end, and the line the
    // file ends with.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a typed address is kept") << "" << "127.0.0.1" << "127.0.0.9" << "ServerAddress=127.0.0.9";
    QTest::newRow("the stored address is shown and asked, and kept")
        << "ServerAddress=127.0.0.5" << "127.0.0.5" << "" << "ServerAddress=127.0.0.5";
    QTest::newRow("the input mask's blanks and zeros are trimmed")
        << "" << "127.0.0.1" << "127.000.  0. 9" << "ServerAddress=127.0.0.9";
    QTest::newRow("an invalid stored address is ignored")
        << "ServerAddress=127.0.0.300" << "127.0.0.1" << "" << "SceneParams=1|1|1";
    QTest::newRow("the broadcast target is not stored as the desktop's address")
        << "" << "127.0.0.1" << "" << "SceneParams=1|1|1";
}

void TestTabrino::serverAddressSurvivesARestart()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Desktop desktop;
    QVERIFY(desktop.bBound);
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    // The broadcast target of this rig is the desktop itself.
    if (!stored.isEmpty())
        rig.WriteSettings({stored});
    Tabrino& window = rig.Open();
    QCOMPARE(window.SettingsPage()->GetIp(), shown);
    QCOMPARE(window.Core().CandidateTargets().value(0), shown);
    if (!typed.isEmpty())
        window.SettingsPage()->IpField()->setText(typed);
    rig.Close();
    QFile file(rig.SettingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lstLines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lstLines.value(lstLines.size() - 1), written);
    if (written.startsWith(QLatin1String("ServerAddress="))) {
        Tabrino& again = rig.Open();
        QCOMPARE(again.SettingsPage()->GetIp(), written.section(QLatin1Char('='), 1));
    }
}

void TestTabrino::failedSaveAtCloseIsShown()
{
    // Closing the window, while it can still speak, says so in a box.
    Desktop desktop;
    CTabrinoRig rig(kClientIp, desktop.socket.Port());
    QVERIFY(QDir().mkpath(rig.SettingsPath()));
    Tabrino& window = rig.Open();
    window.OnShowMenu(CClientSettings::MenuColor, false);
    rig.prompt.AnswerWarning();
    window.close();
    QCOMPARE(rig.prompt.Unused(), 0);
    QCOMPARE(rig.prompt.Asked().constLast(),
             QStringLiteral("warning Error: The settings could not be saved to %1; the changes of this run are lost.")
                 .arg(QDir::toNativeSeparators(rig.SettingsPath())));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("settings could not be written.*Tabrino\\.ini")));
    rig.Close();
}

QTEST_MAIN(TestTabrino)
#include "tst_tabrino.moc"
