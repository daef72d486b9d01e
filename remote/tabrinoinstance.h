#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One Tabrino per machine. The first copy claims a local name and listens
// on it; a later copy finds the name taken, asks the running copy to raise
// its window and ends. A name left behind by a copy that crashed is taken
// over.
class CTabrinoInstance : public QObject
{
    Q_OBJECT

public:
    explicit CTabrinoInstance(const QString &strKey, QObject *pParent = nullptr);
    ~CTabrinoInstance() override;

    // The name every copy on this machine uses.
    static QString DefaultKey();

    // True when no other copy runs: this one now answers later copies.
    bool Claim();
    // Asks the running copy to raise its window; true when it confirmed
    // within nTimeoutMs. Never waits longer.
    bool AskToRaise(int nTimeoutMs = 2000);

signals:
    // A later copy asked for the window.
    void raiseRequested();

private:
    void OnNewConnection();

    QString m_strKey;
    QLocalServer *m_pServer = nullptr;
};
