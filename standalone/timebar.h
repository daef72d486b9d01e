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
    // Frees what CutAt keeps to answer quickly; the next CutAt rebuilds it.
    void ReleaseCutIndex();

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
    // The last further bar before nEnd whose right edge passes x, or -1.
    qsizetype LastReaching(qsizetype nEnd, int x) const;
    void SetFurtherRight(qsizetype j, int nRight);
    void BuildCutIndex();

    // Whether AddFurther got the further bars in order of their left
    // edges (the builder adds them in time order), so that CutAt can
    // search instead of scanning; then, for long series, their left edges
    // side by side and a tree of the largest right edge below each node.
    bool m_bSorted = true;
    qsizetype m_nSortedCount = 0;
    std::vector<int> m_lefts;
    std::vector<int> m_before; // bars starting left of m_nBeforeFrom + i
    std::vector<bool> m_spent; // a cut there found nothing to cut
    int m_nBeforeFrom = 0;
    std::vector<int> m_cutIndex;
    qsizetype m_nIndexLeaves = 0;
};
