#pragma once

#include <QByteArray>
#include <QString>

// The salted form a password is stored in:
//   pbkdf2-sha256$<iterations>$<32 hex salt>$<64 hex key>
// lower-case hex, a 16-byte salt and a 32-byte PBKDF2-HMAC-SHA256 key of the
// UTF-8 text. The same spelling is read by the remote's settings file, so
// either program accepts any iteration count in the allowed range.
class CPasswordDigest
{
public:
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
    static constexpr int kDefaultIterations = 100000;
    static constexpr int kMinIterations = 1000;
    static constexpr int kMaxIterations = 10000000;

    // "pbkdf2-sha256$"
    static QString Prefix();

    // The stored form of strText with this salt and count; "" when the salt
    // is not 16 bytes or the count is out of range.
    static QString Make(const QString &strText, const QByteArray &baSalt, int nIterations);
    // The stored form with a fresh random salt.
    static QString MakeSalted(const QString &strText, int nIterations = kDefaultIterations);

    // The value starts with the prefix: it is meant as a digest, whether or
    // not the rest is well formed.
    static bool HasPrefix(const QString &strStored);
    // The value follows the grammar above in every part.
    static bool IsWellFormed(const QString &strStored);
    // strText derives the stored key with the stored salt and count; false
    // for a value that is not well formed. The keys are compared in constant
    // time.
    static bool Check(const QString &strStored, const QString &strText);

private:
    struct Parts
    {
        int nIterations = 0;
        QByteArray baSalt;
        QByteArray baKey;
    };
    static bool Split(const QString &strStored, Parts &parts);
    static QByteArray Derive(const QString &strText, const QByteArray &baSalt, int nIterations);
};
