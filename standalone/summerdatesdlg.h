#pragma once

#include <QDate>
#include <QDialog>

#include "io/device/sascratch.h"

class CDeviceManager;
class QCalendarWidget;
class QComboBox;
class QPushButton;

// The summer-time start and end dates of the years 2010 to 2060 that the
// device manager sends to the class-2 units. Ok copies the edited rows into
// the device manager; the settings keep a default set.
class CSummerDatesDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kYears = CSaScratch::kSummerYears;
    static constexpr int kFirstYear = 2010;

    CSummerDatesDlg(CDeviceManager &manager, QWidget *pParent = nullptr);

    int YearIndex() const { return m_nYear; }
    QDate StartDate(int nIndex) const { return m_start[nIndex]; }
    QDate EndDate(int nIndex) const { return m_end[nIndex]; }
    QComboBox *YearCombo() const { return m_pYear; }
    QCalendarWidget *SummerCalendar() const { return m_pSummer; }
    QCalendarWidget *WinterCalendar() const { return m_pWinter; }
    QPushButton *ApplyDatesButton() const { return m_pApplyDates; }
    QPushButton *SaveDatesButton() const { return m_pSaveDates; }

public slots:
    void OnYearChanged(int nIndex);
    void OnDateSummerChanged();
    void OnPageSummerChanged(int nYear, int nMonth);
    void OnDateWinterChanged();
    void OnPageWinterChanged(int nYear, int nMonth);
    void OnApplyDates();
    void OnSaveDates();
    void accept() override;

private:
    void ShowYear();

    CDeviceManager &m_manager;
    int m_nYear = 0;
    bool m_bUpdating = true;
    QDate m_start[kYears];
    QDate m_end[kYears];
    QComboBox *m_pYear = nullptr;
    QCalendarWidget *m_pSummer = nullptr;
    QCalendarWidget *m_pWinter = nullptr;
    QPushButton *m_pApplyDates = nullptr;
    QPushButton *m_pSaveDates = nullptr;
};

// Moves a calendar's selection to the same day of the month it now shows,
// the month's last day when that month is shorter.
void KeepDayOnPage(QCalendarWidget *pCalendar, int nYear, int nMonth);
