/*
 * Tests CMediaSoundPlayer with paths that cannot be played and with a short WAV file that the test
 * writes itself. The player creates its QMediaPlayer on the first playable file, so Player() is
 * null until then. Where the media back end is missing or cannot play, the second test is skipped
 * and does not fail.
 */
#include <QAudioOutput>
#include <QDataStream>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QtTest>

#include "show_ui/soundplayer.h"

namespace {

// A mono 16-bit WAV file of nMs milliseconds of silence at 8000 Hz.
bool WriteSilence(const QString &strPath, int nMs)
{
    const quint32 nRate = 8000;
    // Two bytes per sample: 20 ms give 8000 * 2 * 20 / 1000 = 320 bytes.
    const quint32 nBytes = nRate * 2 * quint32(nMs) / 1000;
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // WAV is little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData, because << on a C string would put a length in front.
    out.writeRawData("RIFF", 4);
    // The bytes that follow this field: 36 of header and the samples, 356 for 20 ms.
    out << quint32(36 + nBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The types fix the width of each field: PCM, one channel, rate, bytes per second, bytes per
    // frame, bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << nRate << quint32(nRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << nBytes;
    out.writeRawData(QByteArray(int(nBytes), '\0').constData(), int(nBytes));
    return out.status() == QDataStream::Ok;
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void missingFilePlaysNothing();
    void playsASmallFile();
};

void TestSoundPlayer::missingFilePlaysNothing()
{
    QTemporaryDir dir;
    CMediaSoundPlayer player;
    player.Play(dir.filePath(QStringLiteral("missing.wav")));
    // A path that exists but is a directory.
    player.Play(dir.path());
    player.Play(QString());
    // No back end was even opened.
    QVERIFY(!player.Player());
    // Stop must cope with no player having been created.
    player.Stop();
}

void TestSoundPlayer::playsASmallFile()
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("silence.wav"));
    QVERIFY(WriteSilence(strPath, 20));
    CMediaSoundPlayer player;
    player.Play(strPath);
    QMediaPlayer *pPlayer = player.Player();
    QVERIFY(pPlayer);
    if (!pPlayer->isAvailable())
        QSKIP("no Qt Multimedia back end here (the GStreamer media plugin of Qt Multimedia is missing)");
    QString strError;
    connect(pPlayer, &QMediaPlayer::errorOccurred, this,
            [&strError](QMediaPlayer::Error, const QString &strText) { strError = strText; });
    // EndOfMedia counts as loaded, as 20 ms may be over before the first look.
    const auto loaded = [pPlayer] {
        const QMediaPlayer::MediaStatus eStatus = pPlayer->mediaStatus();
        return eStatus == QMediaPlayer::LoadedMedia || eStatus == QMediaPlayer::BufferingMedia ||
               eStatus == QMediaPlayer::BufferedMedia || eStatus == QMediaPlayer::EndOfMedia;
    };
    // An error may have come before the signal was connected, so error() is asked as well.
    QTRY_VERIFY_WITH_TIMEOUT(loaded() || !strError.isEmpty() || pPlayer->error() != QMediaPlayer::NoError, 10000);
    if (!loaded()) {
        // GStreamer names the element it could not make (wavparse, audio
        // sink, ...) in its message.
        QSKIP(qPrintable(QStringLiteral("the media back end cannot play here: %1")
                             .arg(strError.isEmpty() ? pPlayer->errorString() : strError)));
    }
    QCOMPARE(pPlayer->source(), QUrl::fromLocalFile(strPath));
    player.Stop();
    QCOMPARE(pPlayer->playbackState(), QMediaPlayer::StoppedState);
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
