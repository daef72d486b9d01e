/*
 * Reads the manifest strictly: Parse checks the size, the line structure, the line names and then
 * each value, and stops at the first mismatch with a reason. The fields are reset at the start and
 * filled only after the last check, so a failed call leaves the defaults. The signature is decoded
 * here but not verified; baSigned and baSignature hold what a verification needs.
 */
#include "app/updatemanifest.h"

#include <QList>

namespace {

void SetWhy(QString *pWhy, const char *pszWhy)
{
    if (pWhy)
        *pWhy = QString::fromLatin1(pszWhy);
}

// An empty value fails too, so "release=" without digits is refused.
bool AllOf(const QByteArray &ba, bool (*pfnOk)(char))
{
    for (const char c : ba) {
        if (!pfnOk(c))
            return false;
    }
    return !ba.isEmpty();
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLowerHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

} // namespace

QByteArray CUpdateManifest::SignedPart(int nRelease, const QByteArray &baSha256)
{
    return "release=" + QByteArray::number(nRelease) + "\nsha256=" + baSha256.toHex() + "\n";
}

int CUpdateManifest::ReleaseNumber(int nMajor, int nMinor, int nPatch)
{
    // 1.4.0 gives 10400. Minor and patch must stay below 100 to keep versions in order: 1.0.100
    // would equal 1.1.0.
    return nMajor * 10000 + nMinor * 100 + nPatch;
}

bool CUpdateManifest::Parse(const QByteArray &baText, QString *pWhy)
{
    *this = CUpdateManifest();
    if (baText.size() > kMaxBytes) {
        SetWhy(pWhy, "the manifest is too large");
        return false;
    }
    // Exactly three lines, each ended by a newline, nothing after them.
    const QList<QByteArray> lines = baText.split('\n');
    // The final newline makes split return a fourth, empty piece; without it there are three, and
    // further text makes the fourth non-empty or adds a fifth.
    if (lines.size() != 4 || !lines[3].isEmpty()) {
        SetWhy(pWhy, "the manifest does not have three lines");
        return false;
    }
    const QByteArray baRelease("release=");
    const QByteArray baSha("sha256=");
    const QByteArray baSignatureKey("signature=");
    if (!lines[0].startsWith(baRelease) || !lines[1].startsWith(baSha) || !lines[2].startsWith(baSignatureKey)) {
        SetWhy(pWhy, "the manifest's lines are not release, sha256 and signature");
        return false;
    }
    const QByteArray baNumber = lines[0].mid(baRelease.size());
    // Nine digits at most, so the number fits an int; no sign, no spaces.
    if (!AllOf(baNumber, IsDigit) || baNumber.size() > 9) {
        SetWhy(pWhy, "the release number is not a number");
        return false;
    }
    const QByteArray baHex = lines[1].mid(baSha.size());
    if (baHex.size() != 64 || !AllOf(baHex, IsLowerHex)) {
        SetWhy(pWhy, "the SHA-256 is not 64 lower-case hex digits");
        return false;
    }
    // Without the abort flag Qt would skip invalid characters instead of failing.
    const QByteArray::FromBase64Result signature = QByteArray::fromBase64Encoding(
        lines[2].mid(baSignatureKey.size()), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || signature.decoded.isEmpty() || signature.decoded.size() > kMaxSignatureBytes) {
        SetWhy(pWhy, "the signature is not base64 of a signature");
        return false;
    }
    nRelease = baNumber.toInt();
    baSha256 = QByteArray::fromHex(baHex);
    // Taken from the received lines, not rebuilt from the number, so a leading zero stays in the
    // signed bytes.
    baSigned = lines[0] + '\n' + lines[1] + '\n';
    baSignature = signature.decoded;
    return true;
}
