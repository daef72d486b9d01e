#pragma once

#include <QImage>
#include <QString>

class QWidget;

// Shows the widget's window, waits until the window system has it on the
// screen, grabs the widget's rectangle from the X screen itself (not from the
// widget's own rendering), saves it as strPath (folders made as needed) and
// returns it for pixel checks. A null image when the window never appeared
// or the file could not be written.
QImage GdScreenShotFile(QWidget *pWidget, const QString &strPath);

#ifdef GD_SCREENSHOT_DIR
#include "testpath.h"

// Screen tests know their folder's screenshot directory as
// GD_SCREENSHOT_DIR; this saves <that directory>/<strName>.png.
inline QImage GdScreenShot(QWidget *pWidget, const QString &strName)
{
    return GdScreenShotFile(pWidget,
                            GdTestPath(GD_SCREENSHOT_DIR) + QLatin1Char('/') + strName + QStringLiteral(".png"));
}
#endif
