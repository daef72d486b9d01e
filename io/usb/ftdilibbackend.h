#pragma once

#include <QByteArray>
#include <QList>
#include <map>

#include "io/usb/ftdiapi.h"

class IIoClock;

// The driver layer over libftdi1 for real interfaces. libftdi has no
// queue-status call, so received bytes are pulled with short reads into a
// buffer of our own: GetQueueStatus reports that buffer, Read serves it first.
// Only this class's .cpp sees ftdi.h (it defines macros such as NONE and ODD).
// The baud rate and line properties are never touched: the interfaces speak
// their packets over the bridge's defaults.
class CFtdiLibBackend : public IFtdiApi
{
public:
    explicit CFtdiLibBackend(IIoClock &clock);
    ~CFtdiLibBackend() override;

    CFtdiLibBackend(const CFtdiLibBackend &) = delete;
    CFtdiLibBackend &operator=(const CFtdiLibBackend &) = delete;

    int SetVidPid(quint32 nVid, quint32 nPid) override;
    int ListDevices(int *pnCount) override;
    int OpenByIndex(int nIndex, FtdiHandle *phHandle) override;
    int OpenBySerial(const QByteArray &sSerial, FtdiHandle *phHandle) override;
    int SetTimeouts(FtdiHandle hHandle, int nReadMs, int nWriteMs) override;
    int SetUsbParameters(FtdiHandle hHandle, int nInSize, int nOutSize) override;
    int Purge(FtdiHandle hHandle, int nMask) override;
    int Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten) override;
    int GetQueueStatus(FtdiHandle hHandle, int *pnCount) override;
    int Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead) override;
    int CreateDeviceInfoList(int *pnCount) override;
    int GetDeviceInfoDetail(int nIndex, SFtdiDeviceInfo *pInfo) override;
    int Close(FtdiHandle hHandle) override;

    // Whether a serial text may be put into libftdi's "s:vid:pid:serial"
    // device string: printable ASCII without ':' and at most 16 bytes.
    static bool IsUsableSerial(const QByteArray &sSerial);

private:
    struct SOpenDevice
    {
        void *pContext = nullptr; // struct ftdi_context*
        QByteArray baSerial;
        QByteArray baPending; // bytes read ahead by GetQueueStatus
        int nReadMs = 0;      // 0: libftdi's own default
        int nWriteMs = 0;
    };

    SOpenDevice *Find(FtdiHandle hHandle);
    FtdiHandle Adopt(void *pContext, const QByteArray &baSerial);
    int PullPending(SOpenDevice &dev, int nTimeoutMs, int nMax);

    IIoClock &m_clock;
    quint32 m_nVid = 0x0403;
    quint32 m_nPid = 0;
    FtdiHandle m_hNext = 1;
    std::map<FtdiHandle, SOpenDevice> m_devices;
    QList<SFtdiDeviceInfo> m_infoList;
};
