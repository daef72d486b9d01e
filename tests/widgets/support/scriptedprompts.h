#pragma once

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

#include "widgets/iprompts.h"

class QMimeData;

enum class EPromptKind
{
    Message,
    OpenFileName,
    SaveFileName,
    Color,
    Int,
    Text,
    Font,
    Exec,
    PopupMenu,
    Drag
};

QString PromptKindName(EPromptKind eKind);

// One question as the scripted service saw it. The text is the question's
// main content: the message, the label of a number or text question, the
// folder of a file question, the initial colour's name, the initial font's
// family, the dialog's class name, the menu's action texts (one a line) or
// the dragged formats. The detail holds the file filter, the text
// placeholder or the number range ("min..max").
struct SPromptQuestion
{
    EPromptKind eKind;
    QString strTitle;
    QString strText;
    QString strDetail;
    // Text questions only: the entry's echo mode and its initial text.
    QLineEdit::EchoMode eEcho = QLineEdit::Normal;
    QString strInitial;
};

// A prompt service for tests. It installs itself for its lifetime and answers
// from a queue: each question takes the first queued answer of its kind whose
// title matches (an answer with an empty title matches any title). Every
// question is recorded. A question without an answer fails the running test at
// once and gets the cancel answer, so nothing ever waits for a person.
class CScriptedPrompts : public IPrompts
{
public:
    using ExecCallback = std::function<int(QDialog &dialog)>;
    using MenuCallback = std::function<QAction *(QMenu &menu)>;
    using DragCallback = std::function<Qt::DropAction(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault)>;

    CScriptedPrompts();
    ~CScriptedPrompts() override;
    CScriptedPrompts(const CScriptedPrompts &) = delete;
    CScriptedPrompts &operator=(const CScriptedPrompts &) = delete;

    void AnswerMessage(const QString &strTitle, QMessageBox::StandardButton eButton);
    // The callback runs while the question is asked, as the windows under a
    // modal box still get events (a repaint, a hover), then the button is
    // the answer.
    void AnswerMessage(const QString &strTitle, QMessageBox::StandardButton eButton,
                       const std::function<void()> &whileAsked);
    void AnswerOpenFileName(const QString &strTitle, const QString &strPath);
    void AnswerSaveFileName(const QString &strTitle, const QString &strPath);
    void AnswerColor(const QString &strTitle, const QColor &colour);
    void AnswerInt(const QString &strTitle, int nValue);
    void AnswerText(const QString &strTitle, const QString &strValue);
    void AnswerFont(const QString &strTitle, const QFont &font);
    // The dialog is shown while the callback runs; it may click in it, grab
    // it, and returns the result code. A dialog still open afterwards is
    // closed with that code, as a press of its button would.
    void AnswerExec(const QString &strTitle, int nCode);
    void AnswerExec(const QString &strTitle, const ExecCallback &callback);
    // Picks the enabled action with that text (an '&' may be left out),
    // searching submenus too, or with that data.
    void AnswerMenuText(const QString &strTitle, const QString &strAction);
    void AnswerMenuData(const QString &strTitle, const QVariant &data);
    void AnswerMenu(const QString &strTitle, const MenuCallback &callback);
    // The callback runs while the drag's token is the running one.
    void AnswerDrag(const QString &strTitle, const DragCallback &callback);
    // Drops the dragged data at a point of the target widget.
    void AnswerDrop(const QString &strTitle, QWidget *pTarget, const QPoint &pt);
    // Answers the next question of that kind with its cancel value.
    void AnswerCancel(EPromptKind eKind, const QString &strTitle);

    // Delivers enter, move and drop events with the data at a point of the
    // target (or of its first ancestor that accepts drops, as Qt does);
    // returns the action the target took, IgnoreAction when refused.
    static Qt::DropAction DeliverDrop(QWidget *pTarget, const QPoint &pt, const QMimeData *pData,
                                      Qt::DropActions supported, Qt::DropAction eProposed);

    const QList<SPromptQuestion> &Questions() const { return m_questions; }
    int UnusedAnswers() const { return int(m_answers.size()); }
    // On by default; off only in tests of the unanswered path itself.
    void SetFailAtOnce(bool bFail) { m_bFailAtOnce = bFail; }

    QMessageBox::StandardButton Message(QWidget *pParent, QMessageBox::Icon eIcon, const QString &strTitle,
                                        const QString &strText, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton eDefault) override;
    QString OpenFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                         const QString &strFilter) override;
    QColor Color(QWidget *pParent, const QColor &initial, const QString &strTitle) override;
    bool Int(QWidget *pParent, const QString &strTitle, const QString &strLabel, int &nValue, int nMinimum,
             int nMaximum, int nStep) override;
    bool Text(QWidget *pParent, const QString &strTitle, const QString &strLabel, QString &strValue,
              QLineEdit::EchoMode eEcho, const QString &strPlaceholder) override;
    bool Font(QWidget *pParent, QFont &font, const QString &strTitle) override;
    int Exec(QDialog &dialog) override;
    QAction *PopupMenu(QMenu &menu, const QPoint &ptGlobal) override;
    Qt::DropAction Drag(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault) override;
    // The scripted answer is the name as typed; the service's SaveFileName
    // then adds the suffix as it does for the real dialog.
    QString AskSaveFileName(QWidget *pParent, const QString &strCaption, const QString &strFolder,
                            const QString &strFilter, const QString &strDefaultSuffix) override;

private:
    struct SAnswer
    {
        EPromptKind eKind;
        QString strTitle;
        bool bCancel = false;
        QVariant value;
        ExecCallback exec;
        MenuCallback menu;
        DragCallback drag;
        std::function<void()> whileAsked;
    };

    void Queue(SAnswer answer);
    // Records the question and takes its answer; none means cancel.
    std::optional<SAnswer> Take(EPromptKind eKind, const QString &strTitle, const QString &strText,
                                const QString &strDetail = QString());

    IPrompts *m_pPrevious = nullptr;
    QList<SAnswer> m_answers;
    QList<SPromptQuestion> m_questions;
    bool m_bFailAtOnce = true;
};
