/*
 * Turns a text into a salted key in a one-line stored form, and checks a typed text against such a
 * form. Writing goes from MakeSalted through Make to Derive; checking goes from Matches through
 * Check to Parse, then to Derive with the salt and count read back. Because the count travels
 * inside the value, values written with different counts can all be checked by the same code.
 */
#include "protocol/passworddigest.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

// Lower-case hex of exactly nBytes bytes, so that one digest has one
// spelling and a changed letter never slips through as the same value.
bool ParseHex(const QString &strHex, int nBytes, QByteArray &baOut)
{
    if (strHex.size() != nBytes * 2)
        return false;
    for (const QChar ch : strHex) {
        const bool bDigit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        const bool bLetter = ch >= QLatin1Char('a') && ch <= QLatin1Char('f');
        if (!bDigit && !bLetter)
            return false;
    }
    // fromHex skips characters that are not hex digits instead of failing, which is why the loop
    // above has to refuse them first.
    baOut = QByteArray::fromHex(strHex.toLatin1());
    return baOut.size() == nBytes;
}

bool ParseIterations(const QString &strCount, int &nOut)
{
    // Eight digits cover the largest accepted count; longer texts are refused
    // before any conversion could overflow.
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
    // PBKDF2 (RFC 8018) with HMAC-SHA256 written on Qt Core, so this library
    // needs no network module. The key is one SHA-256 block long.
    static_assert(kKeyBytes == 32, "one HMAC-SHA256 block");
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, strText.toUtf8());
    QByteArray baBlock = baSalt;
    // These four bytes are the block number 1, high byte first.
    baBlock.append(char(0)).append(char(0)).append(char(0)).append(char(1));
    mac.addData(baBlock);
    QByteArray baU = mac.result();
    QByteArray baKey = baU;
    // The HMAC above counts as the first round, so a count of 1000 makes 999 passes here.
    for (int i = 1; i < nIterations; ++i) {
        // reset drops the message but keeps the key, so the text need not be set again for each
        // round.
        mac.reset();
        mac.addData(baU);
        baU = mac.result();
        for (int j = 0; j < kKeyBytes; ++j)
            baKey[j] = char(baKey[j] ^ baU[j]);
    }
    return baKey;
}

QString CPasswordDigest::Make(const QString &strText, const QByteArray &baSalt, int nIterations)
{
    if (baSalt.size() != kSaltBytes)
        return QString();
    // The clamped count is both used and written: asking for 500 derives with 1000 and stores
    // 1000, so Check repeats the same work.
    const int nCount = std::clamp(nIterations, kMinIterations, kMaxIterations);
    const QByteArray baKey = Derive(strText, baSalt, nCount);
    if (baKey.size() != kKeyBytes)
        return QString();
    // toHex writes lower-case letters, the only ones ParseHex takes back.
    return Prefix() + QString::number(nCount) + QLatin1Char('$') + QString::fromLatin1(baSalt.toHex()) +
           QLatin1Char('$') + QString::fromLatin1(baKey.toHex());
}

QString CPasswordDigest::MakeSalted(const QString &strText, int nIterations)
{
    QByteArray baSalt(kSaltBytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, here 16 / 4 = 4 of them. A salt size that is not a
    // multiple of 4 would leave its last bytes uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(baSalt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return Make(strText, baSalt, nIterations);
}

bool CPasswordDigest::HasPrefix(const QString &strStored)
{
    return strStored.startsWith(Prefix());
}

bool CPasswordDigest::Parse(const QString &strStored, int &nIterations, QByteArray &baSalt, QByteArray &baKey)
{
    if (!HasPrefix(strStored))
        return false;
    // The prefix ends in "$", so count, salt and key remain. A further "$" at the end would give a
    // fourth, empty field and be refused.
    const QStringList fields = strStored.mid(Prefix().size()).split(QLatin1Char('$'));
    if (fields.size() != 3)
        return false;
    int nCount = 0;
    QByteArray baReadSalt;
    QByteArray baReadKey;
    if (!ParseIterations(fields[0], nCount) || !ParseHex(fields[1], kSaltBytes, baReadSalt) ||
        !ParseHex(fields[2], kKeyBytes, baReadKey))
        return false;
    nIterations = nCount;
    baSalt = baReadSalt;
    baKey = baReadKey;
    return true;
}

bool CPasswordDigest::IsWellFormed(const QString &strStored)
{
    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    return Parse(strStored, nIterations, baSalt, baKey);
}

bool CPasswordDigest::Check(const QString &strStored, const QString &strText)
{
    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baStoredKey;
    if (!Parse(strStored, nIterations, baSalt, baStoredKey))
        return false;
    const QByteArray baKey = Derive(strText, baSalt, nIterations);
    if (baKey.size() != kKeyBytes)
        return false;
    // Look at every byte whatever the first difference, so the time taken
    // tells nothing about how much of a guess was right.
    unsigned char ucDiff = 0;
    for (int i = 0; i < kKeyBytes; ++i)
        ucDiff |= static_cast<unsigned char>(baKey[i] ^ baStoredKey[i]);
    return ucDiff == 0;
}

bool CPasswordDigest::Matches(const QString &strStored, const QString &strText)
{
    // Check refuses an empty value because it lacks the prefix, so the empty case has to be
    // settled before it.
    if (strStored.isEmpty())
        return strText.isEmpty();
    return Check(strStored, strText);
}
