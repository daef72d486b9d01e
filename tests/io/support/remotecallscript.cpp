/*
 * Splits a text into a name and whole numbers and makes the matching server call, giving false
 * when the text is empty or no name and argument count fit.
 */
#include "remotecallscript.h"

#include "io/remote/spserver.h"

#include <QStringList>

bool CRemoteCallScript::Apply(CSPServer &server, const QString &strCall)
{
    const QStringList lstWords = strCall.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (lstWords.isEmpty())
        return false;
    QList<int> lstArgs;
    // A word that is not a whole number becomes 0.
    for (int i = 1; i < lstWords.size(); ++i)
        lstArgs.append(lstWords.at(i).toInt());
    const QString &strName = lstWords.first();
    if (strName == QLatin1String("color") && lstArgs.size() == 6) {
        // Flags are numbers too, and anything but 0 is true: "color 255 0 0 0 1 0" passes 255, 0,
        // 0, 0, true, false.
        server.SendColor(lstArgs[0], lstArgs[1], lstArgs[2], lstArgs[3], lstArgs[4] != 0, lstArgs[5] != 0);
    } else if (strName == QLatin1String("commands") && lstArgs.size() == 6) {
        server.SendCommands(lstArgs[0] != 0, lstArgs[1] != 0, lstArgs[2] != 0, lstArgs[3] != 0, lstArgs[4], lstArgs[5]);
    } else if (strName == QLatin1String("scene") && lstArgs.size() == 2) {
        server.SendScene(lstArgs[0], lstArgs[1] != 0);
    } else if (strName == QLatin1String("program") && lstArgs.size() == 2) {
        server.SendProgram(lstArgs[0], lstArgs[1] != 0);
    } else if (strName == QLatin1String("tick") && lstArgs.isEmpty()) {
        server.OnTimer();
    } else {
        return false;
    }
    return true;
}
