/*
 * Wraps a media player behind the frame source interface and turns its decoded pictures into
 * images of a wanted size. The player writes to a video widget, whose sink hands over each new
 * frame; the latest one is kept until TakeFrame samples it. Create builds this source unless
 * SetFactory has installed another maker. Sample picks pixels straight from 4:2:0 planes and
 * leaves other formats to Qt's own conversion.
 */
#include "effects/mediaframesource.h"

#include <QMediaPlayer>
#include <QVideoFrameFormat>
#include <algorithm>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// A media player shown in a video widget. Pictures are taken from the
// widget's video sink: grabbing the widget does not see the video surface.
class CPlayerFrameSource : public CMediaFrameSource
{
public:
    explicit CPlayerFrameSource(QWidget *pParent)
        : CMediaFrameSource(pParent)
    {
        m_pView = new QVideoWidget(pParent);
        m_pView->setAspectRatioMode(Qt::IgnoreAspectRatio);
        m_pPlayer = new QMediaPlayer(this);
        m_pPlayer->setVideoOutput(m_pView);
        connect(m_pView->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { m_latest = frame; });
        // A file that fails to load can report both InvalidMedia here and an error below, so
        // ended() may come more than once for one file; receivers must cope with that.
        connect(m_pPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus eStatus) {
            if (eStatus == QMediaPlayer::EndOfMedia || eStatus == QMediaPlayer::InvalidMedia)
                emit ended();
        });
        connect(m_pPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error eError, const QString &) {
            if (eError != QMediaPlayer::NoError)
                emit ended();
        });
        connect(m_pPlayer, &QMediaPlayer::positionChanged, this, &CMediaFrameSource::positionChanged);
        connect(m_pPlayer, &QMediaPlayer::durationChanged, this, &CMediaFrameSource::durationChanged);
    }
    ~CPlayerFrameSource() override
    {
        // The player is a child of this object and outlives the body of the destructor, so it is
        // stopped before the widget it draws on goes.
        m_pPlayer->stop();
        delete m_pView;
    }

    QWidget *View() const override { return m_pView; }
    void SetFile(const QString &strPath) override { m_pPlayer->setSource(QUrl::fromLocalFile(strPath)); }
    void Play() override { m_pPlayer->play(); }
    void Pause() override { m_pPlayer->pause(); }
    void Stop() override { m_pPlayer->stop(); }
    void SetPosition(qint64 nMs) override { m_pPlayer->setPosition(nMs); }
    qint64 Position() const override { return m_pPlayer->position(); }
    qint64 Duration() const override { return m_pPlayer->duration(); }
    QImage TakeFrame(const QSize &size) override { return Sample(m_latest, size); }

private:
    QVideoWidget *m_pView = nullptr;
    QMediaPlayer *m_pPlayer = nullptr;
    // Invalid until the sink delivers a first frame, which makes Sample return a null image.
    QVideoFrame m_latest;
};

unsigned char Clamp8(int n)
{
    return static_cast<unsigned char>(std::clamp(n, 0, 255));
}

// Studio-range BT.601, as most decoders deliver small video.
QRgb YuvToRgb(int nY, int nU, int nV)
{
    // Fixed-point arithmetic with 8 fractional bits: adding 128 rounds and the shift by 8 divides
    // by 256. Y 235 with U and V at 128 gives 298 * 219 = 65262, plus 128, shifted to 255: white.
    // Y 255 would give 278, hence the clamp.
    const int c = 298 * (nY - 16);
    const int d = nU - 128;
    const int e = nV - 128;
    return qRgb(Clamp8((c + 409 * e + 128) >> 8), Clamp8((c - 100 * d - 208 * e + 128) >> 8),
                Clamp8((c + 516 * d + 128) >> 8));
}

CMediaFrameSource::Factory &CustomFactory()
{
    static CMediaFrameSource::Factory factory;
    return factory;
}

} // namespace

CMediaFrameSource *CMediaFrameSource::Create(QWidget *pParent)
{
    // An empty std::function tests false, so the player source is the default.
    if (CustomFactory())
        return CustomFactory()(pParent);
    return new CPlayerFrameSource(pParent);
}

void CMediaFrameSource::SetFactory(Factory factory)
{
    CustomFactory() = std::move(factory);
}

QImage CMediaFrameSource::Sample(const QVideoFrame &source, const QSize &size)
{
    if (!source.isValid())
        return QImage();
    const QVideoFrameFormat::PixelFormat eFormat = source.pixelFormat();
    const bool bPlanar = eFormat == QVideoFrameFormat::Format_YUV420P;
    const bool bSemiPlanar = eFormat == QVideoFrameFormat::Format_NV12;
    const int W = source.width();
    const int H = source.height();
    // These fallbacks return the picture at its own size, not at the requested one, so callers
    // must not rely on the size of the result.
    if ((!bPlanar && !bSemiPlanar) || size.isEmpty() || W < 2 || H < 2)
        return source.toImage();
    // Mapping needs a non-const frame; the copy shares the picture data, so no pixels are
    // duplicated.
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly))
        return source.toImage();
    const int nPlanes = frame.planeCount();
    if (nPlanes < (bPlanar ? 3 : 2)) {
        frame.unmap();
        return source.toImage();
    }
    const int w = size.width();
    const int h = size.height();
    QImage image(w, h, QImage::Format_RGB32);
    const uchar *pY = frame.bits(0);
    const uchar *pU = frame.bits(1);
    const uchar *pV = bPlanar ? frame.bits(2) : nullptr;
    const int nYStride = frame.bytesPerLine(0);
    const int nUStride = frame.bytesPerLine(1);
    const int nVStride = bPlanar ? frame.bytesPerLine(2) : 0;
    for (int y = 0; y < h; ++y) {
        // Nearest source line: the centre of the target line.
        const int sy = static_cast<int>((2LL * y + 1) * H / (2LL * h));
        auto *pLine = reinterpret_cast<QRgb *>(image.scanLine(y));
        const uchar *pYLine = pY + static_cast<qsizetype>(sy) * nYStride;
        const uchar *pULine = pU + static_cast<qsizetype>(sy / 2) * nUStride;
        const uchar *pVLine = bPlanar ? pV + static_cast<qsizetype>(sy / 2) * nVStride : nullptr;
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>((2LL * x + 1) * W / (2LL * w));
            const int cx = sx / 2;
            // Chroma has half the resolution both ways. NV12 interleaves it as U, V pairs: source
            // column 7 has cx 3, so U is byte 6 and V byte 7 of the line.
            const int u = bPlanar ? pULine[cx] : pULine[2 * cx];
            const int v = bPlanar ? pVLine[cx] : pULine[2 * cx + 1];
            pLine[x] = YuvToRgb(pYLine[sx], u, v);
        }
    }
    frame.unmap();
    return image;
}
