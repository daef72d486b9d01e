#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include "app/textprogressbarwnd.h"

class IIoClock;
class QIODevice;
class QNetworkReply;
class QTimer;
class QWidget;

// Fetches the program's installer over HTTPS into the program folder, then
// its detached signature, and emits finished() once after both. The
// progress window, with its Cancel, stays up until the last request ends. The
// installer streams into "<name>.part" and keeps that name: only the caller,
// once the signature checked out, gives it its real name (KeepVerified).
// Any failure removes the .part, so no unverified bytes stay behind.
class CDownloadManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultMaxBytes = qint64(1) << 30;
    static constexpr qint64 kMaxSignatureBytes = 4096;
    // A transfer that receives no byte for this long ends.
    static constexpr qint64 kStallMs = 30000;
    // The signature is a few hundred bytes: a server that sends it a byte
    // at a time, each just inside the stall time, would otherwise hold the
    // update for hours. The whole of it must come within this time from its
    // request.
    static constexpr qint64 kSignatureDeadlineMs = kStallMs + 5000;
    // How often the stall is looked at.
    static constexpr int kStallCheckMs = 250;

    explicit CDownloadManager(IIoClock &clock, QObject *pParent = nullptr);
    ~CDownloadManager() override;

    // ---- set before execute()
    void SetProgressParent(QWidget *pParent) { m_pProgressParent = pParent; }
    // The URL text to fetch; after a successful download the saved name.
    void SetTarget(const QString &strTarget) { m_strTarget = strTarget; }
    // Certificate authorities trusted beside the system's.
    void SetCaCertificates(const QList<QSslCertificate> &certificates) { m_caCertificates = certificates; }
    void SetProxy(const QNetworkProxy &proxy);
    void SetMaxBytes(qint64 nMaxBytes) { m_nMaxBytes = nMaxBytes; }

    // ---- results
    QString fileName() const { return m_strTarget; }
    QString errorString() const { return m_strMessage; }
    bool IsSuccess() const { return m_bSuccess; }
    bool IsIdle() const { return m_bIdle; }
    // The last download ended by the user's Cancel.
    bool IsCanceled() const { return m_bCanceled; }
    // The downloaded, not yet verified installer (absolute path).
    QString PartPath() const { return m_strPartPath; }
    const QByteArray &Signature() const { return m_baSignature; }
    CTextProgressBarWnd *ProgressWindow() const { return m_pProgressWnd; }

    // Renames the verified .part to the first free installer name and
    // returns its absolute path; empty (and the .part removed) on failure.
    QString KeepVerified();
    // Removes the .part of the last download.
    void DiscardPart();

    // The first name in the program folder that is free: the URL's file
    // name, then with ".1", ".2", ... before its suffix; "download" when the
    // URL's path names no file. A bare name, relative to the program folder.
    static QString SaveFileName(const QUrl &url);
    // "500.0 bytes/sec", "1.5 kB/s", "1.5 MB/s"; an elapsed time below 1 ms
    // counts as 1 ms.
    static QString SpeedText(qint64 nReceived, qint64 nElapsedMs);

    void StartDownload(const QUrl &url);
    // Appends what pData holds to strName, opening (and truncating) it
    // first when it is not open yet; false with the message set on failure.
    bool SaveToDisk(const QString &strName, QIODevice *pData);

signals:
    void finished();

public slots:
    void execute();
    // Ends the running transfer as failed (the user pressed Cancel).
    void Cancel();
    // Ends the running transfer when nothing came for kStallMs on the
    // clock, or the signature is not all there kSignatureDeadlineMs after
    // its request; a timer calls it while a transfer runs.
    void CheckStall();
    void downloadProgress(qint64 nReceived, qint64 nTotal);
    void downloadFinished();

private:
    void OnInstallerData();
    void OnSignatureData();
    void SignatureFinished();
    QNetworkReply *Get(const QUrl &url);
    // Something arrived (or a request started): the stall clock restarts.
    void NoteData();
    // Stops the running reply with a failure text (installer or signature).
    void Abort(const QString &strWhy);
    void CloseProgressWindow();
    // Ends the download: idle again, the .part removed unless it succeeded,
    // finished() emitted once.
    void Finish(bool bSuccess);
    static QString FailureText(const QUrl &url, const QString &strWhy);

    IIoClock &m_clock;
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_pReply;
    bool m_bIdle = true;
    bool m_bNotify = true;
    QString m_strMessage;
    QString m_strTarget;
    qint64 m_nStartMs = 0;
    QPointer<QWidget> m_pProgressParent;
    QPointer<CTextProgressBarWnd> m_pProgressWnd;
    bool m_bSuccess = false;

    QList<QSslCertificate> m_caCertificates;
    qint64 m_nMaxBytes = kDefaultMaxBytes;
    QUrl m_url;
    QString m_strPartPath;
    QFile m_partFile;
    QByteArray m_baSignature;
    // Set when a failure has already been recorded for the running reply.
    bool m_bAborted = false;
    bool m_bCanceled = false;
    qint64 m_nLastDataMs = 0;
    // Set while the signature is fetched, with the time of its request.
    bool m_bSignaturePhase = false;
    qint64 m_nSignatureStartMs = 0;
    QTimer *m_pStallTimer = nullptr;
};
