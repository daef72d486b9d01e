#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QTemporaryDir>

// An HTTPS server on 127.0.0.1 for the software update's tests. At start it
// has openssl make a certificate for IP 127.0.0.1 (its own authority, which
// the client must be handed) and a P-256 release key whose public half the
// program reads. Each path answers as set; everything else gets 404.
class CTestUpdateServer : public QObject
{
    Q_OBJECT

public:
    struct SResponse
    {
        int nStatus = 200;
        QByteArray baBody;
        // Extra header lines ("Location: ...").
        QList<QByteArray> headers;
        // No Content-Length: the body ends when the connection closes.
        bool bNoLength = false;
        // Sent in this many pieces, nGapMs apart.
        int nPieces = 1;
        int nGapMs = 20;
        // Only the first piece is sent; then the connection stays open and
        // silent.
        bool bStall = false;
    };

    CTestUpdateServer();
    // False (with Error()) when openssl or the socket failed.
    bool Start();
    QString Error() const { return m_strError; }

    quint16 Port() const { return m_server.serverPort(); }
    QString HostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
    QString Url(const QString &strPath) const { return QStringLiteral("https://") + HostAndPort() + strPath; }
    QSslCertificate Authority() const { return m_certificate; }

    // The release key's public half (PEM) and private half (a file path).
    QByteArray PublicKeyPem() const;
    QString PrivateKeyPath() const;
    // Signs bytes with the release key, as scripts/sign-update does.
    QByteArray Sign(const QByteArray &baData) const;

    void Serve(const QString &strPath, const SResponse &response) { m_routes.insert(strPath, response); }
    // The installer and its signature under /Update/.
    void ServeInstaller(const QByteArray &baInstaller, const QByteArray &baSignature);

    // Paths asked for, in order, and connections accepted.
    QStringList requests;
    int nConnections = 0;

private:
    void OnConnection();
    void Answer(QSslSocket *pSocket, const QString &strPath);
    bool Run(const QStringList &arguments);

    QTemporaryDir m_dir;
    QSslServer m_server;
    QSslCertificate m_certificate;
    QHash<QString, SResponse> m_routes;
    QString m_strError;
};
