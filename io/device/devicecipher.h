#pragma once

#include <mbedtls/aes.h>

// AES-128 in ECB mode, one 16-byte block at a time, for the device packet.
// Both key schedules are made once from the 16-byte device key; without a key
// nothing is enciphered and the device layer sends nothing at all.
class CDeviceCipher
{
public:
    static constexpr int kKeySize = 16;
    static constexpr int kBlockSize = 16;

    CDeviceCipher();
    ~CDeviceCipher();

    CDeviceCipher(const CDeviceCipher &) = delete;
    CDeviceCipher &operator=(const CDeviceCipher &) = delete;

    // Makes both schedules from kKeySize bytes. On failure (or a null key)
    // the cipher has no key afterwards.
    bool SetKey(const unsigned char *pKey);
    // Forgets the key (the schedules are wiped).
    void Clear();
    bool HasKey() const { return m_bHasKey; }

    // In place; nothing happens without a key.
    void EncryptBlock(unsigned char *pBlock) const;
    void DecryptBlock(unsigned char *pBlock) const;

private:
    // mbed TLS takes its contexts as non-const even for a pure block operation.
    mutable mbedtls_aes_context m_enc;
    mutable mbedtls_aes_context m_dec;
    bool m_bHasKey = false;
};
