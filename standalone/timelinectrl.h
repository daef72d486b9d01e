#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

class CSaTimeLine;
class CScene;
class CTimeScale;
class CTimeScaleCtrl;
class QPainter;

// The bar area under the ruler: for every scheduled scene of the show, its
// occurrences in the ruler's view as bars in the scene's colour, and the
// marker as a red line. Reads the show, changes nothing.
class CTimeLineCtrl : public QWidget
{
    Q_OBJECT
public:
    CTimeLineCtrl(CSaTimeLine *pParent, CTimeScaleCtrl *pRuler);

    // The whole area for a view of the scene list, into any painter.
    static void PaintArea(QPainter &painter, const CTimeScale &scale, const QList<CScene *> &scenes, const QSize &size);

public slots:
    void OnTimeChanged();

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CTimeScaleCtrl *m_pRuler;
};
