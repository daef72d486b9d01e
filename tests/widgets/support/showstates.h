#pragma once

#include <QMetaType>

class CShow;

// The states of the show that decide whether the current step can be edited
// as a program step (which mode strips and the colour picker look at).
enum class EShowState
{
    NoCurrent,
    SceneCurrent,
    Busy,
    ProgramNoSteps,
    ProgramNoStepsEditorOpen,
    ProgramWithStep
};

Q_DECLARE_METATYPE(EShowState)

// Empties the show and puts it into the state: a current scene or program
// made new, with one step where the state names one.
void PrepareShowState(CShow &show, EShowState eState);
