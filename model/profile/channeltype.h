#pragma once

#include <QString>

// The fixed channel-type vocabulary of profile channels (codes 1 to 34; any
// other code is "Undef"). Names are English and never translated.
QString GetChannelTypeName(int nType);
// strFolder followed by the type's icon file name; no separator is added.
QString GetChannelTypeIcon(int nType, const QString &strFolder);
