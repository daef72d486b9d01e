/*
 * Supplies the fixed product name and joins three version numbers with dots.
 */
#include "widgets/versiontext.h"

#include "widgets/gdversion.h"

QString ProductName()
{
    return QStringLiteral("GlimDeck");
}

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(GD_VERSION_MAJOR).arg(GD_VERSION_MINOR).arg(GD_VERSION_PATCH);
}
