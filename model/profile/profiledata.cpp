/*
 * Copies, frees and derives the data of one fixture profile. A mode copy frees the old channels
 * first, then takes the header and clones the channels, so each profile deletes its own. The
 * picture path is stored, not computed on reading, so a changed type, index or folder needs a new
 * call.
 */
#include "model/profile/profiledata.h"

CProfileData::CProfileData() = default;

CProfileData::~CProfileData()
{
    DeleteModes();
}

void CProfileData::CopyHeader(const CProfileData &other)
{
    strFilePath = other.strFilePath;
    strImageFolder = other.strImageFolder;
    strPicture = other.strPicture;
    nPictureIndex = other.nPictureIndex;
    nBeamOpening = other.nBeamOpening;
    nAmpliPan = other.nAmpliPan;
    nAmpliTilt = other.nAmpliTilt;
    nTimePan = other.nTimePan;
    nTimeTilt = other.nTimeTilt;
    ucPanCenter = other.ucPanCenter;
    ucTiltCenter = other.ucTiltCenter;
    nFixtType = other.nFixtType;
    nShapeType = other.nShapeType;
    fBeamMaxX = other.fBeamMaxX;
    fBeamMaxY = other.fBeamMaxY;
    // The source must be another object: copying from itself would empty the beams here.
    beams.clear();
    if (!other.beams.isEmpty())
        beams = other.beams;
}

void CProfileData::CopyModes(const CProfileData &other)
{
    // Replaces the modes: appending to old ones would shift every mode index
    // and make nCurrentMode name the wrong mode.
    DeleteModes();
    CopyHeader(other);
    for (const CChannelList &otherMode : other.modes) {
        CChannelList mode;
        mode.reserve(otherMode.size());
        for (const CProfileChannel *pChannel : otherMode)
            mode.append(new CProfileChannel(*pChannel));
        modes.append(mode);
    }
    // Set last, since DeleteModes reset it to 0; the modes keep their order, so the index still
    // fits.
    nCurrentMode = other.nCurrentMode;
}

void CProfileData::DeleteModes()
{
    for (CChannelList &mode : modes)
        DeleteChannelList(mode);
    modes.clear();
    nCurrentMode = 0;
}

void CProfileData::GetFixturePicturePath()
{
    QString strPattern;
    switch (nFixtType) {
    case 0:
        strPattern = QStringLiteral("LED/LED%1.png");
        break;
    case 1:
        strPattern = QStringLiteral("TRAD/TRAD%1.png");
        break;
    case 2:
        strPattern = QStringLiteral("SCAN/SCAN%1.png");
        break;
    case 3:
        strPattern = QStringLiteral("MH/MH%1.png");
        break;
    case 4:
        strPattern = QStringLiteral("OTHER/LASER%1.png");
        break;
    default:
        strPattern = QStringLiteral("OTHER/OTHER%1.png");
        break;
    }
    // Indexes count from 0, file names from 1: type 3, index 0 gives "MH/MH1.png" after the
    // folder, which must bring its own trailing slash. Widening first keeps the +1 from
    // overflowing.
    strPicture = strImageFolder + strPattern.arg(qint64(nPictureIndex) + 1);
}
