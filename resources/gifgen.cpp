// Draws the GIF library of the matrix GIF effect: small looping animations
// for LED matrices, four or more in each of the editor's five folders. They
// are made in code with fixed seeds, so every build writes the same bytes.
//
//   gd_gifgen <folder>     writes <folder>/<Tab>/<Name>.gif
//
// GlimDeck's build runs it into System/Effects beside the program.

#include <QDir>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "effects/core/gifwriter.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

struct SColour
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

SColour operator*(const SColour &c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
double Frac(double v)
{
    // Rounding towards minus infinity keeps negative phases in the cycle: -0.25 gives 0.75.
    return v - std::floor(v);
}

// Hue, saturation and value in 0..1.
SColour Hsv(double h, double s, double v)
{
    // Whole turns of the hue drop out, so callers may pass negative or growing hues. Example: 0.5
    // becomes 3.0, sector 3 with f = 0, and at full saturation and value the result is {0, 1, 1},
    // cyan.
    h = Frac(h) * 6.0;
    // A tiny negative hue can round up to exactly 1 in Frac; the remainder turns that sector 6
    // back into 0.
    const int i = int(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    switch (i) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

// A fixed pseudo-random sequence: the same numbers on every build.
class CSequence
{
public:
    explicit CSequence(quint32 nSeed)
        : m_nState(nSeed)
    {}
    // 0 <= value < 1.
    double Next()
    {
        // Unsigned arithmetic wraps at 32 bits, which is part of the sequence and the same on
        // every platform.
        m_nState = m_nState * 1664525u + 1013904223u;
        // The upper 24 bits are divided by 2 to the power of 24, so the result stays below 1. The
        // lowest bits of such a generator vary least and are dropped.
        return double(m_nState >> 8) / 16777216.0;
    }
    // A whole number from 0 to n - 1, for n of at least 1: with n = 3 a draw of 0.7 gives 2.
    int Below(int n) { return std::min(n - 1, int(Next() * n)); }

private:
    quint32 m_nState;
};

// Light added up in floating point, snapped to a 6 x 7 x 6 colour cube when
// the frame is done: 252 colours at most, so one GIF palette holds them all.
class CCanvas
{
public:
    CCanvas(int nWidth, int nHeight)
        : m_nWidth(nWidth)
        , m_nHeight(nHeight)
        , m_cells(size_t(nWidth) * nHeight)
    {}

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // Replaces the cell's light. Points outside the canvas are ignored, so drawing code need not
    // clip.
    void Set(int x, int y, const SColour &c)
    {
        if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
            m_cells[size_t(y) * m_nWidth + x] = c;
    }
    // Adds to what is there, so overlapping lights grow brighter. Points outside are ignored here
    // too.
    void Add(int x, int y, const SColour &c)
    {
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return;
        SColour &cell = m_cells[size_t(y) * m_nWidth + x];
        cell.r += c.r;
        cell.g += c.g;
        cell.b += c.b;
    }
    // A soft round light at (cx, cy); with bWrap it continues across the
    // edges, so a light that leaves on one side comes back on the other.
    void Glow(double cx, double cy, double dRadius, const SColour &c, bool bWrap = false)
    {
        // The square searched must hold the whole light. It falls below the 0.02 limit at about
        // 1.98 radii, so 2.5 radii are enough.
        const int nReach = int(std::ceil(dRadius * 2.5));
        for (int dy = -nReach; dy <= nReach; ++dy) {
            for (int dx = -nReach; dx <= nReach; ++dx) {
                int x = int(std::floor(cx)) + dx;
                int y = int(std::floor(cy)) + dy;
                // The distance is taken before the coordinates wrap. Otherwise a pixel on the far
                // side would count as far away and the light would be cut at the edge.
                const double ex = x + 0.5 - cx;
                const double ey = y + 0.5 - cy;
                const double f = std::exp(-(ex * ex + ey * ey) / (dRadius * dRadius));
                if (f < 0.02)
                    continue;
                if (bWrap) {
                    // The remainder of a negative number is negative, so the width is added and
                    // the remainder taken again: with 32 columns, -1 becomes 31.
                    x = ((x % m_nWidth) + m_nWidth) % m_nWidth;
                    y = ((y % m_nHeight) + m_nHeight) % m_nHeight;
                }
                Add(x, y, c * f);
            }
        }
    }

    QImage Image() const
    {
        QImage image(m_nWidth, m_nHeight, QImage::Format_RGB32);
        for (int y = 0; y < m_nHeight; ++y) {
            for (int x = 0; x < m_nWidth; ++x) {
                const SColour &c = m_cells[size_t(y) * m_nWidth + x];
                // Red and blue get six levels in steps of 51, green gets seven. A value of 0.5
                // gives lround(2.5) = 3, so 153, in red and 3 * 255 / 6 = 127 in green. More
                // levels would break the limit of 256 palette colours.
                const int r = int(std::lround(Clamp01(c.r) * 5.0)) * 51;
                const int g = int(std::lround(Clamp01(c.g) * 6.0)) * 255 / 6;
                const int b = int(std::lround(Clamp01(c.b) * 5.0)) * 51;
                image.setPixel(x, y, qRgb(r, g, b));
            }
        }
        return image;
    }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<SColour> m_cells;
};

// Draws frame t (0 <= t < 1 over the loop) onto a black canvas. Every
// motion turns a whole number of times per loop, so the last frame leads
// back into the first.
using FDraw = std::function<void(CCanvas &, double t)>;

// One entry of the library. The entries are filled in by position, so the order of these fields
// matters.
struct SGif
{
    const char *pszFolder;
    const char *pszName;
    int nWidth;
    int nHeight;
    int nFrames;
    int nDelayCs;
    FDraw draw;
};

// A pixel's colour from a formula in its centre.
void EachPixel(CCanvas &canvas, const std::function<SColour(double x, double y)> &colour)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Set(x, y, colour(x + 0.5, y + 0.5));
}

// ---------------------------------------------------------------- particles

FDraw Sparkles(quint32 nSeed, int nCount)
{
    struct SSpark
    {
        double x, y, phase, hue;
    };
    return [nSeed, nCount](CCanvas &canvas, double t) {
        // The sequence starts again from the seed in every frame, so a spark keeps its place,
        // phase and hue, and just its brightness changes with t.
        CSequence random(nSeed);
        for (int i = 0; i < nCount; ++i) {
            // Values in braces are evaluated from left to right, which fixes which draw becomes
            // which field.
            const SSpark s{random.Next() * canvas.Width(), random.Next() * canvas.Height(), random.Next(),
                           random.Next()};
            // A short flash around t = phase: an eighth of the loop away it is down to 0.0625.
            // Negative cosines are cut to 0 first, because the even power would otherwise make a
            // second flash half a loop later.
            const double f = std::pow(std::max(0.0, std::cos(kTwoPi * (t - s.phase))), 8.0);
            if (f <= 0.0)
                continue;
            const SColour c = Hsv(s.hue, 0.35, 1.0) * f;
            const int x = int(s.x);
            const int y = int(s.y);
            canvas.Add(x, y, c);
            // The glint's four short rays.
            for (const auto &d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                canvas.Add(x + d.first, y + d.second, c * 0.45);
        }
    };
}

FDraw Fireworks()
{
    return [](CCanvas &canvas, double t) {
        struct SBurst
        {
            double x, y, phase, hue;
        };
        const SBurst bursts[] = {{14, 11, 0.0, 0.0}, {44, 9, 0.33, 0.33}, {30, 18, 0.66, 0.6}};
        for (const SBurst &burst : bursts) {
            // The age runs from 0 to 1 and starts again, shifted by the burst's phase: at t = 0
            // the second burst is at 0.67.
            const double age = Frac(t - burst.phase);
            const double radius = 1.0 + age * 12.0;
            // The light has faded to almost nothing when the age jumps back to 0, so the sudden
            // shrinking of the ring is not seen.
            const double light = std::pow(1.0 - age, 1.5);
            for (int k = 0; k < 20; ++k) {
                const double a = kTwoPi * k / 20.0;
                const double x = burst.x + std::cos(a) * radius;
                // Rows count downwards, so the growing square of the age makes the sparks sag as
                // if falling.
                const double y = burst.y + std::sin(a) * radius * 0.8 + age * age * 5.0;
                canvas.Glow(x, y, 0.7, Hsv(burst.hue + k * 0.01, 0.7, 1.0) * light);
            }
            // A white flash at the centre, fading out over the first 15 percent of the burst's
            // life.
            if (age < 0.15)
                canvas.Glow(burst.x, burst.y, 1.5, SColour{1.0, 1.0, 0.9} * (1.0 - age / 0.15));
        }
    };
}

FDraw Snow()
{
    return [](CCanvas &canvas, double t) {
        CSequence random(7);
        for (int i = 0; i < 26; ++i) {
            const double x0 = random.Next() * canvas.Width();
            const double y0 = random.Next() * canvas.Height();
            // One or two whole falls per loop. A fraction would make the flakes jump where the
            // loop closes.
            const int nSpeed = 1 + random.Below(2);
            const double phase = random.Next();
            const double size = 0.5 + random.Next() * 0.4;
            // Example with 16 rows: y0 = 12, speed 1 and t = 0.5 give 20 / 16 = 1.25, the fraction
            // 0.25 and so row 4.
            const double y = Frac((y0 + nSpeed * canvas.Height() * t) / canvas.Height()) * canvas.Height();
            const double x = x0 + std::sin(kTwoPi * (t * nSpeed + phase)) * 1.5;
            canvas.Glow(x, y, size, SColour{0.9, 0.95, 1.0} * (0.6 + size * 0.5), true);
        }
    };
}

FDraw Bubbles()
{
    return [](CCanvas &canvas, double t) {
        CSequence random(11);
        for (int i = 0; i < 6; ++i) {
            // Keeps the centre 1.5 pixels from either side before the sway of 0.8 is added.
            const double x0 = 1.5 + random.Next() * (canvas.Width() - 3);
            const double y0 = random.Next() * canvas.Height();
            const int nSpeed = 1 + random.Below(2);
            const double phase = random.Next();
            // The minus sign makes the bubbles rise; Frac brings one that left at the top back at
            // the bottom.
            const double y = Frac((y0 - nSpeed * canvas.Height() * t) / canvas.Height()) * canvas.Height();
            const double cx = x0 + std::sin(kTwoPi * (2 * t + phase)) * 0.8;
            // A thin ring with a bright spot on its upper left.
            for (int py = 0; py < canvas.Height(); ++py) {
                for (int px = 0; px < canvas.Width(); ++px) {
                    // The ring is drawn three times, one canvas height apart, so a bubble crossing
                    // the top edge shows its missing part at the bottom.
                    for (const double shift : {-double(canvas.Height()), 0.0, double(canvas.Height())}) {
                        const double d = std::hypot(px + 0.5 - cx, py + 0.5 - (y + shift));
                        // Brightest 1.8 pixels from the centre and falling off on both sides: 0.6
                        // pixels away about 0.36 is left.
                        const double ring = std::exp(-(d - 1.8) * (d - 1.8) / 0.35);
                        canvas.Add(px, py, SColour{0.2, 0.7, 1.0} * ring);
                    }
                }
            }
            canvas.Add(int(cx - 1), int(y - 1), SColour{0.8, 0.9, 1.0});
        }
    };
}

// ---------------------------------------------------------------- spirals

// Arms turning about (cx, cy); nTurn is +1 or -1 turns per loop.
SColour SpiralAt(double x, double y, double cx, double cy, int nArms, double dTwist, int nTurn, double t,
                 double dSaturation)
{
    const double dx = x - cx;
    const double dy = y - cy;
    const double r = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx);
    // nArms must be a whole number so that the pattern meets itself where the angle jumps from pi
    // to -pi. The time term is multiplied by it too, so an arm makes a full turn per loop however
    // many there are.
    const double arm = 0.5 + 0.5 * std::cos(nArms * a + r * dTwist - nTurn * kTwoPi * t * nArms);
    // The power narrows the arms, turning 0.5 into about 0.18. With a centre at 16 the second
    // factor stays 1 up to a radius of about 5 and would reach 0 at about 31.
    const double v = std::pow(arm, 2.5) * Clamp01(1.2 - r / (std::max(cx, cy) * 1.6));
    // The angle's jump and the time term each change the hue by one whole turn, which Hsv removes.
    return Hsv(a / kTwoPi + r / 40.0 - t, dSaturation, v);
}

FDraw Spiral()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) { return SpiralAt(x, y, 16, 16, 3, 0.45, 1, t, 1.0); });
    };
}

