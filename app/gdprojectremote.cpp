// The main window's side of the remote control: starting and stopping the
// server, the show's state for registering clients, and the clients'
// messages applied to the output and the live board.
#include "app/gdproject.h"

#include <QAction>
#include <algorithm>

#include "app/appenvironment.h"
#include "widgets/iprompts.h"
#include "io/remote/spserver.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "protocol/spmessagetype.h"

namespace {

// Every scene or program of the list that the live board can play, with its
// 1-based position in the list, so the numbers keep the gaps.
template <class IsPlaying> QList<SpSceneEntry> LiveEntries(const QList<CScene *> &records, IsPlaying isPlaying)
{
    QList<SpSceneEntry> entries;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const CScene *pRecord = records.at(i);
        if (!pRecord || !pRecord->LiveEnabled() || !pRecord->CanPlay())
            continue;
        SpSceneEntry entry;
        entry.baName = pRecord->strName.toUtf8();
        entry.nId = int(i) + 1;
        entry.nLoop = pRecord->Loops();
        entry.bPlaying = isPlaying(pRecord);
        entries.append(entry);
    }
    return entries;
}

} // namespace

CSPServer *GDProject::RemoteServer()
{
    return m_bServerRunning ? m_pServer : nullptr;
}

void GDProject::OnSmartPhoneServer()
{
    if (m_bServerRunning)
        StopSmartPhoneServer();
    else
        StartSmartPhoneServer();
}

void GDProject::StartSmartPhoneServer()
{
    if (m_bServerRunning)
        return;
    const CDeviceIoConfig &config = m_environment.deviceIoConfig;
    if (!m_pServer) {
        m_pServer = new CSPServer(this, config.RemoteClientPort());
        connect(m_pServer, &CSPServer::spserverinit, this, &GDProject::OnSmartPhoneMessageInit);
        connect(m_pServer, &CSPServer::spservermessage, this, &GDProject::OnSmartPhoneMessageReceived);
        connect(m_pServer, &CSPServer::spserverclose, this, &GDProject::OnSmartPhoneConnexionClose);
    }
    if (!m_pServer->IsOpen()) {
        const bool bOnAddress = m_settings.bSelectNIServer;
        QString strAddress;
        if (bOnAddress) {
            strAddress = NetworkInterfaceChoice();
            if (strAddress.isEmpty())
                return;
        } else {
            strAddress = m_deviceManager.GetLocalIp(false);
        }
        if (!m_pServer->Start(strAddress, bOnAddress, config.RemoteServerPort())) {
            CloseSplash();
            Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                               GetTradString(kTextCannotConnectInterface), QMessageBox::Ok, QMessageBox::NoButton);
            return;
        }
    }
    m_bServerRunning = true;
    SetServerActionText(kTextStopPhoneServer);
}

void GDProject::StopSmartPhoneServer()
{
    if (!m_bServerRunning)
        return;
    // Stop() tells OnSmartPhoneConnexionClose, which takes the overrides
    // away while the server still exists.
    m_pServer->Stop();
    // The live board keeps the pointer it got on entry, and tells the
    // server about the scenes it stops while it closes.
    if (ILiveWnd *pLive = LiveWnd())
        pLive->SetServer(nullptr);
    delete m_pServer;
    m_pServer = nullptr;
    m_bServerRunning = false;
    SetServerActionText(kTextStartPhoneServer);
}

void GDProject::SetServerActionText(int nText)
{
    if (!m_pSmartPhoneAct)
        return;
    m_pSmartPhoneAct->setText(GetTradString(nText));
    m_pSmartPhoneAct->setToolTip(GetTradString(nText));
}

void GDProject::OnSmartPhoneMessageInit(QString strIp)
{
    if (!m_pServer)
        return;
    CSPServer &server = *m_pServer;
    server.m_lstScenes = LiveEntries(m_show.scenes, [this](const CScene *p) { return m_show.IsRecordPlaying(p); });
    server.m_lstPrograms =
        LiveEntries(m_show.programs, [this](const CScene *p) { return m_show.FindProgramPlayer(p) != nullptr; });

    const CLiveControl &live = m_show.liveControl;
    server.m_bRgbw = m_show.HasWhiteFixture();
    server.m_bColorOverride = live.bColorOverride;
    server.m_nRed = live.ucOverrideR;
    server.m_nGreen = live.ucOverrideG;
    server.m_nBlue = live.ucOverrideB;
    server.m_nWhite = live.ucOverrideW;
    server.m_bBlackout = live.bBlack;
    server.m_bWhite = live.bFull;
    server.m_bHold = m_show.IsPaused();
    server.m_nDim = live.nLevelMaster;
    server.m_nSpeed = live.nSpeedMaster;
    server.SendFullState(strIp);
}

