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
class CMatrixEffectWnd : public CChaseEffectWnd
{
    Q_OBJECT

public:
    // pMatrix: the one selected matrix; pPicker: the presets panel's colour
    // picker, through which swatch colours change (may be null).
    CMatrixEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                     QWidget *pParent = nullptr);
    ~CMatrixEffectWnd() override;

    // Parts, for the effects pane and tests.
    CMatrixAnimEffect *Effect() const { return m_pEffect; }
    CMatrixPreviewWnd *Preview() const { return m_pMatrixPreview; }
    QComboBox *KindCombo() const { return m_pCombo; }
    QCheckBox *VerticalBox() const { return m_pVertical; }

public slots:
    void OnComboChanged(int index);
    void OnCheckVertical(int state);

private:
    CMatrixEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixAnimEffect> adopted, CFixtureMatrix *pMatrix,
                     CColorPicker *pPicker, bool bGrey, QWidget *pParent);
    // Enables the controls the kind reads and forces the colour count of
    // the kinds that read a fixed number of colours.
    void AdjustControls(int nKind);

    CMatrixAnimEffect *const m_pEffect; // owned by the generator, or by m_pRefused
    // Kept when the generator would not take the effect (a matrix whose
    // pixels are not the targets), so the editor works on its own record.
    std::unique_ptr<CMatrixAnimEffect> m_pRefused;
    CMatrixPreviewWnd *m_pMatrixPreview = nullptr; // the base's preview, as what it is
    QCheckBox *m_pVertical = nullptr;
};
