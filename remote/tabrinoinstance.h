#pragma once

#include <QObject>
#include <QString>

class CSingleInstance;

// One Tabrino per user. The first copy claims the name in the user's
// private instance folder and listens on it; a later copy finds a running
// copy answering there, asks it to raise its window and ends. A name left
// behind by a copy that crashed, or any other file at the name, is taken
// over.
class CTabrinoInstance : public QObject
{
    Q_OBJECT

public:
    explicit CTabrinoInstance(const QString &strKey, QObject *pParent = nullptr);
    ~CTabrinoInstance() override;

    // The name every copy of this user uses.
    static QString DefaultKey();

    // False only when a running copy answered at the name; true when this
    // copy runs (it then answers later copies, unless it is unguarded).
    bool Claim();
    // This copy runs without the check: no private folder could be had.
    bool IsUnguarded() const;
    // Asks the running copy to raise its window; true when it confirmed
    // within nTimeoutMs. Never waits longer.
    bool AskToRaise(int nTimeoutMs = 2000);

signals:
    // A later copy asked for the window.
    void raiseRequested();

private:
    void OnNewConnection();

    CSingleInstance *m_pInstance;
};
