#pragma once

#include <QPointer>
#include <memory>

#include "widgets/directionctrl.h"
#include "effects/effectwnd.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class CColorChooser;
class CColorPicker;
class CFixtureMatrix;
class CMatrixPreviewWnd;
class CMatrixTextEffect;
class CSliderCtrl;

// The text editor: a text, still or scrolling, on the pixels of one matrix,
// with its font, offsets, text and fill colours. Every change regenerates
// the frames (speed and intensity excepted) while the preview plays them.
class CTextEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CTextEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                   QWidget *pParent = nullptr);
    ~CTextEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;

    // Parts, for the effects pane and tests.
    CMatrixTextEffect *Effect() const { return m_pEffect; }
    CMatrixPreviewWnd *Preview() const { return m_pPreview; }
    QLineEdit *TextEdit() const { return m_pText; }
    QPushButton *FontButton() const { return m_pFont; }
    QSpinBox *HorzOffsetBox() const { return m_pHorzOffset; }
    QSpinBox *VertOffsetBox() const { return m_pVertOffset; }
    CSliderCtrl *SpeedCtrl() const { return m_pSpeed; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    CDirectionCtrl *DirectionCtrl() const { return m_pDirection; }
    CColorChooser *Chooser() const { return m_pChooser; }

public slots:
    void OnTextEdited(const QString &text);
    void OnFont();
    void OnHorzOffsetChanged(int value);
    void OnVertOffsetChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnDirectionChanged(eDirection eDir);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnSelColorChanged(int n);

private:
    // Pause, generate, resume.
    void Regenerate(bool bRestart);
    // A scrolling text has no offset along its way: that one is zeroed and
    // locked, the other stays free.
    void AdjustOffsets(int nDirection);

    CMatrixTextEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect.
    std::unique_ptr<CMatrixTextEffect> m_pRefused;
    CMatrixPreviewWnd *m_pPreview = nullptr;
    bool m_bGuard = false;
    QLineEdit *m_pText = nullptr;
    QPushButton *m_pFont = nullptr;
    QSpinBox *m_pHorzOffset = nullptr;
    QSpinBox *m_pVertOffset = nullptr;
    CSliderCtrl *m_pSpeed = nullptr;
    CSliderCtrl *m_pIntensity = nullptr;
    CDirectionCtrl *m_pDirection = nullptr;
    QPointer<CColorPicker> m_pPicker;
    CColorChooser *m_pChooser = nullptr;
};
