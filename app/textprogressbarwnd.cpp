#include "app/textprogressbarwnd.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CTextProgressBarWnd::CTextProgressBarWnd(QWidget *pParent)
    : QDialog(pParent, Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint)
{
    setFixedSize(300, 100);
    m_pLabel = new QLabel(QStringLiteral("..."), this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pBar = new QProgressBar(this);
    m_pBar->setRange(0, 100);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pLabel);
    pLayout->addWidget(m_pBar);
}

void CTextProgressBarWnd::UpdateProgress()
{
    ++nIteration;
    m_pLabel->setText(strText);
    if (nTotal > 0)
        m_pBar->setValue(int(nReceived * 100 / nTotal));
}
