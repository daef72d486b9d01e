/*
 * Serves numbered texts from line-based files, held in one set of tables shared by the whole
 * process. SetTradFolder comes first, and its path is joined to the file names as it stands, so it
 * must end in a separator. SetLanguage and GetTradStringIn load the tables they need.
 * GetTradString only reads, so until one of those has run it returns an empty string.
 */
#include "model/tradtable.h"
#include "filecheck/checkedfile.h"

#include <QStringDecoder>

namespace {

// Indexed by language number; slot 0 must stay English, the fallback of LookUp.
const char *const kLanguageFiles[kTradLanguageCount] = {
    "english.trad",   "french.trad", "german.trad",      "dutch.trad",       "spanish.trad", "italian.trad",
    "brazilian.trad", "czech.trad",  "simpchinese.trad", "tradchinese.trad", "korean.trad",  "japanese.trad",
};

struct TradTable
{
    QString strFolder;
    int nLanguage = 0;
    QStringList tables[kTradLanguageCount];
    QStringList names;
};

TradTable &Table()
{
    static TradTable table;
    return table;
}

} // namespace

void SetTradFolder(const QString &strFolder)
{
    Table().strFolder = strFolder;
}

void LoadTradFile(const QString &strPath, QStringList &list)
{
    QByteArray bytes;
    if (!CCheckedFile::Read(strPath, CCheckedFile::kTextBytes, bytes) || bytes.isEmpty())
        return;
    // The byte-order mark gives the encoding; without one the text is UTF-8.
    QString sText;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The two mark bytes only chose the decoder and must not reach the first line.
        sText = decoder(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        sText = QString::fromUtf8(bytes.mid(3));
    } else {
        sText = QString::fromUtf8(bytes);
    }
    // Splitting an empty text would still add one empty line, and the list would then count as
    // loaded.
    if (sText.isEmpty())
        return;
    // Split by hand rather than with a line reader: the last line of a table
    // may be empty and still counts as a line.
    qsizetype nStart = 0;
    // The text a, break, b, break yields three lines: a, b and an empty one.
    while (true) {
        const qsizetype nEnd = sText.indexOf(QLatin1Char('\n'), nStart);
        QString sLine = sText.mid(nStart, nEnd < 0 ? -1 : nEnd - nStart);
        if (sLine.endsWith(QLatin1Char('\r')))
            sLine.chop(1);
        list.append(sLine);
        if (nEnd < 0)
            break;
        nStart = nEnd + 1;
    }
}

namespace {

// Text n of one language, falling back to English line by line.
QString LookUp(const TradTable &t, int nLanguageIndex, int n)
{
    // An index without a table reads English: 12 or -1 becomes 0.
    const int nLanguage = (nLanguageIndex >= 1 && nLanguageIndex < kTradLanguageCount) ? nLanguageIndex : 0;
    const QStringList &list = t.tables[nLanguage];
    QString s = (n >= 0 && n < list.size()) ? list[n] : QString();
    if (s.isEmpty() && nLanguageIndex != 0) {
        const QStringList &english = t.tables[0];
        if (n >= 0 && n < english.size())
            s = english[n];
    }
    return s;
}

// Loads a language's table (and English) when missing, leaving the current
// language alone.
void EnsureLoaded(TradTable &t, int nIndex)
{
    // An empty list means not loaded yet, so a file that could not be read is tried again on the
    // next call.
    if (nIndex >= 1 && nIndex < kTradLanguageCount && t.tables[nIndex].isEmpty())
        LoadTradFile(t.strFolder + QLatin1String(kLanguageFiles[nIndex]), t.tables[nIndex]);
    if (t.tables[0].isEmpty())
        LoadTradFile(t.strFolder + QLatin1String(kLanguageFiles[0]), t.tables[0]);
}

} // namespace

void SetLanguage(int nIndex)
{
    TradTable &t = Table();
    // Kept as given, even out of range: GetLanguage returns it, and LookUp reads English for it.
    t.nLanguage = nIndex;
    EnsureLoaded(t, nIndex);
}

int GetLanguage()
{
    return Table().nLanguage;
}

QString GetTradString(int n)
{
    const TradTable &t = Table();
    return LookUp(t, t.nLanguage, n);
}

QString GetTradStringIn(int nLanguage, int n)
{
    TradTable &t = Table();
    EnsureLoaded(t, nLanguage);
    return LookUp(t, nLanguage, n);
}

QString GetLanguageName(int n)
{
    TradTable &t = Table();
    if (t.names.isEmpty())
        LoadTradFile(t.strFolder + QLatin1String("languages.trad"), t.names);
    return (n >= 0 && n < t.names.size()) ? t.names[n] : QString();
}
