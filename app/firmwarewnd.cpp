/*
 * Shows a line of text in a small fixed-size window; Show and SetText run the event loop once, so
 * the change is painted although the caller does not return to it, and other pending events are
 * handled too.
 */
#include "app/firmwarewnd.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

CFirmwareWnd::CFirmwareWnd(QWidget *pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(240, 100);
    auto *pLayout = new QHBoxLayout(this);
    m_pLabel = new QLabel(QStringLiteral("..."), this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    pLayout->addWidget(m_pLabel, 0, Qt::AlignCenter);
}

void CFirmwareWnd::Show()
{
    show();
    QCoreApplication::processEvents();
}

void CFirmwareWnd::SetText(const QString &strText)
{
    m_pLabel->setText(strText);
    QCoreApplication::processEvents();
}

void CFirmwareWnd::Close()
{
    close();
}

QString CFirmwareWnd::Text() const
{
    return m_pLabel->text();
}
