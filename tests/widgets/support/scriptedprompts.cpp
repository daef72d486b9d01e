/*
 * Answers an application's prompts from a queue instead of a user. The constructor installs the
 * object as the prompt service and the destructor puts the previous one back. The Answer methods
 * queue replies; when code under test asks something, the matching override calls Take, which logs
 * the question and removes the first fitting reply. Dialogs, menus and drags are answered by
 * callbacks that work on the real object, and DeliverDrop plays a drop with Qt drag events. A
 * cancelled or missing reply ends as if the user had backed out.
 */
#include "scriptedprompts.h"

#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include "widgets/internalmimedata.h"

QString PromptKindName(EPromptKind eKind)
{
    // There is no default label, so a compiler that warns about switches can point out a kind
    // added later. A value outside the enum falls through to the empty string.
    switch (eKind) {
    case EPromptKind::Message:
        return QStringLiteral("Message");
    case EPromptKind::OpenFileName:
        return QStringLiteral("OpenFileName");
    case EPromptKind::SaveFileName:
        return QStringLiteral("SaveFileName");
    case EPromptKind::Color:
        return QStringLiteral("Color");
    case EPromptKind::Int:
        return QStringLiteral("Int");
    case EPromptKind::Text:
        return QStringLiteral("Text");
    case EPromptKind::Font:
        return QStringLiteral("Font");
    case EPromptKind::Exec:
        return QStringLiteral("Exec");
    case EPromptKind::PopupMenu:
        return QStringLiteral("PopupMenu");
    case EPromptKind::Drag:
        return QStringLiteral("Drag");
    }
    return QString();
}

namespace {

// The button a box gives when the user closes it without choosing.
QMessageBox::StandardButton EscapeButton(QMessageBox::StandardButtons buttons)
{
    // The order decides: with Yes, No and Cancel the result is Cancel, with Yes and No it is No. A
    // box offering only Yes gives NoButton.
    for (QMessageBox::StandardButton e : {QMessageBox::Cancel, QMessageBox::Close, QMessageBox::Abort, QMessageBox::No,
                                          QMessageBox::NoToAll, QMessageBox::Ok})
        if (buttons.testFlag(e))
            return e;
    return QMessageBox::NoButton;
}

// Takes the text by value because remove changes it in place. "&Open" becomes "Open".
QString WithoutAccelerator(QString str)
{
    return str.remove(QLatin1Char('&'));
}

// Depth first through the menu and its submenus.
QAction *FindAction(QMenu &menu, const std::function<bool(QAction *)> &match)
{
    for (QAction *pAction : menu.actions()) {
        // An entry that opens a submenu is searched through but is never a match itself, since
        // choosing it would only open the submenu.
        if (pAction->menu()) {
            if (QAction *pFound = FindAction(*pAction->menu(), match))
                return pFound;
        } else if (!pAction->isSeparator() && match(pAction)) {
            return pAction;
        }
    }
    return nullptr;
}

// Lists the top level only; a submenu adds its own title but not its entries.
QString ActionTexts(QMenu &menu)
{
    QStringList texts;
    for (QAction *pAction : menu.actions())
        if (!pAction->isSeparator())
            texts << pAction->text();
    return texts.join(QLatin1Char('\n'));
}

// qFail marks the running test as failed but does not leave the function, so callers still have to
// return something usable. The reported place is this line, not the test's.
void Fail(const QString &strText)
{
    QTest::qFail(qPrintable(strText), __FILE__, __LINE__);
}

} // namespace

// Keeps the service it replaces, so instances can be nested as long as they are destroyed in
// reverse order.
CScriptedPrompts::CScriptedPrompts()
    : m_pPrevious(Prompts())
{
    SetPrompts(this);
}

CScriptedPrompts::~CScriptedPrompts()
{
    SetPrompts(m_pPrevious);
    // Leftover replies only give a warning; they do not fail the test.
    for (const SAnswer &answer : m_answers)
        qWarning("scripted answer never asked for: %s \"%s\"", qPrintable(PromptKindName(answer.eKind)),
                 qPrintable(answer.strTitle));
}

void CScriptedPrompts::Queue(SAnswer answer)
{
    m_answers.append(std::move(answer));
}

void CScriptedPrompts::AnswerMessage(const QString &strTitle, QMessageBox::StandardButton eButton)
{
    Queue({EPromptKind::Message, strTitle, false, int(eButton), {}, {}, {}});
}

