/*
 * A spin box whose arrow steps ignore the wider range that typing may use.
 */
#include "widgets/millisecondsbox.h"

#include <algorithm>

CMillisecondsBox::CMillisecondsBox(QWidget *pParent)
    : QSpinBox(pParent)
{
    setRange(0, kTypedMaximum);
    setSingleStep(40);
    setMaximumHeight(18);
}

void CMillisecondsBox::stepBy(int nSteps)
{
    const int nGrid = kGridMaximum / 40 + 1;
    const int nAt = std::min(value(), kGridMaximum) / 40;
    // The second modulo brings downward steps back into range: from 0, -1 % 25 is -1, plus 25
    // gives 24, so 960.
    const int nNext = ((nAt + nSteps) % nGrid + nGrid) % nGrid;
    setValue(nNext * 40);
    selectAll();
}

QAbstractSpinBox::StepEnabled CMillisecondsBox::stepEnabled() const
{
    // Both arrows stay live at the ends, or the wrap could not start there.
    return StepUpEnabled | StepDownEnabled;
}
