#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <functional>

#include "widgets/panes/panefactory.h"
#include "widgets/panes/standinwnd.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "model/show/scene.h"
#include "testclock.h"
#include "testpath.h"

namespace {

// One pane of every kind, as the main window makes them.
struct CPaneSet
{
    // The pointers do not own the panes; each pane is a child of the parent widget given to
    // MakeAll and is deleted with it.
    IFixturesWnd *pFixtures = nullptr;
    IScenesWnd *pScenes = nullptr;
    IProgramsWnd *pPrograms = nullptr;
    IStepsWnd *pSceneSteps = nullptr;
    IStepsWnd *pProgramSteps = nullptr;
    IEffectsWnd *pEffects = nullptr;
    IPresetsWnd *pPresets = nullptr;
    IChannelsWnd *pChannels = nullptr;
    ILiveWnd *pLive = nullptr;
    IDMXLevelsDlg *pDmxLevels = nullptr;
    IScrollSaWnd *pScrollSa = nullptr;
};

using PaneCall = std::function<void(CPaneSet &)>;

// Asks for kind 0 of the steps pane before kind 1, an order that
// registeredCreatorReplacesItsKindOnly compares. The manager is needed for the last pane alone.
CPaneSet MakeAll(CPaneFactory &factory, CDeviceManager &manager, QWidget *pParent)
{
    CPaneSet set;
    set.pFixtures = factory.CreateFixturesWnd(pParent);
    set.pScenes = factory.CreateScenesWnd(pParent);
    set.pPrograms = factory.CreateProgramsWnd(pParent);
    set.pSceneSteps = factory.CreateStepsWnd(0, pParent);
    set.pProgramSteps = factory.CreateStepsWnd(1, pParent);
    set.pEffects = factory.CreateEffectsWnd(pParent);
    set.pPresets = factory.CreatePresetsWnd(pParent);
    set.pChannels = factory.CreateChannelsWnd(pParent);
    set.pLive = factory.CreateLiveWnd(pParent);
    set.pDmxLevels = factory.CreateDmxLevelsDlg(pParent);
    set.pScrollSa = factory.CreateScrollSaWnd(manager, pParent);
    return set;
}

CStandInWnd *StandIn(QWidget *pWidget)
{
    return qobject_cast<CStandInWnd *>(pWidget);
}

// A real window of one kind, as an editor library would register it.
class COwnStepsWnd : public QWidget, public IStepsWnd
{
public:
    // The class has no Q_OBJECT macro, so qobject_cast cannot target it and the tests find it
    // again with dynamic_cast. The parent goes to QWidget, which makes the parent the owner.
    COwnStepsWnd(int nKind, QWidget *pParent)
        : QWidget(pParent)
        , nKind(nKind)
    {}
    QWidget *Widget() override { return this; }
    void Retranslate() override {}
    void Refresh() override {}
    void FillTable(int) override {}
    void SelectCurrentStep() override {}
    void OnSelChanged() override {}
    void DisableEditing() override {}
    void EnableEditing() override {}
    bool HandleKey(int, bool) override { return false; }
    // Keeps the kind the factory passed on, so that a test can tell which of the two steps panes
    // it holds.
    int nKind;
};

class COwnScrollSaWnd : public QWidget, public IScrollSaWnd
{
public:
    // Stores the address of the manager, not a copy, so that the test can check that the very same
    // object came through the factory.
    COwnScrollSaWnd(CDeviceManager &manager, QWidget *pParent)
        : QWidget(pParent)
        , pManager(&manager)
    {}
    QWidget *Widget() override { return this; }
    // This window has no stand-alone part, so a caller that follows the pointer without a check
    // would crash.
    IStandAloneWnd *StandAloneWnd() override { return nullptr; }
    CDeviceManager *pManager;
};

} // namespace

// Lets a PaneCall travel through a test data column as a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use of the type
// in a column.
Q_DECLARE_METATYPE(PaneCall)

class TestPanes : public QObject
{
    Q_OBJECT

