/*
 * Shows a two-state switch in colours the owner can replace. SetActive and SetColors only store
 * and repaint, so the owner can load a state without getting modeChanged back.
 */
#include "widgets/slidermodectrl.h"

#include <QPainter>

#include "widgets/editableprogramstep.h"
#include "widgets/modestrip.h"

CSliderModeCtrl::CSliderModeCtrl(QWidget *pParent)
    : QWidget(pParent)
    , m_dark(kModeStripDark)
    , m_light(kModeStripLight)
{
    setFixedHeight(kModeStripHeight);
}

void CSliderModeCtrl::SetActive(bool bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    update();
}

void CSliderModeCtrl::SetColors(const QColor &light, const QColor &dark)
{
    m_light = light;
    m_dark = dark;
    update();
}

void CSliderModeCtrl::mousePressEvent(QMouseEvent *)
{
    if (!IsEditableProgramStep())
        return;
    // Changed before the signal, so IsActive already gives the new state inside a slot.
    m_bActive = !m_bActive;
    emit modeChanged(m_bActive);
    update();
}

void CSliderModeCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintModeStrip(painter, rect(), m_light, m_dark, m_bActive ? tr("on") : tr("off"),
                   m_bActive ? kModeOnText : kModeOffText);
}
