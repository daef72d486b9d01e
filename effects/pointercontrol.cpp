#include "effects/pointercontrol.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

class CQtPointerControl : public IPointerControl
{
public:
    void MoveTo(const QPoint &ptGlobal) override { QCursor::setPos(ptGlobal); }
    void SetBlankCursor(bool bBlank) override
    {
        // One override at a time, so a release without a press (or two
        // presses) never leaves the pointer hidden.
        if (bBlank == m_bBlank)
            return;
        m_bBlank = bBlank;
        if (bBlank)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_bBlank = false;
};

CQtPointerControl &QtPointer()
{
    static CQtPointerControl control;
    return control;
}

IPointerControl *g_pPointer = nullptr;

} // namespace

IPointerControl *PointerControl()
{
    return g_pPointer ? g_pPointer : &QtPointer();
}

void SetPointerControl(IPointerControl *pControl)
{
    g_pPointer = pControl;
}
