/*
 * Downloads one file over HTTPS into a ".part" file in the program folder, then reads the detached
 * signature for it into memory. The two requests run one after the other and share m_pReply, the
 * stall timer, the progress window and the m_bAborted flag, so cancelling or stalling works the
 * same way in both phases. A run goes from StartDownload through downloadFinished to
 * SignatureFinished, and ends in Finish, which frees the object for the next run and emits
 * finished(). A failed run deletes the part file; after a successful one it waits until
 * KeepVerified renames it.
 */
#include "app/downloadmanager.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>

#include "app/textprogressbarwnd.h"
#include "io/ioclock.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"

namespace {

// Upper bound for one read in SaveToDisk, so memory use stays flat and the size limit is tested
// before each chunk is written.
constexpr qint64 kChunkBytes = 64 * 1024;

QString InFolder(const QString &strName)
{
    return CProgramFolder::Path() + QLatin1Char('/') + strName;
}

} // namespace

CDownloadManager::CDownloadManager(IIoClock &clock, QObject *pParent)
    : QObject(pParent)
    , m_clock(clock)
{
    // A server that accepts and then says nothing would hold the window for
    // good: the clock decides when a transfer has stalled.
    m_pStallTimer = new QTimer(this);
    m_pStallTimer->setInterval(kStallCheckMs);
    // The timer runs only between StartDownload and Finish and covers both requests.
    connect(m_pStallTimer, &QTimer::timeout, this, &CDownloadManager::CheckStall);
}

CDownloadManager::~CDownloadManager()
{
    // abort() emits finished() at once, so the reply is disconnected first; otherwise the
    // finishing slots would run on an object that is being destroyed.
    if (m_pReply) {
        m_pReply->disconnect(this);
        m_pReply->abort();
    }
    // Not idle means a run was cut short, and its part file is incomplete. After a successful run
    // m_bIdle is true and the file stays.
    if (!m_bIdle)
        DiscardPart();
    delete m_pProgressWnd;
}

void CDownloadManager::SetProxy(const QNetworkProxy &proxy)
{
    m_manager.setProxy(proxy);
}

QString CDownloadManager::FailureText(const QUrl &url, const QString &strWhy)
{
    // toEncoded() gives plain ASCII, so fromLatin1 loses nothing. The two-argument arg() fills
    // both places in one pass; chained calls could take a "%20" in the URL for a place marker.
    return QStringLiteral("Download of %1 failed: %2\n").arg(QString::fromLatin1(url.toEncoded()), strWhy);
}

// Returns a bare file name that is free in the program folder at the time of the call. For a path
// ending in "setup.tar.gz" the parts are "setup.tar" and "gz"; if that file exists,
// "setup.tar.1.gz" is tried, then "setup.tar.2.gz" and so on.
QString CDownloadManager::SaveFileName(const QUrl &url)
{
    const QFileInfo info(url.path());
    QString strBase = info.completeBaseName();
    const QString strSuffix = info.suffix();
    if (strBase.isEmpty())
        strBase = QStringLiteral("download");
    const QString strExt = strSuffix.isEmpty() ? QString() : QLatin1Char('.') + strSuffix;
    QString strName = strBase + strExt;
    if (QFile::exists(InFolder(strName))) {
        strBase += QLatin1Char('.');
        for (int i = 1;; ++i) {
            strName = strBase + QString::number(i) + strExt;
            if (!QFile::exists(InFolder(strName)))
                break;
        }
    }
    return strName;
}

// Average speed since the start of the transfer, not the current rate. 3072 bytes in 2000 ms make
// 1536 bytes per second, which is shown as "1.5 kB/s".
QString CDownloadManager::SpeedText(qint64 nReceived, qint64 nElapsedMs)
{
    // The first progress signal can come before a millisecond has passed.
    double dSpeed = double(nReceived) * 1000.0 / double(std::max<qint64>(1, nElapsedMs));
    QString strUnit;
    if (dSpeed < 1024) {
        strUnit = QStringLiteral("bytes/sec");
    } else if (dSpeed < 1024 * 1024) {
        dSpeed /= 1024;
        strUnit = QStringLiteral("kB/s");
    } else {
        dSpeed /= 1024 * 1024;
        strUnit = QStringLiteral("MB/s");
    }
    return QStringLiteral("%1 %2").arg(dSpeed, 3, 'f', 1).arg(strUnit);
}

