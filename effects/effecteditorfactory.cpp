/*
 * Maps an effect kind to the function that builds its editor window, so callers can open an editor
 * without knowing its class. Lookups and changes all go through the one table behind Rows(), which
 * starts with the built-in editors. SetCreator replaces or removes an entry for the whole program
 * until Reset.
 */
#include "effects/effecteditorfactory.h"

#include <map>

#include "effects/core/effect.h"
#include "effects/curveeffectwnd.h"
#include "effects/gifeffectwnd.h"
#include "effects/gradienteffectwnd.h"
#include "effects/matrixeffectwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pantilteffectwnd.h"
#include "effects/texteffectwnd.h"
#include "effects/trichroeffectwnd.h"

namespace {

using Table = std::map<int, CEffectEditorFactory::Creator>;

// One row per kind that has an editor.
Table BuiltInRows()
{
    // The creators share one signature, though few editors need all of it. Arguments that an
    // editor has no use for are left unnamed and dropped, as the matrix and the picker are for
    // pan/tilt.
    Table rows;
    rows[kEffectTrichro] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker, bool bGrey,
                              QWidget *pParent) -> CEffectWnd * {
        return new CTrichroEffectWnd(pGenerator, pMatrix, pPicker, bGrey, pParent);
    };
    rows[kEffectPanTilt] = [](CEffectGenerator *pGenerator, CFixtureMatrix *, CColorPicker *, bool,
                              QWidget *pParent) -> CEffectWnd * { return new CPanTiltEffectWnd(pGenerator, pParent); };
    rows[kEffectCurve] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool,
                            QWidget *pParent) -> CEffectWnd * {
        return new CCurveEffectWnd(pGenerator, pMatrix, pParent);
    };
    rows[kEffectGradient] = [](CEffectGenerator *pGenerator, CFixtureMatrix *, CColorPicker *pPicker, bool bGrey,
                               QWidget *pParent) -> CEffectWnd * {
        return new CGradientEffectWnd(pGenerator, pPicker, bGrey, pParent);
    };
    rows[kEffectMatrixAnim] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                 bool bGrey, QWidget *pParent) -> CEffectWnd * {
        return new CMatrixEffectWnd(pGenerator, pMatrix, pPicker, bGrey, pParent);
    };
    rows[kEffectMatrixGif] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey,
                                QWidget *pParent) -> CEffectWnd * {
        return new CGifEffectWnd(pGenerator, pMatrix, bGrey, pParent);
    };
    rows[kEffectMatrixMedia] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *, bool bGrey,
                                  QWidget *pParent) -> CEffectWnd * {
        return new CMediaEffectWnd(pGenerator, pMatrix, bGrey, pParent);
    };
    rows[kEffectMatrixText] = [](CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, CColorPicker *pPicker,
                                 bool bGrey, QWidget *pParent) -> CEffectWnd * {
        return new CTextEffectWnd(pGenerator, pMatrix, pPicker, bGrey, pParent);
    };
    return rows;
}

// The table is built on first use, so it is ready even if a static object elsewhere asks for it
// during start-up.
Table &Rows()
{
    static Table rows = BuiltInRows();
    return rows;
}

} // namespace

// Uses find, because indexing the map would add an empty entry for an unknown kind.
bool CEffectEditorFactory::Has(int nCode)
{
    const auto it = Rows().find(nCode);
    return it != Rows().end() && it->second;
}

// Returns null for a kind without an editor, so the caller has to test the result or ask Has
// first.
CEffectWnd *CEffectEditorFactory::Create(int nCode, CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix,
                                         CColorPicker *pPicker, bool bGrey, QWidget *pParent)
{
    const auto it = Rows().find(nCode);
    if (it == Rows().end() || !it->second)
        return nullptr;
    return it->second(pGenerator, pMatrix, pPicker, bGrey, pParent);
}

// An empty creator erases the entry, after which Has is false and Create gives null for that kind.
void CEffectEditorFactory::SetCreator(int nCode, Creator creator)
{
    if (creator)
        Rows()[nCode] = std::move(creator);
    else
        Rows().erase(nCode);
}

// Assigning a fresh table drops added kinds and brings back those that were replaced or erased.
void CEffectEditorFactory::Reset()
{
    Rows() = BuiltInRows();
}
