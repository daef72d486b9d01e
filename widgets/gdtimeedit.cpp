#include "widgets/gdtimeedit.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

#include "widgets/millisecondsbox.h"
#include "widgets/timespinbox.h"

CGDTimeEdit::CGDTimeEdit(QWidget *pParent, bool bShort)
    : QWidget(pParent)
{
    m_pMin = NewTimeSpinBox(this, bShort ? 43 : 59, 1, QStringLiteral(" m"));
    connect(m_pMin, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditMinChanged);
    m_pSec = NewTimeSpinBox(this, 59, 1, QStringLiteral(" s"));
    connect(m_pSec, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditSecChanged);
    m_pMs = new CMillisecondsBox(this);
    connect(m_pMs, &QSpinBox::valueChanged, this, &CGDTimeEdit::OnEditMsChanged);
    connect(m_pMs, &QSpinBox::editingFinished, this, &CGDTimeEdit::OnEditMsFinished);

    LayOutTimeSpinBoxes(this, {m_pMin, m_pSec, m_pMs});
}

QTime CGDTimeEdit::Carried(int nMs) const
{
    // Milliseconds typed past a second go into the seconds and minutes; a
    // total past the longest time the edit holds stops there.
    const int nLongest = m_pMin->maximum() * 60000 + 59 * 1000 + 999;
    const int nTotal = std::min(m_pMin->value() * 60000 + m_pSec->value() * 1000 + nMs, nLongest);
    return QTime(0, nTotal / 60000, nTotal / 1000 % 60, nTotal % 1000);
}

QTime CGDTimeEdit::GetTime() const
{
    return Carried(m_pMs->value());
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
    const QTime time = Carried(value);
    emit timeChanged(time.addMSecs(-(time.msec() % 40)));
}

void CGDTimeEdit::OnEditMsFinished()
{
    // The boxes show at once what is kept: the carried minutes and seconds
    // and the milliseconds on the grid.
    QTime time = Carried(m_pMs->value());
    time = time.addMSecs(-(time.msec() % 40));
    if (time == GetTime() && m_pMs->value() <= CMillisecondsBox::kGridMaximum)
        return;
    const QSignalBlocker blockMin(m_pMin);
    const QSignalBlocker blockSec(m_pSec);
    m_pMin->setValue(time.minute());
    m_pSec->setValue(time.second());
    m_pMs->setValue(time.msec());
}
