/*
 * Scans the window sources as text and fails if one of them opens a message box, a dialog, a menu
 * or a drag without going through Prompts(). CodeOnly() first blanks comments and literals,
 * ForbiddenCalls() then runs three patterns over what is left and turns each match into a line
 * number and a text. The detects() table proves the patterns on small snippets, and
 * windowSourcesUseThePromptService() applies them to the source tree.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include "testpath.h"

// Windows put every question and modal loop through the prompt service, so
// that tests can answer them. This test reads the window sources and names
// every place that runs a dialog, a menu or a drag by itself.

namespace {

// The source with comments and string and character literals blanked out
// (line breaks kept), so that only code is searched and lines still count.
QString CodeOnly(const QString &strSource)
{
    // Characters are overwritten in place and none is removed, so an offset in the result is the
    // same offset in the source.
    QString str = strSource;
    enum
    {
        Code,
        LineComment,
        BlockComment,
        String,
        Char
    } eState = Code;
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str[i];
        // A null character stands in for the one after the end, so the two-character tests below
        // need no bounds check of their own.
        const QChar next = i + 1 < str.size() ? str[i + 1] : QChar();
        switch (eState) {
        case Code:
            if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
                eState = LineComment;
                str[i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                eState = BlockComment;
                str[i] = QLatin1Char(' ');
                str[++i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('"')) {
                eState = String;
            } else if (c == QLatin1Char('\'')) {
                eState = Char;
            }
            break;
        case LineComment:
            if (c == QLatin1Char('\n'))
                eState = Code;
            else
                str[i] = QLatin1Char(' ');
            break;
        case BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                str[i] = QLatin1Char(' ');
                str[++i] = QLatin1Char(' ');
                eState = Code;
            } else if (c != QLatin1Char('\n')) {
                str[i] = QLatin1Char(' ');
            }
            break;
        case String:
        case Char:
            // An escape is blanked as a pair, so the quote in \" does not end the literal. A
            // backslash before a line break is left to the last branch, which blanks the backslash
            // alone and keeps the break for the line count.
            if (c == QLatin1Char('\\') && next != QLatin1Char('\n')) {
                str[i] = QLatin1Char(' ');
                str[++i] = QLatin1Char(' ');
            } else if ((eState == String && c == QLatin1Char('"')) || (eState == Char && c == QLatin1Char('\''))) {
                eState = Code;
            } else if (c != QLatin1Char('\n')) {
                str[i] = QLatin1Char(' ');
            }
            break;
        }
    }
    return str;
}

// One forbidden place: its line, counted from 1, and the matched code with its white space
// collapsed for the report.
struct SHit
{
    int nLine;
    QString strWhat;
};

// Every forbidden call in one source. bMainFile allows the one event loop of
// the program, app.exec() in main().
QList<SHit> ForbiddenCalls(const QString &strSource, bool bMainFile)
{
    // Requires one of the listed functions and an opening bracket, so enum values such as
    // QMessageBox::Yes pass.
    static const QRegularExpression reStatic(
        QStringLiteral(R"(\bQMessageBox\s*::\s*(information|question|warning|critical|about|aboutQt)\s*\()"));
    // The class name alone is a hit, so an #include <QColorDialog> is already reported.
    static const QRegularExpression reDialogClass(
        QStringLiteral(R"(\b(QFileDialog|QColorDialog|QInputDialog|QFontDialog)\b)"));
    // exec( called on an object, on itself, or through QDialog/QMenu/QDrag;
    // another class's own exec (a definition such as CFoo::exec) is not a call.
    static const QRegularExpression reExec(QStringLiteral(R"(((\w+)\s*::\s*|\.\s*|->\s*)?\bexec\s*\()"));
    static const QStringList promptClasses = {QStringLiteral("QDialog"), QStringLiteral("QMenu"),
                                              QStringLiteral("QDrag"), QStringLiteral("QMessageBox")};
    const QString strCode = CodeOnly(strSource);
    QList<SHit> hits;
    const auto lineOf = [&strCode](qsizetype nOffset) {
        return int(strCode.left(nOffset).count(QLatin1Char('\n'))) + 1;
    };
    for (const QRegularExpression *pRe : {&reStatic, &reDialogClass}) {
        QRegularExpressionMatchIterator it = pRe->globalMatch(strCode);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            hits.append({lineOf(m.capturedStart()), m.captured().simplified()});
        }
    }
    QRegularExpressionMatchIterator it = reExec.globalMatch(strCode);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString strClass = m.captured(2);
        // Group 2 is empty for a call by dot, by arrow or on the object itself, and those count as
        // hits. With a class name, only the four prompt classes count, so CRunner::exec is passed
        // over.
        if (!strClass.isEmpty() && !promptClasses.contains(strClass))
            continue;
        // The match begins at the dot, so the object's name is the text just before it. In "return
        // app.exec();" that text ends with "app" and the call is allowed, while "dialog.exec();"
        // in the same file is still a hit.
        if (bMainFile && m.captured(1).startsWith(QLatin1Char('.')) &&
            strCode.left(m.capturedStart()).endsWith(QLatin1String("app")))
            continue;
        hits.append({lineOf(m.capturedStart()), m.captured().simplified()});
    }
    return hits;
}

} // namespace

class TestPromptsOnly : public QObject
{
    Q_OBJECT

private slots:
    void detects_data();
    void detects();
    void windowSourcesUseThePromptService();
};

// The line column is where the single expected hit lies; 0 means that the snippet must give none.
void TestPromptsOnly::detects_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("mainFile");
    QTest::addColumn<int>("line");
    QTest::newRow("message box static") << "int a;\nQMessageBox::warning(this, a, b);" << false << 2;
    QTest::newRow("message box object") << "QMessageBox box;\nbox.exec();" << false << 2;
    QTest::newRow("dialog pointer") << "m_pDialog->exec();" << false << 1;
    QTest::newRow("dialog runs itself") << "void CDlg::Run()\n{\n  if (exec() == Accepted) {}\n}" << false << 3;
    QTest::newRow("base call") << "return QDialog::exec();" << false << 1;
    QTest::newRow("menu") << "menu.exec(QCursor::pos());" << false << 1;
    QTest::newRow("drag") << "pDrag -> exec(Qt::CopyAction);" << false << 1;
    QTest::newRow("file dialog") << "QString s = QFileDialog::getOpenFileName(this);" << false << 1;
    QTest::newRow("colour dialog") << "#include <QColorDialog>" << false << 1;
    QTest::newRow("input dialog") << "int n = QInputDialog::getInt(this, t, l);" << false << 1;
    QTest::newRow("font dialog") << "QFont f = QFontDialog::getFont(&ok);" << false << 1;
    QTest::newRow("event loop outside main") << "app.exec();" << false << 1;
    QTest::newRow("line comment") << "// QMessageBox::warning(this, a, b);" << false << 0;
    QTest::newRow("block comment") << "/* dlg.exec();\n menu.exec(); */ int n = 0;" << false << 0;
    QTest::newRow("string") << "s = \"menu.exec() is \\\"banned\\\"\";" << false << 0;
    // An escaped quote and a double quote in character literals. If either were misread, the scan
    // would stay inside a literal and blank the code after it.
    QTest::newRow("character") << "c = '\\''; d = '\"'; e = 1;" << false << 0;
    QTest::newRow("prompt service") << "Prompts()->Exec(dialog);\nPrompts()->PopupMenu(menu, pt);" << false << 0;
    QTest::newRow("message box enum") << "QMessageBox::StandardButton b = QMessageBox::Yes;" << false << 0;
    QTest::newRow("own exec defined") << "int CRunner::exec() { return 0; }" << false << 0;
    QTest::newRow("main's event loop") << "return app.exec();" << true << 0;
    QTest::newRow("main, another loop") << "dialog.exec();" << true << 1;
}

