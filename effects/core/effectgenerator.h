#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <vector>

#include "effects/core/arcpath.h"
#include "effects/core/chaseframes.h"
#include "effects/core/curvegenerator.h"
#include "effects/core/matrixframes.h"

class CEffect;
class CEffectColorFixture;
class CEffectFixture;
class CEffectPanTiltFixture;
class CFixture;

// Turns the attached effect into frames of levels, one record per target:
// colours (target kind 1), pan and tilt (kind 2) or one channel's coarse and
// fine levels (kind 0, curves). The effects window fills the targets, the
// editor attaches its effect and regenerates after every change; previews
// and the step building read the records. One generator lives as long as
// the effects window, on the GUI thread.
class CEffectGenerator
{
public:
    enum eTargetKind
    {
        kTargetCurve = 0,
        kTargetColor = 1,
        kTargetPanTilt = 2,
    };

    CEffectGenerator() = default;
    CEffectGenerator(const CEffectGenerator &) = delete;
    CEffectGenerator &operator=(const CEffectGenerator &) = delete;
    ~CEffectGenerator();

    // Takes the effect (and from then on owns it) with one record of the
    // kind per target. A null effect or one made for another target count
    // is not taken: false, and the earlier effect and records stay.
    bool SetEffect(CEffect *pEffect, int nTargetKind);
    // Regenerates every frame of the attached effect. Does nothing without
    // an effect, for a type code no kind has, or from inside a generation.
    void Generate();
    // Result levels from the source levels by intensity and saturation;
    // colour effects only.
    void ApplyIntensity();
    // Asked between the frames of a long load (a GIF); false ends the load
    // and leaves the steps as they were. The editor answers from its watch
    // of the time and of Escape.
    std::function<bool()> fnKeepLoading;
    // Pixels a GIF may decode in all: every frame is drawn on the GIF's whole
    // screen before it is scaled to the matrix, so many tiny frames on a
    // huge screen would block the editor for long.
    static constexpr long long kMaxGifPixels = 1LL << 27;

    // Generations dispatched so far, so a test can tell one did not happen.
    int GenerationCount() const { return m_nGenerations; }

    // Curves: the current row's samples before phasing.
    QByteArray baCurveCoarse;
    QByteArray baCurveFine;
    unsigned char *pCurveCoarse = nullptr;
    unsigned char *pCurveFine = nullptr;
    // Pan/tilt: the path's levels before phasing.
    QByteArray baPanCoarse;
    QByteArray baPanFine;
    QByteArray baTiltCoarse;
    QByteArray baTiltFine;
    unsigned char *pPanCoarse = nullptr;
    unsigned char *pPanFine = nullptr;
    unsigned char *pTiltCoarse = nullptr;
    unsigned char *pTiltFine = nullptr;

    int stepCount = 0;
    // Set by the effects window before an editor opens.
    int targetCount = 0;
    // The matrix size: pixels for colour effects, cells for a curve on a
    // matrix (the curve editor sets them).
    int rows = 0;
    int columns = 0;
    int targetKind = kTargetCurve;
    // White levels are made (colour effects).
    bool hasWhite = false;
    CEffect *effect = nullptr; // owned
    // Set while a generation runs.
    bool busy = false;
    CChaseFrames chase;
    CCurveGenerator curve;
    CArcPath path;
    CMatrixFrames matrixFrames;
    QList<CEffectFixture *> levelTargets;
    QList<CEffectColorFixture *> colorTargets;
    QList<CEffectPanTiltFixture *> panTiltTargets;
    // Fixture and beam of each target (null and -1 for a matrix pixel
    // without a fixture); filled by the effects window.
    QVector<CFixture *> targetFixtures;
    QVector<int> targetBeams;

private:
    // Deletes the effect and the records and buffers of the current kind.
    void Clear();
    // Sizes the buffers and records of the current kind to stepCount.
    void AllocSteps();
    // A new step count when it differs and is above 0.
    void SetStepCount(int nSteps);
    CFixture *TargetFixture(int t) const;
    int TargetBeam(int t) const;

    void GenerateGradient();
    void GenerateSequencer();
    void GenerateCurve();
    void GeneratePanTilt();
    void GenerateMatrixAnimation();
    void GenerateText();
    void GenerateMedia();
    // Source levels of steps nFirstStep on from frames of cells: frame i
    // at pCells + i x nFrameStride, cell (r, c) at r x nRowStride + c, to
    // target r x columns + c (a single row of cells: target c).
    void StoreCells(int nFirstStep, int nFrames, const RgbwColor *pCells, long long nFrameStride, int nRows,
                    int nColumns, int nRowStride);
    // The same with frame i at frameAt(i): frames need not be contiguous.
    template <class FrameAt>
    void StoreFramesAt(int nFirstStep, int nFrames, FrameAt frameAt, int nRows, int nColumns, int nRowStride);
    // nFrames frames of one cell per target, in target order.
    void StoreFrames(int nFrames, const CChaseFrames &frames);
    // The same from matrix frames, pixel (r, c) to target r x columns + c.
    void StoreMatrixFrames(int nFrames, const CMatrixFrames &frames);
    // One colour into step nStep of target t's source levels.
    void SetSource(int t, int nStep, unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);

    // Curves and pan/tilt: target t takes at step i the shared level of
    // sample (i - start(t)) round the ring; with fine levels too when
    // bFine. Phasing a gives start(t) = t x (a x steps / 100), none gives 0
    // (every target the same levels).
    template <class StartOf> void Spread(bool bFine, StartOf startOf);
    void CopyAll(bool bFine);
    void Phase(int a, bool bFine);
    // The curve table's samples into the shared curve levels, 200 steps.
    void LoadCurveSamples(bool bFine);

    void LoadPicture(const QString &strPath);
    void LoadGif(const QString &strPath);
    void LoadVideoFrames();
    // Step nStep of the pixel targets from a picture of exactly columns x
    // rows; a picture of another size leaves the step as it was.
    void StoreImage(int nStep, const QImage &image);
    // The picture's pixels as cells (white 0), scaled to the matrix first
    // when bScale; black for a null picture. False for a picture of another
    // size.
    bool ImageCells(const QImage &image, bool bScale, RgbwColor *pCells) const;

    int m_nGenerations = 0;
    // Media frames as cells on their way into the records.
    std::vector<RgbwColor> m_mediaCells;
};
