#pragma once

#include "remote/clientprompt.h"

class QWidget;

// The prompts as the program shows them: Qt's message box, text and colour
// dialogs and the menu's own loop, over pParent.
class CClientQtPrompt : public IClientPrompt
{
public:
    explicit CClientQtPrompt(QWidget *pParent = nullptr)
        : m_pParent(pParent)
    {}

    void Warning(const QString &strTitle, const QString &strText) override;
    bool Text(const QString &strTitle, const QString &strLabel, QString &strValue) override;
    QColor Color(const QColor &initial) override;
    QAction *PopupMenu(QMenu &menu, const QPoint &globalPos) override;

private:
    QWidget *m_pParent;
};
