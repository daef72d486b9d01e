#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "effects/core/matrixcoloreffect.h"

// A picture, a GIF or recorded video shown on a matrix. Video arrives as
// small frames recorded while it plays; the generator consumes them.
class CMatrixMediaEffect : public CMatrixColorEffect
{
public:
    CMatrixMediaEffect(int nRows, int nColumns, int nPeriod, bool bCmy, bool bHasWhite, bool bGrey);

    // Forgets the recorded frames and sizes the next ones after the video
    // view: the long side 100 pixels, the aspect kept. A view without area
    // (hidden, not laid out yet) records 100 x 100.
    void StartRecording(int nVideoWidth, int nVideoHeight);
    // Appends the picture scaled to exactly the frame size, aspect ignored,
    // nearest pixel. A null picture adds nothing.
    void AddFrame(const QImage &image);

    int frameWidth = 100;
    int frameHeight = 100;
    // 0 picture, 1 GIF, 2 video.
    int mediaKind = 0;
    QString mediaPath;
    QList<QImage> recordedFrames;
};
