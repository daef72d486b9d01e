/*
 * Builds an animated GIF in memory: each added frame is turned into palette indices at once, but
 * compressed only when the file data is asked for. The palette grows over all frames and its final
 * size sets the code width, so the output can be formed only from the complete set. The bytes are
 * appended in the fixed order of the format: header, colour table, optional loop block, frames,
 * end mark.
 */
#include "effects/core/gifwriter.h"

#include <QHash>
#include <QIODevice>

#include "model/file/savefilechecked.h"

namespace {

// GIF words are little-endian: 300 becomes 0x2C 0x01. Bits above the sixteenth are dropped.
void PutWord(QByteArray &out, int n)
{
    out.append(static_cast<char>(n & 0xFF));
    out.append(static_cast<char>((n >> 8) & 0xFF));
}

// Codes packed least significant bit first.
class CBitWriter
{
public:
    void Put(int nCode, int nBits)
    {
        // At most 7 bits wait here between calls, so a code of up to 12 bits fits the buffer.
        m_nBuffer |= static_cast<quint32>(nCode) << m_nCount;
        m_nCount += nBits;
        while (m_nCount >= 8) {
            m_bytes.append(static_cast<char>(m_nBuffer & 0xFF));
            m_nBuffer >>= 8;
            m_nCount -= 8;
        }
    }
    QByteArray Finish()
    {
        // The last bits are padded with zeros to a whole byte.
        if (m_nCount > 0)
            m_bytes.append(static_cast<char>(m_nBuffer & 0xFF));
        m_nBuffer = 0;
        m_nCount = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_nBuffer = 0;
    int m_nCount = 0;
};

} // namespace

CGifWriter::CGifWriter(int nWidth, int nHeight, bool bLoop)
    : m_nWidth(nWidth)
    , m_nHeight(nHeight)
    , m_bLoop(bLoop)
{}

bool CGifWriter::AddFrame(const QImage &frame, int nDelayCs)
{
    if (frame.width() != m_nWidth || frame.height() != m_nHeight)
        return false;
    // Works on copies, so a frame refused halfway leaves the palette and index as they were.
    QList<QRgb> palette = m_palette;
    QHash<QRgb, int> index = m_index;
    CFrame entry;
    entry.nDelayCs = nDelayCs;
    entry.indices.reserve(qsizetype(m_nWidth) * m_nHeight);
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            // Alpha is forced opaque, so pixels that differ only in alpha share one palette entry.
            const QRgb rgb = frame.pixel(x, y) | 0xFF000000u;
            auto found = index.constFind(rgb);
            if (found == index.constEnd()) {
                if (palette.size() == 256)
                    return false;
                palette.append(rgb);
                found = index.insert(rgb, int(palette.size()) - 1);
            }
            entry.indices.append(static_cast<char>(found.value()));
        }
    }
    m_palette = palette;
    m_index = index;
    m_frames.append(entry);
    return true;
}

int CGifWriter::TableBits() const
{
    // Five colours give 3 bits, eight entries. The start at 2 is the smallest LZW code size GIF
    // allows, even for one colour.
    int nBits = 2;
    while ((1 << nBits) < m_palette.size())
        ++nBits;
    return nBits;
}

QByteArray CGifWriter::Compress(const QByteArray &indices, int nMinCodeSize)
{
    // Two codes above the indices are reserved: with 2 bits, clear is 4, end is 5, new strings
    // start at 6 and codes begin 3 bits wide.
    const int nClear = 1 << nMinCodeSize;
    const int nEnd = nClear + 1;
    int nCodeSize = nMinCodeSize + 1;
    int nLastCode = nEnd; // the newest code in the table
    QHash<quint32, int> table;
    CBitWriter bits;
    bits.Put(nClear, nCodeSize);
    int nPrefix = -1;
    for (const char cIndex : indices) {
        const int k = static_cast<unsigned char>(cIndex);
        if (nPrefix < 0) {
            nPrefix = k;
            continue;
        }
        // A prefix needs at most 12 bits and the index 8, so each pair has its own key.
        const quint32 nKey = (static_cast<quint32>(nPrefix) << 8) | static_cast<quint32>(k);
        const auto found = table.constFind(nKey);
        if (found != table.constEnd()) {
            nPrefix = found.value();
            continue;
        }
        // The known string ends here: it is written, registered with the new pixel added, and the
        // search restarts from that pixel.
        bits.Put(nPrefix, nCodeSize);
        table.insert(nKey, ++nLastCode);
        // The reader widens its codes as soon as the next code would need
        // another bit.
        if (nLastCode >= (1 << nCodeSize) && nCodeSize < 12)
            ++nCodeSize;
        // Start a fresh table before it fills.
        if (nLastCode == 4095) {
            // Written at the old width, because the reader narrows its codes only after reading
            // the clear.
            bits.Put(nClear, nCodeSize);
            table.clear();
            nCodeSize = nMinCodeSize + 1;
            nLastCode = nEnd;
        }
        nPrefix = k;
    }
    if (nPrefix >= 0)
        bits.Put(nPrefix, nCodeSize);
    bits.Put(nEnd, nCodeSize);
    return bits.Finish();
}

QByteArray CGifWriter::Data() const
{
    QByteArray out("GIF89a");
    PutWord(out, m_nWidth);
    PutWord(out, m_nHeight);
    // The header's size field holds one less than this: eight entries, 3 bits, are stored as 2.
    const int nBits = TableBits();
    // Global table, 8 bits per primary, size 2^nBits.
    out.append(static_cast<char>(0x80 | 0x70 | (nBits - 1)));
    out.append('\0'); // background colour
    out.append('\0'); // no aspect ratio
    for (int i = 0; i < (1 << nBits); ++i) {
        // Padding entries are black; the table must hold exactly 2^nBits colours.
        const QRgb rgb = i < m_palette.size() ? m_palette.at(i) : 0;
        out.append(static_cast<char>(qRed(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qBlue(rgb)));
    }
    if (m_bLoop) {
        out.append("\x21\xFF\x0B", 3);
        out.append("NETSCAPE2.0");
        out.append("\x03\x01", 2);
        PutWord(out, 0); // loop for ever
        out.append('\0');
    }
    for (const CFrame &frame : m_frames) {
        // Graphic control: the delay, nothing transparent.
        out.append("\x21\xF9\x04", 3);
        out.append('\0');
        PutWord(out, frame.nDelayCs);
        out.append('\0');
        out.append('\0');
        // The image, covering the whole screen, no local table.
        out.append('\x2C');
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, m_nWidth);
        PutWord(out, m_nHeight);
        out.append('\0');
        out.append(static_cast<char>(nBits));
        const QByteArray data = Compress(frame.indices, nBits);
        // A block's length is one byte, so 600 bytes go out as 255, 255 and 90; the zero length
        // after the loop ends the image.
        for (qsizetype nAt = 0; nAt < data.size(); nAt += 255) {
            const qsizetype nBlock = std::min<qsizetype>(255, data.size() - nAt);
            out.append(static_cast<char>(nBlock));
            out.append(data.constData() + nAt, nBlock);
        }
        out.append('\0');
    }
    out.append('\x3B');
    return out;
}

bool CGifWriter::Save(const QString &strPath) const
{
    const QByteArray data = Data();
    return SaveFileChecked(strPath, [&data](QIODevice *pDevice) { return pDevice->write(data) == data.size(); });
}
