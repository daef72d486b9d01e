#pragma once

#include <QList>
#include <QString>

#include "model/profile/beampos.h"
#include "model/profile/profilechannel.h"

// The file model of a fixture profile: picture, fixture type, beam layout,
// pan/tilt mechanics and the modes with their channels. Owns the modes.
class CProfileData
{
public:
    CProfileData();
    CProfileData(const CProfileData &) = delete;
    CProfileData &operator=(const CProfileData &) = delete;
    virtual ~CProfileData();

    // Paths, header values and beams; neither the modes nor nCurrentMode.
    void CopyHeader(const CProfileData &other);
    // The header, then a deep copy of every mode, then the other's current
    // mode. The copied channels still point into the other profile until
    // they are relinked.
    void CopyModes(const CProfileData &other);
    // Deletes every channel of every mode and empties the list.
    void DeleteModes();
    // strPicture from the image folder, fixture type and picture index.
    void GetFixturePicturePath();

    QString strPicture;
    QString strFilePath;
    QString strImageFolder;
    int nCurrentMode = 0;
    int nPictureIndex = 0;
    int nBeamOpening = 16;
    int nAmpliPan = 360;
    int nAmpliTilt = 220;
    int nTimePan = 0;
    int nTimeTilt = 0;
    unsigned char ucPanCenter = 127;
    unsigned char ucTiltCenter = 127;
    int nFixtType = 0;
    int nShapeType = 0; // 0 "Rect", 1 "Circle", 2 "Hexa", 3 "Triangle"
    float fBeamMaxX = 0.0f;
    float fBeamMaxY = 0.0f;
    QList<CBeamPos> beams;
    QList<CChannelList> modes;

    static constexpr int kShapeRect = 0;
    static constexpr int kShapeCircle = 1;
    static constexpr int kShapeHexa = 2;
    static constexpr int kShapeTriangle = 3;
};
