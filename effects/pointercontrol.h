#pragma once

#include <QPoint>

// Moving the mouse pointer and hiding it, for the drags that wrap the
// pointer round a widget's edges. A seam because some platforms (the
// offscreen one of the tests among them) cannot move the pointer: a test
// installs a fake that records what was asked. GUI thread only.
class IPointerControl
{
public:
    virtual ~IPointerControl() = default;

    // Puts the pointer at a global position.
    virtual void MoveTo(const QPoint &ptGlobal) = 0;
    // True: the application's pointer becomes blank until false restores
    // the earlier one.
    virtual void SetBlankCursor(bool bBlank) = 0;
};

// The installed service; never null.
IPointerControl *PointerControl();
// Installs a service; null puts the real one back.
void SetPointerControl(IPointerControl *pControl);
