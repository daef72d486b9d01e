/*
 * Turns the port flag into 1 or 0 and stores the given time and date.
 */
#include "io/device/saconfig.h"

CSaConfig::CSaConfig(bool bPort2, const QTime &clockTime, const QDate &clockDate)
    : nPort2Value(bPort2 ? 1 : 0)
    , time(clockTime)
    , date(clockDate)
{}
