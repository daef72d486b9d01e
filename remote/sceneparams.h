#pragma once

#include <QColor>
#include <QString>

// The user's own look of one scene or program button: a name, an icon
// (resource path) and a colour, each unset when empty or invalid.
struct CSceneParams
{
    int nId = 0; // the id the desktop program reports
    QString sName;
    QString sIcon;
    QColor color;
};
