#pragma once

// Pictures that are not what their names say, shared by the tests of every
// reader that takes a picture from outside.
#include <QByteArray>

#include <zlib.h>

// The bytes of a gzip file holding baPlain.
inline QByteArray Gzipped(const QByteArray &baPlain)
{
    z_stream stream = {};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray baOut(qsizetype(deflateBound(&stream, uLong(baPlain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(baPlain.constData()));
    stream.avail_in = uInt(baPlain.size());
    stream.next_out = reinterpret_cast<Bytef *>(baOut.data());
    stream.avail_out = uInt(baOut.size());
    const bool bDone = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    baOut.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return bDone ? baOut : QByteArray();
}

// A valid SVG of nSide x nSide that carries nPadding bytes of comment: what
// a vector reader would inflate and parse in full before saying its size.
inline QByteArray PaddedSvg(int nSide, qsizetype nPadding)
{
    const QByteArray baSide = QByteArray::number(nSide);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + baSide + "\" height=\"" + baSide + "\"><!--" +
           QByteArray(nPadding, ' ') + "--><rect width=\"" + baSide + "\" height=\"" + baSide +
           "\" fill=\"red\"/></svg>";
}
