#include "effects/effectwnd.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <algorithm>

#include "widgets/colorchooser.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "effects/core/effectgenerator.h"
#include "effects/trichropreviewwnd.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/show.h"

CEffectWnd::CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent) : QWidget(pParent), generator(pGenerator) {}

void CEffectWnd::PreviewTick(int) {}

bool CEffectWnd::NeedsGeneration() const
{
    return false;
}

CChaseEffectWnd::CChaseEffectWnd(CEffectGenerator *pGenerator, CColorPicker *pPicker, QWidget *pParent)
    : CEffectWnd(pGenerator, pParent), m_pPicker(pPicker)
{
}

void CChaseEffectWnd::Regenerate(bool bRestart)
{
    m_pPreview->Regenerate(bRestart);
}

void CChaseEffectWnd::UpdateDirectionIcon()
{
    m_pDirection->setIcon(QIcon(*m_fields.pDirection ? QStringLiteral(":/GDProject/Images/Icons/DirLeft.png")
                                                      : QStringLiteral(":/GDProject/Images/Icons/DirRight.png")));
}

void CChaseEffectWnd::OnCheckFade(int state)
{
    *m_fields.pFade = state == Qt::Checked;
    Regenerate(false);
}

void CChaseEffectWnd::OnCheckComeBack(int state)
{
    *m_fields.pLoop = state == Qt::Checked;
    Regenerate(false);
}

void CChaseEffectWnd::OnNumValueChanged(int value)
{
    // The slider and its spin box both report one change.
    if (m_bControlGuard || value == *m_fields.pNum)
        return;
    *m_fields.pNum = value;
    m_pChooser->SetCount(value);
    m_pChooser->update();
    Regenerate(false);
}

void CChaseEffectWnd::OnSizeValueChanged(int value)
{
    if (value == *m_fields.pSize)
        return;
    *m_fields.pSize = value;
    Regenerate(false);
}

void CChaseEffectWnd::OnSpeedValueChanged(int value)
{
    // The frames stay as they are; only their pace changes.
    *m_fields.pPeriod = (21 - value) * 40;
    m_pPreview->SetStepDuration(*m_fields.pPeriod);
}

void CChaseEffectWnd::OnIntensityChanged(int value)
{
    SetPreviewLevel(*m_fields.pIntensity, m_pPreview, value);
}

void CChaseEffectWnd::OnSwitchDirection()
{
    *m_fields.pDirection = !*m_fields.pDirection;
    UpdateDirectionIcon();
    Regenerate(false);
}

void CChaseEffectWnd::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW)
{
    if (m_bColorGuard)
        return;
    const RgbwColor colour{ucR, ucG, ucB, ucW};
    PaintSelectedSwatches(m_pChooser, colour, [&](int n) {
        if (n < m_fields.pColours->size())
            (*m_fields.pColours)[n] = colour;
    });
    Regenerate(false);
}

void CChaseEffectWnd::OnSelColorChanged(int n)
{
    ShowSwatchInPicker(m_pPicker, m_pChooser, n, m_bColorGuard);
}

bool GiveColorEffect(CEffectGenerator *pGenerator, CEffect *pEffect)
{
    return pGenerator->SetEffect(pEffect, CEffectGenerator::kTargetColor);
}

QTime EffectEditTime(long long nMs)
{
    nMs = std::max(0LL, nMs);
    const int nMinutes = static_cast<int>(std::min<long long>(nMs / 60000, 59));
    return QTime(0, nMinutes, static_cast<int>((nMs % 60000) / 1000), static_cast<int>(nMs % 1000));
}

SMatrixEffectShape MatrixEffectShape(const CFixtureMatrix *pMatrix)
{
    SMatrixEffectShape shape;
    if (const CShow *pShow = GetShow()) {
        shape.bCmy = pShow->selectionKinds.bSubtractive;
        shape.bWhite = pShow->selectionKinds.bHasWhite;
    }
    if (pMatrix) {
        shape.nRows = std::max(0, pMatrix->nPixelHeight);
        shape.nColumns = std::max(0, pMatrix->nPixelWidth);
    }
    return shape;
}

void PaintSelectedSwatches(CColorChooser *pChooser, const RgbwColor &colour,
                           const std::function<void(int nIndex)> &store)
{
    for (int n : pChooser->GetSelection()) {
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
    bGuard = true;
    const RgbwColor colour = pChooser->GetColor(n);
    pPicker->GetCircle()->SetColor(colour.ucR, colour.ucG, colour.ucB, colour.ucW, true);
    bGuard = false;
}
