#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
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

} // namespace

// Help > Manual n: the manual of the user's language, the English one when
// that is missing, a box when there is none, and the language untouched.
class TestManuals : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CMainWindowRig> m_pRig;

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
    // user is told which file and why, in the user's language.
    void manualThatCannotOpenSaysSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("english") << 0 << QStringLiteral("En/") + kLiveBoard + QStringLiteral(".pdf");
        QTest::newRow("japanese") << 11 << QStringLiteral("Jp/") + kLiveBoard + QStringLiteral(" jp.pdf");
    }

    void manualThatCannotOpenSaysSo()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        GDProject &wnd = m_pRig->Start();
        const QString strPath = CProgramFolder::Path() + QStringLiteral("/Manuals/") + file;
        QVERIFY(QDir().mkpath(QFileInfo(strPath).path()));
        QFile manual(strPath);
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        SetLanguage(language);
        m_pRig->env.desktop.bOpenUrlAnswer = false;
        m_pRig->prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);

        wnd.Action(GDProject::EAction(GDProject::ActManual1 + 6))->trigger();

        QCOMPARE(m_pRig->env.desktop.urls, QList<QUrl>{QUrl::fromLocalFile(strPath)});
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        const QString strText = m_pRig->prompts.Questions().constFirst().strText;
        QCOMPARE(strText, GetTradString(kTextManualNotOpened).arg(QDir::toNativeSeparators(strPath)));
        if (language != 0)
            QVERIFY(strText != GetTradStringIn(0, kTextManualNotOpened).arg(QDir::toNativeSeparators(strPath)));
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
                const QString strWhere = QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") + match.captured(0);
                QVERIFY2(menus.contains(match.captured(1)), qPrintable(strWhere));
                QVERIFY2(menus.value(match.captured(1)).contains(match.captured(2)), qPrintable(strWhere));
            }
        }
        QCOMPARE(nManuals, 10);
        QVERIFY(nPaths > 0);
    }
};

QTEST_MAIN(TestManuals)
#include "tst_manuals.moc"
