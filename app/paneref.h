#pragma once

#include <QPointer>
#include <QWidget>

// A pane or registrant held through its interface, watched through its
// widget: once the widget is destroyed (stand-alone mode destroys the working
// area, an editor may go without unregistering) the reference reads as null
// instead of dangling.
template <class T>
class CPaneRef
{
public:
    void Set(T *pPane)
    {
        m_pPane = pPane;
        m_pWidget = pPane ? pPane->Widget() : nullptr;
    }
    void Clear() { Set(nullptr); }
    T *Get() const { return m_pWidget ? m_pPane : nullptr; }
    QWidget *Widget() const { return m_pWidget ? m_pWidget.data() : nullptr; }

private:
    T *m_pPane = nullptr;
    QPointer<QWidget> m_pWidget;
};
