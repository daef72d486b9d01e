#pragma once

#include <QString>

// The edition's product name: the window title, the splash screen, the about
// box and the update warning show it.
QString ProductName();

// "Version 1.3.3" for the splash screen, the about box and the General page.
QString VersionText();
