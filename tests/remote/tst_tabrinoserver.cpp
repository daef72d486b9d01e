// The whole program against the desktop's real server on loopback, every
// port chosen by the test: the pages fill from the full state, presses on
// them reach the server, the server's changes show without an echo, the
// lock works, and a second run finds the first run's choices in
// "Tabrino.ini".
#include "tabrinorig.h"
#include "io/net/iowritedatagram.h"
#include "io/remote/spserver.h"
#include "protocol/spmessagetype.h"
#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/clientudptransport.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/paramsctrl.h"
#include "remote/popupmenu.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/tabrinosliderctrl.h"
#include "remote/switchctrl.h"
#include "remote/switchiconctrl.h"
#include "remote/tabrino.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kClientIp = QStringLiteral("127.0.0.12");

void PressMenu(Tabrino &window, int nItem)
{
    window.OnTabPressed();
    const QPoint pos = window.Menu()->ItemRect(nItem).center();
    QTest::mousePress(window.Menu(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(window.Menu(), Qt::LeftButton, {}, pos);
}

void PressLockSwitch(Tabrino &window)
{
    QTest::mousePress(window.SettingsPage()->LockSwitch(), Qt::LeftButton, {}, QPoint(35, 13));
}

QStringList Names(const CSceneList &list)
{
    QStringList lstNames;
    for (const CSceneListItem &item : list.Items())
        lstNames.append(QStringLiteral("%1:%2:%3").arg(item.nId).arg(item.sName).arg(int(item.bState)));
    return lstNames;
}

// Opens the window and waits for the first full state.
Tabrino &OpenConnected(CTabrinoRig &rig)
{
    Tabrino &window = rig.Open();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window was not exposed");
    window.OnTimer();
    return window;
}

} // namespace

class TestTabrinoServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endToEnd();
};

void TestTabrinoServer::initTestCase()
{
    IoSetLoopbackOnly(true);
    IoResetRefusedCount();
    ClientSetLoopbackOnly(true);
    ClientResetRefusedCount();
}

void TestTabrinoServer::cleanupTestCase()
{
    QCOMPARE(IoRefusedCount(), 0);
    QCOMPARE(ClientRefusedCount(), 0);
}

