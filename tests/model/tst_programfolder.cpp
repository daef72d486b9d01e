/*
 * Checks where CProgramFolder::Path() takes its answer from when the set folder and the
 * environment variable compete. Both outlive a single test, being state of the whole process, so
 * they are cleared around every data row, and each row then puts in place just what it needs
 * before it asks for the path.
 */
#include <QCoreApplication>
#include <QTest>

#include "model/profile/programfolder.h"

// Which folder the program's files come from: the one set by the program or
// a test, else $GLIMDECK_HOME, else the folder the program runs from.
class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    // Clearing beforehand as well keeps a GLIMDECK_HOME from the developer's own shell out of the
    // first row.
    void init() { cleanup(); }
    void cleanup()
    {
        CProgramFolder::Set(QString());
        qunsetenv("GLIMDECK_HOME");
    }

    void choice_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("hasVariable");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected");
        const QString strApp = QStringLiteral("<app>");
        QTest::newRow("set wins over the variable") << "/srv/set" << true << "/srv/home"
                                                    << "/srv/set";
        QTest::newRow("set without variable") << "/srv/set" << false << QString() << "/srv/set";
        QTest::newRow("variable wins over the app folder") << QString() << true << "/srv/home"
                                                           << "/srv/home";
        // Here the variable exists but holds nothing, and the path must still be the application
        // folder rather than an empty string.
        QTest::newRow("empty variable is unset") << QString() << true << QString() << strApp;
        QTest::newRow("nothing: the app folder") << QString() << false << QString() << strApp;
    }

    void choice()
    {
        QFETCH(QString, set);
        QFETCH(bool, hasVariable);
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        if (hasVariable)
            qputenv("GLIMDECK_HOME", variable.toLocal8Bit());
        if (!set.isEmpty())
            CProgramFolder::Set(set);
        // The marker is swapped for the real folder here, since that depends on where the test
        // binary lies.
        if (expected == QLatin1String("<app>"))
            expected = QCoreApplication::applicationDirPath();
        QCOMPARE(CProgramFolder::Path(), expected);
    }

    void emptySetReturnsToTheDefault()
    {
        qputenv("GLIMDECK_HOME", "/srv/home");
        CProgramFolder::Set(QStringLiteral("/srv/set"));
        QCOMPARE(CProgramFolder::Path(), QStringLiteral("/srv/set"));
        // Taken while the set folder is in force; only a difference is asked for afterwards, not a
        // step of one.
        const int nGeneration = CProgramFolder::Generation();
        CProgramFolder::Set(QString());
        QCOMPARE(CProgramFolder::Path(), QStringLiteral("/srv/home"));
        QVERIFY(CProgramFolder::Generation() != nGeneration);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
