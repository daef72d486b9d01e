/*
 * Edits one summer-time start date and one end date per year on two calendars, with a combo box
 * choosing the year. The constructor copies the device manager's rows into m_start and m_end, and
 * the slots work on those copies. Picking a day, or paging to another month, updates the row of
 * the shown year. Ok writes the rows back to the device manager, while the two push buttons load
 * them from the settings or store them there. m_bUpdating must be true whenever code rather than
 * the user moves the calendars, or the edit slots would overwrite rows.
 */
#include "standalone/summerdatesdlg.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "widgets/imainwindow.h"
#include "io/device/devicemanager.h"
#include "io/ioclock.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

QCalendarWidget *Calendar(QWidget *pParent)
{
    auto *pCalendar = new QCalendarWidget(pParent);
    pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Every week row below the weekday names, whatever the font needs.
    const QSize hint = pCalendar->minimumSizeHint();
    pCalendar->setFixedSize(std::max(240, hint.width()), std::max(156, hint.height()));
    return pCalendar;
}

} // namespace

void KeepDayOnPage(QCalendarWidget *pCalendar, int nYear, int nMonth)
{
    const QDate first(nYear, nMonth, 1);
    if (!pCalendar || !first.isValid())
        return;
    const QDate selected = pCalendar->selectedDate();
    // The day is cut to the new month's length: from 31 January, paging to February 2023 gives
    // min(31, 28) = 28. Paging on to March then keeps 28, as the earlier 31 is not remembered.
    const int nDay = selected.isValid() ? qMin(selected.day(), first.daysInMonth()) : 1;
    pCalendar->setSelectedDate(QDate(nYear, nMonth, nDay));
}

CSummerDatesDlg::CSummerDatesDlg(CDeviceManager &manager, QWidget *pParent)
    : QDialog(pParent)
    , m_manager(manager)
{
    // Stays true to the end of the constructor, because the first ShowYear runs with the calendar
    // signals already connected.
    m_bUpdating = true;
    setWindowFlag(Qt::Tool);
    setWindowTitle(GetTradString(kTextSummerWinterTime));
    if (IMainWindow *pMain = GetMainWindow()) {
        setPalette(pMain->ThemePalette());
        setAutoFillBackground(true);
    }
    const CSaScratch &scratch = manager.SaScratch();
    for (int i = 0; i < kYears; ++i) {
        // Working on copies is what lets Cancel drop the edits with nothing to undo.
        m_start[i] = scratch.aSummerStart[i];
        m_end[i] = scratch.aSummerEnd[i];
    }

    auto *pMain = new QVBoxLayout(this);
    pMain->setContentsMargins(4, 4, 4, 4);
    auto *pYearRow = new QHBoxLayout;
    pYearRow->setSpacing(8);
    pYearRow->addWidget(new QLabel(GetTradString(296) + QStringLiteral(" :"), this));
    m_pYear = new QComboBox(this);
    for (int i = 0; i < kYears; ++i)
        m_pYear->addItem(QString::number(kFirstYear + i));
    pYearRow->addWidget(m_pYear);
    pYearRow->addStretch(1);
    m_pApplyDates = new QPushButton(GetTradString(299), this);
    m_pSaveDates = new QPushButton(GetTradString(300), this);
    pYearRow->addWidget(m_pApplyDates);
    pYearRow->addWidget(m_pSaveDates);
    pMain->addLayout(pYearRow);

    auto *pGroup = new QGroupBox(this);
    pGroup->setFlat(true);
    auto *pGrid = new QGridLayout(pGroup);
    pGrid->setSpacing(8);
    pGrid->addWidget(new QLabel(GetTradString(297) + QStringLiteral(" :"), pGroup), 0, 0);
    pGrid->addWidget(new QLabel(GetTradString(298) + QStringLiteral(" :"), pGroup), 0, 1);
    m_pSummer = Calendar(pGroup);
    m_pWinter = Calendar(pGroup);
    pGrid->addWidget(m_pSummer, 1, 0);
    pGrid->addWidget(m_pWinter, 1, 1);
    pMain->addWidget(pGroup);
    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pMain->addWidget(pButtons);

    connect(pButtons, &QDialogButtonBox::accepted, this, &CSummerDatesDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CSummerDatesDlg::reject);
    connect(m_pYear, &QComboBox::currentIndexChanged, this, &CSummerDatesDlg::OnYearChanged);
    connect(m_pSummer, &QCalendarWidget::selectionChanged, this, &CSummerDatesDlg::OnDateSummerChanged);
    connect(m_pSummer, &QCalendarWidget::currentPageChanged, this, &CSummerDatesDlg::OnPageSummerChanged);
    connect(m_pWinter, &QCalendarWidget::selectionChanged, this, &CSummerDatesDlg::OnDateWinterChanged);
    connect(m_pWinter, &QCalendarWidget::currentPageChanged, this, &CSummerDatesDlg::OnPageWinterChanged);
    connect(m_pApplyDates, &QPushButton::clicked, this, &CSummerDatesDlg::OnApplyDates);
    connect(m_pSaveDates, &QPushButton::clicked, this, &CSummerDatesDlg::OnSaveDates);

    // The list opens on this year (on an end of the table outside it).
    const int nNow = manager.Clock().CurrentDateTime().date().year();
    // The index is the distance from kFirstYear: 2024 gives 14, while 2005 gives -5 and is raised
    // to 0.
    const int nIndex = qBound(0, nNow - kFirstYear, kYears - 1);
    {
        const QSignalBlocker blocker(m_pYear);
        m_pYear->setCurrentIndex(nIndex);
    }
    // Called directly because the combo's signal is blocked above; index 0 would send none anyway,
    // being current since the first item was added.
    OnYearChanged(nIndex);
    m_bUpdating = false;
}

