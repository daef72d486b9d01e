#include <QTest>

#include <memory>

#include "widgets/panes/panefactory.h"
#include "widgets/panes/standinwnd.h"
#include "enginerig.h"
#include "recordingmainwindow.h"
#include "views/channelswnd.h"
#include "views/dmxlevelsdlg.h"
#include "views/fixtureswnd.h"
#include "views/viewspanes.h"

// What a factory makes once this library registered its panes.

class TestViewsPanes : public QObject
{
    Q_OBJECT

private slots:
    void registeredPanes();
};

void TestViewsPanes::registeredPanes()
{
    CRecordingMainWindow main;
    CEngineRig rig;
    main.AttachTo(rig.show);
    CPaneFactory factory;
    RegisterViewsPanes(factory);
    // Declared last, so it is destroyed first, while the factory, the rig and the main window
    // still exist for the panes under it.
    QWidget parent;

    IChannelsWnd *pChannels = factory.CreateChannelsWnd(&parent);
    QVERIFY(dynamic_cast<CChannelsWnd *>(pChannels));
    QCOMPARE(pChannels->Widget()->parentWidget(), &parent);
    QVERIFY(pChannels->DmxChannels());
    IDMXLevelsDlg *pLevels = factory.CreateDmxLevelsDlg(&parent);
    QVERIFY(dynamic_cast<CDMXLevelsDlg *>(pLevels));
    QCOMPARE(pLevels->Widget()->parentWidget(), &parent);
    IFixturesWnd *pFixtures = factory.CreateFixturesWnd(&parent);
    QVERIFY(dynamic_cast<CFixturesWnd *>(pFixtures));
    QCOMPARE(pFixtures->Widget()->parentWidget(), &parent);
    // The kinds this library does not make stay stand-ins.
    QVERIFY(dynamic_cast<CStandInWnd *>(factory.CreateScenesWnd(&parent)));
}

QTEST_MAIN(TestViewsPanes)
#include "tst_viewspanes.moc"
