#pragma once

// Whether the show's current step can be edited as a program step: the show
// has a current record, is not recomputing the current step, the record is
// a program, and either an effect editor is open or the program has a step.
// False without a show. The mode strips, the colour picker and the channel
// sliders act on the current step only when this holds.
bool IsEditableProgramStep();
