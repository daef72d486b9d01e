#pragma once

#include <QPointer>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "colormath/rgbwcolor.h"
#include "effects/core/colorchase.h"
#include "model/show/fixtureswindowlock.h"

#include "widgets/panes/ieffectwnd.h"

class CColorChooser;
class CColorEffect;
class CColorPicker;
class CEffect;
class CEffectGenerator;
class CSliderCtrl;
class CTrichroPreviewWnd;
class CMatrixColorEffect;
class CMatrixPreviewWnd;
class CTradTexts;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QPushButton;
class CFixtureMatrix;

// The base of every effect editor: it knows the effects pane's generator
// (not owned) and is driven by the main window's tick while registered as
// the open effect editor.
class CEffectWnd : public QWidget, public IEffectWnd
{
    Q_OBJECT

public:
    CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    // Advances the preview by the milliseconds since the previous tick; an
    // editor without a preview of its own does nothing.
    void PreviewTick(int nElapsedMs) override;
    // True when the frames must be generated again before steps are made
    // from them (the pan/tilt editor's pending change).
    virtual bool NeedsGeneration() const;

    CEffectGenerator *generator = nullptr;

protected:
    // From here until the editor goes, the fixtures window shows the
    // preview and refuses patch edits. Each editor calls it last in its
    // constructor, once the preview is in place.
    void LockFixturesWindow();

private:
    std::optional<CFixturesWindowLock> m_fixturesWindowLock;
};

// Hands a new colour effect to the generator and returns it; one the
// generator refuses (targets it cannot drive) is kept in refused, so the
// editor still works on a record of its own.
bool GiveColorEffect(CEffectGenerator *pGenerator, CEffect *pEffect);
template <class TEffect>
TEffect *AdoptColorEffect(CEffectGenerator *pGenerator, TEffect *pEffect, std::unique_ptr<TEffect> &refused)
{
    if (!GiveColorEffect(pGenerator, pEffect))
        refused.reset(pEffect);
    return pEffect;
}

// The same, for an editor whose base needs the effect before the editor's
// own members exist: the effect, and the editor's record of it when the
// generator refused it.
template <class TEffect> struct SAdoptedEffect
{
    TEffect &effect;
    std::unique_ptr<TEffect> pRefused;
};
template <class TEffect> SAdoptedEffect<TEffect> AdoptColorEffect(CEffectGenerator *pGenerator, TEffect *pEffect)
{
    SAdoptedEffect<TEffect> adopted{*pEffect, nullptr};
    AdoptColorEffect(pGenerator, pEffect, adopted.pRefused);
    return adopted;
}

// The base of the matrix and sequencer editors: the swatches, the number,
// size, speed and intensity controls, the direction button and the fade
// and loop boxes, with the slots they share, over the chase part of the
// derived editor's effect.
class CChaseEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    // effect: the derived editor's effect, which outlives the editor.
    // pPicker: the presets panel's colour picker, through which swatch
    // colours change (may be null).
    template <class TEffect>
    CChaseEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, TEffect &effect, QWidget *pParent)
        : CChaseEffectWnd(pGenerator, pPicker, effect, effect, effect.period, pParent)
    {}

    void PreviewTick(int nElapsedMs) override;

    QPushButton *DirectionButton() const { return m_pDirection; }
    CSliderCtrl *NumCtrl() const { return m_pNum; }
    CSliderCtrl *SizeCtrl() const { return m_pSize; }
    CSliderCtrl *SpeedCtrl() const { return m_pSpeed; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    QCheckBox *FadeBox() const { return m_pFade; }
    QCheckBox *LoopBox() const { return m_pLoop; }
    CColorChooser *Chooser() const { return m_pChooser; }

public slots:
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnNumValueChanged(int value);
    void OnSizeValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSwitchDirection();
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnSelColorChanged(int n);

protected:
    // Pause, generate, resume.
    void Regenerate(bool bRestart);
    void UpdateDirectionIcon();

    // The parts both editors build alike, once the fields are bound. The
    // swatches group: nSwatches swatches of the effect's colours, nCount of
    // them shown, the picker showing the first.
    QGroupBox *BuildSwatches(CTradTexts *pTexts, int nSwatches, int nCount);
    // Under the kind combo (m_pCombo, made by the editor) in pGroup: the
    // direction button, then the number (2 to nSwatches), size (nMinSize to
    // nMaxSize) and speed controls.
    void BuildParams(CTradTexts *pTexts, QGroupBox *pGroup, int nSwatches, int nMinSize, int nMaxSize);
    QGroupBox *BuildIntensity(CTradTexts *pTexts);
    // The fade and loop boxes with the editor's own third box (text
    // nThirdText, checked or not), which it returns in pThird.
    QGroupBox *BuildProperties(CTradTexts *pTexts, int nThirdText, bool bThirdChecked, QCheckBox *&pThird);
    // Connects the shared controls to the shared slots.
    void ConnectChaseControls();
    // The matrix arrangement into pMain: parameters over colours, the
    // preview over the properties, the intensity at the right.
    static void LayOutMatrixColumns(QBoxLayout *pMain, QGroupBox *pParams, QGroupBox *pColors, QGroupBox *pPreview,
                                    QGroupBox *pProps, QGroupBox *pIntensity);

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
    QPointer<CColorPicker> m_pPicker;
    CColorChooser *m_pChooser = nullptr;

private:
    // nPeriod: the effect's milliseconds per frame, which the two kinds of
    // chase keep in different places.
    CChaseEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, CColorEffect &effect, SColorChase &chase,
                    int &nPeriod, QWidget *pParent);

    CColorEffect &m_effect;
    SColorChase &m_chase;
    int &m_nPeriod;
};

