// Arbitrary bytes as a stand-alone unit's answers: the header, a scene
// header and the packed dates and times. Decoding must never read past the
// answer, and whatever it keeps must be a date the table can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/device/devicedatetime.h"
#include "io/device/devicemanager.h"
#include "io/systemioclock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static CSystemIoClock clock;
    static CDeviceManager manager(CDeviceIoConfig(), clock);
    if (nSize < 1)
        return 0;
    const int nClass = (pData[0] & 1) ? 2 : 1;
    const bool bNetwork = (pData[0] & 2) != 0;
    const int nLength = static_cast<int>(nSize - 1);
    const unsigned char *pAnswer = pData + 1;

    manager.InitSummerTimeTable();
    if (manager.DecodeSaHeader(nClass, pAnswer, nLength)) {
        for (int i = 0; i < CSaScratch::kSummerYears; ++i) {
            if (!manager.SaScratch().aSummerStart[i].isValid() || !manager.SaScratch().aSummerEnd[i].isValid())
                std::abort();
        }
        unsigned char aucHeader[CDeviceManager::kSaHeaderSize];
        if (!manager.EncodeSaHeader(nClass, aucHeader))
            std::abort(); // counts read back from the table always fit it
    }
    manager.ClearSaSceneRecord();
    if (manager.DecodeSaSceneRecord(bNetwork, pAnswer, nLength)) {
        unsigned char aucScene[CDeviceManager::kSaSceneSizeNetwork];
        (void)manager.EncodeSaSceneRecord(bNetwork, aucScene);
    }
    if (nLength >= 2) {
        const quint16 nPacked = static_cast<quint16>((pAnswer[0] << 8) | pAnswer[1]);
        QDate date;
        if (UnpackDeviceDate(nPacked, date, QDate(2024, 5, 17)) && !date.isValid())
            std::abort();
        QTime time;
        if (UnpackDeviceTime(nPacked, time) && !time.isValid())
            std::abort();
        (void)manager.IsSummerTime(date);
    }
    return 0;
}
