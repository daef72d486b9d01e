#pragma once

#include <QWidget>

class CColorPicker;
class CSliderCtrl;
class CTitleWnd;
class QCheckBox;
class QPushButton;

// The live board's four command buttons: black-out, beam on, next and pause.
// They write the show's live controls, which the engine applies to every
// tick; the signals carry the state after the change.
class CLiveToolBarWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CLiveToolBarWnd(QWidget *pParent = nullptr);

    // The commands without a signal (the board's trigger paths).
    void ToggleBlackOut();
    void ToggleBeamOn();
    void TogglePause();
    void NextSilently();

    QPushButton *BlackOutButton() const { return m_pBlackOut; }
    QPushButton *BeamOnButton() const { return m_pBeamOn; }
    QPushButton *NextButton() const { return m_pNext; }
    QPushButton *PauseButton() const { return m_pPause; }

public slots:
    void OnBlackOut();
    void OnBeamOn();
    void OnNext();
    void OnPause();

signals:
    void boChanged(bool bBo);
    void whiteChanged(bool bWhite);
    void nextChanged(bool bNext);
    void pauseChanged(bool bPause);

private:
    QPushButton *m_pBlackOut = nullptr;
    QPushButton *m_pBeamOn = nullptr;
    QPushButton *m_pNext = nullptr;
    QPushButton *m_pPause = nullptr;
};

// The live colour override: a check box switching it and a colour picker
// choosing it. The picker acts only while the show is in Live mode.
class CColorWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CColorWnd(QWidget *pParent = nullptr);

    // Whether the show has a fixture with a white component; the live board
    // sets it at each opening.
    bool bWChan = false;

    void ApplyColor(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);
    void Retranslate();

    CTitleWnd *Title() const { return m_pTitle; }
    QCheckBox *CheckBox() const { return m_pCheck; }
    CColorPicker *Picker() const { return m_pPicker; }

public slots:
    void OnCheckColor(int state);
    void OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW);

signals:
    void colorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char ucW, bool bWChan,
                      bool bState);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CTitleWnd *m_pTitle = nullptr;
    QCheckBox *m_pCheck = nullptr;
    CColorPicker *m_pPicker = nullptr;
};

// One master slider of the live board (0-100, 50 = unchanged) with a button
// back to 50. The level master and the speed master differ only in the
// field they write, their title and whether levels are recomputed at once.
class CMasterWnd : public QWidget
{
    Q_OBJECT

public:
    void SetLevel(int nValue);
    void StepUp();
    void StepDown();
    void Retranslate();

    CTitleWnd *Title() const { return m_pTitle; }
    CSliderCtrl *Slider() const { return m_pSlider; }
    QPushButton *DefaultButton() const { return m_pDefault; }

protected:
    CMasterWnd(int nTitleText, QWidget *pParent);
    // The master this panel writes, 0-100, read and set through the show.
    virtual int Master() const = 0;
    virtual void SetMaster(int nValue) = 0;
    // Called after every change of the master, before the signal.
    virtual void Reapply() {}
    virtual void Report(int nValue) = 0;

    // The slider's change and the Default button.
    void ChangeTo(int nValue);
    void Default();

private:
    // A new master value: written, reapplied, reported, and the spin box
    // moved when it shows another value.
    void Set(int nValue);

    int m_nTitleText;
    // The value the slider control last reported: it reports one change from
    // both its spin box and its slider, and only the first counts.
    int m_nSliderValue = 50;
    CTitleWnd *m_pTitle = nullptr;
    CSliderCtrl *m_pSlider = nullptr;
    QPushButton *m_pDefault = nullptr;
};

// The level master: every change recomputes the playing levels at once.
class CDimmerWnd : public CMasterWnd
{
    Q_OBJECT

public:
    explicit CDimmerWnd(QWidget *pParent = nullptr);

public slots:
    void OnDefault() { Default(); }
    void OnDimmerChanged(int value) { ChangeTo(value); }

signals:
    void dimmerChanged(int nDimmer);

protected:
    int Master() const override;
    void SetMaster(int nValue) override;
    void Reapply() override;
    void Report(int nValue) override { emit dimmerChanged(nValue); }
};

// The speed master: it scales the time of the following ticks, so nothing
// is recomputed.
class CSpeedWnd : public CMasterWnd
{
    Q_OBJECT

public:
    explicit CSpeedWnd(QWidget *pParent = nullptr);

public slots:
    void OnDefault() { Default(); }
    void OnSpeedChanged(int value) { ChangeTo(value); }

signals:
    void speedChanged(int nSpeed);

protected:
    int Master() const override;
    void SetMaster(int nValue) override;
    void Report(int nValue) override { emit speedChanged(nValue); }
};
