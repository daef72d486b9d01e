/*
 * Shared base code for the effect editors: it builds their controls from the values in an effect
 * and writes each change straight back into that effect. An edit that alters the frames stores its
 * value and then has the preview regenerate; speed only changes the preview's step duration, and
 * intensity or saturation only has the levels applied again. The chase base holds references into
 * the derived editor's effect, so there is no separate apply step. The build methods fill the
 * control pointers that the connections and slots rely on, so they must run first. The free
 * functions at the end serve editors of either kind.
 */
#include "effects/effectwnd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QComboBox>
#include <QIcon>
#include <QPushButton>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/sliderctrl.h"
#include "widgets/tradtexts.h"
#include "effects/core/coloreffect.h"
#include "effects/core/effectgenerator.h"
#include "effects/core/matrixcoloreffect.h"
#include "effects/matrixpreviewwnd.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"
#include "model/tradtable.h"

CEffectWnd::CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent)
    : QWidget(pParent)
    , generator(pGenerator)
{}

void CEffectWnd::PreviewTick(int) {}

void CEffectWnd::LockFixturesWindow()
{
    // Without a show nothing is locked. An engaged lock is left alone, because emplace on a filled
    // optional would destroy the held lock before making the new one. The lock goes with the
    // editor, as a member.
    if (CShow *pShow = GetShow(); pShow && !m_fixturesWindowLock)
        m_fixturesWindowLock.emplace(*pShow);
}

bool CEffectWnd::NeedsGeneration() const
{
    return false;
}

// The header's template constructor passes one effect object as both effect and chase, plus its
// period. All three are kept as references, so every slot edits the effect itself and the effect
// has to outlive this widget.
CChaseEffectWnd::CChaseEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, CColorEffect &effect,
                                 SColorChase &chase, int &nPeriod, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
    , m_pPicker(pPicker)
    , m_effect(effect)
    , m_chase(chase)
    , m_nPeriod(nPeriod)
{}

QGroupBox *CChaseEffectWnd::BuildSwatches(CTradTexts *pTexts, int nSwatches, int nCount)
{
    if (m_pPicker) {
        // value() returns a default colour when the list is empty, so an effect without colours
        // still opens.
        const RgbwColor first = m_chase.colours.value(0);
        m_pPicker->GetCircle()->SetColor(first.ucR, first.ucG, first.ucB, first.ucW, true);
        // Connected only after the first colour is set: OnColorChanged uses m_pChooser, which does
        // not exist until further down.
        connect(m_pPicker, &CColorPicker::colorChanged, this, &CChaseEffectWnd::OnColorChanged);
    }
    auto *pColorsGroup = EffectGroup(pTexts, 112, this);
    m_pChooser = new CColorChooser(nSwatches, nCount, pColorsGroup);
    for (int i = 0; i < nSwatches; ++i)
        m_pChooser->SetColor(i, m_chase.colours.value(i));
    // The swatches are filled before this connection, so filling them cannot move the picker
    // through OnSelColorChanged.
    connect(m_pChooser, &CColorChooser::selChanged, this, &CChaseEffectWnd::OnSelColorChanged);
    auto *pColorsLayout = new QVBoxLayout(pColorsGroup);
    pColorsLayout->addWidget(m_pChooser);
    return pColorsGroup;
}

void CChaseEffectWnd::BuildParams(CTradTexts *pTexts, QGroupBox *pGroup, int nSwatches, int nMinSize, int nMaxSize)
{
    m_pDirection = new QPushButton(pGroup);
    m_pDirection->setFixedSize(32, 24);
    UpdateDirectionIcon();

    m_pNum = new CSliderCtrl(QStringLiteral("Num."), false, pGroup);
    m_pNum->SetRange(2, nSwatches);
    m_pNum->SetValue(m_chase.num);
    m_pSize = new CSliderCtrl(QStringLiteral("Size"), false, pGroup);
    m_pSize->SetRange(nMinSize, nMaxSize);
    m_pSize->SetValue(m_chase.size);
    m_pSpeed =
        pTexts->Text(new CSliderCtrl(GetTradString(kTextSpeed), false, pGroup), &CSliderCtrl::SetLabel, kTextSpeed);
    m_pSpeed->SetRange(1, 20);
    // The inverse of OnSpeedValueChanged, so a higher value means shorter frames: 40 ms gives 20
    // and 800 ms gives 1. The division drops remainders: 100 ms shows as 19, which stands for 80
    // ms, but the effect keeps its 100 ms until the slider is moved.
    m_pSpeed->SetValue(21 - m_nPeriod / 40);

    auto *pParamsLayout = new QVBoxLayout(pGroup);
    auto *pFirstRow = new QHBoxLayout;
    // m_pCombo has to exist by now; it takes the width the fixed-size direction button leaves.
    pFirstRow->addWidget(m_pCombo, 1);
    pFirstRow->addWidget(m_pDirection);
    auto *pSecondRow = new QHBoxLayout;
    pSecondRow->addWidget(m_pNum);
    pSecondRow->addWidget(m_pSize);
    pSecondRow->addWidget(m_pSpeed);
    pParamsLayout->addLayout(pFirstRow);
    pParamsLayout->addLayout(pSecondRow, 1);
}

