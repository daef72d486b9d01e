#pragma once

#include <QtGlobal>

// The kinds of USB interface a user can name for an interface that no longer
// answers, so its firmware can still be renewed (CDeviceManager::SetUsbKind).
// The question that asks for the kind shows the descriptions in this order;
// they are fixed texts (marked for the asking dialog's translation context)
// that still pass through the edition's name replacement before they are
// shown.
struct CUsbKind
{
    int nKind;  // 1 .. 3, as the question numbers its choices
    int nClass; // 1 DMX interface, 2 stand-alone unit
    bool bStandAlone;
    int nProductId;
    const char *pszDescription;

    static constexpr const char *kTranslationContext = "CFirmwareVersionDlg";

    // The kind numbered nKind, or null.
    static const CUsbKind *Find(int nKind);
    // All kinds in question order; *pnCount receives their number.
    static const CUsbKind *All(int *pnCount);
};