FDraw TwinSpiral()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            // Opposite twist and turn make the arms of the right half the mirror image of those on
            // the left. The split at 32 and the centres at 16 and 48 belong to a canvas 64 wide.
            return x < 32 ? SpiralAt(x, y, 16, 16, 2, 0.5, 1, t, 0.9) : SpiralAt(x, y, 48, 16, 2, -0.5, -1, t, 0.9);
        });
    };
}

FDraw Swirl()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) { return SpiralAt(x, y, 8, 8, 1, 0.9, 1, t, 1.0); });
    };
}

FDraw Vortex()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            const double dx = x - 16.0;
            // Doubling the height makes the rings ellipses twice as wide as they are tall, to fit
            // the 32 x 16 canvas.
            const double dy = (y - 8.0) * 2.0;
            // The lower limit keeps the logarithm below finite at the centre.
            const double r = std::max(0.7, std::hypot(dx, dy));
            const double a = std::atan2(dy, dx);
            // Rings falling inwards crossed by four turning arms.
            // Once round the loop each: the rings fall one ring inwards and
            // the arms turn a quarter turn, which looks like a whole one.
            const double rings = 0.5 + 0.5 * std::cos(kTwoPi * (std::log(r) * 1.6 + t));
            const double arms = 0.5 + 0.5 * std::cos(4.0 * a - kTwoPi * t + r * 0.2);
            // The last factor darkens the middle within three units, where the rings crowd
            // together.
            const double v = Clamp01(rings * arms * 1.6) * Clamp01(r / 3.0);
            return Hsv(0.72 + 0.12 * rings, 0.8, v);
        });
    };
}

