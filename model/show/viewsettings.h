#pragma once

#include <QColor>
#include <QRect>
#include <QString>

// The 2-D view's values that a project keeps: copied from the fixtures view
// into the show before every save.
struct CViewSettings
{
    QRect rect;
    float fScale = 1.0f;
    bool bMoveLock = false;
    bool bDrawGrid = false;
    bool bMagnetGrid = false;
    QColor backgroundColor = QColor(255, 255, 255);
    bool bDrawPicture = false;
    QString strPicturePath;
    int nPictureMode = 0;
};