void CScriptedPrompts::AnswerMessage(const QString &strTitle, QMessageBox::StandardButton eButton,
                                     const std::function<void()> &whileAsked)
{
    // The callback is run by Message after the reply is taken and before the button is returned,
    // which lets a test look at the state while the box would be open.
    Queue({EPromptKind::Message, strTitle, false, int(eButton), {}, {}, {}, whileAsked});
}

void CScriptedPrompts::AnswerOpenFileName(const QString &strTitle, const QString &strPath)
{
    Queue({EPromptKind::OpenFileName, strTitle, false, strPath, {}, {}, {}});
}

void CScriptedPrompts::AnswerSaveFileName(const QString &strTitle, const QString &strPath)
{
    Queue({EPromptKind::SaveFileName, strTitle, false, strPath, {}, {}, {}});
}

void CScriptedPrompts::AnswerColor(const QString &strTitle, const QColor &colour)
{
    Queue({EPromptKind::Color, strTitle, false, colour, {}, {}, {}});
}

void CScriptedPrompts::AnswerInt(const QString &strTitle, int nValue)
{
    Queue({EPromptKind::Int, strTitle, false, nValue, {}, {}, {}});
}

void CScriptedPrompts::AnswerText(const QString &strTitle, const QString &strValue)
{
    Queue({EPromptKind::Text, strTitle, false, strValue, {}, {}, {}});
}

void CScriptedPrompts::AnswerFont(const QString &strTitle, const QFont &font)
{
    Queue({EPromptKind::Font, strTitle, false, font, {}, {}, {}});
}

void CScriptedPrompts::AnswerExec(const QString &strTitle, int nCode)
{
    // Wraps the fixed code in a callback so that Exec has only one kind of reply to handle.
    AnswerExec(strTitle, [nCode](QDialog &) { return nCode; });
}

void CScriptedPrompts::AnswerExec(const QString &strTitle, const ExecCallback &callback)
{
    Queue({EPromptKind::Exec, strTitle, false, {}, callback, {}, {}});
}

void CScriptedPrompts::AnswerMenuText(const QString &strTitle, const QString &strAction)
{
    AnswerMenu(strTitle, [strAction](QMenu &menu) {
        QAction *pAction = FindAction(menu, [&](QAction *p) {
            // Accepts the exact text or a match without ampersands, so "Copy" finds "&Copy". The
            // first hit in depth-first order wins.
            return p->text() == strAction || WithoutAccelerator(p->text()) == WithoutAccelerator(strAction);
        });
        // After the failure is reported, the null result makes PopupMenu act as if the menu had
        // been dismissed.
        if (!pAction)
            Fail(QStringLiteral("the menu has no action \"%1\"").arg(strAction));
        return pAction;
    });
}

void CScriptedPrompts::AnswerMenuData(const QString &strTitle, const QVariant &data)
{
    AnswerMenu(strTitle, [data](QMenu &menu) {
        QAction *pAction = FindAction(menu, [&](QAction *p) { return p->data() == data; });
        if (!pAction)
            Fail(QStringLiteral("the menu has no action with data %1").arg(data.toString()));
        return pAction;
    });
}

void CScriptedPrompts::AnswerMenu(const QString &strTitle, const MenuCallback &callback)
{
    Queue({EPromptKind::PopupMenu, strTitle, false, {}, {}, callback, {}});
}

void CScriptedPrompts::AnswerDrag(const QString &strTitle, const DragCallback &callback)
{
    Queue({EPromptKind::Drag, strTitle, false, {}, {}, {}, callback});
}

void CScriptedPrompts::AnswerDrop(const QString &strTitle, QWidget *pTarget, const QPoint &pt)
{
    // A QPointer turns null if the target is deleted between queueing and the drag, so the
    // callback can report that instead of using a dead widget.
    QPointer<QWidget> target(pTarget);
    AnswerDrag(strTitle, [target, pt](QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault) {
        if (!target) {
            Fail(QStringLiteral("the drop target is gone"));
            return Qt::IgnoreAction;
        }
        return DeliverDrop(target, pt, drag.mimeData(), supported, eDefault);
    });
}

void CScriptedPrompts::AnswerCancel(EPromptKind eKind, const QString &strTitle)
{
    // The cancel flag makes Take return nothing without reporting a failure, unlike a question
    // with no reply queued.
    Queue({eKind, strTitle, true, {}, {}, {}, {}});
}

