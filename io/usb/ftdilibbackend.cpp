/*
 * Drives USB-serial chips through libftdi1 and hands out small numeric handles in place of libftdi
 * contexts. Opening a chip creates a context, which Adopt files under a new handle; later calls on
 * the device look that handle up and answer kFtdiBadHandle once it is gone. Listing works with
 * contexts that live for one call, so it leaves the open ones alone. SetVidPid has to come first,
 * because listing and opening search for the stored ids. Received bytes come in through ReadSome,
 * either into a device's look-ahead buffer or straight to the caller of Read.
 */
#include "io/usb/ftdilibbackend.h"

#include <cstring>

#include <libusb.h>
#include <ftdi.h>

#include "io/ioclock.h"

namespace {

// libftdi's own default when nobody set a time-out.
constexpr int kDefaultTimeoutMs = 5000;
// The look-ahead buffer never grows past this; a device that floods us
// simply waits in the chip until it is read.
constexpr int kPendingCap = 4096;
// libftdi throws away what a bulk read had already received when the read
// times out, so no read may time out while the chip is still sending. The
// chip answers every read within its latency timer (16 ms by default) even
// when it has nothing, so a read given longer than that never times out
// with bytes in flight; a status poll then costs at most one latency period.
constexpr int kMinTransferMs = 50;
// A shorter value would change nothing, since ReadSome raises it to kMinTransferMs.
constexpr int kStatusPollMs = kMinTransferMs;

ftdi_context *Ctx(void *p)
{
    return static_cast<ftdi_context *>(p);
}

// libftdi reports a read time-out as the libusb error; for us it just
// means "nothing arrived".
int ReadSome(ftdi_context *pCtx, quint8 *pData, int nCount, int nTimeoutMs)
{
    const int nSaved = pCtx->usb_read_timeout;
    // With 3 ms left the transfer still gets 50, so a read can end somewhat after the caller's
    // deadline. The context's own value is put back afterwards.
    pCtx->usb_read_timeout = qMax(nTimeoutMs, kMinTransferMs);
    int nRet = ftdi_read_data(pCtx, pData, nCount);
    pCtx->usb_read_timeout = nSaved;
    if (nRet == LIBUSB_ERROR_TIMEOUT)
        return 0;
    return nRet;
}

// Zeroes the whole field and copies at most nSize - 1 characters, so the text always ends in a
// zero: a 64-byte field keeps 63 characters.
void CopyText(char *pDst, int nSize, const char *pSrc)
{
    std::memset(pDst, 0, nSize);
    std::strncpy(pDst, pSrc, nSize - 1);
}

// The description and serial texts of a chip (either buffer may be null),
// read through a context of their own; false when they could not be read.
bool ReadStrings(libusb_device *pDev, char *pDesc, int nDescSize, char *pSerial, int nSerialSize)
{
    ftdi_context *pTmp = ftdi_new();
    if (!pTmp)
        return false;
    // libftdi closes the context's device once it has read the strings, so passing the context of
    // an open chip here would cut that chip off.
    const bool bRead = ftdi_usb_get_strings(pTmp, pDev, nullptr, 0, pDesc, nDescSize, pSerial, nSerialSize) == 0;
    ftdi_free(pTmp);
    return bRead;
}

// Empty when the texts cannot be read; CreateDeviceInfoList never matches an open device whose
// serial is empty.
QByteArray SerialOf(libusb_device *pDev)
{
    QByteArray baSerial;
    char szSerial[64] = {};
    if (ReadStrings(pDev, nullptr, 0, szSerial, sizeof szSerial))
        baSerial = QByteArray(szSerial);
    return baSerial;
}

// A new context and the list of the chips with the given ids (their count
// in *pnFound when asked). On kFtdiOk the caller frees both; on an error
// nothing is left to free.
int FindAll(quint32 nVid, quint32 nPid, ftdi_context **ppCtx, ftdi_device_list **ppList, int *pnFound)
{
    ftdi_context *pCtx = ftdi_new();
    if (!pCtx)
        return kFtdiFailed;
    ftdi_device_list *pList = nullptr;
    const int nFound = ftdi_usb_find_all(pCtx, &pList, int(nVid), int(nPid));
    if (nFound < 0) {
        // The list goes before the context, because its entries hold references to devices of that
        // context's libusb session.
        ftdi_list_free(&pList);
        ftdi_free(pCtx);
        return kFtdiIoError;
    }
    *ppCtx = pCtx;
    *ppList = pList;
    if (pnFound)
        *pnFound = nFound;
    return kFtdiOk;
}

} // namespace

