#pragma once

#include <QObject>

class IIoClock;

// Watches a long piece of work on the GUI thread (a GIF read into an
// effect). Once it has taken longer than one show tick, the busy cursor
// shows and each KeepGoing runs the pending events with every user input
// held back, except Escape, which cancels the work. The cursor and the
// filter go with the watch.
class CLoadWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBusyAfterMs = 25;

    explicit CLoadWatch(IIoClock &clock, QObject *pParent = nullptr);
    ~CLoadWatch() override;
    CLoadWatch(const CLoadWatch &) = delete;
    CLoadWatch &operator=(const CLoadWatch &) = delete;

    // Called between pieces of the work; false once Escape was pressed.
    bool KeepGoing();
    bool IsBusy() const { return m_bBusy; }
    bool IsCanceled() const { return m_bCanceled; }

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    IIoClock &m_clock;
    qint64 m_nStartMs = 0;
    bool m_bBusy = false;
    bool m_bCanceled = false;
};
