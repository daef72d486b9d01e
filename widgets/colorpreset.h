#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class CColorPicker;

// A row of colour swatches inside a colour picker. A click loads the swatch
// into the picker; in a row that saves, a right click offers "Save", which
// stores the picker's colour in the swatch and, for the first ten, in the
// settings' saved colours.
class CColorPreset : public QWidget
{
    Q_OBJECT

public:
    CColorPreset(int nCount, bool bSave, CColorPicker *pPicker);

    int GetCount() const { return m_nCount; }
    // Out-of-range indexes change nothing and read as invalid colours.
    void SetColor(int nIndex, const QColor &colour);
    QColor GetColor(int nIndex) const;
    QRect GetSwatchRect(int nIndex) const { return m_rects.value(nIndex); }

public slots:
    // Sent by the "Save" action, whose data is the swatch index.
    void OnSaveColor();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    void UpdateLayout();

    int m_nCount;
    bool m_bSave;
    QList<QRect> m_rects;
    QList<QColor> m_colors;
    CColorPicker *m_pPicker;
};
