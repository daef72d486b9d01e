#include "soundplayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

CMediaSoundPlayer::CMediaSoundPlayer() = default;

CMediaSoundPlayer::~CMediaSoundPlayer()
{
    Stop();
}

void CMediaSoundPlayer::Play(const QString &strPath)
{
    Stop();
    // Only a local file that is there: a path from a show file is never
    // taken as a URL of any other scheme.
    const QFileInfo info(strPath);
    if (strPath.isEmpty() || !info.isFile())
        return;
    if (!m_pPlayer) {
        // Made on first use, so a board that never plays a sound never opens
        // the audio device.
        m_pOutput = std::make_unique<QAudioOutput>();
        m_pPlayer = std::make_unique<QMediaPlayer>();
        m_pPlayer->setAudioOutput(m_pOutput.get());
        QObject::connect(m_pPlayer.get(), &QMediaPlayer::errorOccurred, m_pPlayer.get(),
                         [p = m_pPlayer.get()](QMediaPlayer::Error, const QString &) { p->stop(); });
    }
    m_pPlayer->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_pPlayer->play();
}

void CMediaSoundPlayer::Stop()
{
    if (!m_pPlayer)
        return;
    m_pPlayer->stop();
    m_pPlayer->setSource(QUrl());
}
