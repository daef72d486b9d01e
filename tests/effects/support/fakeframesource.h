#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "effects/mediaframesource.h"

// A video source driven by the test: its view is a plain widget, its
// pictures are synthetic, and it records what the editor asked of it.
class CFakeFrameSource : public CMediaFrameSource
{
public:
    explicit CFakeFrameSource(QWidget *pParent)
        : CMediaFrameSource(pParent)
        , m_pView(new QWidget(pParent))
    {
        m_pView->setFixedSize(382, 286);
        s_pLast = this;
    }
    ~CFakeFrameSource() override
    {
        delete m_pView;
        if (s_pLast == this)
            s_pLast = nullptr;
    }

    QWidget *View() const override { return m_pView; }
    void SetFile(const QString &strPath) override { strFile = strPath; }
    void Play() override
    {
        ++nPlays;
        bRunning = true;
    }
    void Pause() override
    {
        ++nPauses;
        bRunning = false;
    }
    void Stop() override
    {
        ++nStops;
        bRunning = false;
    }
    void SetPosition(qint64 nMs) override { nPosition = nMs; }
    qint64 Position() const override { return nPosition; }
    qint64 Duration() const override { return 60000; }
    // A picture whose colour follows the number of pictures taken.
    QImage TakeFrame(const QSize &) override
    {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((nTaken * 7) % 360, 255, 255));
        ++nTaken;
        return image;
    }
    void Fail() { emit ended(); }

    // The source the editor made last, while it lives.
    static inline CFakeFrameSource *s_pLast = nullptr;

    QWidget *m_pView;
    QString strFile;
    bool bRunning = false;
    int nPlays = 0;
    int nPauses = 0;
    int nStops = 0;
    int nTaken = 0;
    qint64 nPosition = 0;
};
