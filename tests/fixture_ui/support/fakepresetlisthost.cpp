/*
 * Appends each index in call order and moves no widget.
 */
#include "fakepresetlisthost.h"

void CFakePresetListHost::ScrollToPreset(int nIndex)
{
    scrolls << nIndex;
}