// Takes the first reply of the right kind whose title is empty or equal; an empty title fits any
// question of that kind. Replies need not be used in queue order: with "A" and then an empty title
// queued, a question "B" takes the second and leaves "A" waiting.
std::optional<CScriptedPrompts::SAnswer> CScriptedPrompts::Take(EPromptKind eKind, const QString &strTitle,
                                                                const QString &strText, const QString &strDetail)
{
    // Logged before the search, so cancelled and unanswered questions are in the list too.
    m_questions.append({eKind, strTitle, strText, strDetail, QLineEdit::Normal, QString()});
    for (qsizetype i = 0; i < m_answers.size(); ++i) {
        const SAnswer &answer = m_answers[i];
        if (answer.eKind == eKind && (answer.strTitle.isEmpty() || answer.strTitle == strTitle)) {
            // The reference named answer points into the list and is invalid once the entry is
            // removed, so only the taken copy is read from here on.
            SAnswer taken = m_answers.takeAt(i);
            if (taken.bCancel)
                return std::nullopt;
            return taken;
        }
    }
    // With the flag off, an unanswered question looks like a cancel to the caller and shows only
    // in the question log.
    if (m_bFailAtOnce)
        Fail(QStringLiteral("unanswered %1 question \"%2\": %3").arg(PromptKindName(eKind), strTitle, strText));
    return std::nullopt;
}

QMessageBox::StandardButton CScriptedPrompts::Message(QWidget *, QMessageBox::Icon, const QString &strTitle,
                                                      const QString &strText, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton)
{
    const std::optional<SAnswer> answer = Take(EPromptKind::Message, strTitle, strText);
    if (!answer)
        return EscapeButton(buttons);
    if (answer->whileAsked)
        answer->whileAsked();
    return QMessageBox::StandardButton(answer->value.toInt());
}

QString CScriptedPrompts::OpenFileName(QWidget *, const QString &strCaption, const QString &strFolder,
                                       const QString &strFilter)
{
    const std::optional<SAnswer> answer = Take(EPromptKind::OpenFileName, strCaption, strFolder, strFilter);
    return answer ? answer->value.toString() : QString();
}

QString CScriptedPrompts::AskSaveFileName(QWidget *, const QString &strCaption, const QString &strFolder,
                                          const QString &strFilter, const QString &)
{
    const std::optional<SAnswer> answer = Take(EPromptKind::SaveFileName, strCaption, strFolder, strFilter);
    return answer ? answer->value.toString() : QString();
}

QColor CScriptedPrompts::Color(QWidget *, const QColor &initial, const QString &strTitle)
{
    // The initial colour is logged with its alpha first, so opaque red reads "#ffff0000". An
    // invalid QColor is returned for a cancel.
    const std::optional<SAnswer> answer = Take(EPromptKind::Color, strTitle, initial.name(QColor::HexArgb));
    return answer ? answer->value.value<QColor>() : QColor();
}

bool CScriptedPrompts::Int(QWidget *, const QString &strTitle, const QString &strLabel, int &nValue, int nMinimum,
                           int nMaximum, int)
{
    const std::optional<SAnswer> answer =
        Take(EPromptKind::Int, strTitle, strLabel, QStringLiteral("%1..%2").arg(nMinimum).arg(nMaximum));
    if (!answer)
        return false;
    // The range goes only into the log, for example as "1..512"; the scripted number is passed on
    // as it is. On a cancel nValue is left untouched.
    nValue = answer->value.toInt();
    return true;
}

bool CScriptedPrompts::Text(QWidget *, const QString &strTitle, const QString &strLabel, QString &strValue,
                            QLineEdit::EchoMode eEcho, const QString &strPlaceholder)
{
    const std::optional<SAnswer> answer = Take(EPromptKind::Text, strTitle, strLabel, strPlaceholder);
    // Take has just appended this question, so last() is the right entry. The initial text must be
    // copied before strValue is overwritten with the reply.
    m_questions.last().eEcho = eEcho;
    m_questions.last().strInitial = strValue;
    if (!answer)
        return false;
    strValue = answer->value.toString();
    return true;
}

bool CScriptedPrompts::Font(QWidget *, QFont &font, const QString &strTitle)
{
    const std::optional<SAnswer> answer = Take(EPromptKind::Font, strTitle, font.family());
    if (!answer)
        return false;
    font = answer->value.value<QFont>();
    return true;
}

