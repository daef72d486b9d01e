#pragma once

#include <QFont>
#include <QPen>
#include <QWidget>

// Minutes, seconds and hundredths of a duration in milliseconds, as the
// clock shows them: "01:23:45" for 83456 ms; minutes are not cut to two
// digits.
QString FormatClockText(int nMs);

// The large clock of the tool bar and the effect editors.
class CTimeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CTimeWidget(QWidget *pParent = nullptr);

    void SetTime(int nMs);
    int Time() const { return m_nTime; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    int m_nTime = 0;
    QFont m_font{QStringLiteral("Arial"), 26};
    QPen m_pen{QColor(160, 160, 160)};
};