QGroupBox *CChaseEffectWnd::BuildIntensity(CTradTexts *pTexts)
{
    auto *pIntensityGroup = EffectGroup(pTexts, 284, this);
    m_pIntensity = new CSliderCtrl(tr("Int."), false, pIntensityGroup);
    // The lowest setting is 10, so this control cannot take the effect down to zero.
    m_pIntensity->SetRange(10, 100);
    m_pIntensity->SetValue(m_effect.intensity);
    auto *pIntensityLayout = new QVBoxLayout(pIntensityGroup);
    pIntensityLayout->addWidget(m_pIntensity);
    return pIntensityGroup;
}

// pThird is a reference to the caller's pointer and is filled here. The third box gets no
// connection in this class, so the derived editor has to connect it.
QGroupBox *CChaseEffectWnd::BuildProperties(CTradTexts *pTexts, int nThirdText, bool bThirdChecked, QCheckBox *&pThird)
{
    auto *pPropsGroup = EffectGroup(pTexts, 148, this);
    pPropsGroup->setFixedHeight(100);
    m_pFade = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 220);
    m_pLoop = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, 221);
    pThird = pTexts->Text(new QCheckBox(pPropsGroup), &QCheckBox::setText, nThirdText);
    // The boxes take their state from the effect while still unconnected; ConnectChaseControls
    // must come later, or these calls would regenerate the preview during construction.
    m_pFade->setChecked(m_chase.fade);
    m_pLoop->setChecked(m_chase.comeBack);
    pThird->setChecked(bThirdChecked);
    auto *pPropsLayout = new QVBoxLayout(pPropsGroup);
    pPropsLayout->addWidget(m_pFade);
    pPropsLayout->addWidget(m_pLoop);
    pPropsLayout->addWidget(pThird);
    return pPropsGroup;
}

void CChaseEffectWnd::LayOutMatrixColumns(QBoxLayout *pMain, QGroupBox *pParams, QGroupBox *pColors,
                                          QGroupBox *pPreview, QGroupBox *pProps, QGroupBox *pIntensity)
{
    auto *pLeft = new QVBoxLayout;
    pLeft->addWidget(pParams);
    pLeft->addWidget(pColors);
    auto *pMiddle = new QVBoxLayout;
    pMiddle->addWidget(pPreview, 1);
    pMiddle->addWidget(pProps);
    pMain->addLayout(pLeft, 0);
    // Only the middle column stretches, so extra width goes to the preview while the parameters
    // and the intensity keep their size.
    pMain->addLayout(pMiddle, 1);
    pMain->addWidget(pIntensity, 0);
}

void CChaseEffectWnd::ConnectChaseControls()
{
    // Call this after BuildParams, BuildIntensity and BuildProperties, since connecting a null
    // sender fails at run time and leaves the control dead. The button acts on pressed, so the
    // direction flips as the mouse goes down, not on release.
    connect(m_pDirection, &QPushButton::pressed, this, &CChaseEffectWnd::OnSwitchDirection);
    connect(m_pNum, &CSliderCtrl::valueChanged, this, &CChaseEffectWnd::OnNumValueChanged);
    connect(m_pSize, &CSliderCtrl::valueChanged, this, &CChaseEffectWnd::OnSizeValueChanged);
    connect(m_pSpeed, &CSliderCtrl::valueChanged, this, &CChaseEffectWnd::OnSpeedValueChanged);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CChaseEffectWnd::OnIntensityChanged);
    connect(m_pFade, &QCheckBox::stateChanged, this, &CChaseEffectWnd::OnCheckFade);
    connect(m_pLoop, &QCheckBox::stateChanged, this, &CChaseEffectWnd::OnCheckComeBack);
}

void CChaseEffectWnd::PreviewTick(int nElapsedMs)
{
    // The preview is not created in this class; the derived editor must set m_pPreview before
    // ticks or control changes arrive.
    m_pPreview->PreviewTick(nElapsedMs);
}

