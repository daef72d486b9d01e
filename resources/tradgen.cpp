// Build-time converter from the reviewable UTF-8 text lists to the UTF-16 LE
// tables (byte-order mark, CR LF between lines, no final line break).
//   gd_tradgen numbered IN OUT   IN holds "number<TAB>text" lines; missing
//                                numbers become empty lines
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

int main(int argc, char **argv)
{
    if (argc != 4)
        return Fail("usage: gd_tradgen numbered|lines IN OUT");
    const QString sKind = QString::fromLocal8Bit(argv[1]);
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly))
        return Fail(QString("cannot read %1").arg(in.fileName()));
    const QString sAll = QString::fromUtf8(in.readAll());
    QStringList lines = sAll.split('\n');
    for (QString &s : lines)
        if (s.endsWith('\r'))
            s.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QStringList table;
    if (sKind == "numbered") {
        QMap<int, QString> texts;
        int nMax = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QString &s = lines[i];
            if (s.isEmpty() || s.startsWith('#'))
                continue;
            const int nTab = s.indexOf('\t');
            bool bOk = false;
            const int n = nTab > 0 ? s.left(nTab).toInt(&bOk) : -1;
            if (!bOk || n < 0 || n > 100000)
                return Fail(QString("%1 line %2: expected number<TAB>text").arg(in.fileName()).arg(i + 1));
            if (texts.contains(n))
                return Fail(QString("%1 line %2: number %3 given twice").arg(in.fileName()).arg(i + 1).arg(n));
            texts.insert(n, s.mid(nTab + 1));
            nMax = qMax(nMax, n);
        }
        // A "#lines N" header fixes the table length beyond the last text.
        for (const QString &s : lines)
            if (s.startsWith("#lines "))
                nMax = qMax(nMax, s.mid(7).trimmed().toInt() - 1);
        for (int n = 0; n <= nMax; ++n)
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
