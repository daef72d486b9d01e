/*
 * Replays a queue of prepared answers to the client's questions, so no dialog has to be shown. The
 * answering methods append entries that carry a kind; the four overridden questions format a log
 * line and go through Take, which records it and hands out the front entry if its kind fits.
 * Answers therefore have to be queued before the step that asks, in the order of the questions.
 */
#include "scriptedclientprompt.h"

#include "clientcalllog.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

CScriptedClientPrompt::~CScriptedClientPrompt() = default;

void CScriptedClientPrompt::AnswerWarning(std::function<void()> fnWhileOpen)
{
    CAnswer answer;
    answer.eKind = KindWarning;
    answer.bAccept = true;
    answer.fnWhileOpen = std::move(fnWhileOpen);
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::AnswerText(const QString &strText)
{
    CAnswer answer;
    answer.eKind = KindText;
    answer.bAccept = true;
    answer.strText = strText;
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::CancelText()
{
    // bAccept keeps its default of false, so Text returns false and leaves the caller's strValue
    // as it was.
    CAnswer answer;
    answer.eKind = KindText;
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::AnswerColor(const QColor &color)
{
    CAnswer answer;
    answer.eKind = KindColor;
    answer.bAccept = color.isValid();
    answer.color = color;
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::AnswerMenu(const QString &strActionText)
{
    CAnswer answer;
    answer.eKind = KindMenu;
    answer.bAccept = !strActionText.isEmpty();
    answer.strText = strActionText;
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::AnswerMenuIndex(int nIndex)
{
    CAnswer answer;
    answer.eKind = KindMenu;
    answer.bAccept = true;
    answer.nIndex = nIndex;
    m_lstAnswers.append(answer);
}

void CScriptedClientPrompt::Record(const QString &strQuestion)
{
    m_lstAsked.append(strQuestion);
    if (m_pLog)
        m_pLog->Add(strQuestion);
}

bool CScriptedClientPrompt::Take(EKind eKind, const QString &strQuestion, CAnswer &answer)
{
    // Recorded before the check, so an unscripted question still shows up in Asked() and in the
    // log.
    Record(strQuestion);
    // An answer of the wrong kind stays at the front of the queue and keeps counting in Unused().
    if (m_lstAnswers.isEmpty() || m_lstAnswers.first().eKind != eKind) {
        const QByteArray baMessage = "unscripted question: " + strQuestion.toUtf8();
        QTest::qFail(baMessage.constData(), __FILE__, __LINE__);
        return false;
    }
    // The entry leaves the queue before Warning runs its callback, so a question raised inside
    // that callback meets the following answer.
    answer = m_lstAnswers.takeFirst();
    return true;
}

void CScriptedClientPrompt::Warning(const QString &strTitle, const QString &strText)
{
    CAnswer answer;
    if (Take(KindWarning, QStringLiteral("warning %1: %2").arg(strTitle, strText), answer) && answer.fnWhileOpen)
        answer.fnWhileOpen();
}

bool CScriptedClientPrompt::Text(const QString &strTitle, const QString &strLabel, QString &strValue)
{
    CAnswer answer;
    if (!Take(KindText, QStringLiteral("text %1|%2|%3").arg(strTitle, strLabel, strValue), answer) || !answer.bAccept)
        return false;
    strValue = answer.strText;
    return true;
}

QColor CScriptedClientPrompt::Color(const QColor &initial)
{
    CAnswer answer;
    if (!Take(KindColor, QStringLiteral("color ") + initial.name(), answer) || !answer.bAccept)
        return QColor();
    return answer.color;
}

QAction *CScriptedClientPrompt::PopupMenu(QMenu &menu, const QPoint &)
{
    QStringList lstTexts;
    // Separators keep their place as empty texts, so a position in the logged list equals the
    // index AnswerMenuIndex expects.
    for (QAction *pAction : menu.actions())
        lstTexts.append(pAction->isSeparator() ? QString() : pAction->text());
    CAnswer answer;
    if (!Take(KindMenu, QStringLiteral("menu ") + lstTexts.join(QLatin1Char(',')), answer) || !answer.bAccept)
        return nullptr;
    const QList<QAction *> lstActions = menu.actions();
    for (int i = 0; i < lstActions.size(); ++i) {
        QAction *pAction = lstActions[i];
        // An nIndex of -1 means match by text. In a menu logged as "A,,B", index 2 picks B, while
        // index 1 is the separator, matches nothing and ends in the failure below.
        const bool bChosen = answer.nIndex >= 0 ? i == answer.nIndex : pAction->text() == answer.strText;
        if (!pAction->isSeparator() && bChosen) {
            // As a click in the real menu: the action fires, then the menu
            // answers with it.
            pAction->trigger();
            return pAction;
        }
    }
    const QString strWanted = answer.nIndex >= 0 ? QString::number(answer.nIndex) : answer.strText;
    QTest::qFail(qPrintable(QStringLiteral("the menu has no action \"%1\"").arg(strWanted)), __FILE__, __LINE__);
    return nullptr;
}
