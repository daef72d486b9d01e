#pragma once

#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "scriptedclientprompt.h"
#include "remote/clientnetconfig.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class Tabrino;

// One Tabrino window on loopback: bound to strClientIp at a port that was
// free a moment ago, talking to 127.0.0.1 at nDesktopPort, with its
// "Tabrino.ini" in a temporary folder, a scripted prompt and a fake clock.
// The fall-back pair is another free port and the same desktop port, so no
// test leaves loopback even when its clock runs past the state wait.
class CTabrinoRig
{
public:
    CTabrinoRig(const QString &strClientIp, quint16 nDesktopPort, quint16 nClientPort = 0);
    ~CTabrinoRig();

    // A UDP port of strIp that nothing holds right now.
    static quint16 FreePort(const QString &strIp);

    QString SettingsPath() const;
    // Replaces the settings file with these lines.
    void WriteSettings(const QStringList &lstLines);
    Tabrino &Open();
    // Destroys the window, which saves its settings.
    void Close();
    Tabrino &Window() const { return *m_pWindow; }

    CClientCallLog log;
    CScriptedClientPrompt prompt{&log};
    CClientFakeClock clock;
    CClientNetConfig config;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Tabrino> m_pWindow;
};