// The base of the GIF and media editors: pictures played over a matrix at
// the speed, intensity and saturation of three controls, whose slots live
// here. The derived editor makes the preview and the controls.
class CPictureEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    // picture: the derived editor's effect, which outlives the editor.
    CPictureEffectWnd(CEffectGenerator *pGenerator, CMatrixColorEffect &picture, QWidget *pParent);

    CMatrixPreviewWnd *Preview() const { return m_pPreview; }
    CSliderCtrl *SpeedCtrl() const { return m_pSpeed; }
    CSliderCtrl *IntensityCtrl() const { return m_pIntensity; }
    CSliderCtrl *SaturationCtrl() const { return m_pSaturation; }

public slots:
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSaturationChanged(int value);

protected:
    // The preview of the picture at its pace, placed in its group.
    QGroupBox *BuildPreview(CTradTexts *pTexts, bool bGrey);
    // The speed, intensity and saturation controls of the picture in their
    // group, connected to the slots.
    QGroupBox *BuildSliders(CTradTexts *pTexts);

    CMatrixColorEffect &m_picture;
    CMatrixPreviewWnd *m_pPreview = nullptr;
    CSliderCtrl *m_pSpeed = nullptr;
    CSliderCtrl *m_pIntensity = nullptr;
    CSliderCtrl *m_pSaturation = nullptr;
};

// A group box titled with text nText (in the language shown).
QGroupBox *EffectGroup(CTradTexts *pTexts, int nText, QWidget *pParent);

// A duration in milliseconds as the editors' time fields show it: minutes
// stop at 59, a negative duration shows as zero.
QTime EffectEditTime(long long nMs);

// What a matrix editor's effect is made for: the matrix's picture (0 x 0
// without a matrix) and the colour kinds of the current selection.
struct SMatrixEffectShape
{
    int nRows = 0;
    int nColumns = 0;
    bool bCmy = false;
    bool bWhite = false;
};
SMatrixEffectShape MatrixEffectShape(const CFixtureMatrix *pMatrix);

// A matrix editor's new effect, made for the matrix and handed to the
// generator.
template <class TEffect>
SAdoptedEffect<TEffect> NewMatrixEffect(CEffectGenerator *pGenerator, const CFixtureMatrix *pMatrix, int nPeriod,
                                        bool bGrey)
{
    const SMatrixEffectShape shape = MatrixEffectShape(pMatrix);
    return AdoptColorEffect(pGenerator,
                            new TEffect(shape.nRows, shape.nColumns, nPeriod, shape.bCmy, shape.bWhite, bGrey));
}

// The slots the swatch and picture editors share (matrix, sequencer, text,
// GIF, media): one body each, so a fix lands in every editor at once.

// A speed control's value as the pace of the frames: (nTop - value) steps
// of 40 ms. The frames stay as they are.
template <class TEffect, class TPreview> void SetEffectSpeed(TEffect *pEffect, TPreview *pPreview, int nTop, int nValue)
{
    pEffect->period = (nTop - nValue) * 40;
    pPreview->SetStepDuration(pEffect->period);
}

// Stores a level read by the preview only (intensity, saturation) and lets
// the preview apply it again; an unchanged level does nothing.
template <class TPreview> void SetPreviewLevel(int &nLevel, TPreview *pPreview, int nValue)
{
    if (nValue == nLevel)
        return;
    nLevel = nValue;
    pPreview->ReapplyIntensity();
}

// Paints the picker's colour into the chooser's selected swatches and hands
// each painted index to store, which keeps it in the effect.
void PaintSelectedSwatches(CColorChooser *pChooser, const RgbwColor &colour,
                           const std::function<void(int nIndex)> &store);

// Shows swatch n in the picker; bGuard is raised meanwhile so the picker's
// echo does not paint the swatches again. Without a picker, nothing.
void ShowSwatchInPicker(CColorPicker *pPicker, const CColorChooser *pChooser, int n, bool &bGuard);
