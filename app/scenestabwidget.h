#pragma once

#include "widgets/gdtabwidget.h"

// The Scenes / Programs tabs of the main window. A scene or program dragged
// from one list over the other tab's button switches to that tab, so the
// drop lands on the other list (the lists handle the drop themselves).
class CScenesTabWidget : public CGDTabWidget
{
    Q_OBJECT
public:
    explicit CScenesTabWidget(QWidget *pParent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
};
