#pragma once

#include <QWidget>

#include "widgets/panes/iscrollsawnd.h"

class CDeviceManager;
class CStandAloneWnd;
class QScrollArea;

// The main window's central widget in stand-alone mode: the stand-alone
// window inside a resizable scroll area.
class CScrollSaWnd : public QWidget, public IScrollSaWnd
{
    Q_OBJECT

public:
    CScrollSaWnd(CDeviceManager &manager, QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    IStandAloneWnd *StandAloneWnd() override;
    CStandAloneWnd *Window() const { return m_pWnd; }
    QScrollArea *ScrollArea() const { return m_pScroll; }

private:
    QScrollArea *m_pScroll;
    CStandAloneWnd *m_pWnd;
};
