/*
 * Looks up interface kinds in a fixed table, by number or as a whole. The pointers handed out
 * refer to static data, so callers never free them.
 */
#include "io/firmware/usbkind.h"

#include <QtCore/qcoreapplication.h>

namespace {

// Kinds 1 and 2 share class and product id, so only nKind identifies a row by itself.
const CUsbKind kKinds[] = {
    {1, 1, false, 0x9320,
     QT_TRANSLATE_NOOP("CFirmwareVersionDlg",
                       "Glim Deck 512 / 1024 ; Ref : GD512 / GD1024 (No SA mode, No buttons, No IR LED)")},
    {2, 1, true, 0x9320,
     QT_TRANSLATE_NOOP("CFirmwareVersionDlg",
                       "Glim Deck 512 SA / 1024 ; Ref : GD512 / GD1024 (132 SA + IR LED, No button)")},
    {3, 2, true, 0x9321,
     QT_TRANSLATE_NOOP("CFirmwareVersionDlg",
                       "Glim Deck Stand Alone 512 ; Ref : GDSA512 / GDSA1024 (Buttons + LED Display)")},
};

} // namespace

const CUsbKind *CUsbKind::Find(int nKind)
{
    for (const CUsbKind &kind : kKinds) {
        if (kind.nKind == nKind)
            return &kind;
    }
    return nullptr;
}

const CUsbKind *CUsbKind::All(int *pnCount)
{
    if (pnCount)
        *pnCount = int(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
