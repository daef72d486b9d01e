#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class QSpinBox;
class CGDSlider;
class CWideSliderStyle;

// A level column: a frameless spin box above a vertical slider, both 0-255
// by default and kept in step, on a painted gradient, with an optional
// caption below. Every change of either emits valueChanged.
class CSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    CSliderCtrl(const QString &strLabel, bool bWide, QWidget *pParent = nullptr);
    ~CSliderCtrl() override;

    void SetRange(int nMinimum, int nMaximum);
    void SetValue(int nValue);
    int GetValue() const;
    void SetColors(const QColor &light, const QColor &dark);
    // A new caption text (after a language change); a slider built without
    // a caption stays without one.
    void SetLabel(const QString &strLabel);
    CGDSlider *GetSlider() const { return m_pSlider; }
    QSpinBox *GetSpinBox() const { return m_pSpinBox; }

signals:
    void valueChanged(int value);

public slots:
    void OnSpinBoxValueChanged(int value);
    void OnSliderValueChanged(int value);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    // The width of a control whose caption fits in it.
    static constexpr int kWidth = 48;

    void FitCaption();

    QColor m_dark{200, 200, 215};
    QColor m_light{240, 240, 255};
    QSpinBox *m_pSpinBox = nullptr;
    CGDSlider *m_pSlider = nullptr;
    QLabel *m_pCaption = nullptr;
    // Outlives the slider that uses it (see the destructor).
    std::unique_ptr<CWideSliderStyle> m_pWideStyle;
};
