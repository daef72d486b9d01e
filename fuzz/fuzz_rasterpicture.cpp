// Feeds arbitrary bytes to the picture reader: the format sniffing, the
// header sizes, the chunks and markers left to the decoder, and the
// decoding, at full size and at a thumbnail's size.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "filecheck/rasterpicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(pData), qsizetype(nSize));
    CRasterPicture::Sniff(bytes);
    CRasterPicture::DeclaredSize(bytes);
    CRasterPicture::JpegScanCount(bytes);
    // What the decoder is given only ever leaves parts out.
    if (CRasterPicture::DecoderInput(bytes).size() > bytes.size())
        __builtin_trap();
    // Bounded far below the program's own so that each input stays quick.
    const QImage full = CRasterPicture::Decode(bytes, QSize(), 512);
    if (!full.isNull() && (full.width() > 512 || full.height() > 512))
        __builtin_trap();
    const QImage small = CRasterPicture::Decode(bytes, QSize(24, 24), 512);
    if (!small.isNull() && (small.width() > 24 || small.height() > 24))
        __builtin_trap();
    return 0;
}
