#include "model/file/picturefile.h"

bool CPictureFile::IsRegularFile(const QString &strPath)
{
    return CCheckedFile::IsRegularFile(strPath);
}

QByteArray CPictureFile::ReadBytes(const QString &strPath, qint64 nMaxBytes)
{
    QByteArray baData;
    CCheckedFile::Read(strPath, nMaxBytes, baData);
    return baData;
}

QImage CPictureFile::Read(const QString &strPath, const QSize &scaledTo)
{
    return CRasterPicture::Read(strPath, scaledTo, kMaxBytes);
}
