#pragma once

// The stored port configuration of one interface, by its position in the
// list of open interfaces. Only the project file and the main window read it.
struct CDeviceConfigRow
{
    int nPort1Direction = 0; // 0 off, 1 in, 2 out
    int nPort2Direction = 0;
    int nPort1Universe = 0;
    int nPort2Universe = 0;
    int nStandAloneA = -1; // -1 when the device has no stand-alone configuration
    int nStandAloneB = -1;
};
