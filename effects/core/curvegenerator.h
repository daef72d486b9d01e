#pragma once

// The waveform kinds of a curve row, in the order of the editor's list.
enum eCurveKind
{
    kCurveSinus = 0,
    kCurveSquare = 1,
    kCurveTriangle = 2,
    kCurvePulse = 3,
};

// 200 samples of one waveform in the 16-bit level range 0-65535, written
// into a table the owner points it at. Between calls it remembers the last
// kind and ratio: the closing rule (which raises the ratio until a whole
// number of periods fills the table) runs only on the first call, after a
// change of kind and when the ratio differs from the one it left.
class CCurveGenerator
{
public:
    static constexpr int kSamples = 200;

    // Fills the table with one waveform of the kind; the ratio may be raised
    // by the closing rule and is written back. A kind outside 0-3 gives an
    // all-zero table; without a table nothing happens.
    void Generate(int nKind, int nAmplitude, int nPhase, int nOffset, float &fRatio);

    void GenerateSine(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose);
    void GenerateSquare(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose);
    void GenerateTriangle(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose);
    // A sine of twice the Sinus frequency under a triangular envelope that
    // rises for nCount samples and falls again; never closed.
    void GeneratePulse(int nAmplitude, int nPhase, int nOffset, int nCount, float fRatio);

    // Level written for samples at or below 0, and at or above 65535.
    int minimum = 0;
    int maximum = 65535;
    int lastKind = 0;
    // Scale of the samples strictly between 0 and 65535.
    float gain = 1.0f;
    float lastRatio = 0.0f;
    float centre = 32767.5f;
    float amplitudeScale = 50.0f / 255.0f;
    float offsetScale = 100.0f / 255.0f;
    // kSamples ints, owned by the caller.
    int *table = nullptr;

private:
    // The stored level of a raw sample.
    int Clamp(int nRaw) const;
    // What Square and Triangle share: peak-to-peak height, samples per half
    // period (after closing), low level and the samples skipped for the
    // phase.
    struct CSquareShape
    {
        int nHeight = 0;
        int nHalf = 1;
        int nBase = 0;
        long long nSkip = 0;
    };
    CSquareShape SquareSetUp(int nAmplitude, int nPhase, int nOffset, float &fRatio, bool bClose) const;
    // The centre level of Sinus and Pulse.
    int CentreLevel(int nOffset) const;
};
