#pragma once

// Type codes of the effect kinds. 5 to 9, and every other value, mean "no
// effect": nothing is generated for them.
enum eEffectType
{
    kEffectGradient = 1,
    kEffectTrichro = 2,
    kEffectCurve = 3,
    kEffectPanTilt = 4,
    kEffectMatrixAnim = 10,
    kEffectMatrixGif = 11,
    kEffectMatrixMedia = 12,
    kEffectMatrixText = 13,
};

// Root of the effect records: a light effect described for a fixed number of
// targets. The editor creates the record and the generator owns it from then
// on, deleting it through the virtual destructor.
class CEffect
{
public:
    CEffect(int nTargetCount, bool b16Bit, int nTypeCode);
    CEffect(const CEffect &) = delete;
    CEffect &operator=(const CEffect &) = delete;
    virtual ~CEffect();

    // Colour effects take intensity and saturation.
    virtual bool IsColorEffect() const;
    // Matrix effects bring their own rows and columns.
    virtual bool IsMatrixEffect() const;

    int targetCount = 0;
    // Spread over the targets in percent of the step count (0: all in step).
    int phasing = 0;
    // The targets' channels take a coarse and a fine byte.
    bool is16Bit = false;
    int typeCode = 0;
};
