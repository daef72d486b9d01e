#pragma once

#include <QDialog>
#include <QString>

class CDeviceManager;
class IDesktopServices;
class QCommandLinkButton;
class QLabel;

// The about box: the edition's name and version, the interfaces connected
// right now, the legal notice and, when DeviceIo.ini names the maker's web
// host, a button that opens its site.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    // The manager and the desktop are borrowed for the dialog's life.
    CAboutDlg(const CDeviceManager &manager, IDesktopServices &desktop, QWidget *pParent = nullptr);

    // The device lines between their blank lines, as the box shows them.
    static QString DeviceText(const CDeviceManager &manager);

    QLabel *NoticeLabel() const { return m_pNotice; }
    QLabel *DeviceLabel() const { return m_pDevices; }
    // Null without a web host.
    QCommandLinkButton *WebSiteButton() const { return m_pWebSite; }

public slots:
    void OnWebSite();

private:
    QLabel *m_pNotice = nullptr;
    QLabel *m_pDevices = nullptr;
    QCommandLinkButton *m_pWebSite = nullptr;
    IDesktopServices &m_desktop;
    QString m_strWebHost;
};
