// The digest both programs store a password or lock text as: known answers,
// the grammar, the salt and the lock rule on an empty value.
#include "protocol/passworddigest.h"

#include <QtTest>

namespace {

// The 16 bytes 00 to 0f. kSaltHex is the same salt as text and must be changed together with it,
// as must the expected keys.
const QByteArray kSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QString kSaltHex = QStringLiteral("000102030405060708090a0b0c0d0e0f");
// Belongs to the text "abc", this salt and 1000 iterations; 64 hex digits are the 32 bytes of a
// SHA-256 result.
const QString kAbcKey = QStringLiteral("d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650");

// Joins the four parts of a stored digest, prefix, count, salt and key, with '$'. Nothing is
// checked, so the damaged rows can use it to build digests that Make would not give.
QString Digest(int nIterations, const QString &strSalt, const QString &strKey)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(nIterations).arg(strSalt, strKey);
}

} // namespace

class TestPasswordDigest : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void damaged_data();
    void damaged();
    void freshSalt();
    void iterationsKeptInRange();
    void emptyStoredValue();
};

void TestPasswordDigest::knownAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed");

    // The last column is a near miss that must not open the digest: here one letter differs, in
    // the next row only the case, and in the last an umlaut.
    QTest::newRow("abc, 1000") << QStringLiteral("abc") << 1000 << kAbcKey << QStringLiteral("abd");
    QTest::newRow("abc, 100000") << QStringLiteral("abc") << 100000
                                 << QStringLiteral("546cac7650d6664491158e128fff26c0c45bf263c3c2c2be775293707e6d52a0")
                                 << QStringLiteral("Abc");
    QTest::newRow("non-ASCII text, 20000")
        << QStringLiteral("Z\u00fcrich live") << 20000
        << QStringLiteral("02e671458e83501fb191b94ef15aa057b5fb0f76f3d405acc9fdfa350112b3fb")
        << QStringLiteral("Zurich live");
}

void TestPasswordDigest::knownAnswers()
{
    QFETCH(QString, text);
    QFETCH(int, iterations);
    QFETCH(QString, key);
    QFETCH(QString, changed);

    const QString strDigest = Digest(iterations, kSaltHex, key);
    // With a fixed salt the result is repeatable, so it can be compared with a known digest;
    // MakeSalted gives a different one on each call.
    QCOMPARE(CPasswordDigest::Make(text, kSalt, iterations), strDigest);
    QVERIFY(CPasswordDigest::Check(strDigest, text));
    QVERIFY(!CPasswordDigest::Check(strDigest, changed));
    QVERIFY(!CPasswordDigest::Check(strDigest, QString()));

    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    QVERIFY(CPasswordDigest::Parse(strDigest, nIterations, baSalt, baKey));
    QCOMPARE(nIterations, iterations);
    QCOMPARE(baSalt, kSalt);
    QCOMPARE(baKey.toHex(), key.toLatin1());
}

void TestPasswordDigest::damaged_data()
{
    QTest::addColumn<QString>("digest");

    // This row and the next lie one step outside the accepted range of 1000 to 10,000,000
    // iterations.
    QTest::newRow("999 iterations") << Digest(999, kSaltHex, kAbcKey);
    QTest::newRow("10,000,001 iterations") << Digest(10000001, kSaltHex, kAbcKey);
    // The salt must have exactly 32 digits and the key exactly 64, so one digit too few or too
    // many is refused.
    QTest::newRow("31-digit salt") << Digest(1000, kSaltHex.left(31), kAbcKey);
    QTest::newRow("33-digit salt") << Digest(1000, kSaltHex + QLatin1Char('0'), kAbcKey);
    QTest::newRow("63-digit key") << Digest(1000, kSaltHex, kAbcKey.left(63));
    QTest::newRow("upper-case hex") << Digest(1000, kSaltHex.toUpper(), kAbcKey);
    QTest::newRow("not hex") << Digest(1000, kSaltHex, kAbcKey.left(63) + QLatin1Char('g'));
    // A plain conversion to a number would accept the plus sign, so the count has to be checked as
    // digits.
    QTest::newRow("signed count") << QStringLiteral("pbkdf2-sha256$+1000$%1$%2").arg(kSaltHex, kAbcKey);
    // Only digits, but far beyond an int, so the conversion itself has to be checked too.
    QTest::newRow("count too long to convert")
        << QStringLiteral("pbkdf2-sha256$99999999999999999999$%1$%2").arg(kSaltHex, kAbcKey);
    QTest::newRow("part missing") << QStringLiteral("pbkdf2-sha256$1000$%1").arg(kSaltHex);
    QTest::newRow("part too many") << Digest(1000, kSaltHex, kAbcKey) + QStringLiteral("$00");
    QTest::newRow("other prefix") << QStringLiteral("pbkdf2-sha1$1000$%1$%2").arg(kSaltHex, kAbcKey);
    QTest::newRow("empty") << QString();
}

