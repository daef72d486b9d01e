// Arbitrary datagrams through Tabrino's message walk, connected and bound,
// with pages, prompts and a transport that only count what reaches them.
#include "remote/clientclock.h"
#include "remote/clientcore.h"
#include "remote/clientpages.h"
#include "remote/clientprompt.h"
#include "remote/clientsettings.h"
#include "remote/clienttransport.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

class CNullPages : public IClientPages
{
public:
    void SetItems(EList, const QList<CRemoteItem> &lstItems, const CClientSettings &) override
    {
        m_nItems += lstItems.size();
    }
    void SetItemState(EList, const CRemoteItem &) override {}
    void SetState(const CRemoteColor &, const CRemoteCommands &) override {}
    void SetChannel(const CRemoteChannel &) override {}
    void SetIp(const QString &strIp) override { m_strIp = strIp; }
    QString GetIp() const override { return m_strIp; }
    void RepaintConnection() override {}
    void ShowFirstPage() override {}
    int PopupChannel() const override { return 1; }
    int GridUniverse() const override { return 0; }

    qsizetype m_nItems = 0;
    QString m_strIp = QStringLiteral("127.0.0.255");
};

class CNullPrompt : public IClientPrompt
{
public:
    void Warning(const QString &, const QString &) override {}
    bool Text(const QString &, const QString &, QString &) override { return false; }
    QColor Color(const QColor &) override { return QColor(); }
    QAction *PopupMenu(QMenu &, const QPoint &) override { return nullptr; }
};

class CNullTransport : public IClientTransport
{
public:
    void SetReadyRead(std::function<void()>) override {}
    bool Bind(const QHostAddress &, quint16) override { return true; }
    bool Write(const QByteArray &, const QString &, quint16) override { return true; }
    void Abort() override {}
    bool ReadDatagram(QByteArray &, QString &) override { return false; }
};

class CStillClock : public IClientClock
{
public:
    qint64 ElapsedMs() const override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static int nArgc = 1;
    static char szName[] = "fuzz_tabrinomessage";
    static char *apArgv[] = {szName, nullptr};
    static QCoreApplication app(nArgc, apArgv);
    static CClientSettings settings(QStringLiteral("unused-Tabrino.ini"));
    static CNullPages pages;
    static CNullPrompt prompt;
    static CNullTransport transport;
    static CStillClock clock;
    static CClientCore *pCore = [] {
        // No interface list: the fuzzer never asks the system for one.
        CClientNetConfig config;
        config.fnInterfaces = [] { return QList<CClientInterface>(); };
        auto *p = new CClientCore(settings, pages, prompt, transport, clock, config);
        p->OnRefresh();
        // The request leaves: only a full state that answers one is read.
        p->OnTimer();
        return p;
    }();

    const QByteArray baDatagram(reinterpret_cast<const char *>(pData), static_cast<qsizetype>(nSize));
    pCore->ParseMessage(baDatagram, QStringLiteral("127.0.0.1"));
    // Every scene the lists hold came out of this one datagram, and the
    // lists never hold more entries than the datagram had bytes.
    if (pCore->Scenes().size() + pCore->Programs().size() > baDatagram.size())
        __builtin_trap();
    // Back to a broadcast target, so that the next full state may adopt.
    pages.m_strIp = QStringLiteral("127.0.0.255");
    pCore->OnRefresh();
    pCore->OnTimer();
    return 0;
}
