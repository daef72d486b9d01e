#pragma once

#include <QEvent>
#include <QObject>

// Counts the paints a widget gets, as its event filter.
class CPaintCounter : public QObject
{
public:
    int nPaints = 0;

protected:
    bool eventFilter(QObject *, QEvent *pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};
