#pragma once

// CEngineRig: a show with a recording host and a show builder for playback
// tests, plus short ways to add scenes, programs and steps with levels,
// to tick and to read single bytes of the universes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "model/show/scene.h"
#include "model/show/sceneplayer.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "recordinghost.h"
#include "showbuilder.h"

class CEngineRig
{
public:
    // Levels of one fixture in a step, channel 0 first.
    using Levels = std::pair<CFixture *, QList<int>>;

    explicit CEngineRig(int nUniverses = CShow::kDefaultUniverseCount);
    ~CEngineRig();

    // A scene or program appended to its list (and made current).
    CScene *Scene(const QString &strName);
    CScene *Program(const QString &strName);
    // A step appended to the record; the levels go through SetChannel, so a
    // program marks every channel given. Durations are recomputed.
    CStep *Step(CScene *pScene, int nFade, int nWait, const QList<Levels> &levels = {});
    // The stand-alone trigger's weekday flags from a mask: bit 0 Sunday,
    // bit 1 Monday, ... bit 6 Saturday.
    static void SetWeekdays(CScene *pScene, int nMask);

    void Tick(int nMs = 25)
    {
        show.Tick(nMs);
        show.UpdateOutput();
    }
    void Ticks(int nCount, int nMs = 25);

    int Work(int nUniverse, int nAddress) { return show.WorkBuffer(nUniverse)[nAddress]; }
    int Out(int nUniverse, int nAddress) { return show.OutputBuffer(nUniverse)[nAddress]; }
    void SetWork(int nUniverse, int nAddress, int nValue)
    {
        show.WorkBuffer(nUniverse)[nAddress] = static_cast<unsigned char>(nValue);
    }

    CShow show;
    CRecordingHost host;
    CShowBuilder builder;
};
