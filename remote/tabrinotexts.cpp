/*
 * Looks up a numbered text as a line of a language table stored in the program's resources. Text
 * picks the language, has Table load and cache that file on first use, and turns to English when
 * the line is empty. The language numbers index the file names and both caches, so their order
 * must agree everywhere.
 */
#include "remote/tabrinotexts.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

namespace {

const char *const kFiles[CTabrinoTexts::kLanguageCount] = {"english",     "french",      "german",    "dutch",
                                                           "spanish",     "italian",     "brazilian", "czech",
                                                           "simpchinese", "tradchinese", "korean",    "japanese"};

// -1 means that the system's language is followed.
int g_nLanguage = -1;

int SystemLanguage()
{
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::French:
        return 1;
    case QLocale::German:
        return 2;
    case QLocale::Dutch:
        return 3;
    case QLocale::Spanish:
        return 4;
    case QLocale::Italian:
        return 5;
    // Portuguese of any country uses the Brazilian table.
    case QLocale::Portuguese:
        return 6;
    case QLocale::Czech:
        return 7;
    case QLocale::Chinese:
        return locale.script() == QLocale::TraditionalChineseScript ? 9 : 8;
    case QLocale::Korean:
        return 10;
    case QLocale::Japanese:
        return 11;
    default:
        return 0;
    }
}

// The tables are UTF-16 with a byte-order mark and CR LF between lines.
const QStringList &Table(int nLanguage)
{
    static QStringList s_tables[CTabrinoTexts::kLanguageCount];
    static bool s_bLoaded[CTabrinoTexts::kLanguageCount] = {};
    if (!s_bLoaded[nLanguage]) {
        // Set before the file is opened, so a table that cannot be read stays empty and is not
        // tried again at every text.
        s_bLoaded[nLanguage] = true;
        QFile file(QStringLiteral(":/Tabrino/Trad/%1.trad").arg(QLatin1String(kFiles[nLanguage])));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray baBytes = file.readAll();
            QString strText;
            if (baBytes.startsWith("\xFF\xFE"))
                strText = QStringDecoder(QStringDecoder::Utf16LE)(QByteArrayView(baBytes).sliced(2));
            else
                strText = QString::fromUtf8(baBytes);
            QStringList lstLines = strText.split(QLatin1Char('\n'));
            for (QString &strLine : lstLines) {
                // Splitting at LF leaves the CR at the end of a line, where it would become part
                // of the text.
                if (strLine.endsWith(QLatin1Char('\r')))
                    strLine.chop(1);
            }
            s_tables[nLanguage] = lstLines;
        }
    }
    return s_tables[nLanguage];
}

} // namespace

void CTabrinoTexts::SetLanguage(int nLanguage)
{
    // A number outside 0 to 11 also means the system's language, which keeps the array index in
    // Table valid.
    g_nLanguage = (nLanguage >= 0 && nLanguage < kLanguageCount) ? nLanguage : -1;
}

int CTabrinoTexts::Language()
{
    return g_nLanguage >= 0 ? g_nLanguage : SystemLanguage();
}

QString CTabrinoTexts::Text(int n)
{
    const QStringList &lstTable = Table(Language());
    // A number outside the table gives an empty string, negative numbers included, and so leads to
    // the English table.
    QString strText = lstTable.value(n);
    if (strText.isEmpty())
        strText = Table(0).value(n);
    return strText;
}
