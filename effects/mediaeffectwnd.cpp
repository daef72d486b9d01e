/*
 * Shows a picture, GIF or video beside the matrix preview and feeds it to the effect. LoadMedia
 * removes the old view, picks the new one from the path's suffix and records the kind in the
 * effect. Pictures and GIFs are generated at once; for a video, Record starts a capture,
 * PreviewTick collects the frames and Stop generates from them. The playing, paused and recording
 * flags are shared by these methods, and the view pointers are null whenever their kind of media
 * is not loaded.
 */
#include "effects/mediaeffectwnd.h"
#include "model/file/picturefile.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QBuffer>
#include <QMovie>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "widgets/iprompts.h"
#include "widgets/sliderctrl.h"
#include "widgets/timewidget.h"
#include "widgets/tradtexts.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixmediaeffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/mediaframesource.h"
#include "effects/pictureviewer.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/programfolder.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

constexpr int kPeriod = 120;
constexpr int kMediaWidth = 382;

enum EMediaKind
{
    kPicture = 0,
    kGif = 1,
    kVideo = 2,
};

QIcon Icon(const char *pszName)
{
    return QIcon(QStringLiteral(":/GDProject/Images/Icons/") + QLatin1String(pszName));
}

// Player times are 64-bit milliseconds while the slider and time display are given an int.
// Negative times become 0 and anything above INT_MAX, about 24.8 days, stays at that limit.
int ClampToInt(qint64 n)
{
    return static_cast<int>(std::clamp<qint64>(n, 0, INT_MAX));
}

} // namespace

CMediaEffectWnd::CMediaEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, bool bGrey, QWidget *pParent)
    : CMediaEffectWnd(pGenerator, NewMatrixEffect<CMatrixMediaEffect>(pGenerator, pMatrix, kPeriod, bGrey), bGrey,
                      pParent)
{}

// The base receives the effect by reference before this class's members exist, which is why the
// public constructor creates it first and delegates here. Moving pRefused transfers ownership
// without moving the effect itself.
CMediaEffectWnd::CMediaEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixMediaEffect> adopted, bool bGrey,
                                 QWidget *pParent)
    : CPictureEffectWnd(pGenerator, adopted.effect, pParent)
    , m_pEffect(&adopted.effect)
    , m_pRefused(std::move(adopted.pRefused))
{
    auto *pTexts = new CTradTexts(this);

    // Preview
    auto *pPreviewGroup = BuildPreview(pTexts, bGrey);

    // Actions and tool bar
    m_pOpen = pTexts->Text(new QAction(Icon("Open.png"), QString(), this), &QAction::setText, 6);
    m_pPlay = pTexts->Text(new QAction(Icon("Play.png"), QString(), this), &QAction::setText, 50);
    m_pRecord = pTexts->Text(new QAction(Icon("Record.png"), QString(), this), &QAction::setText, 133);
    m_pRecord->setCheckable(true);
    m_pStop = pTexts->Text(new QAction(Icon("Stop.png"), QString(), this), &QAction::setText, 134);
    connect(m_pOpen, &QAction::triggered, this, &CMediaEffectWnd::Open);
    connect(m_pPlay, &QAction::triggered, this, &CMediaEffectWnd::Play);
    connect(m_pRecord, &QAction::triggered, this, &CMediaEffectWnd::Record);
    connect(m_pStop, &QAction::triggered, this, &CMediaEffectWnd::Stop);
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setIconSize(QSize(24, 24));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolBar->setFixedWidth(kMediaWidth);
    m_pToolBar->addAction(m_pOpen);
    m_pToolBar->addAction(m_pPlay);
    m_pToolBar->addAction(m_pRecord);
    m_pToolBar->addAction(m_pStop);
    ShowTransport(false);

    // Speed, intensity, saturation
    auto *pSliderGroup = BuildSliders(pTexts);
    pSliderGroup->layout()->setContentsMargins(6, 2, 6, 6);

    auto *pMain = new QHBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    pMain->setSpacing(6);
    m_pMediaColumn = new QVBoxLayout;
    m_pMediaColumn->setContentsMargins(0, 0, 0, 0);
    m_pMediaColumn->setSpacing(0);
    m_pMediaColumn->addWidget(m_pToolBar);
    auto *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->setSpacing(4);
    pRight->addWidget(pPreviewGroup, 1);
    pRight->addWidget(pSliderGroup, 0);
    pMain->addLayout(m_pMediaColumn, 0);
    pMain->addLayout(pRight, 1);

    // Runs after the tool bar, media column, preview and sliders exist, since it adds widgets to
    // the first two and may generate through the preview.
    LoadMedia();
    LockFixturesWindow();
}

CMediaEffectWnd::~CMediaEffectWnd()
{
    // Done here rather than left to Qt's deletion of child widgets: a running recording ends
    // through Stop, which still needs this class's members and the effect.
    ClearMedia();
}

void CMediaEffectWnd::ShowTransport(bool bVideo)
{
    m_pPlay->setVisible(bVideo);
    m_pRecord->setVisible(bVideo);
    m_pStop->setVisible(bVideo);
}

