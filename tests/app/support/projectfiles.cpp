/*
 * Makes a small project in memory and offers plain byte reads and writes for test files.
 */
#include "projectfiles.h"

#include <QFile>

#include "model/show/show.h"
#include "showsource.h"

QByteArray SmallProjectFor(const QString &strPath)
{
    // The profile has three channels, so F3 at address 0 fills 0 to 2 and F7 follows directly at
    // 3. Changing the channel count means moving F7 too.
    const QString strDoc = QStringLiteral(
        "<GDFile Version=\"1.0\"><GDPatch><GDFixtures>"
        "<GDLibrary GDName=\"LED/Par.vxp\" GDMatrixId=\"-1\"><GDProfile><GDProperties GDFixtPath=\"LED/Par.vxp\"/>"
        "<GDModes GDNbMode=\"1\"><GDMode>"
        "<GDChannel GDChannelType=\"7\" GDChannelName=\"C1\"/><GDChannel GDChannelType=\"7\" GDChannelName=\"C2\"/>"
        "<GDChannel GDChannelType=\"7\" GDChannelName=\"C3\"/>"
        "</GDMode></GDModes></GDProfile></GDLibrary>"
        "<GDFixture GDName=\"F3\" GDId=\"3\" GDUniverse=\"0\" GDAddress=\"0\"/>"
        "<GDFixture GDName=\"F7\" GDId=\"7\" GDUniverse=\"0\" GDAddress=\"3\"/>"
        "</GDFixtures></GDPatch></GDFile>");
    // The path only selects the encoding here; nothing is written to it.
    return EncodeProject(strDoc, CShow::StorageModeForPath(strPath));
}

bool WriteSmallProject(const QString &strPath)
{
    return WriteBytes(strPath, SmallProjectFor(strPath));
}

bool WriteBytes(const QString &strPath, const QByteArray &bytes)
{
    QFile file(strPath);
    // A short write counts as failure, just like a file that does not open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