// ---------------------------------------------------------------- moving shapes and bars

FDraw Bars()
{
    return [](CCanvas &canvas, double t) {
        // Rounded to whole pixels so that the bars keep sharp edges. With 32 frames on 32 columns
        // they move one pixel per frame.
        const int nShift = int(std::lround(t * canvas.Width()));
        for (int x = 0; x < canvas.Width(); ++x) {
            const int u = ((x - nShift) % canvas.Width() + canvas.Width()) % canvas.Width();
            // Four columns make a bar, three lit and one dark: u = 7 is the dark column of bar 1.
            // The width of 32 gives eight bars, one for each eighth of the hue circle.
            const int nBar = u / 4;
            const bool bLit = (u % 4) != 3;
            for (int y = 0; y < canvas.Height(); ++y) {
                // Each bar breathes a little from top to bottom.
                const double v = bLit ? 0.55 + 0.45 * std::cos(kTwoPi * (y / 16.0 - t)) : 0.0;
                canvas.Set(x, y, Hsv(nBar / 8.0, 1.0, v));
            }
        }
    };
}

FDraw BouncingBall()
{
    return [](CCanvas &canvas, double t) {
        // Across and back once, three bounces on the floor.
        const double x = 16.0 + 11.0 * std::sin(kTwoPi * t);
        // The absolute sine touches 0 at t = 0, 1/3, 2/3 and 1, so the ball is on the floor where
        // the loop closes.
        const double bounce = std::abs(std::sin(kPi * 3.0 * t));
        // The centre moves between 27 at the floor and 7 at the top of a bounce.
        const double y = 27.0 - 20.0 * bounce;
        EachPixel(canvas, [&](double px, double py) {
            const double d = std::hypot(px - x, py - y);
            SColour c;
            if (d < 4.2) {
                // Lit from the upper left.
                const double shade = Clamp01(1.1 - std::hypot(px - (x - 1.5), py - (y - 1.5)) / 6.0);
                c = SColour{1.0, 0.45, 0.05} * (0.35 + 0.75 * shade);
            }
            // The later tests overwrite the ball: the floor is the bottom row, and the shadow lies
            // in the row above it.
            if (py > 31.0)
                c = SColour{0.2, 0.2, 0.3};
            // Its shadow on the floor.
            if (py > 30.0 && py < 31.0 && std::abs(px - x) < 2.0 + 3.0 * (1.0 - bounce))
                c = SColour{0.35, 0.35, 0.45};
            return c;
        });
    };
}

