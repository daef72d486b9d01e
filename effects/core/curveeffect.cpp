/*
 * Sets up the rows and step timing of a curve effect, and frees its preview records at the end.
 */
#include "effects/core/curveeffect.h"

#include <algorithm>

#include "model/fixture/effectfixture.h"

CCurveEffect::CCurveEffect(int nTargetCount, bool b16Bit, int nRowCount, int nDurationMs)
    : CEffect(nTargetCount, b16Bit, kEffectCurve)
    , duration(std::max(nDurationMs, kMinDuration))
{
    // Needs the duration already clamped: 10000 ms at precision 2 gives 50 steps of 200 ms.
    SetPrecision();
    for (int r = 0; r < nRowCount; ++r) {
        rowParams.append(CCurveParams());
        sampleTables.append(QList<int>(kTableSize, 0));
        rowEnabled.append(false);
    }
}

CCurveEffect::~CCurveEffect()
{
    for (const QList<CEffectFixture *> &targets : std::as_const(rowTargets))
        qDeleteAll(targets);
}

void CCurveEffect::SetPrecision()
{
    switch (precision) {
    case 1:
        stepCount = 25;
        break;
    case 2:
        stepCount = 50;
        break;
    case 3:
        stepCount = 100;
        break;
    default:
        stepCount = 200;
        break;
    }
    // Stale after a change of duration or precision until this runs again.
    msPerStep = static_cast<float>(duration) / static_cast<float>(stepCount);
}
