#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "app/gdproject.h"
#include "mainwindowrig.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"

namespace {

const QString kLiveBoard = QStringLiteral("How to use the Live Board");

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
};

QTEST_MAIN(TestManuals)
#include "tst_manuals.moc"
