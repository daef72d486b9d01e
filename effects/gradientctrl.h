#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "colormath/rgbwcolor.h"

class QPixmap;
class CGradientEffect;

// The time ruler's spacing for a duration: milliseconds between labelled
// ticks and the parts each of those is divided into.
struct CGradientTimeScale
{
    int majorStep = 200;
    int subdivisions = 5;
};

// What the ruler draws: labelled major ticks and the minor ticks between.
struct CGradientRulerLabel
{
    QRect rect;
    QString text;
    int tickX = 0;
};

struct CGradientRuler
{
    float pixelsPerMajor = 0.0f;
    float pixelsPerMinor = 0.0f;
    QList<CGradientRulerLabel> labels;
    QList<int> minorTicks;
};

// The peg bar of the gradient editor: a time ruler, the peg markers and the
// gradient between them. The first and last pegs stay at 0.0 and 1.0; the
// others are dragged between their neighbours, a double click adds a white
// peg and the editor deletes the selected one. GUI thread only.
class CGradientCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CGradientCtrl(QWidget *pParent = nullptr);
    ~CGradientCtrl() override;

    void SetFromEffect(const CGradientEffect *pEffect);
    void CopyToEffect(CGradientEffect *pEffect) const;
    // Out-of-range indexes are ignored; the getters answer (0, 0, 0, 0).
    void SetPegColor(int nIndex, const RgbwColor &colour);
    RgbwColor GetPegColor(int nIndex) const;
    RgbwColor GetSelectedPegColor() const;
    // Only pegs between the first and the last.
    void DeletePeg(int nIndex);
    // Returns the new peg's index.
    int InsertPeg(double dPosition, const RgbwColor &colour);
    void PlacePeg(int nIndex);
    void UpdateTimeScale();
    void BuildRuler();
    static QString FormatTime(int nSeconds);
    static QString FormatTime(float fSeconds);
    // The spacing for a duration in milliseconds.
    static CGradientTimeScale TimeScaleFor(int nDurationMs);
    // The ruler of a duration on a picture of nWidth x nHeight; empty while
    // the width or the spacing is 0 or less.
    static CGradientRuler LayoutRuler(int nDurationMs, int nWidth, int nHeight);

    void SetDuration(int nMs);
    int Duration() const { return m_nDuration; }
    int SelectedPeg() const { return m_nSelected; }
    void SetSelectedPeg(int nIndex);
    int PegCount() const { return int(m_positions.size()); }
    double PegPosition(int nIndex) const { return m_positions.value(nIndex, -1.0); }
    QRect PegRect(int nIndex) const { return m_pegRects.value(nIndex); }
    QRect RulerArea() const { return m_ruler; }
    QRect PegArea() const { return m_pegArea; }
    QRect BarArea() const { return m_bar; }
    const CGradientTimeScale &TimeScale() const { return m_scale; }
    float PixelsPerMajor() const { return m_fPixelsPerMajor; }

signals:
    void pegChanged(int iPeg);
    void pegMoved(int iPeg);

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *pEvent) override;

private:
    void PlaceEnds();

    int m_nSelected = 0;
    int m_nDuration = 60000;
    CGradientTimeScale m_scale;
    float m_fPixelsPerMajor = 5.0f;
    float m_fPixelsPerMinor = 1.0f;
    bool m_bDragging = false;
    int m_nDragMin = -1;
    int m_nDragMax = -1;
    QRect m_ruler;
    QRect m_pegArea;
    QRect m_bar;
    std::unique_ptr<QPixmap> m_pRuler;
    QList<QRect> m_pegRects;
    QList<RgbwColor> m_colours;
    QList<double> m_positions;
    QColor m_background;
};
