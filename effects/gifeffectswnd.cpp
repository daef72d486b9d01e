#include "effects/gifeffectswnd.h"
#include "filecheck/rasterpicture.h"
#include "model/file/picturefile.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QBuffer>
#include <QMovie>
#include <QPixmap>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPerRow = 5;

} // namespace

CGifViewerCtrl::CGifViewerCtrl(int nIndex, const QString &strPath, QWidget *pParent)
    : QWidget(pParent)
    , m_nIndex(nIndex)
{
    setFixedSize(64, 84);
    m_pLabel = new QLabel(this);
    m_pLabel->setFixedSize(60, 80);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pLabel);
    m_pLabel->setAlignment(Qt::AlignCenter);
    // The path is only opened as a regular file of bounded size, and only a
    // GIF is shown: the format comes from the first bytes, never from the
    // name or a reader's guess.
    const QByteArray baGif = CPictureFile::ReadBytes(strPath);
    if (CRasterPicture::Sniff(baGif) != CRasterPicture::EFormat::Gif)
        return;
    // Every frame is drawn on the GIF's logical screen, which a movie keeps
    // decoded for as long as it plays. The same bound as the effect itself
    // reads GIFs with.
    const QSize screen = CRasterPicture::DeclaredSize(baGif);
    if (!screen.isValid() || screen.isEmpty() || screen.width() > CPictureFile::kMaxSide ||
        screen.height() > CPictureFile::kMaxSide)
        return;
    // Each thumbnail fills its box, keeping its proportions, instead of
    // sitting small in a corner or losing its right side.
    const QSize shown = screen.scaled(m_pLabel->size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (qint64(screen.width()) * screen.height() > qint64(m_pLabel->width()) * m_pLabel->height()) {
        // A screen larger than the thumbnail would cost its full size for
        // every GIF of the library while it plays: its first picture is
        // shown instead, decoded once at the thumbnail's size.
        m_pLabel->setPixmap(QPixmap::fromImage(CRasterPicture::Decode(baGif, shown)));
        return;
    }
    // Matrix animations are a few dozen pixels wide: they play.
    auto *pBuffer = new QBuffer(this);
    pBuffer->setData(baGif);
    pBuffer->open(QIODevice::ReadOnly);
    m_pMovie = new QMovie(pBuffer, QByteArrayLiteral("gif"), this);
    m_pMovie->setScaledSize(shown);
    m_pLabel->setMovie(m_pMovie);
}

CGifViewerCtrl::~CGifViewerCtrl() = default;

void CGifViewerCtrl::SetSelected(bool bSelected)
{
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    update();
}

void CGifViewerCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_bSelected ? QColor(255, 0, 0) : QColor(50, 50, 50), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void CGifViewerCtrl::mousePressEvent(QMouseEvent *)
{
    if (m_bSelected)
        return;
    SetSelected(true);
    emit selChanged(m_nIndex);
}

void CGifViewerCtrl::showEvent(QShowEvent *pEvent)
{
    QWidget::showEvent(pEvent);
    if (!m_pMovie)
        return;
    if (m_pMovie->state() == QMovie::Paused)
        m_pMovie->setPaused(false);
    else if (m_pMovie->state() == QMovie::NotRunning)
        m_pMovie->start();
}

void CGifViewerCtrl::hideEvent(QHideEvent *pEvent)
{
    QWidget::hideEvent(pEvent);
    if (m_pMovie && m_pMovie->state() == QMovie::Running)
        m_pMovie->setPaused(true);
}

CGifEffectsWnd::CGifEffectsWnd(const QString &strFolder, QWidget *pParent)
    : QWidget(pParent)
{
    // By name, so the grid is the same on every machine.
    const QDir folder(strFolder);
    const QStringList names =
        folder.entryList({QStringLiteral("*.gif")}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    auto *pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(6, 6, 6, 6);
    // The rows stay together at the top however tall the tab is.
    pGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    for (int i = 0; i < names.size(); ++i) {
        const QString strPath = folder.absoluteFilePath(names.at(i));
        auto *pViewer = new CGifViewerCtrl(i, strPath, this);
        connect(pViewer, &CGifViewerCtrl::selChanged, this, &CGifEffectsWnd::OnSelChanged);
        pGrid->addWidget(pViewer, i / kPerRow, i % kPerRow);
        m_viewers.append(pViewer);
        m_paths.append(strPath);
    }
}

CGifEffectsWnd::~CGifEffectsWnd() = default;

void CGifEffectsWnd::OnSelChanged(int index)
{
    if (m_pCurrent && m_pCurrent->IsSelected())
        m_pCurrent->SetSelected(false);
    if (index < 0 || index >= m_viewers.size()) {
        m_pCurrent = nullptr;
        return;
    }
    m_pCurrent = m_viewers.at(index);
    // Already so after a click; a call from code frames it too.
    m_pCurrent->SetSelected(true);
    emit selChanged(m_paths.at(index));
}

CGifEffectsTab::CGifEffectsTab(const QString &strFolder, QWidget *pParent)
    : QWidget(pParent)
{
    m_pWnd = new CGifEffectsWnd(strFolder, this);
    auto *pScroll = new QScrollArea(this);
    pScroll->setWidgetResizable(true);
    pScroll->setWidget(m_pWnd);
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pScroll);
}