CFtdiLibBackend::CFtdiLibBackend(IIoClock &clock)
    : m_clock(clock)
{}

CFtdiLibBackend::~CFtdiLibBackend()
{
    for (auto &entry : m_devices) {
        ftdi_usb_close(Ctx(entry.second.pContext));
        ftdi_free(Ctx(entry.second.pContext));
    }
}

// The colon separates the fields of the device string, so a serial containing one would shift
// them. Bytes above 0x7F fail whether char is signed (negative, below the space) or unsigned
// (above '~').
bool CFtdiLibBackend::IsUsableSerial(const QByteArray &sSerial)
{
    if (sSerial.isEmpty() || sSerial.size() > 16)
        return false;
    for (char c : sSerial) {
        if (c <= ' ' || c > '~' || c == ':')
            return false;
    }
    return true;
}

CFtdiLibBackend::SOpenDevice *CFtdiLibBackend::Find(FtdiHandle hHandle)
{
    auto it = m_devices.find(hHandle);
    return it == m_devices.end() ? nullptr : &it->second;
}

// Takes ownership of the context, which Close or the destructor frees. Handles count up from 1 and
// are not reused, so a stale handle cannot reach a device opened later.
FtdiHandle CFtdiLibBackend::Adopt(void *pContext, const QByteArray &baSerial)
{
    const FtdiHandle hHandle = m_hNext++;
    SOpenDevice &dev = m_devices[hHandle];
    dev.pContext = pContext;
    dev.baSerial = baSerial;
    dev.baPending.reserve(kPendingCap);
    dev.nReadMs = kDefaultTimeoutMs;
    dev.nWriteMs = kDefaultTimeoutMs;
    return hHandle;
}

int CFtdiLibBackend::SetVidPid(quint32 nVid, quint32 nPid)
{
    // USB ids are 16 bits wide. A refused pair leaves the earlier one in force, and devices
    // already open are not affected by a change.
    if (nVid > 0xFFFF || nPid > 0xFFFF)
        return kFtdiBadArgument;
    m_nVid = nVid;
    m_nPid = nPid;
    return kFtdiOk;
}

int CFtdiLibBackend::ListDevices(int *pnCount)
{
    if (!pnCount)
        return kFtdiBadArgument;
    ftdi_context *pCtx = nullptr;
    ftdi_device_list *pList = nullptr;
    int nFound = 0;
    const int nRet = FindAll(m_nVid, m_nPid, &pCtx, &pList, &nFound);
    if (nRet != kFtdiOk)
        return nRet;
    ftdi_list_free(&pList);
    ftdi_free(pCtx);
    *pnCount = nFound;
    return kFtdiOk;
}

int CFtdiLibBackend::OpenByIndex(int nIndex, FtdiHandle *phHandle)
{
    if (!phHandle || nIndex < 0)
        return kFtdiBadArgument;
    ftdi_context *pCtx = ftdi_new();
    if (!pCtx)
        return kFtdiFailed;
    // With no description or serial given, the index counts every chip that has the selected ids.
    if (ftdi_usb_open_desc_index(pCtx, int(m_nVid), int(m_nPid), nullptr, nullptr, unsigned(nIndex)) < 0) {
        ftdi_free(pCtx);
        return kFtdiNotFound;
    }
    const QByteArray baSerial = SerialOf(libusb_get_device(pCtx->usb_dev));
    *phHandle = Adopt(pCtx, baSerial);
    return kFtdiOk;
}

int CFtdiLibBackend::OpenBySerial(const QByteArray &sSerial, FtdiHandle *phHandle)
{
    // The serial text comes from the device itself; it only ever becomes
    // part of libftdi's device string when it cannot change its meaning.
    if (!phHandle || !IsUsableSerial(sSerial))
        return kFtdiBadArgument;
    ftdi_context *pCtx = ftdi_new();
    if (!pCtx)
        return kFtdiFailed;
    // Ids are padded to four hex digits: vendor 0x403, product 0x12 and serial AB12 give
    // "s:0x0403:0x0012:AB12".
    const QByteArray baDesc = QByteArray("s:0x") + QByteArray::number(m_nVid, 16).rightJustified(4, '0') + ":0x" +
                              QByteArray::number(m_nPid, 16).rightJustified(4, '0') + ':' + sSerial;
    if (ftdi_usb_open_string(pCtx, baDesc.constData()) < 0) {
        ftdi_free(pCtx);
        return kFtdiNotFound;
    }
    *phHandle = Adopt(pCtx, sSerial);
    return kFtdiOk;
}

