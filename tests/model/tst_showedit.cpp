#include <QTest>

#include "enginerig.h"
#include "model/show/engineedit.h"
#include "model/show/enginegeneration.h"
#include "model/show/showedit.h"

// The scoped edits the windows make around what the engine plays: the show
// stays busy while one lasts (so the level edits keep out), the flag comes
// back as it was, however deep the edits nest, and the engine learns at the
// end that what it computed may be stale.

class TestShowEdit : public QObject
{
    Q_OBJECT
private slots:
    void busyWhileTheEditLasts_data();
    void busyWhileTheEditLasts();
    void nestedEditsGiveBackWhatTheyFound();
    void levelEditsWaitForTheEnd();
    void profileEditLeavesTheBusyFlag();
};

void TestShowEdit::busyWhileTheEditLasts_data()
{
    QTest::addColumn<bool>("busyBefore");
    QTest::newRow("idle show") << false;
    QTest::newRow("show already busy") << true;
}

void TestShowEdit::busyWhileTheEditLasts()
{
    QFETCH(bool, busyBefore);
    CEngineRig rig(1);
    rig.show.bBusy = busyBefore;
    quint64 nDuring = 0;
    {
        const CShowEdit edit(rig.show);
        QVERIFY(rig.show.bBusy);
        nDuring = EngineCacheGeneration();
    }
    QCOMPARE(rig.show.bBusy, busyBefore);
    QVERIFY(EngineCacheGeneration() > nDuring);
}

void TestShowEdit::nestedEditsGiveBackWhatTheyFound()
{
    CEngineRig rig(1);
    {
        const CShowEdit outer(rig.show);
        {
            const CShowEdit inner(rig.show);
            QVERIFY(rig.show.bBusy);
        }
        // The inner edit found the show busy and leaves it so.
        QVERIFY(rig.show.bBusy);
    }
    QVERIFY(!rig.show.bBusy);
}

void TestShowEdit::levelEditsWaitForTheEnd()
{
    CEngineRig rig(1);
    {
        const CShowEdit edit(rig.show);
        rig.show.SetDmxChannel(0, 300, 200);
        QCOMPARE(rig.Work(0, 300), 0);
    }
    rig.show.SetDmxChannel(0, 300, 200);
    QCOMPARE(rig.Work(0, 300), 200);
}

void TestShowEdit::profileEditLeavesTheBusyFlag()
{
    CEngineRig rig(1);
    quint64 nDuring = 0;
    {
        const CEngineEdit edit;
        QVERIFY(!rig.show.bBusy);
        nDuring = EngineCacheGeneration();
    }
    QVERIFY(!rig.show.bBusy);
    QVERIFY(EngineCacheGeneration() > nDuring);
}

QTEST_GUILESS_MAIN(TestShowEdit)
#include "tst_showedit.moc"