void CMediaEffectWnd::Regenerate()
{
    m_pPreview->Regenerate(true);
}

void CMediaEffectWnd::LoadMedia()
{
    ClearMedia();
    const QString strPath = m_pEffect->mediaPath;
    // Only the last suffix counts, in any case: "CLIP.AVI" is a video, "a.gif.png" a picture. An
    // empty path has no suffix and gets an empty picture viewer.
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix == QLatin1String("avi")) {
        m_pEffect->mediaKind = kVideo;
        m_pVideo = CMediaFrameSource::Create(this);
        QWidget *pView = m_pVideo->View();
        pView->setFixedWidth(kMediaWidth);
        // The end of the video, or a file the player cannot decode, ends
        // playing (and recording) instead of waiting for frames forever.
        connect(m_pVideo, &CMediaFrameSource::ended, this, &CMediaEffectWnd::Stop);
        m_pSeek = new QSlider(Qt::Horizontal);
        m_pSeek->setRange(0, 0);
        // The slider is the context object of this connection and the next, so both end when it is
        // deleted and neither lambda runs afterwards.
        connect(m_pVideo, &CMediaFrameSource::durationChanged, m_pSeek,
                [this](qint64 nMs) { m_pSeek->setRange(0, ClampToInt(nMs)); });
        connect(m_pVideo, &CMediaFrameSource::positionChanged, m_pSeek, [this](qint64 nMs) {
            // While the user drags the handle, playback must not pull it back to the current
            // position.
            if (!m_pSeek->isSliderDown())
                m_pSeek->setValue(ClampToInt(nMs));
        });
        // sliderMoved comes from dragging and not from setValue, so the position updates above do
        // not turn into seeks.
        connect(m_pSeek, &QSlider::sliderMoved, m_pVideo, [this](int nMs) { m_pVideo->SetPosition(nMs); });
        m_pSeekAction = m_pToolBar->addWidget(m_pSeek);
        m_pTime = new CTimeWidget;
        m_pTime->setMinimumSize(100, 20);
        m_pTimeAction = m_pToolBar->addWidget(m_pTime);
        m_pMediaColumn->addWidget(pView);
        ShowTransport(true);
        // Precedes Play, which enables the action again; the other way round a playing video could
        // not be stopped from the tool bar.
        m_pStop->setEnabled(false);
        // The player would wait on a FIFO or a device as well.
        if (CPictureFile::IsRegularFile(strPath)) {
            m_pVideo->SetFile(strPath);
            Play();
        }
    } else if (strSuffix == QLatin1String("gif")) {
        m_pEffect->mediaKind = kGif;
        m_pGifLabel = new QLabel(this);
        m_pGifLabel->setFixedWidth(kMediaWidth);
        m_pGifLabel->setAlignment(Qt::AlignCenter);
        m_pMovie = new QMovie(this);
        m_pGifLabel->setMovie(m_pMovie);
        m_pMediaColumn->addWidget(m_pGifLabel);
        ShowTransport(false);
        if (!strPath.isEmpty()) {
            Regenerate();
            // From memory: the path is opened only as a bounded regular file,
            // and the movie plays only a GIF within the bounds the effect
            // reads it with, whatever the file is named.
            const QByteArray baGif = CPictureFile::ReadBytes(strPath);
            const QSize screen = CRasterPicture::DeclaredSize(baGif);
            const bool bGif = CRasterPicture::Sniff(baGif) == CRasterPicture::EFormat::Gif;
            // A PNG renamed to .gif fails the format test, so the label stays empty, although the
            // effect has already been asked to generate from the path.
            if (bGif && screen.width() <= CPictureFile::kMaxSide && screen.height() <= CPictureFile::kMaxSide) {
                // QMovie does not own its device and keeps reading from it while playing. As the
                // movie's child the buffer lives as long as the movie, and it holds its own
                // reference to the bytes after baGif goes out of scope.
                auto *pBuffer = new QBuffer(m_pMovie);
                pBuffer->setData(baGif);
                pBuffer->open(QIODevice::ReadOnly);
                m_pMovie->setFormat(QByteArrayLiteral("gif"));
                m_pMovie->setDevice(pBuffer);
                m_pMovie->start();
            }
        }
    } else {
        m_pEffect->mediaKind = kPicture;
        m_pPictureViewer = new CPictureViewer(this);
        m_pPictureViewer->setFixedWidth(kMediaWidth);
        m_pMediaColumn->addWidget(m_pPictureViewer);
        ShowTransport(false);
        if (!strPath.isEmpty()) {
            Regenerate();
            m_pPictureViewer->SetPicture(strPath);
        }
    }
}

// Works from any state, including nothing loaded: deleting null does nothing, and the pointers
// return to null because PreviewTick, Play and Stop test them.
void CMediaEffectWnd::ClearMedia()
{
    delete m_pPictureViewer;
    m_pPictureViewer = nullptr;
    if (m_pMovie)
        m_pMovie->stop();
    delete m_pGifLabel;
    m_pGifLabel = nullptr;
    delete m_pMovie;
    m_pMovie = nullptr;
    if (m_pVideo) {
        // Comes before the deletions because Stop resets the time display, halts the player and,
        // if a recording runs, generates from its frames.
        Stop();
        // The tool bar's widget actions own the slider and the time display.
        delete m_pSeekAction;
        m_pSeekAction = nullptr;
        m_pSeek = nullptr;
        delete m_pTimeAction;
        m_pTimeAction = nullptr;
        m_pTime = nullptr;
        delete m_pVideo;
        m_pVideo = nullptr;
    }
}