FDraw Chevrons()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            // Four bands pass per loop, and four colours take turns.
            const double u = (x + std::abs(y - 16.0)) / 8.0 - 4.0 * t;
            const double v = Frac(u) < 0.55 ? 1.0 : 0.0;
            return Hsv(std::floor(u) / 4.0, 1.0, v);
        });
    };
}

FDraw Squares()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            // The larger of the two distances is constant along a square, where the usual distance
            // would give circles.
            const double d = std::max(std::abs(x - 8.0), std::abs(y - 8.0));
            // Three squares grow out per loop in red, green and blue.
            const double u = d / 4.0 - t * 3.0;
            const double v = Frac(u) < 0.4 ? 1.0 : 0.05;
            // Minus the band number walks through the thirds of the hue circle: band 0 is red, -1
            // green and -2 blue. After three bands the colours repeat, just as the loop closes.
            return Hsv(-std::floor(u) / 3.0, 0.9, v);
        });
    };
}

// ---------------------------------------------------------------- neon outlines

// A neon tube at distance d from its centre line: a hot core and a wide
// glow around it.
SColour Neon(double d, const SColour &c)
{
    const double core = std::exp(-d * d / 0.35);
    const double glow = 0.4 * std::exp(-d * d / 5.0);
    // The white share of the core is added to all three channels, so the centre line looks paler
    // than the tube's colour. Sums above 1 are cut when the image is made.
    return SColour{c.r * (core + glow) + core * 0.5, c.g * (core + glow) + core * 0.5,
                   c.b * (core + glow) + core * 0.5};
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double vx = bx - ax;
    const double vy = by - ay;
    // The nearest point of the endless line, held between the two ends. From (0, 0) to (10, 0) the
    // point (13, 4) gives k = 1.3, cut to 1, and the distance 5. The ends must differ, or the
    // division is by zero.
    const double k = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - (ax + k * vx), py - (ay + k * vy));
}

