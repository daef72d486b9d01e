#include "effects/loadwatch.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>

#include "io/ioclock.h"

CLoadWatch::CLoadWatch(IIoClock &clock, QObject *pParent)
    : QObject(pParent)
    , m_clock(clock)
{
    m_nStartMs = m_clock.ElapsedMs();
}

CLoadWatch::~CLoadWatch()
{
    if (m_bBusy) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

bool CLoadWatch::KeepGoing()
{
    if (m_bCanceled)
        return false;
    if (!m_bBusy) {
        if (m_clock.ElapsedMs() - m_nStartMs < kBusyAfterMs)
            return true;
        m_bBusy = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
    }
    // Paints and the cursor go on; user input waits in the filter, only
    // Escape gets through to end the work.
    QCoreApplication::processEvents();
    return !m_bCanceled;
}

bool CLoadWatch::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(pEvent)->key() == Qt::Key_Escape)
            m_bCanceled = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        // The work is in the middle of changing the effect: nothing may
        // reach a window until it has ended.
        return true;
    default:
        return QObject::eventFilter(pWatched, pEvent);
    }
}
