/*
 * Builds the parts of a time edit and puts them in a row, in the order given.
 */
#include "widgets/timespinbox.h"

#include <QHBoxLayout>
#include <QSpinBox>

QSpinBox *NewTimeSpinBox(QWidget *pParent, int nMaximum, int nStep, const QString &strSuffix)
{
    QSpinBox *pBox = new QSpinBox(pParent);
    pBox->setRange(0, nMaximum);
    pBox->setSingleStep(nStep);
    // With a maximum of 59 and steps of 1, stepping up from 59 gives 0; no neighbouring box is
    // changed here.
    pBox->setWrapping(true);
    pBox->setSuffix(strSuffix);
    pBox->setMaximumHeight(18);
    return pBox;
}

void LayOutTimeSpinBoxes(QWidget *pOwner, std::initializer_list<QSpinBox *> boxes)
{
    QHBoxLayout *pLayout = new QHBoxLayout(pOwner);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    for (QSpinBox *pBox : boxes)
        pLayout->addWidget(pBox);
}
