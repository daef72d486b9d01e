#pragma once

#include <QByteArray>
#include <QString>

// The stored form of a lock text: a salted, slow one-way digest written as
// "pbkdf2-sha256$<iterations>$<32 hex salt>$<64 hex key>" (lower-case hex).
// The desktop's settings use the same grammar, so either program reads the
// other's digests; each writes its own iteration count.
class CLockDigest
{
public:
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10000000;
    // What Tabrino writes: a tablet must still unlock its page quickly.
    static constexpr int kClientIterations = 20000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;

    // The text every digest starts with; a stored value without it is a lock
    // text from an older file.
    static QString Prefix();

    // A digest of strText with a fresh random salt. nIterations is kept
    // within the accepted range.
    static QString Make(const QString& strText, int nIterations);
    // The same with a given salt of kSaltBytes bytes (empty result for any
    // other length); known-answer tests pin the arithmetic through it.
    static QString MakeWithSalt(const QString& strText, int nIterations, const QByteArray& baSalt);

    // True when strDigest is well formed and was made from strText. The key
    // comparison takes the same time wherever the first difference lies.
    static bool Check(const QString& strText, const QString& strDigest);
    // The lock rule on a stored value: an empty one stands for the empty
    // lock text, which only an empty typed text matches; else Check.
    static bool Matches(const QString& strText, const QString& strStored);

    // Splits a digest into its parts; false when it breaks the grammar or
    // the iteration count is outside the accepted range.
    static bool Parse(const QString& strDigest, int& nIterations, QByteArray& baSalt, QByteArray& baKey);
};
