/*
 * Notes each request in a list before giving the preset answer, so a refused request is on record
 * too, and nothing is opened or started.
 */
#include "recordingdesktopservices.h"

bool CRecordingDesktopServices::OpenUrl(const QUrl &url)
{
    urls.append(url);
    return bOpenUrlAnswer;
}

bool CRecordingDesktopServices::StartDetached(const QString &strProgram, const QStringList &arguments,
                                              const QString &strFolder)
{
    starts.append({strProgram, arguments, strFolder});
    return bStartAnswer;
}

bool CRecordingDesktopServices::CanShow(const QString &strMimeType)
{
    askedTypes.append(strMimeType);
    return bCanShowAnswer;
}
