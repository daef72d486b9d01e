// The configuration commands of group 0x30: port directions, DMX speed bytes
// and the network settings of a network interface.
#include "io/device/devicemanager.h"

#include <cstring>

#include "io/device/device.h"

namespace {

constexpr unsigned char kClassWrite = 0x20;
constexpr unsigned char kGroupConfig = 0x30;
constexpr unsigned char kCodePortConfig = 0x60;
constexpr unsigned char kCodeWriteSpeed = 0x50;
constexpr unsigned char kCodeReadSpeed = 0x51;
constexpr unsigned char kCodeNetworkConfig = 0xA0;
constexpr unsigned char kCodeNetworkFlag = 0xB0;
// Lower limit for byte 1 of the speed bytes, applied when they are read back.
constexpr unsigned char kLowestMarkAfterBreak = 85;

// Network configuration payload: (offset, size) of each field.
constexpr int kOffIp = 0;
// The fields lie back to back, each offset being the previous offset plus its size: 32 + 16 = 48,
// 48 + 7 = 55, one byte at 55, then two texts of 100 up to byte 255. Changing one size moves all
// that follows.
constexpr int kOffMask = 16;
constexpr int kOffGateway = 32;
constexpr int kAddressField = 16;
constexpr int kOffPort = 48;
constexpr int kPortField = 7;
constexpr int kOffOne = 55;
constexpr int kOffName = 56;
constexpr int kOffKey = 156;
constexpr int kTextField = 100;

// Cuts at a byte count and zero-fills the rest of the field. A text that fills its field exactly
// has no closing zero.
void PutText(unsigned char *pOut, const QByteArray &baText, int nField)
{
    const int nSize = qMin(int(baText.size()), nField);
    std::memcpy(pOut, baText.constData(), size_t(nSize));
    std::memset(pOut + nSize, 0, size_t(nField - nSize));
}

} // namespace

// Returns at most nMaxBytes of the UTF-8 form without splitting a character. With a limit of 2,
// the bytes 61 C3 A9 have a continuation byte at index 2, so the cut moves back to 1 and only 61
// is returned.
QByteArray CDeviceManager::Utf8Prefix(const QString &strText, int nMaxBytes)
{
    QByteArray baText = strText.toUtf8();
    if (nMaxBytes < 0)
        nMaxBytes = 0;
    if (baText.size() <= nMaxBytes)
        return baText;
    // Back off over continuation bytes, so the cut falls before the lead
    // byte of the character that would not fit.
    int nCut = nMaxBytes;
    while (nCut > 0 && (static_cast<unsigned char>(baText.at(nCut)) & 0xC0) == 0x80)
        --nCut;
    // The prefix has its own data, so filling the longer text below does not alter it.
    QByteArray baPrefix = baText.left(nCut);
    baText.fill('\0');
    return baPrefix;
}

bool CDeviceManager::SendWithPayload(CDevice *pDevice, unsigned char ucGroup, int nCodeOffset, unsigned char ucCode,
                                     const unsigned char *pPayload, int nLength)
{
    if (!CanStart(pDevice))
        return false;
    if (!BuildCommand(kClassWrite, ucGroup, nCodeOffset, ucCode, nLength))
        return false;
    // The payload goes in after BuildCommand has accepted its length. A length of 0 skips the
    // copy, so pPayload may then be null.
    if (nLength > 0)
        std::memcpy(m_packet.SendPayload(), pPayload, size_t(nLength));
    return SendCommand(pDevice, true);
}

// Any first direction other than input counts as output. Any second direction that is neither
// input nor output gives the 0x30 or 0x31 form.
unsigned char CDeviceManager::DmxConfigByte(int nDirection1, int nDirection2)
{
    const bool bInput1 = nDirection1 == CDevice::DirectionInput;
    switch (nDirection2) {
    case CDevice::DirectionInput:
        return bInput1 ? 0x43 : 0x41;
    case CDevice::DirectionOutput:
        return bInput1 ? 0x42 : 0x40;
    default:
        return bInput1 ? 0x31 : 0x30;
    }
}

