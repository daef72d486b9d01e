#pragma once

#include <QList>
#include <QString>

#include <functional>

// One address of one network interface of this machine: the interface's
// readable name, the address text and, for the choices that need them, the
// address's netmask and the interface's state. A list written by hand
// ({name, address}) describes an interface that is up, not the loopback, with
// no netmask known.
class CHostAddress
{
public:
    CHostAddress() = default;
    CHostAddress(const QString &strName, const QString &strAddress, const QString &strNetmask = QString(),
                 bool bIsUp = true, bool bIsLoopback = false)
        : sName(strName)
        , sAddress(strAddress)
        , sNetmask(strNetmask)
        , bUp(bIsUp)
        , bLoopback(bIsLoopback)
    {}

    QString sName;
    QString sAddress;
    // Dotted IPv4 netmask ("255.255.255.0"); empty when unknown or IPv6.
    QString sNetmask;
    bool bUp = true;
    bool bLoopback = false;

    bool operator==(const CHostAddress &other) const = default;

    // Every address of every interface, in the order the system gives them
    // (interfaces in turn, each interface's address entries in turn).
    static QList<CHostAddress> SystemList();
};

// Where the network code learns the machine's addresses; tests inject a list.
using HostAddressSource = std::function<QList<CHostAddress>()>;
