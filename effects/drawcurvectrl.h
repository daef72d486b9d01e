#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

class QPixmap;

// The picture of one curve row: a grey gradient, guide lines at the top,
// the middle and the bottom, the 200 samples drawn as point-count segments
// and a marker at the preview's position. The editor writes the samples
// pointer, the point count and the marker fields directly, then rebuilds
// or repaints.
class CDrawCurveCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSamples = 200;

    explicit CDrawCurveCtrl(QWidget *pParent = nullptr);
    ~CDrawCurveCtrl() override;

    // Paints the cached picture again from the samples.
    void BuildPixmap();
    // The pixel row of sample nIndex.
    int SampleToY(int nIndex) const;
    const QPixmap *Picture() const { return m_pPicture.get(); }

    int minimum = 0;
    int maximum = 65535;
    int top = 4;
    int bottom = 78;
    int pointCount = 200;
    int markerPosition = 0;
    float scale = 74.0f / 65535.0f;
    bool markerShown = false;
    QColor dark{50, 50, 50};
    QColor mid{100, 100, 100};
    QColor curve{0, 255, 0};
    QColor guide{120, 120, 120};
    QColor frame{160, 160, 160};
    const int *samples = nullptr; // not owned

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    std::unique_ptr<QPixmap> m_pPicture;
};
