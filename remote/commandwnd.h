#pragma once

#include <QPointF>
#include <QRect>
#include <QWidget>

// The four command buttons of the colour page: White and Black (each
// switching the other off), Next (on only while held) and Pause. A button
// acts on release, after a tap that stayed on it.
class CCommandWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CCommandWnd(QWidget *pParent = nullptr);

    bool IsWhite() const { return m_bWhite; }
    bool IsBlack() const { return m_bBlack; }
    bool IsNext() const { return m_bNext; }
    bool IsPause() const { return m_bPause; }
    // Shows received commands; nothing is emitted and Next is left alone.
    void SetState(bool bWhite, bool bBlack, bool bPause);

    static QRect WhiteRect() { return QRect(QPoint(25, 10), QPoint(84, 69)); }
    static QRect BlackRect() { return QRect(QPoint(25, 90), QPoint(84, 149)); }
    static QRect NextRect() { return QRect(QPoint(25, 170), QPoint(84, 229)); }
    static QRect PauseRect() { return QRect(QPoint(25, 250), QPoint(84, 309)); }

signals:
    void mousePressed();
    void whiteChanged(bool bWhite);
    void blackChanged(bool bBlack);
    void nextChanged(bool bNext);
    void pauseChanged(bool bPause);

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    enum EButton
    {
        ButtonWhite,
        ButtonBlack,
        ButtonNext,
        ButtonPause
    };
    static int ButtonAt(const QPoint &pos);
    void CancelPress();

    // The button under the press, -1 when none or once the finger moved.
    int m_nPressed = -1;
    QPointF m_pressPos;
    bool m_bWhite = false;
    bool m_bBlack = false;
    bool m_bNext = false;
    bool m_bPause = false;
};
