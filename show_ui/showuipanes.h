#pragma once

class CPaneFactory;

// Lets the main window make the real scenes and programs lists and both
// steps windows and the presets panel instead of their stand-ins.
void RegisterShowUiPanes(CPaneFactory &factory);
