/*
 * Turns the signals of a manager into lines of text, so that a test can compare a whole sequence
 * of calls as strings. The constructor ties one slot to each signal, and the slots format their
 * arguments and pass the text to Record. Record keeps the lines in order of arrival and counts the
 * calls made on a foreign thread.
 */
#include "midisignalrecorder.h"

#include "io/midi/midimanager.h"

#include <QThread>

CMidiSignalRecorder::CMidiSignalRecorder(CMidiManager *pManager, QObject *pParent)
    : QObject(pParent)
{
    // A signal emitted on another thread is queued to the recorder's thread, so its line appears
    // only once that thread's event loop has run.
    connect(pManager, &CMidiManager::noteOn, this, &CMidiSignalRecorder::OnNoteOn);
    connect(pManager, &CMidiManager::noteOff, this, &CMidiSignalRecorder::OnNoteOff);
    connect(pManager, &CMidiManager::polyKeyPress, this, &CMidiSignalRecorder::OnPolyKeyPress);
    connect(pManager, &CMidiManager::controlChange, this, &CMidiSignalRecorder::OnControlChange);
    connect(pManager, &CMidiManager::programChange, this, &CMidiSignalRecorder::OnProgramChange);
    connect(pManager, &CMidiManager::channelKeyPress, this, &CMidiSignalRecorder::OnChannelKeyPress);
    connect(pManager, &CMidiManager::pitchWheel, this, &CMidiSignalRecorder::OnPitchWheel);
}

void CMidiSignalRecorder::Record(const QString &strCall)
{
    // A call on the wrong thread is counted but still recorded, so the list stays complete.
    if (QThread::currentThread() != thread())
        ++m_nOffThread;
    m_calls.append(strCall);
}

void CMidiSignalRecorder::OnNoteOn(uchar channel, uchar note, uchar vel)
{
    // The uchar values are written as decimal numbers, not as characters.
    Record(QStringLiteral("noteOn(%1,%2,%3)").arg(channel).arg(note).arg(vel));
}

void CMidiSignalRecorder::OnNoteOff(uchar channel, uchar note, uchar vel)
{
    Record(QStringLiteral("noteOff(%1,%2,%3)").arg(channel).arg(note).arg(vel));
}

void CMidiSignalRecorder::OnPolyKeyPress(uchar channel, uchar note, uchar val)
{
    Record(QStringLiteral("polyKeyPress(%1,%2,%3)").arg(channel).arg(note).arg(val));
}

void CMidiSignalRecorder::OnControlChange(uchar channel, uchar ctl, uchar val)
{
    Record(QStringLiteral("controlChange(%1,%2,%3)").arg(channel).arg(ctl).arg(val));
}

void CMidiSignalRecorder::OnProgramChange(uchar channel, uchar val)
{
    Record(QStringLiteral("programChange(%1,%2)").arg(channel).arg(val));
}

void CMidiSignalRecorder::OnChannelKeyPress(uchar channel, uchar val)
{
    Record(QStringLiteral("channelKeyPress(%1,%2)").arg(channel).arg(val));
}

void CMidiSignalRecorder::OnPitchWheel(uchar channel, short val)
{
    // The value is signed, so a minus sign is kept, as in pitchWheel(0,-100).
    Record(QStringLiteral("pitchWheel(%1,%2)").arg(channel).arg(val));
}
