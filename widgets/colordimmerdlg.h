#pragma once

#include <QColor>
#include <QDialog>

class CColorPicker;
class CGradientColorCtrl;

// The "Color Dimmer" dialog: edits the two colours between which a
// colour-dimmer channel moves (end 0 at level 0, end 1 at level 255) with a
// colour picker. It works on copies; the caller runs it through
// Prompts()->Exec and reads both ends only when it was accepted.
class CColorDimmerDlg : public QDialog
{
    Q_OBJECT

public:
    CColorDimmerDlg(const QColor &colour0, const QColor &colour1, QWidget *pParent = nullptr);

    QColor GetColor(int nEnd) const;

    CColorPicker *GetPicker() const { return m_pPicker; }
    CGradientColorCtrl *GetGradient() const { return m_pGradient; }

public slots:
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void OnSelChanged(QColor color);

private:
    CColorPicker *m_pPicker = nullptr;
    CGradientColorCtrl *m_pGradient = nullptr;
};
