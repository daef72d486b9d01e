/*
 * Pairs a colour picker with a two-ended gradient so that the user can adjust either end of a
 * colour range. A change in the picker goes to the gradient's selected end, and selecting an end
 * loads its colour back into the picker. The gradient holds both working colours, so GetColor
 * reads them there whichever end was edited last.
 */
#include "widgets/colordimmerdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"
#include "widgets/gradientcolorctrl.h"
#include "widgets/themepalette.h"

CColorDimmerDlg::CColorDimmerDlg(const QColor &colour0, const QColor &colour1, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Color Dimmer"));
    setFixedSize(450, 274);
    setPalette(CurrentThemePalette());
    setAutoFillBackground(true);

    m_pPicker = new CColorPicker(true, false, false, false, this);
    connect(m_pPicker, &CColorPicker::colorChanged, this, &CColorDimmerDlg::OnColorChanged);
    m_pGradient = new CGradientColorCtrl(colour0, colour1, this);
    connect(m_pGradient, &CGradientColorCtrl::selChanged, this, &CColorDimmerDlg::OnSelChanged);
    QDialogButtonBox *pButtons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QHBoxLayout *pRow = new QHBoxLayout;
    pRow->setContentsMargins(4, 4, 4, 4);
    pRow->addWidget(m_pPicker);
    pRow->addWidget(m_pGradient);
    QVBoxLayout *pMain = new QVBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    pMain->setSpacing(0);
    pMain->addLayout(pRow);
    pMain->addSpacing(4);
    pMain->addWidget(pButtons);

    // End 1 is selected at first.
    m_pPicker->GetCircle()->SetRgb(colour1, true);
}

QColor CColorDimmerDlg::GetColor(int nEnd) const
{
    return m_pGradient->GetColor(nEnd);
}

void CColorDimmerDlg::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char)
{
    // The picker was built without white, so the fourth byte is ignored and only red, green and
    // blue reach the selected end.
    m_pGradient->SetColor(m_pGradient->GetSelected(), QColor(ucR, ucG, ucB));
    m_pGradient->update();
}

void CColorDimmerDlg::OnSelChanged(QColor color)
{
    // The load is silent, so the picker does not answer with colorChanged and write the colour
    // straight back to the gradient.
    m_pPicker->GetCircle()->SetRgb(color, true);
}