    CTestClock m_clock{QDateTime(QDate(2026, 3, 14), QTime(20, 30))};
    // Shared by the tests of this class together with the clock. Each test builds its own device
    // manager from the two, and as members they outlive those local managers.
    CDeviceIoConfig m_config;

private slots:
    void defaultFactoryMakesStandIns()
    {
        // Declared first and so destroyed last: the panes are deleted with the parent, after the
        // factory and the manager are gone. Code that runs in a pane's destructor must therefore
        // use neither.
        QWidget parent;
        CPaneFactory factory;
        CDeviceManager manager(m_config, m_clock);
        const CPaneSet set = MakeAll(factory, manager, &parent);
        const QList<QPair<QWidget *, QString>> expected = {
            {set.pFixtures->Widget(), "CFixturesWnd"},
            {set.pScenes->Widget(), "CScenesWnd"},
            {set.pPrograms->Widget(), "CProgramsWnd"},
            {set.pSceneSteps->Widget(), "CStepsWnd(0)"},
            {set.pProgramSteps->Widget(), "CStepsWnd(1)"},
            {set.pEffects->Widget(), "CEffectsWnd"},
            {set.pPresets->Widget(), "CPresetsWnd"},
            {set.pChannels->Widget(), "CChannelsWnd"},
            {set.pLive->Widget(), "CLiveWnd"},
            {set.pDmxLevels->Widget(), "CDMXLevelsDlg"},
            {set.pScrollSa->Widget(), "CScrollSaWnd"},
        };
        for (const auto &[pWidget, strName] : expected) {
            CStandInWnd *pStandIn = StandIn(pWidget);
            // Has to come before the name is read, as the pointer is null when the factory made
            // something else.
            QVERIFY2(pStandIn, qPrintable(strName));
            QCOMPARE(pStandIn->Name(), strName);
            QCOMPARE(pStandIn->text(), strName + QStringLiteral(" stand-in"));
            QCOMPARE(pWidget->parentWidget(), &parent);
        }
        // The parts have names of their own and the parent pane as parent.
        const QList<QPair<QWidget *, QString>> parts = {
            {set.pPresets->DmxPresets()->Widget(), "CDmxPresetsWnd"},
            {set.pChannels->DmxChannels()->Widget(), "CDmxChannelsWnd"},
            {set.pLive->ScenesBoard()->Widget(), "CLiveButtonsWnd(scenes)"},
            {set.pLive->ProgramsBoard()->Widget(), "CLiveButtonsWnd(programs)"},
            {set.pScrollSa->StandAloneWnd()->Widget(), "CStandAloneWnd"},
        };
        for (const auto &[pWidget, strName] : parts) {
            QCOMPARE(StandIn(pWidget)->Name(), strName);
            QVERIFY(pWidget->parentWidget() && StandIn(pWidget->parentWidget()));
        }
        // Neither making the panes nor asking for their widgets, names and parts leaves an entry.
        // callsAreLogged relies on this when it expects a single entry after a single call.
        QVERIFY(factory.CallLog().Entries().isEmpty());
    }

