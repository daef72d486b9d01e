#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVideoFrame>
#include <functional>

class QWidget;

// What the media editor needs of a video player: its view, play/pause/stop,
// the position and the latest decoded picture. The program's source is a
// media player shown in a video widget; tests put a scripted one in its place.
class CMediaFrameSource : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<CMediaFrameSource *(QWidget *pParent)>;

    explicit CMediaFrameSource(QObject *pParent = nullptr)
        : QObject(pParent)
    {}

    // The widget that shows the video; owned by the source.
    virtual QWidget *View() const = 0;
    virtual void SetFile(const QString &strPath) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetPosition(qint64 nMs) = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;
    // The latest picture decoded, null before the first one; sources that
    // can sample it straight at the recording size do (others may return
    // any size: the recording scales it).
    virtual QImage TakeFrame(const QSize &size) = 0;

    // Makes the source of a new video view; SetFactory replaces it (an empty
    // factory puts the program's own back).
    static CMediaFrameSource *Create(QWidget *pParent);
    static void SetFactory(Factory factory);

    // The frame sampled at that size, nearest pixel, aspect ignored: planar
    // and semi-planar 4:2:0 frames are read straight from their planes, so a
    // full-HD frame is never converted whole; other formats go through
    // QVideoFrame::toImage.
    static QImage Sample(const QVideoFrame &frame, const QSize &size);

signals:
    // The end of the media, or an error: nothing more will come.
    void ended();
    void positionChanged(qint64 nMs);
    void durationChanged(qint64 nMs);
};
