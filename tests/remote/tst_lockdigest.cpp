// The digest that stands for the lock text of the settings page: known
// answers shared with the desktop's settings, the grammar and the salt.
#include "remote/lockdigest.h"

#include <QtTest>

namespace {

// The same 16 bytes as kSaltHex below, once as raw input and once as they appear in a digest. The
// expected keys belong to this salt, so changing it makes them all invalid.
const QByteArray kSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QString kSaltHex = QStringLiteral("000102030405060708090a0b0c0d0e0f");
// Belongs to the text "abc" with 1000 iterations and the salt above. Rows that use another count
// or salt expect a refusal and do not need a matching key.
const QString kAbcKey = QStringLiteral("d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650");

// Puts the four parts together without checking them, so the same helper can build digests that
// must be refused.
QString Digest(int nIterations, const QString& strSalt, const QString& strKey)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(nIterations).arg(strSalt, strKey);
}

} // namespace

class TestLockDigest : public QObject
{
    Q_OBJECT

private slots:
    void knownAnswers_data();
    void knownAnswers();
    void damaged_data();
    void damaged();
    void freshSalt();
    void iterationsKeptInRange();
};

// The last column is a text that differs slightly and has to fail: another letter, another case,
// or u in place of the accented letter.
void TestLockDigest::knownAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed");

    QTest::newRow("abc, 1000") << QStringLiteral("abc") << 1000 << kAbcKey << QStringLiteral("abd");
    QTest::newRow("abc, 100000")
        << QStringLiteral("abc") << 100000
        << QStringLiteral("546cac7650d6664491158e128fff26c0c45bf263c3c2c2be775293707e6d52a0")
        << QStringLiteral("Abc");
    QTest::newRow("non-ASCII text, 20000")
        << QStringLiteral("Z\u00fcrich live") << 20000
        << QStringLiteral("02e671458e83501fb191b94ef15aa057b5fb0f76f3d405acc9fdfa350112b3fb")
        << QStringLiteral("Zurich live");
}

// Checks one digest in both directions: made from the text it must match to the letter, and taken
// apart it must give back the count, salt and key.
void TestLockDigest::knownAnswers()
{
    QFETCH(QString, text);
    QFETCH(int, iterations);
    QFETCH(QString, key);
    QFETCH(QString, changed);

    const QString strDigest = Digest(iterations, kSaltHex, key);
    QCOMPARE(CLockDigest::MakeWithSalt(text, iterations, kSalt), strDigest);
    QVERIFY(CLockDigest::Check(text, strDigest));
    QVERIFY(!CLockDigest::Check(changed, strDigest));
    QVERIFY(!CLockDigest::Check(QString(), strDigest));

    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    QVERIFY(CLockDigest::Parse(strDigest, nIterations, baSalt, baKey));
    QCOMPARE(nIterations, iterations);
    QCOMPARE(baSalt, kSalt);
    QCOMPARE(baKey.toHex(), key.toLatin1());
}

// Each row damages one thing about the form of a digest. 999 and 10,000,001 lie just outside the
// accepted counts; 1000 is accepted in knownAnswers(). A row that broke two rules would not show
// which one is enforced.
void TestLockDigest::damaged_data()
{
    QTest::addColumn<QString>("digest");

    QTest::newRow("999 iterations") << Digest(999, kSaltHex, kAbcKey);
    QTest::newRow("10,000,001 iterations") << Digest(10000001, kSaltHex, kAbcKey);
    QTest::newRow("31-digit salt") << Digest(1000, kSaltHex.left(31), kAbcKey);
    QTest::newRow("33-digit salt") << Digest(1000, kSaltHex + QLatin1Char('0'), kAbcKey);
    QTest::newRow("63-digit key") << Digest(1000, kSaltHex, kAbcKey.left(63));
    QTest::newRow("upper-case hex") << Digest(1000, kSaltHex.toUpper(), kAbcKey);
    QTest::newRow("not hex") << Digest(1000, kSaltHex, kAbcKey.left(63) + QLatin1Char('g'));
    QTest::newRow("signed count") << QStringLiteral("pbkdf2-sha256$+1000$%1$%2").arg(kSaltHex, kAbcKey);
    // Twenty nines do not fit into 64 bits either, so this reaches the failed conversion and not
    // just the upper limit.
    QTest::newRow("count too long to convert")
        << QStringLiteral("pbkdf2-sha256$99999999999999999999$%1$%2").arg(kSaltHex, kAbcKey);
    QTest::newRow("part missing") << QStringLiteral("pbkdf2-sha256$1000$%1").arg(kSaltHex);
    QTest::newRow("part too many") << Digest(1000, kSaltHex, kAbcKey) + QStringLiteral("$00");
    QTest::newRow("other prefix") << QStringLiteral("pbkdf2-sha1$1000$%1$%2").arg(kSaltHex, kAbcKey);
    QTest::newRow("empty") << QString();
}

void TestLockDigest::damaged()
{
    QFETCH(QString, digest);

    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    QVERIFY(!CLockDigest::Parse(digest, nIterations, baSalt, baKey));
    // A failed Parse leaves no count behind that a caller could mistake for a valid one.
    QCOMPARE(nIterations, 0);
    QVERIFY(!CLockDigest::Check(QStringLiteral("abc"), digest));
    // An empty text must not match a damaged digest, not even the empty one in the last row.
    QVERIFY(!CLockDigest::Check(QString(), digest));
}

void TestLockDigest::freshSalt()
{
    const QString strFirst = CLockDigest::Make(QStringLiteral("abc"), CLockDigest::kClientIterations);
    const QString strSecond = CLockDigest::Make(QStringLiteral("abc"), CLockDigest::kClientIterations);
    QVERIFY(strFirst.startsWith(QStringLiteral("pbkdf2-sha256$20000$")));
    QVERIFY(strFirst != strSecond);
    // The parts are counted from 0 between the dollar signs, so part 2 is the salt: 32 hex digits
    // for 16 bytes.
    QCOMPARE(strFirst.section(QLatin1Char('$'), 2, 2).size(), 32);
    QVERIFY(strFirst.section(QLatin1Char('$'), 2, 2) != strSecond.section(QLatin1Char('$'), 2, 2));
    QVERIFY(CLockDigest::Check(QStringLiteral("abc"), strFirst));
    QVERIFY(CLockDigest::Check(QStringLiteral("abc"), strSecond));
    // A trailing space counts; the text is not trimmed.
    QVERIFY(!CLockDigest::Check(QStringLiteral("abc "), strFirst));
}

void TestLockDigest::iterationsKeptInRange()
{
    // A count outside the accepted range would make a digest nobody reads.
    QVERIFY(CLockDigest::MakeWithSalt(QStringLiteral("abc"), 10, kSalt).startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    // The two bad inputs are treated differently: a count of 10 is raised to 1000, but a salt of
    // 15 bytes gives an empty string, which the caller has to check for.
    QCOMPARE(CLockDigest::MakeWithSalt(QStringLiteral("abc"), 1000, kSalt.left(15)), QString());
}

// Nothing here needs a display, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestLockDigest)
#include "tst_lockdigest.moc"
