/*
 * Shows figures that the owner writes into the public fields before calling UpdateProgress, which
 * brings them to the label and the bar. Cancelling is only announced by the signal; the transfer
 * itself is left to the owner.
 */
#include "app/textprogressbarwnd.h"

#include <QLabel>
#include <QDialogButtonBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CTextProgressBarWnd::CTextProgressBarWnd(QWidget *pParent)
    : QDialog(pParent, Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
{
    setFixedSize(300, 130);
    m_pLabel = new QLabel(QStringLiteral("..."), this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pBar = new QProgressBar(this);
    m_pBar->setRange(0, 100);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pLabel);
    pLayout->addWidget(m_pBar);
    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pCancel = pButtons->button(QDialogButtonBox::Cancel);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CTextProgressBarWnd::reject);
    pLayout->addWidget(pButtons);
}

void CTextProgressBarWnd::reject()
{
    // The owner ends the transfer; the window goes at once.
    emit canceled();
    QDialog::reject();
}

void CTextProgressBarWnd::UpdateProgress()
{
    ++nIteration;
    m_pLabel->setText(strText);
    // 512 of 2048 bytes give 25. With a total of 0 or -1 the bar keeps its value, which also
    // avoids a division by zero.
    if (nTotal > 0)
        m_pBar->setValue(int(nReceived * 100 / nTotal));
}
