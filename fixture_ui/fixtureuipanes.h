#pragma once

class CPaneFactory;

// Gives the pane factory the windows of this folder: the add-fixtures
// dialog. main calls it once at start.
void RegisterFixtureUiPanes(CPaneFactory &factory);
