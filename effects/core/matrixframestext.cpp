// Text on the matrix: drawn once with a font into a 5-6-5 picture (once per
// word for vertical scrolling) and sampled pixel by pixel into the frames.

#include <QColor>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <climits>

#include "effects/core/matrixframes.h"

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter;

// A sample position from record offsets, which may be anything: whatever
// lies past the int range lies outside the picture too.
int Coordinate(long long n)
{
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

QColor Opaque(const RgbwColor &colour)
{
    return QColor(colour.ucR, colour.ucG, colour.ucB, 255);
}

} // namespace

QRect CMatrixFrames::MeasureText(const QString &strText, const QFont &font) const
{
    QImage canvas(std::max(m_nColumns, 1), std::max(m_nRows, 1), QImage::Format_RGB16);
    QPainter painter(&canvas);
    painter.setFont(font);
    QRect bound;
    painter.drawText(QRect(0, 0, m_nColumns, m_nRows), kTextFlags, strText, &bound);
    return bound;
}

void CMatrixFrames::RenderText(const QString &strText, const QFont &font, const RgbwColor &textColour,
                               const RgbwColor &fillColour, QImage &image, bool bExactHeight)
{
    const QRect bound = MeasureText(strText, font);
    const int nWidth = std::max(m_nColumns, bound.width());
    const int nHeight = bExactHeight ? bound.height() : std::max(m_nRows, bound.height());
    if (nWidth <= 0 || nHeight <= 0 || (bExactHeight && strText.isEmpty())) {
        image = QImage();
        return;
    }
    image = QImage(nWidth, nHeight, QImage::Format_RGB16);
    if (image.isNull())
        return; // larger than any picture can be
    image.fill(Opaque(fillColour));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Opaque(textColour));
    painter.drawText(image.rect(), kTextFlags, strText);
}

int CMatrixFrames::GenerateText(int nRows, int nColumns, const QString &strText, const QFont &font,
                                int nHorizontalOffset, int nVerticalOffset, int nDirection, const RgbwColor &textColour,
                                const RgbwColor &fillColour)
{
    if (!BeginMatrix(nRows, nColumns))
        return 0;
    switch (nDirection) {
    case kDirectionLeft:
    case kDirectionRight:
        return HScrollText(strText, font, nVerticalOffset, nDirection == kDirectionRight, textColour, fillColour);
    case kDirectionUp:
    case kDirectionDown:
        return VScrollText(strText, font, nHorizontalOffset, nDirection == kDirectionDown, textColour, fillColour);
    default:
        return StaticTextFrame(strText, font, nHorizontalOffset, nVerticalOffset, textColour, fillColour);
    }
}

int CMatrixFrames::StaticTextFrame(const QString &strText, const QFont &font, int nHorizontalOffset,
                                   int nVerticalOffset, const RgbwColor &textColour, const RgbwColor &fillColour)
{
    RenderText(strText, font, textColour, fillColour, m_image, false);
    AllocFrames(1);
    if (FrameCount() == 0)
        return 0;
    RgbwColor *pFrame = m_frames.Frame(0);
    for (int r = 0; r < m_nRows; ++r) {
        const int y = Coordinate(static_cast<long long>(r) + nVerticalOffset);
        for (int j = 0; j < m_nColumns; ++j)
            SamplePixel(pFrame, r * m_nColumns + j, Coordinate(static_cast<long long>(j) - nHorizontalOffset), y,
                        m_image, fillColour);
    }
    m_nCursor = 1;
    return FrameCount();
}

int CMatrixFrames::HScrollText(const QString &strText, const QFont &font, int nVerticalOffset, bool bRight,
                               const RgbwColor &textColour, const RgbwColor &fillColour)
{
    // The bound is checked before drawing: a long text would otherwise be
    // drawn into a huge picture for nothing.
    const long long nMeasured = std::max(m_nColumns, MeasureText(strText, font).width());
    if (m_nColumns + nMeasured > CFrameStore::kMaxCells / m_nPixelCount) {
        AllocFrames(m_nColumns + nMeasured); // refuses, and says so
        return 0;
    }
    RenderText(strText, font, textColour, fillColour, m_image, false);
    const long long f = m_nColumns + std::max(m_nColumns, m_image.width());
    AllocFrames(f);
    if (FrameCount() == 0)
        return 0;
    // The text enters at the right edge and leaves at the left one; to the
    // right the same frames play backwards.
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(bRight ? static_cast<int>(f - m_nCursor - 1) : m_nCursor);
        for (int r = 0; r < m_nRows; ++r) {
            const int y = Coordinate(static_cast<long long>(r) + nVerticalOffset);
            for (int j = 0; j < m_nColumns; ++j)
                SamplePixel(pFrame, r * m_nColumns + j, m_nCursor - m_nColumns + j, y, m_image, fillColour);
        }
    }
    return FrameCount();
}

int CMatrixFrames::VScrollText(const QString &strText, const QFont &font, int nHorizontalOffset, bool bDown,
                               const RgbwColor &textColour, const RgbwColor &fillColour)
{
    // One line per word: every space ends a word, and the last word is what
    // follows the last space. An empty word is a null picture.
    const QStringList words = strText.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    m_lines.clear();
    long long nHeights = 0;
    const long long nMaxFrames = CFrameStore::kMaxCells / m_nPixelCount;
    for (const QString &strWord : words) {
        QImage line;
        if (!strWord.isEmpty())
            RenderText(strWord, font, textColour, fillColour, line, true);
        nHeights += line.height();
        m_lines.append(line);
        if (m_nRows + nHeights > nMaxFrames)
            break; // the build is refused below; no need to draw the rest
    }
    if (bDown && m_lines.size() > 1)
        std::reverse(m_lines.begin(), m_lines.end());
    const long long f = m_nRows + nHeights;
    AllocFrames(f);
    if (FrameCount() == 0)
        return 0;
    const int h = m_lines.first().height();
    const int nLines = static_cast<int>(m_lines.size());
    // Up: the words rise from the bottom edge in reading order; down: the
    // same frames backwards, so the first word comes in first from the top.
    for (m_nCursor = 0; m_nCursor < f; ++m_nCursor) {
        RgbwColor *pFrame = m_frames.Frame(bDown ? static_cast<int>(f - m_nCursor - 1) : m_nCursor);
        for (int r = 0; r < m_nRows; ++r) {
            const int y = m_nCursor - m_nRows + r;
            const int l = h > 0 ? y / h : 0;
            RgbwColor *pRow = pFrame + r * m_nColumns;
            if (l < 0 || l >= nLines) {
                std::fill(pRow, pRow + m_nColumns, fillColour);
                continue;
            }
            const QImage &line = m_lines.at(l);
            for (int j = 0; j < m_nColumns; ++j)
                SamplePixel(pRow, j, Coordinate(static_cast<long long>(j) - nHorizontalOffset), y - l * h, line,
                            fillColour);
        }
    }
    return FrameCount();
}