void CChaseEffectWnd::Regenerate(bool bRestart)
{
    m_pPreview->Regenerate(bRestart);
}

void CChaseEffectWnd::UpdateDirectionIcon()
{
    m_pDirection->setIcon(QIcon(m_chase.direction ? QStringLiteral(":/GDProject/Images/Icons/DirLeft.png")
                                                  : QStringLiteral(":/GDProject/Images/Icons/DirRight.png")));
}

void CChaseEffectWnd::OnCheckFade(int state)
{
    // Anything but fully checked counts as off. The chase is updated first because Regenerate has
    // to see the new value.
    m_chase.fade = state == Qt::Checked;
    Regenerate(false);
}

void CChaseEffectWnd::OnCheckComeBack(int state)
{
    m_chase.comeBack = state == Qt::Checked;
    Regenerate(false);
}

void CChaseEffectWnd::OnNumValueChanged(int value)
{
    // The slider and its spin box both report one change.
    if (m_bControlGuard || value == m_chase.num)
        return;
    m_chase.num = value;
    // The chooser shows as many swatches as the chase now uses. Colours beyond that number stay in
    // the chase's list, so raising the number again finds them.
    m_pChooser->SetCount(value);
    m_pChooser->update();
    Regenerate(false);
}

void CChaseEffectWnd::OnSizeValueChanged(int value)
{
    if (value == m_chase.size)
        return;
    m_chase.size = value;
    Regenerate(false);
}

void CChaseEffectWnd::OnSpeedValueChanged(int value)
{
    // The frames stay as they are; only their pace changes.
    m_nPeriod = (21 - value) * 40;
    // m_nPeriod refers to the effect's own period, so effect and preview get the same pace: a
    // value of 15 gives (21 - 15) * 40 = 240 ms.
    m_pPreview->SetStepDuration(m_nPeriod);
}

void CChaseEffectWnd::OnIntensityChanged(int value)
{
    // The intensity is passed by reference, so the helper both compares it with the new value and
    // stores it.
    SetPreviewLevel(m_effect.intensity, m_pPreview, value);
}

void CChaseEffectWnd::OnSwitchDirection()
{
    m_chase.direction = !m_chase.direction;
    UpdateDirectionIcon();
    Regenerate(false);
}

void CChaseEffectWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    // Raised while ShowSwatchInPicker loads a swatch. Without this check, selecting a swatch would
    // paint its colour over the whole selection and regenerate.
    if (m_bColorGuard)
        return;
    const RgbwColor colour{ucR, ucG, ucB, ucW};
    PaintSelectedSwatches(m_pChooser, colour, [&](int n) {
        // The chooser can hold more swatches than the chase has colours; such a swatch is painted
        // but not stored, which keeps the write inside the list.
        if (n < m_chase.colours.size())
            m_chase.colours[n] = colour;
    });
    Regenerate(false);
}

void CChaseEffectWnd::OnSelColorChanged(int n)
{
    ShowSwatchInPicker(m_pPicker, m_pChooser, n, m_bColorGuard);
}

CPictureEffectWnd::CPictureEffectWnd(CEffectGenerator *pGenerator, CMatrixColorEffect &picture, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent)
    , m_picture(picture)
{}

QGroupBox *CPictureEffectWnd::BuildPreview(CTradTexts *pTexts, bool bGrey)
{
    m_pPreview = new CMatrixPreviewWnd(generator, bGrey, this);
    // The preview takes the effect's pace here, as the speed control only passes on later changes.
    m_pPreview->SetStepDuration(m_picture.period);
    auto *pPreviewGroup = EffectGroup(pTexts, 215, this);
    PlacePreview(m_pPreview, pPreviewGroup, true);
    return pPreviewGroup;
}

