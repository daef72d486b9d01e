#pragma once

#include <QTime>
#include <memory>

#include "effects/effectwnd.h"

class QAction;
class QRadioButton;
class QToolBar;
class CGDSlider;
class CGDTimeEdit;
class CPanTiltEffect;
class CPanTiltWnd;
class CSliderCtrl;

// The pan/tilt effect's editor: the figure kind and its point count, the
// figure edited on the grid of an embedded pan/tilt control in one of five
// modes, step time, phasing, precision, direction and a Play preview on
// the moving heads. Changes while playing regenerate at once; changes while
// stopped are generated at the next Play or before steps are made.
class CPanTiltEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CPanTiltEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent = nullptr);
    ~CPanTiltEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;
    bool NeedsGeneration() const override { return m_bNeedsGeneration; }

    void UpdateTotalTime();

    // Parts, for the effects pane and tests.
    CPanTiltEffect *Effect() const { return m_pEffect; }
    CPanTiltWnd *Control() const { return m_pControl; }
    bool Playing() const { return m_bPlaying; }
    QAction *PlayAction() const { return m_pPlay; }
    QAction *DirectionAction() const { return m_pDirection; }
    QAction *ModeAction(int nMode) const;
    QToolBar *ToolBar() const { return m_pToolBar; }
    CGDTimeEdit *StepTimeEdit() const { return m_pStepTime; }
    CGDTimeEdit *TotalTimeEdit() const { return m_pTotalTime; }
    CSliderCtrl *PhiCtrl() const { return m_pPhi; }
    CSliderCtrl *PrecCtrl() const { return m_pPrec; }
    QRadioButton *KindButton(int nFigure) const;

public slots:
    void Play();
    void SwitchDirection();
    void DefaultMode();
    void StartMode();
    void MoveMode();
    void AddMode();
    void RemoveMode();
    void OnPanTiltPrecValueChanged(int value);
    void OnClickedLines(bool checked = false);
    void OnClickedCurves(bool checked = false);
    void OnClickedRandom(bool checked = false);
    void OnPhiSliderMoved(int value);
    void OnPrecValueChanged(int value);
    void OnTimeChanged(QTime time);
    void OnPanTiltChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);

private:
    void Regenerate();
    void SetGridMode(int nMode);
    void ChooseFigure(int nFigure, QRadioButton *pButton);
    void ShowStepTime(int nMs);

    CPanTiltEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect.
    std::unique_ptr<CPanTiltEffect> m_pRefused;
    QAction *m_pPlay = nullptr;
    QAction *m_pDirection = nullptr;
    QAction *m_pModes[5] = {};
    QToolBar *m_pToolBar = nullptr;
    CGDTimeEdit *m_pStepTime = nullptr;
    CGDTimeEdit *m_pTotalTime = nullptr;
    CSliderCtrl *m_pPhi = nullptr;
    CSliderCtrl *m_pPrec = nullptr;
    CGDSlider *m_pSpeed = nullptr;
    QRadioButton *m_pLines = nullptr;
    QRadioButton *m_pCurves = nullptr;
    QRadioButton *m_pRandom = nullptr;
    CPanTiltWnd *m_pControl = nullptr;
    bool m_bPlaying = false;
    bool m_bNeedsGeneration = true;
};
