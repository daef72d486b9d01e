/*
 * Runs the patch export of the main window against scripted prompts and checks the text file it
 * leaves on disk. A test starts the window, usually patches two fixtures into the global show,
 * queues the answer for the file prompt and only then saves, since the prompt is answered during
 * that call. The checks then read both sides: the bytes and file names in the folder, and the
 * questions the rig recorded. The last case takes away write permission on the folder and expects
 * the earlier content and a warning.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "filepermissions.h"
#include "mainwindowrig.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "projectfiles.h"
#include "scriptedprompts.h"
#include "showbuilder.h"

namespace {

const QString kSaveTitle = QStringLiteral("Save Patch");
const QByteArray kHeader =
    QByteArray("Id - Name : Start address / Nb channels / DMX Universe :\n") + QByteArray(54, '-') + "\n\n";

} // namespace

// File > Save Patch: the exact text of the export, where it is proposed, and
// a failed write that keeps the old file and says so.
class TestPatchExport : public QObject
{
    Q_OBJECT

private:
    // Rebuilt before each test function and each data row, so the question counts below start from
    // zero.
    std::unique_ptr<CMainWindowRig> m_pRig;

    // Two fixtures: ID 3 "Spot" at universe 0 channel 0 and one with an
    // accented name at universe 2 channel 100, both of a 16-channel profile.
    static void PatchTwo()
    {
        // Fills the global show, so each caller runs Start() first.
        CShowBuilder builder(*GetShow());
        CProfile *pProfile = builder.Profile(QStringLiteral("7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7"));
        QCOMPARE(pProfile->nChannelCount, 16);
        // Universe and channel count from 0 here but from 1 in the export: universe 2, channel 100
        // becomes "101 / 16 / 3".
        builder.Patch(pProfile, 0, 0, 3)->strName = QStringLiteral("Spot");
        builder.Patch(pProfile, 2, 100, 4)->strName = QString::fromUtf8("Lyre \xC3\xA9tage");
        builder.Finish();
    }

private slots:
    void init() { m_pRig = std::make_unique<CMainWindowRig>(); }
    void cleanup() { m_pRig.reset(); }

    void exportBytes_data()
    {
        QTest::addColumn<bool>("withFixtures");
        QTest::addColumn<QByteArray>("rows");
        QTest::newRow("no fixtures") << false << QByteArray();
        QTest::newRow("two fixtures") << true
                                      << QByteArray("#3 - Spot : 1 / 16 / 1\n"
                                                    "#4 - Lyre \xC3\xA9tage : 101 / 16 / 3\n");
    }

    void exportBytes()
    {
        QFETCH(bool, withFixtures);
        QFETCH(QByteArray, rows);
        GDProject &wnd = m_pRig->Start();
        // This name shows up twice: in the title line "PATCH (Show1.vx2)" and, with its suffix
        // dropped, in the proposed "Show1Patch.txt".
        wnd.SetCurrentFile(m_pRig->env.FilePath(QStringLiteral("Show1.vx2")));
        if (withFixtures)
            PatchTwo();
        QVERIFY(QDir(CProgramFolder::Path()).mkpath(QStringLiteral("Projects")));
        const QString strTarget = CProgramFolder::Path() + QStringLiteral("/Projects/Show1Patch.txt");
        m_pRig->prompts.AnswerSaveFileName(kSaveTitle, strTarget);

        wnd.Action(GDProject::ActSavePatch)->trigger();

        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
        const SPromptQuestion &question = m_pRig->prompts.Questions().constFirst();
        QCOMPARE(question.eKind, EPromptKind::SaveFileName);
        QCOMPARE(question.strText, strTarget);
        QCOMPARE(question.strDetail, QStringLiteral("Text files (*.txt)"));
        const QByteArray bytes = ReadBytes(strTarget);
        QCOMPARE(bytes, QByteArray("PATCH (Show1.vx2)\n\n\n") + kHeader + rows);
        // Lines must end in a bare newline on each platform; a file opened in text mode on Windows
        // would add carriage returns.
        QVERIFY(!bytes.contains('\r'));
    }

    void nameWithoutSuffixGetsTxt()
    {
        GDProject &wnd = m_pRig->Start();
        PatchTwo();
        const QString strFolder = m_pRig->env.FilePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(strFolder));
        m_pRig->prompts.AnswerSaveFileName(kSaveTitle, strFolder + QStringLiteral("/patchlist"));
        wnd.SavePatch();
        // The exact list also shows that no file named plain "patchlist" was left beside the one
        // with the suffix.
        QCOMPARE(QDir(strFolder).entryList(QDir::Files), QStringList{QStringLiteral("patchlist.txt")});
        QVERIFY(ReadBytes(strFolder + QStringLiteral("/patchlist.txt")).startsWith("PATCH"));
    }

    void cancelWritesNothing()
    {
        GDProject &wnd = m_pRig->Start();
        PatchTwo();
        m_pRig->prompts.AnswerCancel(EPromptKind::SaveFileName, kSaveTitle);
        wnd.SavePatch();
        QCOMPARE(QDir(CProgramFolder::Path()).entryList(QDir::Files), QStringList());
        QCOMPARE(m_pRig->prompts.Questions().size(), 1);
    }

    void failedWriteKeepsOldFile()
    {
        GDProject &wnd = m_pRig->Start();
        PatchTwo();
        const QString strFolder = m_pRig->env.FilePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(strFolder));
        const QString strTarget = strFolder + QStringLiteral("/patch.txt");
        {
            // The block closes the file, which puts its content on disk before the folder is
            // locked.
            QFile old(strTarget);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old patch\n");
        }
        // On Unix a folder without write permission refuses new, renamed and removed entries,
        // though the files in it keep their own permissions.
        QVERIFY(QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::ExeOwner));
        m_pRig->prompts.AnswerSaveFileName(kSaveTitle, strTarget);
        m_pRig->prompts.AnswerMessage(GetTradString(kTextError), QMessageBox::Ok);
        {
            CFilePermissionsHonoured honoured;
            wnd.SavePatch();
        }
        // Comes before the comparisons because a failed QCOMPARE returns at once and would leave
        // the folder locked.
        QFile::setPermissions(strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(ReadBytes(strTarget), QByteArray("old patch\n"));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would show
        // up.
        QCOMPARE(QDir(strFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("patch.txt")});
        QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
        const SPromptQuestion &warning = m_pRig->prompts.Questions().constLast();
        QCOMPARE(warning.eKind, EPromptKind::Message);
        QVERIFY2(warning.strText.startsWith(
                     QStringLiteral("The file %1 could not be written:\n").arg(QDir::toNativeSeparators(strTarget))),
                 qPrintable(warning.strText));
    }
};

QTEST_MAIN(TestPatchExport)
#include "tst_patchexport.moc"
