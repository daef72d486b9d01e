#include "effects/mediaframesource.h"

#include <QMediaPlayer>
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
    explicit CPlayerFrameSource(QWidget *pParent) : CMediaFrameSource(pParent)
    {
        m_pView = new QVideoWidget(pParent);
        m_pView->setAspectRatioMode(Qt::IgnoreAspectRatio);
        m_pPlayer = new QMediaPlayer(this);
        m_pPlayer->setVideoOutput(m_pView);
        connect(m_pView->videoSink(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { m_latest = frame; });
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
    QImage TakeFrame() override { return m_latest.isValid() ? m_latest.toImage() : QImage(); }

private:
    QVideoWidget *m_pView = nullptr;
    QMediaPlayer *m_pPlayer = nullptr;
    QVideoFrame m_latest;
};

CMediaFrameSource::Factory &CustomFactory()
{
    static CMediaFrameSource::Factory factory;
    return factory;
}

} // namespace

CMediaFrameSource *CMediaFrameSource::Create(QWidget *pParent)
{
    if (CustomFactory())
        return CustomFactory()(pParent);
    return new CPlayerFrameSource(pParent);
}

void CMediaFrameSource::SetFactory(Factory factory)
{
    CustomFactory() = std::move(factory);
}
