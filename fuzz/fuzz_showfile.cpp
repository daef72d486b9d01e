// Feeds arbitrary bytes to the project reader: the first byte picks the
// file suffix (and so the storage mode tried first), the rest is the file.
// A loaded project is saved again, so the writer sees what the reader made.
#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include "model/show/show.h"

namespace {

CShow &Show()
{
    static int argc = 1;
    static char name[] = "fuzz_showfile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static CShow show;
    static bool bAllocated = false;
    if (!bAllocated) {
        show.AllocUniverses(8);
        bAllocated = true;
    }
    return show;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    static const char *const kPaths[] = {"fuzz.gds", "fuzz.vx1", "fuzz.vx2"};
    CShow &show = Show();
    QByteArray bytes(reinterpret_cast<const char *>(pData + 1), qsizetype(nSize - 1));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QString strPath = QString::fromLatin1(kPaths[pData[0] % 3]);
    show.Open(input, strPath);
    if (!strPath.isEmpty()) {
        QByteArray saved;
        QBuffer output(&saved);
        output.open(QIODevice::WriteOnly);
        show.Save(output);
    }
    show.Clear();
    return 0;
}