void CSummerDatesDlg::ShowYear()
{
    // The old value is restored rather than cleared, so a call from the constructor leaves the
    // guard on.
    const bool bWas = m_bUpdating;
    m_bUpdating = true;
    const int nYear = kFirstYear + m_nYear;
    // The range comes before the dates, since a calendar holds its selection within its range and
    // would pull a date of the new year back into the old one. It also keeps the user from
    // choosing a day of another year for this row.
    for (QCalendarWidget *pCalendar : {m_pSummer, m_pWinter})
        pCalendar->setDateRange(QDate(nYear, 1, 1), QDate(nYear, 12, 31));
    m_pSummer->setSelectedDate(m_start[m_nYear]);
    m_pWinter->setSelectedDate(m_end[m_nYear]);
    m_bUpdating = bWas;
}

void CSummerDatesDlg::OnYearChanged(int nIndex)
{
    // A combo box reports -1 when nothing is selected, which must not become an array index.
    if (nIndex < 0 || nIndex >= kYears)
        return;
    m_nYear = nIndex;
    ShowYear();
}

void CSummerDatesDlg::OnDateSummerChanged()
{
    // Without this check, the selection changes caused by setDateRange in ShowYear would replace
    // the stored date before it is shown.
    if (!m_bUpdating)
        m_start[m_nYear] = m_pSummer->selectedDate();
}

void CSummerDatesDlg::OnDateWinterChanged()
{
    if (!m_bUpdating)
        m_end[m_nYear] = m_pWinter->selectedDate();
}

void CSummerDatesDlg::OnPageSummerChanged(int nYear, int nMonth)
{
    // Moving the selection makes the calendar report a selection change, so merely paging to
    // another month also edits the row through OnDateSummerChanged.
    KeepDayOnPage(m_pSummer, nYear, nMonth);
}

void CSummerDatesDlg::OnPageWinterChanged(int nYear, int nMonth)
{
    KeepDayOnPage(m_pWinter, nYear, nMonth);
}

void CSummerDatesDlg::OnApplyDates()
{
    const CSettings *pSettings = GetSettings();
    if (!pSettings)
        return;
    // Replaces the rows of all years, including unsaved edits, but the device manager sees nothing
    // until Ok.
    for (int i = 0; i < kYears; ++i) {
        m_start[i] = pSettings->dtSummerStart[i];
        m_end[i] = pSettings->dtSummerEnd[i];
    }
    ShowYear();
}

void CSummerDatesDlg::OnSaveDates()
{
    CSettings *pSettings = GetSettings();
    if (!pSettings)
        return;
    // Goes into the settings object at once, so a later Cancel does not take it back.
    for (int i = 0; i < kYears; ++i) {
        pSettings->dtSummerStart[i] = m_start[i];
        pSettings->dtSummerEnd[i] = m_end[i];
    }
}

void CSummerDatesDlg::accept()
{
    CSaScratch &scratch = m_manager.SaScratch();
    // Copied before QDialog::accept, so whoever reacts to the dialog's accepted signal already
    // finds the new dates in the device manager.
    for (int i = 0; i < kYears; ++i) {
        scratch.aSummerStart[i] = m_start[i];
        scratch.aSummerEnd[i] = m_end[i];
    }
    QDialog::accept();
}
