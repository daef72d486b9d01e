#pragma once

#include <QString>

// The MIDI message that starts a scene from the live board: a note, a
// controller (inside a value range) or a program change on one channel.
struct CMidiTrigger
{
    enum Type
    {
        None = 0,
        Note = 1,
        Controller = 2,
        ProgramChange = 3
    };

    // Back to "no trigger". The number and range are the values the trigger
    // dialog offers first, so a reset trigger reads back as a fresh one.
    void Reset()
    {
        ucChannel = 0;
        ucNumber = 68;
        ucMin = 0;
        ucMax = 127;
        nType = None;
        strLabel.clear();
    }

    // "type|channel|number|min|max"; "" without a trigger (type 0 or less).
    // Parse also takes the older "type|number|min|max" (channel 0) and
    // resets the trigger for any other form. The caller rebuilds the label
    // (CScene::MakeMidiLabel). Both live in model/file/showfilescenes.cpp.
    QString ToString() const;
    void Parse(const QString &strText);

    unsigned char ucChannel = 0;
    unsigned char ucNumber = 68;
    // Stored as given; for a note the live board reads it as its
    // auto-release flag.
    unsigned char ucMin = 0;
    unsigned char ucMax = 127;
    int nType = None;
    // Built from type and number (CScene::MakeMidiLabel).
    QString strLabel;
};
