#pragma once

#include <QWidget>

#include "colormath/rgbwcolor.h"

class QCheckBox;
class CColorCircle;
class CColorPreset;
class CPresetModeCtrl;
class CSliderCtrl;

// The program's one colour editor: a hue/saturation wheel and, in the slider
// layout, R, G, B (and W) level columns with their mode strips, an automatic
// white check box and two rows of swatches, eight fixed colours and eight
// the user saves. The compact layout has only the wheel and optionally a W
// column. A subtractive (CMY) picker shows 255 minus each level in its
// columns. colorChanged carries the bytes for the fixtures' R, G, B and W
// channels; parts a layout does not have are absent and skipped.
class CColorPicker : public QWidget
{
    Q_OBJECT

public:
    // bBackground fills the picker with its own grey-blue instead of the
    // parent's background.
    CColorPicker(bool bSliderLayout, bool bCmy, bool bWhite, bool bBackground, QWidget *pParent = nullptr);

    // The wheel's red, green, blue and white.
    RgbwColor GetColor() const;
    // The wheel, through which callers load a colour.
    CColorCircle *GetCircle() const { return m_pCircle; }

    // Each strip's mode (0 on, 1 off, 2 mixed), without signals; the W value
    // is ignored without a W strip.
    void SetModes(int nR, int nG, int nB, int nW);
    // The mode strips are hidden after construction.
    void ShowModes();
    void ShowModeControls() { ShowModes(); }
    void HideModeControls();
    // Shows or hides the W column of a picker with white (the compact
    // layout's use); nothing without white.
    void ShowWhite(bool bShow);
    // Moves the keyboard focus R, G, B, R ...
    void FocusNextChannel();
    void RetranslateUi();

    // Called by the wheel after every change that is not a silent load.
    void NotifyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);

    // Parts by channel (0 R, 1 G, 2 B, 3 W), null where absent.
    CSliderCtrl *GetColumn(int nChan) const;
    CPresetModeCtrl *GetModeStrip(int nChan) const;
    QCheckBox *GetAutoWhiteBox() const { return m_pAutoWhite; }
    CColorPreset *GetFixedRow() const { return m_pFixedRow; }
    CColorPreset *GetSavedRow() const { return m_pSavedRow; }

signals:
    void colorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void modeChanged(int iChan, bool bActiv);

public slots:
    void OnRValueChanged(int value);
    void OnGValueChanged(int value);
    void OnBValueChanged(int value);
    void OnWValueChanged(int value);
    void OnCheckWChanAuto(int state);
    void OnRModeChanged(bool bActiv);
    void OnGModeChanged(bool bActiv);
    void OnBModeChanged(bool bActiv);
    void OnWModeChanged(bool bActiv);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void BuildSliderLayout();
    void BuildCompactLayout();
    CSliderCtrl *NewColumn(bool bWide);
    CPresetModeCtrl *NewModeStrip();
    void LoadSavedPresets();
    // Automatic white as the settings say: the wheel's curve and the W
    // column's state.
    void ApplyAutoWhite(bool bAuto);
    // A column moved by the user: one of red, green, blue (0-2) takes the
    // level, inverted in CMY mode.
    void OnColumnChanged(int nChan, int nLevel);
    // A mode strip switched: an "off" channel is cleared silently.
    void OnModeChanged(int nChan, bool bActiv);

    CColorCircle *m_pCircle = nullptr;
    CSliderCtrl *m_pColumns[4] = {};
    CPresetModeCtrl *m_pModeStrips[4] = {};
    QCheckBox *m_pAutoWhite = nullptr;
    CColorPreset *m_pFixedRow = nullptr;
    CColorPreset *m_pSavedRow = nullptr;
    bool m_bCmy;
    bool m_bWhite;
    bool m_bBackground;
};
