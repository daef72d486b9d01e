/*
 * Plays the generator's colour steps as a row of squares and writes the same levels to the
 * fixtures' working values. Each tick moves the clock, refreshes the cached targets if the
 * generation or layout has changed, mixes the current step with the next for each target, and asks
 * for a repaint. The picture is an image with one pixel per target, enlarged when painted.
 * Anything that changes the steps has to pause first and resume afterwards, because Resume ignores
 * a preview that is already running.
 */
#include "effects/trichropreviewwnd.h"
#include "effects/loadwatch.h"
#include "io/ioclock.h"

#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectgenerator.h"
#include "model/fixture/fixture.h"
#include "model/profile/profile.h"
#include "model/show/composition.h"
#include "model/show/show.h"

// Without a generator the counts are 0. The cap of 4096 bounds the minimum size when there are
// very many targets; it does not limit how many are played.
CTrichroPreviewWnd::CTrichroPreviewWnd(CEffectGenerator *pGenerator, bool bMatrixLayout, bool bGrey, QWidget *pParent)
    : QWidget(pParent)
    , m_pGenerator(pGenerator)
    , m_bGrey(bGrey)
{
    const int nTargets = pGenerator ? std::max(0, pGenerator->targetCount) : 0;
    if (bMatrixLayout) {
        const int nColumns = pGenerator ? std::max(0, pGenerator->columns) : 0;
        const int nRows = pGenerator ? std::max(0, pGenerator->rows) : 0;
        setMinimumSize(kMinCell * std::min(nColumns, 4096), kMinCell * std::min(nRows, 4096));
    } else {
        setMinimumWidth(kMinCell * std::min(nTargets, 4096));
        setFixedHeight(20);
    }
}

void CTrichroPreviewWnd::SetStepDuration(int nMs)
{
    // Advance divides by the duration, so it is at least 1.
    m_nStepDuration = std::max(1, nMs);
}

void CTrichroPreviewWnd::Pause()
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    update();
}

// A running preview is left alone, even with bRestart true. Otherwise playback keeps its place if
// both steps still exist: at step 9 with 5 steps left, it starts again at 0.
void CTrichroPreviewWnd::Resume(bool bRestart)
{
    if (m_bRunning)
        return;
    const int nSteps = m_pGenerator ? m_pGenerator->stepCount : 0;
    if (bRestart || m_nCurrentStep >= nSteps || m_nNextStep >= nSteps) {
        m_nCurrentStep = 0;
        // An effect without steps (a GIF editor before its file) has no
        // next step to fade to.
        m_nNextStep = nSteps > 0 ? 1 % nSteps : 0;
        m_nElapsed = 0;
    }
    m_bRunning = true;
}

void CTrichroPreviewWnd::Regenerate(bool bRestart)
{
    // Without this pause the Resume below would return at once and bRestart would have no effect.
    Pause();
    if (m_pGenerator) {
        // A long load (a big GIF) shows the busy cursor and ends on Escape.
        CLoadWatch watch(ProcessIoClock());
        m_pGenerator->fnKeepLoading = [&watch] { return watch.KeepGoing(); };
        m_pGenerator->Generate();
        // The callback refers to the local watch, so it is removed before the watch goes out of
        // scope.
        m_pGenerator->fnKeepLoading = nullptr;
    }
    Resume(bRestart);
}

// Applies the intensity without generating again, and playback continues from the same step.
void CTrichroPreviewWnd::ReapplyIntensity()
{
    Pause();
    if (m_pGenerator)
        m_pGenerator->ApplyIntensity();
    Resume(false);
}

// Squares take the largest whole size that fits both ways, but no less than kMinCell. If kMinCell
// is at most 20, a 300 x 20 widget with 10 columns and 1 row gets min(30, 20) = 20, an area of 200
// x 20 starting at x = 50.
void CTrichroPreviewWnd::LayoutCells(int nColumns, int nRows)
{
    const int nWidth = width();
    const int nHeight = height();
    // An empty effect has nothing to divide by: the squares keep their
    // smallest size.
    int nCell = kMinCell;
    if (nColumns > 0 && nRows > 0)
        nCell = std::max(kMinCell, std::min(nWidth / nColumns, nHeight / nRows));
    const int nAreaWidth = nCell * std::max(0, nColumns);
    const int nAreaHeight = nCell * std::max(0, nRows);
    m_nCellSize = nCell;
    m_cellArea = QRect((nWidth - nAreaWidth) / 2, (nHeight - nAreaHeight) / 2, nAreaWidth, nAreaHeight);
    // A stopped preview gets no tick to redraw it, so its last frame is cleared to the background.
    if (!m_bRunning && !m_cells.isNull())
        m_cells.fill(kBackground);
}

