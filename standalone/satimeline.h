#pragma once

#include <QDate>
#include <QWidget>

class CTimeLineCtrl;
class CTimeScaleCtrl;
class QLabel;
class QPushButton;
class QSpinBox;

// The stand-alone window's time line: zoom buttons and the "Current date"
// box on the left, the ruler above the bar area on the right. "Today" is
// given by the window, which reads it from the device manager's clock.
class CSaTimeLine : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxHeight = 200;
    static constexpr int kFirstYear = 2010;
    static constexpr int kLastYear = 3000;

    explicit CSaTimeLine(const QDate &today, QWidget *pParent = nullptr);

    // Buttons, spin box ranges and the date label for the ruler's view.
    void UpdateControls();

    CTimeScaleCtrl *Ruler() const { return m_pRuler; }
    CTimeLineCtrl *Bars() const { return m_pBars; }
    QPushButton *ZoomInButton() const { return m_pZoomIn; }
    QPushButton *ZoomOutButton() const { return m_pZoomOut; }
    QSpinBox *DaySpin() const { return m_pDay; }
    QSpinBox *MonthSpin() const { return m_pMonth; }
    QSpinBox *YearSpin() const { return m_pYear; }
    QLabel *DateLabel() const { return m_pDateLabel; }

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnEditDayChanged(int nValue);
    void OnEditMonthChanged(int nValue);
    void OnEditYearChanged(int nValue);
    void OnDateChanged();

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    // The day spin box covers the days of a month.
    void SetDayRange(int nYear, int nMonth);
    void DateEdited(int nDay, int nMonth, int nYear);

    CTimeScaleCtrl *m_pRuler;
    CTimeLineCtrl *m_pBars;
    QPushButton *m_pZoomIn;
    QPushButton *m_pZoomOut;
    QSpinBox *m_pDay;
    QSpinBox *m_pMonth;
    QSpinBox *m_pYear;
    QLabel *m_pDateLabel;
    // Set while the panel sets its own controls.
    bool m_bUpdating = false;
};
