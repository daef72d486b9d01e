#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>

class RtMidiIn;

// Opens one MIDI input port through RtMidi and turns each incoming channel
// message into one signal. RtMidi calls us on its own input thread, so the
// signals are emitted there: receivers living on the GUI thread get them
// queued (automatic connections), with copies of the arguments.
//
// Errors of the MIDI layer never leave this class. Init and OpenPort report
// them through midiError on the calling thread, before they return, so the
// owner can show a message box; ClosePort writes them to the warning output.
class CMidiManager : public QObject
{
    Q_OBJECT

public:
    // Which MIDI system to use. Auto tries the ones built in, in turn (ALSA,
    // then JACK), and keeps the first that offers an input port, else the
    // first that could be opened at all.
    enum EMidiApi
    {
        MidiApiAuto,
        MidiApiAlsa,
        MidiApiJack
    };

    // For tests: make the next RtMidi input creation or port opening throw,
    // as a missing sequencer or a vanished port would.
    enum ETestFault
    {
        NoFault,
        FaultOnCreate,
        FaultOnOpenPort
    };

    explicit CMidiManager(QObject *pParent = nullptr, EMidiApi eApi = MidiApiAuto);
    ~CMidiManager() override;

    // Releases what was open, creates the MIDI input ("RtMidi Input Client")
    // and lists its ports. False when there is no port or on an error.
    bool Init();
    // Opens port n ("RtMidi Input") in place of the open one. An index outside
    // the list just closes. The open index is n only when port n really
    // opened, else -1.
    void OpenPort(int n);
    void ClosePort();
    int GetPortCount() const;
    // Empty text when n is outside the list.
    QString GetPortName(int n) const;

    int GetOpenPort() const { return m_nPort; }
    bool HasInput() const { return m_pMidiIn != nullptr; }
    bool IsCallbackSet() const { return m_bCallbackSet; }

    void SetApi(EMidiApi eApi) { m_eApi = eApi; }
    EMidiApi GetApi() const { return m_eApi; }
    void SetTestFault(ETestFault eFault) { m_eTestFault = eFault; }

    // Turns one MIDI message into the matching signal; anything that is not a
    // complete, well-formed channel message emits nothing. This is all the
    // input callback does, on RtMidi's thread: it reads no other state.
    void ParseMidiMessage(const unsigned char *pBytes, std::size_t nSize);

signals:
    void noteOn(uchar channel, uchar note, uchar vel);
    void noteOff(uchar channel, uchar note, uchar vel);
    void polyKeyPress(uchar channel, uchar note, uchar val);
    void controlChange(uchar channel, uchar ctl, uchar val);
    void programChange(uchar channel, uchar val);
    void channelKeyPress(uchar channel, uchar val);
    void pitchWheel(uchar channel, short val);

    void midiError(const QString &strTitle, const QString &strText, bool bCritical);

public:
    // What RtMidi's error callback reported during the last call we made.
    struct SMidiErrorSlot
    {
        bool bError = false;
        bool bWarned = false;
        int eType = 0;
        std::string strText;
    };

private:
    // Removes the callback, closes the port and deletes the input.
    void Release();

    RtMidiIn *m_pMidiIn = nullptr;
    int m_nPort = -1;
    bool m_bCallbackSet = false;
    QStringList m_portNames;

    EMidiApi m_eApi;
    ETestFault m_eTestFault = NoFault;
    SMidiErrorSlot m_errorSlot;
};
