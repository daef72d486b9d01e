#pragma once

#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// What plays a scene's sound on the live board. The scene board holds one;
// tests give it a recording one.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    // Starts the file, replacing whatever played; a file that cannot be
    // played gives silence.
    virtual void Play(const QString &strPath) = 0;
    virtual void Stop() = 0;
};

// The program's player: Qt Multimedia (GStreamer on Linux). Errors of the
// media back end only mean silence; the show goes on.
class CMediaSoundPlayer : public ISoundPlayer
{
public:
    CMediaSoundPlayer();
    ~CMediaSoundPlayer() override;
    CMediaSoundPlayer(const CMediaSoundPlayer &) = delete;
    CMediaSoundPlayer &operator=(const CMediaSoundPlayer &) = delete;

    void Play(const QString &strPath) override;
    void Stop() override;

    // Null until the first Play; for the smoke test of the back end.
    QMediaPlayer *Player() const { return m_pPlayer.get(); }

private:
    // The audio output before the player: the player goes first.
    std::unique_ptr<QAudioOutput> m_pOutput;
    std::unique_ptr<QMediaPlayer> m_pPlayer;
};
