#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

// A small GIF89a encoder, for the GIF library the build ships and for the
// media of the tests: frames of one size, one global
// palette of up to 256 colours gathered from them, a delay per frame and,
// on request, the NETSCAPE extension that makes the animation loop. The
// LZW codes start with a clear code and clear again before the code table
// fills.
class CGifWriter
{
public:
    CGifWriter(int nWidth, int nHeight, bool bLoop);

    // False (and the frame not taken) for another size, or when the
    // palette would pass 256 colours.
    bool AddFrame(const QImage &frame, int nDelayCs);
    QByteArray Data() const;
    bool Save(const QString &strPath) const;

    int FrameCount() const { return static_cast<int>(m_frames.size()); }

private:
    struct CFrame
    {
        QByteArray indices; // palette index per pixel, row by row
        int nDelayCs = 0;
    };

    // Palette entries padded to a power of two, at least 4.
    int TableBits() const;
    static QByteArray Compress(const QByteArray &indices, int nMinCodeSize);

    int m_nWidth;
    int m_nHeight;
    bool m_bLoop;
    QList<QRgb> m_palette;
    QHash<QRgb, int> m_index; // palette position of each colour
    QList<CFrame> m_frames;
};