    void callsAreLogged_data()
    {
        // The call is stored as a function and runs later, on the fresh set that callsAreLogged
        // builds for the row; no pane exists yet while the rows are added.
        QTest::addColumn<PaneCall>("call");
        QTest::addColumn<QString>("entry");
        // One string serves as the row's name and as the expected log entry, so a failing row
        // names the call that went wrong. Each entry is the pane's name, two colons, the method
        // and its arguments in brackets.
        auto row = [](const QString &strEntry, PaneCall call) {
            QTest::newRow(qPrintable(strEntry)) << std::move(call) << strEntry;
        };
        row("CFixturesWnd::RetranslateUi()", [](CPaneSet &s) { s.pFixtures->RetranslateUi(); });
        row("CFixturesWnd::OnShowTick(25)", [](CPaneSet &s) { s.pFixtures->OnShowTick(25); });
        row("CFixturesWnd::UpdateRefreshPeriod()", [](CPaneSet &s) { s.pFixtures->UpdateRefreshPeriod(); });
        row("CFixturesWnd::RefreshLevels()", [](CPaneSet &s) { s.pFixtures->RefreshLevels(); });
        row("CFixturesWnd::LoadShow()", [](CPaneSet &s) { s.pFixtures->LoadShow(); });
        row("CFixturesWnd::UpdateSelection()", [](CPaneSet &s) { s.pFixtures->UpdateSelection(); });
        row("CFixturesWnd::DisableEditing()", [](CPaneSet &s) { s.pFixtures->DisableEditing(); });
        row("CFixturesWnd::EnableEditing()", [](CPaneSet &s) { s.pFixtures->EnableEditing(); });
        row("CFixturesWnd::SetEditingEnabled(false)", [](CPaneSet &s) { s.pFixtures->SetEditingEnabled(false); });
        // Keys are logged as decimal numbers: Qt::Key_F5 is 0x01000034, which is 16777268.
        row("CFixturesWnd::SelectGroupByKey(16777268, true)",
            [](CPaneSet &s) { s.pFixtures->SelectGroupByKey(Qt::Key_F5, true); });
        // The settings are passed to be filled in, and the entry leaves them out.
        row("CFixturesWnd::GetViewSettings()", [](CPaneSet &s) {
            CViewSettings v;
            s.pFixtures->GetViewSettings(v);
        });
        row("CScenesWnd::Retranslate()", [](CPaneSet &s) { s.pScenes->Retranslate(); });
        row("CScenesWnd::FillTable(0)", [](CPaneSet &s) { s.pScenes->FillTable(0); });
        row("CScenesWnd::OnSelChanged()", [](CPaneSet &s) { s.pScenes->OnSelChanged(); });
        row("CScenesWnd::SelectCurrentScene()", [](CPaneSet &s) { s.pScenes->SelectCurrentScene(); });
        row("CScenesWnd::UpdateTotalTime()", [](CPaneSet &s) { s.pScenes->UpdateTotalTime(); });
        row("CScenesWnd::SetTableEnabled(true)", [](CPaneSet &s) { s.pScenes->SetTableEnabled(true); });
        row("CScenesWnd::RemoveRow(4, false)", [](CPaneSet &s) { s.pScenes->RemoveRow(4, false); });
        row("CProgramsWnd::SelectCurrentProgram()", [](CPaneSet &s) { s.pPrograms->SelectCurrentProgram(); });
        row("CProgramsWnd::DisableEditing()", [](CPaneSet &s) { s.pPrograms->DisableEditing(); });
        row("CProgramsWnd::FillTable(-1)", [](CPaneSet &s) { s.pPrograms->FillTable(-1); });
        row("CStepsWnd(0)::SelectCurrentStep()", [](CPaneSet &s) { s.pSceneSteps->SelectCurrentStep(); });
        row("CStepsWnd(1)::Refresh()", [](CPaneSet &s) { s.pProgramSteps->Refresh(); });
        row("CStepsWnd(1)::FillTable(7)", [](CPaneSet &s) { s.pProgramSteps->FillTable(7); });
        // Qt::Key_Delete is 0x01000007, which is 16777223.
        row("CStepsWnd(0)::HandleKey(16777223, false)",
            [](CPaneSet &s) { s.pSceneSteps->HandleKey(Qt::Key_Delete, false); });
        row("CEffectsWnd::UpdateEffectsList()", [](CPaneSet &s) { s.pEffects->UpdateEffectsList(); });
        row("CEffectsWnd::ColorEffectIntensity()", [](CPaneSet &s) { s.pEffects->ColorEffectIntensity(); });
        row("CPresetsWnd::ClearPanel()", [](CPaneSet &s) { s.pPresets->ClearPanel(); });
        row("CPresetsWnd::UpdateFromSelection()", [](CPaneSet &s) { s.pPresets->UpdateFromSelection(); });
        row("CPresetsWnd::SetScrollPos(37)", [](CPaneSet &s) { s.pPresets->SetScrollPos(37); });
        // The call goes to a part of the pane, and the entry bears the part's name. Fetching the
        // part adds no entry of its own.
        row("CDmxPresetsWnd::ShowChannelModes()", [](CPaneSet &s) { s.pPresets->DmxPresets()->ShowChannelModes(); });
        row("CDmxPresetsWnd::HideModeControls()", [](CPaneSet &s) { s.pPresets->DmxPresets()->HideModeControls(); });
        row("CDmxPresetsWnd::AddColorPicker()", [](CPaneSet &s) { s.pPresets->DmxPresets()->AddColorPicker(); });
        row("CDmxPresetsWnd::HidePanTilt()", [](CPaneSet &s) { s.pPresets->DmxPresets()->HidePanTilt(); });
        // Keys that stand for a character have its code: Qt::Key_3 is 0x33, logged as 51.
        row("CDmxPresetsWnd::HandleKey(51, false)",
            [](CPaneSet &s) { s.pPresets->DmxPresets()->HandleKey(Qt::Key_3, false); });
        row("CChannelsWnd::GetScrollPos()", [](CPaneSet &s) { s.pChannels->GetScrollPos(); });
        row("CDmxChannelsWnd::UpdateActivModes()", [](CPaneSet &s) { s.pChannels->DmxChannels()->UpdateActivModes(); });
        row("CDmxChannelsWnd::UpdateFixtures()", [](CPaneSet &s) { s.pChannels->DmxChannels()->UpdateFixtures(); });
        // A null pointer is a valid argument here and is written out as null.
        row("CLiveWnd::SetServer(null)", [](CPaneSet &s) { s.pLive->SetServer(nullptr); });
        row("CLiveWnd::UpdateLayout(true)", [](CPaneSet &s) { s.pLive->UpdateLayout(true); });
        row("CLiveWnd::CloseBoard(false)", [](CPaneSet &s) { s.pLive->CloseBoard(false); });
        row("CLiveWnd::OnMidiInput(2, 1, 7, 100)", [](CPaneSet &s) { s.pLive->OnMidiInput(2, 1, 7, 100); });
        row("CLiveWnd::OnRemoteMessage(9)", [](CPaneSet &s) { s.pLive->OnRemoteMessage(9); });
        row("CLiveWnd::OnDeviceTrigger(1, 0, 255)", [](CPaneSet &s) { s.pLive->OnDeviceTrigger(1, 0, 255); });
        // A scene is logged by its name. It lives on the stack of this lambda and is gone before
        // the log is read, so the entry must be text made during the call.
        row("CLiveButtonsWnd(programs)::OnPlaybackStop(Chase)", [](CPaneSet &s) {
            CScene scene(QStringLiteral("Chase"), true);
            s.pLive->ProgramsBoard()->OnPlaybackStop(&scene);
        });
        // The second scene is null, and the entry has to say so instead of reading a name from it.
        row("CLiveButtonsWnd(scenes)::OnPlaybackJump(Intro, null)", [](CPaneSet &s) {
            CScene scene(QStringLiteral("Intro"), false);
            s.pLive->ScenesBoard()->OnPlaybackJump(&scene, nullptr);
        });
        row("CDMXLevelsDlg::UpdateLevels()", [](CPaneSet &s) { s.pDmxLevels->UpdateLevels(); });
        row("CStandAloneWnd::SyncSaTriggersCheck()",
            [](CPaneSet &s) { s.pScrollSa->StandAloneWnd()->SyncSaTriggersCheck(); });
        // Queries are logged just like commands, even when the caller drops the answer.
        row("CStandAloneWnd::IsWriting()", [](CPaneSet &s) { s.pScrollSa->StandAloneWnd()->IsWriting(); });
        row("CStandAloneWnd::ReloadShow()", [](CPaneSet &s) { s.pScrollSa->StandAloneWnd()->ReloadShow(); });
    }

