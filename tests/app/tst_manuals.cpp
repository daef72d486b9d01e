#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/gdproject.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "fixture_ui/editchanneldlg.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "show_ui/mergescenesdlg.h"
#include "show_ui/scenekeydlg.h"
#include "views/matrixdimdlg.h"
#include "views/matrixdlg.h"
#include "widgets/panes/ieffectswnd.h"
#include "widgets/panes/ifixtureswnd.h"
#include "widgets/panes/ilivewnd.h"
#include "widgets/titlewnd.h"
#include "mainwindowrig.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "testpath.h"

namespace {

const QString kLiveBoard = QStringLiteral("How to use the Live Board");

// The manuals the build wrote beside the program.
QString BuiltManual(int n)
{
    return GdTestPath(GD_MANUAL_DIR "/") + GetTradStringIn(0, 173 + n) + QStringLiteral(".pdf");
}

// What a PDF tool of the system says of a file; empty when it fails.
QString Run(const QString &strProgram, const QStringList &args)
{
    QProcess process;
    process.start(strProgram, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A menu's or an action's text as the user reads it.
QString Plain(QString strText)
{
    return strText.remove(QLatin1Char('&'));
}

// The Markdown source of manual n.
QString ManualSource(int n)
{
    QFile file(GdTestPath(GD_SOURCE_DIR "/resources/manuals/en/") + GetTradStringIn(0, 173 + n) +
               QStringLiteral(".md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of the fenced code blocks of a Markdown text, trimmed.
QStringList CodeLines(const QString &strMarkdown)
{
    QStringList lines;
    bool bInside = false;
    for (const QString &strLine : strMarkdown.split(QLatin1Char('\n'))) {
        if (strLine.trimmed().startsWith(QStringLiteral("```"))) {
            bInside = !bInside;
            continue;
        }
        if (bInside && !strLine.trimmed().isEmpty())
            lines << strLine.trimmed();
    }
    return lines;
}

// Every text a widget tree shows a user by name: action and button texts
// and tool tips, labels, group titles, tabs, column headers, list and combo
// entries, title bars of the program's own. A tool tip that names a key
// ("Add (CTRL + 'M')") also counts without it; a label without its " :".
void Harvest(QWidget *pRoot, QSet<QString> &names)
{
    if (!pRoot)
        return;
    const auto add = [&names](const QString &strText) {
        QString strName = Plain(strText).simplified();
        if (strName.endsWith(QLatin1Char(':')))
            strName = strName.chopped(1).trimmed();
        if (strName.isEmpty())
            return;
        names.insert(strName);
        const qsizetype nKey = strName.indexOf(QStringLiteral(" ("));
        if (nKey > 0)
            names.insert(strName.left(nKey));
    };
    // Actions of context menus belong to no widget's list.
    for (QAction *pAction : pRoot->findChildren<QAction *>()) {
        add(pAction->text());
        add(pAction->toolTip());
    }
    QList<QWidget *> widgets = pRoot->findChildren<QWidget *>();
    widgets.prepend(pRoot);
    for (QWidget *pWidget : std::as_const(widgets)) {
        add(pWidget->toolTip());
        if (pWidget->isWindow())
            add(pWidget->windowTitle());
        for (QAction *pAction : pWidget->actions()) {
            add(pAction->text());
            add(pAction->toolTip());
        }
        if (auto *pButton = qobject_cast<QAbstractButton *>(pWidget))
            add(pButton->text());
        else if (auto *pLabel = qobject_cast<QLabel *>(pWidget))
            add(pLabel->text());
        else if (auto *pBox = qobject_cast<QGroupBox *>(pWidget))
            add(pBox->title());
        else if (auto *pTitle = qobject_cast<CTitleWnd *>(pWidget))
            add(pTitle->Title());
        else if (auto *pTabs = qobject_cast<QTabWidget *>(pWidget)) {
            for (int i = 0; i < pTabs->count(); ++i)
                add(pTabs->tabText(i));
        } else if (auto *pList = qobject_cast<QListWidget *>(pWidget)) {
            for (int i = 0; i < pList->count(); ++i)
                add(pList->item(i)->text());
        } else if (auto *pCombo = qobject_cast<QComboBox *>(pWidget)) {
            for (int i = 0; i < pCombo->count(); ++i)
                add(pCombo->itemText(i));
        } else if (auto *pHeader = qobject_cast<QHeaderView *>(pWidget)) {
            if (QAbstractItemModel *pModel = pHeader->model()) {
                for (int i = 0; i < pModel->columnCount(); ++i)
                    add(pModel->headerData(i, pHeader->orientation()).toString());
            }
        }
    }
}

} // namespace

// Help > Manual n: the manual of the user's language, the English one when
// that is missing, a box when there is none, and the language untouched.
class TestManuals : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

    // The main window with the program's own panes, not stand-ins.
    GDProject &StartWithPanes()
    {
        m_pRig->UseProgramPanes();
        return m_pRig->Start();
    }

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup()
    {
        m_pRig.reset();
        SetLanguage(0);
    }

    void openManual7_data()
    {
        QTest::addColumn<int>("language");
        // Manuals installed, relative to <program folder>/Manuals/.
        QTest::addColumn<QStringList>("files");
        // The one opened; empty for the "no manual" box.
        QTest::addColumn<QString>("opened");

        const QString english = QStringLiteral("En/") + kLiveBoard + QStringLiteral(".pdf");
        const QString japanese = QStringLiteral("Jp/") + kLiveBoard + QStringLiteral(" jp.pdf");
        QTest::newRow("english") << 0 << QStringList{english} << english;
        QTest::newRow("english missing") << 0 << QStringList() << QString();
        QTest::newRow("english missing, japanese there") << 0 << QStringList{japanese} << QString();
        QTest::newRow("japanese") << 11 << QStringList{japanese, english} << japanese;
        QTest::newRow("japanese falls back") << 11 << QStringList{english} << english;
        QTest::newRow("japanese none") << 11 << QStringList() << QString();
        QTest::newRow("traditional chinese")
            << 9 << QStringList{QStringLiteral("Cn/") + kLiveBoard + QStringLiteral(" cn.pdf"), english}
            << QStringLiteral("Cn/") + kLiveBoard + QStringLiteral(" cn.pdf");
        QTest::newRow("korean falls back") << 10 << QStringList{english} << english;
        QTest::newRow("french falls back") << 1 << QStringList{english} << english;
    }

    void openManual7()
    {
        QFETCH(int, language);
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        GDProject &wnd = m_pRig->Start();
        const QString strManuals = CProgramFolder::Path() + QStringLiteral("/Manuals/");
        for (const QString &strFile : files) {
            QVERIFY(QDir().mkpath(QFileInfo(strManuals + strFile).path()));
            QFile file(strManuals + strFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SetLanguage(language);
        if (opened.isEmpty())
            m_pRig->prompts.AnswerMessage(QStringLiteral("Info"), QMessageBox::Ok);

        wnd.Action(GDProject::EAction(GDProject::ActManual1 + 6))->trigger();

        QCOMPARE(GetLanguage(), language);
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        const QList<QUrl> &urls = m_pRig->env.desktop.urls;
        if (opened.isEmpty()) {
            QVERIFY(urls.isEmpty());
            QCOMPARE(m_pRig->prompts.Questions().size(), 1);
            QCOMPARE(m_pRig->prompts.Questions().constFirst().strText, QStringLiteral("There is no manual..."));
        } else {
            QCOMPARE(urls, QList<QUrl>{QUrl::fromLocalFile(strManuals + opened)});
            QVERIFY(m_pRig->prompts.Questions().isEmpty());
        }
    }

    // A desktop that cannot open the file (no PDF viewer, no opener): the
    // user is told which file and why, in the user's language. Without a
    // viewer the opener is not even started.
    void manualThatCannotOpenSaysSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("bViewer");
        const QString strEnglish = QStringLiteral("En/") + kLiveBoard + QStringLiteral(".pdf");
        const QString strJapanese = QStringLiteral("Jp/") + kLiveBoard + QStringLiteral(" jp.pdf");
        QTest::newRow("english, opener fails") << 0 << strEnglish << true;
        QTest::newRow("japanese, opener fails") << 11 << strJapanese << true;
        QTest::newRow("english, no viewer") << 0 << strEnglish << false;
        QTest::newRow("japanese, no viewer") << 11 << strJapanese << false;
    }

    void manualThatCannotOpenSaysSo()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        QFETCH(bool, bViewer);
        const int nText = bViewer ? kTextManualNotOpened : kTextNoPdfViewer;
        GDProject &wnd = m_pRig->Start();
        const QString strPath = CProgramFolder::Path() + QStringLiteral("/Manuals/") + file;
        QVERIFY(QDir().mkpath(QFileInfo(strPath).path()));
        QFile manual(strPath);
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        SetLanguage(language);
        m_pRig->env.desktop.bOpenUrlAnswer = false;
        m_pRig->env.desktop.bCanShowAnswer = bViewer;
        m_pRig->prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);

        wnd.Action(GDProject::EAction(GDProject::ActManual1 + 6))->trigger();

        QCOMPARE(m_pRig->env.desktop.askedTypes, QStringList{QStringLiteral("application/pdf")});
        QCOMPARE(m_pRig->env.desktop.urls, bViewer ? QList<QUrl>{QUrl::fromLocalFile(strPath)} : QList<QUrl>());
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        const QString strText = m_pRig->prompts.Questions().constFirst().strText;
        QCOMPARE(strText, GetTradString(nText).arg(QDir::toNativeSeparators(strPath)));
        if (language != 0)
            QVERIFY(strText != GetTradStringIn(0, nText).arg(QDir::toNativeSeparators(strPath)));
    }

    void fileNamesPerLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("name");
        QTest::newRow("english first") << 0 << 0 << "How to install software and drivers.pdf";
        QTest::newRow("english last") << 0 << 9 << "Troubleshooting.pdf";
        QTest::newRow("out of range is the first") << 0 << 12 << "How to install software and drivers.pdf";
        QTest::newRow("simplified chinese") << 8 << 9 << "Troubleshooting cn.pdf";
        QTest::newRow("korean") << 10 << 1 << "How to start a new Project kr.pdf";
        QTest::newRow("japanese") << 11 << 6 << "How to use the Live Board jp.pdf";
    }

    void fileNamesPerLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, manual);
        QFETCH(QString, name);
        GDProject &wnd = m_pRig->Start();
        SetLanguage(language);
        QCOMPARE(wnd.ManualFileName(manual), name);
        QCOMPARE(GetLanguage(), language);
    }

