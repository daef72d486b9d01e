/*
 * Builds palettes from a theme colour and chooses where a dialog's palette comes from: the main
 * window first, then the settings, then a fixed colour.
 */
#include "widgets/themepalette.h"

#include "widgets/imainwindow.h"
#include "settings/settings.h"

QPalette MakeThemePalette(const QColor &theme)
{
    // This constructor derives the other roles from the button colour, so the fixed brushes must
    // be set afterwards.
    QPalette palette(theme);
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QColor(210, 218, 238));
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(eGroup, QPalette::Highlight, QColor(255, 220, 110));
    for (QPalette::ColorGroup eGroup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(eGroup, QPalette::HighlightedText, QColor(0, 0, 0));
    return palette;
}

QColor CurrentThemeColor()
{
    const CSettings *pSettings = GetSettings();
    return pSettings ? pSettings->clrTheme : QColor(240, 240, 255);
}

QPalette CurrentThemePalette()
{
    return MakeThemePalette(CurrentThemeColor());
}

QPalette DialogThemePalette()
{
    if (IMainWindow *pMain = GetMainWindow())
        return pMain->ThemePalette();
    return CurrentThemePalette();
}
