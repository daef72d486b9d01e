// Arbitrary datagrams from a few loopback senders through the ArtPollReply
// handler, without a socket. The input is a run of records: one byte picks
// the sender, two bytes (low first) give the datagram length, then the
// datagram. Several records let a known node be updated in place.
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "io/artnet/artnetmanager.h"
#include "io/artnet/artnetnode.h"
#include "io/artnet/artnetport.h"

namespace {
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        qInstallMessageHandler(Quiet);
        return true;
    }();
    (void)bQuiet;

    // Never opened: no socket exists, nothing is sent.
    CArtNetManager manager(nullptr, 0, 0, {QHostAddress(QHostAddress::LocalHost)});
    int nDatagrams = 0;
    std::size_t nAt = 0;
    while (nAt < nSize) {
        const int nSender = pData[nAt++] & 0x03;
        std::size_t nLength = nSize - nAt;
        if (nSize - nAt >= 2) {
            nLength = std::size_t(pData[nAt] | (pData[nAt + 1] << 8));
            nAt += 2;
        }
        nLength = qMin(nLength, nSize - nAt);
        const QByteArray datagram(reinterpret_cast<const char *>(pData + nAt), qsizetype(nLength));
        nAt += nLength;
        manager.ParseArtPollReply(datagram, QStringLiteral("127.0.0.%1").arg(1 + nSender));
        ++nDatagrams;
    }

    // One node per datagram at most, never more than 4 ports, each a
    // universe a sub-net and an output digit can name.
    if (manager.GetNodeCount() > nDatagrams)
        __builtin_trap();
    for (int i = 0; i < manager.GetNodeCount(); ++i) {
        const CArtNetNode *pNode = manager.GetNode(i);
        if (!pNode || pNode->GetPortCount() < 1 || pNode->GetPortCount() > 4 || pNode->GetBindIndex() < 0 ||
            pNode->GetBindIndex() > 255 || pNode->GetLongName().size() > 64 || pNode->GetSubNet().size() != 4)
            __builtin_trap();
        for (int k = 0; k < pNode->GetPortCount(); ++k) {
            const CArtNetPort *pPort = pNode->GetPort(k);
            if (!pPort || pPort->GetUniverse() < 0 || pPort->GetUniverse() > 255 || pPort->GetText().size() != 4)
                __builtin_trap();
        }
        for (int j = 0; j < i; ++j) {
            const CArtNetNode *pOther = manager.GetNode(j);
            if (pOther->GetIp() == pNode->GetIp() && pOther->GetBindIndex() == pNode->GetBindIndex())
                __builtin_trap();
        }
    }
    return 0;
}