    void englishTitleWhileJapanese()
    {
        m_pRig->Start();
        SetLanguage(11);
        // The shipped Japanese table has a title of its own; the English one
        // (which names the manual's file) is still there beside it.
        QVERIFY(!GetTradStringIn(11, 179).isEmpty());
        QVERIFY(GetTradStringIn(11, 179) != kLiveBoard);
        QCOMPARE(GetTradStringIn(0, 179), kLiveBoard);
        QCOMPARE(GetLanguage(), 11);
    }

    // Every manual of the Help menu is a real document: a PDF of at least a
    // title page and some text, whose text names its title.
    void builtManuals_data()
    {
        QTest::addColumn<int>("manual");
        for (int n = 0; n < 10; ++n)
            QTest::addRow("manual %d", n + 1) << n;
    }

    void builtManuals()
    {
        QFETCH(int, manual);
        const QString strPath = BuiltManual(manual);
        QFile file(strPath);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(strPath));
        const QByteArray baPdf = file.readAll();
        QVERIFY(baPdf.startsWith("%PDF-"));
        QVERIFY(baPdf.trimmed().endsWith("%%EOF"));
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {strPath}));
        QVERIFY2(pages.hasMatch(), "pdfinfo cannot read the manual");
        QVERIFY(pages.captured(1).toInt() >= 2);
        const QString strText = Run(QStringLiteral("pdftotext"), {strPath, QStringLiteral("-")});
        QVERIFY(strText.simplified().contains(GetTradStringIn(0, 173 + manual)));
        QVERIFY(strText.contains(QStringLiteral("GlimDeck")));
    }

    // Help > Manual n opens the built manual, in English and, through the
    // fall-back, in a language that has none of its own.
    void helpOpensTheBuiltManual_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("manual");
        QTest::newRow("english, first") << 0 << 0;
        QTest::newRow("english, last") << 0 << 9;
        QTest::newRow("german falls back") << 2 << 4;
        QTest::newRow("japanese falls back") << 11 << 6;
    }

    void helpOpensTheBuiltManual()
    {
        QFETCH(int, language);
        QFETCH(int, manual);
        GDProject &wnd = m_pRig->Start();
        const QString strManuals = CProgramFolder::Path() + QStringLiteral("/Manuals");
        QVERIFY(QDir().mkpath(strManuals));
        QVERIFY(QFile::link(GdTestPath(GD_MANUAL_DIR), strManuals + QStringLiteral("/En")));
        SetLanguage(language);
        wnd.Action(GDProject::EAction(GDProject::ActManual1 + manual))->trigger();
        const QList<QUrl> &urls = m_pRig->env.desktop.urls;
        QCOMPARE(urls.size(), 1);
        QCOMPARE(QFileInfo(urls.first().toLocalFile()).canonicalFilePath(),
                 QFileInfo(BuiltManual(manual)).canonicalFilePath());
        QVERIFY(m_pRig->prompts.Questions().isEmpty());
    }

    // The manuals write menu paths as **Menu > Item**; each must be a menu
    // of the main window holding that action, as the English program shows
    // them.
    void menuPathsInTheManualsExist()
    {
        GDProject &wnd = m_pRig->Start();
        SetLanguage(0);
        QHash<QString, QStringList> menus;
        for (QAction *pMenuAction : wnd.menuBar()->actions()) {
            if (!pMenuAction->menu())
                continue;
            QStringList items;
            for (QAction *pAction : pMenuAction->menu()->actions())
                items << Plain(pAction->text());
            menus.insert(Plain(pMenuAction->text()), items);
        }
        QVERIFY(menus.contains(QStringLiteral("Help")));
        const QRegularExpression rePath(QStringLiteral("\\*\\*([^*>]+?) > ([^*]+?)\\*\\*"));
        QDirIterator it(GdTestPath(GD_SOURCE_DIR "/resources/manuals/en"), {QStringLiteral("*.md")}, QDir::Files);
        int nPaths = 0;
        int nManuals = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++nManuals;
            const QString strText = QString::fromUtf8(file.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            for (const QRegularExpressionMatch &match : rePath.globalMatch(strText)) {
                ++nPaths;
                const QString strWhere =
                    QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") + match.captured(0);
                QVERIFY2(menus.contains(match.captured(1)), qPrintable(strWhere));
                QVERIFY2(menus.value(match.captured(1)).contains(match.captured(2)), qPrintable(strWhere));
            }
        }
        QCOMPARE(nManuals, 10);
        QVERIFY(nPaths > 0);
    }

    // A code or command line of a manual stands whole on one line of the
    // PDF, so that it can be copied: the udev rule in particular.
    void codeLinesStayWhole_data() { builtManuals_data(); }

    void codeLinesStayWhole()
    {
        QFETCH(int, manual);
        const QStringList pdfLines =
            Run(QStringLiteral("pdftotext"), {BuiltManual(manual), QStringLiteral("-")}).split(QLatin1Char('\n'));
        QStringList trimmed;
        for (const QString &strLine : pdfLines)
            trimmed << strLine.simplified();
        for (const QString &strCode : CodeLines(ManualSource(manual)))
            QVERIFY2(trimmed.contains(strCode.simplified()), qPrintable(strCode));
    }

    void wholeUdevRule()
    {
        const QString strText = Run(QStringLiteral("pdftotext"), {BuiltManual(0), QStringLiteral("-")});
        for (const char *pszProduct : {"9320", "9321"}) {
            const QString strRule = QStringLiteral("SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"0403\", "
                                                   "ATTRS{idProduct}==\"%1\", MODE=\"0660\", GROUP=\"plugdev\"")
                                        .arg(QLatin1String(pszProduct));
            QVERIFY2(strText.split(QLatin1Char('\n')).contains(strRule), qPrintable(strRule));
        }
    }

    // No word of a manual lies outside the page's text width.
    void nothingRunsOffThePage_data() { builtManuals_data(); }

    void nothingRunsOffThePage()
    {
        QFETCH(int, manual);
        const QString strBoxes =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), BuiltManual(manual), QStringLiteral("-")});
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(strBoxes);
        QVERIFY(page.hasMatch());
        // The text area ends 20 mm before the right edge.
        const double dRight = page.captured(1).toDouble() - 20.0 / 25.4 * 72.0;
        const QRegularExpression reWord(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" "
                                                       "xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        int nWords = 0;
        for (const QRegularExpressionMatch &word : reWord.globalMatch(strBoxes)) {
            ++nWords;
            QVERIFY2(word.captured(1).toDouble() <= dRight + 1.0, qPrintable(word.captured(2)));
        }
        QVERIFY(nWords > 0);
    }

    // A heading is never the last text of a page: its text follows it.
    void noHeadingEndsAPage_data() { builtManuals_data(); }

    void noHeadingEndsAPage()
    {
        QFETCH(int, manual);
        QSet<QString> headings;
        for (const QRegularExpressionMatch &match :
             QRegularExpression(QStringLiteral("^#+\\s+(.+)$"), QRegularExpression::MultilineOption)
                 .globalMatch(ManualSource(manual)))
            headings.insert(match.captured(1).simplified());
        QVERIFY(!headings.isEmpty());
        const QStringList pages =
            Run(QStringLiteral("pdftotext"), {BuiltManual(manual), QStringLiteral("-")}).split(QLatin1Char('\f'));
        // The title and contents pages list the headings by design.
        for (int i = 2; i < pages.size(); ++i) {
            QStringList lines = pages.at(i).split(QLatin1Char('\n'));
            lines.removeIf([](const QString &strLine) {
                return strLine.trimmed().isEmpty() || strLine.startsWith(QStringLiteral("GlimDeck \u2014"));
            });
            if (!lines.isEmpty())
                QVERIFY2(!headings.contains(lines.last().simplified()),
                         qPrintable(QStringLiteral("page %1 ends with %2").arg(i + 1).arg(lines.last())));
        }
    }

    // The contents give, for every section, the page its heading stands on.
    void contentsGiveThePages_data() { builtManuals_data(); }

    void contentsGiveThePages()
    {
        QFETCH(int, manual);
        const QStringList pages =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), BuiltManual(manual), QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        QVERIFY(pages.size() > 2);
        int nSections = 0;
        for (const QRegularExpressionMatch &match :
             QRegularExpression(QStringLiteral("^##\\s+(.+)$"), QRegularExpression::MultilineOption)
                 .globalMatch(ManualSource(manual))) {
            const QString strHeading = match.captured(1).simplified();
            const QRegularExpressionMatch row =
                QRegularExpression(QRegularExpression::escape(strHeading) + QStringLiteral("\\s+(\\d+)\\s*$"),
                                   QRegularExpression::MultilineOption)
                    .match(pages.at(1));
            QVERIFY2(row.hasMatch(), qPrintable(QStringLiteral("not in the contents: ") + strHeading));
            const int nPage = row.captured(1).toInt();
            QVERIFY2(nPage > 2 && nPage <= pages.size(), qPrintable(strHeading));
            bool bFound = false;
            for (const QString &strLine : pages.at(nPage - 1).split(QLatin1Char('\n')))
                bFound = bFound || strLine.simplified() == strHeading;
            QVERIFY2(bFound, qPrintable(QStringLiteral("%1 is not on page %2").arg(strHeading).arg(nPage)));
            ++nSections;
        }
        QVERIFY(nSections > 0);
    }

    // A manual does not end with one line alone on its last page.
    void noLoneLastLine_data() { builtManuals_data(); }

    void noLoneLastLine()
    {
        QFETCH(int, manual);
        QStringList pages =
            Run(QStringLiteral("pdftotext"), {BuiltManual(manual), QStringLiteral("-")}).split(QLatin1Char('\f'));
        pages.removeIf([](const QString &strPage) { return strPage.trimmed().isEmpty(); });
        QVERIFY(pages.size() > 2);
        QStringList lines = pages.last().split(QLatin1Char('\n'));
        lines.removeIf([](const QString &strLine) {
            return strLine.trimmed().isEmpty() || strLine.startsWith(QStringLiteral("GlimDeck \u2014"));
        });
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    }

    // No line of text is printed at the foot of a page and again, hidden, at
    // the head of the next one.
    void noLineOnTwoPages_data() { builtManuals_data(); }

    void noLineOnTwoPages()
    {
        QFETCH(int, manual);
        const QStringList pages =
            Run(QStringLiteral("pdftotext"), {BuiltManual(manual), QStringLiteral("-")}).split(QLatin1Char('\f'));
        QStringList previous;
        for (int i = 2; i < pages.size(); ++i) {
            QStringList lines = pages.at(i).split(QLatin1Char('\n'));
            lines.removeIf([](const QString &strLine) {
                return strLine.trimmed().isEmpty() || strLine.startsWith(QStringLiteral("GlimDeck \u2014"));
            });
            if (!previous.isEmpty() && !lines.isEmpty())
                QVERIFY2(previous.last() != lines.first(),
                         qPrintable(QStringLiteral("page %1 repeats %2").arg(i + 1).arg(lines.first())));
            previous = lines;
        }
    }

    // Every picture lies whole inside the text area of its page: none runs
    // past the right margin or the foot of the page.
    void picturesInsideThePage_data() { builtManuals_data(); }

    void picturesInsideThePage()
    {
        QFETCH(int, manual);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString strXml =
            Run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-q"), QStringLiteral("-stdout"),
                                              BuiltManual(manual), dir.filePath(QStringLiteral("out"))});
        QVERIFY(!strXml.isEmpty());
        const QRegularExpression rePage(QStringLiteral("<page number=\"(\\d+)\"[^>]*height=\"([0-9.]+)\" "
                                                       "width=\"([0-9.]+)\""));
        const QRegularExpression reImage(QStringLiteral("<image top=\"([-0-9.]+)\" left=\"([-0-9.]+)\" "
                                                        "width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        int nPictures = 0;
        for (const QString &strPage : strXml.split(QStringLiteral("</page>"))) {
            const QRegularExpressionMatch page = rePage.match(strPage);
            if (!page.hasMatch())
                continue;
            const double dHeight = page.captured(2).toDouble();
            const double dWidth = page.captured(3).toDouble();
            // 20 mm at the sides, 26 mm at the foot, of a 210 mm wide page.
            const double dMargin = dWidth * 20.0 / 210.0;
            for (const QRegularExpressionMatch &image : reImage.globalMatch(strPage)) {
                ++nPictures;
                const double dTop = image.captured(1).toDouble();
                const double dLeft = image.captured(2).toDouble();
                const QString strWhere = QStringLiteral("page %1: picture at %2, %3 of %4 x %5")
                                             .arg(page.captured(1), image.captured(2), image.captured(1),
                                                  image.captured(3), image.captured(4));
                QVERIFY2(dLeft >= dMargin - 2.0, qPrintable(strWhere));
                QVERIFY2(dLeft + image.captured(3).toDouble() <= dWidth - dMargin + 2.0, qPrintable(strWhere));
                QVERIFY2(dTop >= dMargin - 2.0, qPrintable(strWhere));
                QVERIFY2(dTop + image.captured(4).toDouble() <= dHeight - 1.3 * dMargin + 2.0, qPrintable(strWhere));
            }
        }
        if (ManualSource(manual).contains(QStringLiteral("](pictures/")))
            QVERIFY(nPictures > 0);
    }

    // The manuals name the program's buttons, fields, tabs and columns in
    // bold (**Patch**); each name must be one the program shows: in the main
    // window and its panes, the options, the add-fixtures dialog, the live
    // board, the stand-alone mode, the trigger and merge dialogs.
    void buttonNamesInTheManualsExist()
    {
        GDProject &wnd = StartWithPanes();
        SetLanguage(0);
        QSet<QString> names;
        Harvest(&wnd, names);
        const CScriptedPrompts::ExecCallback harvestDialog = [&names](QDialog &dialog) {
            Harvest(&dialog, names);
            return int(QDialog::Rejected);
        };
        m_pRig->prompts.AnswerExec(QString(), harvestDialog);
        wnd.Action(GDProject::ActOptions)->trigger();
        QToolBar *pFixturesBar = wnd.FixturesWnd()->Widget()->findChild<QToolBar *>();
        QVERIFY(pFixturesBar && !pFixturesBar->actions().isEmpty());
        m_pRig->prompts.AnswerExec(QString(), harvestDialog);
        pFixturesBar->actions().constFirst()->trigger();
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);

        wnd.Live();
        QVERIFY(wnd.LiveWnd());
        Harvest(wnd.LiveWnd()->Widget(), names);
        wnd.Live();
        wnd.StandAlone();
        QVERIFY(wnd.IsStandAloneMode());
        Harvest(&wnd, names);
        wnd.StandAlone();
        for (CScene *pRecord : {GetShow()->NewScene(0, QStringLiteral("Scene 1")),
                                GetShow()->NewProgram(0, QStringLiteral("Program 1"))}) {
            CSceneKeyDlg trigger(pRecord, &wnd);
            Harvest(&trigger, names);
        }
        {
            CMergeScenesDlg merge(&wnd);
            Harvest(&merge, names);
            // A channel's preset editor, opened from a channel of a profile.
            CProfileChannel channel;
            channel.AddDimmerPreset(0, 255, false);
            CEditChannelDlg presets(&channel, &wnd);
            Harvest(&presets, names);
            channel.DeletePresets();
            // The patch tab's Matrix button and the fixtures view's
            // "Set selected fixtures in matrix".
            CProfile profile;
            CMatrixDlg matrix(&profile, 0, 0, 2, 2, 4, &wnd);
            Harvest(&matrix, names);
            CMatrixDimDlg dimensions(4, &wnd);
            Harvest(&dimensions, names);
        }

        const QRegularExpression reBold(QStringLiteral("\\*\\*([^*]+?)\\*\\*"));
        int nNames = 0;
        QStringList missing;
        for (int n = 0; n < 10; ++n) {
            const QString strText = ManualSource(n).replace(QLatin1Char('\n'), QLatin1Char(' '));
            for (const QRegularExpressionMatch &match : reBold.globalMatch(strText)) {
                const QString strName = match.captured(1).simplified();
                if (strName.contains(QStringLiteral(" > ")))
                    continue; // a menu path: menuPathsInTheManualsExist
                ++nNames;
                if (!names.contains(strName))
                    missing << GetTradStringIn(0, 173 + n) + QStringLiteral(": ") + strName;
            }
        }
        QVERIFY(nNames > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }

    // The effect manual's table lists the effects as the effects pane does,
    // in its order and with its names.
    void effectTableFollowsTheEffectsPane()
    {
        GDProject &wnd = StartWithPanes();
        SetLanguage(0);
        QListWidget *pList = wnd.EffectsWnd()->Widget()->findChild<QListWidget *>();
        QVERIFY(pList);
        QStringList pane;
        for (int i = 0; i < pList->count(); ++i)
            pane << pList->item(i)->text();
        QStringList manual;
        const QRegularExpression reRow(QStringLiteral("^\\| ([^|]+?) \\| [^|]+\\|$"),
                                       QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch &row : reRow.globalMatch(ManualSource(5))) {
            if (row.captured(1) != QStringLiteral("Effect") && !row.captured(1).startsWith(QLatin1Char('-')))
                manual << row.captured(1);
        }
        QCOMPARE(manual, pane);
    }
};

QTEST_MAIN(TestManuals)
#include "tst_manuals.moc"
