/*
 * Checks, row by row, how a text is rewritten in place to carry the edition's name.
 */
#include <QTest>

#include "widgets/editionname.h"

class TestEditionName : public QObject
{
    Q_OBJECT

private slots:
    void apply_data()
    {
        QTest::addColumn<QString>("strIn");
        QTest::addColumn<QString>("strOut");

        QTest::newRow("product name") << "Glim Deck 512"
                                      << "GlimDeck 512";
        QTest::newRow("prefix") << "GD512"
                                << "GlimDeck512";
        // Once the full name has been replaced, a prefix elsewhere in the same text is left alone.
        QTest::newRow("name wins, prefix kept") << "Glim Deck GD"
                                                << "GlimDeck GD";
        QTest::newRow("every prefix") << "GD 512 GD"
                                      << "GlimDeck 512 GlimDeck";
        // Matching is case-sensitive, for the prefix and the full name alike.
        QTest::newRow("lower-case prefix") << "gd"
                                           << "gd";
        QTest::newRow("lower-case name") << "glim deck 512"
                                         << "glim deck 512";
        QTest::newRow("other") << "Other"
                               << "Other";
        QTest::newRow("empty") << QString() << QString();
    }

    void apply()
    {
        QFETCH(QString, strIn);
        QFETCH(QString, strOut);
        // Works on a copy, since the function changes its argument.
        QString strText = strIn;
        ApplyEditionName(strText);
        QCOMPARE(strText, strOut);
    }
};

// Only strings are handled, so no application object is created.
QTEST_APPLESS_MAIN(TestEditionName)
#include "tst_editionname.moc"
