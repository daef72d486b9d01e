#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// The desktop around the program: its default viewer for web pages and
// documents, and starting another program (a downloaded installer). The
// manuals, the update and the about box's web site go only through here, so
// tests record what would have been opened instead of opening it.
class IDesktopServices
{
public:
    virtual ~IDesktopServices() = default;

    // Opens the address in the desktop's viewer; false when none took it.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // Starts the program detached from us, in strFolder (empty: ours);
    // false when it could not be started.
    virtual bool StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder) = 0;
    // False when the desktop surely has no program for files of that MIME
    // type; true when it has one or cannot tell. An opener started without
    // a viewer behind it reports success and shows nothing, so the caller
    // asks first.
    virtual bool CanShow(const QString &strMimeType) = 0;
};

// The real desktop, through Qt. Whether a type can be shown is asked of
// xdg-mime (the default application's desktop entry), and the entry must
// be in an applications folder with a program that exists.
class CDesktopServices : public IDesktopServices
{
public:
    // strMimeQuery: the xdg-mime program (empty: looked up on the PATH);
    // appFolders: where desktop entries lie (empty: the XDG applications
    // folders).
    explicit CDesktopServices(const QString &strMimeQuery = QString(), const QStringList &appFolders = QStringList());

    bool OpenUrl(const QUrl &url) override;
    bool StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder) override;
    bool CanShow(const QString &strMimeType) override;

    // The longest wait for xdg-mime's answer.
    static constexpr int kQueryTimeoutMs = 3000;

private:
    // True when the entry's Exec program can be found (or it has none).
    static bool EntryRuns(const QString &strEntryPath);

    QString m_strMimeQuery;
    QStringList m_appFolders;
};