void CDownloadManager::execute()
{
    // m_strTarget is the URL on the way in, but a successful run overwrites it with a file name.
    // It must be set again before the next execute().
    StartDownload(QUrl(m_strTarget));
}

QNetworkReply *CDownloadManager::Get(const QUrl &url)
{
    QNetworkRequest request(url);
    // Qt follows redirects by default; another host must not choose what
    // we install.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // These are added to the default authorities and do not replace them.
    if (!m_caCertificates.isEmpty())
        ssl.addCaCertificates(m_caCertificates);
    request.setSslConfiguration(ssl);
    return m_manager.get(request);
}

void CDownloadManager::StartDownload(const QUrl &url)
{
    // A call during a run is dropped without any signal; the running download goes on.
    if (!m_bIdle)
        return;
    m_bIdle = false;
    m_bSuccess = false;
    m_bNotify = true;
    m_bAborted = false;
    m_bCanceled = false;
    m_bSignaturePhase = false;
    m_strMessage.clear();
    m_baSignature.clear();
    m_url = url;
    // Cleared before the URL is checked: a refused URL ends in Finish(false), which would
    // otherwise delete the part file of the previous run.
    m_strPartPath.clear();

    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        m_strMessage = FailureText(url, QStringLiteral("only HTTPS is allowed"));
        // Here finished() is emitted before StartDownload returns, so callers must be connected
        // and ready beforehand.
        Finish(false);
        return;
    }
    // The name comes from what we asked for, never from where a redirect
    // went.
    QString strName = QFileInfo(url.path()).fileName();
    if (strName.isEmpty() || strName == QLatin1String("..") || strName == QLatin1String("."))
        strName = QStringLiteral("download");
    m_strPartPath = InFolder(strName + QStringLiteral(".part"));

    if (!m_pProgressWnd) {
        m_pProgressWnd = new CTextProgressBarWnd(m_pProgressParent);
        // CloseProgressWindow still uses the window after close(), so closing must not delete it.
        m_pProgressWnd->setAttribute(Qt::WA_DeleteOnClose, false);
        connect(m_pProgressWnd, &CTextProgressBarWnd::canceled, this, &CDownloadManager::Cancel);
    }
    m_pProgressWnd->show();

    m_pReply = Get(url);
    connect(m_pReply, &QNetworkReply::readyRead, this, &CDownloadManager::OnInstallerData);
    connect(m_pReply, &QNetworkReply::downloadProgress, this, &CDownloadManager::downloadProgress);
    connect(m_pReply, &QNetworkReply::finished, this, &CDownloadManager::downloadFinished);
    m_nStartMs = m_clock.ElapsedMs();
    // Starts the silence count afresh; the old value may date from an earlier run.
    NoteData();
    m_pStallTimer->start();
}

void CDownloadManager::NoteData()
{
    m_nLastDataMs = m_clock.ElapsedMs();
}

void CDownloadManager::Cancel()
{
    if (m_bIdle || !m_pReply || m_bAborted)
        return;
    m_bCanceled = true;
    Abort(FailureText(m_url, QStringLiteral("cancelled")));
}

void CDownloadManager::CheckStall()
{
    if (m_bIdle || !m_pReply || m_bAborted)
        return;
    const qint64 nNow = m_clock.ElapsedMs();
    // The signature has a limit on its total time as well. A server sending a byte now and then
    // would keep renewing m_nLastDataMs and never count as stalled.
    if (m_bSignaturePhase && nNow - m_nSignatureStartMs >= kSignatureDeadlineMs) {
        Abort(GetTradString(kTextSignatureTooSlow).arg(m_pReply->url().host()));
        return;
    }
    if (nNow - m_nLastDataMs < kStallMs)
        return;
    Abort(GetTradString(kTextDownloadStalled).arg(m_pReply->url().host()));
}

