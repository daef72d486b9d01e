/*
 * Builds the whole capture in memory, a file header and then one record per packet, and writes it
 * in one go. The capture's own fields are little-endian and the network headers big-endian, hence
 * the two sets of helpers. The file is opened only after all packets are built, so an oversized
 * one leaves an existing file untouched.
 */
#include "artnetpcapwriter.h"

#include <QFile>

namespace {
void PutLe32(QByteArray &out, quint32 n)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((n >> (8 * i)) & 0xFF));
}

void PutLe16(QByteArray &out, quint16 n)
{
    out.append(char(n & 0xFF)).append(char(n >> 8));
}

void PutBe16(QByteArray &out, quint16 n)
{
    out.append(char(n >> 8)).append(char(n & 0xFF));
}

void PutBe32(QByteArray &out, quint32 n)
{
    PutBe16(out, quint16(n >> 16));
    PutBe16(out, quint16(n & 0xFFFF));
}

// Ones' complement sum over 16-bit words, for a header of even length.
quint16 Ipv4Checksum(const QByteArray &header)
{
    quint32 nSum = 0;
    for (int i = 0; i + 1 < header.size(); i += 2)
        nSum += (quint8(header.at(i)) << 8) | quint8(header.at(i + 1));
    // One fold can carry again: 0x2FFFE becomes 0x10000, then 1.
    while (nSum >> 16)
        nSum = (nSum & 0xFFFF) + (nSum >> 16);
    return quint16(~nSum);
}
} // namespace

bool CArtNetPcapWriter::Write(const QString &strPath, const QList<SPacket> &packets)
{
    QByteArray out;
    PutLe32(out, 0xA1B2C3D4); // magic, microsecond stamps
    PutLe16(out, 2);
    PutLe16(out, 4);
    PutLe32(out, 0);     // time zone
    PutLe32(out, 0);     // accuracy
    PutLe32(out, 65535); // snap length
    PutLe32(out, 101);   // LINKTYPE_RAW: each record starts with the IP header

    quint32 nSecond = 1;
    quint16 nId = 1;
    for (const SPacket &packet : packets) {
        const int nUdpLength = 8 + int(packet.payload.size());
        const int nIpLength = 20 + nUdpLength;
        // The IP length field has 16 bits, so a payload can hold at most 65535 - 28 = 65507 bytes.
        if (nIpLength > 65535)
            return false;

        QByteArray ip;
        ip.append(char(0x45)).append(char(0x00));
        PutBe16(ip, quint16(nIpLength));
        PutBe16(ip, nId++);
        PutBe16(ip, 0x4000);                  // don't fragment
        ip.append(char(64)).append(char(17)); // TTL, UDP
        // The checksum field must be zero while the sum is taken; bytes 10 and 11 are filled in
        // afterwards.
        PutBe16(ip, 0);
        PutBe32(ip, packet.source.toIPv4Address());
        PutBe32(ip, packet.destination.toIPv4Address());
        const quint16 nSum = Ipv4Checksum(ip);
        ip[10] = char(nSum >> 8);
        ip[11] = char(nSum & 0xFF);

        QByteArray udp;
        PutBe16(udp, packet.nSourcePort);
        PutBe16(udp, packet.nDestinationPort);
        PutBe16(udp, quint16(nUdpLength));
        PutBe16(udp, 0); // no checksum, allowed over IPv4

        // Stamps count up one second per packet from 1, so the same packets give the same file.
        PutLe32(out, nSecond++);
        PutLe32(out, 0);
        PutLe32(out, quint32(nIpLength));
        PutLe32(out, quint32(nIpLength));
        out += ip + udp + packet.payload;
    }

    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(out) == out.size();
}
