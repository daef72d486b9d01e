#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <vector>

#include "colormath/rgbwcolor.h"
#include "effects/core/effectrandom.h"
#include "effects/core/framestore.h"

// The frames of the matrix effects: pictures of exactly rows x columns
// RgbwColor pixels, row-major (row 0 at the top), made from a text or from
// one of eight animations. Every generate call starts from scratch and
// answers the frame count; the frames stay until the next call, and 0 means
// nothing to apply (the caller keeps what it had).
//
// Records reach these unchecked: size, number and step below 1 count as 1,
// fewer than one row or column builds nothing, a colour index past the list
// reads as (0, 0, 0, 0), and a build past the frame store's bound builds
// nothing. C0, C1, C2 below are the first three colours of the list.
class CMatrixFrames
{
public:
    // The direction pad's values for the text.
    enum eDirection
    {
        kDirectionCentre = 0,
        kDirectionLeft = 1,
        kDirectionRight = 2,
        kDirectionUp = 3,
        kDirectionDown = 4,
    };

    CMatrixFrames() = default;
    CMatrixFrames(const CMatrixFrames &) = delete;
    CMatrixFrames &operator=(const CMatrixFrames &) = delete;
    virtual ~CMatrixFrames();

    // ---- Animations. With bComeBack the frames play forwards, then
    // backwards (twice the count); Fountain and Headlight ignore what they
    // do not list.
    // Rings of nSize pixels around the centre.
    int GenerateCircles(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                        bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // Bands growing from each corner towards the centre, symmetric both ways.
    int GenerateRhombus(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                        bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // Drops of C1 falling from the top row (vertical) or the left column,
    // with a tail of nSize pixels fading towards C0; nDrops new ones a frame.
    int GenerateFountain(int nRows, int nColumns, int nSize, int nDrops, int nStep, bool bDirection, bool bFade,
                         bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // Two opposite beams of C1 on C0, fHalfAngle radians wide on each side,
    // turning about the centre in 20 frames.
    int GenerateHeadlight(int nRows, int nColumns, float fHalfAngle, bool bDirection, bool bFade, bool bComeBack,
                          bool bVertical, const QList<RgbwColor> &colours);
    // nNumber lines (C1 vertical, C2 horizontal) travelling from the border
    // to the centre, nSize frames apart.
    int GenerateBorderLines(int nRows, int nColumns, int nSize, int nNumber, bool bDirection, bool bFade,
                            bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // Bands following the pixel order, row by row (column by column when
    // vertical).
    int GenerateRainbow(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                        bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // Stripes moving sideways (up or down when vertical).
    int GenerateWave(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                     bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);
    // As Wave, every colour band followed by a band of C0.
    int GenerateWave2(int nRows, int nColumns, int nSize, int nNumber, int nStep, bool bDirection, bool bFade,
                      bool bComeBack, bool bVertical, const QList<RgbwColor> &colours);

    // ---- Text. nDirection is an eDirection; other values show it still.
    // A positive horizontal offset moves the text right, a positive vertical
    // one moves it up.
    int GenerateText(int nRows, int nColumns, const QString &strText, const QFont &font, int nHorizontalOffset,
                     int nVerticalOffset, int nDirection, const RgbwColor &textColour, const RgbwColor &fillColour);
    // The rectangle the text takes when drawn into the matrix, left aligned
    // and centred vertically.
    QRect MeasureText(const QString &strText, const QFont &font) const;
    // The text on a 5-6-5 picture filled with the fill colour, at least the
    // matrix wide and, unless bExactHeight, at least the matrix high. An
    // empty text at its exact height gives a null picture. Virtual so tests
    // can draw without fonts.
    virtual void RenderText(const QString &strText, const QFont &font, const RgbwColor &textColour,
                            const RgbwColor &fillColour, QImage &image, bool bExactHeight);

    // ---- Frames.
    void AllocFrames(long long nFrameCount);
    void FreeFrames();
    void FillFrame(int nFrame, const RgbwColor &colour);
    // Frames from the cursor on play the ones before it backwards.
    void MirrorFrames();
    // The picture's red, green and blue at (x, y) with white 0, or the fill
    // colour (all four bytes) outside the picture or for a null one.
    static void SamplePixel(RgbwColor *pFrame, int nCell, int x, int y, const QImage &image,
                            const RgbwColor &fillColour);
    // The position a draw r (0 .. 32767) picks on a line of n pixels.
    static int RandomPosition(int r, int n);

    int FrameCount() const { return m_frames.FrameCount(); }
    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    int PixelCount() const { return m_nPixelCount; }
    // First cell of frame i.
    const RgbwColor *Frame(int i) const { return m_frames.Frame(i); }

private:
    // Stores the matrix size; false (and no frames) without a pixel.
    bool BeginMatrix(int nRows, int nColumns);
    // BeginMatrix and the band values and colours of an animation.
    bool BeginAnimation(int nRows, int nColumns, int nSize, int nNumber, int nStep, const QList<RgbwColor> &colours);
    // Builds the frame data of cursor 0 .. f - 1 into frame c (bAtCursor)
    // or frame f - c - 1, then mirrors for the come-back.
    template <class FrameData> int BuildFrames(long long f, bool bComeBack, bool bAtCursor, FrameData frameData);
    RgbwColor Colour(long long k) const;
    // The colour of band value v: band trunc(v) of the cycle, blended
    // towards the next one with bFade.
    RgbwColor BandColour(float v, bool bFade) const;
    // The same with a band of C0 after every colour.
    RgbwColor BandColour2(float v, bool bFade) const;
    // Wave stripes: the band value of column j (row r when vertical) is
    // (j + o) / size.
    template <class BandOf> void StripeFrame(RgbwColor *pFrame, long long o, bool bVertical, BandOf bandOf) const;

    int StaticTextFrame(const QString &strText, const QFont &font, int nHorizontalOffset, int nVerticalOffset,
                        const RgbwColor &textColour, const RgbwColor &fillColour);
    int HScrollText(const QString &strText, const QFont &font, int nVerticalOffset, bool bRight,
                    const RgbwColor &textColour, const RgbwColor &fillColour);
    int VScrollText(const QString &strText, const QFont &font, int nHorizontalOffset, bool bDown,
                    const RgbwColor &textColour, const RgbwColor &fillColour);

    CFrameStore m_frames;
    int m_nCursor = 0;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nPixelCount = 0;
    int m_nSize = 0;
    int m_nNumber = 0;
    int m_nStep = 0;
    QList<RgbwColor> m_colours;
    CEffectRandom m_random;
    std::vector<RgbwColor> m_tail; // Fountain: the drop's fading tail
    QImage m_image;                // text: the rendered picture
    QList<QImage> m_lines;         // vertical text: one picture per word
};
