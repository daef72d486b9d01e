#pragma once

#include <QPointer>
#include <memory>

#include "effects/effectwnd.h"

class QAction;
class QLabel;
class QMovie;
class QSlider;
class QToolBar;
class QVBoxLayout;
class CFixtureMatrix;
class CMatrixMediaEffect;
class CMatrixPreviewWnd;
class CMediaFrameSource;
class CPictureViewer;
class CSliderCtrl;
class CTimeWidget;

// The media editor: a picture, an animated GIF or a piece of video on one
// matrix. Pictures and GIFs become frames straight from their file; video
// plays in the editor and is recorded, one small frame every 40 ms, and the
// recording becomes the frames when it ends.
class CMediaEffectWnd : public CPictureEffectWnd
{
    Q_OBJECT

public:
    CMediaEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, bool bGrey, QWidget *pParent = nullptr);
    ~CMediaEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;

    // Builds the view of the effect's media path, by its suffix: "avi"
    // video, "gif" an animated label, anything else a picture.
    void LoadMedia();
    // Removes and deletes the current media view.
    void ClearMedia();

    // Longest recording, in frames: 30 s at one frame per 40 ms.
    static constexpr int kMaxFrames = 750;
    static constexpr int kGrabPeriod = 40;

    // Parts, for the effects pane and tests.
    CMatrixMediaEffect *Effect() const { return m_pEffect; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    QAction *OpenAction() const { return m_pOpen; }
    QAction *PlayAction() const { return m_pPlay; }
    QAction *RecordAction() const { return m_pRecord; }
    QAction *StopAction() const { return m_pStop; }
    CPictureViewer *PictureViewer() const { return m_pPictureViewer; }
    QLabel *GifLabel() const { return m_pGifLabel; }
    CMediaFrameSource *VideoSource() const { return m_pVideo; }
    QSlider *SeekSlider() const { return m_pSeek; }
    CTimeWidget *TimeDisplay() const { return m_pTime; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPaused() const { return m_bPaused; }
    bool IsRecording() const { return m_bRecording; }

public slots:
    void Open();
    void Play();
    void Record();
    void Stop();

private:
    // Pause, generate, resume from the first frame.
    void Regenerate();
    void ShowTransport(bool bVideo);

    CMediaEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixMediaEffect> adopted, bool bGrey,
                    QWidget *pParent);

    CMatrixMediaEffect *const m_pEffect; // owned by the generator, or by m_pRefused
    // Kept when the generator would not take the effect.
    std::unique_ptr<CMatrixMediaEffect> m_pRefused;
    QAction *m_pOpen = nullptr;
    QAction *m_pPlay = nullptr;
    QAction *m_pRecord = nullptr;
    QAction *m_pStop = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QVBoxLayout *m_pMediaColumn = nullptr;
    CPictureViewer *m_pPictureViewer = nullptr;
    QLabel *m_pGifLabel = nullptr;
    QMovie *m_pMovie = nullptr;
    CMediaFrameSource *m_pVideo = nullptr;
    QSlider *m_pSeek = nullptr;
    QAction *m_pSeekAction = nullptr;
    CTimeWidget *m_pTime = nullptr;
    QAction *m_pTimeAction = nullptr;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bRecording = false;
    int m_nGrabElapsed = 0;
};
