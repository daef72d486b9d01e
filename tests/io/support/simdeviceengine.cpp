/*
 * Cuts packets out of a byte stream, deciphers them and builds enciphered answers. Receive
 * collects bytes in a pending buffer that survives between calls, so a packet may come in pieces
 * and one call may answer several. Each packet is logged and passed to Answer, which takes a
 * payload from the handler or the stored replies and has MakePacket frame it. The sum covers the
 * enciphered bytes, so it is checked before deciphering and added after enciphering.
 */
#include "simdeviceengine.h"

namespace {

// The length is given because the fifth byte is zero; without it the array would end after four
// bytes.
const QByteArray kPreamble("\x55\xAA\x55\x11\x00\x55\xAA\xFF", 8);
// A length field above this counts as a false start, which bounds a received packet at 531 + 29 =
// 560 bytes.
constexpr int kLargestPayload = 531;

quint32 SumOf(const QByteArray &baBytes, int nCount)
{
    quint32 nSum = 0;
    for (int i = 0; i < nCount; ++i)
        nSum += static_cast<unsigned char>(baBytes.at(i));
    return nSum;
}

} // namespace

CSimDeviceEngine::CSimDeviceEngine(const QByteArray &baKey)
{
    // Each direction needs its own key schedule, hence two contexts. Setting a 128-bit key reads
    // 16 bytes, so baKey must hold at least that many.
    mbedtls_aes_init(&m_enc);
    mbedtls_aes_init(&m_dec);
    const auto *pKey = reinterpret_cast<const unsigned char *>(baKey.constData());
    mbedtls_aes_setkey_enc(&m_enc, pKey, 128);
    mbedtls_aes_setkey_dec(&m_dec, pKey, 128);
}

CSimDeviceEngine::~CSimDeviceEngine()
{
    mbedtls_aes_free(&m_enc);
    mbedtls_aes_free(&m_dec);
}

QByteArray CSimDeviceEngine::Receive(const QByteArray &baBytes)
{
    m_nBytesReceived += baBytes.size();
    m_baPending += baBytes;
    QByteArray baOut;

    for (;;) {
        const int nStart = static_cast<int>(m_baPending.indexOf(kPreamble));
        if (nStart < 0) {
            // Keep what could still become a preamble.
            if (m_baPending.size() > kPreamble.size() - 1)
                m_baPending = m_baPending.right(kPreamble.size() - 1);
            break;
        }
        // Bytes in front of the preamble are dropped without counting as a bad packet.
        m_baPending.remove(0, nStart);
        if (m_baPending.size() < 10)
            break;
        // Low byte first: 13 02 gives 0x0213 = 531.
        const int nLength =
            static_cast<unsigned char>(m_baPending.at(8)) | (static_cast<unsigned char>(m_baPending.at(9)) << 8);
        if (nLength > kLargestPayload) {
            ++m_nBadPackets;
            // Dropping one byte breaks the match at the front, so the search goes on inside the
            // rejected bytes and a real packet starting there is still found.
            m_baPending.remove(0, 1);
            continue;
        }
        // 10 bytes of preamble and length, 16 of command block and 3 of sum surround the payload.
        const int nTotal = nLength + 29;
        if (m_baPending.size() < nTotal)
            break;
        const quint32 nSum = SumOf(m_baPending, 26 + nLength);
        const quint32 nSent = (quint32(static_cast<unsigned char>(m_baPending.at(26 + nLength))) << 16) |
                              (quint32(static_cast<unsigned char>(m_baPending.at(27 + nLength))) << 8) |
                              quint32(static_cast<unsigned char>(m_baPending.at(28 + nLength)));
        if ((nSum & 0xFFFFFF) != nSent) {
            ++m_nBadPackets;
            m_baPending.remove(0, 1);
            continue;
        }

        QByteArray baPacket = m_baPending.left(nTotal);
        m_baPending.remove(0, nTotal);
        auto *pData = reinterpret_cast<unsigned char *>(baPacket.data());
        mbedtls_aes_crypt_ecb(&m_dec, MBEDTLS_AES_DECRYPT, pData + 10, pData + 10);
        // Only whole blocks are enciphered: of a 20-byte payload the first 16 bytes are deciphered
        // and the last 4 are taken as they are.
        const int nBlocks = qMin(nLength / 16, 255);
        for (int i = 0; i < nBlocks; ++i)
            mbedtls_aes_crypt_ecb(&m_dec, MBEDTLS_AES_DECRYPT, pData + 26 + 16 * i, pData + 26 + 16 * i);

        CCommand command;
        command.baBlock = baPacket.mid(10, 16);
        command.baPayload = baPacket.mid(26, nLength);
        // Logged before the silent check, so a test also sees the commands that got no answer.
        m_log.append(command);
        if (!m_bSilent)
            baOut += Answer(command);
    }
    return baOut;
}

