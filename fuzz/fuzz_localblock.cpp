// Arbitrary bytes as what a local peer sends the running instance: the
// block parser takes whole blocks off the front until it needs more or
// refuses; every block it takes is exactly what the writer makes of its
// string.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "app/localmessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    QByteArray baBuffer(reinterpret_cast<const char *>(pData), qsizetype(nSize));
    for (;;) {
        qsizetype nConsumed = -1;
        QString strMessage;
        const LocalBlock eResult = ParseLocalBlock(baBuffer, &nConsumed, &strMessage);
        if (eResult != LocalBlock::Complete)
            break;
        if (nConsumed < 8 || nConsumed > baBuffer.size())
            __builtin_trap();
        if (MakeLocalBlock(strMessage) != baBuffer.left(nConsumed))
            __builtin_trap();
        baBuffer.remove(0, nConsumed);
    }
    return 0;
}
