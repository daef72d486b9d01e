#pragma once

class CPaneFactory;

// Registers the effects pane on the main window's pane factory.
void RegisterEffectsPanes(CPaneFactory &factory);
