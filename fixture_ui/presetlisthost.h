#pragma once

// What the channel preset list asks of the dialog that holds it.
class IPresetListHost
{
public:
    virtual ~IPresetListHost() = default;
    // Brings the row of that preset into view after a palette drop.
    virtual void ScrollToPreset(int nIndex) = 0;
};
