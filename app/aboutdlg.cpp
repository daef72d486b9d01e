/*
 * Builds the whole dialog in its constructor, keeping pointers to the two labels and the button
 * that callers can ask for. The device text is a snapshot taken at that moment, so an interface
 * plugged in later shows up only in a newly built dialog. The web host is copied from the
 * manager's configuration at the same time; it decides whether the site button exists and later
 * which address OnWebSite hands to the desktop.
 */
#include "app/aboutdlg.h"

#include <QCommandLinkButton>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/desktopservices.h"
#include "widgets/devicetext.h"
#include "widgets/editionname.h"
#include "widgets/themepalette.h"
#include "widgets/versiontext.h"
#include "io/device/device.h"
#include "io/device/devicemanager.h"
#include "model/tradtable.h"

namespace {

// "About %1", with the product name for %1.

QFrame *HorizontalLine(QWidget *pParent)
{
    auto *pLine = new QFrame(pParent);
    pLine->setFrameShape(QFrame::HLine);
    pLine->setFrameShadow(QFrame::Sunken);
    return pLine;
}

} // namespace

CAboutDlg::CAboutDlg(const CDeviceManager &manager, IDesktopServices &desktop, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_desktop(desktop)
    , m_strWebHost(manager.Config().WebHost())
{
    setWindowTitle(GetTradString(kTextAbout).arg(ProductName()));
    setAutoFillBackground(true);
    setPalette(DialogThemePalette());

    auto *pIcon = new QLabel(this);
    pIcon->setPixmap(QPixmap(QStringLiteral(":/GDProject/Images/OEM/IconKelvaro.png")));

    auto *pTitle = new QLabel(tr("<b>%1</b><br>").arg(ProductName()) + VersionText(), this);
    pTitle->setTextFormat(Qt::RichText);
    pTitle->setAlignment(Qt::AlignCenter);

    m_pDevices = new QLabel(DeviceText(manager), this);
    m_pDevices->setAlignment(Qt::AlignCenter);

    m_pNotice = new QLabel(tr("Distributed without any warranty. See the LICENSE file for the terms of use."), this);
    m_pNotice->setFont(QFont(QStringLiteral("Arial"), 8));

    // pressed fires when the mouse button goes down, so the dialog closes without waiting for the
    // release.
    auto *pClose = new QPushButton(GetTradString(kTextClose), this);
    connect(pClose, &QPushButton::pressed, this, &QDialog::accept);

    // Without a configured host there is nowhere trustworthy to send the
    // user, so the button is left out instead of pointing at a guess.
    if (!m_strWebHost.isEmpty()) {
        // When this branch is skipped the pointer keeps its null initialiser, which the layout
        // code below tests.
        m_pWebSite = new QCommandLinkButton(m_strWebHost, this);
        m_pWebSite->setFlat(true);
        connect(m_pWebSite, &QCommandLinkButton::pressed, this, &CAboutDlg::OnWebSite);
    }

    auto *pTop = new QHBoxLayout;
    pTop->setContentsMargins(0, 0, 0, 0);
    pTop->addWidget(pIcon);
    pTop->addWidget(pTitle);

    auto *pBottom = new QHBoxLayout;
    pBottom->setContentsMargins(0, 0, 0, 0);
    pBottom->addWidget(m_pNotice);
    pBottom->addSpacing(20);
    pBottom->addStretch();
    pBottom->addWidget(pClose);

    // The two rows were created without a parent; addLayout below hands them and their widgets
    // over to this layout.
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(10, 10, 10, 10);
    pLayout->addLayout(pTop);
    if (m_pWebSite)
        pLayout->addWidget(m_pWebSite);
    pLayout->addWidget(HorizontalLine(this));
    pLayout->addWidget(m_pDevices);
    pLayout->addWidget(HorizontalLine(this));
    pLayout->addLayout(pBottom);
}

// Static, so the text can be made without a dialog. The number on a line is the position in the
// manager's list, not a count of printed lines: with three devices of which the second is skipped,
// the lines are numbered 1 and 3.
QString CAboutDlg::DeviceText(const CDeviceManager &manager)
{
    QString strText = tr("\n\n");
    const QList<CDevice *> &devices = manager.Devices();
    if (devices.isEmpty())
        strText += GetTradString(kTextNoConnectedDevice);
    for (int i = 0; i < devices.size(); ++i) {
        const CDevice *pDevice = devices.at(i);
        QString strName;
        // A network interface is named whether or not it is open. A USB one must be open; a closed
        // one is listed only if it is marked as not responding.
        if (pDevice->nLinkKind == CDevice::LinkNetwork ||
            (pDevice->nLinkKind == CDevice::LinkUsb && pDevice->IsOpen())) {
            strName = pDevice->strName;
            // Changes strName in place; it is a local copy, so the device record keeps its own
            // name.
            ApplyEditionName(strName);
        } else if (pDevice->nLinkKind == CDevice::LinkUsb && pDevice->bNotResponding) {
            strName = GetTradString(kTextNotResponding);
        } else {
            // Counted, but nothing to tell about it.
            continue;
        }
        strText += QStringLiteral("- ") + DeviceLineText(i + 1, strName) + QLatin1Char('\n');
    }
    strText += tr("\n\n");
    return strText;
}

void CAboutDlg::OnWebSite()
{
    // Built here, never from a translation, and only over TLS: the address
    // must not be something a translation file or the network path chose.
    if (m_strWebHost.isEmpty())
        return;
    m_desktop.OpenUrl(QUrl(QStringLiteral("https://") + m_strWebHost));
}
