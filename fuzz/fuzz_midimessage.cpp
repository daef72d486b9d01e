// Arbitrary MIDI messages through the input callback's parser, without a
// MIDI system. The input is a run of records: one byte gives the message
// length (0-7), then the message. Every signal must carry values inside
// their MIDI ranges.
#include <QObject>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "io/midi/midimanager.h"

namespace {
void CheckChannel(uchar ucChannel)
{
    if (ucChannel > 15)
        __builtin_trap();
}

void CheckData(uchar ucValue)
{
    if (ucValue > 127)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static CMidiManager *pManager = [] {
        auto *p = new CMidiManager;
        QObject::connect(p, &CMidiManager::noteOn, [](uchar c, uchar n, uchar v) {
            CheckChannel(c);
            CheckData(n);
            CheckData(v);
            if (v == 0)
                __builtin_trap(); // a velocity of 0 is a note off
        });
        QObject::connect(p, &CMidiManager::noteOff, [](uchar c, uchar n, uchar v) {
            CheckChannel(c);
            CheckData(n);
            CheckData(v);
        });
        QObject::connect(p, &CMidiManager::polyKeyPress, [](uchar c, uchar n, uchar v) {
            CheckChannel(c);
            CheckData(n);
            CheckData(v);
        });
        QObject::connect(p, &CMidiManager::controlChange, [](uchar c, uchar n, uchar v) {
            CheckChannel(c);
            CheckData(n);
            CheckData(v);
        });
        QObject::connect(p, &CMidiManager::programChange, [](uchar c, uchar v) {
            CheckChannel(c);
            CheckData(v);
        });
        QObject::connect(p, &CMidiManager::channelKeyPress, [](uchar c, uchar v) {
            CheckChannel(c);
            CheckData(v);
        });
        QObject::connect(p, &CMidiManager::pitchWheel, [](uchar c, short v) {
            CheckChannel(c);
            if (v < -8192 || v > 8191)
                __builtin_trap();
        });
        return p;
    }();

    std::size_t nAt = 0;
    while (nAt < nSize) {
        const std::size_t nWanted = pData[nAt] & 0x07;
        ++nAt;
        const std::size_t nLength = qMin<std::size_t>(nWanted, nSize - nAt);
        // An exact-size copy, so that ASan sees any read past the message.
        unsigned char *pMessage = nLength ? new unsigned char[nLength] : nullptr;
        for (std::size_t i = 0; i < nLength; ++i)
            pMessage[i] = pData[nAt + i];
        pManager->ParseMidiMessage(pMessage, nLength);
        delete[] pMessage;
        nAt += nLength;
    }
    return 0;
}
