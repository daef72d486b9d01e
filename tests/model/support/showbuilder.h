#pragma once

// CShowBuilder patches a show for tests without windows or files: profiles
// from CProfileBuilder layouts (analysed, owned by the show), fixtures at
// chosen addresses, matrices filled cell by cell in row-major order, and
// groups from a selection. It allocates the universes first.

#include <QList>
#include <QString>
#include <memory>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/group.h"
#include "model/show/show.h"

class CShowBuilder
{
public:
    explicit CShowBuilder(CShow &show, int nUniverses = CShow::kDefaultUniverseCount);

    // An analysed profile from a CProfileBuilder layout, kept by the show.
    CProfile *Profile(const QString &strLayout);
    CProfile *Adopt(std::unique_ptr<CProfile> pProfile);

    // A fixture with the next free ID (1, 2, ...) unless one is given.
    CFixture *Patch(CProfile *pProfile, int nUniverse, int nAddress, int nId = -1);
    CFixture *Patch(const QString &strLayout, int nUniverse, int nAddress);
    // A matrix of nColumns x nRows fixtures of one profile, patched one after
    // the other from nAddress, each in its cell (20 view units per beam),
    // cells sorted.
    CFixtureMatrix *Matrix(CProfile *pProfile, int nColumns, int nRows, int nUniverse, int nAddress);

    // Makes these fixtures the selection, in this order.
    void Select(const QList<CFixture *> &selection);
    // Stores the selection under a key name; the group, or null when none was made.
    CGroup *Group(const QString &strKey, const QList<CFixture *> &selection);

    // Active universes and the fixture order, as after a patch change.
    void Finish();

    CShow &show;

private:
    int m_nNextId = 1;
    int m_nNextMatrixId = 0;
};