void CDownloadManager::downloadProgress(qint64 nReceived, qint64 nTotal)
{
    NoteData();
    if (!m_pProgressWnd)
        return;
    m_pProgressWnd->nReceived = nReceived;
    m_pProgressWnd->nTotal = nTotal;
    m_pProgressWnd->strText = SpeedText(nReceived, m_clock.ElapsedMs() - m_nStartMs);
    m_pProgressWnd->UpdateProgress();
}

// Moves what the reply has buffered into the part file. The file is opened and emptied on the
// first call of a run and stays open between calls, so later calls append. On failure it returns
// false with m_strMessage already set.
bool CDownloadManager::SaveToDisk(const QString &strName, QIODevice *pData)
{
    if (!m_partFile.isOpen() || m_partFile.fileName() != strName) {
        m_partFile.close();
        m_partFile.setFileName(strName);
        if (!m_partFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_strMessage = QStringLiteral("Could not open %1 for writing: %2\n").arg(strName, m_partFile.errorString());
            return false;
        }
    }
    while (pData->bytesAvailable() > 0) {
        const QByteArray baChunk = pData->read(kChunkBytes);
        if (baChunk.isEmpty())
            break;
        // Tested before writing, so the file never grows past the limit. With a limit of 1000 and
        // 990 bytes on disk, a chunk of 10 still fits and one of 20 is refused.
        if (m_partFile.size() + baChunk.size() > m_nMaxBytes) {
            m_strMessage = FailureText(m_url, QStringLiteral("the file is larger than %1 bytes").arg(m_nMaxBytes));
            return false;
        }
        if (m_partFile.write(baChunk) != baChunk.size()) {
            m_strMessage = FailureText(m_url, m_partFile.errorString());
            return false;
        }
    }
    return true;
}

void CDownloadManager::Abort(const QString &strWhy)
{
    m_bAborted = true;
    // An empty reason keeps the message that SaveToDisk has already stored.
    if (!strWhy.isEmpty())
        m_strMessage = strWhy;
    // abort() emits finished() at once; the finishing slots see m_bAborted.
    if (m_pReply)
        m_pReply->abort();
}

void CDownloadManager::OnInstallerData()
{
    if (m_bAborted || !m_pReply)
        return;
    NoteData();
    // Abort runs the finishing slot before it returns, so m_pReply may be null afterwards and must
    // not be used here.
    if (!SaveToDisk(m_strPartPath, m_pReply))
        Abort(QString());
}

void CDownloadManager::downloadFinished()
{
    QNetworkReply *pReply = m_pReply;
    // Ignores a direct call and a signal from a reply that is no longer the current one.
    if (!pReply || pReply != sender())
        return;
    if (m_pProgressWnd) {
        m_pProgressWnd->nIteration = 0;
        m_pProgressWnd->nReceived = 0;
        m_pProgressWnd->nTotal = -1;
    }
    bool bSaved = false;
    if (m_bAborted) {
        // The message is already set.
    } else if (pReply->error() != QNetworkReply::NoError) {
        m_strMessage = FailureText(m_url, pReply->errorString());
    } else if (SaveToDisk(m_strPartPath, pReply)) {
        // Buffered data can still fail to reach the disk, for instance when it is full, so success
        // is decided only after the flush.
        if (m_partFile.flush() && m_partFile.error() == QFileDevice::NoError)
            bSaved = true;
        else
            m_strMessage = FailureText(m_url, m_partFile.errorString());
    }
    // SaveToDisk takes an open file of the same name as a run to be continued. Left open, it would
    // make the next download of this URL append instead of starting over.
    m_partFile.close();
    pReply->disconnect(this);
    // The reply is the sender of the running signal, so it may only be deleted later.
    pReply->deleteLater();
    m_pReply = nullptr;
    if (!bSaved) {
        Finish(false);
        return;
    }

    // The detached signature lies beside the installer. The progress window
    // stays: its Cancel must reach this request too.
    QUrl signatureUrl = m_url;
    // Only the path changes and a query is kept: "/a/setup.exe?x=1" becomes
    // "/a/setup.exe.sig?x=1".
    signatureUrl.setPath(m_url.path() + QStringLiteral(".sig"));
    m_pReply = Get(signatureUrl);
    NoteData();
    m_bSignaturePhase = true;
    m_nSignatureStartMs = m_clock.ElapsedMs();
    connect(m_pReply, &QNetworkReply::readyRead, this, &CDownloadManager::OnSignatureData);
    connect(m_pReply, &QNetworkReply::finished, this, &CDownloadManager::SignatureFinished);
}