int CFtdiLibBackend::SetTimeouts(FtdiHandle hHandle, int nReadMs, int nWriteMs)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    // Zero is refused because libusb takes a time-out of 0 as waiting without limit.
    if (nReadMs <= 0 || nWriteMs <= 0)
        return kFtdiBadArgument;
    // Read uses this as the limit for the whole call, while the context's value applies to single
    // transfers.
    pDev->nReadMs = nReadMs;
    pDev->nWriteMs = nWriteMs;
    Ctx(pDev->pContext)->usb_read_timeout = nReadMs;
    Ctx(pDev->pContext)->usb_write_timeout = nWriteMs;
    return kFtdiOk;
}

int CFtdiLibBackend::SetUsbParameters(FtdiHandle hHandle, int nInSize, int nOutSize)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    if (nInSize <= 0 || nOutSize <= 0)
        return kFtdiBadArgument;
    if (ftdi_read_data_set_chunksize(Ctx(pDev->pContext), unsigned(nInSize)) < 0 ||
        ftdi_write_data_set_chunksize(Ctx(pDev->pContext), unsigned(nOutSize)) < 0)
        return kFtdiIoError;
    return kFtdiOk;
}

int CFtdiLibBackend::Purge(FtdiHandle hHandle, int nMask)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    ftdi_context *pCtx = Ctx(pDev->pContext);
    int nRet = 0;
    // A mask with neither bit set sends nothing to the chip and still returns kFtdiOk.
    if ((nMask & kFtdiPurgeRx) && (nMask & kFtdiPurgeTx))
        nRet = ftdi_tcioflush(pCtx);
    else if (nMask & kFtdiPurgeRx)
        nRet = ftdi_tciflush(pCtx);
    else if (nMask & kFtdiPurgeTx)
        nRet = ftdi_tcoflush(pCtx);
    // Bytes already read ahead are out of the chip's reach; left here, the next Read would hand
    // them out as fresh. They go even when the chip's own flush failed.
    if (nMask & kFtdiPurgeRx)
        pDev->baPending.clear();
    return nRet < 0 ? kFtdiIoError : kFtdiOk;
}

int CFtdiLibBackend::Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    if (!pnWritten || nCount < 0 || (!pData && nCount > 0))
        return kFtdiBadArgument;
    // kFtdiOk does not promise that everything went out: the caller has to compare *pnWritten with
    // nCount, as CUsbLink::WriteUsbPacket does.
    const int nRet = ftdi_write_data(Ctx(pDev->pContext), pData, nCount);
    if (nRet < 0)
        return kFtdiIoError;
    *pnWritten = nRet;
    return kFtdiOk;
}

// Appends what the chip has to the look-ahead buffer and returns the number of new bytes, or a
// negative libftdi error. A full buffer returns 0 without touching the chip, so GetQueueStatus
// then simply reports 4096.
int CFtdiLibBackend::PullPending(SOpenDevice &dev, int nTimeoutMs, int nMax)
{
    const int nOld = int(dev.baPending.size());
    // With 4000 bytes held and nMax at 4096, only 96 more are asked for.
    const int nRoom = qMin(nMax, kPendingCap - nOld);
    if (nRoom <= 0)
        return 0;
    dev.baPending.resize(nOld + nRoom);
    const int nRet =
        ReadSome(Ctx(dev.pContext), reinterpret_cast<quint8 *>(dev.baPending.data()) + nOld, nRoom, nTimeoutMs);
    // Trims the unused part of the growth. On an error the new part shrinks to nothing and the
    // older bytes stay readable.
    dev.baPending.resize(nOld + qMax(nRet, 0));
    return nRet;
}

int CFtdiLibBackend::GetQueueStatus(FtdiHandle hHandle, int *pnCount)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    if (!pnCount)
        return kFtdiBadArgument;
    // This can block for about one transfer time-out. The count reported below includes bytes left
    // over from earlier polls.
    if (PullPending(*pDev, kStatusPollMs, kPendingCap) < 0)
        return kFtdiIoError;
    *pnCount = int(pDev->baPending.size());
    return kFtdiOk;
}

