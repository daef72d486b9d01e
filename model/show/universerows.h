#pragma once

#include <memory>
#include <vector>

// 512-byte rows for some of a fixed number of universes, laid out like a
// universe buffer: a row exists only for a universe something was written
// to. Reading a universe without a row sees 512 zero bytes, what a full
// buffer that nobody wrote would hold there, so readers never learn which
// rows exist. Rows stay where they are until the rows are reset: a pointer
// to one is good until then. Making a row allocates; the engine makes the
// rows it needs before its tick.
class CUniverseRows
{
public:
    static constexpr int kRowSize = 512;

    CUniverseRows() = default;
    explicit CUniverseRows(int nCount) { Reset(nCount); }
    CUniverseRows(const CUniverseRows &other);
    CUniverseRows &operator=(const CUniverseRows &other);
    CUniverseRows(CUniverseRows &&) noexcept = default;
    CUniverseRows &operator=(CUniverseRows &&) noexcept = default;

    // nCount universes (0 for a negative count), none with a row.
    void Reset(int nCount);
    int Count() const { return int(m_rows.size()); }
    bool IsInside(int nUniverse) const { return nUniverse >= 0 && nUniverse < Count(); }
    bool HasRow(int nUniverse) const { return IsInside(nUniverse) && m_rows[size_t(nUniverse)]; }
    // The universes with a row, ascending.
    const std::vector<int> &RowUniverses() const { return m_held; }

    // The row of a universe; 512 zero bytes when it has none; null outside
    // the universes.
    const unsigned char *Row(int nUniverse) const;
    // The row of a universe, null when it has none (or lies outside).
    unsigned char *Find(int nUniverse);
    // The row of a universe, made (zeroed) when missing; null outside.
    unsigned char *Make(int nUniverse);
    // Every universe gets a row.
    void MakeAll();
    // Every row to zero; the rows stay.
    void Zero();

private:
    std::vector<std::unique_ptr<unsigned char[]>> m_rows;
    std::vector<int> m_held;
};
