#pragma once

// One colour as the fixtures take it: red, green, blue and white bytes, in
// that order, all zero when default-made.
struct RgbwColor
{
    unsigned char ucR = 0;
    unsigned char ucG = 0;
    unsigned char ucB = 0;
    unsigned char ucW = 0;
};

bool operator==(const RgbwColor &a, const RgbwColor &b);
inline bool operator!=(const RgbwColor &a, const RgbwColor &b)
{
    return !(a == b);
}