FDraw NeonSquare()
{
    return [](CCanvas &canvas, double t) {
        // A quarter turn per loop looks like a whole one for a square.
        const double a = kPi / 2.0 * t;
        const double s = 9.0 + 2.5 * std::sin(kTwoPi * t);
        const SColour colour = Hsv(0.83 + 0.1 * std::sin(kTwoPi * t), 1.0, 0.9);
        EachPixel(canvas, [&](double x, double y) {
            const double dx = x - 16.0;
            const double dy = y - 16.0;
            // Turns the pixel into the square's own axes, where the outline is simply the points
            // whose larger coordinate is s.
            const double u = dx * std::cos(a) + dy * std::sin(a);
            const double v = -dx * std::sin(a) + dy * std::cos(a);
            return Neon(std::abs(std::max(std::abs(u), std::abs(v)) - s), colour);
        });
    };
}

FDraw NeonRing()
{
    return [](CCanvas &canvas, double t) {
        // Two whole breaths per loop, with the radius between 3.8 and 6.2.
        const double r = 5.0 + 1.2 * std::sin(kTwoPi * t * 2.0);
        const double spot = kTwoPi * t;
        EachPixel(canvas, [&](double x, double y) {
            const double dx = x - 8.0;
            const double dy = y - 8.0;
            SColour c = Neon(std::abs(std::hypot(dx, dy) - r), SColour{0.0, 0.9, 1.0});
            // A bright spark running round the tube.
            const double ds = std::hypot(dx - r * std::cos(spot), dy - r * std::sin(spot));
            const double f = std::exp(-ds * ds / 1.5);
            return SColour{c.r + f, c.g + f * 0.6, c.b + f * 0.3};
        });
    };
}

FDraw NeonWaves()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            SColour sum;
            const struct
            {
                double amplitude, phase;
                SColour colour;
            } waves[] = {{9.0, 0.0, {1.0, 0.1, 0.6}}, {7.0, 0.5, {0.2, 1.0, 0.3}}};
            for (const auto &wave : waves) {
                // One wave is 32 pixels long, so the canvas of 64 holds two whole ones.
                const double k = kTwoPi / 32.0;
                const double arg = k * x - kTwoPi * t + kTwoPi * wave.phase;
                const double f = 16.0 + wave.amplitude * std::sin(arg);
                const double slope = wave.amplitude * k * std::cos(arg);
                // Dividing by the slope's length turns the vertical distance into roughly the
                // distance across the tube. Without it the steep parts would look thinner: at the
                // steepest point of the larger wave the divisor is about 2.
                const SColour c = Neon(std::abs(y - f) / std::sqrt(1.0 + slope * slope), wave.colour);
                sum = SColour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
            }
            return sum;
        });
    };
}

