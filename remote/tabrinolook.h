#pragma once

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures and fonts Tabrino paints with: each made on first use and
// then shared by every widget for the rest of the run.
class CTabrinoLook
{
public:
    // ":/Tabrino/Images/<strName>.png".
    static const QPixmap &Picture(const QString &strName);
    // The side of the scene and program icons as the lists draw them.
    static constexpr int kIconSide = 32;

    // A picture by its path (icons chosen by the user), read as a bounded
    // regular raster picture file and decoded at most at maxSize (kept in
    // proportion) when that size is valid; a null pixmap when it cannot be
    // read.
    static const QPixmap &PictureAt(const QString &strPath, const QSize &maxSize = QSize());
    // The resource path of a picture, as settings and menus name icons.
    static QString PicturePath(const QString &strName);
    // The picture family of a slider colour number: "Red" (1), "Green" (2),
    // "Blue" (3), "Grey" (anything else).
    static QString ColorName(int nColor);
    // "Arial" 14 bold: names on the scene buttons.
    static const QFont &NameFont();
    // "Comic" 12 bold: numbers and values.
    static const QFont &ValueFont();
    // "Arial" bold at nPointSize: labels of the channels page.
    static const QFont &ArialFont(int nPointSize);
};
