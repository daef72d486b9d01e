// Arbitrary datagrams from a registered client through the remote-control
// server's dispatcher, without a socket.
#include "io/remote/spserver.h"
#include "io/remote/sptransport.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

class CNullTransport : public CSpTransport
{
public:
    bool SendDatagram(const QByteArray &, const QString &, quint16) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static int nArgc = 1;
    static char szName[] = "fuzz_spdispatch";
    static char *apArgv[] = {szName, nullptr};
    static QCoreApplication app(nArgc, apArgv);
    static CNullTransport transport;
    static CSPServer *pServer = [] {
        auto *p = new CSPServer(nullptr, 8094);
        p->SetTransport(&transport);
        p->DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.2"));
        p->DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.3"));
        return p;
    }();

    const QByteArray baDatagram(reinterpret_cast<const char *>(pData), static_cast<qsizetype>(nSize));
    pServer->DispatchMessage(baDatagram, QStringLiteral("127.0.0.2"));
    // Rows stay within the 32 universes and the current one always names a row.
    const qsizetype nRows = pServer->m_lstRows.size();
    const int nCurrent = pServer->m_nCurrentUniverse;
    if (nRows > CSPServer::kMaxRows || nCurrent < -1 || nCurrent >= nRows ||
        pServer->Clients().size() > CSPServer::kMaxClients)
        __builtin_trap();
    // Stay registered whatever the input did, so content keeps being read.
    pServer->DispatchMessage("{\"typ\":6}", QStringLiteral("127.0.0.2"));
    return 0;
}