// Sends m_ucPortConfig as it stands, in the parameter byte and without a payload, so it must be
// set before the call.
bool CDeviceManager::WriteDmxConfig(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    unsigned char *pBuffer = BuildCommand(kClassWrite, kGroupConfig, CDevicePacket::kOffConfigCode, kCodePortConfig);
    pBuffer[CDevicePacket::kOffParameter] = m_ucPortConfig;
    return SendCommand(pDevice, true);
}

bool CDeviceManager::ReadSpeedConfig(CDevice *pDevice)
{
    if (!CanStart(pDevice))
        return false;
    if (!ReadValue(pDevice, kCodeReadSpeed, CDevicePacket::kOffConfigCode, kGroupConfig, true))
        return false;
    // A short reply leaves m_aucSpeed as it was.
    if (m_packet.ReplyPayloadLength() < 4)
        return false;
    std::memcpy(m_aucSpeed, m_packet.ReplyPayload(), 4);
    // A reply of 40 is kept as 85, while 200 stays 200; a later WriteSpeedConfig sends the raised
    // value.
    if (m_aucSpeed[1] < kLowestMarkAfterBreak)
        m_aucSpeed[1] = kLowestMarkAfterBreak;
    return true;
}

bool CDeviceManager::WriteSpeedConfig(CDevice *pDevice)
{
    // The twelve bytes after the speed bytes mean nothing to the interface;
    // they go out as zeros.
    unsigned char aucPayload[kSpeedPayloadSize] = {};
    std::memcpy(aucPayload, m_aucSpeed, 4);
    return SendWithPayload(pDevice, kGroupConfig, CDevicePacket::kOffConfigCode, kCodeWriteSpeed, aucPayload,
                           kSpeedPayloadSize);
}

void CDeviceManager::EncodeNetworkConfig(const QString &strName, const QString &strKey, unsigned char *pOut) const
{
    PutText(pOut + kOffIp, m_config.NetConfigIp().toLatin1(), kAddressField);
    PutText(pOut + kOffMask, m_config.NetConfigMask().toLatin1(), kAddressField);
    PutText(pOut + kOffGateway, m_config.NetConfigGateway().toLatin1(), kAddressField);
    PutText(pOut + kOffPort, m_config.NetConfigPort().toLatin1(), kPortField);
    // This is the character '1', byte 0x31, not the number 1.
    pOut[kOffOne] = '1';
    // The name is shortened here first because PutText could cut inside a character.
    QByteArray baName = Utf8Prefix(strName, kTextField);
    PutText(pOut + kOffName, baName, kTextField);
    QByteArray baKey = Utf8Prefix(strKey, kTextField);
    PutText(pOut + kOffKey, baKey, kTextField);
    // The key leaves no clear copy behind in freed memory.
    baKey.fill('\0');
}

bool CDeviceManager::WriteNetworkConfig(CDevice *pDevice, const QString &strName, const QString &strKey)
{
    if (!CanStart(pDevice))
        return false;
    // The array starts uninitialised; EncodeNetworkConfig pads each field, so no stale stack bytes
    // remain in the fields.
    unsigned char aucPayload[kNetworkConfigSize];
    EncodeNetworkConfig(strName, strKey, aucPayload);
    const bool bSent = SendWithPayload(pDevice, kGroupConfig, CDevicePacket::kOffConfigCode, kCodeNetworkConfig,
                                       aucPayload, kNetworkConfigSize);
    std::memset(aucPayload, 0, sizeof aucPayload);
    return bSent;
}

bool CDeviceManager::WriteNetworkFlag(CDevice *pDevice, bool bOn)
{
    // The flag travels as a text digit, like the byte at kOffOne.
    const unsigned char ucFlag = bOn ? '1' : '0';
    return SendWithPayload(pDevice, kGroupConfig, CDevicePacket::kOffConfigCode, kCodeNetworkFlag, &ucFlag, 1);
}
