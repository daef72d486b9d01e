#include "io/midi/midimanager.h"

#include <RtMidi.h>

#include <QDebug>

#include <atomic>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "io/midi/midisystemquiet.h"

namespace {
const char *const kClientName = "RtMidi Input Client";
const char *const kPortName = "RtMidi Input";

void MidiInputCallback(double /*dTimeStamp*/, std::vector<unsigned char> *pMessage, void *pUserData)
{
    if (!pMessage || !pUserData)
        return;
    static_cast<CMidiManager *>(pUserData)->ParseMidiMessage(pMessage->data(), pMessage->size());
}

QString ErrorText(const std::exception &error)
{
    if (const auto *pMidiError = dynamic_cast<const RtMidiError *>(&error))
        return QString::fromStdString(pMidiError->getMessage());
    return QString::fromLocal8Bit(error.what());
}

// Where RtMidi's error callback leaves what it reports. Warnings (a JACK
// server that is not running, say) only go to the debug output; an error is
// kept and thrown by CheckMidiCall once RtMidi has returned, so the callers'
// try/catch sees it just as it would see RtMidi's own exception.
void MidiErrorCallback(RtMidiError::Type eType, const std::string &strText, void *pUserData)
{
    LogMidiSystemMessage(strText);
    auto *pSlot = static_cast<CMidiManager::SMidiErrorSlot *>(pUserData);
    if (!pSlot)
        return;
    if (eType == RtMidiError::WARNING || eType == RtMidiError::DEBUG_WARNING) {
        pSlot->bWarned = true;
        return;
    }
    if (!pSlot->bError) {
        pSlot->bError = true;
        pSlot->eType = eType;
        pSlot->strText = strText;
    }
}

// Runs one RtMidi call and turns an error its callback reported into the
// exception RtMidi would have thrown without a callback.
template <typename F> auto CheckMidiCall(CMidiManager::SMidiErrorSlot &slot, F call)
{
    slot.bError = false;
    slot.bWarned = false;
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        if (slot.bError)
            throw RtMidiError(slot.strText, static_cast<RtMidiError::Type>(slot.eType));
    } else {
        auto result = call();
        if (slot.bError)
            throw RtMidiError(slot.strText, static_cast<RtMidiError::Type>(slot.eType));
        return result;
    }
}

// RtMidi prints the warnings of its constructors (JACK's "server not
// running?") on std::cerr, before an error callback can be set: for the time
// of the construction that stream goes into a buffer of ours.
class CCaptureStdErr
{
public:
    CCaptureStdErr()
        : m_pOld(std::cerr.rdbuf(&m_buffer))
    {}
    ~CCaptureStdErr() { std::cerr.rdbuf(m_pOld); }
    std::string Text() const { return m_buffer.str(); }

private:
    std::stringbuf m_buffer;
    std::streambuf *m_pOld;
};

// A default RtMidiIn gives up (throws) where the first system it tries, ALSA,
// has no sequencer, instead of moving on to JACK; so we walk the list
// ourselves. bUsable tells whether any system opened without complaint, even
// one without ports.
RtMidiIn *CreateInput(CMidiManager::EMidiApi eApi, CMidiManager::SMidiErrorSlot &slot, bool &bUsable)
{
    InstallQuietMidiSystemHandlers();
    bUsable = false;
    std::vector<RtMidi::Api> apis;
    if (eApi == CMidiManager::MidiApiAlsa) {
        apis.push_back(RtMidi::LINUX_ALSA);
    } else if (eApi == CMidiManager::MidiApiJack) {
        apis.push_back(RtMidi::UNIX_JACK);
    } else {
        RtMidi::getCompiledApi(apis);
        if (apis.empty())
            apis.push_back(RtMidi::UNSPECIFIED);
    }

    RtMidiIn *pFirst = nullptr;
    std::string strLastError = "No MIDI system could be opened.";
    for (RtMidi::Api api : apis) {
        RtMidiIn *pInput = nullptr;
        try {
            bool bWarned = false;
            {
                CCaptureStdErr capture;
                try {
                    pInput = new RtMidiIn(api, kClientName);
                } catch (...) {
                    LogMidiSystemMessage(capture.Text());
                    throw;
                }
                const std::string strWarnings = capture.Text();
                if (!strWarnings.empty()) {
                    LogMidiSystemMessage(strWarnings);
                    bWarned = true;
                }
            }
            pInput->setErrorCallback(&MidiErrorCallback, &slot);
            const unsigned int nPorts = CheckMidiCall(slot, [pInput] { return pInput->getPortCount(); });
            if (!bWarned && !slot.bWarned)
                bUsable = true;
            if (nPorts > 0) {
                delete pFirst;
                return pInput;
            }
        } catch (const RtMidiError &error) {
            delete pInput;
            pInput = nullptr;
            strLastError = error.getMessage();
            LogMidiSystemMessage(strLastError);
        }
        if (pInput && !pFirst)
            pFirst = pInput;
        else
            delete pInput;
    }
    if (pFirst)
        return pFirst;
    throw RtMidiError(strLastError, RtMidiError::DRIVER_ERROR);
}

// Without a sequencer and without a JACK server, a start says so in one line
// (once per run), instead of the libraries' own dozen.
void ReportNoMidiSystem()
{
    static std::atomic<bool> s_bReported{false};
    if (!s_bReported.exchange(true))
        qInfo().noquote() << "MIDI input: no MIDI system available";
}
} // namespace

CMidiManager::CMidiManager(QObject *pParent, EMidiApi eApi)
    : QObject(pParent)
    , m_eApi(eApi)
{}

CMidiManager::~CMidiManager()
{
    Release();
}

