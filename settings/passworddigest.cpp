/*
 * Turns a password into a self-describing text and tests a typed password against it. Making goes
 * from a random salt through the key derivation to the joined text; checking splits that text
 * again, derives a key with the salt and count found in it, and compares the two keys. Because
 * salt and count travel with the key, older values still check after the default count changes.
 * The parsers accept just the spelling that the making side writes, apart from leading zeros in
 * the count.
 */
#include "settings/passworddigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Lower-case hex of exactly nBytes bytes; anything else (upper case, odd
// length, stray characters) is not ours.
bool ParseHex(const QString &strHex, int nBytes, QByteArray &baOut)
{
    // Length and characters are tested first because QByteArray::fromHex() skips characters that
    // are not hex instead of failing. A 16-byte salt needs exactly 32 characters.
    if (strHex.size() != nBytes * 2)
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

bool ParseIterations(const QString &strCount, int &nOut)
{
    // Eight digits are enough for the largest allowed count, 10000000, and at most give 99999999,
    // so toInt() below cannot overflow.
    if (strCount.isEmpty() || strCount.size() > 8)
        return false;
    for (const QChar ch : strCount) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    const int nCount = strCount.toInt();
    if (nCount < CPasswordDigest::kMinIterations || nCount > CPasswordDigest::kMaxIterations)
        return false;
    nOut = nCount;
    return true;
}

} // namespace

QString CPasswordDigest::Prefix()
{
    return QStringLiteral("pbkdf2-sha256$");
}

QByteArray CPasswordDigest::Derive(const QString &strText, const QByteArray &baSalt, int nIterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, strText.toUtf8(), baSalt,
                                              nIterations, kKeyBytes);
}

QString CPasswordDigest::Make(const QString &strText, const QByteArray &baSalt, int nIterations)
{
    if (baSalt.size() != kSaltBytes || nIterations < kMinIterations || nIterations > kMaxIterations)
        return QString();
    const QByteArray baKey = Derive(strText, baSalt, nIterations);
    if (baKey.size() != kKeyBytes)
        return QString();
    return Prefix() + QString::number(nIterations) + QLatin1Char('$')
        + QString::fromLatin1(baSalt.toHex()) + QLatin1Char('$') + QString::fromLatin1(baKey.toHex());
}

QString CPasswordDigest::MakeSalted(const QString &strText, int nIterations)
{
    QByteArray baSalt(kSaltBytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words: 16 bytes are 4 words. A salt size that is not a
    // multiple of 4 would leave its last bytes uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(baSalt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return Make(strText, baSalt, nIterations);
}

bool CPasswordDigest::HasPrefix(const QString &strStored)
{
    return strStored.startsWith(Prefix());
}

bool CPasswordDigest::Split(const QString &strStored, Parts &parts)
{
    if (!HasPrefix(strStored))
        return false;
    // The prefix ends in "$" itself, so what follows must split into count, salt and key; a
    // further "$" makes a fourth field and is refused.
    const QStringList fields = strStored.mid(Prefix().size()).split(QLatin1Char('$'));
    if (fields.size() != 3)
        return false;
    // Parsing stops at the first bad field, so parts may be half filled when this returns false
    // and must then not be used.
    return ParseIterations(fields[0], parts.nIterations) && ParseHex(fields[1], kSaltBytes, parts.baSalt)
        && ParseHex(fields[2], kKeyBytes, parts.baKey);
}

bool CPasswordDigest::IsWellFormed(const QString &strStored)
{
    Parts parts;
    return Split(strStored, parts);
}

bool CPasswordDigest::Check(const QString &strStored, const QString &strText)
{
    Parts parts;
    if (!Split(strStored, parts))
        return false;
    const QByteArray baKey = Derive(strText, parts.baSalt, parts.nIterations);
    // The loop below indexes kKeyBytes bytes of both keys. Split() has ensured that length for the
    // stored one; this ensures it for the derived one.
    if (baKey.size() != kKeyBytes)
        return false;
    // Look at every byte whatever the first difference, so the time taken
    // tells nothing about how much of a guess was right.
    unsigned char ucDiff = 0;
    for (int i = 0; i < kKeyBytes; ++i)
        ucDiff |= static_cast<unsigned char>(baKey[i] ^ parts.baKey[i]);
    return ucDiff == 0;
}
