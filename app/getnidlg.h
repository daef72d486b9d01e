#pragma once

#include <QDialog>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "io/net/hostaddress.h"

class QComboBox;

// Lets the user pick the local IPv4 address a socket binds to: one entry
// "name : address" per host address that fits the purpose (Art-Net or the
// network interfaces and the remote control), in the order the host lists
// them, the first one selected.
class CGetNiDlg : public QDialog
{
    Q_OBJECT

public:
    // The main window's host addresses, patterns and theme (the machine's
    // own addresses and the default patterns when there is no main window).
    explicit CGetNiDlg(bool bArtNet, QWidget *pParent = nullptr);
    // strPattern must match an address text whole for it to be offered.
    CGetNiDlg(const QList<CHostAddress> &addresses, const QString &strPattern, const QPalette &palette,
              QWidget *pParent = nullptr);

    // The address of the current entry; empty when nothing is offered.
    QString SelectedAddress() const;
    const QStringList &Addresses() const { return m_addresses; }
    QComboBox *Combo() const { return m_pCombo; }

private:
    void Build(const QList<CHostAddress> &addresses, const QString &strPattern, const QPalette &palette);

    QComboBox *m_pCombo = nullptr;
    QStringList m_addresses;
};