void GDProject::OnSmartPhoneMessageReceived(int type)
{
    if (!m_pServer)
        return;
    switch (type) {
    case SpScene:
    case SpProgram:
    case SpColor:
    case SpCommands:
        if (m_bLiveMode) {
            if (ILiveWnd *pLive = LiveWnd())
                pLive->OnRemoteMessage(type);
        } else {
            AnswerIgnoredLiveMessage(type);
        }
        break;
    case SpChannel:
        // Copied now: the next message overwrites the server's fields.
        ApplyRemoteChannel(m_pServer->m_nChannelUniverse, m_pServer->m_nChannel, m_pServer->m_nLevel,
                           m_pServer->m_bChannelHold);
        break;
    case SpUniverse:
        ApplyRemoteUniverse(m_pServer->m_nCurrentUniverse);
        break;
    default:
        break;
    }
}

void GDProject::AnswerIgnoredLiveMessage(int nType)
{
    // The press went to every client (the server forwards it), and each
    // shows it until told otherwise: all of them get the real state back.
    CSPServer &server = *m_pServer;
    const CLiveControl &live = m_show.liveControl;
    switch (nType) {
    case SpScene: {
        const int nId = server.m_nSceneId;
        const CScene *pScene = nId >= 1 && nId <= m_show.scenes.size() ? m_show.scenes.at(nId - 1) : nullptr;
        server.SendScene(nId, pScene && m_show.IsRecordPlaying(pScene));
        break;
    }
    case SpProgram: {
        const int nId = server.m_nProgramId;
        const CScene *pProgram = nId >= 1 && nId <= m_show.programs.size() ? m_show.programs.at(nId - 1) : nullptr;
        server.SendProgram(nId, pProgram && m_show.FindProgramPlayer(pProgram) != nullptr);
        break;
    }
    case SpColor:
        server.SendColor(live.ucOverrideR, live.ucOverrideG, live.ucOverrideB, live.ucOverrideW,
                         m_show.HasWhiteFixture(), live.bColorOverride);
        break;
    case SpCommands:
        server.SendCommands(live.bBlack, live.bFull, false, m_show.IsPaused(), live.nLevelMaster, live.nSpeedMaster);
        break;
    default:
        break;
    }
}

void GDProject::TellClientsLiveEnds()
{
    CSPServer *pServer = RemoteServer();
    if (!pServer)
        return;
    // Leaving the live board stops every scene and program; the board tells
    // the clients about its switches, the playback stops are told here.
    const auto isScenePlaying = [this](const CScene *p) { return m_show.IsRecordPlaying(p); };
    const auto isProgramPlaying = [this](const CScene *p) { return m_show.FindProgramPlayer(p) != nullptr; };
    for (const SpSceneEntry &entry : LiveEntries(m_show.scenes, isScenePlaying)) {
        if (entry.bPlaying)
            pServer->SendScene(entry.nId, false);
    }
    for (const SpSceneEntry &entry : LiveEntries(m_show.programs, isProgramPlaying)) {
        if (entry.bPlaying)
            pServer->SendProgram(entry.nId, false);
    }
}

void GDProject::ApplyRemoteChannel(int nUniverse, int nChannel, int nLevel, bool bHold)
{
    if (!m_pServer)
        return;
    if (nUniverse < 0 || nUniverse >= m_show.nUniverses || nChannel < 0 || nChannel >= SpChannelRow::kChannels)
        return;
    // The server keeps the level as it came; 256 must not become 0.
    const auto ucLevel = static_cast<unsigned char>(std::clamp(nLevel, 0, 255));
    m_show.SetChannelOverride(nUniverse, nChannel, ucLevel, bHold);
}

void GDProject::ApplyRemoteUniverse(int nUniverse)
{
    if (!m_pServer)
        return;
    if (nUniverse < 0 || nUniverse >= m_show.nUniverses || nUniverse >= m_pServer->m_lstRows.size())
        return;
    SpChannelRow &row = m_pServer->m_lstRows[nUniverse];
    for (int c = 0; c < SpChannelRow::kChannels; ++c) {
        const auto n = size_t(c);
        if (!row.aSet[n])
            continue;
        m_show.SetChannelOverride(nUniverse, c, row.aLevel[n], row.aHold[n] != 0);
        row.aSet[n] = 0;
    }
}

void GDProject::OnSmartPhoneConnexionClose()
{
    if (!m_pServer)
        return;
    m_show.ClearChannelOverrides();
}

void GDProject::ShowIP()
{
    Prompts()->Message(this, QMessageBox::Information, QStringLiteral("IP"), GetLocalIpText(), QMessageBox::Ok,
                       QMessageBox::NoButton);
}
