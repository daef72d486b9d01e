// Build-time converter from the reviewable UTF-8 text lists to the UTF-16 LE
// tables (byte-order mark, CR LF between lines, no final line break).
//   gd_tradgen numbered IN OUT [ENGLISH]
//                                IN holds "number<TAB>text" lines; missing
//                                numbers become empty lines; with ENGLISH the
//                                table has exactly as many lines as English's
//   gd_tradgen lines IN OUT      IN holds one text per line
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

static int Fail(const QString &strText)
{
    std::fprintf(stderr, "gd_tradgen: %s\n", qPrintable(strText));
    return 1;
}

static bool ReadLines(const QString &strPath, QStringList &lines)
{
    QFile in(strPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    lines = QString::fromUtf8(in.readAll()).split('\n');
    for (QString &s : lines)
        if (s.endsWith('\r'))
            s.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// The length of a numbered list's table: one past its highest number, or
// its "#lines N" header when that is longer. -1 when a line is malformed.
static int NumberedLength(const QStringList &lines, QMap<int, QString> *pTexts, QString *pError)
{
    int nMax = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &s = lines[i];
        if (s.startsWith("#lines ")) {
            nMax = qMax(nMax, s.mid(7).trimmed().toInt() - 1);
            continue;
        }
        if (s.isEmpty() || s.startsWith('#'))
            continue;
        const int nTab = s.indexOf('\t');
        bool bOk = false;
        const int n = nTab > 0 ? s.left(nTab).toInt(&bOk) : -1;
        if (!bOk || n < 0 || n > 100000) {
            *pError = QString("line %1: expected number<TAB>text").arg(i + 1);
            return -1;
        }
        if (pTexts) {
            if (pTexts->contains(n)) {
                *pError = QString("line %1: number %2 given twice").arg(i + 1).arg(n);
                return -1;
            }
            pTexts->insert(n, s.mid(nTab + 1));
        }
        nMax = qMax(nMax, n);
    }
    return nMax + 1;
}

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5)
        return Fail("usage: gd_tradgen numbered|lines IN OUT [ENGLISH]");
    const QString sKind = QString::fromLocal8Bit(argv[1]);
    const QString sIn = QString::fromLocal8Bit(argv[2]);
    QStringList lines;
    if (!ReadLines(sIn, lines))
        return Fail(QString("cannot read %1").arg(sIn));

    QStringList table;
    if (sKind == "numbered") {
        QMap<int, QString> texts;
        QString sError;
        int nLength = NumberedLength(lines, &texts, &sError);
        if (nLength < 0)
            return Fail(QString("%1 %2").arg(sIn, sError));
        // A translation's table is exactly as long as English's: numbers
        // beyond English's are not shown by anything, and English numbers a
        // translation lacks are empty lines that fall back to English.
        if (argc == 5) {
            const QString sEnglish = QString::fromLocal8Bit(argv[4]);
            QStringList english;
            if (!ReadLines(sEnglish, english))
                return Fail(QString("cannot read %1").arg(sEnglish));
            nLength = NumberedLength(english, nullptr, &sError);
            if (nLength < 0)
                return Fail(QString("%1 %2").arg(sEnglish, sError));
        }
        for (int n = 0; n < nLength; ++n)
            table << texts.value(n);
    } else if (sKind == "lines") {
        table = lines;
    } else {
        return Fail("unknown kind " + sKind);
    }

    QByteArray bytes("\xFF\xFE", 2);
    const QString sJoined = table.join("\r\n");
    for (QChar c : sJoined) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return Fail(QString("cannot write %1").arg(out.fileName()));
    return 0;
}
