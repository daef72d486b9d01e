#pragma once

class CFixture;
class CProfile;

// What the selected fixtures have in common, read by the presets panel to
// decide which controls to offer. For programs, the 14 states say per
// channel kind whether the current record controls it.
class CSelectionKinds
{
public:
    // Indexes of the 14 per-kind states.
    enum Kind
    {
        BeamRed,
        BeamGreen,
        BeamBlue,
        BeamWhite,
        MasterRed,
        MasterGreen,
        MasterBlue,
        MasterWhite,
        BeamPan,
        BeamTilt,
        MasterPan,
        MasterTilt,
        BeamDimmer,
        MasterDimmer,
        KindCount
    };
    // Values of a state.
    enum State
    {
        Used = 0,
        Unused = 1,
        Mixed = 2
    };

    CSelectionKinds() { Reset(); }

    // Flags and pointers cleared, every state Unused.
    void Reset();
    // Flags and pointers cleared; the states are kept.
    void ClearSummary();

    bool bHasBeamColor = false;
    bool bHasMasterColor = false;
    bool bHasBeamPanTilt = false;
    bool bHasMasterPanTilt = false;
    bool bUniform = false;
    bool bSubtractive = false;
    bool bHasWhite = false;
    bool bHasFine = false;
    bool bHasBeamDimmers = false;
    bool bHasMasterDimmers = false;
    CFixture *pFirstFixture = nullptr;
    CProfile *pFirstProfile = nullptr;
    int states[KindCount] = {};
};
