#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class QPushButton;
class CEffectGenerator;
class CGDSlider;
class CPanTiltGrid;
class CPanTiltWnd;
class CPresetModeCtrl;
class CSliderCtrl;

// A row of small position buttons: a press applies the stored position,
// the right button's menu stores the current one (and the settings keep
// the first ten).
class CPosPreset : public QWidget
{
    Q_OBJECT

public:
    CPosPreset(int nCount, CPanTiltWnd *pOwner);

    int Count() const { return m_nCount; }
    QRect ButtonRect(int n) const { return m_rects.value(n); }
    QPoint Position(int n) const { return m_positions.value(n); }
    void SetPosition(int n, const QPoint &pt);

public slots:
    void OnSavePos();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    void Layout();

    int m_nCount = 0;
    QVector<QRect> m_rects;
    QVector<QPoint> m_positions;
    CPanTiltWnd *m_pOwner = nullptr;
};

// The pan/tilt control: the grid beside pan and tilt sliders (and fine
// ones for 16-bit heads), two mode toggles and, outside the effect editor,
// five stored positions, a drag-speed slider and Center. With a generator
// its grid edits the pan/tilt figure and it plays the generated steps on
// the fixtures. Emits posChanged with every change of the position.
class CPanTiltWnd : public QWidget
{
    Q_OBJECT

public:
    CPanTiltWnd(bool bFine, bool bTinted, CEffectGenerator *pGenerator, QWidget *pParent = nullptr);

    void SetPosition(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt,
                     bool bSilent);
    void ShowValues(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void SetPositionQuiet(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void FocusPan();
    void FocusTilt();
    void HideModeControls();
    void ShowModeControls();
    void SetModes(int nPanMode, int nTiltMode);
    int GetPrecision() const;
    void LoadPositionPresets();

    // The preview of the generated steps (effect editor only).
    void StartPreview(bool bRestart);
    void StopPreview();
    void PreviewTick(int nElapsedMs);
    void RegenerateFigure();
    void ResampleFigure(bool bRestart);

    int stepTime = 40;
    bool PreviewRunning() const { return m_bPreviewRunning; }
    int CurrentStep() const { return m_nCurrentStep; }
    int NextStep() const { return m_nNextStep; }
    int Elapsed() const { return m_nElapsed; }
    void ClearGuard() { m_bGuard = false; }

    CPanTiltGrid *Grid() const { return m_pGrid; }
    CSliderCtrl *PanCtrl() const { return m_pPan; }
    CSliderCtrl *TiltCtrl() const { return m_pTilt; }
    CSliderCtrl *FinePanCtrl() const { return m_pFinePan; }
    CSliderCtrl *FineTiltCtrl() const { return m_pFineTilt; }
    CPresetModeCtrl *PanMode() const { return m_pPanMode; }
    CPresetModeCtrl *TiltMode() const { return m_pTiltMode; }
    CPosPreset *Presets() const { return m_pPresets; }
    CGDSlider *SpeedSlider() const { return m_pSpeed; }
    QPushButton *CenterButton() const { return m_pCenter; }

signals:
    void posChanged(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void modeChanged(int iChan, bool bActiv);

public slots:
    void OnCenter();
    void OnPrecValueChanged(int value);
    void OnPanValueChanged(int value);
    void OnMPanValueChanged(int value);
    void OnTiltValueChanged(int value);
    void OnMTiltValueChanged(int value);
    void OnPanModeChanged(bool bOn);
    void OnTiltModeChanged(bool bOn);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    // Sets the sliders (their echoes reach the slots unless guarded).
    void SetSliders(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    // Switches both toggles on when the current step takes the position.
    void ModeToggleRule();
    // The grid and the sliders to these bytes; used by the value slots.
    void ApplyBytes(unsigned char ucPan, unsigned char ucTilt, unsigned char ucMPan, unsigned char ucMTilt);
    void ResetSteps();

    int m_nCurrentStep = 0;
    int m_nNextStep = 1;
    int m_nElapsed = 0;
    bool m_bFine = false;
    bool m_bGuard = false;
    bool m_bTinted = false;
    unsigned char m_ucFinePan = 0;
    unsigned char m_ucFineTilt = 0;
    CPanTiltGrid *m_pGrid = nullptr;
    CSliderCtrl *m_pPan = nullptr;
    CSliderCtrl *m_pFinePan = nullptr;
    CSliderCtrl *m_pTilt = nullptr;
    CSliderCtrl *m_pFineTilt = nullptr;
    CPresetModeCtrl *m_pPanMode = nullptr;
    CPresetModeCtrl *m_pTiltMode = nullptr;
    CPosPreset *m_pPresets = nullptr;
    CGDSlider *m_pSpeed = nullptr;
    QPushButton *m_pCenter = nullptr;
    CEffectGenerator *m_pGenerator = nullptr;
    bool m_bPreviewRunning = false;
};
