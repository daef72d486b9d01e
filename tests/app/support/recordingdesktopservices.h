#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/desktopservices.h"

// Records what the program would open or start, and answers with the
// result a test chose (true by default).
class CRecordingDesktopServices : public IDesktopServices
{
public:
    struct Start
    {
        QString strProgram;
        QStringList arguments;
        QString strFolder;
    };

    bool OpenUrl(const QUrl &url) override;
    bool StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder) override;
    bool CanShow(const QString &strMimeType) override;

    QList<QUrl> urls;
    QStringList askedTypes;
    bool bCanShowAnswer = true;
    QList<Start> starts;
    bool bOpenUrlAnswer = true;
    bool bStartAnswer = true;
};
