// Feeds arbitrary bytes to the project reader: the first byte picks the
// file suffix (and so the storage mode tried first), the rest is the file.
// A loaded project is saved again, so the writer sees what the reader made.
//
// Everything that lives longer than one input is made once: the
// application object, the show with its universes and the save buffer.
// Each input clears the show rather than building a new one, and nothing is
// logged, so the time goes to the reader and the writer.
#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include "model/show/show.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

struct CFuzzState
{
    CFuzzState()
    {
        qInstallMessageHandler(Quiet);
        show.AllocUniverses(8);
        saved.reserve(64 * 1024);
    }

    int argc = 1;
    char name[14] = "fuzz_showfile";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    CShow show;
    QByteArray saved;
};

CFuzzState &State()
{
    static CFuzzState state;
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    static const char *const kPaths[] = {"fuzz.gds", "fuzz.vx1", "fuzz.vx2"};
    CFuzzState &state = State();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(pData + 1), qsizetype(nSize - 1));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QString strPath = QString::fromLatin1(kPaths[pData[0] % 3]);
    state.show.Open(input, strPath);
    if (!strPath.isEmpty()) {
        state.saved.resize(0);
        QBuffer output(&state.saved);
        output.open(QIODevice::WriteOnly);
        state.show.Save(output);
    }
    state.show.Clear();
    return 0;
}