void TestTabrinoServer::endToEnd()
{
    const quint16 nClientPort = CTabrinoRig::FreePort(kClientIp);
    QVERIFY(nClientPort != 0);
    CSPServer server(nullptr, nClientPort);
    server.m_lstScenes = {{QByteArray("Opening"), 2, 1, false}, {QByteArray("Finale"), 7, 0, false}};
    server.m_lstPrograms = {{QByteArray("Chase"), 5, 0, false}};
    QVERIFY(server.Start(QStringLiteral("127.0.0.1"), true, 0));
    // The desktop's main window answers every registration with the state.
    connect(&server, &CSPServer::spserverinit, &server,
            [&server](const QString &strIp) { server.SendFullState(strIp); });
    QList<int> lstServerMessages;
    connect(&server, &CSPServer::spservermessage, &server, [&](int nType) { lstServerMessages.append(nType); });

    CTabrinoRig rig(kClientIp, server.LocalPort(), nClientPort);
    Tabrino &window = OpenConnected(rig);
    QTRY_COMPARE(window.Core().State(), CClientCore::Connected);
    QCOMPARE(server.Clients(), QStringList{kClientIp});

    // The scenes page lists the scenes and is the first page offered.
    CSceneList &scenes = *window.ScenesPage()->List();
    QCOMPARE(window.CurrentPage(), static_cast<QWidget *>(window.ScenesPage()));
    QCOMPARE(Names(scenes), (QStringList{"2:Opening:0", "7:Finale:0"}));
    QCOMPARE(Names(*window.ProgramsPage()->List()), QStringList{"5:Chase:0"});
    QTRY_VERIFY(!scenes.Items().at(1).rect.isNull());

    // A press on a scene reaches the server with its id and state.
    QTest::mouseClick(&scenes, Qt::LeftButton, {}, scenes.Items().at(1).rect.center());
    window.OnTimer();
    QTRY_COMPARE(server.m_nSceneId, 7);
    QVERIFY(server.m_bSceneState);

    // The desktop switches a scene: it lights here and nothing comes back.
    lstServerMessages.clear();
    server.SendScene(2, true);
    QTRY_COMPARE(Names(scenes), (QStringList{"2:Opening:1", "7:Finale:0"}));
    for (int i = 0; i < 4; ++i)
        window.OnTimer();
    QTest::qWait(100);
    QVERIFY(!lstServerMessages.contains(SpScene));

    // A press on the wheel sends the colour; the server's fields follow.
    PressMenu(window, CPopupMenu::ItemColor);
    tabrino::CColorCircle &wheel = *window.ColorPage()->Wheel();
    QTest::mousePress(&wheel, Qt::LeftButton, {}, wheel.Centre() + QPoint(tabrino::CColorCircle::kRadius - 5, 0));
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, wheel.Centre() + QPoint(tabrino::CColorCircle::kRadius - 5, 0));
    window.OnTimer();
    QTRY_VERIFY(server.m_bColorOverride);
    QCOMPARE(server.m_nRed, wheel.Color().red());
    QCOMPARE(server.m_nGreen, wheel.Color().green());
    QCOMPARE(server.m_nBlue, wheel.Color().blue());
    QVERIFY(server.m_nRed > 200);

    // A channel cell set with "OK".
    PressMenu(window, CPopupMenu::ItemChannels);
    ChannelsGrid &grid = *window.ChannelsPage();
    QTest::mousePress(&grid, Qt::LeftButton, {}, grid.UniverseUpRect().center());
    QTest::mousePress(&grid, Qt::LeftButton, {}, grid.Cells().at(4).center());
    grid.Popup()->SliderControl()->SetLevel(140);
    QPushButton *pOk = nullptr;
    for (QPushButton *pButton : grid.Popup()->findChildren<QPushButton *>()) {
        if (pButton->text() == QLatin1String("OK"))
            pOk = pButton;
    }
    QVERIFY(pOk);
    QTest::mousePress(pOk, Qt::LeftButton, {}, pOk->rect().center());
    window.OnTimer();
    QTRY_COMPARE(server.m_nLevel, 140);
    QCOMPARE(server.m_nChannel, 4);
    QCOMPARE(server.m_nChannelUniverse, 1);
    QVERIFY(server.m_bChannelHold);
    QCOMPARE(grid.Level(1, 4), 140);

    // The lock: on, a lock text, leave: locked; the text opens it again.
    PressMenu(window, CPopupMenu::ItemSettings);
    CParamsCtrl &params = *window.SettingsPage();
    PressLockSwitch(window);
    params.PasswordField()->setText(QStringLiteral("pin"));
    PressMenu(window, CPopupMenu::ItemScenes);
    QVERIFY(params.IsLocked());
    PressMenu(window, CPopupMenu::ItemSettings);
    params.PasswordField()->setText(QStringLiteral("pin"));
    PressLockSwitch(window);
    QVERIFY(!params.IsLocked());

    // Choices of this run: the channels item hidden, names (one with ";"
    // and "|") and a colour.
    QTest::mousePress(params.MenuSwitch(CClientSettings::MenuChannels), Qt::LeftButton, {},
                      CSwitchIconCtrl::SwitchArea().center());
    PressMenu(window, CPopupMenu::ItemScenes);
    rig.prompt.AnswerMenu(QStringLiteral("Rename"));
    rig.prompt.AnswerText(QStringLiteral("Big; finale|two"));
    QTest::mousePress(&scenes, Qt::RightButton, {}, scenes.Items().at(1).rect.center());
    rig.prompt.AnswerMenu(QStringLiteral("Color"));
    rig.prompt.AnswerColor(QColor(10, 200, 30));
    QTest::mousePress(&scenes, Qt::RightButton, {}, scenes.Items().at(0).rect.center());
    QCOMPARE(rig.prompt.Unused(), 0);

    // The end of the run: the goodbye frees the server's place.
    window.Quit();
    QTRY_VERIFY(server.Clients().isEmpty());
    rig.Close();

    Tabrino &second = OpenConnected(rig);
    QTRY_COMPARE(second.Core().State(), CClientCore::Connected);
    const CClientSettings &settings = second.Settings();
    QVERIFY(settings.m_bPwdState);
    QVERIFY(settings.CheckLockText(QStringLiteral("pin")));
    QVERIFY(second.SettingsPage()->IsLocked());
    QVERIFY(!settings.m_bMenuVisible[CClientSettings::MenuChannels]);
    QVERIFY(second.Menu()->ItemRect(CPopupMenu::ItemChannels).isNull());
    CSceneList &secondScenes = *second.ScenesPage()->List();
    QCOMPARE(Names(secondScenes), (QStringList{"2:Opening:0", "7:Big; finale|two:0"}));
    QCOMPARE(secondScenes.Items().at(0).color, QColor(10, 200, 30));
    QCOMPARE(rig.prompt.Asked().filter(QStringLiteral("warning")), QStringList());
}

QTEST_MAIN(TestTabrinoServer)
#include "tst_tabrinoserver.moc"
