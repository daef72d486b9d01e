#pragma once

class CShow;

// One edit of the show, by a window (a patch change with the rebuild of the
// panels after it, a record edit) or by the model itself (a level edit and
// the panel refreshes it causes). For its lifetime the show is editing
// (CShow::IsEditing), so the panels and the level edits leave the working
// universes alone. Edits nest: the show counts them, and only this class
// moves the count, so a scope that starts or stops playback gives nothing
// stale back when it ends (playing is a flag of its own).
//
// When a window's edit ends, the engine knows that what it computed before
// may be stale. The model's own scopes keep the caches: the setters inside
// them invalidate what they change.
class [[nodiscard]] CShowEdit
{
public:
    enum class Caches
    {
        Invalidate,
        Keep
    };

    explicit CShowEdit(CShow &show, Caches caches = Caches::Invalidate);
    ~CShowEdit();
    CShowEdit(const CShowEdit &) = delete;
    CShowEdit &operator=(const CShowEdit &) = delete;

private:
    CShow &m_show;
    Caches m_caches;
};
