#pragma once

#include <QList>
#include <QString>

#include "model/fixture/fixture.h"

// A stored selection of fixtures, with the beams selected on each, under a
// keyboard short-cut. The show owns its groups; a group does not own its
// fixtures.
class CGroup
{
public:
    CGroup(int nKeyCode, const QString &strKeyName)
        : nKey(nKeyCode)
        , strKey(strKeyName)
    {}

    int nKey = -1;              // key code, -1 when the name is not a known key
    QString strKey;             // the key's name ("F1"); identifies the group
    QList<CFixture *> fixtures; // in selection order; not owned
    QList<CBeamMask> beamMasks; // parallel to fixtures, as they were when stored
};
