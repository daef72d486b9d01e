/*
 * Both library callbacks and LogMidiSystemMessage end in one Qt logging category, so a single rule
 * shows or hides them all. InstallQuietMidiSystemHandlers hands plain function pointers to ALSA
 * and JACK, which call them whenever they have something to report. It has to run before the first
 * library call whose messages should be caught.
 */
#include "io/midi/midisystemquiet.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <QLoggingCategory>
#include <QString>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Off unless QT_LOGGING_RULES asks for it ("glimdeck.midi.debug=true").
Q_LOGGING_CATEGORY(lcMidiSystem, "glimdeck.midi", QtInfoMsg)

void AlsaErrorHandler(const char *pszFile, int nLine, const char *pszFunction, int nError, const char *pszFormat, ...)
{
    // Checked first, so a disabled category costs no formatting.
    if (!lcMidiSystem().isDebugEnabled())
        return;
    // Longer text is cut to 511 characters plus the terminating zero.
    char szText[512] = {};
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szText, sizeof(szText), pszFormat ? pszFormat : "", args);
    va_end(args);
    qCDebug(lcMidiSystem).noquote() << QStringLiteral("ALSA %1:%2 (%3) %4 [%5]")
                                           .arg(QString::fromLocal8Bit(pszFile ? pszFile : ""))
                                           .arg(nLine)
                                           .arg(QString::fromLocal8Bit(pszFunction ? pszFunction : ""),
                                                QString::fromLocal8Bit(szText))
                                           .arg(nError);
}

// JACK calls these from its own threads too; the logging category is safe there.
void JackMessageHandler(const char *pszText)
{
    qCDebug(lcMidiSystem).noquote() << "JACK" << QString::fromLocal8Bit(pszText ? pszText : "");
}

} // namespace

void InstallQuietMidiSystemHandlers()
{
    static std::once_flag installed;
    // A second thread arriving here waits for the first, so the handlers are in place when either
    // returns.
    std::call_once(installed, [] {
        snd_lib_error_set_handler(&AlsaErrorHandler);
        jack_set_error_function(&JackMessageHandler);
        jack_set_info_function(&JackMessageHandler);
    });
}

void LogMidiSystemMessage(const std::string &strText)
{
    qCDebug(lcMidiSystem).noquote() << QString::fromStdString(strText).trimmed();
}
