#pragma once

#include <QPointer>
#include <memory>

#include "effects/effectwnd.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class CColorChooser;
class CColorPicker;
class CFixtureMatrix;
class CSliderCtrl;
class CTrichroEffect;
class CTrichroPreviewWnd;

// The sequencer's editor: a colour chase over the selected beams, or over
// the pixels of one matrix. Every parameter change regenerates the chase
// (speed and intensity excepted) while the preview plays it.
class CTrichroEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    // pMatrix: the selection is that matrix (grid preview); pPicker: the
    // presets panel's colour picker, through which swatch colours change.
    CTrichroEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                      QWidget *pParent = nullptr);
    ~CTrichroEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;

    // Parts, for the effects pane and tests.
    CTrichroEffect *Effect() const { return m_pEffect; }
    CTrichroPreviewWnd *Preview() const { return m_pPreview; }
    QComboBox *ModeCombo() const { return m_pCombo; }
    QPushButton *DirectionButton() const { return m_pDirection; }
    CSliderCtrl *NumCtrl() const { return m_pNum; }
    CSliderCtrl *SizeCtrl() const { return m_pSize; }
    CSliderCtrl *SpeedCtrl() const { return m_pSpeed; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    QCheckBox *FadeBox() const { return m_pFade; }
    QCheckBox *LoopBox() const { return m_pLoop; }
    QCheckBox *ContinueBox() const { return m_pContinue; }
    CColorChooser *Chooser() const { return m_pChooser; }

public slots:
    void OnComboChanged(int index);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckContinue(int state);
    void OnNumValueChanged(int value);
    void OnSizeValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSwitchDirection();
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnSelColorChanged(int n);

private:
    // Pause, generate, resume.
    void Regenerate(bool bRestart);
    void UpdateDirectionIcon();
    // Enables the controls the chase kind reads; Wave forces two colours.
    void AdjustControls(int nMode);

    CTrichroEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect, so the editor
    // still works on a record of its own.
    std::unique_ptr<CTrichroEffect> m_pRefused;
    CTrichroPreviewWnd *m_pPreview = nullptr;
    bool m_bColorGuard = false;
    bool m_bControlGuard = false;
    QComboBox *m_pCombo = nullptr;
    QPushButton *m_pDirection = nullptr;
    CSliderCtrl *m_pNum = nullptr;
    CSliderCtrl *m_pSize = nullptr;
    CSliderCtrl *m_pSpeed = nullptr;
    CSliderCtrl *m_pIntensity = nullptr;
    QCheckBox *m_pFade = nullptr;
    QCheckBox *m_pLoop = nullptr;
    QCheckBox *m_pContinue = nullptr;
    QPointer<CColorPicker> m_pPicker;
    CColorChooser *m_pChooser = nullptr;
};
