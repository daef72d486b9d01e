#pragma once

#include <QHash>
#include <QList>
#include <QSet>

class CFixture;
class CFixtureMatrix;
class CProfileChannel;
class CScene;
class CStepFixture;
struct CLiveControl;

// One cue of a scene or program: a fade into it, a wait after it and the
// levels of some fixtures, at most one CStepFixture per fixture.
class CStep
{
public:
    // Fade 0, wait 1000; with bWithSelection one captured step fixture per
    // selected fixture of the show.
    CStep(CScene *pScene, bool bWithSelection);
    // A copy owned by another scene (CopyFrom).
    CStep(CScene *pScene, const CStep &source);
    CStep(const CStep &) = delete;
    CStep &operator=(const CStep &) = delete;
    ~CStep();

    // A step of the given times holding captured levels: of the fixtures of
    // the matrix that have a selected beam, or of the selected fixtures.
    static CStep *CreateForFixtures(CScene *pScene, int nFade, int nWait, CFixtureMatrix *pMatrix);

    // Same times and a copy of every step fixture, owned by pScene.
    void CopyFrom(CScene *pScene, const CStep &source);
    void DeleteStepFixtures();

    CStepFixture *FindStepFixture(const CFixture *pFixture) const;
    void AddMissingFixtures(const CStep *pOther, CScene *pScene);
    // A new step fixture capturing the fixture's working levels; in a
    // program that gained channels, every other step gets the fixture too.
    CStepFixture *AddStepFixture(CFixture *pFixture, CScene *pScene);
    void CaptureSelection(CScene *pScene);
    void CaptureFixture(CScene *pScene, CFixture *pFixture);

    // Write a value into the step fixtures of the selected fixtures (only
    // channels on selected beams); a fixture the step lacks is added and
    // captures what the caller already wrote into the working universe.
    void ApplyChannelToSelection(CScene *pScene, const CProfileChannel *pChannel, unsigned char ucValue);
    void ApplyDimmerToSelection(CScene *pScene, unsigned char ucValue, bool bMaster);
    void ApplyColorToSelection(CScene *pScene, unsigned char ucR, unsigned char ucG, unsigned char ucB,
                               unsigned char ucW, bool bMaster);
    void ApplyPanTiltToSelection(CScene *pScene, unsigned char ucPan, unsigned char ucTilt, unsigned char ucPanFine,
                                 unsigned char ucTiltFine, bool bMaster);

    // Patch changes. Neither looks at a step fixture's scene: clipboard
    // steps may have outlived theirs.
    // Each step fixture of a listed fixture becomes, in its place, one step
    // fixture per channel for the show's channel fixtures.
    void DetachFixtures(const QSet<CFixture *> &fixtures);
    // Newly patched fixtures, found by each (universe, address) they cover;
    // built once for all the steps of a patch change.
    class CCover
    {
    public:
        explicit CCover(const QList<CFixture *> &newFixtures);
        CFixture *At(int nUniverse, int nAddress) const;
        QList<CFixture *> fixtures;
        QSet<CFixture *> set;
        QHash<qint64, CFixture *> byAddress;
    };
    // Channel step fixtures inside a new fixture's range fold back into
    // that fixture's step fixture (appended, in the fixtures' order, when
    // missing).
    void AttachFixtures(const QList<CFixture *> &fixtures);
    void AttachFixtures(const CCover &cover);

    // ---- Level composition (composition.cpp)
    // Every step fixture in list order writes into the buffers: nUniverses
    // buffers of 512 bytes one after the other from pBuffers.
    void ComputeLevels(unsigned char *pBuffers, int nUniverses, const CLiveControl &live) const;
    // ---- end of level composition

    // Times in ms: the fade into the step and the wait after it. The raw
    // setters are for a step no record plays yet (built, read, pasted); a
    // step a record holds changes through CScene::SetStepTimes, which tells
    // the engine and recomputes the durations.
    int Fade() const { return m_nFade; }
    int Wait() const { return m_nWait; }
    void SetFade(int nMs) { m_nFade = nMs; }
    void SetWait(int nMs) { m_nWait = nMs; }

    // The step fixtures in the order their levels are composed.
    const QList<CStepFixture *> &StepFixtures() const { return m_stepFixtures; }
    // Takes pStepFixture (owned from now on) at the end of the list.
    void AppendStepFixture(CStepFixture *pStepFixture) { m_stepFixtures.append(pStepFixture); }
    // Gives up the step fixture at n (the caller owns it); null outside the list.
    CStepFixture *TakeStepFixture(qsizetype n);

private:
    int m_nFade = 0;
    int m_nWait = 1000;
    QList<CStepFixture *> m_stepFixtures; // owned
};