void CDownloadManager::OnSignatureData()
{
    if (m_bAborted || !m_pReply)
        return;
    NoteData();
    // Asks for at most one byte more than allowed. If the limit were 100 and 90 bytes were held,
    // up to 11 would be read, and a size of 101 proves the signature too large without buffering
    // the rest.
    m_baSignature += m_pReply->read(kMaxSignatureBytes + 1 - m_baSignature.size());
    if (m_baSignature.size() > kMaxSignatureBytes)
        Abort(FailureText(m_pReply->url(),
                          QStringLiteral("the signature is larger than %1 bytes").arg(kMaxSignatureBytes)));
}

void CDownloadManager::SignatureFinished()
{
    QNetworkReply *pReply = m_pReply;
    if (!pReply || pReply != sender())
        return;
    bool bOk = false;
    if (m_bAborted) {
        // The message is already set.
    } else if (pReply->error() != QNetworkReply::NoError) {
        m_strMessage = FailureText(pReply->request().url(), pReply->errorString());
    } else {
        OnSignatureData();
        // The last read can itself exceed the limit, so the flag is looked at again after it.
        bOk = !m_bAborted;
    }
    pReply->disconnect(this);
    pReply->deleteLater();
    m_pReply = nullptr;
    if (bOk) {
        // This only picks a name; the data stays in the part file until KeepVerified.
        m_strTarget = SaveFileName(m_url);
        m_strMessage = QStringLiteral("Download of %1 succeded (saved to %2)\n")
                           .arg(QString::fromLatin1(m_url.toEncoded()), m_strTarget);
    }
    Finish(bOk);
}

void CDownloadManager::CloseProgressWindow()
{
    if (!m_pProgressWnd)
        return;
    // m_pReply is null by now, so a canceled signal raised by closing the window has no effect in
    // Cancel.
    if (m_pProgressWnd->isVisible())
        m_pProgressWnd->close();
    // Later: this may run inside one of its own or the reply's signals.
    m_pProgressWnd->deleteLater();
    m_pProgressWnd = nullptr;
}

void CDownloadManager::Finish(bool bSuccess)
{
    m_pStallTimer->stop();
    m_bSignaturePhase = false;
    CloseProgressWindow();
    m_bSuccess = bSuccess;
    if (!bSuccess)
        DiscardPart();
    // Set before the signal, so that a slot on finished() can start the next download directly.
    m_bIdle = true;
    if (m_bNotify) {
        // Cleared before the emit: a slot that starts a new run sets it to true again, and
        // clearing it afterwards would silence that run.
        m_bNotify = false;
        emit finished();
    }
}

void CDownloadManager::DiscardPart()
{
    // Closed first because Windows does not remove an open file.
    m_partFile.close();
    if (!m_strPartPath.isEmpty())
        QFile::remove(m_strPartPath);
}

// Gives the part file of a successful run its final name and returns the absolute path. If the
// rename fails, the part file is deleted and the result is empty. A second call for the same run
// finds no part file and also returns an empty string.
QString CDownloadManager::KeepVerified()
{
    // The name is chosen anew, since the one picked in SignatureFinished may have been taken
    // meanwhile and QFile::rename does not overwrite an existing file.
    const QString strName = SaveFileName(m_url);
    const QString strPath = InFolder(strName);
    if (m_strPartPath.isEmpty() || !QFile::rename(m_strPartPath, strPath)) {
        DiscardPart();
        return QString();
    }
    m_strTarget = strName;
    return QFileInfo(strPath).absoluteFilePath();
}
