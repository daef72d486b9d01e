#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

class CEffectGenerator;
class QGroupBox;
class CFixture;

// Plays the generated colour steps of the open editor: cross-fades from
// one step to the next on every tick, shows one square per target (a row of
// squares here, a grid in CMatrixPreviewWnd) and writes the same levels
// into the show's work buffers, so the fixtures show the effect while it is
// edited. The squares are kept as one pixel per cell in a picture made once
// per generation and painted scaled; a tick allocates nothing.
class CTrichroPreviewWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinCell = 4;
    static constexpr QRgb kBackground = 0xff3c3c3c; // rgb(60, 60, 60)

    CTrichroPreviewWnd(CEffectGenerator *pGenerator, bool bMatrixLayout, bool bGrey, QWidget *pParent = nullptr);

    // Stops the ticks until Resume.
    void Pause();
    // Runs again; from the first step when bRestart is set or when the
    // position no longer fits the generated steps.
    void Resume(bool bRestart);
    // Generates the effect again with the ticks held, then runs on (from
    // the first step with bRestart).
    void Regenerate(bool bRestart);
    // Re-applies intensity and saturation to the generated steps with the
    // ticks held, then runs on from where it was.
    void ReapplyIntensity();
    // Advances by the milliseconds since the previous tick.
    virtual void PreviewTick(int nElapsedMs);

    // The time of one cross-fade, at least 1 ms.
    void SetStepDuration(int nMs);
    int StepDuration() const { return m_nStepDuration; }
    int CurrentStep() const { return m_nCurrentStep; }
    int NextStep() const { return m_nNextStep; }
    int Elapsed() const { return m_nElapsed; }
    // The cross-fade position of the last tick that showed levels.
    float Position() const { return m_fPosition; }
    bool IsRunning() const { return m_bRunning; }
    int CellSize() const { return m_nCellSize; }
    QRect CellArea() const { return m_cellArea; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

    // The cell area for a grid of nColumns x nRows squares in the widget.
    void LayoutCells(int nColumns, int nRows);
    // Moves the cross-fade on by e ms. False when nothing is shown: not
    // running, or no steps.
    bool Advance(int nElapsedMs);
    // Cross-faded levels of target t into the picture's cell (nColumn,
    // nRow) and, when it has a fixture beam (selected, with bCheckMask),
    // into the work buffers.
    void ShowTarget(int t, int nColumn, int nRow, bool bCheckMask);
    // Byte pointers and the picture for the current generation, once.
    void Prepare(int nColumns, int nRows);

    CEffectGenerator *m_pGenerator = nullptr; // not owned
    int m_nCurrentStep = 0;
    int m_nNextStep = 1;
    int m_nStepDuration = 40;
    int m_nElapsed = 0;
    int m_nCellSize = kMinCell;
    bool m_bRunning = false;
    bool m_bGrey = false;
    float m_fPosition = 0.0f;
    QRect m_cellArea;
    QImage m_cells;

private:
    // Where one target's levels go; null pointers are skipped.
    struct STarget
    {
        CFixture *pFixture = nullptr;
        int nBeam = -1;
        unsigned char *pRed = nullptr;
        unsigned char *pGreen = nullptr;
        unsigned char *pBlue = nullptr;
        unsigned char *pWhite = nullptr;
        unsigned char *pDimmer = nullptr;
        bool bInverted = false;
    };

    std::vector<STarget> m_targets;
    int m_nPreparedGeneration = -1;
    int m_nPreparedColumns = -1;
    int m_nPreparedRows = -1;
    int m_nPreparedTargets = -1;
};

// Fills pGroup with the preview inside a resizable scroll area that keeps
// it centred. bTightMargins gives the group's layout the small margins of
// the editors whose preview shares a column with a library or a player.
void PlacePreview(CTrichroPreviewWnd *pPreview, QGroupBox *pGroup, bool bTightMargins);