FDraw NeonTriangle()
{
    return [](CCanvas &canvas, double t) {
        // A third of a turn per loop looks like a whole one for a triangle.
        const double a0 = kTwoPi / 3.0 * t - kPi / 2.0;
        double px[3];
        double py[3];
        for (int i = 0; i < 3; ++i) {
            // The width is stretched by 1.6 for the flat canvas. After a third of a turn each
            // corner still lands where the next one began, because a corner's place depends on its
            // angle alone.
            px[i] = 16.0 + 6.5 * std::cos(a0 + kTwoPi * i / 3.0) * 1.6;
            py[i] = 8.0 + 6.5 * std::sin(a0 + kTwoPi * i / 3.0);
        }
        const SColour colour = Hsv(0.12 - 0.12 * std::cos(kTwoPi * t), 1.0, 1.0);
        EachPixel(canvas, [&](double x, double y) {
            double d = 1e9;
            // The nearest of the three sides counts; the remainder joins the last corner to the
            // first.
            for (int i = 0; i < 3; ++i)
                d = std::min(d, SegmentDistance(x, y, px[i], py[i], px[(i + 1) % 3], py[(i + 1) % 3]));
            return Neon(d, colour);
        });
    };
}

// ---------------------------------------------------------------- fire, plasma, rain, ripples

// Fire's colour ramp: black, red, orange, yellow, white.
SColour Heat(double h)
{
    // The ranges below meet at their borders, so the ramp has no steps. A heat of 0.5 falls in the
    // second: (0.5 - 0.35) / 0.3 * 0.6 gives a green of 0.3 beside full red.
    h = Clamp01(h);
    if (h < 0.35)
        return SColour{h / 0.35, 0.0, 0.0};
    if (h < 0.65)
        return SColour{1.0, (h - 0.35) / 0.3 * 0.6, 0.0};
    if (h < 0.85)
        return SColour{1.0, 0.6 + (h - 0.65) / 0.2 * 0.4, 0.0};
    return SColour{1.0, 1.0, (h - 0.85) / 0.15};
}

FDraw Fire()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [&](double x, double y) {
            const double h = canvas.Height();
            // Waves rising through the flame: each term moves a whole
            // number of periods per loop.
            const double n = 0.5 * std::sin(0.55 * x + 0.9 * y + kTwoPi * 2.0 * t) +
                             0.35 * std::sin(-0.8 * x + 1.3 * y + kTwoPi * 3.0 * t + 1.7) +
                             0.25 * std::sin(1.7 * x + 2.1 * y + kTwoPi * 5.0 * t + 0.4) +
                             0.2 * std::sin(0.23 * x + 0.6 * y + kTwoPi * 1.0 * t + 2.9);
            // Heat grows from almost 0 in the top row to about 1.2 in the bottom one. With the
            // waves at 0, the top falls below 0 and is black, and the bottom passes 1 and is
            // white.
            const double base = std::pow(y / h, 1.3) * 1.25;
            return Heat(base + 0.28 * n - 0.12);
        });
    };
}

FDraw Plasma()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            const double v = std::sin(x / 5.0 + kTwoPi * t) + std::sin(y / 4.0 - kTwoPi * 2.0 * t) +
                             std::sin((x + y) / 7.0 + kTwoPi * t) +
                             std::sin(std::hypot(x - 32.0, y - 16.0) / 4.0 - kTwoPi * t);
            // The sum lies between -4 and 4, so it moves the hue by up to half a turn either way,
            // while t adds one whole turn per loop.
            return Hsv(v / 8.0 + t, 0.9, 0.75 + 0.25 * std::sin(v * kPi / 2.0));
        });
    };
}

FDraw Rain()
{
    return [](CCanvas &canvas, double t) {
        CSequence random(23);
        const int h = canvas.Height();
        for (int i = 0; i < 22; ++i) {
            const int x = random.Below(canvas.Width());
            const double y0 = random.Next() * h;
            // Whole falls per loop again, here one to three. The draws must keep their order: one
            // more or less would change the drops that follow.
            const int nSpeed = 1 + random.Below(3);
            const double y = y0 + nSpeed * h * t;
            for (int k = 0; k < 5; ++k) {
                // Wraps the drop's head and its tail above it: with 32 rows, a head in row 1 has
                // its fourth pixel at -2, which becomes 30.
                const int py = ((int(std::floor(y)) - k) % h + h) % h;
                canvas.Add(x, py, SColour{0.35, 0.55, 1.0} * ((1.0 - k / 5.0) * 0.95));
            }
        }
    };
}

