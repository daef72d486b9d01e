#pragma once

#include <QLayout>

#include "app/gdproject.h"
#include "widgets/imainwindow.h"

// What the option pages share: the margins inside their group boxes, and the
// main window for the calls only GDProject offers.
inline void SetGroupMargins(QLayout *pLayout)
{
    pLayout->setContentsMargins(6, 2, 6, 6);
}

// Null when the main window is not a GDProject (or there is none).
inline GDProject *OptionsProject()
{
    return dynamic_cast<GDProject *>(GetMainWindow());
}
