#pragma once

#include <QColor>
#include <QPalette>

// The palette the whole program is tinted with, made from the theme colour
// as the button colour: alternating rows in (210, 218, 238) and selections
// in black on (255, 220, 110) whatever the theme.
QPalette MakeThemePalette(const QColor &theme);

// The theme colour of the settings, (240, 240, 255) while there are none.
QColor CurrentThemeColor();
// MakeThemePalette of the current theme colour: the main window's palette,
// and the one every dialog takes when it is built.
QPalette CurrentThemePalette();
// The main window's theme palette while one exists, else
// CurrentThemePalette(): what a dialog copies when it is built.
QPalette DialogThemePalette();
