#pragma once

#include <QPalette>

// The palette the main window hands its dialogs (the current theme's when
// no main window exists).
QPalette ShowUiThemePalette();
// Marks the project changed on the main window, when there is one.
void SetShowModified();
