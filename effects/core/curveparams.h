#pragma once

// The waveform of one channel row of a curve effect.
struct CCurveParams
{
    // eCurveKind
    int kind = 0;
    // 0-100: spread of the waveform over the targets.
    int phasing = 0;
    // A direction of the nine-cell pad (0 the centre, none); matrix mode.
    int direction = 0;
    // 0-510.
    int amplitude = 255;
    // 0-100.
    int phase = 0;
    // 0-255.
    int offset = 127;
    // Periods over the table (ratio / 5 for Sinus); the closing rule may
    // raise it, and the raised value stays here.
    float ratio = 5.0f;
    // The row's channel is the coarse half of a 16-bit pair.
    bool is16Bit = false;
};
