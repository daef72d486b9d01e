#pragma once

#include <QList>
#include <QString>

#include <functional>

// One address of one network interface of this machine: the interface's
// readable name and the address text.
class CHostAddress
{
public:
    QString sName;
    QString sAddress;

    bool operator==(const CHostAddress &other) const = default;

    // Every address of every interface, in the order the system gives them
    // (interfaces in turn, each interface's address entries in turn).
    static QList<CHostAddress> SystemList();
};

// Where the network code learns the machine's addresses; tests inject a list.
using HostAddressSource = std::function<QList<CHostAddress>()>;
