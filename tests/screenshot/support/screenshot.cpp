#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

QImage GdScreenShotFile(QWidget *pWidget, const QString &strPath)
{
    if (!pWidget)
        return QImage();
    QWidget *pWindow = pWidget->window();
    pWindow->show();
    pWindow->raise();
    if (!QTest::qWaitForWindowExposed(pWindow))
        return QImage();
    // Paint now and push the pixels to the server; the grab below travels on
    // the same connection, so the server has drawn them when it answers.
    pWindow->repaint();
    QCoreApplication::processEvents();
    QScreen *pScreen = pWindow->screen();
    if (!pScreen)
        return QImage();
    // The widget's own rectangle; for a window without decorations that is
    // its frame.
    QRect rect =
        pWidget->isWindow() ? pWidget->frameGeometry() : QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
    rect.translate(-pScreen->geometry().topLeft());
    const QImage image = pScreen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()) || !image.save(strPath, "PNG"))
        return QImage();
    return image;
}