    void callsAreLogged()
    {
        QFETCH(PaneCall, call);
        QFETCH(QString, entry);
        QWidget parent;
        CPaneFactory factory;
        CDeviceManager manager(m_config, m_clock);
        CPaneSet set = MakeAll(factory, manager, &parent);
        call(set);
        // Compares the whole list, so an extra entry, for instance from a method that calls
        // another logged one, fails as surely as a missing one.
        QCOMPARE(factory.CallLog().Entries(), QStringList{entry});
        QCOMPARE(factory.CallLog().IndexOf(entry), 0);
        factory.CallLog().Clear();
        // After Clear the same entry must no longer be found; IndexOf answers -1 for that, and 0
        // above meant the first place.
        QCOMPARE(factory.CallLog().IndexOf(entry), -1);
    }

    void theRegistrationsHaveTheirOwnKinds()
    {
        // An effect editor and the scene key dialog are stand-ins too.
        CPaneCallLog log;
        CStandInWnd editor(QStringLiteral("CGradientEffectWnd"), log);
        CStandInWnd keys(QStringLiteral("CSceneKeyDlg"), log);
        static_cast<IEffectWnd &>(editor).PreviewTick(25);
        static_cast<ISceneKeyDlg &>(keys).OnMidiInput(1, 0, 60, 1);
        QCOMPARE(log.Entries(),
                 (QStringList{"CGradientEffectWnd::PreviewTick(25)", "CSceneKeyDlg::OnMidiInput(1, 0, 60, 1)"}));
    }

