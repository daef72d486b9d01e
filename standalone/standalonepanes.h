#pragma once

class CPaneFactory;

// Lets the main window make the real stand-alone window instead of its
// stand-in.
void RegisterStandAlonePanes(CPaneFactory &factory);
