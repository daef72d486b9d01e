/*
 * Turns a lock text into a PBKDF2-SHA256 digest string and checks typed texts against such
 * strings. Make draws a salt and hands over to MakeWithSalt, which derives the key and writes
 * count, salt and key together. Check goes the other way: Parse recovers the three parts, the key
 * is derived again from the typed text with that count and salt, and SameBytes compares the two
 * keys.
 */
#include "remote/lockdigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

QByteArray DeriveKey(const QString& strText, int nIterations, const QByteArray& baSalt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, strText.toUtf8(), baSalt,
                                              nIterations, CLockDigest::kKeyBytes);
}

// Only lower-case hex of exactly nBytes bytes, so that one digest has one
// spelling and a changed letter never slips through as the same value.
bool ReadHex(const QString& strHex, int nBytes, QByteArray& baOut)
{
    // Length and letters are checked before the conversion because fromHex skips characters that
    // are not hex instead of failing. A salt of 16 bytes needs exactly 32 letters.
    if (strHex.size() != 2 * nBytes)
        return false;
    for (const QChar ch : strHex) {
        const bool bDigit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        const bool bLetter = ch >= QLatin1Char('a') && ch <= QLatin1Char('f');
        if (!bDigit && !bLetter)
            return false;
    }
    baOut = QByteArray::fromHex(strHex.toLatin1());
    return baOut.size() == nBytes;
}

bool ReadIterations(const QString& strCount, int& nIterations)
{
    // Eight digits cover the largest accepted count; longer texts are refused
    // before any conversion could overflow.
    if (strCount.isEmpty() || strCount.size() > 8)
        return false;
    for (const QChar ch : strCount) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    // Leading zeros pass: "00020000" reads as 20000. "99999999" converts without overflow but is
    // above the maximum and is refused below.
    const int nValue = strCount.toInt();
    if (nValue < CLockDigest::kMinIterations || nValue > CLockDigest::kMaxIterations)
        return false;
    nIterations = nValue;
    return true;
}

bool SameBytes(const QByteArray& baA, const QByteArray& baB)
{
    if (baA.size() != baB.size())
        return false;
    // Collects the differing bits of all bytes and has no early exit, so the time taken does not
    // tell where the first difference lies.
    unsigned char ucDiff = 0;
    for (qsizetype i = 0; i < baA.size(); ++i)
        ucDiff |= static_cast<unsigned char>(baA.at(i) ^ baB.at(i));
    return ucDiff == 0;
}

} // namespace

QString CLockDigest::Prefix()
{
    return QStringLiteral("pbkdf2-sha256$");
}

QString CLockDigest::Make(const QString& strText, int nIterations)
{
    QByteArray baSalt(kSaltBytes, '\0');
    // The generator fills whole 32-bit words, here 16 / 4 = 4 of them. kSaltBytes must stay a
    // multiple of 4, or the last bytes would remain zero.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(baSalt.data()),
                                          kSaltBytes / static_cast<int>(sizeof(quint32)));
    return MakeWithSalt(strText, nIterations, baSalt);
}

QString CLockDigest::MakeWithSalt(const QString& strText, int nIterations, const QByteArray& baSalt)
{
    if (baSalt.size() != kSaltBytes)
        return QString();
    // The clamped count is both used and written, so Check repeats the same derivation. A request
    // for 500 is stored as 1000.
    const int nCount = std::clamp(nIterations, kMinIterations, kMaxIterations);
    return Prefix() + QString::number(nCount) + QLatin1Char('$') + QString::fromLatin1(baSalt.toHex())
           + QLatin1Char('$') + QString::fromLatin1(DeriveKey(strText, nCount, baSalt).toHex());
}

bool CLockDigest::Check(const QString& strText, const QString& strDigest)
{
    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    if (!Parse(strDigest, nIterations, baSalt, baKey))
        return false;
    return SameBytes(DeriveKey(strText, nIterations, baSalt), baKey);
}

bool CLockDigest::Parse(const QString& strDigest, int& nIterations, QByteArray& baSalt, QByteArray& baKey)
{
    if (!strDigest.startsWith(Prefix()))
        return false;
    const QStringList lstParts = strDigest.mid(Prefix().size()).split(QLatin1Char('$'));
    if (lstParts.size() != 3)
        return false;
    // Read into locals first, so that a refused digest leaves the caller's values unchanged.
    int nCount = 0;
    QByteArray baReadSalt;
    QByteArray baReadKey;
    if (!ReadIterations(lstParts[0], nCount) || !ReadHex(lstParts[1], kSaltBytes, baReadSalt)
        || !ReadHex(lstParts[2], kKeyBytes, baReadKey))
        return false;
    nIterations = nCount;
    baSalt = baReadSalt;
    baKey = baReadKey;
    return true;
}

bool CLockDigest::Matches(const QString& strText, const QString& strStored)
{
    if (strStored.isEmpty())
        return strText.isEmpty();
    // A stored plain text fails to parse here, so it matches nothing, not even itself.
    return Check(strText, strStored);
}
