#pragma once

#include "remote/clientprompt.h"

#include <QList>
#include <QStringList>

#include <functional>

class CClientCallLog;

// Answers Tabrino's questions from a script, in order, and never blocks. A
// question without a scripted answer, or of another kind than the next
// answer, fails the running test at once and is answered as cancelled.
// Every question is logged (to the log given, else only kept here):
//   warning <title>: <text>
//   text <title>|<label>|<initial>
//   color #rrggbb
//   menu <action text>,<action text>,... (separators as empty texts)
class CScriptedClientPrompt : public IClientPrompt
{
public:
    explicit CScriptedClientPrompt(CClientCallLog *pLog = nullptr)
        : m_pLog(pLog)
    {}
    ~CScriptedClientPrompt() override;

    // fnWhileOpen runs while the box is open, as the nested event loop of a
    // real box would let datagrams and ticks in.
    void AnswerWarning(std::function<void()> fnWhileOpen = {});
    void AnswerText(const QString &strText);
    void CancelText();
    // An invalid colour answers as cancelled.
    void AnswerColor(const QColor &color);
    // Picks (and triggers, as a click does) the first action with this
    // text; an empty text cancels.
    void AnswerMenu(const QString &strActionText);
    // Picks the action at this place among the menu's actions (separators
    // count), for actions without a text.
    void AnswerMenuIndex(int nIndex);

    void Warning(const QString &strTitle, const QString &strText) override;
    bool Text(const QString &strTitle, const QString &strLabel, QString &strValue) override;
    QColor Color(const QColor &initial) override;
    QAction *PopupMenu(QMenu &menu, const QPoint &globalPos) override;

    const QStringList &Asked() const { return m_lstAsked; }
    // Answers still waiting for their question.
    int Unused() const { return static_cast<int>(m_lstAnswers.size()); }

private:
    enum EKind
    {
        KindWarning,
        KindText,
        KindColor,
        KindMenu
    };
    struct CAnswer
    {
        EKind eKind = KindWarning;
        bool bAccept = false;
        QString strText;
        int nIndex = -1;
        QColor color;
        std::function<void()> fnWhileOpen;
    };

    void Record(const QString &strQuestion);
    // The next answer when it is of eKind; else fails the test.
    bool Take(EKind eKind, const QString &strQuestion, CAnswer &answer);

    CClientCallLog *m_pLog;
    QList<CAnswer> m_lstAnswers;
    QStringList m_lstAsked;
};
