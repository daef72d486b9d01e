#pragma once

#include <QList>

#include "effects/core/curveparams.h"
#include "effects/core/effect.h"

class CEffectFixture;
class CProfileChannel;

// A periodic waveform on single channels, one per row of the curve editor.
// Each row keeps its parameters, whether it is on, its 200-sample table, its
// channel and its preview records (one per target). The effect owns the
// preview records; the channels belong to the profiles.
class CCurveEffect : public CEffect
{
public:
    static constexpr int kTableSize = 200;
    static constexpr int kMinDuration = 40;

    // Rows with the default waveform, off, their tables all zero; the
    // duration is at least 40 ms.
    CCurveEffect(int nTargetCount, bool b16Bit, int nRowCount, int nDurationMs);
    ~CCurveEffect() override;

    // Steps from the precision (1: 25, 2: 50, 3: 100, else 200) and the
    // milliseconds each step lasts.
    void SetPrecision();

    // Milliseconds of the whole effect.
    int duration = 10000;
    // 1-4.
    int precision = 2;
    int stepCount = 50;
    int currentRow = 0;
    float msPerStep = 0.0f;
    // Opened on a matrix: the generator phases the cells along each row's
    // direction.
    bool matrixMode = false;
    QList<CCurveParams> rowParams;
    QList<bool> rowEnabled;
    // kTableSize samples (0-65535) per row.
    QList<QList<int>> sampleTables;
    QList<CProfileChannel *> rowChannels;
    QList<QList<CEffectFixture *>> rowTargets;
};
