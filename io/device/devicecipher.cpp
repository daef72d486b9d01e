/*
 * Wraps two mbed TLS key schedules, one per direction, since AES decryption needs its own. SetKey
 * must succeed before the block calls have an effect.
 */
#include "io/device/devicecipher.h"

CDeviceCipher::CDeviceCipher()
{
    mbedtls_aes_init(&m_enc);
    mbedtls_aes_init(&m_dec);
}

CDeviceCipher::~CDeviceCipher()
{
    // mbedtls_aes_free wipes the round keys.
    mbedtls_aes_free(&m_enc);
    mbedtls_aes_free(&m_dec);
}

bool CDeviceCipher::SetKey(const unsigned char *pKey)
{
    // Dropping the old key first means that a null or refused key does not leave the previous one
    // in use.
    Clear();
    if (!pKey)
        return false;
    if (mbedtls_aes_setkey_enc(&m_enc, pKey, kKeySize * 8) != 0 ||
        mbedtls_aes_setkey_dec(&m_dec, pKey, kKeySize * 8) != 0) {
        // The encryption schedule may already be made when the second call fails.
        Clear();
        return false;
    }
    m_bHasKey = true;
    return true;
}

void CDeviceCipher::Clear()
{
    // Freed contexts are initialised again so that a later SetKey can fill them.
    mbedtls_aes_free(&m_enc);
    mbedtls_aes_free(&m_dec);
    mbedtls_aes_init(&m_enc);
    mbedtls_aes_init(&m_dec);
    m_bHasKey = false;
}

void CDeviceCipher::EncryptBlock(unsigned char *pBlock) const
{
    if (m_bHasKey)
        mbedtls_aes_crypt_ecb(&m_enc, MBEDTLS_AES_ENCRYPT, pBlock, pBlock);
}

void CDeviceCipher::DecryptBlock(unsigned char *pBlock) const
{
    if (m_bHasKey)
        mbedtls_aes_crypt_ecb(&m_dec, MBEDTLS_AES_DECRYPT, pBlock, pBlock);
}
