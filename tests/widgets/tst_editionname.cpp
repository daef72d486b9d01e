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

        QTest::newRow("product name") << "Glim Deck 512" << "DMX Zinto 512";
        QTest::newRow("prefix") << "GD512" << "DMX Zinto512";
        QTest::newRow("name wins, prefix kept") << "Glim Deck GD" << "DMX Zinto GD";
        QTest::newRow("every prefix") << "GD 512 GD" << "DMX Zinto 512 DMX Zinto";
        QTest::newRow("lower-case prefix") << "gd" << "gd";
        QTest::newRow("lower-case name") << "glim deck 512" << "glim deck 512";
        QTest::newRow("other") << "Other" << "Other";
        QTest::newRow("empty") << QString() << QString();
    }

    void apply()
    {
        QFETCH(QString, strIn);
        QFETCH(QString, strOut);
        QString strText = strIn;
        ApplyEditionName(strText);
        QCOMPARE(strText, strOut);
    }
};

QTEST_APPLESS_MAIN(TestEditionName)
#include "tst_editionname.moc"
