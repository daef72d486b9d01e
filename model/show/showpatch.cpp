// CShow: patch changes that the scenes, programs and clipboards follow.

#include "model/show/show.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/enginegeneration.h"
#include "model/show/group.h"
#include "model/show/scene.h"
#include "model/show/step.h"

// Changes which fixtures a show has and where they are patched, and carries the change to whatever
// refers to them. Deleting takes the fixtures out of scenes, programs, both clipboards, groups,
// selection and matrices before freeing them, while adding offers new fixtures to the same scenes,
// programs and clipboards. Repatching, renumbering, deleting and adding call
// InvalidateEngineCaches before their first write, so plans built for the earlier generation are
// not used again.
int CShow::GetFirstFreeAddress(int nUniverse) const
{
    int nFree = 0;
    for (const CFixture *pFixture : fixtures) {
        if (pFixture->nUniverse != nUniverse)
            continue;
        const int nCount = pFixture->pProfile ? pFixture->pProfile->GetNbChannel() : 1;
        // Keeps the highest end, so gaps are passed over: 10 channels at 0 and 5 at 20 give 25,
        // not 10. The result is not capped and can lie at or past the end of the universe.
        nFree = std::max(nFree, pFixture->nAddress + nCount);
    }
    return nFree;
}

// Returns false, with nothing changed, for null or a fixture outside the fixtures list. Universe
// and address are stored as given, so range and overlap are for the caller to settle first.
bool CShow::RepatchFixture(CFixture *pFixture, int nUniverse, int nAddress, CProfile *pProfile, bool bInvPan,
                           bool bInvTilt)
{
    if (!pFixture || !fixtures.contains(pFixture))
        return false;
    InvalidateEngineCaches();
    pFixture->nUniverse = nUniverse;
    pFixture->nAddress = nAddress;
    if (pFixture->bInvPan != bInvPan || pFixture->bInvTilt != bInvTilt) {
        // Read before the flags are overwritten below. m_invertedFixtures holds a fixture once,
        // whichever axis is inverted: going from pan only to pan and tilt takes neither branch and
        // leaves its entry in place.
        const bool bWasInverted = pFixture->bInvPan || pFixture->bInvTilt;
        if (!bInvPan && !bInvTilt) {
            m_invertedFixtures.removeAll(pFixture);
            m_bHasInvertedFixtures = !m_invertedFixtures.isEmpty();
        } else if (!bWasInverted) {
            m_invertedFixtures.append(pFixture);
            m_bHasInvertedFixtures = true;
        }
        pFixture->bInvPan = bInvPan;
        pFixture->bInvTilt = bInvTilt;
    }
    if (pProfile != pFixture->pProfile) {
        pFixture->pProfile = pProfile;
        // The beam mask and colour memory follow the new profile, or the
        // view and effects would index past them.
        pFixture->beamMask.fill(false, pProfile ? pProfile->GetBeamCount() : 1);
        pFixture->InitColors();
    }
    return true;
}

bool CShow::SetFixtureId(CFixture *pFixture, int nId)
{
    if (!pFixture || (!fixtures.contains(pFixture) && !channelFixtures.contains(pFixture)))
        return false;
    InvalidateEngineCaches();
    pFixture->nId = nId;
    return true;
}

