// Matrix effects made from pictures: a picture file, the frames of a GIF
// file and the frames recorded from a video, each scaled to the matrix.
// Paths are local files read by Qt's image readers; nothing is fetched.

#include <QImage>
#include <QBuffer>
#include <QMovie>
#include <algorithm>

#include "effects/core/effectcolorfixture.h"
#include "model/file/picturefile.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/framestore.h"
#include "effects/core/matrixgifeffect.h"
#include "effects/core/matrixmediaeffect.h"

void CEffectGenerator::GenerateMedia()
{
    if (targetKind != kTargetColor)
        return;
    if (effect->typeCode == kEffectMatrixGif) {
        LoadGif(static_cast<const CMatrixGifEffect *>(effect)->filePath);
    } else {
        const auto *pMedia = static_cast<const CMatrixMediaEffect *>(effect);
        switch (pMedia->mediaKind) {
        case 1:
            LoadGif(pMedia->mediaPath);
            break;
        case 2:
            LoadVideoFrames();
            break;
        default:
            LoadPicture(pMedia->mediaPath);
            break;
        }
    }
    ApplyIntensity();
}

bool CEffectGenerator::ImageCells(const QImage &image, bool bScale, RgbwColor *pCells) const
{
    if (image.isNull()) {
        std::fill(pCells, pCells + static_cast<long long>(rows) * columns, RgbwColor{});
        return true;
    }
    QImage picture = bScale ? image.scaled(columns, rows, Qt::IgnoreAspectRatio, Qt::FastTransformation) : image;
    if (picture.width() != columns || picture.height() != rows)
        return false;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        const QRgb *pLine = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        RgbwColor *pRow = pCells + static_cast<long long>(y) * columns;
        for (int x = 0; x < columns; ++x)
            pRow[x] =
                RgbwColor{static_cast<unsigned char>(qRed(pLine[x])), static_cast<unsigned char>(qGreen(pLine[x])),
                          static_cast<unsigned char>(qBlue(pLine[x])), 0};
    }
    return true;
}

void CEffectGenerator::StoreImage(int nStep, const QImage &image)
{
    m_mediaCells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    if (!image.isNull() && ImageCells(image, false, m_mediaCells.data()))
        StoreCells(nStep, 1, m_mediaCells.data(), 0, rows, columns, columns);
}

void CEffectGenerator::LoadPicture(const QString &strPath)
{
    if (rows < 1 || columns < 1 || colorTargets.isEmpty())
        return;
    SetStepCount(1);
    m_mediaCells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    // A picture that cannot be read shows black.
    ImageCells(CPictureFile::Read(strPath), true, m_mediaCells.data());
    StoreCells(0, 1, m_mediaCells.data(), 0, rows, columns, columns);
}

void CEffectGenerator::LoadGif(const QString &strPath)
{
    if (rows < 1 || columns < 1 || colorTargets.isEmpty())
        return;
    QByteArray baGif = CPictureFile::ReadBytes(strPath);
    // The logical screen every frame is drawn on: bytes 6 to 9 of the
    // header, little-endian.
    if (baGif.size() < 10 || !(baGif.startsWith("GIF87a") || baGif.startsWith("GIF89a")))
        return;
    const auto byte = [&baGif](int i) { return static_cast<long long>(static_cast<unsigned char>(baGif.at(i))); };
    const long long nScreenWidth = byte(6) | byte(7) << 8;
    const long long nScreenHeight = byte(8) | byte(9) << 8;
    if (nScreenWidth < 1 || nScreenHeight < 1 || nScreenWidth > CPictureFile::kMaxSide ||
        nScreenHeight > CPictureFile::kMaxSide)
        return;
    QBuffer buffer(&baGif);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer);
    movie.setScaledSize(QSize(columns, rows));
    // Every frame the movie lands on is a step. A looping GIF accepts a
    // jump past its end by wrapping to frame 0; that is no frame of its own.
    // A GIF too long for the frames the effect can hold, or for the pixels
    // its screen costs to decode, keeps the frames that fit.
    const long long nMaxFrames = std::min(CFrameStore::kMaxCells / colorTargets.size(),
                                          std::max(1LL, kMaxGifPixels / (nScreenWidth * nScreenHeight)));
    // One pass: the frames are small once scaled, and the steps change only
    // when the load was not cancelled.
    QList<QImage> frames;
    while (frames.size() < nMaxFrames && movie.jumpToFrame(int(frames.size())) &&
           movie.currentFrameNumber() == frames.size()) {
        frames.append(movie.currentImage());
        if (fnKeepLoading && !fnKeepLoading())
            return;
    }
    if (frames.isEmpty())
        return;
    SetStepCount(int(frames.size()));
    // Frames of another size leave their steps as they were.
    for (int i = 0; i < frames.size(); ++i)
        StoreImage(i, frames.at(i));
}

void CEffectGenerator::LoadVideoFrames()
{
    auto *pMedia = static_cast<CMatrixMediaEffect *>(effect);
    if (pMedia->recordedFrames.isEmpty() || rows < 1 || columns < 1 || colorTargets.isEmpty())
        return;
    const int nFrames = static_cast<int>(pMedia->recordedFrames.size());
    SetStepCount(nFrames);
    // Scaled a batch at a time into cells, then stored target block by
    // target block; a batch never passes the frame bound.
    const long long nPixels = static_cast<long long>(rows) * columns;
    const int nBatch = static_cast<int>(std::clamp<long long>(CFrameStore::kMaxCells / nPixels, 1, 256));
    // Laid out as the frame store lays its frames, for the same cache sets.
    const long long nStride = nPixels <= CFrameStore::kMaxCells ? CFrameStore::RowStride(int(nPixels)) : nPixels;
    m_mediaCells.resize(static_cast<size_t>(nBatch * nStride));
    for (int nFirst = 0; nFirst < nFrames; nFirst += nBatch) {
        const int nCount = std::min(nBatch, nFrames - nFirst);
        for (int i = 0; i < nCount; ++i) {
            // A null frame (none comes from recording) shows black.
            ImageCells(pMedia->recordedFrames.at(nFirst + i), true, m_mediaCells.data() + i * nStride);
        }
        StoreCells(nFirst, nCount, m_mediaCells.data(), nStride, rows, columns, columns);
    }
    // The recording is consumed: a later generation keeps these frames.
    pMedia->recordedFrames.clear();
}