void TestPromptsOnly::detects()
{
    QFETCH(QString, code);
    QFETCH(bool, mainFile);
    QFETCH(int, line);
    const QList<SHit> hits = ForbiddenCalls(code, mainFile);
    QCOMPARE(hits.size(), line ? 1 : 0);
    if (line)
        QCOMPARE(hits.first().nLine, line);
}

void TestPromptsOnly::windowSourcesUseThePromptService()
{
    const QDir root(GdTestPath(GD_SOURCE_DIR));
    // Guards against a wrong root folder, where an empty scan would look like a pass. The check on
    // nFiles below serves the same end.
    QVERIFY(root.exists(QStringLiteral("app/main.cpp")));
    QStringList report;
    int nFiles = 0;
    for (const QString &strFolder :
         {QStringLiteral("app"), QStringLiteral("widgets"), QStringLiteral("show_ui"), QStringLiteral("effects"),
          QStringLiteral("fixture_ui"), QStringLiteral("views"), QStringLiteral("standalone")}) {
        if (!root.exists(strFolder))
            continue;
        QDirIterator it(root.filePath(strFolder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString strPath = it.next();
            const QString strRelative = root.relativeFilePath(strPath);
            // The real prompt service is the one place where these dialogs are meant to run.
            if (strRelative == QLatin1String("widgets/qtprompts.cpp"))
                continue;
            QFile file(strPath);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(strPath));
            ++nFiles;
            const QList<SHit> hits =
                ForbiddenCalls(QString::fromUtf8(file.readAll()), strRelative == QLatin1String("app/main.cpp"));
            // Hits are gathered over all folders and reported together at the end, so one run
            // names every place to change.
            for (const SHit &hit : hits)
                report << QStringLiteral("%1:%2: %3").arg(strRelative).arg(hit.nLine).arg(hit.strWhat);
        }
    }
    QVERIFY(nFiles > 0);
    QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("use Prompts() instead:\n") + report.join(QLatin1Char('\n'))));
}

// The test reads and searches text only, so it runs without an application object.
QTEST_APPLESS_MAIN(TestPromptsOnly)
#include "tst_promptsonly.moc"
