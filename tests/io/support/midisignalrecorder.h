#pragma once

#include <QObject>
#include <QStringList>

class CMidiManager;

// Receives the seven MIDI signals of a manager in slots of its own (automatic
// connections) and writes each as text, e.g. "noteOn(5,60,64)". Notes whether
// every slot ran on the thread the recorder lives on.
class CMidiSignalRecorder : public QObject
{
    Q_OBJECT

public:
    explicit CMidiSignalRecorder(CMidiManager *pManager, QObject *pParent = nullptr);

    QStringList m_calls;
    int m_nOffThread = 0;

public slots:
    void OnNoteOn(uchar channel, uchar note, uchar vel);
    void OnNoteOff(uchar channel, uchar note, uchar vel);
    void OnPolyKeyPress(uchar channel, uchar note, uchar val);
    void OnControlChange(uchar channel, uchar ctl, uchar val);
    void OnProgramChange(uchar channel, uchar val);
    void OnChannelKeyPress(uchar channel, uchar val);
    void OnPitchWheel(uchar channel, short val);

private:
    void Record(const QString &strCall);
};
