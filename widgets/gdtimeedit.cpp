#include "widgets/gdtimeedit.h"

#include <QSpinBox>

#include "widgets/timespinbox.h"

CGDTimeEdit::CGDTimeEdit(QWidget *pParent, bool bShort)
    : QWidget(pParent)
{
    m_pMin = NewTimeSpinBox(this, bShort ? 43 : 59, 1, QStringLiteral(" m"));
    connect(m_pMin, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditMinChanged);
    m_pSec = NewTimeSpinBox(this, 59, 1, QStringLiteral(" s"));
    connect(m_pSec, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditSecChanged);
    m_pMs = NewTimeSpinBox(this, 960, 40, QString());
    connect(m_pMs, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditMsChanged);
    connect(m_pMs, &QSpinBox::editingFinished, this, &CGDTimeEdit::OnEditMsFinished);

    LayOutTimeSpinBoxes(this, {m_pMin, m_pSec, m_pMs});
}

QTime CGDTimeEdit::GetTime() const
{
    return QTime(0, m_pMin->value(), m_pSec->value(), m_pMs->value());
}

void CGDTimeEdit::SetTime(const QTime &time)
{
    m_pMin->setValue(time.minute());
    m_pSec->setValue(time.second());
    m_pMs->setValue(time.msec());
}

void CGDTimeEdit::OnEditMinChanged(int)
{
    emit timeChanged(GetTime());
}

void CGDTimeEdit::OnEditSecChanged(int)
{
    emit timeChanged(GetTime());
}

void CGDTimeEdit::OnEditMsChanged(int value)
{
    // While the user types, report the step the engine will use.
    emit timeChanged(QTime(0, m_pMin->value(), m_pSec->value(), (value / 40) * 40));
}

void CGDTimeEdit::OnEditMsFinished()
{
    m_pMs->setValue((m_pMs->value() / 40) * 40);
}
