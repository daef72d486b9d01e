/*
 * Escapes and restores the characters that would break a settings line; both directions use one
 * table, so Unescape gives back the text that Escape was given.
 */
#include "protocol/settingstext.h"

#include <QStringView>

namespace {

struct SEscape
{
    QChar ch;
    QLatin1String strCode;
};

// The "%" entry is needed too: without it, a text that really holds "%3B" would come back as ";".
const SEscape kEscapes[] = {{QLatin1Char('%'), QLatin1String("%25")},
                            {QLatin1Char(';'), QLatin1String("%3B")},
                            {QLatin1Char('|'), QLatin1String("%7C")},
                            {QLatin1Char('\r'), QLatin1String("%0D")},
                            {QLatin1Char('\n'), QLatin1String("%0A")}};

} // namespace

QString CSettingsText::Escape(const QString &strText)
{
    QString strOut;
    // Only a starting size, since an escaped character grows from one to three.
    strOut.reserve(strText.size());
    for (const QChar ch : strText) {
        bool bEscaped = false;
        for (const SEscape &escape : kEscapes) {
            if (ch == escape.ch) {
                strOut += escape.strCode;
                bEscaped = true;
                break;
            }
        }
        if (!bEscaped)
            strOut += ch;
    }
    return strOut;
}

QString CSettingsText::Unescape(const QString &strText)
{
    if (!strText.contains(QLatin1Char('%')))
        return strText;
    QString strOut;
    strOut.reserve(strText.size());
    qsizetype i = 0;
    while (i < strText.size()) {
        bool bDecoded = false;
        if (strText.at(i) == QLatin1Char('%')) {
            for (const SEscape &escape : kEscapes) {
                // The match is case-sensitive and needs all three characters, so "%3b" or a "%" at
                // the end is copied as it stands.
                if (QStringView(strText).mid(i, 3) == escape.strCode) {
                    strOut += escape.ch;
                    i += 3;
                    bDecoded = true;
                    break;
                }
            }
        }
        if (!bDecoded)
            strOut += strText.at(i++);
    }
    return strOut;
}
