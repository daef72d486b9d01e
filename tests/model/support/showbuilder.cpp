/*
 * Fills a show with analysed profiles, fixtures, matrices and groups for tests. Both Patch and
 * Matrix draw fixture IDs from one counter and end with Finish, so the show is up to date after
 * each call.
 */
#include "showbuilder.h"

#include "profilebuilder.h"

CShowBuilder::CShowBuilder(CShow &s, int nUniverses)
    : show(s)
{
    show.AllocUniverses(nUniverses);
}

CProfile *CShowBuilder::Profile(const QString &strLayout)
{
    return Adopt(CProfileBuilder::FromLayout(strLayout, true));
}

// The show's list takes over the raw pointer; null passes through without being added.
CProfile *CShowBuilder::Adopt(std::unique_ptr<CProfile> pProfile)
{
    CProfile *p = pProfile.release();
    if (p)
        show.loadedProfiles.append(p);
    return p;
}

CFixture *CShowBuilder::Patch(CProfile *pProfile, int nUniverse, int nAddress, int nId)
{
    if (nId < 0)
        nId = m_nNextId;
    // The counter stays above the highest ID used: a given ID of 7 makes the next one 8, while a
    // later 2 leaves it at 8.
    m_nNextId = std::max(m_nNextId, nId + 1);
    CFixture *pFixture =
        show.AddFixture(nAddress, nUniverse, nId, -1, QStringLiteral("F%1").arg(nId), pProfile, false, false, nullptr);
    Finish();
    return pFixture;
}

CFixture *CShowBuilder::Patch(const QString &strLayout, int nUniverse, int nAddress)
{
    return Patch(Profile(strLayout), nUniverse, nAddress);
}

// Addresses run on row by row: 3 x 2 fixtures of 4 channels from address 0 start at 0, 4, 8, then
// 12, 16, 20. The profile must not be null.
CFixtureMatrix *CShowBuilder::Matrix(CProfile *pProfile, int nColumns, int nRows, int nUniverse, int nAddress)
{
    CFixtureMatrix *pMatrix = show.AddMatrix(pProfile, m_nNextMatrixId++, nColumns, nRows, nullptr);
    const QRect cell = pProfile->GetBeamsRect(CFixtureMatrix::kBeamCell, CFixtureMatrix::kBeamCell);
    const int nChannels = pProfile->GetNbChannel();
    int nAt = nAddress;
    for (int row = 0; row < nRows; ++row) {
        for (int col = 0; col < nColumns; ++col) {
            const int nId = m_nNextId++;
            CFixture *pFixture = show.AddFixture(nAt, nUniverse, nId, pMatrix->nId, QStringLiteral("F%1").arg(nId),
                                                 pProfile, false, false, nullptr);
            pMatrix->fixtures.append(pFixture);
            // Added in step with the fixture, so both lists share one index until SortCells runs.
            pMatrix->cells.append(QRect(col * cell.width(), row * cell.height(), cell.width(), cell.height()));
            nAt += nChannels;
        }
    }
    pMatrix->SortCells();
    Finish();
    return pMatrix;
}

void CShowBuilder::Select(const QList<CFixture *> &selection)
{
    show.selectedFixtures = selection;
}

// Replaces the show's selection and leaves it that way.
CGroup *CShowBuilder::Group(const QString &strKey, const QList<CFixture *> &selection)
{
    Select(selection);
    show.StoreGroup(strKey);
    for (CGroup *pGroup : std::as_const(show.groups)) {
        if (pGroup->strKey == strKey)
            return pGroup;
    }
    return nullptr;
}

void CShowBuilder::Finish()
{
    show.UpdateActiveUniverses(true);
}
