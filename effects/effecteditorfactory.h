#pragma once

#include <functional>

class QWidget;
class CColorPicker;
class CEffectGenerator;
class CEffectWnd;
class CFixtureMatrix;

// Makes the editor of an effect kind by its type code: one row per kind,
// each a creator taking the effects pane's generator, the selected matrix
// (or null), the presets panel's colour picker (or null), the grey flag and
// the parent. The built-in rows are listed in effecteditorfactory.cpp; a
// kind without a row is not offered. Tests add or replace rows and Reset()
// afterwards. GUI thread only.
class CEffectEditorFactory
{
public:
    using Creator = std::function<CEffectWnd *(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix,
                                               CColorPicker *pPicker, bool bGrey, QWidget *pParent)>;

    static bool Has(int nCode);
    // The new editor, or null for a code without a row.
    static CEffectWnd *Create(int nCode, CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                              bool bGrey, QWidget *pParent);
    // Adds or replaces the row of nCode; an empty creator removes it.
    static void SetCreator(int nCode, Creator creator);
    // Back to the built-in rows.
    static void Reset();
};
