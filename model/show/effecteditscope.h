#pragma once

class CShow;

// An open effect editor as the show sees it. While the scope lives the show
// counts an editor as open (the level edits leave the record's steps alone,
// playing is refused), and the locks it takes keep the preset panels'
// colour, dimmer or pan/tilt edits off the channels the preview drives.
// When it ends, the flag and every lock go back to off. One editor is open
// at a time: the effects window owns the scope for as long as its editor
// shows.
class [[nodiscard]] CEffectEditScope
{
public:
    explicit CEffectEditScope(CShow &show);
    ~CEffectEditScope();
    CEffectEditScope(const CEffectEditScope &) = delete;
    CEffectEditScope &operator=(const CEffectEditScope &) = delete;

    // The preview writes colours; a grey picture writes dimmers as well
    // (false releases the dimmer lock).
    void LockColors(bool bDimmersToo);
    void LockPanTilt();
    // The editor's steps go into the record now: from here on the editor
    // counts as closed, so the record shows them, while the locks hold
    // until the scope ends.
    void MarkClosed();

private:
    // The show is the process's one; it may be gone before a window that
    // still holds a scope at exit, so the scope checks before touching it.
    CShow *LiveShow() const;

    CShow *m_pShow;
};
