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
};

// The real desktop, through Qt.
class CDesktopServices : public IDesktopServices
{
public:
    bool OpenUrl(const QUrl &url) override;
    bool StartDetached(const QString &strProgram, const QStringList &arguments, const QString &strFolder) override;
};
