/*
 * Checks the prompt service, through which dialogs, menus and drags are asked, against scripted
 * answers. A test builds a CScriptedPrompts, which takes the place of the real service behind
 * Prompts() while it lives, queues answers by kind and title, then asks through Prompts() as a
 * window would. The value that comes back, the recorded question and the number of unused answers
 * together show whether the right answer was taken. QueueAnswer and Ask hold one case per prompt
 * kind, so one table of rows can drive both the answered and the unanswered test. Later tests
 * cover title matching, dialog callbacks, disabled menu actions, and the suffix and overwrite
 * rules for saved files.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "model/tradtable.h"
#include "widgets/internalmimedata.h"
#include "widgets/qtprompts.h"
#include "scriptedprompts.h"

// The enum is a column type in the test tables, and QTest stores and fetches columns through the
// meta-type system.
Q_DECLARE_METATYPE(EPromptKind)

namespace {

// A fixed set of questions, one per kind, with known initial values: the
// answers below differ from every initial value, so an answer that does not
// reach the caller shows.
const int kInitialInt = 4;
const QString kInitialText = QStringLiteral("first");
// Doubles as the text column of the font row, because a font question is recorded with the family
// name of the font it started from.
const QString kInitialFontFamily = QStringLiteral("Liberation Serif");

// Queues the one answer that the row of the same kind in answered_data() expects back. The two
// must change together: 42 queued for Int here is the QVariant(42) in the "number" row.
void QueueAnswer(CScriptedPrompts &prompts, EPromptKind eKind, const QString &strTitle)
{
    switch (eKind) {
    case EPromptKind::Message:
        prompts.AnswerMessage(strTitle, QMessageBox::Discard);
        break;
    case EPromptKind::OpenFileName:
        prompts.AnswerOpenFileName(strTitle, QStringLiteral("/shows/club.vx2"));
        break;
    case EPromptKind::SaveFileName:
        prompts.AnswerSaveFileName(strTitle, QStringLiteral("/shows/new.vx2"));
        break;
    case EPromptKind::Color:
        prompts.AnswerColor(strTitle, QColor(12, 34, 56));
        break;
    case EPromptKind::Int:
        prompts.AnswerInt(strTitle, 42);
        break;
    case EPromptKind::Text:
        prompts.AnswerText(strTitle, QStringLiteral("Front wash"));
        break;
    case EPromptKind::Font:
        prompts.AnswerFont(strTitle, QFont(QStringLiteral("Liberation Mono")));
        break;
    // 7 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so it can only come back if
    // the scripted number itself is passed through.
    case EPromptKind::Exec:
        prompts.AnswerExec(strTitle, 7);
        break;
    // The script names the action as the user reads it, without the mnemonic mark. Ask() adds it
    // as "&Paste" and the row expects "&Paste" back, so the lookup has to ignore the ampersand.
    case EPromptKind::PopupMenu:
        prompts.AnswerMenuText(strTitle, QStringLiteral("Paste"));
        break;
    // The callback returns MoveAction whatever it is given. Ask() proposes CopyAction as the
    // default and an unanswered drag gives IgnoreAction, so the three outcomes stay distinct.
    case EPromptKind::Drag:
        prompts.AnswerDrag(strTitle, [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::MoveAction; });
        break;
    }
}

// Asks the question of that kind through the installed service and sums the
// answer up as a value. A refused number, text or font question gives an
// invalid value, or "changed" when the caller's value moved all the same.
QVariant Ask(EPromptKind eKind, const QString &strTitle, const QString &strText, int *pTriggered = nullptr)
{
    switch (eKind) {
    // The default button is Save, while the scripted answer is Discard and an unanswered question
    // gives Cancel. A service that merely returned the default would fail both tests.
    case EPromptKind::Message:
        return int(Prompts()->Message(nullptr, QMessageBox::Question, strTitle, strText,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save));
    case EPromptKind::OpenFileName:
        return Prompts()->OpenFileName(nullptr, strTitle, strText, QStringLiteral("Shows (*.vx2)"));
    case EPromptKind::SaveFileName:
        return Prompts()->SaveFileName(nullptr, strTitle, strText, QStringLiteral("Shows (*.vx2)"),
                                       QStringLiteral("vx2"));
    // The text is parsed as the starting colour. "#ff102030" is alpha first, and the same string
    // must come back as the recorded question text.
    case EPromptKind::Color:
        return Prompts()->Color(nullptr, QColor(strText), strTitle);
    // Three outcomes are kept apart: accepted gives the number, refused with nValue still 4 gives
    // an invalid QVariant, and refused with another nValue gives "changed", which matches no
    // expected value in the table.
    case EPromptKind::Int: {
        int nValue = kInitialInt;
        if (Prompts()->Int(nullptr, strTitle, strText, nValue, 0, 100, 1))
            return nValue;
        return nValue == kInitialInt ? QVariant() : QVariant(QStringLiteral("changed"));
    }
    case EPromptKind::Text: {
        QString strValue = kInitialText;
        if (Prompts()->Text(nullptr, strTitle, strText, strValue, QLineEdit::Normal, QStringLiteral("name")))
            return strValue;
        return strValue == kInitialText ? QVariant() : QVariant(QStringLiteral("changed"));
    }
    case EPromptKind::Font: {
        QFont font(kInitialFontFamily);
        if (Prompts()->Font(nullptr, font, strTitle))
            return font.family();
        return font.family() == kInitialFontFamily ? QVariant() : QVariant(QStringLiteral("changed"));
    }
    // Exec() takes no title or text, so the window title is what the answer is matched on. The
    // recorded text is expected to be the class name, "QDialog".
    case EPromptKind::Exec: {
        QDialog dialog;
        dialog.setWindowTitle(strTitle);
        return Prompts()->Exec(dialog);
    }
    case EPromptKind::PopupMenu: {
        QMenu menu(strTitle);
        menu.addAction(QStringLiteral("Copy"));
        menu.addAction(QStringLiteral("&Paste"));
        // The spy has to be connected before the menu is asked, since the chosen action fires
        // during PopupMenu().
        QSignalSpy spy(&menu, &QMenu::triggered);
        QAction *pAction = Prompts()->PopupMenu(menu, QPoint(10, 10));
        if (pTriggered)
            *pTriggered = int(spy.size());
        // The text is copied out here because the action belongs to the menu, which is destroyed
        // when this case returns.
        return pAction ? QVariant(pAction->text()) : QVariant();
    }
    // A drag has no title, so the format name passed to the mime data serves as one; the "drag"
    // row expects it as both title and text. The drag is a child of the local owner, which removes
    // it on return, and the drag owns its mime data.
    case EPromptKind::Drag: {
        QObject owner;
        QDrag *pDrag = new QDrag(&owner);
        pDrag->setMimeData(new CInternalMimeData(strTitle));
        return int(Prompts()->Drag(*pDrag, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
    }
    }
    return QVariant();
}

} // namespace

// QTest runs the private slots in declaration order. A slot named with _data fills the table for
// the slot of the same name, which then runs once per row, and initTestCase() runs once before
// them.
class TestPrompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answered_data();
    void answered();
    void unanswered_data();
    void unanswered();
    void answersMatchKindAndTitle();
    void execCallbackWorksInTheDialog();
    void execValueClosesTheDialog();
    void menuActionOutOfReachFails();
    void setPromptsNullRestoresTheRealOne();
    void saveNameGetsTheListedSuffix_data();
    void saveNameGetsTheListedSuffix();
    void suffixedNameOfAnExistingFileIsAskedFirst_data();
    void suffixedNameOfAnExistingFileIsAskedFirst();
};

// The overwrite question is compared with a string from the translation table, so the folder and
// the language are fixed before the first test.
void TestPrompts::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

// One row per prompt kind, shared by answered() and unanswered(). The text column is both handed
// to Ask() and expected in the recorded question; "answer" is the result with a matching script,
// "cancel" the result without one. An invalid QVariant in "cancel" means refused with the caller's
// value left alone.
void TestPrompts::answered_data()
{
    QTest::addColumn<EPromptKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QVariant>("cancel");
    QTest::newRow("message") << EPromptKind::Message << "Save project"
                             << "Save the changes?" << QVariant(int(QMessageBox::Discard))
                             << QVariant(int(QMessageBox::Cancel));
    QTest::newRow("open file") << EPromptKind::OpenFileName << "Open project"
                               << "/shows" << QVariant(QStringLiteral("/shows/club.vx2")) << QVariant(QString());
    QTest::newRow("save file") << EPromptKind::SaveFileName << "Save project as"
                               << "/shows" << QVariant(QStringLiteral("/shows/new.vx2")) << QVariant(QString());
    QTest::newRow("colour") << EPromptKind::Color << "Background"
                            << "#ff102030" << QVariant(QColor(12, 34, 56)) << QVariant(QColor());
    QTest::newRow("number") << EPromptKind::Int << "Universes"
                            << "Count:" << QVariant(42) << QVariant();
    QTest::newRow("text") << EPromptKind::Text << "Group name"
                          << "Name:" << QVariant(QStringLiteral("Front wash")) << QVariant();
    QTest::newRow("font") << EPromptKind::Font << "Label font" << kInitialFontFamily
                          << QVariant(QStringLiteral("Liberation Mono")) << QVariant();
    QTest::newRow("dialog") << EPromptKind::Exec << "Scene key"
                            << "QDialog" << QVariant(7) << QVariant(int(QDialog::Rejected));
    // A menu question is recorded as its action texts joined by line breaks, mnemonic marks
    // included.
    QTest::newRow("menu") << EPromptKind::PopupMenu << "Edit"
                          << "Copy\n&Paste" << QVariant(QStringLiteral("&Paste")) << QVariant();
    QTest::newRow("drag") << EPromptKind::Drag << "image/gd-fixtid"
                          << "image/gd-fixtid" << QVariant(int(Qt::MoveAction)) << QVariant(int(Qt::IgnoreAction));
}

// Queues the matching answer, asks once, and expects the answer back, nothing left in the queue
// and exactly one recorded question with the row's kind, title and text.
void TestPrompts::answered()
{
    QFETCH(EPromptKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QVariant, answer);
    CScriptedPrompts prompts;
    QueueAnswer(prompts, kind, title);
    int nTriggered = 0;
    QCOMPARE(Ask(kind, title, text, &nTriggered), answer);
    QCOMPARE(prompts.UnusedAnswers(), 0);
    QCOMPARE(prompts.Questions().size(), 1);
    const SPromptQuestion &question = prompts.Questions().first();
    QCOMPARE(question.eKind, kind);
    QCOMPARE(question.strTitle, title);
    QCOMPARE(question.strText, text);
    // A chosen menu action fires, as a click in the menu would fire it.
    if (kind == EPromptKind::PopupMenu)
        QCOMPARE(nTriggered, 1);
}

void TestPrompts::unanswered_data()
{
    answered_data();
}

// Asks with no matching answer in the queue and expects the result of a cancelled prompt. The
// question must be recorded all the same.
void TestPrompts::unanswered()
{
    QFETCH(EPromptKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QVariant, cancel);
    CScriptedPrompts prompts;
    // Here the missing answer is the subject of the test, so it must not count as a failure. This
    // has to be set before the question is asked.
    prompts.SetFailAtOnce(false);
    // An answer of another kind must not be taken either.
    QueueAnswer(prompts, kind == EPromptKind::Int ? EPromptKind::Text : EPromptKind::Int, title);
    int nTriggered = 0;
    QCOMPARE(Ask(kind, title, text, &nTriggered), cancel);
    QCOMPARE(nTriggered, 0);
    // The answer of the other kind is still queued. It carries the same title, so only the kind
    // can have kept it from being taken.
    QCOMPARE(prompts.UnusedAnswers(), 1);
    QCOMPARE(prompts.Questions().size(), 1);
    QCOMPARE(prompts.Questions().first().eKind, kind);
    QCOMPARE(prompts.Questions().first().strTitle, title);
    QCOMPARE(prompts.Questions().first().strText, text);
    // Tidy up the unused answer so the service's exit stays quiet.
    if (kind == EPromptKind::Int)
        Ask(EPromptKind::Text, title, text);
    else
        Ask(EPromptKind::Int, title, text);
}

// Answers are found by kind and title, not by queue order: "Delete scene" is queued first but
// asked last. An empty title in the script matches a question of that kind under any title, as
// "Rename" shows.
void TestPrompts::answersMatchKindAndTitle()
{
    CScriptedPrompts prompts;
    prompts.AnswerMessage(QStringLiteral("Delete scene"), QMessageBox::Yes);
    prompts.AnswerMessage(QStringLiteral("Delete group"), QMessageBox::No);
    prompts.AnswerText(QString(), QStringLiteral("any title"));
    QString strValue;
    QVERIFY(Prompts()->Text(nullptr, QStringLiteral("Rename"), QStringLiteral("Name:"), strValue, QLineEdit::Normal,
                            QString()));
    QCOMPARE(strValue, QStringLiteral("any title"));
    QCOMPARE(Prompts()->Message(nullptr, QMessageBox::Question, QStringLiteral("Delete group"), QString(),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
             QMessageBox::No);
    // The default button is No, so the Yes can only come from the script. The "Delete group"
    // answer equals the default and would prove little by itself.
    QCOMPARE(Prompts()->Message(nullptr, QMessageBox::Question, QStringLiteral("Delete scene"), QString(),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
             QMessageBox::Yes);
    QCOMPARE(prompts.UnusedAnswers(), 0);
}

// A callback may work the dialog like a user: it runs while the dialog is shown, clicks a real
// button and hands back the result the dialog has then.
void TestPrompts::execCallbackWorksInTheDialog()
{
    CScriptedPrompts prompts;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Options"));
    QDialogButtonBox *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    bool bShownDuringCallback = false;
    // The captures by reference are valid because the callback runs inside the Exec() call below,
    // while the locals of this test still exist.
    prompts.AnswerExec(QStringLiteral("Options"), [&](QDialog &d) {
        bShownDuringCallback = d.isVisible();
        QTest::mouseClick(pButtons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    });
    QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Rejected));
    QVERIFY(bShownDuringCallback);
    QVERIFY(!dialog.isVisible());
    // The click on Cancel has already closed the dialog through reject(). Ending it a second time
    // after the callback would raise the count to 2.
    QCOMPARE(rejected.size(), 1);
}

// A plain number as the answer must end the dialog as a user would: hidden, with result() set and
// accepted() sent once. Code that listens to the signal rather than the return value then works
// under test too.
void TestPrompts::execValueClosesTheDialog()
{
    CScriptedPrompts prompts;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Options"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    prompts.AnswerExec(QStringLiteral("Options"), QDialog::Accepted);
    QCOMPARE(Prompts()->Exec(dialog), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(accepted.size(), 1);
}

void TestPrompts::menuActionOutOfReachFails()
{
    // A disabled action cannot be clicked: the script asking for it is a
    // mistake of the test, reported as a failure and answered with none. The
    // failure itself is expected here.
    CScriptedPrompts prompts;
    QMenu menu(QStringLiteral("Edit"));
    QAction *pPaste = menu.addAction(QStringLiteral("Paste"));
    pPaste->setEnabled(false);
    QSignalSpy spy(pPaste, &QAction::triggered);
    prompts.AnswerMenu(QStringLiteral("Edit"), [pPaste](QMenu &) { return pPaste; });
    // Must stand before PopupMenu(), because it applies to the next check made, which is the one
    // inside the service. Continue lets the two comparisons below still run.
    QEXPECT_FAIL("", "a disabled action is out of the user's reach", Continue);
    QAction *pChosen = Prompts()->PopupMenu(menu, QPoint());
    QCOMPARE(pChosen, nullptr);
    QCOMPARE(spy.size(), 0);
}

// Follows the installed service through its changes: the real one at the start, the scripted one
// from its construction, the real one again after SetPrompts(nullptr), and the real one once the
// scripted object is gone.
void TestPrompts::setPromptsNullRestoresTheRealOne()
{
    QVERIFY(dynamic_cast<CQtPrompts *>(Prompts()));
    {
        CScriptedPrompts prompts;
        QCOMPARE(Prompts(), static_cast<IPrompts *>(&prompts));
        SetPrompts(nullptr);
        QVERIFY(dynamic_cast<CQtPrompts *>(Prompts()));
        // Installed again so that the scripted object leaves the scope as the current service, as
        // it does in the other tests.
        SetPrompts(&prompts);
    }
    QVERIFY(dynamic_cast<CQtPrompts *>(Prompts()));
}

// The rule behind the rows: a typed name is kept if its suffix is listed in the filter, whatever
// its case; otherwise the default suffix is appended. The "written" column is the path the caller
// gets.
void TestPrompts::saveNameGetsTheListedSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    const QString strProjects = QStringLiteral("Projects (*.vx2)");
    const QString strProfiles = QStringLiteral("Profiles (*.vxp)");
    QTest::newRow("project without suffix") << strProjects << "vx2"
                                            << "/shows/club"
                                            << "/shows/club.vx2";
    QTest::newRow("project with its suffix") << strProjects << "vx2"
                                             << "/shows/club.vx2"
                                             << "/shows/club.vx2";
    QTest::newRow("suffix in capitals is listed") << strProjects << "vx2"
                                                  << "/shows/CLUB.VX2"
                                                  << "/shows/CLUB.VX2";
    // The suffix is added, not swapped, since what follows a dot may be part of the name. In the
    // same way "Spot 1.5" below becomes "Spot 1.5.vxp" and keeps its 5.
    QTest::newRow("another suffix is not listed") << strProjects << "vx2"
                                                  << "/shows/club.txt"
                                                  << "/shows/club.txt.vx2";
    // Only the file name counts in the search for a suffix; the dot in "v1.5" belongs to the
    // folder.
    QTest::newRow("dot in the folder only") << strProjects << "vx2"
                                            << "/shows/v1.5/club"
                                            << "/shows/v1.5/club.vx2";
    // The dot already typed is used, so the result is "club.vx2" and not "club..vx2".
    QTest::newRow("trailing dot") << strProjects << "vx2"
                                  << "/shows/club."
                                  << "/shows/club.vx2";
    QTest::newRow("profile name with spaces") << strProfiles << "vxp"
                                              << "/lib/Club Spot 8ch"
                                              << "/lib/Club Spot 8ch.vxp";
    QTest::newRow("name with a dot") << strProfiles << "vxp"
                                     << "/lib/Spot 1.5"
                                     << "/lib/Spot 1.5.vxp";
    // The default suffix is txt, yet csv is kept because the second filter lists it. All filters
    // count, not just the first.
    QTest::newRow("second filter lists it") << "Text (*.txt);;Comma separated (*.csv)"
                                            << "txt"
                                            << "/out/patch.csv"
                                            << "/out/patch.csv";
    QTest::newRow("patch text") << "Text files (*.txt)"
                                << "txt"
                                << "/out/patchlist"
                                << "/out/patchlist.txt";
    // A cancelled dialog gives an empty name, which must stay empty. With a suffix added it would
    // become ".vx2" and look like a chosen file.
    QTest::newRow("cancelled stays empty") << strProjects << "vx2" << QString() << QString();
}

void TestPrompts::saveNameGetsTheListedSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    CScriptedPrompts prompts;
    // An empty name in the table stands for a cancelled dialog, which is scripted by its own call.
    if (typed.isEmpty())
        prompts.AnswerCancel(EPromptKind::SaveFileName, QStringLiteral("Save"));
    else
        prompts.AnswerSaveFileName(QStringLiteral("Save"), typed);
    QCOMPARE(Prompts()->SaveFileName(nullptr, QStringLiteral("Save"), QStringLiteral("/shows"), filter, suffix),
             written);
    QCOMPARE(prompts.Questions().size(), 1);
    QCOMPARE(prompts.Questions().first().strDetail, filter);
}

void TestPrompts::suffixedNameOfAnExistingFileIsAskedFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("bReplaced");
    QTest::newRow("yes replaces") << QMessageBox::Yes << true;
    QTest::newRow("no cancels the save") << QMessageBox::No << false;
}

// The file dialog saw only "club.txt", so it could not warn about "club.txt.vx2", the name that
// would be written. The service has to ask that itself: Yes returns the suffixed name, No returns
// an empty one.
void TestPrompts::suffixedNameOfAnExistingFileIsAskedFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, bReplaced);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString strTaken = folder.filePath(QStringLiteral("club.txt.vx2"));
    // An empty file is enough, since only its existence matters.
    QFile file(strTaken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CScriptedPrompts prompts;
    // Both answers carry the title "Save" and are told apart by kind. The file name is asked
    // first, the overwrite question second.
    prompts.AnswerSaveFileName(QStringLiteral("Save"), folder.filePath(QStringLiteral("club.txt")));
    prompts.AnswerMessage(QStringLiteral("Save"), answer);
    QCOMPARE(Prompts()->SaveFileName(nullptr, QStringLiteral("Save"), folder.path(), QStringLiteral("Projects (*.vx2)"),
                                     QStringLiteral("vx2")),
             bReplaced ? strTaken : QString());
    QCOMPARE(prompts.Questions().last().eKind, EPromptKind::Message);
    QCOMPARE(prompts.Questions().last().strText,
             GetTradString(kTextReplaceFile).arg(QDir::toNativeSeparators(strTaken)));
    QCOMPARE(prompts.UnusedAnswers(), 0);

    // A name that is kept as typed was already asked about by the dialog.
    prompts.AnswerSaveFileName(QStringLiteral("Save"), strTaken);
    QCOMPARE(Prompts()->SaveFileName(nullptr, QStringLiteral("Save"), folder.path(), QStringLiteral("Projects (*.vx2)"),
                                     QStringLiteral("vx2")),
             strTaken);
    QCOMPARE(prompts.Questions().last().eKind, EPromptKind::SaveFileName);
}

// Makes a QApplication first, which the dialogs and menus in these tests need.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
