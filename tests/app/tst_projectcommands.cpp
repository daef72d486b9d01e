/*
 * Runs the main window's New, Save, Save As, Open, hand-over and close commands on real files,
 * with the user's dialog answers queued in advance. A test starts the window through Start, fills
 * or loads the global show, queues its answers and then calls the command, because a command asks
 * its questions while it runs. The outcome is read back from the window title, the current file,
 * the show, the files on disk and the recorded questions. The rig made in init carries this state
 * and is thrown away in cleanup, so no test sees the window or the prompts of another.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/gdproject.h"
#include "widgets/versiontext.h"
#include "fifowatchdog.h"
#include "filecheck/checkedfile.h"
#include "filepermissions.h"
#include "interfacerig.h"
#include "mainwindowrig.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "projectfiles.h"
#include "scriptedprompts.h"
#include "showbuilder.h"
#include "showdump.h"

namespace {

// CurrentFile is compared in this resolved form, without links or dot segments. Qt gives an empty
// string when nothing exists at the path, so call it after the file has been written.
QString Canonical(const QString &strPath)
{
    return QFileInfo(strPath).canonicalFilePath();
}

// Both titles are given with a queued answer, and saveAsProposal also compares the save title with
// the recorded one, so a changed dialog title has to be changed here too.
const QString kSaveTitle = QStringLiteral("Save project");
const QString kOpenTitle = QStringLiteral("Open project");

} // namespace

// Qt Test calls a slot ending in _data to fill the rows of the slot with the same name, and runs
// init and cleanup around every row, so each row gets its own rig.
class TestProjectCommands : public QObject
{
    Q_OBJECT

private:
    // Owns the window, the environment and the prompts. The two raw pointers below point into it
    // and are valid only from init to cleanup.
    std::unique_ptr<CMainWindowRig> m_pRig;
    CTestAppEnvironment *m_pEnv = nullptr;
    CScriptedPrompts *m_pPrompts = nullptr;

    // An empty path starts the window without a project file; a given one is opened as if it came
    // from the command line.
    GDProject &Start(const QString &strPath = QString()) { return m_pRig->Start(strPath); }
    CPaneCallLog &Log() { return m_pEnv->paneFactory.CallLog(); }
    // Asks for the global show on every call rather than keeping a reference. The result is
    // dereferenced unchecked, so a show must exist by then.
    CShow &Show() { return *GetShow(); }
    QString FilePath(const QString &strName) const { return m_pEnv->FilePath(strName); }
    // Built from the program folder, while init makes Projects under the environment's folder;
    // tests that save here rely on both being the same place.
    QString ProjectsFolder() const { return CProgramFolder::Path() + QStringLiteral("/Projects"); }

    // A show worth saving: an RGB and pan/tilt profile patched twice, a
    // group on "G", a scene and a program.
    void FillShow()
    {
        // Goes straight to the show and does not mark the window as modified, so a test that wants
        // the save question must call SetModified itself. The two fixtures are the count that
        // openCancelledChangesNothing expects to survive.
        CShowBuilder builder(Show());
        CProfile *pProfile = builder.Profile(QStringLiteral("25@0 26@0 27@0 1+ 2 7{4:0-255}"));
        CFixture *pFirst = builder.Patch(pProfile, 0, 0);
        CFixture *pSecond = builder.Patch(pProfile, 0, 10);
        builder.Group(QStringLiteral("G"), {pFirst, pSecond});
        builder.Finish();
        Show().NewScene(0, QStringLiteral("Intro"));
        Show().NewProgram(0, QStringLiteral("Chase"));
    }

    // Makes the show differ from what was last saved. The new fixture sits at 100, away from the
    // ones FillShow puts at 0 and 10, and the modified flag is again left to the caller.
    void AddFixture()
    {
        CShowBuilder builder(Show());
        builder.Patch(QStringLiteral("7"), 0, 100);
        builder.Finish();
    }

private slots:
    // Runs before every data row. The pointers are taken anew since each rig is a new object, and
    // a failed check here keeps the test body from running.
    void init()
    {
        m_pRig = std::make_unique<CMainWindowRig>();
        m_pEnv = &m_pRig->env;
        m_pPrompts = &m_pRig->prompts;
        QVERIFY(QDir(m_pEnv->folder.path()).mkpath(QStringLiteral("Projects")));
    }

    void cleanup() { m_pRig.reset(); }

    // ---------------------------------------------------------------- New

    void newCountsUntitledProjects()
    {
        GDProject &wnd = Start();
        FillShow();
        // The counter belongs to the class and not to one window, so numbers used earlier, also by
        // the start itself, would shift the titles. From here the next New must give project1 and
        // the one after it project2.
        GDProject::ResetUntitledCounter();
        // Drops what the start logged, so the LoadShow entry found below can only come from New.
        Log().Clear();

        wnd.New();
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project1.vx2"));
        QVERIFY(Show().fixtures.isEmpty());
        QVERIFY(Show().scenes.isEmpty());
        QVERIFY(Log().Entries().contains(QStringLiteral("CFixturesWnd::LoadShow()")));
        wnd.New();
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project2.vx2"));
        QVERIFY(wnd.IsUntitled());
        // The show had content but was never marked as modified, and it is that flag, not the
        // content, that would bring up the save question.
        QVERIFY(m_pPrompts->Questions().isEmpty());
    }

    // ---------------------------------------------------------------- Save

    void saveAsProposal_data()
    {
        // The proposal keeps the base name and changes only the last suffix: club.gds becomes
        // club.vx2, while club.night.vx2 keeps its inner dot. An untitled project gets the fixed
        // name Project.vx2 and not its window title.
        QTest::addColumn<QString>("strOpened");
        QTest::addColumn<QString>("strProposal");
        QTest::newRow("untitled") << QString() << "Project.vx2";
        QTest::newRow("older project") << "club.gds"
                                       << "club.vx2";
        QTest::newRow("dotted name") << "club.night.vx2"
                                     << "club.night.vx2";
    }

    void saveAsProposal()
    {
        QFETCH(QString, strOpened);
        QFETCH(QString, strProposal);
        if (!strOpened.isEmpty())
            QVERIFY(WriteSmallProject(FilePath(strOpened)));
        GDProject &wnd = Start(strOpened.isEmpty() ? QString() : FilePath(strOpened));
        const QString strTarget = ProjectsFolder() + QStringLiteral("/Chosen.vx2");
        // Queued before the command, which asks for the name and waits for the answer before it
        // returns.
        m_pPrompts->AnswerSaveFileName(kSaveTitle, strTarget);

        // Save on an untitled project has to ask for a name just as Save As does. The rows with an
        // opened file call SaveAs, since a plain Save would write them without a question.
        QVERIFY(strOpened.isEmpty() ? wnd.Save() : wnd.SaveAs());
        QCOMPARE(m_pPrompts->Questions().size(), 1);
        const SPromptQuestion &question = m_pPrompts->Questions().constFirst();
        QCOMPARE(question.eKind, EPromptKind::SaveFileName);
        QCOMPARE(question.strTitle, kSaveTitle);
        // The proposal lies in the Projects folder even when the project was opened from another
        // folder, as in the two rows with a file.
        QCOMPARE(question.strText, ProjectsFolder() + QLatin1Char('/') + strProposal);
        QCOMPARE(question.strDetail, QStringLiteral("Projects (*.vx2)"));
        QVERIFY(QFileInfo::exists(strTarget));
        QCOMPARE(wnd.CurrentFile(), Canonical(strTarget));
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - Chosen.vx2"));
        QVERIFY(!wnd.IsUntitled());
    }

    // Save moves an older or missing suffix to vx2 without asking. The capitals row requires the
    // suffix to be matched regardless of case, or Show.VX1 might become Show.VX1.vx2.
    void saveWritesTheCurrentSuffix_data()
    {
        QTest::addColumn<QString>("strOpened");
        QTest::addColumn<QString>("strSaved");
        QTest::newRow("gds beside itself") << "Show.gds"
                                           << "Show.vx2";
        QTest::newRow("vx1 in capitals") << "Show.VX1"
                                         << "Show.vx2";
        QTest::newRow("no suffix") << "Show"
                                   << "Show.vx2";
        QTest::newRow("already current") << "Show.vx2"
                                         << "Show.vx2";
    }

    void saveWritesTheCurrentSuffix()
    {
        QFETCH(QString, strOpened);
        QFETCH(QString, strSaved);
        const QString strOpenedPath = FilePath(strOpened);
        QVERIFY(WriteSmallProject(strOpenedPath));
        const QByteArray baOpened = ReadBytes(strOpenedPath);
        GDProject &wnd = Start(strOpenedPath);
        QCOMPARE(Show().fixtures.size(), 2);
        // Without this the later check that Save cleared the flag would prove nothing.
        wnd.SetModified();

        QVERIFY(wnd.Save());
        const QString strSavedPath = FilePath(strSaved);
        QCOMPARE(wnd.CurrentFile(), Canonical(strSavedPath));
        QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - ") + strSaved);
        QVERIFY(!wnd.IsModified());
        // With a new name the opened file must keep every byte. In the row where both names are
        // equal the save replaces that very file, so there is nothing to compare.
        if (strOpened != strSaved)
            QCOMPARE(ReadBytes(strOpenedPath), baOpened);
        QVERIFY(m_pPrompts->Questions().isEmpty());

        // What was written is a project of the current form with both fixtures.
        wnd.New();
        // The show is emptied first, so the two fixtures counted after the hand-over must have
        // come from the saved file.
        QVERIFY(Show().fixtures.isEmpty());
        wnd.handleMessage(strSavedPath);
        QCOMPARE(Show().fixtures.size(), 2);
        QCOMPARE(wnd.CurrentFile(), Canonical(strSavedPath));
    }

    // A typed name gets vx2 added unless it already ends in it. Unlike the gds suffix of an opened
    // project, an unknown suffix is kept as part of the name: club.show becomes club.show.vx2.
    void saveAndReopenKeepTheShow_data()
    {
        QTest::addColumn<QString>("strTyped");
        QTest::addColumn<QString>("strWritten");
        QTest::newRow("typed with its suffix") << "Kept.vx2"
                                               << "Kept.vx2";
        QTest::newRow("typed without a suffix") << "club"
                                                << "club.vx2";
        QTest::newRow("typed with another suffix") << "club.show"
                                                   << "club.show.vx2";
    }

    // What Save writes is always a file that Open lists.
    void saveAndReopenKeepTheShow()
    {
        QFETCH(QString, strTyped);
        QFETCH(QString, strWritten);
        GDProject &wnd = Start();
        FillShow();
        const QStringList before = DumpShow(Show());
        const QString strPath = ProjectsFolder() + QLatin1Char('/') + strWritten;
        m_pPrompts->AnswerSaveFileName(kSaveTitle, ProjectsFolder() + QLatin1Char('/') + strTyped);
        QVERIFY(wnd.Save());
        // Exactly one file may be there: nothing under the name as typed and no leftover of the
        // saving. The next line repeats the listing with the patterns that the Open dialog offers.
        QCOMPARE(QDir(ProjectsFolder()).entryList(QDir::Files), QStringList{strWritten});
        QCOMPARE(QDir(ProjectsFolder()).entryList({"*.vx1", "*.vx2", "*.gds"}, QDir::Files), QStringList{strWritten});
        wnd.New();
        // Guards the comparison after Open. If New left the show as it was, equal dumps would not
        // prove that anything was read.
        QVERIFY(DumpShow(Show()) != before);

        m_pPrompts->AnswerOpenFileName(kOpenTitle, strPath);
        wnd.Open();
        QCOMPARE(DumpShow(Show()), before);
        QCOMPARE(wnd.CurrentFile(), Canonical(strPath));
        const SPromptQuestion &question = m_pPrompts->Questions().constLast();
        QCOMPARE(question.eKind, EPromptKind::OpenFileName);
        QCOMPARE(question.strText, ProjectsFolder());
        QCOMPARE(question.strDetail, QStringLiteral("Projects (*.vx1 *.vx2 *.gds)"));
    }

    // ---------------------------------------------------------------- Open

    void openOfTheOpenFileLoadsNothing()
    {
        const QString strPath = FilePath(QStringLiteral("club.vx2"));
        QVERIFY(WriteSmallProject(strPath));
        GDProject &wnd = Start(strPath);
        // A modified project would bring up the save question if it were about to be replaced.
        // With the flag set, a single recorded question shows that Open noticed the same file
        // before it came to that.
        wnd.SetModified();
        Log().Clear();
        m_pPrompts->AnswerOpenFileName(kOpenTitle, strPath);

        wnd.Open();
        QCOMPARE(m_pPrompts->Questions().size(), 1);
        QCOMPARE(m_pPrompts->Questions().constFirst().eKind, EPromptKind::OpenFileName);
        QCOMPARE(Log().IndexOf(QStringLiteral("CFixturesWnd::LoadShow()")), -1);
        QVERIFY(wnd.IsModified());
        QCOMPARE(wnd.CurrentFile(), Canonical(strPath));
    }

    void openCancelledChangesNothing()
    {
        GDProject &wnd = Start();
        FillShow();
        wnd.SetModified();
        m_pPrompts->AnswerCancel(EPromptKind::OpenFileName, kOpenTitle);
        wnd.Open();
        QCOMPARE(Show().fixtures.size(), 2);
        QVERIFY(wnd.IsModified());
        // The file dialog comes before the save question, so cancelling it leaves one question
        // even though the project is modified.
        QCOMPARE(m_pPrompts->Questions().size(), 1);
    }

    // ---------------------------------------------------------------- an open that fails

    // Wherever the path came from, the user reads why the project did not
    // open. A file refused before reading changes nothing; a file read but
    // not usable leaves an untitled project, so no save can overwrite it.
    void openFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QString>("strEntry");
        QTest::addColumn<QString>("strWords"); // %1 the path, %2 the file name
        QTest::addColumn<bool>("bRead");       // the file got as far as the show

        // Each kind is combined with every way a path can arrive, 7 kinds by 4 entries, which
        // gives 28 rows. bRead splits the kinds into those refused before reading and those whose
        // content was read and found unusable.
        const struct
        {
            const char *pszKind;
            const char *pszWords;
            bool bRead;
        } kinds[] = {
            {"FIFO", "%1 is not a regular file: a folder, a pipe or a device cannot be opened as a project.", false},
            {"over the ceiling", "The file %1 is too large to be a project (more than 256 MB).", false},
            {"folder", "%1 is not a regular file: a folder, a pipe or a device cannot be opened as a project.", false},
            {"missing", "The file %1 does not exist.", false},
            {"empty", "The file %2 is empty.", true},
            {"random bytes", "The file %2 is not a GlimDeck project.", true},
            {"not a project", "The file %2 is not a GlimDeck project.", true},
        };
        for (const auto &kind : kinds) {
            for (const char *pszEntry : {"command line", "LastShow", "File > Open", "hand-over"}) {
                QTest::addRow("%s from %s", kind.pszKind, pszEntry)
                    << QString::fromLatin1(kind.pszKind) << QString::fromLatin1(pszEntry)
                    << QString::fromUtf8(kind.pszWords) << kind.bRead;
            }
        }
    }

    void openFailureSaysWhy()
    {
        QFETCH(QString, strKind);
        QFETCH(QString, strEntry);
        QFETCH(QString, strWords);
        QFETCH(bool, bRead);

        const QString strPath = FilePath(QStringLiteral("other.vx2"));
        std::unique_ptr<CFifoWatchdog> pFifo;
        // Opening a pipe for reading blocks while nobody writes to it, so an ordinary open could
        // hang the test. The watchdog stays alive to the end of the test, where it must not have
        // fired.
        if (strKind == QLatin1String("FIFO")) {
            pFifo = std::make_unique<CFifoWatchdog>(strPath);
            QVERIFY(pFifo->Made());
        } else if (strKind == QLatin1String("over the ceiling")) {
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte over the ceiling is the smallest size that must be refused.
            QVERIFY(file.resize(CCheckedFile::kDocumentBytes + 1)); // sparse: no disk used
        } else if (strKind == QLatin1String("folder")) {
            // A folder that bears a project's file name, so the name alone gives no reason to
            // refuse it.
            QVERIFY(QDir().mkpath(strPath));
        } else if (strKind == QLatin1String("empty")) {
            QVERIFY(WriteBytes(strPath, QByteArray()));
        } else if (strKind == QLatin1String("random bytes")) {
            // The bytes come from a formula, beginning 13, 151, so every run reads the same
            // content and a failure can be repeated.
            QByteArray random(600, 0);
            for (int i = 0; i < random.size(); ++i)
                random[i] = char((i * 7919 + 13) % 251);
            QVERIFY(WriteBytes(strPath, random));
        } else if (strKind == QLatin1String("not a project")) {
            // Well-formed XML with a foreign root element: the refusal has to come from what the
            // document is, not from a parse error.
            QVERIFY(WriteBytes(strPath, QByteArray("<?xml version=\"1.0\"?><Invoice Total=\"12\"/>")));
        }
        // Plain replacement instead of arg(), which fills the lowest marker present: in a text
        // that holds only %2, a first arg() with the path would put the path where the file name
        // belongs.
        QString strWanted = strWords;
        strWanted.replace(QLatin1String("%1"), QDir::toNativeSeparators(strPath))
            .replace(QLatin1String("%2"), QStringLiteral("other.vx2"));

        const QString strClub = FilePath(QStringLiteral("club.vx2"));
        QVERIFY(WriteSmallProject(strClub));
        // Must exist before Start, so that what the splash says during the start is collected too.
        CSplashWatch watch(m_pEnv->clock);
        const bool bAtStart = strEntry == QLatin1String("command line") || strEntry == QLatin1String("LastShow");
        GDProject *pWnd = nullptr;
        if (strEntry == QLatin1String("command line")) {
            pWnd = &Start(strPath);
        } else if (strEntry == QLatin1String("LastShow")) {
            // Written before Start, because the window looks for the last show while it starts.
            QVERIFY(WriteBytes(FilePath(QStringLiteral("ZIR.ini")),
                               QStringLiteral("LastShow=1|%1\n").arg(strPath).toUtf8()));
            pWnd = &Start();
        } else {
            // A good project is opened first, so that a refusal has something to keep and a failed
            // read has something to replace.
            pWnd = &Start(strClub);
            QCOMPARE(Show().fixtures.size(), 2);
            if (strEntry == QLatin1String("File > Open")) {
                m_pPrompts->AnswerOpenFileName(kOpenTitle, strPath);
                pWnd->Open();
            } else {
                // No regular file: the later start has ended, so the window
                // says it in a box rather than on the splash.
                if (!bRead && strKind != QLatin1String("over the ceiling"))
                    m_pPrompts->AnswerMessage(QString(), QMessageBox::Ok);
                pWnd->handleMessage(strPath);
            }
        }
        GDProject &wnd = *pWnd;

        // Where the text appears depends on the entry and the kind, on the splash or in a box, so
        // both sources are joined and one match is enough.
        QStringList said = watch.Texts();
        for (const SPromptQuestion &question : m_pPrompts->Questions())
            said.append(question.strText);
        const bool bSaid = std::any_of(said.cbegin(), said.cend(),
                                       [&](const QString &strText) { return strText.contains(strWanted); });
        QVERIFY2(bSaid, qPrintable(said.join(QStringLiteral(" | "))));
        // Never the reader's misleading word for a file without any byte.
        if (strKind == QLatin1String("empty"))
            QVERIFY(!said.join(QLatin1Char(' ')).contains(QLatin1String("compressed data")));

        // At a start there is no earlier project to return to, and after a read the earlier one is
        // gone. Both end in an empty untitled project that is numbered 1, even if club.vx2 was
        // open before.
        if (bAtStart || bRead) {
            QVERIFY(wnd.IsUntitled());
            QCOMPARE(wnd.windowTitle(), QStringLiteral("GlimDeck - project1.vx2"));
            QCOMPARE(Show().fixtures.size(), 0);
        } else {
            // Refused before reading: the project that was open stays.
            QCOMPARE(wnd.CurrentFile(), Canonical(strClub));
            QCOMPARE(Show().fixtures.size(), 2);
        }
        // In the missing row Canonical gives an empty string, so this also requires that an
        // untitled project has some current file name.
        QVERIFY(wnd.CurrentFile() != Canonical(strPath));
        if (pFifo)
            QVERIFY(!pFifo->Fired());
    }

    // ---------------------------------------------------------------- the save question

    void saveQuestion_data()
    {
        QTest::addColumn<QString>("strAction");
        QTest::addColumn<bool>("bModified");
        QTest::addColumn<int>("nAnswer");
        QTest::addColumn<bool>("bTitled");
        QTest::addColumn<bool>("bWriteFails");
        QTest::addColumn<bool>("bProceeds");
        QTest::addColumn<bool>("bRewritten");

        // Stands for a row in which no question is expected; saveQuestion then queues no answer
        // and requires the list of questions to be empty.
        const int nNone = QMessageBox::NoButton;
        // Three actions by six outcomes. The action proceeds when nothing was modified, on Discard
        // and after a successful Save; Cancel, a cancelled Save As and a failed write all stop it.
        // Only the successful Save rewrites the file.
        for (const char *pszAction : {"close", "new", "hand-over"}) {
            const QString strAction = QString::fromLatin1(pszAction);
            QTest::addRow("%s, not modified", pszAction)
                << strAction << false << nNone << true << false << true << false;
            QTest::addRow("%s, Discard", pszAction)
                << strAction << true << int(QMessageBox::Discard) << true << false << true << false;
            QTest::addRow("%s, Cancel", pszAction)
                << strAction << true << int(QMessageBox::Cancel) << true << false << false << false;
            QTest::addRow("%s, Save, written", pszAction)
                << strAction << true << int(QMessageBox::Save) << true << false << true << true;
            QTest::addRow("%s, Save, Save As cancelled", pszAction)
                << strAction << true << int(QMessageBox::Save) << false << false << false << false;
            QTest::addRow("%s, Save into a read-only folder", pszAction)
                << strAction << true << int(QMessageBox::Save) << true << true << false << false;
        }
    }

    void saveQuestion()
    {
        QFETCH(QString, strAction);
        QFETCH(bool, bModified);
        QFETCH(int, nAnswer);
        QFETCH(bool, bTitled);
        QFETCH(bool, bWriteFails);
        QFETCH(bool, bProceeds);
        QFETCH(bool, bRewritten);

        // The project gets a folder of its own, so taking away the write permission touches
        // nothing else and the listing at the end should find club.vx2 alone. The hand-over file
        // stays outside it.
        const QString strFolder = FilePath(QStringLiteral("shows"));
        QVERIFY(QDir().mkpath(strFolder));
        const QString strPath = strFolder + QStringLiteral("/club.vx2");
        const QString strOther = FilePath(QStringLiteral("other.vx2"));
        QVERIFY(WriteSmallProject(strOther));

        GDProject &wnd = Start();
        FillShow();
        if (bTitled)
            QVERIFY(wnd.SaveProject(strPath));
        const QByteArray baBefore = ReadBytes(strPath);
        // Changes the show after the bytes were taken, so a save that really happens must produce
        // a different file.
        AddFixture();
        if (bModified)
            wnd.SetModified();
        const QString strTitleBefore = wnd.windowTitle();
        const int nFixtures = int(Show().fixtures.size());

        // Answers are queued in the order of asking: the save question first, then either the file
        // name or the error box.
        if (nAnswer != QMessageBox::NoButton)
            m_pPrompts->AnswerMessage(ProductName(), QMessageBox::StandardButton(nAnswer));
        if (!bTitled && nAnswer == QMessageBox::Save)
            m_pPrompts->AnswerCancel(EPromptKind::SaveFileName, kSaveTitle);
        if (bWriteFails)
            m_pPrompts->AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
        // A visible window with its output on gives the final checks something to lose when the
        // action is refused.
        wnd.show();
        wnd.SetOutputEnabled(true);

        bool bDone = false;
        // Without the write permission no file can be created or replaced in the folder, while
        // reading and entering it still work, so club.vx2 can be compared afterwards.
        if (bWriteFails)
            QVERIFY(QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner));
        {
            // Held only around the action: the block destroys it before the folder gets its
            // permissions back.
            std::unique_ptr<CFilePermissionsHonoured> pHonoured;
            if (bWriteFails)
                pHonoured = std::make_unique<CFilePermissionsHonoured>();
            // Each action shows its success in its own way: close returns it, New leaves an empty
            // show, and the hand-over changes the current file.
            if (strAction == QLatin1String("close")) {
                bDone = wnd.close();
            } else if (strAction == QLatin1String("new")) {
                wnd.New();
                bDone = Show().fixtures.isEmpty();
            } else {
                wnd.handleMessage(strOther);
                bDone = wnd.CurrentFile() == Canonical(strOther);
            }
        }
        // Stands before the first check that follows the action, since a failing check leaves the
        // function at once and the folder would stay read-only for the cleanup.
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Proves that every queued question was really asked, which the recorded questions alone
        // would not show.
        QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
        QCOMPARE(bDone, bProceeds);
        if (nAnswer != QMessageBox::NoButton) {
            const SPromptQuestion &question = m_pPrompts->Questions().constFirst();
            QCOMPARE(question.eKind, EPromptKind::Message);
            QCOMPARE(question.strText,
                     GetTradString(kTextProjectModified) + QLatin1Char(' ') + GetTradString(kTextSaveChanges));
        } else {
            QVERIFY(m_pPrompts->Questions().isEmpty());
        }
        if (bWriteFails) {
            const SPromptQuestion &warning = m_pPrompts->Questions().constLast();
            QCOMPARE(warning.strTitle, GetTradString(kTextError));
            QVERIFY2(
                warning.strText.startsWith(
                    QStringLiteral("The project could not be saved to %1:\n").arg(QDir::toNativeSeparators(strPath))),
                qPrintable(warning.strText));
            // The folder is what refuses the file: the text names it.
            QVERIFY2(warning.strText.endsWith(GetTradString(kTextFolderReadOnly)
                                                  .arg(QDir::toNativeSeparators(strPath),
                                                       QDir::toNativeSeparators(QFileInfo(strPath).absolutePath()))),
                     qPrintable(warning.strText));
        }
        if (bTitled) {
            if (bRewritten)
                QVERIFY(ReadBytes(strPath) != baBefore);
            else
                QCOMPARE(ReadBytes(strPath), baBefore);
            // Hidden files are listed as well, so a temporary file left behind by a finished or
            // failed save would be noticed.
            QCOMPARE(QDir(strFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("club.vx2")});
        }
        if (!bProceeds) {
            // Everything as it was: the project, its changes, the window.
            QVERIFY(wnd.IsModified());
            QCOMPARE(wnd.windowTitle(), strTitleBefore);
            QCOMPARE(int(Show().fixtures.size()), nFixtures);
            QVERIFY(wnd.isVisible());
            QVERIFY(wnd.IsOutputEnabled());
        }
    }
};

QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