void TestPasswordDigest::damaged()
{
    QFETCH(QString, digest);

    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    QVERIFY(!CPasswordDigest::Parse(digest, nIterations, baSalt, baKey));
    // Many rows carry a valid count and fail on a later part. The count must still not reach the
    // caller, so the outputs may be filled only once everything has been accepted.
    QCOMPARE(nIterations, 0);
    QVERIFY(!CPasswordDigest::Check(digest, QStringLiteral("abc")));
    QVERIFY(!CPasswordDigest::Check(digest, QString()));
}

void TestPasswordDigest::freshSalt()
{
    const QString strFirst = CPasswordDigest::MakeSalted(QStringLiteral("abc"), CPasswordDigest::kClientIterations);
    const QString strSecond = CPasswordDigest::MakeSalted(QStringLiteral("abc"), CPasswordDigest::kClientIterations);
    // Fixes the value of kClientIterations as well as the prefix.
    QVERIFY(strFirst.startsWith(QStringLiteral("pbkdf2-sha256$20000$")));
    QVERIFY(strFirst != strSecond);
    // Part 2, counted from 0, is the salt: 32 digits for 16 bytes.
    QCOMPARE(strFirst.section(QLatin1Char('$'), 2, 2).size(), 32);
    QVERIFY(strFirst.section(QLatin1Char('$'), 2, 2) != strSecond.section(QLatin1Char('$'), 2, 2));
    QVERIFY(CPasswordDigest::Check(strFirst, QStringLiteral("abc")));
    QVERIFY(CPasswordDigest::Check(strSecond, QStringLiteral("abc")));
    // The typed text is compared as it stands, so a trailing space is not trimmed.
    QVERIFY(!CPasswordDigest::Check(strFirst, QStringLiteral("abc ")));
}

void TestPasswordDigest::iterationsKeptInRange()
{
    // A count outside the accepted range would make a digest nobody reads.
    QVERIFY(CPasswordDigest::Make(QStringLiteral("abc"), kSalt, 10).startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    // A count that is too low is raised to 1000, but a salt one byte short cannot be mended, so
    // the result is an empty text, which Check refuses.
    QCOMPARE(CPasswordDigest::Make(QStringLiteral("abc"), kSalt.left(15), 1000), QString());
}

void TestPasswordDigest::emptyStoredValue()
{
    // No lock text: only the empty typed text opens, and an empty value is
    // never a well-formed digest.
    QVERIFY(CPasswordDigest::Matches(QString(), QString()));
    QVERIFY(!CPasswordDigest::Matches(QString(), QStringLiteral("abc")));
    QVERIFY(!CPasswordDigest::Check(QString(), QString()));
    // Once a text is set, the empty typed text no longer opens: the rule for an empty value
    // depends on what is stored, not on what is typed.
    const QString strStored = CPasswordDigest::Make(QStringLiteral("abc"), kSalt, 1000);
    QVERIFY(CPasswordDigest::Matches(strStored, QStringLiteral("abc")));
    QVERIFY(!CPasswordDigest::Matches(strStored, QString()));
}

QTEST_GUILESS_MAIN(TestPasswordDigest)
#include "tst_passworddigest.moc"
