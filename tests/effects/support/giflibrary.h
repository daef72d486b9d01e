#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "effects/core/gifwriter.h"
#include "model/profile/programfolder.h"

// A temporary program folder holding a GIF library written by the tests:
// each GIF two solid pictures, its colour and then black. The program
// folder returns to its default when the library goes.
struct CGifLibrary
{
    CGifLibrary() { CProgramFolder::Set(dir.path()); }
    ~CGifLibrary() { CProgramFolder::Set(QString()); }
    CGifLibrary(const CGifLibrary &) = delete;
    CGifLibrary &operator=(const CGifLibrary &) = delete;

    QString Folder(const QString &strTab) const { return dir.path() + QStringLiteral("/System/Effects/") + strTab; }
    // Writes <tab>/<name> with a first picture in colour; the path, or
    // empty when it could not be written.
    QString AddGif(const QString &strTab, const QString &strName, const QColor &colour)
    {
        QDir().mkpath(Folder(strTab));
        CGifWriter writer(60, 80, true);
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(colour);
        writer.AddFrame(picture, 10);
        picture.fill(Qt::black);
        writer.AddFrame(picture, 10);
        const QString strPath = Folder(strTab) + QLatin1Char('/') + strName;
        return writer.Save(strPath) ? strPath : QString();
    }

    QTemporaryDir dir;
};