int CFtdiLibBackend::Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead)
{
    SOpenDevice *pDev = Find(hHandle);
    if (!pDev)
        return kFtdiBadHandle;
    if (!pnRead || nCount < 0 || (!pData && nCount > 0))
        return kFtdiBadArgument;

    // Buffered bytes are older than those in the chip, so they go first: with 10 wanted and 4
    // buffered, 4 are copied and 6 are left for the loop. A request no larger than the last
    // GetQueueStatus count is met here without a USB transfer.
    int nGot = qMin(nCount, int(pDev->baPending.size()));
    if (nGot > 0) {
        std::memcpy(pData, pDev->baPending.constData(), size_t(nGot));
        pDev->baPending.remove(0, nGot);
    }
    const qint64 nStart = m_clock.ElapsedMs();
    while (nGot < nCount) {
        // The remaining time is worked out anew each round, so a slow trickle of bytes cannot
        // stretch the wait. Running out of time is no error: the caller gets kFtdiOk and a smaller
        // count.
        const int nLeft = int(pDev->nReadMs - (m_clock.ElapsedMs() - nStart));
        if (nLeft <= 0)
            break;
        const int nRet = ReadSome(Ctx(pDev->pContext), pData + nGot, nCount - nGot, nLeft);
        if (nRet < 0)
            return kFtdiIoError;
        nGot += nRet;
    }
    *pnRead = nGot;
    return kFtdiOk;
}

int CFtdiLibBackend::CreateDeviceInfoList(int *pnCount)
{
    if (!pnCount)
        return kFtdiBadArgument;
    ftdi_context *pCtx = nullptr;
    ftdi_device_list *pList = nullptr;
    const int nRet = FindAll(m_nVid, m_nPid, &pCtx, &pList, nullptr);
    if (nRet != kFtdiOk)
        return nRet;
    // Cleared only after the search succeeded, so a failed call keeps the previous list.
    m_infoList.clear();
    for (ftdi_device_list *p = pList; p; p = p->next) {
        SFtdiDeviceInfo info;
        libusb_device_descriptor desc;
        if (libusb_get_device_descriptor(p->dev, &desc) == 0) {
            info.nType = desc.bcdDevice;
            info.nId = (quint32(desc.idVendor) << 16) | desc.idProduct;
        }
        // Bus number in the high part, device address in the low byte: bus 1, address 5 gives
        // 0x105.
        info.nLocId = (quint32(libusb_get_bus_number(p->dev)) << 8) | libusb_get_device_address(p->dev);
        char szDesc[128] = {};
        char szSerial[64] = {};
        // A chip whose texts cannot be read still gets a row, with empty texts, so the list stays
        // as long as the number of chips found.
        if (!ReadStrings(p->dev, szDesc, sizeof szDesc, szSerial, sizeof szSerial)) {
            szDesc[0] = 0;
            szSerial[0] = 0;
        }
        CopyText(info.szSerial, sizeof info.szSerial, szSerial);
        CopyText(info.szDescription, sizeof info.szDescription, szDesc);
        for (const auto &entry : m_devices) {
            // The chips found belong to another libusb session than the open ones, so the serial
            // text links the two. It is compared uncut, since the row's field holds only 15
            // characters. CUsbLink finds its own row by the handle set here.
            if (!entry.second.baSerial.isEmpty() && entry.second.baSerial == QByteArray(szSerial)) {
                info.nFlags |= 1;
                info.hHandle = entry.first;
                break;
            }
        }
        m_infoList.append(info);
    }
    // The loop reads p->dev, so the list may go only now.
    ftdi_list_free(&pList);
    ftdi_free(pCtx);
    *pnCount = int(m_infoList.size());
    return kFtdiOk;
}

int CFtdiLibBackend::GetDeviceInfoDetail(int nIndex, SFtdiDeviceInfo *pInfo)
{
    // Rows come from the last CreateDeviceInfoList; chips plugged in or removed since then do not
    // show.
    if (!pInfo || nIndex < 0 || nIndex >= m_infoList.size())
        return kFtdiBadArgument;
    *pInfo = m_infoList.at(nIndex);
    return kFtdiOk;
}

int CFtdiLibBackend::Close(FtdiHandle hHandle)
{
    auto it = m_devices.find(hHandle);
    if (it == m_devices.end())
        return kFtdiBadHandle;
    // The result is kept until the end because the context and the record go even when closing
    // fails. A second Close with the same handle gives kFtdiBadHandle.
    const int nRet = ftdi_usb_close(Ctx(it->second.pContext));
    ftdi_free(Ctx(it->second.pContext));
    m_devices.erase(it);
    return nRet < 0 ? kFtdiIoError : kFtdiOk;
}
