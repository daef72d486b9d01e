#pragma once

class CPaneFactory;

// Lets the main window make the real scenes and programs lists, both steps
// windows, the presets panel and the live board instead of their stand-ins.
void RegisterShowUiPanes(CPaneFactory &factory);
