/*
 * Checks the show pointer, then its current record, then its busy state, so the calls further down
 * never meet a null pointer.
 */
#include "widgets/editableprogramstep.h"

#include "model/show/scene.h"
#include "model/show/show.h"

bool IsEditableProgramStep()
{
    const CShow *pShow = GetShow();
    if (!pShow || !pShow->pCurrentScene || pShow->IsBusy())
        return false;
    const CScene *pRecord = pShow->pCurrentScene;
    return pRecord->IsProgram() && (pShow->IsEffectEditorOpen() || !pRecord->Steps().isEmpty());
}