void CTrichroPreviewWnd::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    LayoutCells(m_pGenerator ? m_pGenerator->targetCount : 0, 1);
}

void CTrichroPreviewWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_cellArea.isEmpty())
        return;
    if (m_cells.isNull())
        painter.fillRect(m_cellArea, QColor(kBackground));
    else
        painter.drawImage(m_cellArea, m_cells);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
    // shrunk to keep the frame inside the area.
    painter.drawRect(m_cellArea.adjusted(0, 0, -1, -1));
}

// Needs a generator; PreviewTick calls it only after Advance has found one. The channel pointers
// are kept between ticks and looked up again only when the generation, the layout or the target
// count changes.
void CTrichroPreviewWnd::Prepare(int nColumns, int nRows)
{
    const int nTargets = m_pGenerator->targetCount;
    if (m_nPreparedGeneration == m_pGenerator->GenerationCount() && m_nPreparedColumns == nColumns &&
        m_nPreparedRows == nRows && m_nPreparedTargets == nTargets)
        return;
    m_nPreparedGeneration = m_pGenerator->GenerationCount();
    m_nPreparedColumns = nColumns;
    m_nPreparedRows = nRows;
    m_nPreparedTargets = nTargets;
    if (nColumns > 0 && nRows > 0) {
        // RGB32 has four bytes per pixel, which ShowTarget relies on when it writes a scan line as
        // QRgb values.
        if (m_cells.width() != nColumns || m_cells.height() != nRows)
            m_cells = QImage(nColumns, nRows, QImage::Format_RGB32);
        m_cells.fill(kBackground);
    } else {
        m_cells = QImage();
    }

    CShow *pShow = GetShow();
    const int nCount = std::max(0, nTargets);
    // Each target keeps a slot at its own index. One without a fixture, beam or profile stays
    // empty, so its square is still coloured but no level is written.
    m_targets.assign(size_t(nCount), STarget());
    for (int t = 0; t < nCount && pShow; ++t) {
        STarget &target = m_targets[size_t(t)];
        CFixture *pFixture = m_pGenerator->targetFixtures.value(t, nullptr);
        const int nBeam = m_pGenerator->targetBeams.value(t, -1);
        if (!pFixture || nBeam < 0 || !pFixture->pProfile)
            continue;
        const CProfile &profile = *pFixture->pProfile;
        target.pFixture = pFixture;
        target.nBeam = nBeam;
        // A beam past the profile's lists has no channel: value() answers
        // null and WorkLevel skips it.
        if (m_bGrey) {
            target.pDimmer = pShow->WorkLevel(pFixture, profile.beamDimmers.value(nBeam, nullptr));
        } else {
            target.pRed = pShow->WorkLevel(pFixture, profile.beamRed.value(nBeam, nullptr));
            target.pGreen = pShow->WorkLevel(pFixture, profile.beamGreen.value(nBeam, nullptr));
            target.pBlue = pShow->WorkLevel(pFixture, profile.beamBlue.value(nBeam, nullptr));
            target.pWhite = pShow->WorkLevel(pFixture, profile.beamWhite.value(nBeam, nullptr));
            target.bInverted = profile.bCmy;
        }
    }
}

// With a duration of 120 and ticks of 40, the position goes 0.33, 0.67, then 0 on the next step. A
// late tick moves one step at most and its surplus is dropped. With a single step, current and
// next are both 0.
bool CTrichroPreviewWnd::Advance(int nElapsedMs)
{
    const int nSteps = m_pGenerator ? m_pGenerator->stepCount : 0;
    if (!m_bRunning || nSteps <= 0)
        return false;
    // The step count may have fallen since the last tick, so the indexes are checked before they
    // are used.
    if (m_nCurrentStep >= nSteps || m_nNextStep >= nSteps) {
        m_nCurrentStep = 0;
        m_nNextStep = 1 % nSteps;
        m_nElapsed = 0;
    }
    m_nElapsed += nElapsedMs;
    if (m_nElapsed >= m_nStepDuration) {
        m_nCurrentStep = (m_nCurrentStep + 1) % nSteps;
        m_nNextStep = (m_nCurrentStep + 1) % nSteps;
        m_nElapsed = 0;
    }
    m_fPosition = float(m_nElapsed) / float(m_nStepDuration);
    return true;
}

