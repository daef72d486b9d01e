#pragma once

#include <QWidget>

class QPushButton;
namespace tabrino {
class CSliderCtrl;
}

// The channels page's pop-up level editor: a blue slider with the plain
// level, "OK" and "Off". It only reports; the grid stores the choice.
class CChannelSlider : public QWidget
{
    Q_OBJECT

public:
    explicit CChannelSlider(QWidget *pParent = nullptr);

    int Channel() const { return m_nChannel; }
    // The 1-based channel number being edited.
    void SetChannel(int nChannel);
    tabrino::CSliderCtrl *SliderControl() const { return m_pSlider; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *OffButton() const { return m_pOff; }

signals:
    void ok(int value);
    void off();

public slots:
    void OnSliderOk();
    void OnSliderOff();

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    int m_nChannel = 1;
    tabrino::CSliderCtrl *m_pSlider;
    QPushButton *m_pOk;
    QPushButton *m_pOff;
};
