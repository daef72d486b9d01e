/*
 * Shows a row of swatches and moves colours between them, the owning picker and the settings. A
 * press is matched against the stored rectangles; it either loads the swatch into the picker's
 * wheel or opens a menu whose action leads to OnSaveColor. The rectangles and colours share one
 * index, which is also the index into the saved colours.
 */
#include "widgets/colorpreset.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/iprompts.h"
#include "widgets/swatchrow.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

constexpr int kSwatchWidth = 21;

} // namespace

// A negative count becomes 0. m_nCount is declared before m_colors, so the list is sized from the
// clamped value.
CColorPreset::CColorPreset(int nCount, bool bSave, CColorPicker *pPicker)
    : QWidget(pPicker)
    , m_nCount(qMax(nCount, 0))
    , m_bSave(bSave)
    , m_colors(m_nCount, QColor(255, 255, 255))
    , m_pPicker(pPicker)
{
    setFixedSize(26 * m_nCount + 5, 23);
    // Qt holds back the resize event of a hidden widget until it is shown, so the rectangles are
    // computed here to be valid at once.
    UpdateLayout();
}

void CColorPreset::SetColor(int nIndex, const QColor &colour)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    m_colors[nIndex] = colour;
    update();
}

QColor CColorPreset::GetColor(int nIndex) const
{
    return m_colors.value(nIndex);
}

void CColorPreset::UpdateLayout()
{
    m_rects = SwatchRowRects(width(), height(), kSwatchWidth, m_nCount);
}

void CColorPreset::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    int nHit = -1;
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].contains(pt)) {
            nHit = i;
            break;
        }
    }
    if (nHit < 0)
        return;
    // In a row that does not save, a right click loads the colour like any other button. The load
    // is not silent, so colorChanged follows.
    if (!m_bSave || pEvent->button() != Qt::RightButton) {
        if (m_pPicker)
            m_pPicker->GetCircle()->SetRgb(m_colors[nHit], false);
        update();
        return;
    }
    QMenu menu(this);
    QAction *pSave =
        menu.addAction(QIcon(QStringLiteral(":/GDProject/Images/Icons/Save.png")), GetTradString(kTextSave));
    // The slot has no index parameter; the action carries the swatch index and OnSaveColor reads
    // it back through sender().
    pSave->setData(nHit);
    connect(pSave, &QAction::triggered, this, &CColorPreset::OnSaveColor);
    Prompts()->PopupMenu(menu, mapToGlobal(pt));
}

void CColorPreset::OnSaveColor()
{
    const QAction *pAction = qobject_cast<const QAction *>(sender());
    if (!pAction || !m_pPicker)
        return;
    const int nIndex = pAction->data().toInt();
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    // The swatch keeps the colour only; the white level is not a swatch's.
    const RgbwColor colour = m_pPicker->GetColor();
    m_colors[nIndex] = QColor(colour.ucR, colour.ucG, colour.ucB);
    // A swatch past the settings array still takes the colour, but only for the life of this
    // widget.
    if (nIndex < CSettings::kColorPresets)
        if (CSettings *pSettings = GetSettings())
            pSettings->clrPresets[nIndex] = m_colors[nIndex];
    update();
}

void CColorPreset::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    for (int i = 0; i < m_rects.size(); ++i) {
        painter.setBrush(m_colors[i]);
        painter.drawRect(m_rects[i]);
    }
}

void CColorPreset::resizeEvent(QResizeEvent *)
{
    UpdateLayout();
}
