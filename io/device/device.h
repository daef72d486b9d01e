#pragma once

#include <QByteArray>
#include <QString>

class CSaConfig;

// One connected DMX interface: a plain record made and owned by
// CDeviceManager (tests build records of link kind 2 directly). The USB form
// and the network form are the same record; each link uses its own fields.
class CDevice
{
public:
    enum LinkKind
    {
        LinkUsb = 0,
        LinkNetwork = 1,
        LinkNone = 2
    };
    enum Direction
    {
        DirectionOff = 0,
        DirectionInput = 1,
        DirectionOutput = 2
    };

    explicit CDevice(int nLinkKind);
    ~CDevice();

    CDevice(const CDevice &) = delete;
    CDevice &operator=(const CDevice &) = delete;

    // USB: state counter 0 or more; network: connected; link kind 2: never.
    bool IsOpen() const;
    // 255 for class 2, 64 for a stand-alone capable class 1, else 0.
    int GetSaMaxScenes() const;

    // ---- common part ----
    int nLinkKind;
    int nClass = 0;           // 1 DMX interface, 2 stand-alone unit; 0 until identified
    bool bPort2 = false;      // a second DMX port is present
    bool bStandAlone = false; // can hold a show in its memory
    bool bInputReply = false; // answers DMX frames with its three input bytes
    int nSerial = -1;         // second sort key
    int nUniverse1 = -1;      // show universe sent to port 1, -1 none
    int nUniverse2 = -1;
    unsigned char ucMode = 0; // port mode reported by the interface
    QString strProductCode;   // first sort key
    QString strModel;
    QString strName; // shown in device lists
    int nDirection1 = DirectionOff;
    int nDirection2 = DirectionOff;
    CSaConfig *pSaConfig = nullptr; // owned; none until StartDevice

    // ---- USB form ----
    int nFtdiIndex = -1;
    int nState = -1; // >= 0 open (consecutive write errors), < 0 closed
    bool bNotResponding = false;
    void *pUsbHandle = nullptr; // the USB layer's handle, opaque here
    int nProductId = 0;         // 0x9320 or 0x9321
    quint32 nFtdiType = 0;
    quint32 nFtdiId = 0;
    quint32 nLocationId = 0;
    QByteArray baSerialText;  // as the driver reports it (at most 16 bytes)
    QByteArray baDescription; // as the driver reports it (at most 64 bytes)

    // ---- network form ----
    bool bConnected = false;
    QString strIp;

    // ---- our own ----
    // The firmware version this device last reported, a.b.c.d; decisions
    // about this device use it, never the manager's "last read" version.
    unsigned char aucFirmware[4] = {0, 0, 0, 0};
    bool bFirmwareKnown = false;
    // Set when a command dropped the device from the lists. The record stays
    // alive (callers may still hold it) until the manager purges it; every
    // send to it gives "not sent".
    bool bRemoved = false;
};
