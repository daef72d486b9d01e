#pragma once

class CShow;

// One edit of what the show plays, made by a window (a patch change, a
// rebuild of the panels after one, a record edit). For its lifetime the
// show is busy, so the panels and the level edits leave the working
// universes alone; when it ends the busy flag is back to what it was and
// the engine knows that what it computed before may be stale. Edits nest:
// each one gives back the flag it found.
//
// The model's own setters invalidate by themselves; the guard is for what a
// window does around them (several setters and panel rebuilds as one edit).
class CShowEdit
{
public:
    explicit CShowEdit(CShow &show);
    ~CShowEdit();
    CShowEdit(const CShowEdit &) = delete;
    CShowEdit &operator=(const CShowEdit &) = delete;

private:
    CShow &m_show;
    bool m_bWasBusy = false;
};
