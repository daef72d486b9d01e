/*
 * Fills a small dialog with local addresses and returns the one picked. One constructor gathers
 * the host's addresses and narrows them with Offered, the other takes a ready list; both end in
 * Build, which creates the widgets. m_addresses runs parallel to the combo's entries, and
 * SelectedAddress reads it by the current index.
 */
#include "app/getnidlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/appenvironment.h"
#include "app/gdproject.h"
#include "io/artnet/artnetaddresses.h"
#include "io/net/privateaddressfilter.h"
#include "model/tradtable.h"

CGetNiDlg::CGetNiDlg(bool bArtNet, QWidget *pParent)
    : QDialog(pParent)
{
    // The main window knows where the host's addresses come from; without
    // one the machine's own addresses are judged by the default pattern.
    if (auto *pMain = dynamic_cast<GDProject *>(GetMainWindow())) {
        Build(Offered(pMain->Environment().hostAddresses(), bArtNet, pMain->Environment().strPrivateAddressPattern),
              pMain->ThemePalette());
    } else {
        Build(Offered(CHostAddress::SystemList(), bArtNet, CPrivateAddressFilter::kDefaultPattern), QPalette());
    }
}

CGetNiDlg::CGetNiDlg(const QList<CHostAddress> &offered, const QPalette &palette, QWidget *pParent)
    : QDialog(pParent)
{
    Build(offered, palette);
}

QList<CHostAddress> CGetNiDlg::Offered(const QList<CHostAddress> &hosts, bool bArtNet, const QString &strPattern)
{
    // Art-Net leaves both the choice and the order to CArtNetAddresses; strPattern plays no part.
    if (bArtNet)
        return CArtNetAddresses::Choices(hosts);
    QList<CHostAddress> offered;
    const CPrivateAddressFilter filter(strPattern);
    for (const CHostAddress &host : hosts) {
        if (filter.Matches(host.sAddress))
            offered.append(host);
    }
    return offered;
}

void CGetNiDlg::Build(const QList<CHostAddress> &offered, const QPalette &palette)
{
    setWindowTitle(GetTradString(379));
    setFixedSize(200, 80);
    setAutoFillBackground(true);
    setPalette(palette);

    auto *pLabel = new QLabel(GetTradString(kTextSelectNetworkInterface) + tr(" :"), this);
    m_pCombo = new QComboBox(this);
    for (const CHostAddress &address : offered) {
        // Both lists must grow together, so that an index into one fits the other; the shown text
        // also carries the name and could not serve as an address.
        m_addresses.append(address.sAddress);
        m_pCombo->addItem(address.sName + QStringLiteral(" : ") + address.sAddress);
    }
    // An empty offer selects nothing, and SelectedAddress then returns an empty string.
    m_pCombo->setCurrentIndex(m_addresses.isEmpty() ? -1 : 0);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(pLabel);
    pLayout->addWidget(m_pCombo);
    pLayout->addStretch();
    pLayout->addWidget(pButtons);
}

// Cancelling does not clear the selection, so a caller has to look at the dialog's result before
// using the address.
QString CGetNiDlg::SelectedAddress() const
{
    const int nIndex = m_pCombo->currentIndex();
    return nIndex >= 0 && nIndex < m_addresses.size() ? m_addresses.at(nIndex) : QString();
}
