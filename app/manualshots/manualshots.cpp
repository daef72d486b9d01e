// gd_manualshots: takes the pictures of the user manuals from the program's
// own windows, so they never show a window as it used to be. It builds the
// real main window with every editor registered, on the offscreen platform,
// opens a small sample project (generic profiles patched, two scenes),
// opens the windows the manuals explain and saves each as a PNG.
//
//   gd_manualshots <folder of the built GlimDeck> <picture folder>
//
// The program folder is a scratch folder whose System/ and Profiles/ lead to
// the built program's, so nothing beside the program is written. No
// interface is opened (no device key), MIDI stays closed and the show timer
// does not run: the windows are pictured as a user sees them after start.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "app/gdproject.h"
#include "app/programenvironment.h"
#include "effects/effectspanes.h"
#include "fixture_ui/fixtureuipanes.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"
#include "show_ui/showuipanes.h"
#include "standalone/standalonepanes.h"
#include "views/viewspanes.h"
#include "widgets/panes/iaddfixturesdlg.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/panes/ifixtureswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/ilivewnd.h"
#include "widgets/panes/iscrollsawnd.h"
#include "widgets/panes/panefactory.h"
#include "widgets/iprompts.h"

namespace {

QString g_strOut;
bool g_bFailed = false;

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Save(QWidget *pWidget, const QString &strName)
{
    Settle();
    const QImage image = pWidget ? pWidget->grab().toImage() : QImage();
    const QString strPath = g_strOut + QLatin1Char('/') + strName + QStringLiteral(".png");
    if (image.isNull() || !image.save(strPath, "PNG")) {
        std::fprintf(stderr, "gd_manualshots: could not take %s\n", qPrintable(strPath));
        g_bFailed = true;
    }
}

// The dialogs of the program run through the prompt service; here every
// dialog is shown, pictured by the hook that waits for it, and closed.
// Every question is answered at once (its default, or cancelled), so the
// build never waits for a person.
class CShotPrompts : public IPrompts
{
public:
    std::function<void(QDialog &)> onExec;

    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString AskSaveFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QColor Color(QWidget *, const QColor &, const QString &) override { return {}; }
    bool Int(QWidget *, const QString &, const QString &, int &, int, int, int) override { return false; }
    bool Text(QWidget *, const QString &, const QString &, QString &, QLineEdit::EchoMode, const QString &) override
    {
        return false;
    }
    bool Font(QWidget *, QFont &, const QString &) override { return false; }
    QAction *PopupMenu(QMenu &, const QPoint &) override { return nullptr; }
    Qt::DropAction Drag(QDrag &drag, Qt::DropActions, Qt::DropAction) override
    {
        drag.deleteLater();
        return Qt::IgnoreAction;
    }

