/*
 * Puts a show into one named state so that a test can start from it. The show is emptied, its
 * editing and effect editor flags are reset through the test peer, and then the switch adds only
 * what the state needs.
 */
#include "showstates.h"

#include "model/show/scene.h"
#include "model/show/show.h"
#include "showbuilder.h"
#include "showtestpeer.h"

void PrepareShowState(CShow &show, EShowState eState)
{
    show.Clear();
    // Both flags are set outright, so a state prepared earlier on the same show cannot carry over.
    CShowTestPeer::SetEditing(show, false);
    CShowTestPeer::SetEffectEditorOpen(show, false);
    CShowBuilder builder(show);
    switch (eState) {
    case EShowState::NoCurrent:
        show.pCurrentScene = nullptr;
        break;
    case EShowState::SceneCurrent:
        show.NewScene(0, QStringLiteral("Scene"));
        show.pCurrentScene->InsertStep(0, nullptr);
        break;
    case EShowState::Busy:
        show.NewProgram(0, QStringLiteral("Program"));
        show.pCurrentScene->InsertStep(0, nullptr);
        CShowTestPeer::SetEditing(show, true);
        break;
    case EShowState::ProgramNoSteps:
        show.NewProgram(0, QStringLiteral("Program"));
        break;
    case EShowState::ProgramNoStepsEditorOpen:
        show.NewProgram(0, QStringLiteral("Program"));
        CShowTestPeer::SetEffectEditorOpen(show, true);
        break;
    case EShowState::ProgramWithStep:
        show.NewProgram(0, QStringLiteral("Program"));
        show.pCurrentScene->InsertStep(0, nullptr);
        break;
    }
}
