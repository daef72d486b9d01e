#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <vector>

class CScene;
class QPainter;

// The bars of one series of a scene's occurrences in the bar area: the
// first occurrence and every later one of the same series, each with the
// palette index it is painted in (-1: not drawn, the occurrence lies
// outside the view). Built and dropped within one paint.
class CTimeBar
{
public:
    CTimeBar() = default;
    CTimeBar(CScene *pBarScene, int nBarColor, const QRect &barRect);

    // A later occurrence of the series.
    void AddFurther(int nBarColor, const QRect &barRect);

    // Another series begins at x: the scene stops there. The later bar
    // that runs across x ends just before it; a scene without an end date
    // that was over before x also loses every later bar that starts after x.
    void CutAt(int x);

    // Every bar of the record in its palette colour, with the scene's name
    // in the bars wider than 30 pixels.
    void Paint(QPainter &painter) const;
    static void PaintBar(QPainter &painter, const QRect &rect, int nIndex, const QString &strName);
    // The records in order, as Paint would leave them, painting only what
    // no later bar covers: series that repeat to the view's end pile up
    // thousands of bars over the same pixels.
    static void PaintAll(QPainter &painter, const QList<CTimeBar> &bars, int nWidth);

    bool operator==(const CTimeBar &other) const;
    bool operator!=(const CTimeBar &other) const { return !(*this == other); }

    CScene *pScene = nullptr;
    int nColor = -1;
    QRect rect;
    QList<int> colors; // of the further bars
    QList<QRect> rects;

private:
    // Kept by AddFurther so that CutAt can search instead of scanning:
    // the right edge each further bar had before any cut, whether the left
    // edges come in order and whether those right edges never decrease.
    std::vector<int> m_fullRights;
    bool m_bSorted = true;
    bool m_bMonotone = true;
};
