/*
 * Joins a time ruler, the bars drawn below it, two zoom buttons and three date boxes. The ruler
 * holds the date and the zoom mode, and the other controls follow it. A box edit goes through
 * DateEdited to the ruler, and a date change of the ruler comes back through OnDateChanged.
 * m_bUpdating separates the two directions: while it is set, value changes of the boxes are not
 * taken as edits, so code that changes a box's range or value has to set it first. It is a plain
 * flag and not a counter, so such sections must not be nested.
 */
#include "standalone/satimeline.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "standalone/timelinectrl.h"
#include "standalone/timescale.h"
#include "standalone/timescalectrl.h"

namespace {

QPushButton *ZoomButton(const QString &strPicture, QWidget *pParent)
{
    auto *pButton = new QPushButton(pParent);
    pButton->setIcon(QIcon(strPicture));
    pButton->setIconSize(QSize(24, 24));
    pButton->setFixedSize(77, 34);
    return pButton;
}

QSpinBox *DateSpin(int nMinimum, int nMaximum, int nValue, QWidget *pParent)
{
    auto *pSpin = new QSpinBox(pParent);
    pSpin->setRange(nMinimum, nMaximum);
    pSpin->setSingleStep(1);
    pSpin->setValue(nValue);
    return pSpin;
}

} // namespace

CSaTimeLine::CSaTimeLine(const QDate &today, QWidget *pParent)
    : QWidget(pParent)
{
    m_bUpdating = true;
    setMaximumHeight(kMaxHeight);

    // The ruler comes first because the bars keep to it and the boxes below take their starting
    // date from it.
    m_pRuler = new CTimeScaleCtrl(today, this);
    m_pBars = new CTimeLineCtrl(this, m_pRuler);
    m_pZoomIn = ZoomButton(QStringLiteral(":/GDProject/Images/Icons/ZoomIn.png"), this);
    m_pZoomOut = ZoomButton(QStringLiteral(":/GDProject/Images/Icons/ZoomOut.png"), this);

    auto *pDateBox = new QGroupBox(tr("Current date"), this);
    pDateBox->setFixedWidth(160);
    const QDate first(m_pRuler->Year(), m_pRuler->Month(), 1);
    m_pDay = DateSpin(1, first.daysInMonth(), m_pRuler->Day(), pDateBox);
    m_pMonth = DateSpin(1, 12, m_pRuler->Month(), pDateBox);
    m_pYear = DateSpin(kFirstYear, kLastYear, m_pRuler->Year(), pDateBox);
    m_pDateLabel = new QLabel(m_pRuler->DateText(), pDateBox);
    m_pDateLabel->setAlignment(Qt::AlignCenter);

    auto *pSpinRow = new QHBoxLayout;
    pSpinRow->setSpacing(0);
    pSpinRow->addWidget(m_pDay);
    pSpinRow->addWidget(m_pMonth);
    pSpinRow->addWidget(m_pYear);
    auto *pBoxLayout = new QVBoxLayout(pDateBox);
    pBoxLayout->setContentsMargins(6, 2, 6, 6);
    pBoxLayout->addLayout(pSpinRow);
    pBoxLayout->addWidget(m_pDateLabel);

    auto *pZoomRow = new QHBoxLayout;
    pZoomRow->setSpacing(6);
    pZoomRow->addWidget(m_pZoomOut);
    pZoomRow->addWidget(m_pZoomIn);
    auto *pLeft = new QVBoxLayout;
    pLeft->setContentsMargins(4, 4, 4, 4);
    pLeft->addLayout(pZoomRow);
    pLeft->addWidget(pDateBox);
    pLeft->addStretch(1);

    auto *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->setSpacing(0);
    pRight->addWidget(m_pRuler);
    pRight->addWidget(m_pBars, 1);

    auto *pOuter = new QHBoxLayout(this);
    pOuter->setContentsMargins(1, 1, 1, 1);
    pOuter->setSpacing(2);
    pOuter->addLayout(pLeft);
    pOuter->addLayout(pRight, 1);

    connect(m_pRuler, &CTimeScaleCtrl::timeChanged, m_pBars, &CTimeLineCtrl::OnTimeChanged);
    connect(m_pRuler, &CTimeScaleCtrl::dateChanged, this, &CSaTimeLine::OnDateChanged);
    // The zoom acts on the press, without waiting for the release.
    connect(m_pZoomIn, &QPushButton::pressed, this, &CSaTimeLine::OnZoomIn);
    connect(m_pZoomOut, &QPushButton::pressed, this, &CSaTimeLine::OnZoomOut);
    connect(m_pDay, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditDayChanged);
    connect(m_pMonth, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditMonthChanged);
    connect(m_pYear, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditYearChanged);

    // The ruler starts in the year view.
    m_pZoomOut->setEnabled(false);
    m_pDay->setEnabled(false);
    m_pMonth->setEnabled(false);
    m_bUpdating = false;
}

void CSaTimeLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The right edge of this frame falls in the two-pixel gap of the outer layout and separates
    // the controls from the ruler.
    painter.drawRect(QRect(0, 0, m_pRuler->x() - 2, height() - 1));
}

// ---- Zoom and controls

void CSaTimeLine::OnZoomIn()
{
    m_pRuler->ZoomIn();
    UpdateControls();
}

void CSaTimeLine::OnZoomOut()
{
    m_pRuler->ZoomOut();
    UpdateControls();
}

// Shrinking the range can clamp the day box and make it emit valueChanged, so callers set
// m_bUpdating around this. A year and month that form no date leave the full 31 days.
void CSaTimeLine::SetDayRange(int nYear, int nMonth)
{
    const QDate first(nYear, nMonth, 1);
    m_pDay->setRange(1, first.isValid() ? first.daysInMonth() : 31);
}

// Has to run after each zoom, since it reads the ruler's new mode. Each step finer unlocks one
// more box: the year can be edited in all views, the month from the month view on, and the day in
// the day view alone.
void CSaTimeLine::UpdateControls()
{
    m_bUpdating = true;
    switch (m_pRuler->GetMode()) {
    case CTimeScale::DayView:
        m_pZoomIn->setEnabled(false);
        m_pZoomOut->setEnabled(true);
        SetDayRange(m_pRuler->Year(), m_pRuler->Month());
        m_pDay->setEnabled(true);
        m_pMonth->setEnabled(true);
        break;
    case CTimeScale::MonthView:
        m_pZoomIn->setEnabled(true);
        m_pZoomOut->setEnabled(true);
        // Outside the day view the day box is locked, and its range is widened again from one
        // month's length to 31.
        m_pDay->setRange(1, 31);
        m_pDay->setEnabled(false);
        m_pMonth->setEnabled(true);
        break;
    default:
        m_pZoomIn->setEnabled(true);
        m_pZoomOut->setEnabled(false);
        m_pDay->setRange(1, 31);
        m_pDay->setEnabled(false);
        m_pMonth->setEnabled(false);
        break;
    }
    m_pDateLabel->setText(m_pRuler->DateText());
    m_bUpdating = false;
}

// ---- Date edits

void CSaTimeLine::DateEdited(int nDay, int nMonth, int nYear)
{
    // The ruler takes the date first, because the label's text is made from it.
    m_pRuler->SetDate(nDay, nMonth, nYear);
    m_pBars->update();
    m_pDateLabel->setText(m_pRuler->DateText());
}

void CSaTimeLine::OnEditDayChanged(int nValue)
{
    if (m_bUpdating)
        return;
    DateEdited(nValue, m_pRuler->Month(), m_pRuler->Year());
}

void CSaTimeLine::OnEditMonthChanged(int nValue)
{
    if (m_bUpdating)
        return;
    // The day box may clamp its value while its range shrinks; that is not
    // an edit of its own.
    m_bUpdating = true;
    SetDayRange(m_pRuler->Year(), nValue);
    m_bUpdating = false;
    // The ruler still holds the old day here, so it has to be cut to the new month. Going from 31
    // March to month 4 gives min(31, 30) and sets 30 April, the same day the box was clamped to.
    const int nDays = QDate(m_pRuler->Year(), nValue, 1).daysInMonth();
    DateEdited(std::min(m_pRuler->Day(), nDays), nValue, m_pRuler->Year());
}

void CSaTimeLine::OnEditYearChanged(int nValue)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    SetDayRange(nValue, m_pRuler->Month());
    m_bUpdating = false;
    // Only February changes length with the year: from 29 February 2024 to 2023 the day becomes
    // 28.
    const int nDays = QDate(nValue, m_pRuler->Month(), 1).daysInMonth();
    DateEdited(std::min(m_pRuler->Day(), nDays), m_pRuler->Month(), nValue);
}

void CSaTimeLine::OnDateChanged()
{
    // The bars are redrawn in every view, but in the day view the boxes and the label are left as
    // they are.
    m_pBars->update();
    if (m_pRuler->GetMode() == CTimeScale::DayView)
        return;
    // Without the flag each setValue below would start a date edit of its own, with the boxes
    // still half old and half new.
    m_bUpdating = true;
    m_pDateLabel->setText(m_pRuler->DateText());
    m_pDay->setValue(m_pRuler->Day());
    m_pMonth->setValue(m_pRuler->Month());
    m_pYear->setValue(m_pRuler->Year());
    m_bUpdating = false;
}
