#pragma once

#include <QDateTime>

#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "io/ioclock.h"
#include "io/usb/ftdiapi.h"

// Frames never wait; only the close commands at the end spin, and each
// spin counts as a millisecond so they give up at once.
class CStillClock : public IIoClock
{
public:
    qint64 ElapsedMs() const override { return m_nNow; }
    void SleepMs(int nMs) override { m_nNow += nMs; }
    void Spin() override { ++m_nNow; }
    void ProcessEvents() override { ++m_nNow; }
    QDateTime CurrentDateTime() const override { return QDateTime(); }

private:
    qint64 m_nNow = 0;
};

// The driver as a byte counter: every handle is open and takes every write;
// nothing is listed, so nothing opens by itself.
class CCountingUsb : public IFtdiApi
{
public:
    long long nBytes = 0;
    int SetVidPid(quint32, quint32) override { return kFtdiOk; }
    int ListDevices(int *pn) override
    {
        *pn = 0;
        return kFtdiOk;
    }
    int OpenByIndex(int, FtdiHandle *) override { return kFtdiNotFound; }
    int OpenBySerial(const QByteArray &, FtdiHandle *) override { return kFtdiNotFound; }
    int SetTimeouts(FtdiHandle, int, int) override { return kFtdiOk; }
    int SetUsbParameters(FtdiHandle, int, int) override { return kFtdiOk; }
    int Purge(FtdiHandle, int) override { return kFtdiOk; }
    int Write(FtdiHandle, const quint8 *, int nCount, int *pnWritten) override
    {
        nBytes += nCount;
        *pnWritten = nCount;
        return kFtdiOk;
    }
    int GetQueueStatus(FtdiHandle, int *pn) override
    {
        *pn = 0;
        return kFtdiOk;
    }
    int Read(FtdiHandle, quint8 *, int, int *pn) override
    {
        *pn = 0;
        return kFtdiOk;
    }
    int CreateDeviceInfoList(int *pn) override
    {
        *pn = 0;
        return kFtdiOk;
    }
    int GetDeviceInfoDetail(int, SFtdiDeviceInfo *) override { return kFtdiBadArgument; }
    int Close(FtdiHandle) override { return kFtdiOk; }
};

// nCount open two-port interfaces as the USB link leaves them after their
// hello, interface i on universes 2i and 2i + 1, their handles fake numbers
// the counting driver takes.
inline void AddOpenUsbRecords(CDeviceManager &manager, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        auto *pDevice = new CDevice(CDevice::LinkUsb);
        pDevice->nState = 0;
        pDevice->pUsbHandle = reinterpret_cast<void *>(quintptr(i + 1));
        pDevice->nProductId = CDeviceManager::kUsbProductStandAlone;
        pDevice->bPort2 = true;
        pDevice->nDirection1 = CDevice::DirectionOutput;
        pDevice->nDirection2 = CDevice::DirectionOutput;
        pDevice->nUniverse1 = 2 * i;
        pDevice->nUniverse2 = 2 * i + 1;
        pDevice->strProductCode = QStringLiteral("GD");
        pDevice->nSerial = i;
        manager.AddDevice(pDevice);
    }
}
