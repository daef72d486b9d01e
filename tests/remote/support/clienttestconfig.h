#pragma once

#include "remote/clientnetconfig.h"

// The addresses and ports of the tests that run the client without a
// socket; none is a default of the program. The target is a broadcast
// address unless the test gives another.
CClientNetConfig ClientTestConfig(const QString &strTarget = QStringLiteral("127.0.0.255"));
