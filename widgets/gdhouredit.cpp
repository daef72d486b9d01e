/*
 * Joins two spin boxes into one time of day: a change in either box, typed or set by code, reports
 * the whole time read back from both.
 */
#include "widgets/gdhouredit.h"

#include <QSpinBox>

#include "widgets/timespinbox.h"

CGDHourEdit::CGDHourEdit(QWidget *pParent)
    : QWidget(pParent)
{
    m_pHour = NewTimeSpinBox(this, 23, 1, QStringLiteral(" h"));
    connect(m_pHour, &QSpinBox::valueChanged, this, &CGDHourEdit::OnEditHourChanged);
    m_pMin = NewTimeSpinBox(this, 59, 1, QStringLiteral(" m"));
    connect(m_pMin, &QSpinBox::valueChanged, this, &CGDHourEdit::OnEditMinChanged);
    LayOutTimeSpinBoxes(this, {m_pHour, m_pMin});
}

QTime CGDHourEdit::GetTime() const
{
    return QTime(m_pHour->value(), m_pMin->value(), 0, 0);
}

// Each box that changes reports on its own: going from 10:20 to 11:30 emits 11:20 first and then
// 11:30.
void CGDHourEdit::SetTime(const QTime &time)
{
    m_pHour->setValue(time.hour());
    m_pMin->setValue(time.minute());
}

void CGDHourEdit::OnEditHourChanged(int)
{
    emit timeChanged(GetTime());
}

void CGDHourEdit::OnEditMinChanged(int)
{
    emit timeChanged(GetTime());
}