QByteArray CSimDeviceEngine::Answer(const CCommand &command) const
{
    const unsigned char ucGroup = command.At(14);
    QByteArray baPayload;
    Handled eHandled = NotHandled;
    if (commandHandler && (ucGroup == 0x30 || ucGroup == 0x40 || ucGroup == 0x50))
        eHandled = commandHandler(command, baPayload);
    // A refusal returns here, before the spoil settings are looked at; flipping one bit guarantees
    // that the sum is wrong.
    if (eHandled == Refused) {
        QByteArray baAnswer = MakePacket(command.baBlock, baPayload);
        baAnswer[baAnswer.size() - 1] = static_cast<char>(baAnswer.at(baAnswer.size() - 1) ^ 0x01);
        return baAnswer;
    }
    // A handled command answers like any other command of group 0x50.
    switch (eHandled == Answered ? 0x50 : ucGroup) {
    case 0x10:
        return QByteArray();
    case 0x12:
        baPayload = m_baInput;
        break;
    case 0x30:
        if (command.At(15) == 0x80)
            baPayload = m_baIdentity;
        break;
    case 0x40:
        if (command.At(19) == 0x41)
            baPayload = m_baVersion;
        break;
    case 0x50:
        break;
    default:
        return QByteArray();
    }

    // Cut before framing, so the length field and the sum agree with the shortened payload.
    if (m_eSpoil == SpoilShortLength)
        baPayload.truncate(m_nShortLength);
    QByteArray baAnswer = MakePacket(command.baBlock, baPayload);
    switch (m_eSpoil) {
    case SpoilStrayPrefix:
        baAnswer.prepend(QByteArray("\x12\x34", 2));
        break;
    case SpoilBadPreamble:
        baAnswer[3] = static_cast<char>(baAnswer.at(3) ^ 0xFF);
        break;
    case SpoilBadSum:
        baAnswer[baAnswer.size() - 1] = static_cast<char>(baAnswer.at(baAnswer.size() - 1) ^ 0x01);
        break;
    default:
        break;
    }
    return baAnswer;
}

QByteArray CSimDeviceEngine::MakePacket(const QByteArray &baBlock, const QByteArray &baPayload) const
{
    const int nLength = static_cast<int>(baPayload.size());
    QByteArray baPacket = kPreamble;
    baPacket.append(static_cast<char>(nLength & 0xFF));
    baPacket.append(static_cast<char>((nLength >> 8) & 0xFF));
    // A block of any other size is cut or zero-filled to 16 bytes, which keeps the payload at
    // offset 26.
    QByteArray baClearBlock = baBlock.left(16);
    baClearBlock.resize(16, '\0');
    baPacket += baClearBlock;
    baPacket += baPayload;
    auto *pData = reinterpret_cast<unsigned char *>(baPacket.data());
    mbedtls_aes_crypt_ecb(&m_enc, MBEDTLS_AES_ENCRYPT, pData + 10, pData + 10);
    const int nBlocks = qMin(nLength / 16, 255);
    for (int i = 0; i < nBlocks; ++i)
        mbedtls_aes_crypt_ecb(&m_enc, MBEDTLS_AES_ENCRYPT, pData + 26 + 16 * i, pData + 26 + 16 * i);
    // Appending may move the buffer, so pData must not be used from here on.
    const quint32 nSum = SumOf(baPacket, 26 + nLength);
    baPacket.append(static_cast<char>((nSum >> 16) & 0xFF));
    baPacket.append(static_cast<char>((nSum >> 8) & 0xFF));
    baPacket.append(static_cast<char>(nSum & 0xFF));
    return baPacket;
}
