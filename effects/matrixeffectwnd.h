#pragma once

#include <QPointer>
#include <memory>

#include "effects/effectwnd.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class CColorChooser;
class CColorPicker;
class CFixtureMatrix;
class CMatrixAnimEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;

// The matrix animation editor: eight procedural pictures played over the
// pixels of one matrix. Every change regenerates the frames (speed and
// intensity excepted) while the preview plays them on screen and on the
// fixtures.
class CMatrixEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    // pMatrix: the one selected matrix; pPicker: the presets panel's colour
    // picker, through which swatch colours change (may be null).
    CMatrixEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                     QWidget *pParent = nullptr);
    ~CMatrixEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;

    // Parts, for the effects pane and tests.
    CMatrixAnimEffect *Effect() const { return m_pEffect; }
    CMatrixPreviewWnd *Preview() const { return m_pPreview; }
    QComboBox *KindCombo() const { return m_pCombo; }
    QPushButton *DirectionButton() const { return m_pDirection; }
    CSliderCtrl *NumCtrl() const { return m_pNum; }
    CSliderCtrl *SizeCtrl() const { return m_pSize; }
    CSliderCtrl *SpeedCtrl() const { return m_pSpeed; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    QCheckBox *FadeBox() const { return m_pFade; }
    QCheckBox *LoopBox() const { return m_pLoop; }
    QCheckBox *VerticalBox() const { return m_pVertical; }
    CColorChooser *Chooser() const { return m_pChooser; }

public slots:
    void OnComboChanged(int index);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckVertical(int state);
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
    // Enables the controls the kind reads and forces the colour count of
    // the kinds that read a fixed number of colours.
    void AdjustControls(int nKind);

    CMatrixAnimEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect (a matrix whose
    // pixels are not the targets), so the editor works on its own record.
    std::unique_ptr<CMatrixAnimEffect> m_pRefused;
    CMatrixPreviewWnd *m_pPreview = nullptr;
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
    QCheckBox *m_pVertical = nullptr;
    QPointer<CColorPicker> m_pPicker;
    CColorChooser *m_pChooser = nullptr;
};