void CMidiManager::Release()
{
    if (m_pMidiIn) {
        // The callback goes first, so RtMidi's thread never calls into a
        // port that is closing or an object that is going away.
        try {
            if (m_bCallbackSet)
                CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->cancelCallback(); });
        } catch (const std::exception &error) {
            qWarning().noquote() << ErrorText(error);
        }
        m_bCallbackSet = false;
        try {
            CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->closePort(); });
        } catch (const std::exception &error) {
            qWarning().noquote() << ErrorText(error);
        }
        delete m_pMidiIn;
        m_pMidiIn = nullptr;
    }
    m_bCallbackSet = false;
    m_nPort = -1;
    m_portNames.clear();
}

bool CMidiManager::Init()
{
    Release();
    try {
        if (m_eTestFault == FaultOnCreate)
            throw RtMidiError("Simulated failure of the MIDI system.", RtMidiError::DRIVER_ERROR);
        bool bUsable = false;
        m_pMidiIn = CreateInput(m_eApi, m_errorSlot, bUsable);
        const unsigned int nPorts = CheckMidiCall(m_errorSlot, [this] { return m_pMidiIn->getPortCount(); });
        for (unsigned int i = 0; i < nPorts; ++i)
            m_portNames.append(
                QString::fromStdString(CheckMidiCall(m_errorSlot, [this, i] { return m_pMidiIn->getPortName(i); })));
        if (m_portNames.isEmpty()) {
            delete m_pMidiIn;
            m_pMidiIn = nullptr;
            if (!bUsable)
                ReportNoMidiSystem();
            return false;
        }
        m_pMidiIn->ignoreTypes(true, true, true);
        return true;
    } catch (const std::exception &error) {
        delete m_pMidiIn;
        m_pMidiIn = nullptr;
        m_portNames.clear();
        emit midiError(QStringLiteral("Error. Aborting"), ErrorText(error), true);
        return false;
    }
}

void CMidiManager::OpenPort(int n)
{
    if (!m_pMidiIn || n == m_nPort)
        return;
    try {
        if (m_bCallbackSet) {
            CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->cancelCallback(); });
            m_bCallbackSet = false;
        }
        if (m_nPort >= 0 || m_pMidiIn->isPortOpen())
            CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->closePort(); });
        // Whatever happens next, the old port is gone.
        m_nPort = -1;
        if (n < 0 || n >= m_portNames.size())
            return;
        if (m_eTestFault == FaultOnOpenPort)
            throw RtMidiError("Simulated failure to open the MIDI port.", RtMidiError::DRIVER_ERROR);
        CheckMidiCall(m_errorSlot, [this, n] { m_pMidiIn->openPort(static_cast<unsigned int>(n), kPortName); });
        CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->setCallback(&MidiInputCallback, this); });
        m_bCallbackSet = true;
        m_nPort = n;
    } catch (const std::exception &error) {
        m_nPort = -1;
        try {
            if (m_bCallbackSet)
                CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->cancelCallback(); });
            m_bCallbackSet = false;
            CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->closePort(); });
        } catch (const std::exception &) {
            // Already reporting the first error.
        }
        emit midiError(QStringLiteral("Error."), ErrorText(error), false);
    }
}

void CMidiManager::ClosePort()
{
    if (!m_pMidiIn || m_nPort < 0)
        return;
    try {
        if (m_bCallbackSet) {
            CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->cancelCallback(); });
            m_bCallbackSet = false;
        }
        CheckMidiCall(m_errorSlot, [this] { m_pMidiIn->closePort(); });
    } catch (const std::exception &error) {
        qWarning().noquote() << ErrorText(error);
    }
    m_nPort = -1;
}

int CMidiManager::GetPortCount() const
{
    return m_portNames.size();
}

QString CMidiManager::GetPortName(int n) const
{
    if (n < 0 || n >= m_portNames.size())
        return QString();
    return m_portNames.at(n);
}

void CMidiManager::ParseMidiMessage(const unsigned char *pBytes, std::size_t nSize)
{
    if (!pBytes || nSize == 0)
        return;
    const unsigned char ucStatus = pBytes[0];
    // Data bytes first (running status never reaches us) and system messages.
    if (ucStatus < 0x80 || ucStatus >= 0xF0)
        return;
    const unsigned char ucKind = ucStatus & 0xF0;
    const std::size_t nNeeded = (ucKind == 0xC0 || ucKind == 0xD0) ? 2 : 3;
    if (nSize < nNeeded)
        return;
    // A byte with its top bit set is a status byte, never data: such a message
    // is broken and its values would fall outside their ranges.
    for (std::size_t i = 1; i < nNeeded; ++i) {
        if (pBytes[i] & 0x80)
            return;
    }

    const uchar ucChannel = ucStatus & 0x0F;
    const uchar ucData1 = pBytes[1];
    const uchar ucData2 = nNeeded > 2 ? pBytes[2] : 0;
    switch (ucKind) {
    case 0xA0:
        emit polyKeyPress(ucChannel, ucData1, ucData2);
        break;
    case 0xB0:
        emit controlChange(ucChannel, ucData1, ucData2);
        break;
    case 0xC0:
        emit programChange(ucChannel, ucData1);
        break;
    case 0xD0:
        emit channelKeyPress(ucChannel, ucData1);
        break;
    case 0xE0:
        emit pitchWheel(ucChannel, short(ucData2 * 128 + ucData1 - 8192));
        break;
    default:
        if (ucStatus >= 0x90 && ucData2 != 0)
            emit noteOn(ucChannel, ucData1, ucData2);
        else
            emit noteOff(ucChannel, ucData1, ucData2);
        break;
    }
}
