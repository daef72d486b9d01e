#pragma once

#include <QList>

#include "fixture_ui/presetlisthost.h"

// Stands in for the edit-channel dialog: records every scroll request.
class CFakePresetListHost : public IPresetListHost
{
public:
    void ScrollToPreset(int nIndex) override;
    QList<int> scrolls;
};