    QMessageBox::StandardButton Message(QWidget *, QMessageBox::Icon, const QString &, const QString &,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton eDefault) override
    {
        return eDefault;
    }
    int Exec(QDialog &dialog) override
    {
        dialog.show();
        Settle();
        if (onExec)
            std::exchange(onExec, nullptr)(dialog);
        return QDialog::Rejected;
    }
};

CProfile *LoadGeneric(CShow &show, const QString &strName)
{
    auto *pProfile = new CProfile;
    if (!pProfile->Load(CProgramFolder::Path() + QStringLiteral("/Profiles/Generic/") + strName)) {
        std::fprintf(stderr, "gd_manualshots: no generic profile %s\n", qPrintable(strName));
        delete pProfile;
        return nullptr;
    }
    show.loadedProfiles.append(pProfile);
    return pProfile;
}

// A rig a newcomer would start with: four RGB pars and two moving heads on
// the first universe, a scene and a program. Written before the window
// exists, with a show of its own that is gone before the window makes the
// program's one show.
QString WriteSampleProject(const QString &strFolder)
{
    CShow show;
    show.NewShow();
    CProfile *pPar = LoadGeneric(show, QStringLiteral("RGB Par.vxp"));
    CProfile *pHead = LoadGeneric(show, QStringLiteral("Moving Head.vxp"));
    int nAddress = 0;
    int nId = 1;
    for (int i = 0; pPar && i < 4; ++i) {
        show.AddFixture(nAddress, 0, nId, -1, QStringLiteral("Par %1").arg(i + 1), pPar, false, false, nullptr);
        nAddress += pPar->GetNbChannel();
        ++nId;
    }
    for (int i = 0; pHead && i < 2; ++i) {
        show.AddFixture(nAddress, 0, nId, -1, QStringLiteral("Head %1").arg(i + 1), pHead, false, false, nullptr);
        nAddress += pHead->GetNbChannel();
        ++nId;
    }
    show.UpdateActiveUniverses(true);
    for (CScene *pScene : {show.NewScene(0, QStringLiteral("Warm wash")), show.NewScene(1, QStringLiteral("Blue look")),
                           show.NewProgram(0, QStringLiteral("Slow chase"))}) {
        if (!pScene)
            continue;
        pScene->InsertStep(0, nullptr);
        pScene->InsertStep(1, nullptr);
    }
    show.AddFixturesToScenes(show.fixtures);
    const QString strPath = strFolder + QStringLiteral("/Sample.vx2");
    QString strError;
    if (!show.SaveToFile(strPath, &strError)) {
        std::fprintf(stderr, "gd_manualshots: sample project not saved: %s\n", qPrintable(strError));
        return QString();
    }
    return strPath;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: gd_manualshots <GlimDeck folder> <picture folder>\n");
        return 2;
    }
    const QString strProgram = QDir(args.at(1)).absolutePath();
    g_strOut = QDir(args.at(2)).absolutePath();
    QDir().mkpath(g_strOut);

    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *pszFolder : {"System", "Profiles"}) {
        const QString strName = QString::fromLatin1(pszFolder);
        if (!QFile::link(strProgram + QLatin1Char('/') + strName, home.filePath(strName))) {
            std::fprintf(stderr, "gd_manualshots: %s not found beside the program\n", pszFolder);
            return 1;
        }
    }
    CProgramFolder::Set(home.path());
    SetLanguage(0);

    CShotPrompts prompts;
    SetPrompts(&prompts);
    // Made after the program folder is set: it reads DeviceIo.ini from there
    // (there is none, so no interface opens).
    CProgramEnvironment program;
    CPaneFactory &factory = program.PaneFactory();
    RegisterShowUiPanes(factory);
    RegisterViewsPanes(factory);
    RegisterEffectsPanes(factory);
    RegisterFixtureUiPanes(factory);
    RegisterStandAlonePanes(factory);
    CAppEnvironment &environment = program.Environment();
    environment.bOpenMidiInput = false;
    environment.bStartTimer = false;

    const QString strProject = WriteSampleProject(home.path());
    if (strProject.isEmpty())
        return 1;
    {
        GDProject window(strProject, environment);
        window.resize(1280, 800);
        window.show();
        Settle();
        // Every fixture selected, as with the fixtures window's Select All:
        // the presets panel and the effects list show what they offer.
        // Then set in a line, as a newcomer arranges a fresh patch.
        if (IFixturesWnd *pFixtures = window.FixturesWnd()) {
            const QList<QAction *> actions = pFixtures->Widget()->findChildren<QAction *>();
            for (int nText : {151, 115}) {
                for (QAction *pAction : actions) {
                    if (pAction->text() == GetTradString(nText)) {
                        pAction->trigger();
                        break;
                    }
                }
            }
        }
        // The panels then show the pars alone: a selection of one kind of
        // fixture offers their colours and effects.
        CShow &show = *GetShow();
        show.selectedFixtures.clear();
        for (CFixture *pFixture : std::as_const(show.fixtures)) {
            if (pFixture->strName.startsWith(QStringLiteral("Par")))
                show.selectedFixtures.append(pFixture);
        }
        show.AnalyseSelection();
        window.UpdateEffectAndPresetPanels();
        window.UpdateSelectionPanels();
        Save(&window, QStringLiteral("mainwindow"));
        if (IEffectsWnd *pEffects = window.EffectsWnd())
            Save(pEffects->Widget(), QStringLiteral("effects"));
        if (IPresetsWnd *pPresets = window.PresetsWnd())
            Save(pPresets->Widget(), QStringLiteral("presets"));

        // The add-fixtures dialog: its patch tab, then its profile tab.
        if (IAddFixturesDlg *pAdd = factory.CreateAddFixturesDlg(CShow::kUniverseSize, &window)) {
            prompts.onExec = [](QDialog &dialog) {
                dialog.resize(1200, 760);
                Save(&dialog, QStringLiteral("addfixtures"));
                if (auto *pTabs = dialog.findChild<QTabWidget *>()) {
                    for (int i = 1; i < pTabs->count(); ++i) {
                        pTabs->setCurrentIndex(i);
                        Save(&dialog, QStringLiteral("addfixtures-tab%1").arg(i + 1));
                    }
                }
            };
            pAdd->Run();
            delete pAdd->Widget();
        }

        // Every page of the options.
        prompts.onExec = [](QDialog &dialog) {
            if (auto *pList = dialog.findChild<QListWidget *>()) {
                for (int i = 0; i < pList->count(); ++i) {
                    pList->setCurrentRow(i);
                    Save(&dialog, QStringLiteral("options-page%1").arg(i + 1));
                }
            }
        };
        window.OnOptions();
        prompts.onExec = nullptr;

        window.DmxLevels();
        Settle();
        if (IDMXLevelsDlg *pLevels = window.DmxLevelsDlg())
            Save(pLevels->Widget(), QStringLiteral("dmxlevels"));
        window.DmxLevels();

        window.Live();
        Settle();
        if (ILiveWnd *pLive = window.LiveWnd()) {
            pLive->Widget()->resize(1280, 800);
            Save(pLive->Widget(), QStringLiteral("liveboard"));
            pLive->CloseBoard(false);
        }
        Settle();

        window.StandAlone();
        Settle();
        Save(&window, QStringLiteral("standalone"));
        window.StandAlone();
        Settle();
    }
    SetPrompts(nullptr);
    return g_bFailed ? 1 : 0;
}
