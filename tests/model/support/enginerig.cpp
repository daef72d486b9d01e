/*
 * Works on the one show the rig owns: new scenes and programs go to the end of its lists, and a
 * step gets its times and levels before it joins a record.
 */
#include "enginerig.h"

CEngineRig::CEngineRig(int nUniverses)
    : builder(show, nUniverses)
{
    show.SetHost(&host);
}

CEngineRig::~CEngineRig()
{
    // The host is declared after the show and so is destroyed before it; without this the show
    // would be left with a dangling host pointer.
    show.SetHost(nullptr);
}

CScene *CEngineRig::Scene(const QString &strName)
{
    return show.NewScene(int(show.scenes.size()), strName);
}

CScene *CEngineRig::Program(const QString &strName)
{
    return show.NewProgram(int(show.programs.size()), strName);
}

CStep *CEngineRig::Step(CScene *pScene, int nFade, int nWait, const QList<Levels> &levels)
{
    CStep *pStep = new CStep(pScene, false);
    pStep->SetFade(nFade);
    pStep->SetWait(nWait);
    for (const Levels &entry : levels) {
        auto *pStepFixture = new CStepFixture(entry.first, pScene, false);
        for (int i = 0; i < entry.second.size(); ++i)
            pStepFixture->SetChannel(i, static_cast<unsigned char>(entry.second.at(i)));
        pStep->AppendStepFixture(pStepFixture);
    }
    pScene->AppendStep(pStep);
    pScene->ComputeDurations();
    return pStep;
}

void CEngineRig::SetWeekdays(CScene *pScene, int nMask)
{
    CSceneTrigger &t = pScene->trigger;
    bool *flags[] = {&t.bSunday, &t.bMonday, &t.bTuesday, &t.bWednesday, &t.bThursday, &t.bFriday, &t.bSaturday};
    // Writes all seven flags, so days missing from the mask are cleared: 0x41 sets Sunday and
    // Saturday and turns the rest off.
    for (int i = 0; i < 7; ++i)
        *flags[i] = (nMask >> i) & 1;
}

void CEngineRig::Ticks(int nCount, int nMs)
{
    for (int i = 0; i < nCount; ++i)
        Tick(nMs);
}
