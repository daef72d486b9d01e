/*
 * Runs a small HTTPS server on loopback that answers from a table of prepared responses and
 * records the paths asked for. Start makes the certificate and a separate signing key pair with
 * the openssl tool, so it must succeed before the keys are read or Sign is called. Each connection
 * collects its request head, then Answer looks up the path and sends the response whole, in timed
 * pieces or stalled.
 */
#include "testupdateserver.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

QByteArray ReadAll(const QString &strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ReasonPhrase(int nStatus)
{
    switch (nStatus) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

CTestUpdateServer::CTestUpdateServer()
{
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &CTestUpdateServer::OnConnection);
}

bool CTestUpdateServer::Run(const QStringList &arguments)
{
    QProcess process;
    // The file names in the arguments are relative, so this places them in the temporary folder.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    // Covers a tool that is not installed, one that hangs for a minute, a crash and an error exit.
    // The message keeps what openssl wrote to its error output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_strError = QStringLiteral("openssl %1 failed: %2")
                         .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool CTestUpdateServer::Start()
{
    if (!m_dir.isValid()) {
        m_strError = QStringLiteral("no temporary folder");
        return false;
    }
    // Three steps, each run only if the one before worked: a self-signed TLS certificate with its
    // key, a signing key, and the public half of that signing key. The address is also given as
    // subjectAltName because TLS clients check an IP host against that entry.
    const bool bMade =
        Run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), QStringLiteral("tls.key"), QStringLiteral("-out"), QStringLiteral("tls.crt"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")}) &&
        Run({QStringLiteral("ecparam"), QStringLiteral("-name"), QStringLiteral("prime256v1"),
             QStringLiteral("-genkey"), QStringLiteral("-noout"), QStringLiteral("-out"),
             QStringLiteral("release.pem")}) &&
        Run({QStringLiteral("pkey"), QStringLiteral("-in"), QStringLiteral("release.pem"), QStringLiteral("-pubout"),
             QStringLiteral("-out"), QStringLiteral("update-key.pem")});
    if (!bMade)
        return false;

    m_certificate = QSslCertificate(ReadAll(m_dir.filePath(QStringLiteral("tls.crt"))), QSsl::Pem);
    const QSslKey key(ReadAll(m_dir.filePath(QStringLiteral("tls.key"))), QSsl::Ec, QSsl::Pem);
    // Checked here because an unreadable file or a wrong format yields a null object, not an
    // error, and would otherwise show up only as failed handshakes.
    if (m_certificate.isNull() || key.isNull()) {
        m_strError = QStringLiteral("the test certificate did not load");
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(key);
    m_server.setSslConfiguration(configuration);
    // Port 0 lets the system pick a free port, so servers of several tests can run at once.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        m_strError = m_server.errorString();
        return false;
    }
    return true;
}

QByteArray CTestUpdateServer::PublicKeyPem() const
{
    return ReadAll(m_dir.filePath(QStringLiteral("update-key.pem")));
}

QString CTestUpdateServer::PrivateKeyPath() const
{
    return m_dir.filePath(QStringLiteral("release.pem"));
}

// Signs with the release key, the private half of what PublicKeyPem returns. An empty result means
// the data could not be written or openssl reported an error.
QByteArray CTestUpdateServer::Sign(const QByteArray &baData) const
{
    const QString strData = m_dir.filePath(QStringLiteral("to-sign"));
    QFile file(strData);
    if (!file.open(QIODevice::WriteOnly) || file.write(baData) != baData.size())
        return QByteArray();
    // Closing flushes the data to disk; openssl opens the file by name and would otherwise miss
    // buffered bytes.
    file.close();
    QProcess process;
    process.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"),
                                              QStringLiteral("-sign"), PrivateKeyPath(), strData});
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

void CTestUpdateServer::ServeInstaller(const QByteArray &baInstaller, const QByteArray &baSignature)
{
    Serve(QStringLiteral("/Update/dmx_zinto_setup.run"), {200, baInstaller, {}, false, 1});
    // The signature is served under the installer's path with .sig added.
    Serve(QStringLiteral("/Update/dmx_zinto_setup.run.sig"), {200, baSignature, {}, false, 1});
}

void CTestUpdateServer::OnConnection()
{
    // Takes every waiting connection, since several may be pending when the signal arrives.
    while (QTcpSocket *pTcp = m_server.nextPendingConnection()) {
        auto *pSocket = qobject_cast<QSslSocket *>(pTcp);
        ++nConnections;
        // One buffer per connection, shared by the lambdas below and freed when the socket is
        // destroyed, which follows its disconnect through deleteLater.
        auto *pRequest = new QByteArray;
        connect(pSocket, &QObject::destroyed, this, [pRequest]() { delete pRequest; });
        connect(pSocket, &QSslSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QSslSocket::readyRead, this, [this, pSocket, pRequest]() {
            pRequest->append(pSocket->readAll());
            // A request may arrive in several reads, so nothing is answered until the blank line
            // that ends the head is there.
            const qsizetype nEnd = pRequest->indexOf("\r\n\r\n");
            if (nEnd < 0)
                return;
            // "GET /a HTTP/1.1" splits into three words and the second, /a, is the path. A line
            // with fewer than two words gives an empty path.
            const QList<QByteArray> words = pRequest->left(pRequest->indexOf("\r\n")).split(' ');
            // Emptied before answering, so later bytes on the same socket start a new request.
            pRequest->clear();
            Answer(pSocket, words.size() >= 2 ? QString::fromLatin1(words[1]) : QString());
        });
    }
}

void CTestUpdateServer::Answer(QSslSocket *pSocket, const QString &strPath)
{
    requests.append(strPath);
    // A path without a prepared route gets a 404, but it has already been added to requests.
    const SResponse response = m_routes.value(strPath, SResponse{404, "not here", {}, false, 1});
    QByteArray baHead =
        "HTTP/1.1 " + QByteArray::number(response.nStatus) + ' ' + ReasonPhrase(response.nStatus) + "\r\n";
    baHead += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
    // When the length is left out, the client can tell the end of the body only from the
    // connection closing.
    if (!response.bNoLength)
        baHead += "Content-Length: " + QByteArray::number(response.baBody.size()) + "\r\n";
    for (const QByteArray &baLine : response.headers)
        baHead += baLine + "\r\n";
    baHead += "\r\n";
    pSocket->write(baHead);

    // At least one piece, so the divisions below never divide by zero.
    const int nPieces = std::max(1, response.nPieces);
    if (response.bStall) {
        // Sends the first piece and leaves the connection open without ever finishing, so the
        // client is left waiting for the rest.
        pSocket->write(response.baBody.left((response.baBody.size() + nPieces - 1) / nPieces));
        return;
    }
    // Rounded up so the pieces cover the whole body: 10 bytes in 4 pieces give (10 + 3) / 4 = 3,
    // sent as 3, 3, 3 and 1. With 9 bytes the fourth piece is empty, but it still closes the
    // connection.
    const qsizetype nPiece = (response.baBody.size() + nPieces - 1) / nPieces;
    for (int i = 0; i < nPieces; ++i) {
        const QByteArray baPiece = response.baBody.mid(i * nPiece, nPiece);
        const bool bLast = i == nPieces - 1;
        // Piece i goes out after i gaps, the first with no delay. With the socket as context,
        // pieces still due are dropped once it is destroyed.
        QTimer::singleShot(response.nGapMs * i, pSocket, [pSocket, baPiece, bLast]() {
            pSocket->write(baPiece);
            // Closes only after the last piece; disconnectFromHost first sends what is still
            // waiting to be written.
            if (bLast)
                pSocket->disconnectFromHost();
        });
    }
}
