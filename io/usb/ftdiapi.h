#pragma once

#include <QByteArray>
#include <QtGlobal>

// Our own small driver layer for the USB-serial bridge of the DMX interfaces.
// The device manager talks only to this interface; one backend drives real
// chips through libftdi1, another (in the tests) simulates whole interfaces.
// Every operation returns a status: kFtdiOk (0) on success, another value on
// failure. Out-parameters are left untouched when the call fails.

// Opaque id of an opened device; 0 is never a valid handle.
using FtdiHandle = quintptr;

enum EFtdiStatus : int
{
    kFtdiOk = 0,
    kFtdiBadHandle = 1,   // unknown or already closed handle
    kFtdiNotFound = 2,    // no such device (index, serial) or it is gone
    kFtdiIoError = 3,     // transfer failed
    kFtdiBadArgument = 4, // null out-pointer, negative count, bad text
    kFtdiFailed = 5       // anything else the backend cannot do
};

enum EFtdiPurge : int
{
    kFtdiPurgeRx = 1,
    kFtdiPurgeTx = 2
};

// One row of the device-info list, texts zero-terminated within their size.
struct SFtdiDeviceInfo
{
    quint32 nFlags = 0; // bit 0: opened by this process
    quint32 nType = 0;
    quint32 nId = 0; // vendor id << 16 | product id
    quint32 nLocId = 0;
    char szSerial[16] = {};
    char szDescription[64] = {};
    FtdiHandle hHandle = 0;
};

class IFtdiApi
{
public:
    virtual ~IFtdiApi() = default;

    // Selects the vendor and product id that listing and opening look for.
    virtual int SetVidPid(quint32 nVid, quint32 nPid) = 0;
    // Number of devices of the selected product id.
    virtual int ListDevices(int *pnCount) = 0;
    // Opens the n-th device of the selected product id.
    virtual int OpenByIndex(int nIndex, FtdiHandle *phHandle) = 0;
    // Opens the device of the selected product id with this serial text.
    virtual int OpenBySerial(const QByteArray &sSerial, FtdiHandle *phHandle) = 0;
    virtual int SetTimeouts(FtdiHandle hHandle, int nReadMs, int nWriteMs) = 0;
    virtual int SetUsbParameters(FtdiHandle hHandle, int nInSize, int nOutSize) = 0;
    // nMask: kFtdiPurgeRx and/or kFtdiPurgeTx.
    virtual int Purge(FtdiHandle hHandle, int nMask) = 0;
    virtual int Write(FtdiHandle hHandle, const quint8 *pData, int nCount, int *pnWritten) = 0;
    // Number of received bytes waiting to be read.
    virtual int GetQueueStatus(FtdiHandle hHandle, int *pnCount) = 0;
    // Up to nCount bytes, waiting at most the read time-out.
    virtual int Read(FtdiHandle hHandle, quint8 *pData, int nCount, int *pnRead) = 0;
    // Builds the list that GetDeviceInfoDetail reads; gives its length.
    virtual int CreateDeviceInfoList(int *pnCount) = 0;
    virtual int GetDeviceInfoDetail(int nIndex, SFtdiDeviceInfo *pInfo) = 0;
    virtual int Close(FtdiHandle hHandle) = 0;
};
