#pragma once

#include <QString>

#include "model/tradtable.h"

// "Device #n : text" as every window lists an interface. One numbered text
// with both values as placeholders, so a language puts the number and the
// text where its own word order wants them.

inline QString DeviceLineText(int nNumber, const QString &strText)
{
    return GetTradString(kTextDeviceLine).arg(QString::number(nNumber), strText);
}
