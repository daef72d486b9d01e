/*
 * Turns drag payloads into bytes and back, with one write and read pair for profiles and one for
 * channel types. Each reader must take the fields in its writer's order and with the same stream
 * version.
 */
#include "fixture_ui/dragformats.h"

#include <QDataStream>
#include <QIODevice>
#include "model/profile/channeltype.h"

namespace {}

QByteArray WriteProfileDrag(const QString &strName, const QString &strPath)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << strName << strPath;
    return bytes;
}

bool ReadProfileDrag(const QByteArray &bytes, QString &strName, QString &strPath)
{
    QDataStream stream(bytes);
    // Read into locals first, so a stream that ends after the name does not leave the caller with
    // half a result.
    QString strReadName, strReadPath;
    stream >> strReadName >> strReadPath;
    if (stream.status() != QDataStream::Ok)
        return false;
    strName = strReadName;
    strPath = strReadPath;
    return true;
}

QByteArray WriteChannelDrag(const QPixmap &icon, int nType)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The channel format was fixed with the oldest stream layout that still
    // writes a picture as a marker and a PNG file.
    stream.setVersion(QDataStream::Qt_4_8);
    // The cast fixes the type at 32 bits, matching the qint32 the reader extracts.
    stream << icon << qint32(nType);
    return bytes;
}

bool ReadChannelDrag(const QByteArray &bytes, QPixmap &icon, int &nType)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    QPixmap readIcon;
    qint32 nReadType = -1;
    stream >> readIcon >> nReadType;
    // The range check keeps a well-formed stream with an unknown type from reaching the caller.
    if (stream.status() != QDataStream::Ok || nReadType < 0 || nReadType > ChannelTypeLast)
        return false;
    icon = readIcon;
    nType = nReadType;
    return true;
}
