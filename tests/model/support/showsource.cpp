/*
 * Turns hand-written project text into stored bytes and moves such bytes through a CShow by way of
 * in-memory buffers. A test can go from ReadSource through ExpandLevels and EncodeProject to
 * OpenBytes, then use SaveBytes and SavedText to look at the outcome. Expansion has to come before
 * encoding, because EncodeProject packs the text exactly as it stands.
 */
#include "showsource.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "model/show/show.h"
#include "model/xml/xmlfile.h"

namespace {

// Tabs and line ends go out as character references because an XML reader turns raw ones inside an
// attribute into spaces, which would change the level data.
QString EscapeAttribute(const QString &s)
{
    QString out;
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\t':
            out += QLatin1String("&#x9;");
            break;
        case '\n':
            out += QLatin1String("&#xA;");
            break;
        case '\r':
            out += QLatin1String("&#xD;");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

QByteArray Utf16WithBom(const QString &s)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : s) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

QString ReadSource(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Copies the source piecewise: nAt is the end of the last match, and the tail after the loop also
// carries a source without a match through unchanged. "@ 255 0 128" gives the bytes FF 00 80;
// SkipEmptyParts drops the empty part before 255, which toInt would otherwise read as a 0.
QString ExpandLevels(const QString &strSource)
{
    static const QRegularExpression re(QStringLiteral("SLvl=\"@([ 0-9]*)\""));
    QString out;
    qsizetype nAt = 0;
    auto it = re.globalMatch(strSource);
    while (it.hasNext()) {
        const auto m = it.next();
        QByteArray levels;
        const QStringList values = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &v : values)
            levels.append(char(v.toInt()));
        out += strSource.mid(nAt, m.capturedStart() - nAt);
        out += QStringLiteral("SLvl=\"") + EscapeAttribute(CompressToText(levels)) + QLatin1Char('"');
        nAt = m.capturedEnd();
    }
    out += strSource.mid(nAt);
    return out;
}

QByteArray EncodeProject(const QString &strText, int nMode)
{
    switch (nMode) {
    case CXmlFile::ModeShifted: {
        // Level data holds code units UTF-8 cannot carry: UTF-16 then.
        QByteArray bytes = strText.contains(QStringLiteral("SLvl")) ? Utf16WithBom(strText) : strText.toUtf8();
        for (char &c : bytes)
            c = char(uchar(c) + CXmlFile::kShiftConstant);
        return bytes;
    }
    case CXmlFile::ModeHex:
        return Utf16WithBom(strText).toHex();
    case CXmlFile::ModeCompressed:
        return qCompress(Utf16WithBom(strText));
    default:
        return QByteArray();
    }
}

QString OpenBytes(CShow &show, const QByteArray &bytes, const QString &strPath)
{
    QByteArray data = bytes;
    // QBuffer needs a QByteArray it may write to, hence the copy.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QString strOut = strPath;
    show.Open(buffer, strOut);
    return strOut;
}

QByteArray SaveBytes(CShow &show)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!show.Save(buffer))
        return QByteArray();
    return data;
}

// Bytes that cannot be read give the reader's error text instead, so a failing comparison shows
// the reason.
QString SavedText(const QByteArray &bytes)
{
    CXmlFile file(QStringLiteral("1.0"));
    QString strError;
    if (!file.ReadBytes(bytes, CXmlFile::ModeCompressed, strError))
        return strError;
    return file.ToText();
}
