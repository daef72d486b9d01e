#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running copy per user and name. The name is a local socket in the
// user's private instance folder (CInstanceFolder). Claim() takes a lock
// file beside it, so that looking for a running copy, removing what a
// killed copy left and listening are one step that no other start can cut
// into; only the holder of that lock ever removes the name, also when the
// running copy closes it at its end.
class CSingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class EClaim
    {
        // Nobody answered at the name: this copy now listens on it.
        First,
        // A running copy answered at the name.
        Running,
        // No private folder, or the name could not be taken: this copy runs
        // without the check.
        Unguarded
    };

    // How long Claim() waits for the lock, and for a running copy to accept
    // the probe.
    static constexpr int kLockWaitMs = 10000;
    static constexpr int kProbeWaitMs = 1000;

    // strName: a plain file name, no folder.
    explicit CSingleInstance(const QString &strName, QObject *pParent = nullptr);
    // Closes the name under the lock.
    ~CSingleInstance() override;

    EClaim Claim();
    EClaim Result() const { return m_eResult; }

    // The socket of the name in the instance folder; empty without a folder.
    QString SocketPath() const { return m_strSocket; }
    // After First: the listening server, open to this user's processes
    // only. Null otherwise.
    QLocalServer *Server() const { return m_pServer; }

private:
    QString m_strName;
    QString m_strSocket;
    QLocalServer *m_pServer = nullptr;
    EClaim m_eResult = EClaim::Unguarded;
};
