/*
 * Keeps one mode number and redraws the strip from it. SetMode changes that number silently, while
 * a click that is let through also emits modeChanged.
 */
#include "widgets/presetmodectrl.h"

#include <QPainter>

#include "widgets/editableprogramstep.h"
#include "widgets/modestrip.h"

CPresetModeCtrl::CPresetModeCtrl(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedHeight(kModeStripHeight);
}

void CPresetModeCtrl::SetMode(int nMode)
{
    if (m_nMode == nMode)
        return;
    m_nMode = nMode;
    update();
}

void CPresetModeCtrl::mousePressEvent(QMouseEvent *)
{
    if (!IsEditableProgramStep())
        return;
    // A mixed strip becomes "on" at the first click.
    const bool bOn = m_nMode != 0;
    // The number runs opposite to the flag, since 0 is "on": from 1 or 2 this stores 0 and emits
    // true, from 0 it stores 1 and emits false.
    m_nMode = bOn ? 0 : 1;
    emit modeChanged(bOn);
    update();
}

void CPresetModeCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_nMode == 0)
        PaintModeStrip(painter, rect(), kModeStripLight, kModeStripDark, tr("on"), kModeOnText);
    else if (m_nMode == 1)
        PaintModeStrip(painter, rect(), kModeStripLight, kModeStripDark, tr("off"), kModeOffText);
    else
        PaintModeStrip(painter, rect(), kModeStripLight, kModeStripDark, tr("on / off"), kModeMixedText);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
