#pragma once

#include "remote/remotecolor.h"
#include "remote/remotecommands.h"

#include <QWidget>

class CCommandWnd;
class QHBoxLayout;

// Tabrino's own widgets, apart from the desktop's classes of the same names.
namespace tabrino {

class CColorCircle;
class CSliderCtrl;

// The colour page: the colour wheel beside either the R, G, B and W
// controls (colour view) or the command buttons with the dimmer and speed
// controls (commands view). Only the user's actions emit; colours and
// commands from the desktop are shown through SetState.
class CColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit CColorPicker(QWidget *pParent = nullptr);

    // Shows what the desktop reported; nothing is emitted.
    void SetState(const CRemoteColor &color, const CRemoteCommands &commands);
    // Sends a colour picked on the wheel, with the white byte.
    void EmitColor(int nRed, int nGreen, int nBlue);
    // Swaps the controls beside the wheel.
    void SwitchView();

    CColorCircle *Wheel() const { return m_pWheel; }
    CCommandWnd *CommandButtons() const { return m_pCommands; }
    CSliderCtrl *RedControl() const { return m_pRed; }
    CSliderCtrl *GreenControl() const { return m_pGreen; }
    CSliderCtrl *BlueControl() const { return m_pBlue; }
    CSliderCtrl *WhiteControl() const { return m_pWhite; }
    CSliderCtrl *DimmerControl() const { return m_pDimmer; }
    CSliderCtrl *SpeedControl() const { return m_pSpeed; }
    bool IsRgbw() const { return m_bRgbw; }
    bool IsCommandsView() const { return m_bCommandsView; }
    int White() const { return m_ucWhite; }

    // A dimmer or speed percentage as a slider level: 0 stays 0, 100 gives
    // 256 (one above the top, as the desktop's own rounding has it).
    static int PercentToLevel(int nPercent);

signals:
    void mousePressed();
    void colorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);

public slots:
    void OnRValueChanged(int value);
    void OnGValueChanged(int value);
    void OnBValueChanged(int value);
    void OnWValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;

private:
    void SetComponent(int nIndex, int nValue);

    bool m_bRgbw = false;
    bool m_bCommandsView = false;
    unsigned char m_ucWhite = 0;
    CSliderCtrl *m_pRed;
    CSliderCtrl *m_pGreen;
    CSliderCtrl *m_pBlue;
    CSliderCtrl *m_pWhite;
    QHBoxLayout *m_pSliderLayout;
    CColorCircle *m_pWheel;
    CCommandWnd *m_pCommands;
    CSliderCtrl *m_pDimmer;
    CSliderCtrl *m_pSpeed;
};

} // namespace tabrino
