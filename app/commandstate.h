#pragma once

// Whether a command of the main window is running: one counted state, owned
// by the main window, read by the show tick, the hand-over and the commands
// themselves. A command that may wait with the event loop running (a
// pause, a modal question, a network reply) holds a scope for its whole
// length, so the events that arrive meanwhile (the show timer, a hand-over,
// a menu click) see it and leave the show and the interfaces alone.
class CCommandState
{
public:
    enum class EKind
    {
        Show,      // opens, saves or replaces the project: the tick holds still
        Interfaces // talks to the interfaces or lets them settle; the show plays on
    };

    class [[nodiscard]] CScope
    {
    public:
        CScope(CCommandState &state, EKind eKind);
        ~CScope();
        CScope(const CScope &) = delete;
        CScope &operator=(const CScope &) = delete;

    private:
        CCommandState &m_state;
        EKind m_eKind;
    };

    // Some command runs: another one must not start in its wait.
    bool IsRunning() const { return m_nShow > 0 || m_nInterfaces > 0; }
    // A command that reads or writes the whole show runs: the tick must
    // not move the show meanwhile.
    bool HoldsShow() const { return m_nShow > 0; }

private:
    int m_nShow = 0;
    int m_nInterfaces = 0;
};
