/*
 * Writes a table whose texts are the English ones behind a mark, then lets Install switch the
 * lookup to it.
 */
#include "markedlanguage.h"

#include <QFile>

#include "model/tradtable.h"

namespace {

constexpr int kTexts = 1000;
const char *const kFileName = "french.trad";

QString Mark(const QString &strText)
{
    return strText.isEmpty() ? strText : QStringLiteral("FR ") + strText;
}

} // namespace

CMarkedLanguage::CMarkedLanguage()
{
    // The English texts must come from the resource folder, whatever folder was set before. Line n
    // of the file is text n.
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    QStringList lines;
    for (int n = 0; n < kTexts; ++n)
        lines << Mark(GetTradStringIn(0, n));
    QFile file(m_folder.filePath(QString::fromLatin1(kFileName)));
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

void CMarkedLanguage::Install() const
{
    SetTradFolder(m_folder.path() + QLatin1Char('/'));
}

QString CMarkedLanguage::Text(int n)
{
    return Mark(GetTradStringIn(0, n));
}
