#pragma once

#include <QTime>
#include <memory>

#include "effects/effectwnd.h"

class QPushButton;
class QRadioButton;
class CColorPicker;
class CGDTimeEdit;
class CGradientCtrl;
class CGradientEffect;
class CSliderCtrl;

// The gradient effect's editor: the pegs on a bar with a time ruler, their
// colours through the presets panel's colour picker, static or dynamic
// mode, duration and intensity, and a live preview on the fixtures every
// show tick. GUI thread only.
class CGradientEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CGradientEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, bool bGrey, QWidget *pParent = nullptr);
    ~CGradientEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;
    void Regenerate(bool bReset);

    // Parts and state, for the effects pane and tests.
    CGradientEffect *Effect() const { return m_pEffect; }
    CGradientCtrl *PegBar() const { return m_pPegs; }
    CGDTimeEdit *DurationEdit() const { return m_pDuration; }
    QPushButton *DeleteButton() const { return m_pDelete; }
    QRadioButton *StaticButton() const { return m_pStatic; }
    QRadioButton *DynamicButton() const { return m_pDynamic; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    int PreviewCurrent() const { return m_nCurrent; }
    int PreviewNext() const { return m_nNext; }
    int PreviewFrameTime() const { return m_nFrameTime; }
    int PreviewElapsed() const { return m_nElapsed; }

public slots:
    void OnSelPegChanged(int iPeg);
    void OnSelPegMoved(int iPeg);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnTimeChanged(QTime time);
    void OnIntensityChanged(int value);
    void OnClickedStatic(bool checked);
    void OnClickedStatic();
    void OnClickedDynamic(bool checked);
    void OnClickedDynamic();
    void OnDelete();

private:
    void ResetPreview();
    void ShowSelectedPegInPicker();
    int FrameDuration(int nFrame) const;

    CGradientEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect.
    std::unique_ptr<CGradientEffect> m_pRefused;
    int m_nCurrent = 0;
    int m_nNext = 1;
    int m_nFrameTime = 40;
    int m_nElapsed = 0;
    bool m_bGuard = false;
    bool m_bPickerGuard = false;
    CGDTimeEdit *m_pDuration = nullptr;
    QPushButton *m_pDelete = nullptr;
    QRadioButton *m_pStatic = nullptr;
    QRadioButton *m_pDynamic = nullptr;
    CGradientCtrl *m_pPegs = nullptr;
    CSliderCtrl *m_pIntensity = nullptr;
    CColorPicker *m_pPicker = nullptr; // not owned
};