int CScriptedPrompts::Exec(QDialog &dialog)
{
    // The dialog is matched by its window title, and its class name is logged as the text. Without
    // a reply it is never shown.
    const std::optional<SAnswer> answer =
        Take(EPromptKind::Exec, dialog.windowTitle(), QString::fromLatin1(dialog.metaObject()->className()));
    if (!answer)
        return QDialog::Rejected;
    // Shown as exec would show it, so its layout and show handlers have run.
    dialog.show();
    const int nCode = answer->exec(dialog);
    // The callback may already have closed the dialog, so done is called only while it is visible;
    // otherwise it would finish twice. The caller gets the callback's code in both cases.
    if (dialog.isVisible())
        dialog.done(nCode);
    return nCode;
}

QAction *CScriptedPrompts::PopupMenu(QMenu &menu, const QPoint &)
{
    // The menu itself is not popped up. It is matched by its title, so a menu without one needs a
    // reply with an empty title.
    const std::optional<SAnswer> answer = Take(EPromptKind::PopupMenu, menu.title(), ActionTexts(menu));
    if (!answer)
        return nullptr;
    QAction *pAction = answer->menu(menu);
    if (!pAction)
        return nullptr;
    // A user cannot choose what the menu does not offer.
    if (!pAction->isEnabled() || !pAction->isVisible()) {
        Fail(QStringLiteral("the menu action \"%1\" cannot be chosen").arg(pAction->text()));
        return nullptr;
    }
    // Triggering runs the connected slots before the action is returned, so callers may use either
    // the signal or the result.
    pAction->trigger();
    return pAction;
}

// Matches on the first MIME format and logs all of them; with no data the title is empty. The
// object is deleted later through the event loop, so it must have been created with new.
Qt::DropAction CScriptedPrompts::Drag(QDrag &drag, Qt::DropActions supported, Qt::DropAction eDefault)
{
    const QMimeData *pData = drag.mimeData();
    const QStringList formats = pData ? pData->formats() : QStringList();
    // The internal data is announced before the reply runs and withdrawn after it, so a drop
    // delivered by the callback happens within the drag.
    CInternalMimeData::BeginDrag(pData);
    const std::optional<SAnswer> answer = Take(EPromptKind::Drag, formats.value(0), formats.join(QLatin1Char('\n')));
    const Qt::DropAction eAction = answer ? answer->drag(drag, supported, eDefault) : Qt::IgnoreAction;
    CInternalMimeData::EndDrag();
    // As after a real drag: the drag object goes once control returns to the
    // event loop.
    drag.deleteLater();
    return eAction;
}

Qt::DropAction CScriptedPrompts::DeliverDrop(QWidget *pTarget, const QPoint &pt, const QMimeData *pData,
                                             Qt::DropActions supported, Qt::DropAction eProposed)
{
    QPoint ptAt = pt;
    QWidget *pWidget = pTarget;
    // Climbs to the nearest widget that accepts drops, as Qt does, moving the point along: (5, 5)
    // in a child placed at (10, 20) becomes (15, 25) in its parent.
    while (pWidget && !pWidget->acceptDrops()) {
        ptAt = pWidget->mapToParent(ptAt);
        pWidget = pWidget->parentWidget();
    }
    if (!pWidget)
        return Qt::IgnoreAction;
    // Qt proposes the action from the keys held during the drag: none for
    // copy, Shift for move, Control and Shift for link. Holding those keys is
    // how a user asks for the drag's default action here.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (eProposed == Qt::MoveAction)
        modifiers = Qt::ShiftModifier;
    else if (eProposed == Qt::LinkAction)
        modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    QDragEnterEvent enter(ptAt, supported, pData, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(pWidget, &enter);
    // A refused enter ends the drag here; the widget gets neither a move nor a drop.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(ptAt, supported, pData, Qt::LeftButton, modifiers);
    // The move starts out accepted with the action chosen at enter, so a widget that does not
    // handle moves keeps its first answer.
    move.setDropAction(enter.dropAction());
    move.accept();
    QCoreApplication::sendEvent(pWidget, &move);
    if (!move.isAccepted()) {
        // The widget had accepted the enter, so it is sent a leave to let it undo what it set up,
        // such as a drop highlight.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(pWidget, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(QPointF(ptAt), supported, pData, Qt::LeftButton, modifiers);
    // Carries over the action settled during the move. The drop handler can still change it, and
    // the final action is what the drag's caller receives.
    drop.setDropAction(move.dropAction());
    QCoreApplication::sendEvent(pWidget, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