    void queriesAnswerWhatWasSet()
    {
        QWidget parent;
        CPaneFactory factory;
        CDeviceManager manager(m_config, m_clock);
        CPaneSet set = MakeAll(factory, manager, &parent);

        // A scroll position nobody has set reads as 0; after that the pane answers the last value
        // it was given.
        QCOMPARE(set.pPresets->ScrollPos(), 0);
        set.pPresets->SetScrollPos(37);
        QCOMPARE(set.pPresets->ScrollPos(), 37);
        set.pChannels->SetScrollPos(120);
        QCOMPARE(set.pChannels->GetScrollPos(), 120);

        QVERIFY(!set.pSceneSteps->HandleKey(Qt::Key_A, true));
        StandIn(set.pSceneSteps->Widget())->TakeKeys({Qt::Key_A});
        QVERIFY(set.pSceneSteps->HandleKey(Qt::Key_A, true));
        QVERIFY(!set.pSceneSteps->HandleKey(Qt::Key_B, true));
        // The same list of keys decides the answer of SelectGroupByKey on the fixtures pane.
        StandIn(set.pFixtures->Widget())->TakeKeys({Qt::Key_F2});
        QVERIFY(set.pFixtures->SelectGroupByKey(Qt::Key_F2, false));
        QVERIFY(!set.pFixtures->SelectGroupByKey(Qt::Key_F3, false));
        QVERIFY(!set.pPresets->DmxPresets()->HandleKey(Qt::Key_1, false));

        CViewSettings view;
        // False tells the caller that there are no settings to use. Once SetViewSettings has been
        // called, the answer is true and the argument is filled.
        QVERIFY(!set.pFixtures->GetViewSettings(view));
        CViewSettings given;
        given.rect = QRect(10, 20, 300, 200);
        given.fScale = 1.5f;
        StandIn(set.pFixtures->Widget())->SetViewSettings(given);
        QVERIFY(set.pFixtures->GetViewSettings(view));
        QCOMPARE(view.rect, given.rect);
        QCOMPARE(view.fScale, 1.5f);

        IStandAloneWnd *pStandAlone = set.pScrollSa->StandAloneWnd();
        QVERIFY(!pStandAlone->IsWriting());
        // The setter is reached through StandIn, and the change shows through the interface
        // pointer fetched earlier, because both lead to the same object.
        StandIn(pStandAlone->Widget())->SetWriting(true);
        QVERIFY(pStandAlone->IsWriting());

        // Before a value is set the answer is -1, which cannot be mistaken for an intensity of 0.
        QCOMPARE(set.pEffects->ColorEffectIntensity(), -1);
        StandIn(set.pEffects->Widget())->SetColorEffectIntensity(80);
        QCOMPARE(set.pEffects->ColorEffectIntensity(), 80);

        // The part itself exists, but it has no colour picker to offer, so the answer is null.
        QCOMPARE(set.pPresets->DmxPresets()->ColorPicker(), nullptr);
        // Panes without parts answer none.
        QCOMPARE(StandIn(set.pScenes->Widget())->DmxPresets(), nullptr);
        QCOMPARE(StandIn(set.pScenes->Widget())->StandAloneWnd(), nullptr);
    }

