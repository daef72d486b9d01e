/*
 * Checks a downloaded update in a chain where the first failure ends the work. CheckUpdate parses
 * the manifest, has VerifySignedBytes check its signed part under the key file, hashes the
 * installer and compares the result with the manifest, and compares release numbers last. Every
 * key goes through CPublicKey::Load, so IsUsableUpdateKey applies the same key rules as a real
 * check. Nothing is kept between calls: the key file is read again each time. The code here writes
 * a reason to pWhy only on failure, so callers should look at the result first.
 */
#include "app/updatesignature.h"

#include <QFile>

#include "app/updatemanifest.h"

#include <mbedtls/ecp.h>
#include <mbedtls/md.h>
#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

namespace {

// A public key's PEM is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxKeyBytes = 64 * 1024;
constexpr size_t kMinRsaBits = 3072;
// A file of 150000 bytes is read as 65536, 65536 and 18928 bytes, then a read of 0 ends the loop.
constexpr qint64 kReadChunk = 64 * 1024;

void SetWhy(QString *pWhy, const QString &strWhy)
{
    if (pWhy)
        *pWhy = strWhy;
}

// Owns an mbed TLS key context for one check.
class CPublicKey
{
public:
    CPublicKey() { mbedtls_pk_init(&m_pk); }
    ~CPublicKey() { mbedtls_pk_free(&m_pk); }
    // The context holds pointers that the destructor frees, so a copy would free them twice.
    CPublicKey(const CPublicKey &) = delete;
    CPublicKey &operator=(const CPublicKey &) = delete;

    // Leaves a parsed and accepted key in m_pk. Use Get() only after this has returned true, and
    // call it once per object, since the parser expects a freshly initialised context.
    bool Load(const QString &strPath, QString *pWhy)
    {
        QFile file(strPath);
        if (strPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            SetWhy(pWhy, QStringLiteral("the key file cannot be read"));
            return false;
        }
        if (file.size() > kMaxKeyBytes) {
            SetWhy(pWhy, QStringLiteral("the key file is too large"));
            return false;
        }
        QByteArray baPem = file.readAll();
        // A PEM is parsed only with its terminating zero counted.
        baPem.append('\0');
        if (mbedtls_pk_parse_public_key(&m_pk, reinterpret_cast<const unsigned char *>(baPem.constData()),
                                        size_t(baPem.size())) != 0) {
            SetWhy(pWhy, QStringLiteral("the key file holds no public key"));
            return false;
        }
        return Acceptable(pWhy);
    }

    mbedtls_pk_context *Get() { return &m_pk; }

private:
    // Looks at the parsed key itself, so it must run after a successful parse.
    bool Acceptable(QString *pWhy)
    {
        const mbedtls_pk_type_t eType = mbedtls_pk_get_type(&m_pk);
        if (eType == MBEDTLS_PK_ECKEY || eType == MBEDTLS_PK_ECDSA) {
            // mbedtls_pk_ec is meaningful only for elliptic-curve keys, so the type test has to
            // come first.
            if (mbedtls_pk_ec(m_pk)->grp.id == MBEDTLS_ECP_DP_SECP256R1)
                return true;
            SetWhy(pWhy, QStringLiteral("only P-256 elliptic-curve keys are accepted"));
            return false;
        }
        if (eType == MBEDTLS_PK_RSA) {
            if (mbedtls_pk_get_bitlen(&m_pk) >= kMinRsaBits)
                return true;
            SetWhy(pWhy, QStringLiteral("RSA keys need at least 3072 bits"));
            return false;
        }
        SetWhy(pWhy, QStringLiteral("the key type is not accepted"));
        return false;
    }

    mbedtls_pk_context m_pk;
};

// Fills hash only when it returns true. A read error, unlike the end of the file, makes the whole
// result false, so a partial hash is never reported as good.
bool Sha256OfFile(const QString &strPath, unsigned char hash[32])
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    mbedtls_sha256_context ctx;
    mbedtls_sha256_init(&ctx);
    bool bOk = mbedtls_sha256_starts_ret(&ctx, 0) == 0;
    QByteArray baChunk(kReadChunk, Qt::Uninitialized);
    while (bOk) {
        const qint64 nRead = file.read(baChunk.data(), kReadChunk);
        if (nRead < 0) {
            bOk = false;
            break;
        }
        if (nRead == 0)
            break;
        bOk = mbedtls_sha256_update_ret(&ctx, reinterpret_cast<const unsigned char *>(baChunk.constData()),
                                        size_t(nRead)) == 0;
    }
    // Finishing is skipped after an earlier failure, but the context is freed on both paths.
    bOk = bOk && mbedtls_sha256_finish_ret(&ctx, hash) == 0;
    mbedtls_sha256_free(&ctx);
    return bOk;
}

} // namespace

bool IsUsableUpdateKey(const QString &strKeyPath, QString *pWhy)
{
    CPublicKey key;
    return key.Load(strKeyPath, pWhy);
}

EUpdateCheck CheckUpdate(const QString &strFilePath, const QByteArray &baManifest, const QString &strKeyPath,
                         int nOwnRelease, QString *pWhy)
{
    CUpdateManifest manifest;
    if (!manifest.Parse(baManifest, pWhy) ||
        !VerifySignedBytes(manifest.baSigned, manifest.baSignature, strKeyPath, pWhy))
        return EUpdateCheck::NotVerified;
    unsigned char hash[32] = {};
    if (!Sha256OfFile(strFilePath, hash)) {
        SetWhy(pWhy, QStringLiteral("the file cannot be read"));
        return EUpdateCheck::NotVerified;
    }
    // The comparison is on the 32 raw bytes, not hex text. The explicit size keeps zero bytes
    // inside the hash from ending it early, and a manifest hash of another length simply differs.
    if (manifest.baSha256 != QByteArray(reinterpret_cast<const char *>(hash), sizeof(hash))) {
        SetWhy(pWhy, QStringLiteral("the file is not the one the manifest names"));
        return EUpdateCheck::NotVerified;
    }
    // An equal release is refused too: with nOwnRelease 12, release 12 gives NotNewer and 13
    // passes.
    if (manifest.nRelease <= nOwnRelease) {
        SetWhy(pWhy, QStringLiteral("release %1 is not above %2").arg(manifest.nRelease).arg(nOwnRelease));
        return EUpdateCheck::NotNewer;
    }
    return EUpdateCheck::Verified;
}

bool VerifySignedBytes(const QByteArray &baData, const QByteArray &baSignature, const QString &strKeyPath,
                       QString *pWhy)
{
    CPublicKey key;
    if (!key.Load(strKeyPath, pWhy))
        return false;
    if (baSignature.isEmpty()) {
        SetWhy(pWhy, QStringLiteral("the signature is empty"));
        return false;
    }
    unsigned char hash[32] = {};
    if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char *>(baData.constData()), size_t(baData.size()), hash,
                           0) != 0) {
        SetWhy(pWhy, QStringLiteral("the data cannot be hashed"));
        return false;
    }
    // Any nonzero result counts as a mismatch, including a malformed signature or one of the wrong
    // length.
    if (mbedtls_pk_verify(key.Get(), MBEDTLS_MD_SHA256, hash, sizeof(hash),
                          reinterpret_cast<const unsigned char *>(baSignature.constData()),
                          size_t(baSignature.size())) != 0) {
        SetWhy(pWhy, QStringLiteral("the signature does not match"));
        return false;
    }
    return true;
}