void CMediaEffectWnd::Open()
{
    const QString strPath =
        Prompts()->OpenFileName(this, tr("Open media"), CProgramFolder::Path() + QStringLiteral("/Media"),
                                tr("Media files (*.jpg *.bmp *.png *.gif *.avi)"));
    // Cancelling the dialog leaves the current media and its playback untouched.
    if (strPath.isEmpty())
        return;
    m_pEffect->mediaPath = strPath;
    LoadMedia();
}

// One action serves as start, pause and resume. From stopped, the first call plays, the second
// pauses and the third resumes; m_bPlaying stays true while paused, and only Stop clears it.
void CMediaEffectWnd::Play()
{
    if (m_pEffect->mediaPath.isEmpty() || m_pEffect->mediaKind != kVideo || !m_pVideo)
        return;
    if (!m_bPlaying) {
        m_pVideo->Play();
        m_pPlay->setIcon(Icon("Pause.png"));
        m_pStop->setEnabled(true);
        m_bPlaying = true;
        m_bPaused = false;
        return;
    }
    m_bPaused = !m_bPaused;
    if (m_bPaused) {
        m_pVideo->Pause();
        m_pPlay->setIcon(Icon("Play.png"));
    } else {
        m_pVideo->Play();
        m_pPlay->setIcon(Icon("Pause.png"));
    }
}

void CMediaEffectWnd::Record()
{
    if (m_bRecording) {
        // A click on the checked button unchecks it; it stays down while
        // the recording runs.
        m_pRecord->setChecked(true);
        return;
    }
    if (m_pEffect->mediaPath.isEmpty() || m_pEffect->mediaKind != kVideo || !m_pVideo) {
        // The action is checkable, so the click has already checked it; it is released because no
        // recording starts.
        m_pRecord->setChecked(false);
        return;
    }
    const QWidget *pView = m_pVideo->View();
    // The view's current size is passed on here, and PreviewTick later asks for frames in the size
    // the effect holds, so resizing the view does not alter a running recording.
    m_pEffect->StartRecording(pView->width(), pView->height());
    // Play() toggles a running video: flipping the flag first keeps it as
    // it is, paused or playing; a stopped video starts.
    if (m_bPlaying)
        m_bPaused = !m_bPaused;
    Play();
    m_pRecord->setChecked(true);
    m_bRecording = true;
    // Counting starts anew, so the first frame is taken once 40 ms of ticks have passed.
    m_nGrabElapsed = 0;
}

// Reached from the tool bar, the end of the video, the frame limit and ClearMedia. The playing
// flag is cleared before the player is stopped, so a nested call through the ended signal returns
// at once.
void CMediaEffectWnd::Stop()
{
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    m_bPaused = false;
    if (m_pVideo)
        m_pVideo->Stop();
    if (m_pTime)
        m_pTime->SetTime(0);
    if (m_bRecording) {
        m_bRecording = false;
        // One recorded frame a step, at the pace it was recorded.
        if (m_pEffect->period != kGrabPeriod) {
            // The handler is called directly so that the new speed does not depend on SetValue
            // sending a signal. It must be in place before the frames are generated below.
            m_pSpeed->SetValue(10);
            OnSpeedValueChanged(10);
        }
        Regenerate();
    }
    m_pPlay->setIcon(Icon("Play.png"));
    m_pRecord->setChecked(false);
    m_pStop->setEnabled(false);
}

void CMediaEffectWnd::PreviewTick(int nElapsedMs)
{
    if (m_pGifLabel)
        m_pGifLabel->update();
    if (m_pVideo) {
        if (m_pTime) {
            m_pTime->SetTime(ClampToInt(m_pVideo->Position()));
            m_pTime->update();
        }
        if (m_bRecording) {
            // Negative elapsed times count as 0, so the counter cannot run backwards.
            m_nGrabElapsed += std::max(0, nElapsedMs);
            if (m_nGrabElapsed >= kGrabPeriod) {
                m_pEffect->AddFrame(m_pVideo->TakeFrame(QSize(m_pEffect->frameWidth, m_pEffect->frameHeight)));
                // The excess is dropped, which limits capture to one frame a tick: a delayed tick
                // of 200 ms adds one frame, not five.
                m_nGrabElapsed = 0;
                // The 750th frame ends the recording; Stop clears m_bRecording, so the next tick
                // adds nothing more.
                if (m_pEffect->recordedFrames.size() >= kMaxFrames)
                    Stop();
            }
        }
    }
    // Runs for all media kinds, also during a recording, so the matrix preview keeps its own pace
    // beside the media view.
    m_pPreview->PreviewTick(nElapsedMs);
}
