#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "colormath/rgbwcolor.h"

// A row of up to m colour swatches, of which the first n are usable, with a
// selection of one or more of them in click order: the colour list of an
// effect. A click selects the swatch to edit, a Ctrl-click adds it to the
// selection; selChanged tells which swatch was clicked.
class CColorChooser : public QWidget
{
    Q_OBJECT

public:
    CColorChooser(int nMaxCount, int nCount, QWidget *pParent = nullptr);

    // The usable count, clamped to 0 to m. Selected swatches beyond it leave
    // the selection; an emptied selection becomes [0] with selChanged(0).
    void SetCount(int nCount);
    int GetCount() const { return m_nCount; }
    int GetMaxCount() const { return m_nMaxCount; }
    QList<int> GetSelection() const { return m_selection; }
    // An index outside the m swatches changes nothing and reads as white
    // (255, 255, 255, 0). The caller repaints after setting.
    void SetColor(int nIndex, const RgbwColor &colour);
    RgbwColor GetColor(int nIndex) const;
    QRect GetSwatchRect(int nIndex) const { return m_rects.value(nIndex); }

signals:
    void selChanged(int iSel);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    void UpdateLayout();

    int m_nMaxCount;
    int m_nCount;
    QList<QRect> m_rects;
    QList<RgbwColor> m_colors;
    QList<int> m_selection{0};
};