QGroupBox *CPictureEffectWnd::BuildSliders(CTradTexts *pTexts)
{
    // The title joins three translated texts, so it is supplied as a function instead of a single
    // text number.
    auto *pSliderGroup = pTexts->Text(new QGroupBox(this), &QGroupBox::setTitle, [] {
        return GetTradString(kTextSpeed) + tr(" / ") + GetTradString(kTextIntensity) + tr(" / ") +
               GetTradString(kTextSaturation);
    });
    pSliderGroup->setFixedHeight(140);
    m_pSpeed = pTexts->Text(new CSliderCtrl(GetTradString(kTextSpeed), false, pSliderGroup), &CSliderCtrl::SetLabel,
                            kTextSpeed);
    m_pSpeed->SetRange(1, 10);
    // The 11 must match the one in OnSpeedValueChanged: 40 ms shows as 10 and 400 ms as 1.
    m_pSpeed->SetValue(11 - m_picture.period / 40);
    m_pIntensity = new CSliderCtrl(tr("Int."), false, pSliderGroup);
    m_pIntensity->SetRange(10, 100);
    m_pIntensity->SetValue(m_picture.intensity);
    m_pSaturation = new CSliderCtrl(tr("Sat."), false, pSliderGroup);
    m_pSaturation->SetRange(0, 100);
    m_pSaturation->SetValue(m_picture.saturation);
    auto *pSliderLayout = new QHBoxLayout(pSliderGroup);
    pSliderLayout->setSpacing(2);
    pSliderLayout->addWidget(m_pSpeed);
    pSliderLayout->addWidget(m_pIntensity);
    pSliderLayout->addWidget(m_pSaturation);
    // Connected after the starting values are set, so building the sliders does not write to the
    // picture. The slots use m_pPreview, so BuildPreview has to run before a slider can move.
    connect(m_pSpeed, &CSliderCtrl::valueChanged, this, &CPictureEffectWnd::OnSpeedValueChanged);
    connect(m_pIntensity, &CSliderCtrl::valueChanged, this, &CPictureEffectWnd::OnIntensityChanged);
    connect(m_pSaturation, &CSliderCtrl::valueChanged, this, &CPictureEffectWnd::OnSaturationChanged);
    return pSliderGroup;
}

void CPictureEffectWnd::OnSpeedValueChanged(int value)
{
    SetEffectSpeed(&m_picture, m_pPreview, 11, value);
}

void CPictureEffectWnd::OnIntensityChanged(int value)
{
    SetPreviewLevel(m_picture.intensity, m_pPreview, value);
}

void CPictureEffectWnd::OnSaturationChanged(int value)
{
    SetPreviewLevel(m_picture.saturation, m_pPreview, value);
}

QGroupBox *EffectGroup(CTradTexts *pTexts, int nText, QWidget *pParent)
{
    return pTexts->Text(new QGroupBox(pParent), &QGroupBox::setTitle, nText);
}

bool GiveColorEffect(CEffectGenerator *pGenerator, CEffect *pEffect)
{
    // False means the generator did not take the effect; AdoptColorEffect then leaves ownership
    // with the editor.
    return pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetColor);
}

QTime EffectEditTime(long long nMs)
{
    nMs = std::max(0LL, nMs);
    // The cap is applied in 64 bits before the cast, so a huge duration cannot overflow the int.
    // Only the minutes are capped: 3665000 ms is 61 min 5 s and shows as 59 min 5 s.
    const int nMinutes = static_cast<int>(std::min<long long>(nMs / 60000, 59));
    return QTime(0, nMinutes, static_cast<int>((nMs % 60000) / 1000), static_cast<int>(nMs % 1000));
}

SMatrixEffectShape MatrixEffectShape(const CFixtureMatrix *pMatrix)
{
    SMatrixEffectShape shape;
    // Without a show both colour flags keep their false defaults.
    if (const CShow *pShow = GetShow()) {
        shape.bCmy = pShow->selectionKinds.bSubtractive;
        shape.bWhite = pShow->selectionKinds.bHasWhite;
    }
    if (pMatrix) {
        // Negative dimensions become zero, so the shape never carries a negative size into a new
        // effect.
        shape.nRows = std::max(0, pMatrix->nPixelHeight);
        shape.nColumns = std::max(0, pMatrix->nPixelWidth);
    }
    return shape;
}

void PaintSelectedSwatches(CColorChooser *pChooser, const RgbwColor &colour,
                           const std::function<void(int nIndex)> &store)
{
    for (int n : pChooser->GetSelection()) {
        // Checked against the maximum count, not the number shown, so a selected swatch that is
        // currently hidden is painted too. Indices outside the range reach neither the chooser nor
        // store.
        if (n < 0 || n >= pChooser->GetMaxCount())
            continue;
        pChooser->SetColor(n, colour);
        store(n);
    }
    pChooser->update();
}

void ShowSwatchInPicker(CColorPicker *pPicker, const CColorChooser *pChooser, int n, bool &bGuard)
{
    if (!pPicker)
        return;
    // The guard covers only signals delivered during SetColor, which is how direct connections
    // within one thread behave; a queued connection would arrive after it is lowered.
    bGuard = true;
    const RgbwColor colour = pChooser->GetColor(n);
    pPicker->GetCircle()->SetColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW, true);
    bGuard = false;
}
