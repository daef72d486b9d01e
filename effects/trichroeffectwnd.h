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
class CTrichroEffectWnd : public CChaseEffectWnd
{
    Q_OBJECT

public:
    // pMatrix: the selection is that matrix (grid preview); pPicker: the
    // presets panel's colour picker, through which swatch colours change.
    CTrichroEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                      QWidget *pParent = nullptr);
    ~CTrichroEffectWnd() override;

    // Parts, for the effects pane and tests.
    CTrichroEffect *Effect() const { return m_pEffect; }
    CTrichroPreviewWnd *Preview() const { return m_pPreview; }
    QComboBox *ModeCombo() const { return m_pCombo; }
    QCheckBox *ContinueBox() const { return m_pContinue; }

public slots:
    void OnComboChanged(int index);
    void OnCheckContinue(int state);

private:
    CTrichroEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CTrichroEffect> adopted, CFixtureMatrix *pMatrix,
                      CColorPicker *pPicker, bool bGrey, QWidget *pParent);
    // Enables the controls the chase kind reads; Wave forces two colours.
    void AdjustControls(int nMode);

    CTrichroEffect *const m_pEffect; // owned by the generator, or by m_pRefused
    // Kept when the generator would not take the effect, so the editor
    // still works on a record of its own.
    std::unique_ptr<CTrichroEffect> m_pRefused;
    QCheckBox *m_pContinue = nullptr;
};
