/*
 * Clears the selection summary, either alone or together with the per-kind states.
 */
#include "model/show/selectionkinds.h"

void CSelectionKinds::Reset()
{
    ClearSummary();
    // Unused is 1, so merely zeroing the array would mark each kind as Used.
    for (int &nState : states)
        nState = Unused;
}

void CSelectionKinds::ClearSummary()
{
    bHasBeamColor = false;
    bHasMasterColor = false;
    bHasBeamPanTilt = false;
    bHasMasterPanTilt = false;
    bUniform = false;
    bSubtractive = false;
    bHasWhite = false;
    bHasFine = false;
    bHasBeamDimmers = false;
    bHasMasterDimmers = false;
    pFirstFixture = nullptr;
    pFirstProfile = nullptr;
}
