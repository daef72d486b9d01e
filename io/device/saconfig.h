#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

// The stand-alone configuration of one device: what the stand-alone mode
// writes into its memory header and what it learnt from it. Owned by its
// CDevice; made by CDeviceManager::StartDevice.
class CSaConfig
{
public:
    // bPort2: the device has a second DMX port (second-port value 1, else 0).
    // now: the time and date the record is made (taken from the I/O clock).
    CSaConfig(bool bPort2, const QTime &time, const QDate &date);

    int nMode = 0;       // 0 master, 1 slave
    int nPort2Value = 0; // the header's in/out configuration (0-2)
    int nUniverse1 = -1; // show universe of port 1, -1 none
    int nUniverse2 = -1;
    int nChannels1 = 0; // channel count of universe 1 (an entry of the class table)
    int nChannels2 = 0;
    bool b16BitPairs = true;
    bool bSummerTime = false;
    quint32 nMemorySize = 0;   // bytes, 0 until read
    quint32 nMemoryNeeded = 0; // bytes
    QTime time;
    QDate date;
};