FDraw Ripples()
{
    return [](CCanvas &canvas, double t) {
        EachPixel(canvas, [t](double x, double y) {
            const double d1 = std::hypot(x - 5.0, y - 5.0);
            const double d2 = std::hypot(x - 12.0, y - 11.0);
            const double v =
                0.5 + 0.25 * std::sin(d1 * 1.3 - kTwoPi * 2.0 * t) + 0.25 * std::sin(d2 * 1.1 - kTwoPi * 3.0 * t);
            // Deep blue water with pale crests.
            const double crest = std::pow(Clamp01(v), 4.0);
            return SColour{0.05 + 0.7 * crest, 0.3 * v + 0.6 * crest, 0.3 + 0.7 * v};
        });
    };
}

const std::vector<SGif> &Library()
{
    // Several drawings have positions written for one canvas size, such as the bursts of Fireworks
    // or the centres of the spirals, so a size here cannot change without its drawing. Folder and
    // name become the file's path, so each pair must be unique.
    static const std::vector<SGif> gifs{
        {"Particles", "Sparkles", 32, 32, 32, 8, Sparkles(3, 48)},
        {"Particles", "Glitter", 16, 16, 24, 8, Sparkles(5, 14)},
        {"Particles", "Fireworks", 64, 32, 48, 6, Fireworks()},
        {"Particles", "Snow", 32, 16, 32, 10, Snow()},
        {"Particles", "Bubbles", 16, 16, 24, 10, Bubbles()},
        {"Spirals", "Spiral", 32, 32, 32, 6, Spiral()},
        {"Spirals", "TwinSpiral", 64, 32, 32, 6, TwinSpiral()},
        {"Spirals", "Swirl", 16, 16, 24, 6, Swirl()},
        {"Spirals", "Vortex", 32, 16, 32, 6, Vortex()},
        {"Anim", "Bars", 32, 16, 32, 6, Bars()},
        {"Anim", "BouncingBall", 32, 32, 48, 5, BouncingBall()},
        {"Anim", "Chevrons", 64, 32, 16, 8, Chevrons()},
        {"Anim", "Squares", 16, 16, 16, 8, Squares()},
        {"Neon", "NeonSquare", 32, 32, 32, 6, NeonSquare()},
        {"Neon", "NeonRing", 16, 16, 24, 6, NeonRing()},
        {"Neon", "NeonWaves", 64, 32, 32, 6, NeonWaves()},
        {"Neon", "NeonTriangle", 32, 16, 32, 6, NeonTriangle()},
        {"Others", "Fire", 32, 16, 32, 6, Fire()},
        {"Others", "Plasma", 64, 32, 64, 6, Plasma()},
        {"Others", "Rain", 32, 32, 32, 5, Rain()},
        {"Others", "Ripples", 16, 16, 32, 6, Ripples()},
    };
    return gifs;
}

bool Write(const SGif &gif, const QString &strFolder, QTextStream &err)
{
    CGifWriter writer(gif.nWidth, gif.nHeight, true);
    for (int i = 0; i < gif.nFrames; ++i) {
        CCanvas canvas(gif.nWidth, gif.nHeight);
        // Stops one step short of 1: with 32 frames the last is drawn at 31/32, since t = 1 would
        // show the first frame a second time.
        gif.draw(canvas, double(i) / gif.nFrames);
        if (!writer.AddFrame(canvas.Image(), gif.nDelayCs)) {
            err << "gd_gifgen: frame " << i << " of " << gif.pszName << " does not fit one palette\n";
            return false;
        }
    }
    const QString strDir = strFolder + QLatin1Char('/') + QLatin1String(gif.pszFolder);
    const QString strPath = strDir + QLatin1Char('/') + QLatin1String(gif.pszName) + QStringLiteral(".gif");
    // Reached after every frame was taken, so a frame that fails leaves no new file. The folder is
    // made with its missing parents, and one that exists already counts as success.
    if (!QDir().mkpath(strDir) || !writer.Save(strPath)) {
        err << "gd_gifgen: cannot write " << strPath << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: gd_gifgen <folder>\n";
        return 2;
    }
    const QString strFolder = QString::fromLocal8Bit(argv[1]);
    for (const SGif &gif : Library()) {
        // The first failure ends the run with 1, which a build can notice; files written before it
        // stay. A wrong number of arguments gives 2.
        if (!Write(gif, strFolder, err))
            return 1;
    }
    return 0;
}
