#pragma once

#include <QByteArray>
#include <QString>

// The salted form a password or lock text is stored in, by the desktop's
// settings and by Tabrino's alike:
//   pbkdf2-sha256$<iterations>$<32 hex salt>$<64 hex key>
// lower-case hex, a 16-byte salt and a 32-byte PBKDF2-HMAC-SHA256 key of the
// UTF-8 text. Either program reads the other's values; each writes its own
// iteration count.
class CPasswordDigest
{
public:
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
    // What the desktop writes.
    static constexpr int kDefaultIterations = 100000;
    // What Tabrino writes: a tablet must still unlock its page quickly.
    static constexpr int kClientIterations = 20000;
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10000000;

    // "pbkdf2-sha256$"
    static QString Prefix();

    // The stored form of strText with this salt; "" when the salt is not
    // 16 bytes. nIterations is kept within the accepted range, since a
    // count outside it would make a value nobody reads. Known-answer tests
    // pin the arithmetic through it.
    static QString Make(const QString &strText, const QByteArray &baSalt, int nIterations);
    // The stored form with a fresh random salt.
    static QString MakeSalted(const QString &strText, int nIterations = kDefaultIterations);

    // The value starts with the prefix: it is meant as a digest, whether or
    // not the rest is well formed.
    static bool HasPrefix(const QString &strStored);
    // The value follows the grammar above in every part.
    static bool IsWellFormed(const QString &strStored);
    // Splits a value into its parts; false (the outputs untouched) when it
    // breaks the grammar or the count is outside the accepted range.
    static bool Parse(const QString &strStored, int &nIterations, QByteArray &baSalt, QByteArray &baKey);
    // strText derives the stored key with the stored salt and count; false
    // for a value that is not well formed. The keys are compared in constant
    // time.
    static bool Check(const QString &strStored, const QString &strText);
    // The lock rule on a stored value: an empty one stands for the empty
    // text, which only an empty typed text matches; else Check.
    static bool Matches(const QString &strStored, const QString &strText);

private:
    // The PBKDF2-HMAC-SHA256 key of strText (kKeyBytes bytes).
    static QByteArray Derive(const QString &strText, const QByteArray &baSalt, int nIterations);
};
