// Arbitrary bytes as the I/O settings file, read both from memory and from a
// file, then every accessor the program calls.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "io/deviceioconfig.h"

namespace {
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void Walk(const CDeviceIoConfig &config)
{
    // Equality holds both ways: a key of the right size must be reported, and one of any other
    // size must not.
    if (config.HasDeviceKey() != (config.DeviceKey().size() == CDeviceIoConfig::kKeySize))
        __builtin_trap();
    // With the check above, this leaves two legal states: an empty key or one of exactly kKeySize
    // bytes. A partial key traps.
    if (!config.DeviceKey().isEmpty() && !config.HasDeviceKey())
        __builtin_trap();
    const qsizetype nCode = config.BootLoaderCode().size();
    if (nCode != 0 && nCode != CDeviceIoConfig::kKeySize)
        __builtin_trap();
    (void)config.ConfigError();
    (void)config.WifiName();
    (void)config.WifiKey();
    (void)config.NetConfigIp();
    (void)config.NetConfigMask();
    (void)config.NetConfigGateway();
    (void)config.NetConfigPort();
    (void)config.DeviceLocalPort();
    (void)config.DevicePort();
    (void)config.DiscoveryTargets();
    (void)config.ArtNetPort();
    (void)config.ArtNetPollTargets();
    (void)config.RemoteServerPort();
    (void)config.RemoteClientPort();
    (void)config.UpdateHost();
    (void)config.UpdatePublicKey();
    // The overrides of a device id found in the file, and of an empty one.
    QStringList ids{QString(), QStringLiteral("A")};
    // Taking an id from the input itself lets the lookups below run with text the fuzzer controls,
    // beside the two fixed ids.
    const QString strMode = config.Value(QStringLiteral("Device.A.Mode"));
    if (!strMode.isEmpty())
        ids.append(strMode);
    for (const QString &strId : ids) {
        int nClass = 0;
        unsigned char ucMode = 0;
        bool bFlag = false;
        QString strText;
        // The class is judged only when the lookup returns true; on false the && stops, so the
        // initial 0 does not trap.
        if (config.DeviceClass(strId, nClass) && nClass != 1 && nClass != 2)
            __builtin_trap();
        (void)config.DeviceMode(strId, ucMode);
        (void)config.DevicePort2(strId, bFlag);
        (void)config.DeviceStandAlone(strId, bFlag);
        (void)config.DeviceModel(strId, strText);
        (void)config.DeviceProductCode(strId, strText);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        qInstallMessageHandler(Quiet);
        return true;
    }();
    (void)bQuiet;
    // One directory serves all runs in the process, so each input overwrites the same file.
    static QTemporaryDir dir;

    // The explicit length keeps zero bytes inside the input instead of ending the text at the
    // first one.
    const QByteArray baText(reinterpret_cast<const char *>(pData), qsizetype(nSize));
    CDeviceIoConfig config;
    config.Parse(baText);
    Walk(config);

    // The same bytes through the file reader must give the same result.
    const QString strPath = dir.filePath(QLatin1String(CDeviceIoConfig::kFileName));
    QFile file(strPath);
    // Truncating matters because the path is reused: the tail of a longer earlier input would
    // otherwise follow a shorter one. A failed open ends the run without a trap.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(baText);
    // Closing flushes QFile's buffer, so Load sees the whole input.
    file.close();
    CDeviceIoConfig loaded;
    // Malformed content must not make Load return false; here that counts as a failure.
    if (!loaded.Load(strPath))
        __builtin_trap();
    Walk(loaded);
    if (loaded.Errors() != config.Errors() || loaded.DeviceKey() != config.DeviceKey())
        __builtin_trap();
    return 0;
}