    void registeredCreatorReplacesItsKindOnly()
    {
        QWidget parent;
        CPaneFactory factory;
        CDeviceManager manager(m_config, m_clock);
        QList<QPair<int, QWidget *>> stepsAsked;
        // The lambda notes each request in a local list by reference, so the list has to live for
        // as long as the factory may call the creator.
        factory.SetStepsCreator([&stepsAsked](int nKind, QWidget *pParent) -> IStepsWnd * {
            stepsAsked.append({nKind, pParent});
            return new COwnStepsWnd(nKind, pParent);
        });
        CDeviceManager *pGivenManager = nullptr;
        factory.SetScrollSaCreator([&pGivenManager](CDeviceManager &m, QWidget *pParent) -> IScrollSaWnd * {
            pGivenManager = &m;
            return new COwnScrollSaWnd(m, pParent);
        });

        CPaneSet set = MakeAll(factory, manager, &parent);
        // One request per kind, in the order of MakeAll, each with the parent the caller gave. An
        // exact comparison also catches a creator that is asked twice.
        QCOMPARE(stepsAsked, (QList<QPair<int, QWidget *>>{{0, &parent}, {1, &parent}}));
        auto *pProgramSteps = dynamic_cast<COwnStepsWnd *>(set.pProgramSteps);
        QVERIFY(pProgramSteps);
        QCOMPARE(pProgramSteps->nKind, 1);
        QCOMPARE(pProgramSteps->parentWidget(), &parent);
        QCOMPARE(pGivenManager, &manager);
        // The pane came from the registered creator, as the comparison before has shown, so the
        // cast finds its class.
        QCOMPARE(dynamic_cast<COwnScrollSaWnd *>(set.pScrollSa)->pManager, &manager);

        // Every other kind is still a stand-in.
        for (QWidget *pWidget :
             {set.pFixtures->Widget(), set.pScenes->Widget(), set.pPrograms->Widget(), set.pEffects->Widget(),
              set.pPresets->Widget(), set.pChannels->Widget(), set.pLive->Widget(), set.pDmxLevels->Widget()})
            QVERIFY(StandIn(pWidget));
        QVERIFY(!StandIn(set.pSceneSteps->Widget()));

        // An empty creator brings the stand-in back.
        factory.SetStepsCreator(nullptr);
        // Asks the factory for a new pane, since the one in the set was made while the creator was
        // still registered.
        QCOMPARE(StandIn(factory.CreateStepsWnd(1, &parent)->Widget())->Name(), QStringLiteral("CStepsWnd(1)"));
    }

