#include <QTest>

#include "enginerig.h"
#include "model/show/effecteditscope.h"
#include "model/show/engineedit.h"
#include "model/show/enginegeneration.h"
#include "model/show/showedit.h"
#include "showtestpeer.h"

// The scoped edits around what the engine plays: the show is busy while one
// lasts (so the level edits keep out), the edits nest, and the engine learns
// at the end that what it computed may be stale. Playing is the playback
// control's own flag: an edit neither keeps nor gives back a stale copy.

class TestShowEdit : public QObject
{
    Q_OBJECT
private slots:
    void busyWhileTheEditLasts_data();
    void busyWhileTheEditLasts();
    void nestedEditsGiveBackWhatTheyFound();
    void playbackChangedInsideAnEdit_data();
    void playbackChangedInsideAnEdit();
    void levelEditsWaitForTheEnd();
    void modelEditsKeepTheCaches();
    void profileEditLeavesTheBusyFlag();
    void effectEditScopeHoldsItsLocksToTheEnd();
};

void TestShowEdit::busyWhileTheEditLasts_data()
{
    QTest::addColumn<bool>("busyBefore");
    QTest::newRow("idle show") << false;
    QTest::newRow("show already in an edit") << true;
}

void TestShowEdit::busyWhileTheEditLasts()
{
    QFETCH(bool, busyBefore);
    CEngineRig rig(1);
    CShowTestPeer::SetEditing(rig.show, busyBefore);
    quint64 nDuring = 0;
    {
        const CShowEdit edit(rig.show);
        QVERIFY(rig.show.IsBusy() && rig.show.IsEditing());
        QVERIFY(!rig.show.IsPlaying());
        nDuring = EngineCacheGeneration();
    }
    QCOMPARE(rig.show.IsBusy(), busyBefore);
    QVERIFY(EngineCacheGeneration() > nDuring);
}

void TestShowEdit::nestedEditsGiveBackWhatTheyFound()
{
    CEngineRig rig(1);
    {
        const CShowEdit outer(rig.show);
        {
            const CShowEdit inner(rig.show);
            QVERIFY(rig.show.IsBusy());
        }
        // The inner edit found the show busy and leaves it so.
        QVERIFY(rig.show.IsBusy());
    }
    QVERIFY(!rig.show.IsBusy());
}

void TestShowEdit::playbackChangedInsideAnEdit_data()
{
    QTest::addColumn<bool>("playingBefore");
    QTest::newRow("playback starts inside the edit") << false;
    QTest::newRow("playback stops inside the edit") << true;
}

void TestShowEdit::playbackChangedInsideAnEdit()
{
    QFETCH(bool, playingBefore);
    CEngineRig rig(1);
    rig.Step(rig.Scene("S"), 0, 1000);
    if (playingBefore)
        QVERIFY(rig.show.PlayCurrent(false, false));
    {
        const CShowEdit edit(rig.show);
        if (playingBefore)
            QVERIFY(rig.show.StopPlayer(nullptr));
        else
            QVERIFY(rig.show.PlayCurrent(false, false));
        QVERIFY(rig.show.IsBusy());
    }
    // The edit gave back only its own share: whether the show plays is what
    // the playback control left.
    QVERIFY(!rig.show.IsEditing());
    QCOMPARE(rig.show.IsPlaying(), !playingBefore);
    QCOMPARE(rig.show.IsBusy(), !playingBefore);
    // A stopped show takes level edits again; a playing one refuses them.
    rig.show.SetDmxChannel(0, 300, 200);
    QCOMPARE(rig.Work(0, 300), playingBefore ? 200 : 0);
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

void TestShowEdit::modelEditsKeepTheCaches()
{
    // The model's own scopes (a level edit on the working universes) leave
    // what the engine computed alone: the setters inside say what changed.
    CEngineRig rig(1);
    const quint64 nBefore = EngineCacheGeneration();
    {
        const CShowEdit edit(rig.show, CShowEdit::Caches::Keep);
        QVERIFY(rig.show.IsEditing());
    }
    rig.show.SetDmxChannel(0, 300, 200);
    QCOMPARE(rig.Work(0, 300), 200);
    QCOMPARE(EngineCacheGeneration(), nBefore);
}

void TestShowEdit::profileEditLeavesTheBusyFlag()
{
    CEngineRig rig(1);
    quint64 nDuring = 0;
    {
        const CEngineEdit edit;
        QVERIFY(!rig.show.IsBusy());
        nDuring = EngineCacheGeneration();
    }
    QVERIFY(!rig.show.IsBusy());
    QVERIFY(EngineCacheGeneration() > nDuring);
}

void TestShowEdit::effectEditScopeHoldsItsLocksToTheEnd()
{
    CEngineRig rig(1);
    {
        CEffectEditScope scope(rig.show);
        QVERIFY(rig.show.IsEffectEditorOpen());
        scope.LockColors(true);
        QVERIFY(rig.show.IsColorEffectLocked() && rig.show.IsDimmerEffectLocked());
        // A later editor without a grey picture gives the dimmers back.
        scope.LockColors(false);
        QVERIFY(rig.show.IsColorEffectLocked() && !rig.show.IsDimmerEffectLocked());
        scope.LockPanTilt();
        // The steps are being made: the editor counts as closed, the locks hold.
        scope.MarkClosed();
        QVERIFY(!rig.show.IsEffectEditorOpen());
        QVERIFY(rig.show.IsColorEffectLocked() && rig.show.IsPanTiltEffectLocked());
    }
    QVERIFY(!rig.show.IsEffectEditorOpen());
    QVERIFY(!rig.show.IsColorEffectLocked());
    QVERIFY(!rig.show.IsDimmerEffectLocked());
    QVERIFY(!rig.show.IsPanTiltEffectLocked());
}

QTEST_GUILESS_MAIN(TestShowEdit)
#include "tst_showedit.moc"
