#pragma once

#include <QTime>
#include <QWidget>

class QSpinBox;

// A time of day in hours and minutes; reported with zero seconds.
class CGDHourEdit : public QWidget
{
    Q_OBJECT

public:
    explicit CGDHourEdit(QWidget *pParent = nullptr);

    QTime GetTime() const;
    void SetTime(const QTime &time);

    QSpinBox *HoursBox() const { return m_pHour; }
    QSpinBox *MinutesBox() const { return m_pMin; }

signals:
    void timeChanged(QTime time);

public slots:
    void OnEditHourChanged(int value);
    void OnEditMinChanged(int value);

private:
    QSpinBox *m_pHour = nullptr;
    QSpinBox *m_pMin = nullptr;
};
