// Feeds arbitrary bytes to the document reader in each storage mode: the
// first byte picks the mode, the rest is the file.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "model/xml/xmlfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    const int nMode = 1 + pData[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(pData + 1), qsizetype(nSize - 1));
    CXmlFile file(QStringLiteral("1.0"));
    QString sError;
    if (file.ReadBytes(bytes, nMode, sError)) {
        // Walk what was read the way the file readers do.
        while (file.GoTo(QStringLiteral("GDStep"), 0)) {
            QString s;
            if (file.GetStringAttribute(QStringLiteral("Levels"), s))
                UncompressText(s);
        }
        file.WriteBytes(CXmlFile::ModeHex);
    }
    return 0;
}
