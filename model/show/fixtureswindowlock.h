#pragma once

class CShow;

// An effect editor's preview drawn on the fixtures window: while any lock
// lives, the window shows the preview's colours and its patch editing is
// off (the show's host is told when the first lock comes and the last one
// goes). Each editor holds one for its lifetime; locks are counted, so a
// new editor may take its lock before the old one is gone.
class [[nodiscard]] CFixturesWindowLock
{
public:
    explicit CFixturesWindowLock(CShow &show);
    ~CFixturesWindowLock();
    CFixturesWindowLock(const CFixturesWindowLock &) = delete;
    CFixturesWindowLock &operator=(const CFixturesWindowLock &) = delete;

private:
    // The show may be gone before an editor still open at exit.
    CShow *m_pShow;
};
