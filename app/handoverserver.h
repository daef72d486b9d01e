#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The running copy's end of the hand-over: takes the later starts that
// connect to the instance name's server and gives each to a
// CHandOverConnection, all on the GUI thread.
class CHandOverServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDropMs = 250;

    // pServer: listening, owned by the caller, outlives this object.
    CHandOverServer(QLocalServer *pServer, const QString &strId, QObject *pParent = nullptr,
                    int nDropMs = kDefaultDropMs);

signals:
    void messageReceived(const QString &message);

private slots:
    void OnNewConnection();

private:
    QLocalServer *m_pServer;
    QString m_strId;
    int m_nDropMs;
};