    void headersKeepTheirLayer_data()
    {
        QTest::addColumn<QStringList>("folders");
        // The names are joined with bars because the string goes into a regular expression as a
        // list of alternatives. A folder name with a special character would need escaping.
        QTest::addColumn<QString>("forbidden");
        // widgets/ is what the editor folders build on; it may not lean on
        // any of them, nor on the program's top.
        QTest::newRow("widgets below the editors") << QStringList{QStringLiteral("widgets")}
                                                   << QStringLiteral("app|effects|show_ui|fixture_ui|views|standalone");
        // app/ is the program's top: nothing below it includes its headers.
        QTest::newRow("app only from app")
            << QStringList{QStringLiteral("widgets"),    QStringLiteral("show_ui"),   QStringLiteral("effects"),
                           QStringLiteral("fixture_ui"), QStringLiteral("views"),     QStringLiteral("standalone"),
                           QStringLiteral("settings"),   QStringLiteral("colormath"), QStringLiteral("model"),
                           QStringLiteral("io"),         QStringLiteral("protocol"),  QStringLiteral("remote"),
                           QStringLiteral("instance"),   QStringLiteral("filecheck")}
            << QStringLiteral("app");
        // The one-copy check sits below both programs, Tabrino included.
        QTest::newRow("instance at the bottom")
            << QStringList{QStringLiteral("instance")}
            << QStringLiteral("app|widgets|show_ui|effects|fixture_ui|views|standalone|settings|colormath|model|io|"
                              "protocol|remote");
        // The checked file reader sits below everything that reads a file
        // named from outside, the model and Tabrino included.
        QTest::newRow("filecheck at the bottom")
            << QStringList{QStringLiteral("filecheck")}
            << QStringLiteral("app|widgets|show_ui|effects|fixture_ui|views|standalone|settings|colormath|model|io|"
                              "protocol|remote|instance|resources");
    }

    void headersKeepTheirLayer()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, forbidden);
        // Matches a line that begins with an include whose path starts with a forbidden folder.
        // With app forbidden, "app/x.h" matches, while "apple/x.h" lacks the slash after app and
        // "widgets/app/x.h" starts with another folder.
        const QRegularExpression reInclude(QStringLiteral("^\\s*#\\s*include\\s*[\"<](%1)/").arg(forbidden));
        const QDir root(GdTestPath(GD_SOURCE_DIR));
        int nFiles = 0;
        for (const QString &strFolder : folders) {
            // Reads sources as well as headers, down through the subfolders, so widgets/panes
            // counts as part of widgets.
            QDirIterator it(root.filePath(strFolder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                // A file that cannot be opened fails the test instead of being passed over.
                QVERIFY(file.open(QIODevice::ReadOnly));
                ++nFiles;
                // Split at line feeds alone; a carriage return left at the end does no harm, as
                // the pattern is not tied to the end of the line.
                const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
                for (const QString &strLine : lines)
                    QVERIFY2(!reInclude.match(strLine).hasMatch(), qPrintable(file.fileName() + ": " + strLine));
            }
        }
        // With a wrong source path the loops would find nothing and the test would pass without
        // having read a line.
        QVERIFY(nFiles > 0);
    }

    void headerNamesAreUnique()
    {
        // An interface header and the window that implements it, or a
        // Tabrino widget and its desktop namesake, must not share a file
        // name: readers and include-following tools confuse them.
        const QDir root(GdTestPath(GD_SOURCE_DIR));
        // Maps each bare file name to the path where it was first met, so that a clash can be
        // reported with both places.
        QHash<QString, QString> seen;
        for (const QString &strFolder :
             {QStringLiteral("app"), QStringLiteral("widgets"), QStringLiteral("show_ui"), QStringLiteral("effects"),
              QStringLiteral("fixture_ui"), QStringLiteral("views"), QStringLiteral("standalone"),
              QStringLiteral("settings"), QStringLiteral("colormath"), QStringLiteral("model"), QStringLiteral("io"),
              QStringLiteral("protocol"), QStringLiteral("remote"), QStringLiteral("instance"),
              QStringLiteral("filecheck")}) {
            // Collects headers only, so a .cpp file may share its name with one in another folder.
            QDirIterator it(root.filePath(strFolder), {QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString strPath = root.relativeFilePath(it.next());
                const QString strName = QFileInfo(strPath).fileName();
                // Checked before the insert, which would overwrite the first path. If app/a.h and
                // widgets/a.h both existed, the message would read "app/a.h and widgets/a.h", as
                // app is walked first.
                QVERIFY2(!seen.contains(strName), qPrintable(seen.value(strName) + " and " + strPath));
                seen.insert(strName, strPath);
            }
        }
        QVERIFY(!seen.isEmpty());
    }
};

// The panes are widgets, so the tests need the application object that this macro sets up before
// it runs them.
QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
