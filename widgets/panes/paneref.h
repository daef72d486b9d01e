#pragma once

#include <QPointer>
#include <QWidget>

// A registration another window makes with the main window and is meant to
// clear again (the open effect editor, the scene key dialog). Held beside a
// guard on the registrant's widget, so a registrant destroyed without
// clearing reads as none instead of being called after its death.
template <typename T> class CPaneRef
{
public:
    void Set(T *pPane)
    {
        m_pPane = pPane;
        m_pWidget = pPane ? pPane->Widget() : nullptr;
    }
    T *Get() const { return m_pWidget ? m_pPane : nullptr; }

private:
    T *m_pPane = nullptr;
    QPointer<QWidget> m_pWidget;
};