// Clears the references first and frees last. The list passed in must not be selectedFixtures
// itself, because that list is shrunk before deleted is walked.
void CShow::DeleteFixtures(const QList<CFixture *> &deleted, bool bDeleteEmptiedMatrix)
{
    if (deleted.isEmpty())
        return;
    InvalidateEngineCaches();
    const QSet<CFixture *> gone(deleted.cbegin(), deleted.cend());

    // Every step keeps the levels as raw channel levels, the copied ones
    // too: a paste after the delete must not reach a freed fixture.
    for (CScene *pScene : std::as_const(scenes))
        pScene->DetachFixtures(gone);
    for (CScene *pProgram : std::as_const(programs))
        pProgram->DetachFixtures(gone);
    if (pSceneClipboard)
        pSceneClipboard->DetachFixtures(gone);
    for (CStep *pStep : std::as_const(stepClipboard))
        pStep->DetachFixtures(gone);

    // Nothing else may keep pointing at them: groups (an emptied group
    // stays), the selection and its summary.
    for (CGroup *pGroup : std::as_const(groups)) {
        // Backwards, so a removal does not shift the entries still to be visited. beamMasks runs
        // parallel to fixtures by index but may be shorter, hence its own bound.
        for (qsizetype i = pGroup->fixtures.size() - 1; i >= 0; --i) {
            if (!gone.contains(pGroup->fixtures.at(i)))
                continue;
            pGroup->fixtures.removeAt(i);
            if (i < pGroup->beamMasks.size())
                pGroup->beamMasks.removeAt(i);
        }
    }
    selectedFixtures.removeIf([&](CFixture *p) { return gone.contains(p); });
    if (gone.contains(selectionKinds.pFirstFixture)) {
        selectionKinds.pFirstFixture = nullptr;
        selectionKinds.pFirstProfile = nullptr;
    }

    const QSet<CFixture *> listed(fixtures.cbegin(), fixtures.cend());
    QSet<CFixture *> done;
    for (CFixture *pFixture : deleted) {
        // Not the show's, or listed twice: nothing to delete (again).
        if (!listed.contains(pFixture) || done.contains(pFixture))
            continue;
        done.insert(pFixture);
        if (pFixture->bInvPan || pFixture->bInvTilt) {
            m_invertedFixtures.removeAll(pFixture);
            m_bHasInvertedFixtures = !m_invertedFixtures.isEmpty();
        }
        // Only noted inside the loop: DeleteMatrix removes from matrices, the list being walked.
        CFixtureMatrix *pEmptied = nullptr;
        for (CFixtureMatrix *pMatrix : std::as_const(matrices)) {
            const qsizetype nCell = pMatrix->fixtures.indexOf(pFixture);
            if (nCell < 0)
                continue;
            // Without the flag the caller owns the matrix decision, but a
            // matrix must not go on listing a freed fixture.
            pMatrix->fixtures.removeAt(nCell);
            if (nCell < pMatrix->cells.size())
                pMatrix->cells.removeAt(nCell);
            if (bDeleteEmptiedMatrix && pFixture->nMatrixId >= 0 && pMatrix->nId == pFixture->nMatrixId &&
                pMatrix->fixtures.isEmpty())
                pEmptied = pMatrix;
            break;
        }
        if (pEmptied)
            DeleteMatrix(pEmptied);
    }
    // The set done, not gone, decides what is freed: it holds only fixtures the show listed, once
    // each, so a foreign pointer in deleted is left alone.
    fixtures.removeIf([&](CFixture *p) { return done.contains(p); });
    qDeleteAll(done);
}

void CShow::AddFixturesToScenes(const QList<CFixture *> &added)
{
    if (added.isEmpty())
        return;
    InvalidateEngineCaches();
    for (CScene *pScene : std::as_const(scenes))
        pScene->AttachFixtures(added);
    for (CScene *pProgram : std::as_const(programs))
        pProgram->AttachFixtures(added);
    // The clipboards were detached with the scenes; they fold back too.
    if (pSceneClipboard)
        pSceneClipboard->AttachFixtures(added);
    const CStep::CCover cover(added);
    for (CStep *pStep : std::as_const(stepClipboard))
        pStep->AttachFixtures(cover);
}

// Does nothing for a matrix the show does not list. Otherwise the matrix leaves the selection too,
// so no selected entry points at freed memory.
void CShow::DeleteMatrix(CFixtureMatrix *pMatrix)
{
    if (!pMatrix || !matrices.contains(pMatrix))
        return;
    selectedMatrices.removeAll(pMatrix);
    matrices.removeAll(pMatrix);
    delete pMatrix;
}

// Touches programs only, not scenes or clipboards. An empty newAddresses means there is nothing to
// move.
void CShow::RemapProgramChannels(const QList<int> &oldUniverses, const QList<int> &oldAddresses,
                                 const QList<int> &newUniverses, const QList<int> &newAddresses,
                                 const QList<int> &lengths)
{
    if (newAddresses.isEmpty())
        return;
    for (CScene *pProgram : std::as_const(programs))
        pProgram->RemapChannels(oldUniverses, oldAddresses, newUniverses, newAddresses, lengths);
}

QString CShow::NewProfileFileName() const
{
    // Ends because loadedProfiles is finite. Only the file name is compared, not the folder: with
    // Untitled1.vxp and Untitled3.vxp loaded the result is Untitled2.vxp.
    for (int n = 1;; ++n) {
        const QString strName = QStringLiteral("Untitled%1.vxp").arg(n);
        const bool bTaken = std::any_of(loadedProfiles.cbegin(), loadedProfiles.cend(), [&](const CProfile *pProfile) {
            return QFileInfo(pProfile->strFilePath).fileName() == strName;
        });
        if (!bTaken)
            return strName;
    }
}
