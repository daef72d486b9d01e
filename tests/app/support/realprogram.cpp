/*
 * Prepares the environment for a child process and finds its windows from outside by reading the
 * text output of xwininfo. Title search, waiting and geometry all rest on that one helper.
 */
#include "realprogram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QString XWinInfo(const QStringList &args)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), args);
    // A tool that does not start or takes over five seconds gives empty text, which callers treat
    // as no match.
    if (!xwininfo.waitForFinished(5000))
        return QString();
    return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
}

} // namespace

QProcessEnvironment RealProgramEnvironment(const QString &strHome, const QString &strKeyName,
                                           const QString &strPlatform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GLIMDECK_HOME"), strHome);
    // The process id keeps test programs running side by side from sharing a key.
    environment.insert(QStringLiteral("GLIMDECK_INSTANCE_KEY"),
                       strKeyName + QString::number(QCoreApplication::applicationPid()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), strPlatform);
    return environment;
}

WId FindWindowTitled(const QString &strTitle)
{
    const QString strTree = XWinInfo({QStringLiteral("-root"), QStringLiteral("-tree")});
    // The title is escaped to match literally, and the multiline option lets ^ match at each line
    // of the tree. A line starting 0x1c00007 "Title": gives the id 0x1c00007.
    const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-fA-F]+) \"%1\":").arg(QRegularExpression::escape(strTitle)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(strTree);
    return match.hasMatch() ? WId(match.captured(1).toULongLong(nullptr, 16)) : 0;
}

WId WaitForWindowTitled(QProcess &program, const QString &strTitle, int nMs)
{
    WId window = 0;
    QElapsedTimer waited;
    waited.start();
    // Checks the process state on each round, so a program that ended early does not use up the
    // whole wait.
    while (!window && waited.elapsed() < nMs && program.state() == QProcess::Running) {
        QTest::qWait(200);
        window = FindWindowTitled(strTitle);
    }
    return window;
}

// A field missing from the output becomes -1, so a window that is gone gives a rectangle that is
// not valid.
QRect XWindowRect(WId window)
{
    const QString strInfo = XWinInfo({QStringLiteral("-id"), QString::number(window)});
    auto field = [&strInfo](const char *pszName) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(pszName)));
        const QRegularExpressionMatch match = re.match(strInfo);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}
