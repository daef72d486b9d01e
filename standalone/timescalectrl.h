#pragma once

#include <QDate>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <memory>

#include "standalone/timescale.h"

// The time line's ruler: the window box with its two handles that picks the
// shown part of the view, the ticks with their labels and the marker that
// picks the date. The arithmetic lives in CTimeScale; the widget forwards
// the mouse and paints.
class CTimeScaleCtrl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 39;

    // Starts in the year view with the marker on today.
    explicit CTimeScaleCtrl(const QDate &today, QWidget *pParent = nullptr);
    ~CTimeScaleCtrl() override;

    void SetMode(int nMode);
    int GetMode() const { return m_scale.GetMode(); }
    // Year -> month -> day.
    void ZoomIn();
    // Day -> month -> year.
    void ZoomOut();
    void SetDate(int nDay, int nMonth, int nYear);
    int Day() const { return m_scale.Day(); }
    int Month() const { return m_scale.Month(); }
    int Year() const { return m_scale.Year(); }
    QString DateText() { return m_scale.DateText(); }
    const CTimeScale &Scale() const { return m_scale; }

    int HitTest(int x, int y) const { return m_scale.HitTest(x, y); }
    void MoveMarker(int x);

signals:
    // The visible range changed: the bar area redraws.
    void timeChanged();
    // The user moved the marker.
    void dateChanged();

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;

private:
    void Changed(bool bScaleChanged);
    void PaintBackground();

    CTimeScale m_scale;
    // Drawn once per size.
    std::unique_ptr<QPixmap> m_pBackground;
    int m_nPressX = 0;
    QRect m_pressBox;
    int m_nHit = CTimeScale::DragNone;
    int m_nDragMode = CTimeScale::DragNone;
};
