/*
 * Helpers that print, copy, create and compare frame colours for the frame tests. FrameMismatch
 * does the main work: it reads an expectation text cell by cell and reports the first difference,
 * using toString for both colours.
 */
#include "framecheck.h"

#include <QByteArray>
#include <QStringList>

// Qt Test releases the returned text with delete[], so it has to come from new[], as qstrdup
// provides.
char *toString(const RgbwColor &colour)
{
    const QByteArray text = QByteArray("(") + QByteArray::number(colour.ucR) + ", " + QByteArray::number(colour.ucG) +
                            ", " + QByteArray::number(colour.ucB) + ", " + QByteArray::number(colour.ucW) + ")";
    return qstrdup(text.constData());
}

QList<RgbwColor> FrameCells(const RgbwColor *pFrame, int nPixels)
{
    return QList<RgbwColor>(pFrame, pFrame + nPixels);
}

QList<RgbwColor> TestColours(int nCount)
{
    QList<RgbwColor> colours;
    // Colour 3 is (40, 61, 235, 3). From k = 13 the second byte passes 255 and wraps: 261 becomes
    // 5.
    for (int k = 0; k < nCount; ++k)
        colours.append(RgbwColor{static_cast<unsigned char>(10 * k + 10), static_cast<unsigned char>(20 * k + 1),
                                 static_cast<unsigned char>(250 - 5 * k), static_cast<unsigned char>(k)});
    return colours;
}

QString FrameMismatch(const RgbwColor *pFrame, int nPixels, const QString &strExpected, const QList<RgbwColor> &colours)
{
    const QStringList tokens = strExpected.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Checked first, so the loop can index tokens and cells alike.
    if (tokens.size() != nPixels)
        return QStringLiteral("%1 cells expected, the frame has %2").arg(tokens.size()).arg(nPixels);
    for (int i = 0; i < nPixels; ++i) {
        const QString &token = tokens.at(i);
        if (token == QLatin1String("*"))
            continue;
        RgbwColor expected;
        const QStringList bytes = token.split(QLatin1Char('.'));
        if (bytes.size() == 4) {
            expected =
                RgbwColor{static_cast<unsigned char>(bytes[0].toInt()), static_cast<unsigned char>(bytes[1].toInt()),
                          static_cast<unsigned char>(bytes[2].toInt()), static_cast<unsigned char>(bytes[3].toInt())};
        } else {
            // An index past the list gives a default RgbwColor, not an assertion.
            expected = colours.value(token.toInt());
        }
        if (!(pFrame[i] == expected)) {
            char *pActual = toString(pFrame[i]);
            char *pWanted = toString(expected);
            const QString strText = QStringLiteral("cell %1 is %2, expected %3 (%4)")
                                        .arg(i)
                                        .arg(QLatin1String(pActual), QLatin1String(pWanted), token);
            delete[] pActual;
            delete[] pWanted;
            return strText;
        }
    }
    // Callers test this with isEmpty().
    return QString();
}
