/*
 * Fills, flips and masks flag lists in place; the two masked forms share one loop and differ only
 * in the value they write.
 */
#include "views/boollist.h"

#include <algorithm>

void ClearBoolList(QList<bool> &flags)
{
    std::fill(flags.begin(), flags.end(), false);
}

void FillBoolList(QList<bool> &flags)
{
    std::fill(flags.begin(), flags.end(), true);
}

void InvertBoolList(QList<bool> &flags)
{
    for (bool &b : flags)
        b = !b;
}

bool SetBoolListAlternate(QList<bool> &flags, bool bFirst)
{
    bool bNext = bFirst;
    for (bool &b : flags) {
        b = bNext;
        bNext = !bNext;
    }
    // After an odd number of flags this is !bFirst: three flags starting from true become true,
    // false, true, and false is returned.
    return bNext;
}

namespace {

bool SetWhereMasked(QList<bool> &flags, const QList<bool> &mask, bool bValue)
{
    const qsizetype n = std::min(flags.size(), mask.size());
    bool bAny = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (mask[i]) {
            flags[i] = bValue;
            // Follows the mask entry alone, so a flag that already held bValue still counts.
            bAny = true;
        }
    }
    return bAny;
}

} // namespace

bool OrBoolList(QList<bool> &flags, const QList<bool> &mask)
{
    return SetWhereMasked(flags, mask, true);
}

bool AndNotBoolList(QList<bool> &flags, const QList<bool> &mask)
{
    return SetWhereMasked(flags, mask, false);
}
