#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

// One toggle entry of a scene or program list.
struct CSceneListItem
{
    QString sName;
    QString sIconPath;
    QRect rect;   // set by the list's layout; null until then
    QColor color; // text colour while off
    QPixmap icon;
    int nId = 0;
    bool bState = false;
};
