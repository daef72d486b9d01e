// Arbitrary bytes as the update's manifest and as the public key file: the
// manifest reader takes exactly three well-formed lines, and the key reader
// and the whole check never accept what they cannot verify.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "app/updatemanifest.h"
#include "app/updatesignature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static QTemporaryDir dir;
    const QByteArray baData(reinterpret_cast<const char *>(pData), qsizetype(nSize));

    CUpdateManifest manifest;
    QString strWhy;
    if (manifest.Parse(baData, &strWhy)) {
        if (manifest.baSha256.size() != 32 || manifest.nRelease < 0 || !baData.startsWith(manifest.baSigned) ||
            manifest.baSignature.isEmpty() || manifest.baSignature.size() > CUpdateManifest::kMaxSignatureBytes)
            __builtin_trap();
        if (CUpdateManifest::SignedPart(manifest.nRelease, manifest.baSha256).size() > manifest.baSigned.size())
            __builtin_trap();
    } else if (strWhy.isEmpty()) {
        __builtin_trap();
    }

    // The same bytes as the key file, and as the installer the check reads.
    const QString strKey = dir.filePath(QStringLiteral("update-key.pem"));
    QFile file(strKey);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(baData);
    file.close();
    (void)IsUsableUpdateKey(strKey);
    // No key this input can hold has signed these bytes with it.
    if (VerifySignedBytes(baData, baData, strKey))
        __builtin_trap();
    if (CheckUpdate(strKey, baData, strKey, 0) == EUpdateCheck::Verified)
        __builtin_trap();
    return 0;
}
