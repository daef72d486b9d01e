#pragma once

// A canonical text of a whole show for comparisons in tests: parameters,
// patch (fixtures with their profile's current mode, matrices with their
// cells), scenes and programs with their triggers, used channels and every
// step's levels, groups and the default start scene, one item per line.
// Two shows hold the same project when their dumps are equal; QCOMPARE on
// the line lists shows the first line that differs.

#include <QString>
#include <QStringList>

class CShow;

QStringList DumpShow(const CShow &show);
