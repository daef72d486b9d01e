#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

#include <mbedtls/aes.h>

// The interface's half of the device protocol, written from the wire tables
// on its own (it shares only the AES block cipher with the host code), so a
// mistake in our packet code is not mirrored here.
//
// Bytes in: it finds the preamble, waits for the whole packet, checks the sum,
// deciphers, logs the command and answers with an enciphered packet that
// echoes the command block:
// - group 0x10 (DMX frame): no answer; group 0x12: the three input bytes;
// - group 0x30 code 0x80 (hello): the identity block;
// - group 0x40 code 0x41 (firmware version): the version bytes;
// - any other command of groups 0x30, 0x40, 0x50: L = 0.
// Answers can be spoiled to exercise the host's reply handling.
class CSimDeviceEngine
{
public:
    enum Spoil
    {
        SpoilNone,
        SpoilStrayPrefix,
        SpoilBadPreamble,
        SpoilBadSum,
        SpoilShortLength
    };

    struct CCommand
    {
        QByteArray baBlock;   // packet offsets 10..25, deciphered
        QByteArray baPayload; // deciphered
        unsigned char At(int nPacketOffset) const { return static_cast<unsigned char>(baBlock.at(nPacketOffset - 10)); }
    };

    explicit CSimDeviceEngine(const QByteArray &baKey);
    ~CSimDeviceEngine();

    CSimDeviceEngine(const CSimDeviceEngine &) = delete;
    CSimDeviceEngine &operator=(const CSimDeviceEngine &) = delete;

    // Takes bytes as they come off the wire; gives the bytes it answers.
    QByteArray Receive(const QByteArray &baBytes);

    const QList<CCommand> &Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    qint64 BytesReceived() const { return m_nBytesReceived; }
    int BadPackets() const { return m_nBadPackets; }

    void SetIdentity(const QByteArray &baBlock) { m_baIdentity = baBlock; }
    void SetFirmwareVersion(const QByteArray &baVersion) { m_baVersion = baVersion; }
    void SetInputBytes(const QByteArray &baInput) { m_baInput = baInput; }
    void SetSilent(bool bSilent) { m_bSilent = bSilent; }
    // nShortLength: the payload length of answers under SpoilShortLength.
    void SetSpoil(Spoil eSpoil, int nShortLength = 0)
    {
        m_eSpoil = eSpoil;
        m_nShortLength = nShortLength;
    }

    // A test's own per-command state (see CSimDeviceState) sees every
    // command of groups 0x30, 0x40 and 0x50 first: Answered sends its payload
    // (spoiled as set above), Refused an answer with a broken sum, NotHandled
    // leaves the command to the rules above.
    enum Handled
    {
        NotHandled,
        Answered,
        Refused
    };
    std::function<Handled(const CCommand &command, QByteArray &baPayload)> commandHandler;

    // An enciphered, summed packet with this block and payload (tests use it
    // to make replies of their own).
    QByteArray MakePacket(const QByteArray &baBlock, const QByteArray &baPayload) const;

private:
    QByteArray Answer(const CCommand &command) const;

    mutable mbedtls_aes_context m_enc;
    mutable mbedtls_aes_context m_dec;
    QByteArray m_baPending;
    QList<CCommand> m_log;
    qint64 m_nBytesReceived = 0;
    int m_nBadPackets = 0;
    QByteArray m_baIdentity;
    QByteArray m_baVersion = QByteArray("\x02\x00\x01\x05", 4);
    QByteArray m_baInput = QByteArray(3, '\0');
    bool m_bSilent = false;
    Spoil m_eSpoil = SpoilNone;
    int m_nShortLength = 0;
};
