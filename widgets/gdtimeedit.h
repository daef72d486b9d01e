#pragma once

#include <QTime>
#include <QWidget>

class QSpinBox;

// A duration in minutes, seconds and milliseconds, the milliseconds on the
// 40 ms grid of the engine. Every change is reported as a QTime of hour 0.
class CGDTimeEdit : public QWidget
{
    Q_OBJECT

public:
    // bShort limits the minutes to 43.
    explicit CGDTimeEdit(QWidget *pParent = nullptr, bool bShort = false);

    QTime GetTime() const;
    // Minutes, seconds, then milliseconds; each box that changes reports.
    void SetTime(const QTime &time);

    QSpinBox *MinutesBox() const { return m_pMin; }
    QSpinBox *SecondsBox() const { return m_pSec; }
    QSpinBox *MillisecondsBox() const { return m_pMs; }

signals:
    void timeChanged(QTime time);

public slots:
    void OnEditMinChanged(int value);
    void OnEditSecChanged(int value);
    void OnEditMsChanged(int value);
    // Milliseconds typed past a second are carried into the seconds and
    // minutes, and the milliseconds go onto the grid.
    void OnEditMsFinished();

private:
    // The boxes' minutes and seconds with nMs milliseconds added.
    QTime Carried(int nMs) const;

    QSpinBox *m_pMin = nullptr;
    QSpinBox *m_pSec = nullptr;
    QSpinBox *m_pMs = nullptr;
};
