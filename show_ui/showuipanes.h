#pragma once

class CPaneFactory;

// Lets the main window make the real scenes and programs lists, both steps
// windows and the live board instead of their stand-ins.
void RegisterShowUiPanes(CPaneFactory &factory);
