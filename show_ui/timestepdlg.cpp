/*
 * Builds a small fixed-size dialog with a fade and a hold editor above OK and Cancel. It changes
 * no step itself: the buttons only end it with accepted or rejected, and the caller reads the
 * times through FadeEdit and HoldEdit while the dialog still exists.
 */
#include "show_ui/timestepdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>

#include "widgets/gdtimeedit.h"
#include "model/tradtable.h"
#include "show_ui/showuicommon.h"
#include "show_ui/steptimes.h"

CTimeStepDlg::CTimeStepDlg(int nFadeMs, int nWaitMs, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextTime));
    setFixedSize(260, 100);
    setAutoFillBackground(true);
    setPalette(ShowUiThemePalette());

    m_pFade = new CGDTimeEdit(this, true);
    m_pHold = new CGDTimeEdit(this, true);
    // StepTimeOf turns a negative time into 0 and splits the rest, so 90500 ms shows as 1 minute,
    // 30 seconds and 500 ms.
    m_pFade->SetTime(StepTimeOf(nFadeMs));
    m_pHold->SetTime(StepTimeOf(nWaitMs));

    // The grid has no parent until addLayout below hands it to the dialog's main layout.
    auto *pGrid = new QGridLayout;
    pGrid->setContentsMargins(0, 0, 0, 0);
    auto *pFadeLabel = new QLabel(GetTradString(kTextFadeTime) + tr(":"), this);
    auto *pHoldLabel = new QLabel(GetTradString(kTextHoldTime) + tr(":"), this);
    pFadeLabel->setFixedWidth(80);
    pHoldLabel->setFixedWidth(80);
    pGrid->addWidget(pFadeLabel, 0, 0);
    pGrid->addWidget(m_pFade, 0, 1);
    pGrid->addWidget(pHoldLabel, 1, 0);
    pGrid->addWidget(m_pHold, 1, 1);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(pButtons);
}