void CTrichroPreviewWnd::ShowTarget(int t, int nColumn, int nRow, bool bCheckMask)
{
    if (t < 0 || t >= m_pGenerator->colorTargets.size())
        return;
    const CEffectColorFixture *pRecord = m_pGenerator->colorTargets.at(t);
    // The current step can be the later one: after the last of 12 steps the pair is 11 and 0. The
    // size check therefore uses the larger index.
    const int nLast = std::max(m_nCurrentStep, m_nNextStep);
    if (!pRecord || pRecord->baResultRed.size() <= nLast || pRecord->baResultWhite.size() <= nLast)
        return;
    const float x = m_fPosition;
    const unsigned char ucRed = MixLevel(pRecord->pResultRed[m_nCurrentStep], pRecord->pResultRed[m_nNextStep], x);
    const unsigned char ucGreen =
        MixLevel(pRecord->pResultGreen[m_nCurrentStep], pRecord->pResultGreen[m_nNextStep], x);
    const unsigned char ucBlue = MixLevel(pRecord->pResultBlue[m_nCurrentStep], pRecord->pResultBlue[m_nNextStep], x);
    const unsigned char ucWhite =
        MixLevel(pRecord->pResultWhite[m_nCurrentStep], pRecord->pResultWhite[m_nNextStep], x);
    // A cell outside the image is not drawn, but the fixture levels below are still written.
    if (nRow >= 0 && nRow < m_cells.height() && nColumn >= 0 && nColumn < m_cells.width())
        reinterpret_cast<QRgb *>(m_cells.scanLine(nRow))[nColumn] = qRgb(ucRed, ucGreen, ucBlue);

    if (size_t(t) >= m_targets.size())
        return;
    const STarget &target = m_targets[size_t(t)];
    if (!target.pFixture)
        return;
    // The mask holds back the fixture's levels only; the square has its colour by now.
    if (bCheckMask && !target.pFixture->beamMask.value(target.nBeam, false))
        return;
    if (m_bGrey) {
        // The dimmer gets the mean of the three colours: pure red at 255 gives 85.
        if (target.pDimmer)
            *target.pDimmer = static_cast<unsigned char>((int(ucRed) + ucGreen + ucBlue) / 3);
        return;
    }
    // A missing channel is skipped. For an inverted target a level of 200 is written as 55.
    auto put = [&target](unsigned char *pByte, unsigned char ucLevel) {
        if (pByte)
            *pByte = target.bInverted ? static_cast<unsigned char>(255 - ucLevel) : ucLevel;
    };
    put(target.pRed, ucRed);
    put(target.pGreen, ucGreen);
    put(target.pBlue, ucBlue);
    // White is never inverted.
    if (target.pWhite)
        *target.pWhite = ucWhite;
}

// Advance comes first and ends the tick when the preview is paused or has no steps. Prepare has to
// run before ShowTarget, which uses its image and channel pointers.
void CTrichroPreviewWnd::PreviewTick(int nElapsedMs)
{
    if (!Advance(nElapsedMs))
        return;
    const int nTargets = std::max(0, m_pGenerator->targetCount);
    Prepare(nTargets, nTargets > 0 ? 1 : 0);
    // The row preview writes every target it has a fixture beam for.
    for (int t = 0; t < nTargets; ++t)
        ShowTarget(t, t, 0, false);
    update();
}

// The scroll area takes ownership of the preview. It stretches the preview to the space available
// and scrolls once that is less than the preview's minimum size.
void PlacePreview(CTrichroPreviewWnd *pPreview, QGroupBox *pGroup, bool bTightMargins)
{
    auto *pScroll = new QScrollArea(pGroup);
    pScroll->setWidgetResizable(true);
    pScroll->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    pScroll->setWidget(pPreview);
    auto *pLayout = new QVBoxLayout(pGroup);
    if (bTightMargins)
        pLayout->setContentsMargins(6, 2, 6, 6);
    pLayout->addWidget(pScroll);
}
