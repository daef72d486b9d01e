/*
 * Connects the process's show with settings, English texts and a main window for tests of the show
 * windows, and builds scenes and programs from lists of times. TimesOf is the way back: it turns a
 * scene's steps into the same kind of pairs.
 */
#include "showuirig.h"

#include "model/show/step.h"
#include "model/tradtable.h"

StepTimes TimesOf(const CScene *pScene)
{
    StepTimes times;
    for (const CStep *pStep : pScene->Steps())
        times.append({pStep->Fade(), pStep->Wait()});
    return times;
}

CShowUiRig::CShowUiRig()
    : settings(QStringLiteral("unused-showui.ini"), QLocale(QLocale::English))
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    SetSettingsInstance(&settings);
    main.AttachTo(rig.show);
}

CShowUiRig::~CShowUiRig()
{
    // The settings object is a member and dies after this body, so the process-wide pointer to it
    // is cleared first.
    SetSettingsInstance(nullptr);
}

CScene *CShowUiRig::Scene(const QString &strName, const QList<QPair<int, int>> &times)
{
    CScene *pScene = rig.Scene(strName);
    // Each pair is (fade, wait) in ms and adds one step in list order; an empty list leaves the
    // scene without steps from here.
    for (const auto &time : times)
        rig.Step(pScene, time.first, time.second);
    return pScene;
}

CScene *CShowUiRig::Program(const QString &strName, const QList<QPair<int, int>> &times)
{
    CScene *pProgram = rig.Program(strName);
    for (const auto &time : times)
        rig.Step(pProgram, time.first, time.second);
    return pProgram;
}
