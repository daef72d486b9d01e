#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class QAction;
class QMenu;

// Every question Tabrino asks its user goes through here: these are the
// program's only nested event loops. The window passes the Qt boxes; tests
// pass a script that answers at once.
class IClientPrompt
{
public:
    virtual ~IClientPrompt() = default;

    // A warning box with an OK button.
    virtual void Warning(const QString &strTitle, const QString &strText) = 0;
    // A one-line text question; strValue holds the initial text and receives
    // the answer. False when cancelled (strValue is then unchanged).
    virtual bool Text(const QString &strTitle, const QString &strLabel, QString &strValue) = 0;
    // A colour question; an invalid colour when cancelled.
    virtual QColor Color(const QColor &initial) = 0;
    // Shows menu at globalPos; the chosen action, or nullptr.
    virtual QAction *PopupMenu(QMenu &menu, const QPoint &globalPos) = 0;
};
