#pragma once

#include <QDialog>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "io/net/hostaddress.h"

class QComboBox;

// Lets the user pick the local IPv4 address a socket binds to: one entry
// "name : address" per host address that fits the purpose, the first one
// selected. Art-Net offers every IPv4 address of every interface that is up,
// 2.x.x.x and 10.x.x.x first (CArtNetAddresses::Choices); the network
// interfaces and the remote control offer the addresses that match the
// private-address pattern, in the order the host lists them.
class CGetNiDlg : public QDialog
{
    Q_OBJECT

public:
    // The main window's host addresses, pattern and theme (the machine's
    // own addresses and the default pattern when there is no main window).
    explicit CGetNiDlg(bool bArtNet, QWidget *pParent = nullptr);
    // Offers exactly the given entries, in their order.
    CGetNiDlg(const QList<CHostAddress> &offered, const QPalette &palette, QWidget *pParent = nullptr);

    // What the dialog offers for the purpose out of the host addresses
    // (strPattern is used for the network interfaces only and must match an
    // address text whole).
    static QList<CHostAddress> Offered(const QList<CHostAddress> &hosts, bool bArtNet, const QString &strPattern);

    // The address of the current entry; empty when nothing is offered.
    QString SelectedAddress() const;
    const QStringList &Addresses() const { return m_addresses; }
    QComboBox *Combo() const { return m_pCombo; }

private:
    void Build(const QList<CHostAddress> &offered, const QPalette &palette);

    QComboBox *m_pCombo = nullptr;
    QStringList m_addresses;
};
