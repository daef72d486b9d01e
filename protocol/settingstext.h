#pragma once

#include <QString>

// The text values of both programs' settings files (ZIR.ini and
// Tabrino.ini). A value sits inside a "key=a|b|c" line and may hold pairs
// split at ";", so "%", ";", "|", CR and LF are written as "%" and two hex
// digits. Only these five sequences are read back: a value without a "%"
// reads as it always did, and so does an older value with a plain "%".
class CSettingsText
{
public:
    static QString Escape(const QString &strText);
    // One pass from the left, so "%253B" reads "%3B" and not ";".
    static QString Unescape(const QString &strText);
};
