/*
 * Checks a rig's command log and its clock's sleeps against expected values.
 */
#include "sentcommandcheck.h"

#include <QtTest>

#include "sadevicerig.h"
#include "testclock.h"

namespace {

using IntList = QList<int>;

} // namespace

void CompareSentCommand(CSaDeviceRig &rig, const QByteArray &block, const QByteArray &payload)
{
    QCOMPARE(rig.Log().size(), 1);
    // toHex writes lower-case digits without separators, so the expected texts must too.
    QCOMPARE(rig.Log().at(0).baBlock.mid(1).toHex(), block);
    QCOMPARE(rig.Log().at(0).baPayload.toHex(), payload);
    QCOMPARE(rig.Clock().Sleeps(), IntList({40}));
}
