#pragma once

#include <QList>
#include <QPoint>

#include "effects/pointercontrol.h"

// Records what the widgets ask of the pointer, installed for its lifetime:
// every MoveTo (global positions) and whether the pointer is blank now.
class CPointerFake : public IPointerControl
{
public:
    CPointerFake() { SetPointerControl(this); }
    ~CPointerFake() override { SetPointerControl(nullptr); }
    CPointerFake(const CPointerFake &) = delete;
    CPointerFake &operator=(const CPointerFake &) = delete;

    void MoveTo(const QPoint &ptGlobal) override { moves.append(ptGlobal); }
    void SetBlankCursor(bool bBlank) override
    {
        blank = bBlank;
        ++changes;
    }

    QList<QPoint> moves;
    bool blank = false;
    int changes = 0;
};
